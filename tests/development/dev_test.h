// Fixture of the development tests: a Vandrien Guerrier of the shipped database with its skill
// rows, the figures the summary step would have set (20 development points, base hit points,
// hit die, characteristic bonuses), and readers of its stored rows.
#pragma once

#include <string>

#include "core/perso.h"
#include "creation/creation_test.h"
#include "development/competences.h"

class DevTest : public CreationTest {
protected:
    void SetUp() override {
        CreationTest::SetUp();
        creerPersonnage("Vandrien", "Guerrier");
        s.PtsDev = 20;
        s.PdcBase = 6;
        s.PdcMax = 120;
        s.DeDeVie = 10;
        s.BonusCarac = {5, 0, 0, 0, 10, 0, 0, 0, 0, 0};
    }

    void creerPersonnage(const std::string& race, const std::string& profession) {
        ExecuterSql(s, "insert into persos (nom, race, profession) values ('Essai', ?, ?)",
                    {Valeur(race), Valeur(profession)});
        s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
        s.RaceCourante = race;
        s.ProfCourante = profession;
        CreerLignesCarac(s);
    }

    // Changes a stored field of the character's skill row `lib`.
    void fixer(const std::string& lib, const std::string& champ, const Valeur& v) {
        ExecuterSql(s, "update carac set " + champ + " = ? where aut = ? and lib = ?",
                    {v, Valeur(s.PersoId), Valeur(lib)});
    }
    // A stored field of the character's skill row `lib`.
    int64_t stocke(const std::string& lib, const std::string& champ) {
        return valeur("select " + champ + " from carac where aut = ? and lib = ?",
                      {Valeur(s.PersoId), Valeur(lib)})
            .entier();
    }
    Valeur perso(const std::string& champ) { return LirePerso(s, champ); }
};
