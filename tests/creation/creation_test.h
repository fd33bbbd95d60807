// Fixture of the creation tests: headless services, a copy of the shipped database (open), a
// sequence whose main window only records what it is asked.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commun/fixture.h"
#include "creation/sequence.h"
#include "ui/sans_ecran.h"

// The main window as the creation sees it, recording its calls.
struct PrincipaleEssai : PrincipaleCreation {
    bool visible = true;
    bool active = true;
    std::vector<std::string> statuts;  // each text, "(rouge)" appended while a run goes on
    void Montrer() override { visible = true; }
    void Cacher() override { visible = false; }
    void Activer(bool a) override { active = a; }
    void Statut(const std::string& t, bool enCours) override {
        statuts.push_back(enCours ? t + " (rouge)" : t);
    }
};

class CreationTest : public ::testing::Test {
protected:
    ui::ServicesSansEcran services;
    SessionDeTest t{SessionDeTest::Contenu::baseLivree};
    Session& s = t.session;
    PrincipaleEssai principale;
    SequenceCreation sequence{s, principale};

    void SetUp() override { ASSERT_TRUE(s.OuvrirBase()); }
    // One value of a query with bound values.
    Valeur valeur(const std::string& sql, const Parametres& p = {}) {
        return s.base.ouvrir(sql, p).champ(0);
    }
    int64_t nombre(const std::string& sql, const Parametres& p = {}) {
        return valeur("select count(*) from (" + sql + ")", p).entier();
    }
};
