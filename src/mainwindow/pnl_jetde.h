// The dice panel of the main window: one button per die, a custom die with a modifier, the
// open-ended roll with the record high and low kept in the maxde table, a statistical run of
// 100 000 open-ended rolls with its chart, and the campaign tools below (campagne.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

// The distribution of a run of open-ended rolls, drawn as a small bar chart under the panel's
// statistics: classes of ten from −100 to 200, the rolls beyond them counted in the end classes.
struct StatistiquesJets {
    static constexpr int Bas = -100;
    static constexpr int Largeur = 10;
    static constexpr int NombreClasses = 30;
    std::array<int64_t, NombreClasses> classes{};
    int64_t nombre = 0;
    int64_t somme = 0;

    void ajouter(int r);
    double moyenne() const { return nombre ? static_cast<double>(somme) / nombre : 0.0; }
    // The class of a roll: class i holds the ten rolls from −100 + 10 i, the first also every
    // roll below, the last every roll from 190.
    static int classe(int r);
};

// The bars of `stats` in a picture of `largeur` × `hauteur` pixels: one bar per class, the
// tallest class reaching the top of the chart, an axis and the marks −100, 0, 100, 200 below.
std::vector<ui::Trace> TracesHistogramme(const StatistiquesJets& stats, int largeur, int hauteur);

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
    // The chart of the last "100.000 jets", hidden until one ran.
    ui::Image Pic_Histo{*this, "Pic_Histo"};
    ui::Etiquette Lbl_Histo{*this, "Lbl_Histo"};
    // The campaign tools (campagne.h); the calendar takes the chart's place while shown.
    ui::Liste Lst_Niv{*this, "Lst_Niv"};
    ui::Bouton Cmd_Niv{*this, "Cmd_Niv"};
    ui::Bouton Cmd_sem{*this, "Cmd_sem"};
    ui::Bouton Cmd_Paye{*this, "Cmd_Paye"};
    ui::Bouton Cmd_Rapports{*this, "Cmd_Rapports"};
    // The payroll editor (pnl_paye.h, opened by the main window) and the undo of the last week
    // or payroll (mouvements.h).
    ui::Bouton Cmd_Salaires{*this, "Cmd_Salaires"};
    ui::Bouton Cmd_AnnSem{*this, "Cmd_AnnSem"};

    // Shows the panel in front and reads the record high and low (database on demand).
    void Ouvrir();
    // Hides the panel, stores the record and closes the database if the opening opened it.
    void Fermer();

    std::function<void(const std::string&)> surStatut;

private:
    struct DePersonnalise {
        int faces;  // 0 to 32767; 0 throws no die
        int modificateur;
    };
    void Lancer(int i);
    // The custom die of the boxes: a box that is not a number is reset to its starting value
    // ("10" faces, modifier "0"); faces above 32767 or a modifier outside the 16-bit range are
    // refused, said on the status line, and nothing is rolled.
    std::optional<DePersonnalise> LireDePersonnalise();
    // One open-ended roll with its record; returns the roll.
    int JetOuvert(bool repeindre);
    void CentMilleJets();
    void MontrerHistogramme(bool visible);
    void Niveaux();
    void Semaine();
    void Payer();
    void AnnulerSemaine();
    void Rapports();
    void statut(const std::string& texte) {
        if (surStatut) surStatut(texte);
    }
    bool histogramme_ = false;
    Session& session_;
    bool baseOuverteParLePanneau_ = false;
};
