// Every window of the program and the ways they meet: the main and quit windows, the creation
// sequence with its windows and automatic steps. The main window's creation buttons lead into
// the sequence; the sequence hands the main window back at its end.
#pragma once

#include <vector>

#include "armsmagic/armsmagic.h"
#include "armsmagic/direction_instruments.h"
#include "armsmagic/sorts.h"
#include "core/session.h"
#include "creation/creation.h"
#include "creation/sequence.h"
#include "development/developpement.h"
#include "equipment/equipement.h"
#include "mainwindow/frm_debut.h"
#include "mainwindow/frm_quit.h"

class Fenetres : public PrincipaleCreation {
public:
    explicit Fenetres(Session& session);

    Session& session;
    FrmQuit frm_quit;
    FrmDebut frm_debut;
    SequenceCreation sequence;
    FenetresCreation creation;
    FenetresEquipement equipement;
    FenetresArmes armes;
    FenetresDeveloppement developpement;
    FenetresDirectionInstruments directionInstruments;
    FenetresSorts sorts;

    // Automation mode: "Imprimer" writes a line per preview instead of opening it.
    bool automatique = false;

    // Every window, for the form registry.
    std::vector<ui::Fenetre*> toutes();

    // The main window as the creation sees it.
    void Montrer() override;
    void Cacher() override;
    void Activer(bool actif) override;
    void Statut(const std::string& texte, bool enCours) override;
};
