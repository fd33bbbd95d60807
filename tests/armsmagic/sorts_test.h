// Fixture of the spell lists tests: a Vandrien of the shipped database whose profession each test
// chooses (Magicien: class p, realm E, cost 1/*; Guerrier: class n, cost 20; Rôdeur: class s,
// realm T, cost 3/6), its log, and readers of the fields the step stores.
#pragma once

#include <string>

#include "armes_test.h"

class SortsTest : public ArmesTest {
protected:
    void profession(const std::string& p) { creerPersonnage("Vandrien", p); }
    std::string champ(const std::string& c) { return Trim(champPerso(c).texte()); }
    void ecrire(const std::string& c, const std::string& v) {
        ASSERT_TRUE(EcrirePerso(s, c, Valeur(v))) << c;
    }
};
