// "Restaurer…" of the character list: the deleted characters of the bin, by name and date, the
// latest first; the one chosen comes back as a new character. Its rules are in corbeille.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/session.h"
#include "mainwindow/corbeille.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmCorbeille : public ui::Fenetre {
public:
    explicit FrmCorbeille(Session& session);

    ui::Etiquette Lbl_Titre{*this, "Lbl_Titre"};
    ui::Liste Lst_Doc{*this, "Lst_Doc"};
    ui::Etiquette Lbl_inf{*this, "Lbl_inf"};
    ui::Bouton Cmd_Restaurer{*this, "Cmd_Restaurer"};
    ui::Bouton Cmd_Fermer{*this, "Cmd_Fermer"};

    // Reads the bin and shows the window; false (nothing shown) when the bin is empty.
    bool Ouvrir();

    // Told after a character came back, with its new id and the status line's text.
    std::function<void(int64_t id, const std::string&)> surRestauration;

private:
    void Restaurer();
    Session& session_;
    std::vector<DocumentCorbeille> documents_;
};
