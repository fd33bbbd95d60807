// "Campagne…" of the character list: the campaign folder name, side and stakes of the selected
// character, saved (the folder created) or the character made inactive. Its rules are in
// dossier_campagne.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/session.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmCampagne : public ui::Fenetre {
public:
    explicit FrmCampagne(Session& session);

    ui::Etiquette Lbl_Perso{*this, "Lbl_Perso"};
    ui::Etiquette Lbl_Rep{*this, "Lbl_Rep"};
    ui::ZoneTexte Txt_Rep{*this, "Txt_Rep"};
    ui::Etiquette Lbl_Cote{*this, "Lbl_Cote"};
    ui::ListeDeroulante Cbo_Cote{*this, "Cbo_Cote"};
    ui::Etiquette Lbl_Enjeux{*this, "Lbl_Enjeux"};
    ui::ListeDeroulante Cbo_Enjeux{*this, "Cbo_Enjeux"};
    ui::Etiquette Lbl_Chemin{*this, "Lbl_Chemin"};
    ui::Etiquette Lbl_inf{*this, "Lbl_inf"};
    ui::Bouton Cmd_Ok{*this, "Cmd_Ok"};
    ui::Bouton Cmd_Desactiver{*this, "Cmd_Desactiver"};
    ui::Bouton Cmd_Ann{*this, "Cmd_Ann"};

    // Shows the window for character `au_id` (the database open): its folder when it has one,
    // found in the campaign tree for its side and stakes, else a name proposed from its name.
    void Ouvrir(int32_t au_id);

    // Told after a save or a deactivation was written, with the status line's text.
    std::function<void(const std::string&)> surEnregistrement;

private:
    void Enregistrer();
    void Desactiver();
    void montrerChemin();
    // Says a refusal or a failure in the window and in a message box.
    void refuser(const std::string& message);
    Session& session_;
    int32_t id_ = 0;
    std::string nom_;
};
