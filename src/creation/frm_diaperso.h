// The civil-status window, first step of a creation: race, profession, realm, sex, eyes, hair,
// names, ages and a short description; "Suivant ->" creates the character. Its rules are in
// etat_civil.h.
#pragma once

#include "core/session.h"
#include "creation/etat_civil.h"
#include "creation/sequence.h"
#include "ui/ui.h"

class FrmDiaperso : public ui::Fenetre {
public:
    FrmDiaperso(Session& session, SequenceCreation& sequence);

    ui::Etiquette Lbl_nom{*this, "Lbl_nom"};
    ui::ZoneTexte txt_nom{*this, "txt_nom"};
    ui::Etiquette Lbl_pre{*this, "Lbl_pre"};
    ui::ZoneTexte txt_pre{*this, "txt_pre"};
    ui::Etiquette Lbl_aga{*this, "Lbl_aga"};
    ui::ZoneTexte txt_aga{*this, "txt_aga"};
    ui::Etiquette Lbl_agr{*this, "Lbl_agr"};
    ui::ZoneTexte txt_agr{*this, "txt_agr"};
    ui::Etiquette Lbl_rac{*this, "Lbl_rac"};
    ui::ListeDeroulante cbo_rac{*this, "cbo_rac"};
    ui::Etiquette Lbl_pro{*this, "Lbl_pro"};
    ui::ListeDeroulante cbo_pro{*this, "cbo_pro"};
    ui::Etiquette Lbl_yeu{*this, "Lbl_yeu"};
    ui::ListeDeroulante cbo_yeu{*this, "cbo_yeu"};
    ui::Etiquette Lbl_che{*this, "Lbl_che"};
    ui::ListeDeroulante cbo_che{*this, "cbo_che"};
    ui::Cadre Fra_sex{*this, "Fra_sex"};
    ui::Tableau<ui::BoutonOption> opt_sex{Fra_sex, "opt_sex", 0, 1};
    ui::Etiquette Lbl_roy{*this, "Lbl_roy"};
    ui::ListeDeroulante Cbo_roy{*this, "Cbo_roy"};
    ui::Etiquette Lbl_des{*this, "Lbl_des"};
    ui::ZoneTexte txt_des{*this, "txt_des"};
    ui::Bouton Cmd_Has{*this, "Cmd_Has"};
    ui::Bouton cmd_sui{*this, "cmd_sui"};
    ui::Bouton Cmd_quit{*this, "Cmd_quit"};

    // The identity the window shows, as "Suivant ->" stores it.
    EtatCivil etatCivil();

private:
    void initialiser();
    void remplirListes();
    void ageReel();
    void profession();
    void hasard();
    void suivant();

    Session& session_;
    SequenceCreation& sequence_;
};
