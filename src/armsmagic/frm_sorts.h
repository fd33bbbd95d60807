// The spell lists window, opened from the development window at every level: the realm, kind and
// list to learn, the DM bought one by one with primary development points ("+"), the chance of
// the list, the known lists with their portions and the spells of a list with their
// descriptions. "<- Précédent" stores the lists and hands the list being learnt to the level
// end; when they cannot be stored, it says so and hands the hub back the points and presses it
// was shown with. It resets once per character, on its first activation while `PremFoisSorts` is
// raised, and then fills itself when `ModeHasard` and option 8 are set. The rules are in
// listes_sorts.h.
#pragma once

#include <functional>
#include <string>

#include "armsmagic/listes_sorts.h"
#include "core/restauration.h"
#include "core/session.h"
#include "creation/sequence.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmSorts : public ui::Fenetre {
public:
    FrmSorts(Session& session, SequenceCreation& sequence);

    ui::Etiquette Label1{*this, "Label1"};
    ui::ListeDeroulante Cbo_Roy{*this, "Cbo_Roy"};
    ui::Etiquette Label2{*this, "Label2"};
    ui::ListeDeroulante Cbo_Typ{*this, "Cbo_Typ"};
    ui::Etiquette Label3{*this, "Label3"};
    ui::ListeDeroulante Cbo_Lst{*this, "Cbo_Lst"};
    ui::Etiquette Label4{*this, "Label4"};
    ui::Etiquette Lbl_app{*this, "Lbl_app"};
    ui::Etiquette Label5{*this, "Label5"};
    ui::Etiquette Lbl_cou{*this, "Lbl_cou"};
    ui::Etiquette Label6{*this, "Label6"};
    ui::Etiquette lbl_dm{*this, "lbl_dm"};
    ui::Etiquette Label7{*this, "Label7"};
    ui::Etiquette Lbl_Por{*this, "Lbl_Por"};
    ui::Bouton Cmd_plus{*this, "Cmd_plus"};
    ui::Etiquette Label8{*this, "Label8"};
    ui::Etiquette Lbl_Pdev{*this, "Lbl_Pdev"};
    ui::Etiquette Label9{*this, "Label9"};
    ui::Etiquette Lbl_cha{*this, "Lbl_cha"};
    ui::Etiquette Label10{*this, "Label10"};
    ui::Liste Lst_con{*this, "Lst_con"};
    ui::Etiquette Label11{*this, "Label11"};
    ui::Liste Lst_por{*this, "Lst_por"};
    ui::Etiquette Label12{*this, "Label12"};
    ui::Etiquette Lbl_typ{*this, "Lbl_typ"};
    ui::Panneau Pnl_Sorts{*this, "Pnl_Sorts"};
    ui::Etiquette Label13{Pnl_Sorts, "Label13"};
    ui::Liste Lst_Sorts{Pnl_Sorts, "Lst_Sorts"};
    ui::Etiquette Label14{Pnl_Sorts, "Label14"};
    ui::ZoneTexte Txt_Des{Pnl_Sorts, "Txt_Des"};
    ui::Bouton Cmd_q{*this, "Cmd_q"};
    ui::Bouton Cmd_Maj{*this, "Cmd_Maj"};

    // The spell text import, wired by the program; "MAJ" runs it with the hourglass.
    std::function<void()> surMiseAJour;

    // The window's state, for tests.
    const std::string& listePanneau() const { return listePanneau_; }
    int dm() const { return dm_; }
    int pdev() const { return pdev_; }
    bool panneauAgrandi() const { return panneauAgrandi_; }

private:
    void reinitialiser();
    void activer();
    void remplirAuHasard();
    void rafraichirConnues();
    void choisirRoyaume();
    void choisirType();
    void choisirListe();
    void plus();
    void precedent();
    void montrerSorts();
    void montrerDescription();
    void basculerPanneau();
    void placerPanneau();
    void afficherDm();
    void afficherChance();
    // Enables the selectors, the realm one only when the reset left it enabled.
    void activerSelecteurs(bool actifs);
    // The known lists as the window shows them.
    ListesConnues connuesAffichees() const;

    Session& session_;
    SequenceCreation& sequence_;
    // The hub's points, this level's presses and the window's first-activation flag as the
    // window was shown with them: a visit that stores nothing is as if it had not been.
    Instantane<int16_t, int16_t, bool> confie_{session_.PdevPrim, session_.NbListesNiv,
                                               session_.PremFoisSorts};
    CoutSort cout_;
    // The cost text kept by the last refill of the lists, five characters.
    std::string coutListes_;
    std::string listePanneau_;
    bool royaumeActif_ = true;
    bool panneauAgrandi_ = false;
    int dm_ = 0;
    int pdev_ = 0;
};
