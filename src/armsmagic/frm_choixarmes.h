// The weapons and armour window of a creation: the six weapon categories placed in the
// profession's six cost slots, the weapons learnt and the armours worn; "Suivant ->" stores them
// and moves on to the development. It initialises once per character, on its first activation
// while `PremFoisArmes` is raised, and then fills itself when `ModeHasard` is set. The rules are
// in choix_armes.h.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "armsmagic/choix_armes.h"
#include "core/session.h"
#include "creation/sequence.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmChoixarmes : public ui::Fenetre {
public:
    FrmChoixarmes(Session& session, SequenceCreation& sequence);

    ui::Etiquette Lbl_cat{*this, "Lbl_cat"};
    ui::Liste lst_cat{*this, "lst_cat"};
    ui::Bouton cmd_und{*this, "cmd_und"};
    ui::Tableau<ui::Etiquette> Lbl_num{*this, "Lbl_num", 0, 5};
    ui::Tableau<ui::ZoneTexte> txt_arm{*this, "txt_arm", 0, 5};
    ui::Tableau<ui::Etiquette> lbl_arm{*this, "lbl_arm", 0, 5};

    ui::Etiquette Lbl_dis{*this, "Lbl_dis"};
    ui::Liste lst_arm{*this, "lst_arm"};
    ui::Bouton cmd_add{*this, "cmd_add"};
    ui::Bouton cmd_sup{*this, "cmd_sup"};
    ui::Bouton cmd_undo{*this, "cmd_undo"};
    ui::Etiquette Lbl_cho{*this, "Lbl_cho"};
    ui::Liste lst_sel{*this, "lst_sel"};

    ui::Etiquette Lbl_armu{*this, "Lbl_armu"};
    ui::Liste Lst_armu{*this, "Lst_armu"};
    ui::Bouton Cmd_ArmuAdd{*this, "Cmd_ArmuAdd"};
    ui::Bouton Cmd_ArmuDel{*this, "Cmd_ArmuDel"};
    ui::Bouton Cmd_ArmuDelAll{*this, "Cmd_ArmuDelAll"};
    ui::Etiquette Lbl_armucho{*this, "Lbl_armucho"};
    ui::Liste Lst_Armucho{*this, "Lst_Armucho"};

    ui::Etiquette lbl_inf{*this, "lbl_inf"};
    ui::Bouton cmd_ok{*this, "cmd_ok"};
    ui::Bouton Cmd_quit{*this, "Cmd_quit"};

    // The choice as the window holds it: the category number of each slot (0 when empty), the
    // chosen weapons and armour types in list order.
    ChoixArmes choix() const;

private:
    void initialiser();
    void remplirAuHasard();
    void remplirCategories();
    void remplirArmes();
    void remplirArmures();
    void placerCategorie();
    // Moves the selected entry of `depuis` to `vers` with its item data; nothing selected,
    // nothing moves.
    static void deplacer(ui::Liste& depuis, ui::Liste& vers);
    void montrerArme(const ui::Liste& liste);
    void montrerArmure(const ui::Liste& liste);
    void suivant();

    Session& session_;
    SequenceCreation& sequence_;
    // The category number placed in each slot, 0 for an empty slot; the boxes show the names.
    std::array<int, 6> categories_{};
};
