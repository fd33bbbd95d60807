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
