// Fixture of the combat tests: a copy of the shipped database, opened, and a character of our
// own whose figures are easy to follow.
#pragma once

#include <gtest/gtest.h>

#include "commun/fixture.h"

class CombatTest : public ::testing::Test {
protected:
    SessionDeTest t{SessionDeTest::Contenu::baseLivree};
    Session& s = t.session;

    void SetUp() override { ASSERT_TRUE(s.OuvrirBase()) << s.base.derniereErreur(); }

    // Aldric, a level 4 Magicien of the race Testien (Agilité +5, Force +10, Rapidité +15):
    // Rapidité 90 (+10), Force 98 (+20), Agilité 95 (+15); two weapons, two bolts (Eclair de
    // Feu rank 3, Eclair de Plasma rank 2), armours "5/13", adrenal defence 2 ranks (total 12).
    int32_t InsererAldric() {
        ExecuterSql(s, "insert into races (race, ag, fo, rp) values ('Testien', 5, 10, 15)");
        ExecuterSql(s,
                    "insert into persos (nom, prenom, race, profession, niveau, rapt, spera, "
                    "sperp, fort, spefo, agit, speag, poids, pdcm, armures, dirsorts) values "
                    "('Aldric', 'Vorn', 'Testien', 'Magicien', 4, 90, 2, 3, 98, 1, 95, 4, 80, "
                    "45, '5/13', '0/3/0/0/0/0/0/0/0/0/2!')");
        const auto id = static_cast<int32_t>(s.base.dernierNumero());
        ExecuterSql(s,
                    "insert into carac (aut, lib, typ, DM, tot) values (?, 'Dague', 'arm', 3, "
                    "40), (?, 'Arc court', 'arm', 2, 30), (?, 'Défense adrènale', 'sec', 2, 12)",
                    {Valeur(id), Valeur(id), Valeur(id)});
        return id;
    }
};
