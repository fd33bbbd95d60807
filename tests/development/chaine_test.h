// The program's creation sequence on a world of its own: the shipped database, headless
// services, and every window the program joins to the sequence. The test is the main window.
#pragma once

#include "armsmagic/armsmagic.h"
#include "armsmagic/direction_instruments.h"
#include "armsmagic/sorts.h"
#include "commun/fixture.h"
#include "creation/creation.h"
#include "development/developpement.h"
#include "equipment/equipement.h"
#include "ui/sans_ecran.h"

struct ChaineDeTest {
    explicit ChaineDeTest(PrincipaleCreation& principale) : sequence{s, principale} {}

    ui::ServicesSansEcran services;
    SessionDeTest t{SessionDeTest::Contenu::baseLivree};
    Session& s = t.session;
    SequenceCreation sequence;
    FenetresCreation creation{s, sequence};
    FenetresEquipement equipement{s, sequence};
    FenetresArmes armes{s, sequence};
    FenetresDeveloppement developpement{s, sequence};
    FenetresDirectionInstruments direction{s, sequence};
    FenetresSorts sorts{s, sequence};
};
