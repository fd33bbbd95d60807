// The combat panel of the main window: two combatants, each a stored character or a monster,
// with its attack, armour and figures; the moves of offensive bonus into defence; the starting
// distance; "GO" to fight pause by pause, and the fight's log saved as a text file. The set-up
// lookups are in combat/preparation.h, the fight in combat/combat.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "combat/combat.h"
#include "core/session.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class PnlCombats : public ui::Panneau {
public:
    PnlCombats(ui::Conteneur& parent, Session& session);

    ui::Tableau<ui::Cadre> Fra_Per{*this, "Fra_Per", 0, 1};
    ui::Tableau<ui::CaseACocher> Chk_MonPer{*this, "Chk_MonPer"};
    ui::Tableau<ui::Etiquette> Lbl_NomRac{*this, "Lbl_NomRac"};
    ui::Tableau<ui::ListeDeroulante> Cbo_NomRac{*this, "Cbo_NomRac"};
    ui::Tableau<ui::Etiquette> Lbl_Arm{*this, "Lbl_Arm"};
    ui::Tableau<ui::ListeDeroulante> Cbo_Arm{*this, "Cbo_Arm"};
    ui::Tableau<ui::Etiquette> Lbl_Bo{*this, "Lbl_Bo"};
    ui::Tableau<ui::Etiquette> Lbl_BoVal{*this, "Lbl_BoVal"};
    ui::Tableau<ui::Etiquette> Lbl_MalPor{*this, "Lbl_MalPor"};
    ui::Tableau<ui::Etiquette> Lbl_MalPorVal{*this, "Lbl_MalPorVal"};
    ui::Tableau<ui::Bouton> Cmd_BOBD{*this, "Cmd_BOBD"};
    ui::Tableau<ui::Bouton> Cmd_BDBO{*this, "Cmd_BDBO"};
    ui::Tableau<ui::Bouton> Cmd_Parer{*this, "Cmd_Parer"};
    ui::Tableau<ui::Etiquette> Lbl_Armure{*this, "Lbl_Armure"};
    ui::Tableau<ui::ListeDeroulante> Cbo_Armure{*this, "Cbo_Armure"};
    ui::Tableau<ui::Etiquette> Lbl_Bd{*this, "Lbl_Bd"};
    ui::Tableau<ui::Etiquette> Lbl_BdVal{*this, "Lbl_BdVal"};
    ui::Tableau<ui::Etiquette> Lbl_Bouclier{*this, "Lbl_Bouclier"};
    ui::Tableau<ui::Etiquette> Lbl_BouclierVal{*this, "Lbl_BouclierVal"};
    ui::Tableau<ui::Etiquette> Lbl_DefAdr{*this, "Lbl_DefAdr"};
    ui::Tableau<ui::Etiquette> Lbl_DefAdrVal{*this, "Lbl_DefAdrVal"};
    ui::Tableau<ui::Etiquette> Lbl_Init{*this, "Lbl_Init"};
    ui::Tableau<ui::Etiquette> Lbl_InitVal{*this, "Lbl_InitVal"};
    ui::Tableau<ui::Etiquette> Lbl_Pdc{*this, "Lbl_Pdc"};
    ui::Tableau<ui::Etiquette> Lbl_PdcVal{*this, "Lbl_PdcVal"};
    ui::Tableau<ui::Etiquette> Lbl_Malus{*this, "Lbl_Malus"};
    ui::Etiquette Lbl_Dis{*this, "Lbl_Dis"};
    ui::ZoneTexte Txt_Dis{*this, "Txt_Dis"};
    ui::ZoneTexte Txt_Inf{*this, "Txt_Inf"};
    ui::Tableau<ui::Bouton> Cmd_Go{*this, "Cmd_Go", 0, 1};
    ui::Bouton Cmd_Journal{*this, "Cmd_Journal"};
    ui::Bouton Cmd_CombatPre{*this, "Cmd_CombatPre"};

    // "Combats": shows the panel in front, opens the database on demand and offers characters
    // on both sides. While a fight runs it only brings the panel to the front.
    void Ouvrir();
    // "<- Précédent": abandons a running fight, hides the panel and closes the database only if
    // the panel opened it.
    void Fermer();
    // Abandons a running fight: its pause is released, the panel's buttons come back, and the
    // fight stops without touching the database again.
    void Abandonner();

    bool combatEnCours() const { return enCombat_; }
    // The pause waits for "GO".
    bool AttenteGo = false;
    // The combatants and the fight.
    const Combat& combat() const { return combat_; }
    // The identifier (`au_id` or monster `aut`) of each combatant.
    std::array<int32_t, 2> CombId{};

    // Told when a fight starts (true) and ends (false): the main window keeps its other actions
    // out of reach meanwhile.
    std::function<void(bool)> surCombat;

private:
    void RemplirNoms(int i);
    void ChargerCombattant(int i);
    void ViderCombattant(int i);
    void ChoisirAttaque(int i);
    void ChoisirArmure(int i);
    void ChangerDistance();
    void Go();
    void EnregistrerJournal();
    void Afficher(int i);
    void Rafraichir();
    void EtatCombat(bool enCombat);
    int distanceSaisie() const;

    Session& session_;
    Combat combat_;
    std::array<bool, 2> estPersonnage_{};
    bool enCombat_ = false;
    bool abandon_ = false;
    bool baseOuverteParLePanneau_ = false;
};
