// The payroll editor of the main window, reached from the dice panel's campaign tools: every
// wage on one line ("employeur → employé : montant", names and coins), the total, and a wage
// added (an employer and an employee chosen from the characters, an amount typed in Fer or in
// coins), changed or removed. Its rules live in salaires.h; refusals and results go to the
// status line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/session.h"
#include "mainwindow/salaires.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class PnlPaye : public ui::Panneau {
public:
    PnlPaye(ui::Conteneur& parent, Session& session);

    ui::Etiquette Lbl_PayeTitre{*this, "Lbl_PayeTitre"};
    ui::Liste Lst_Paye{*this, "Lst_Paye"};
    ui::Etiquette Lbl_PayeTotal{*this, "Lbl_PayeTotal"};
    ui::Etiquette Lbl_Employeur{*this, "Lbl_Employeur"};
    ui::ListeDeroulante Cbo_Employeur{*this, "Cbo_Employeur"};
    ui::Etiquette Lbl_Employe{*this, "Lbl_Employe"};
    ui::ListeDeroulante Cbo_Employe{*this, "Cbo_Employe"};
    ui::Etiquette Lbl_Montant{*this, "Lbl_Montant"};
    ui::ZoneTexte Txt_Montant{*this, "Txt_Montant"};
    ui::Etiquette Lbl_MontantAide{*this, "Lbl_MontantAide"};
    ui::Bouton Cmd_PayeAdd{*this, "Cmd_PayeAdd"};
    ui::Bouton Cmd_PayeMod{*this, "Cmd_PayeMod"};
    ui::Bouton Cmd_PayeSup{*this, "Cmd_PayeSup"};
    ui::Bouton Cmd_PayePre{*this, "Cmd_PayePre"};

    // Shows the panel in front with the wages and the characters read afresh.
    void Ouvrir();
    // Hides it, uncovering the dice panel.
    void Fermer();

    std::function<void(const std::string&)> surStatut;

private:
    // Reads the wages and the characters again; the wage of `employeur` and `employe`, when
    // listed, is selected.
    void Remplir(int64_t employeur = 0, int64_t employe = 0);
    void Choisir();
    void Ajouter();
    void Changer();
    void Retirer();
    // The employer and employee chosen in the lists; false, said on the status line, when one
    // is missing.
    bool couple(int64_t& employeur, int64_t& employe);
    void conclure(const ResultatSalaire& r, int64_t employeur, int64_t employe);
    void statut(const std::string& texte) {
        if (surStatut) surStatut(texte);
    }

    Session& session_;
    std::vector<Salaire> salaires_;
};
