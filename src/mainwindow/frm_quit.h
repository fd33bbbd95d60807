// The quit window: asks whether to leave the program. Not modal: the window beneath stays
// usable. The left button closes the database and ends the program at once; the right one
// only hides the window.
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

private:
    Session& session_;
};

// Shows the quit window without making it modal.
void DemanderQuitter(FrmQuit& quit);
