// The options panel of the main window: the fourteen option check boxes captioned from the
// database, the two level boxes of the random creation, and the buttons of the tools.
#pragma once

#include <functional>
#include <string>

#include "core/session.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class PnlOptions : public ui::Panneau {
public:
    PnlOptions(ui::Conteneur& parent, Session& session);

    ui::Tableau<ui::CaseACocher> Chk_opt{*this, "Chk_opt", 1, 14};
    ui::Etiquette Lbl_OptNiv{*this, "Lbl_OptNiv"};
    ui::ZoneTexte Txt_OptNiv{*this, "Txt_OptNiv"};
    ui::Etiquette Lbl_OptNivMax{*this, "Lbl_OptNivMax"};
    ui::ZoneTexte Txt_OptNivMax{*this, "Txt_OptNivMax"};
    ui::Cadre Fra_Outils{*this, "Fra_Outils"};
    ui::Bouton Cmd_RacAdd{Fra_Outils, "Cmd_RacAdd"};
    ui::Bouton Cmd_Dic{Fra_Outils, "Cmd_Dic"};
    ui::Bouton Cmd_JetDe{Fra_Outils, "Cmd_JetDe"};
    ui::Bouton Cmd_Equ{Fra_Outils, "Cmd_Equ"};
    ui::Bouton Cmd_Combat{Fra_Outils, "Cmd_Combat"};

    // Loads the options into the check boxes and `Opt` (database opened on demand).
    void ChargerOptions();
    // Saves the check boxes into the table and `Opt`; when that fails nothing is stored, the
    // status line says why and the result is false.
    bool EnregistrerOptions();
    // Shows or hides option 10, option 14 and the two level boxes from the check boxes.
    void MajVisibiliteOptions();

    std::function<void(const std::string&)> surStatut;

private:
    Session& session_;
};
