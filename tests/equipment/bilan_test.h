// Fixture of the summary tests: a race whose ten bonuses all differ (so a column mix-up shows)
// and a character of that race whose values give known bonuses, points and size.
//
//        temp  pot  div  normal  race  total  BonusCarac  fine dev points
//   CO    45   60   10      0      0     10      [0]        5.5
//   AG    50   70    0      0      3      3      [4]        5.5
//   AD    12   40    0     -5      2     -3      [1]        3
//   ME    12   30    0     -5      4     -1      [3]        3
//   RA    12   20    0     -5      5      0      [2]        3
//   FO    90   95    5     10      6     21      [5]
//   RP    75   80    0      5      7     12      [6]
//   PR    98   99    0     20      8     28      [7]
//   EM    30   40    0      0     10     10      [8]
//   IT     1   10    0    -25      9    -16      [9]
//
// Appearance 40 (+ PR 28 = 68), CONT 45 (base hit points 4), 10 pieces of Argent from the
// background. The fortune d100 40 makes 100 pieces; the open-ended 50 (r = 40) takes size row 13:
// 175 cm, 71 kg.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/perso.h"
#include "creation/creation_test.h"

class BilanTest : public CreationTest {
protected:
    void SetUp() override {
        CreationTest::SetUp();
        ExecuterSql(s,
                    "insert into races (race, co, ad, ag, me, ra, fo, rp, pr, it, em, "
                    "[multiplicateur taille], [multiplicateur poids], [LANGUE 1], MODAGE, "
                    "pthisto, maxpdc, dedevie, typ) "
                    "values ('Essaien', 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 1, 'Essai', 1, 3, "
                    "111, 9, 2)",
                    {});
        ExecuterSql(s,
                    "insert into persos (nom, prenom, [Age apparent], [Age réel], race, cheveux, "
                    "yeux, profession, sexe, cont, conp, agit, agip, autt, autp, memt, memp, "
                    "rait, raip, fort, forp, rapt, rapp, pret, prep, empt, empp, intt, intp, "
                    "speco, spefo, app) "
                    "values ('Dubois', 'Aline', 25, 30, 'Essaien', 'Roux', 'Verts', 'Guerrier', "
                    "-1, 45, 60, 50, 70, 12, 40, 12, 30, 12, 20, 90, 95, 75, 80, 98, 99, 30, 40, "
                    "1, 10, 10, 5, 40)",
                    {});
        s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
        s.RaceCourante = "Essaien";
        s.ProfCourante = "Guerrier";
        s.Opt[1] = true;  // the fine development points: 5.5 for CO and AG
        s.Bourse = 10;
    }

    // The fortune (d100 40: 100 pieces of Argent) and the size roll (50: row 13).
    void scripterDes() { t.des->ajouterFaces({40, 50}); }

    Valeur champPerso(const std::string& champ) { return LirePerso(s, champ); }

    // The lines of the creation log, without their line ends.
    std::vector<std::string> lignesJournal() {
        std::ifstream f(s.FichierLog, std::ios::binary);
        std::stringstream tout;
        tout << f.rdbuf();
        const std::string texte = tout.str();
        std::vector<std::string> v;
        for (size_t debut = 0; debut < texte.size();) {
            size_t fin = texte.find("\r\n", debut);
            if (fin == std::string::npos) fin = texte.size();
            v.push_back(texte.substr(debut, fin - debut));
            debut = fin + 2;
        }
        return v;
    }
};
