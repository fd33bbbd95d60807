// Fixture of the main window tests: headless services, a copy of the shipped database, and the
// main and quit windows on it, the main window shown.
#pragma once

#include <gtest/gtest.h>

#include "commun/fixture.h"
#include "mainwindow/frm_debut.h"
#include "ui/sans_ecran.h"

class FenetrePrincipaleTest : public ::testing::Test {
protected:
    ui::ServicesSansEcran services;
    SessionDeTest t{SessionDeTest::Contenu::baseLivree};
    Session& s = t.session;
    FrmQuit quit{s};
    FrmDebut debut{s, quit};

    void SetUp() override { debut.Show(); }
};
