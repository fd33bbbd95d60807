// The dice panel of the main window: one button per die, a custom die with a modifier, the
// open-ended roll with the record high and low kept in the maxde table, and a statistical run
// of 100 000 open-ended rolls.
#pragma once

#include <functional>
#include <string>

#include "core/session.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class PnlJetDe : public ui::Panneau {
public:
    PnlJetDe(ui::Conteneur& parent, Session& session);

    // A simple die's button and result label share one index (desSimples in pnl_jetde.cpp);
    // the other indices of Cmd_Jet and Lbl_Res, which scripts use as they are:
    struct Jet {
        static constexpr int SansLimite = 0;  // the open-ended roll
        static constexpr int CentMille = 2;   // 100 000 open-ended rolls
        static constexpr int DeuxDix = 11;    // two tens, one label each
        static constexpr int Personnalise = 19;
    };
    struct Res {
        static constexpr int SansLimite = 0;  // the last open-ended roll
        static constexpr int RecordHaut = 2;  // the highest open-ended roll, kept in maxde
        static constexpr int RecordBas = 3;   // the lowest
        static constexpr int NombreJets = 4;  // rolls made so far by the 100 000 run
        static constexpr int PremierDix = 11;
        static constexpr int SecondDix = 10;
        static constexpr int Personnalise = 19;  // the custom die plus its modifier
    };

    ui::Tableau<ui::Bouton> Cmd_Jet{*this, "Cmd_Jet"};
    ui::Tableau<ui::Etiquette> Lbl_Res{*this, "Lbl_Res"};
    ui::Etiquette Lbl_Resultat{*this, "Lbl_Resultat"};
    ui::Etiquette Lbl_Max{*this, "Lbl_Max"};
    ui::Etiquette Lbl_Min{*this, "Lbl_Min"};
    ui::Etiquette Lbl_De{*this, "Lbl_De"};
    ui::ZoneTexte Txt_DeFac{*this, "Txt_DeFac"};
    ui::Etiquette Lbl_Plus{*this, "Lbl_Plus"};
    ui::ZoneTexte Txt_DeMod{*this, "Txt_DeMod"};
    ui::Etiquette Lbl_Egal{*this, "Lbl_Egal"};
    ui::Bouton Cmd_JetDePre{*this, "Cmd_JetDePre"};

    // Shows the panel in front and reads the record high and low (database on demand).
    void Ouvrir();
    // Hides the panel, stores the record and closes the database if the opening opened it.
    void Fermer();

    std::function<void(const std::string&)> surStatut;

private:
    void Lancer(int i);
    void JetOuvert(bool repeindre);
    Session& session_;
    bool baseOuverteParLePanneau_ = false;
};
