// Fixture of the characteristic increase tests: the development fixture's character with ten
// stored pairs, a set of rolls that reaches every kind of change on the shipped table, and the
// values it gives.
#pragma once

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dev_test.h"
#include "development/augmentation.h"

class AugmentationTest : public DevTest {
protected:
    // Stores the ten pairs (row order), the appearance and the hit points.
    void fixerCaracteristiques(const std::array<PaireCarac, 10>& paires, int app, int pdc) {
        for (size_t i = 0; i < paires.size(); ++i)
            ExecuterSql(s,
                        "update persos set " + std::string(LignesAugmentation[i].champTemp) +
                            " = ?, " + LignesAugmentation[i].champPot + " = ? where au_id = ?",
                        {Valeur(paires[i].temp), Valeur(paires[i].pot), Valeur(s.PersoId)});
        ExecuterSql(s, "update persos set app = ?, pdc = ? where au_id = ?",
                    {Valeur(app), Valeur(pdc), Valeur(s.PersoId)});
    }
    PaireCarac paireStockee(size_t ligne) {
        return {static_cast<int16_t>(perso(LignesAugmentation[ligne].champTemp).entier()),
                static_cast<int16_t>(perso(LignesAugmentation[ligne].champPot).entier())};
    }
    std::vector<std::string> lignesJournal() {
        std::ifstream f(s.FichierLog, std::ios::binary);
        std::stringstream contenu;
        contenu << f.rdbuf();
        std::vector<std::string> lignes;
        std::string texte = contenu.str();
        for (size_t debut = 0, fin; (fin = texte.find("\r\n", debut)) != std::string::npos;
             debut = fin + 2)
            lignes.push_back(texte.substr(debut, fin - debut));
        return lignes;
    }

    // CO 85/90, AG 60/75, AD 50/50, ME 40/60, RA 30/31, FO 70/80, RP 20/20, PR 74/90,
    // EM 90/90, IT 3/40.
    const std::array<PaireCarac, 10> depart{{{85, 90},
                                             {60, 75},
                                             {50, 50},
                                             {40, 60},
                                             {30, 31},
                                             {70, 80},
                                             {20, 20},
                                             {74, 90},
                                             {90, 90},
                                             {3, 40}}};
    // CO +3 (row 14, gap 5), AG 3 falls by 6, AD at its potential, ME +4 (row 9, gap 20), RA +1,
    // FO +8 (row 18, gap 10), RP 96 at its potential, PR +5 (row 10, gap 16), EM 100 at its
    // potential, IT 1 falls to 1.
    const std::array<int, 10> jets{75, 3, 50, 48, 60, 95, 96, 55, 100, 1};
    const std::array<PaireCarac, 10> attendu{{{88, 90},
                                              {54, 75},
                                              {50, 50},
                                              {47, 60},
                                              {31, 31},
                                              {80, 80},
                                              {21, 21},
                                              {82, 90},
                                              {91, 92},
                                              {1, 40}}};
};
