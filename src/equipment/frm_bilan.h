// The summary window: the civil status, height, weight, appearance, fortune, the load carried
// against the load the character can carry (marked "Surcharge" beyond it) and the grid of the
// ten characteristics with their bonuses and development points. It loads once per character,
// on its first activation while `PremFoisBilan` is raised (a new character's fortune and size
// are drawn then); "Suivant ->" stores a new character's figures, sets the shared bonuses and
// points, and goes on. In an edition it writes nothing. The rules are in bilan.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/session.h"
#include "creation/sequence.h"
#include "equipment/bilan.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmBilan : public ui::Fenetre {
public:
    FrmBilan(Session& session, SequenceCreation& sequence);

    ui::Etiquette Lbl_nom{*this, "Lbl_nom"};
    ui::ZoneTexte Txt_nom{*this, "Txt_nom"};
    ui::Etiquette Lbl_pre{*this, "Lbl_pre"};
    ui::ZoneTexte txt_pre{*this, "txt_pre"};
    ui::Etiquette Lbl_sex{*this, "Lbl_sex"};
    ui::ZoneTexte txt_sex{*this, "txt_sex"};
    ui::Etiquette Lbl_aga{*this, "Lbl_aga"};
    ui::ZoneTexte txt_aga{*this, "txt_aga"};
    ui::Etiquette Lbl_agr{*this, "Lbl_agr"};
    ui::ZoneTexte txt_agr{*this, "txt_agr"};
    ui::Etiquette Lbl_rac{*this, "Lbl_rac"};
    ui::ZoneTexte txt_rac{*this, "txt_rac"};
    ui::Etiquette Lbl_pro{*this, "Lbl_pro"};
    ui::ZoneTexte txt_pro{*this, "txt_pro"};
    ui::Etiquette Lbl_tai{*this, "Lbl_tai"};
    ui::ZoneTexte txt_tai{*this, "txt_tai"};
    ui::Etiquette Lbl_m{*this, "Lbl_m"};
    ui::Etiquette Lbl_poi{*this, "Lbl_poi"};
    ui::ZoneTexte txt_poi{*this, "txt_poi"};
    ui::Etiquette Lbl_kgs{*this, "Lbl_kgs"};
    ui::Etiquette Lbl_che{*this, "Lbl_che"};
    ui::ZoneTexte txt_che{*this, "txt_che"};
    ui::Etiquette Lbl_yeu{*this, "Lbl_yeu"};
    ui::ZoneTexte txt_yeu{*this, "txt_yeu"};
    ui::Etiquette Lbl_app{*this, "Lbl_app"};
    ui::ZoneTexte txt_app{*this, "txt_app"};
    ui::Etiquette Lbl_Or{*this, "Lbl_Or"};
    ui::ZoneTexte Txt_Or{*this, "Txt_Or"};
    ui::Etiquette Lbl_pa{*this, "Lbl_pa"};
    ui::Etiquette Lbl_chg{*this, "Lbl_chg"};
    ui::ZoneTexte txt_chg{*this, "txt_chg"};
    ui::Etiquette Lbl_Surcharge{*this, "Lbl_Surcharge"};
    ui::Grille Grd_car{*this, "Grd_car"};
    ui::Etiquette Lbl_dev{*this, "Lbl_dev"};
    ui::ZoneTexte txt_dev{*this, "txt_dev"};
    ui::Bouton cmd_ok{*this, "cmd_ok"};
    ui::Bouton Cmd_quit{*this, "Cmd_quit"};

    // Loads the window for `PersoId`: in an edition the stored figures; for a new character the
    // fortune and the size are drawn (a d100, then an open-ended roll).
    void ChargerBilan();
    // "Suivant ->": stores a new character's height, weight, appearance, money (in Fer) and base
    // hit points; sets `Bourse`, `PtsDev`, `BonusCarac` and `PdcBase`; goes on in the sequence.
    // A fortune too large for a 32-bit purse in Fer is refused with a message and nothing moves.
    void ValiderBilan();

    // What the window holds, as numbers: the fortune in pieces of Argent, height and weight,
    // appearance, development points and the grid rows.
    int64_t fortune() const { return fortune_; }
    const Gabarit& gabarit() const { return gabarit_; }
    int16_t apparence() const { return apparence_; }
    int16_t pointsDev() const { return pointsDev_; }
    const std::array<LigneCalculee, 10>& lignes() const { return lignes_; }

private:
    void remplirGrille();
    void afficherCharge();

    Session& session_;
    SequenceCreation& sequence_;
    bool edition_ = false;  // loaded for an edition
    std::optional<FicheBilan> fiche_;
    std::array<LigneCalculee, 10> lignes_{};
    int64_t fortune_ = 0;
    Gabarit gabarit_;
    int16_t apparence_ = 0;
    int16_t pointsDev_ = 0;
};
