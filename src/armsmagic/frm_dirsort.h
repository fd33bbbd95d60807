// The spell-direction window, opened from the development window: the eleven bolts with their
// ranks and offensive bonus, a "+" on each bolt a known list makes available at this level, the
// primary points left and the cost. The ranks are written on "<- Précédent"; when they cannot
// be, it says so and hands the hub back the points it was shown with. It initialises
// `dirsorts` once per character and fills itself when `ModeHasard` is set. The rules are in
// direction_sorts.h.
#pragma once

#include "armsmagic/direction_sorts.h"
#include "core/restauration.h"
#include "core/session.h"
#include "creation/sequence.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmDirsort : public ui::Fenetre {
public:
    FrmDirsort(Session& session, SequenceCreation& sequence);

    ui::Etiquette Label1{*this, "Label1"};
    ui::Etiquette Lbl_Pdev{*this, "Lbl_Pdev"};
    ui::Etiquette Label2{*this, "Label2"};
    ui::Etiquette Lbl_Cou{*this, "Lbl_Cou"};
    ui::Etiquette Label3{*this, "Label3"};
    ui::Etiquette Lbl_Car{*this, "Lbl_Car"};
    ui::Etiquette Label4{*this, "Label4"};
    ui::Etiquette Lbl_Niv{*this, "Lbl_Niv"};
    ui::Tableau<ui::Etiquette> Label5{*this, "Label5", 0, 1};  // "BO" over each column
    ui::Tableau<ui::Etiquette> Lbl_sort{*this, "Lbl_sort", 1, NbEclairs};
    ui::Tableau<ui::Etiquette> Lbl_dm{*this, "Lbl_dm", 1, NbEclairs};
    ui::Tableau<ui::Bouton> Cmd_Plus{*this, "Cmd_Plus", 1, NbEclairs};
    ui::Tableau<ui::Etiquette> Lbl_Bo{*this, "Lbl_Bo", 1, NbEclairs};
    ui::Liste Lst_con{*this, "Lst_con"};
    ui::Tableau<ui::Bouton> Cmd_Sui{*this, "Cmd_Sui", 0, 0};
    ui::Bouton Cmd_quit{*this, "Cmd_quit"};

private:
    void activer();
    void afficherEclair(int i);
    void plus(int i);
    void precedent();

    Session& session_;
    SequenceCreation& sequence_;
    // The hub's points, this level's purchases and the window's first-activation flag as the
    // window was shown with them: a visit that stores nothing is as if it had not been.
    Instantane<int16_t, std::array<int16_t, 12>, bool> confie_{
        session_.PdevPrim, session_.DirSortChoix, session_.PremFoisDirSort};
    RangsEclairs rangs_{};
    std::array<bool, NbEclairs + 1> disponible_{};
    CoutDirection cout_;
    int niveau_ = -1;
};
