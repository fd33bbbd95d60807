// The characteristic increase window, opened by the hub's "Ajouter un niveau": the ten rolls
// with the values before and after (a changed value in red) and the development points of the
// coming level. The increase is rolled and stored when the window is first shown for a level;
// shown again (after the quit window's "Non") it keeps it. "Suivant ->" moves the bonuses and
// the hit points, then opens the next level of the hub. The rules are in augmentation.h.
#pragma once

#include <optional>

#include "core/session.h"
#include "creation/sequence.h"
#include "development/augmentation.h"
#include "development/frm_dev_prim.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmAugCar : public ui::Fenetre {
public:
    FrmAugCar(Session& session, SequenceCreation& sequence, FrmDevPrim& hub);

    ui::Etiquette Label1{*this, "Label1"};
    ui::Etiquette Label2{*this, "Label2"};
    ui::Etiquette Label3{*this, "Label3"};
    ui::Etiquette Label4{*this, "Label4"};
    ui::Etiquette Label5{*this, "Label5"};
    ui::Etiquette Label6{*this, "Label6"};
    ui::Tableau<ui::Etiquette> Lbl_comp{*this, "Lbl_comp", 1, 10};
    ui::Tableau<ui::Etiquette> Lbl_jet{*this, "Lbl_jet", 1, 10};
    ui::Tableau<ui::Etiquette> lbl_oldtmp{*this, "lbl_oldtmp", 1, 10};
    ui::Tableau<ui::Etiquette> lbl_oldpot{*this, "lbl_oldpot", 1, 10};
    ui::Tableau<ui::Etiquette> Lbl_newtmp{*this, "Lbl_newtmp", 1, 10};
    ui::Tableau<ui::Etiquette> Lbl_newpot{*this, "Lbl_newpot", 1, 10};
    ui::Etiquette Lbl_dev{*this, "Lbl_dev"};
    ui::Etiquette Lbl_pdev{*this, "Lbl_pdev"};
    ui::Bouton Cmd_sui{*this, "Cmd_sui"};
    ui::Bouton Cmd_quit{*this, "Cmd_quit"};

    // Rolls the ten characteristics, stores the increase and shows it. When the character's row
    // cannot be read or written nothing is stored: the rolls show, the values stay empty and
    // "Suivant ->" only opens the next level.
    void PreparerAugmentation();

    // The increase shown, for tests; empty when none could be stored.
    const std::optional<Augmentation>& augmentation() const { return augmentation_; }

private:
    void afficher(const std::array<int, 10>& jets);
    void suivant();

    Session& session_;
    SequenceCreation& sequence_;
    FrmDevPrim& hub_;
    std::optional<Augmentation> augmentation_;
    // A level's increase is prepared and waits for "Suivant ->" (for this character).
    bool enAttente_ = false;
    int32_t persoPrepare_ = 0;
};
