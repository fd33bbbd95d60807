// A small window using every kind of control, shared by the model, binding and automation tests.
#pragma once

#include <string>
#include <vector>

#include "ui/ui.h"

namespace kelvandir::ui::essai {

class FrmEssai : public Fenetre {
public:
    FrmEssai();

    Etiquette Lbl_inf{*this, "Lbl_inf"};
    ZoneTexte txt_aga{*this, "txt_aga"};
    ZoneTexte txt_des{*this, "txt_des"};
    Liste Lst_Per{*this, "Lst_Per"};
    ListeDeroulante cbo_rac{*this, "cbo_rac"};
    Cadre Fra_sexe{*this, "Fra_sexe"};
    Tableau<BoutonOption> opt_sex{Fra_sexe, "opt_sex", 0, 1};
    CaseACocher Chk_maG{*this, "Chk_maG"};
    Grille Grd_dev{*this, "Grd_dev"};
    BarreDefilement Hsb_val{*this, "Hsb_val"};
    Panneau Pnl_JetDe{*this, "Pnl_JetDe"};
    Tableau<Bouton> Cmd_Jet{Pnl_JetDe, "Cmd_Jet", {0, 1, 11}};
    Tableau<Etiquette> Lbl_Res{Pnl_JetDe, "Lbl_Res", {0, 1, 11}};
    Minuterie Timer1{*this, "Timer1"};
    Bouton cmd_sui{*this, "cmd_sui"};
    // Outside the visible area: only Escape reaches it.
    Bouton Cmd_quit{*this, "Cmd_quit"};

    // What the handlers saw, in order ("Click Cmd_quit", "Change txt_aga"…).
    std::vector<std::string> journal;
    int initialisations = 0;
    int activations = 0;
    int tops = 0;
    bool refuserFermeture = true;
    std::vector<int> modesFermeture;

    int compte(const std::string& entree) const;
};

}  // namespace kelvandir::ui::essai
