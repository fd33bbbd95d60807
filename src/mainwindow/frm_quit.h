// The quit window: asks whether to leave the program. Not modal: the window beneath stays
// usable. The left button closes the database and ends the program at once; the right one
// only hides the window. During a creation or an edition a third button beneath them,
// "Abandonner le personnage", undoes the character under way without leaving the program
// (what it does is the program's: `onClick`).
#pragma once

#include "core/session.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmQuit : public ui::Fenetre {
public:
    explicit FrmQuit(Session& session);

    ui::Etiquette Lbl_Question{*this, "Lbl_Question"};
    ui::Etiquette Lbl_Perte{*this, "Lbl_Perte"};
    ui::Bouton cmd_q{*this, "cmd_q"};
    ui::Bouton cmd_und{*this, "cmd_und"};
    ui::Bouton cmd_aba{*this, "cmd_aba"};

private:
    Session& session_;
};

// Shows the quit window without making it modal; with "Abandonner le personnage" when
// `abandonPossible` (a creation or an edition is under way).
void DemanderQuitter(FrmQuit& quit, bool abandonPossible = false);
