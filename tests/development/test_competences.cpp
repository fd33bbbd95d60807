// Skill development rules: rank prices and refunds, the two pools, the bonuses of a row, and the
// stored rows (read, saved, consolidated, recomputed).
#include <gtest/gtest.h>

#include "core/regles.h"
#include "dev_test.h"
#include "development/competences.h"

namespace {

TEST(PrixProchainRang, UnDeuxOuTousLesRangs) {
    struct Cas {
        const char* cou;
        int dev;
        bool permis;
        int prix;
    } cas[] = {
        {"2/5", 0, true, 2},
        {"2/5", 1, true, 5},
        {"2/5", 2, false, 0},
        {"1/*", 0, true, 1},
        {"1/*", 1, true, 1},
        {"1/*", 6, true, 1},
        {"3/ * ", 2, true, 3},  // the star is read
                                // trimmed
        {"4", 0, true, 4},
        {"4", 1, false, 0},
        {"4", 3, false, 0},
        {"", 0, true, 0},
        {"", 1, false, 0},  // no cost: a free first rank, then 400
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.cou) + " dev " + std::to_string(c.dev));
        const PrixRang p = PrixProchainRang(c.cou, c.dev);
        EXPECT_EQ(p.permis, c.permis);
        if (c.permis) {
            EXPECT_EQ(p.prix, c.prix);
        }
    }
}

TEST(RemboursementRang, RendCeQueLeRangACoute) {
    struct Cas {
        const char* cou;
        int dev;
        int rendu;
    } cas[] = {{"2/5", 1, 2}, {"2/5", 2, 5}, {"1/*", 2, 1}, {"1/*", 4, 1}, {"4", 1, 4}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.cou) + " dev " + std::to_string(c.dev));
        EXPECT_EQ(RemboursementRang(c.cou, c.dev), c.rendu);
    }
}

TEST(Reserves, PayerLePrimaireOuLeSecondaireCompleteParLePrimaire) {
    struct Cas {
        const char* nom;
        Reserves avant;
        bool primaire;
        int prix;
        bool paye;
        int prim, sec;
    } cas[] = {
        {"primaire suffisant", {5, 2, 2, 5}, true, 5, true, 0, 2},
        {"primaire court", {4, 9, 9, 4}, true, 5, false, 4, 9},
        {"secondaire suffisant", {5, 4, 4, 5}, false, 3, true, 5, 1},
        {"secondaire complété", {5, 2, 2, 5}, false, 3, true, 4, 0},
        {"les deux courts", {1, 1, 2, 1}, false, 3, false, 1, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Reserves r = c.avant;
        EXPECT_EQ(Payer(r, c.primaire, c.prix), c.paye);
        EXPECT_EQ(r.prim, c.prim);
        EXPECT_EQ(r.sec, c.sec);
    }
}

TEST(Reserves, RembourserRendAuPoolDOrigineSansDepasserLePlafond) {
    struct Cas {
        const char* nom;
        Reserves avant;
        bool primaire;
        int dev, montant;
        int prim, sec;
    } cas[] = {
        {"primaire", {3, 2, 2, 9}, true, 2, 5, 8, 2},
        // Bought with 2 secondary and 1 primary points just before (reference 5).
        {"secondaire complété", {4, 0, 2, 5}, false, 1, 3, 5, 2},
        {"secondaire seul", {5, 1, 4, 5}, false, 1, 3, 5, 4},
        // A rank bought before the category was chosen again goes to the secondary points,
        // never above their ceiling.
        {"plafond", {5, 3, 4, 5}, false, 1, 3, 7, 4},
        {"second rang", {2, 0, 2, 5}, false, 2, 5, 5, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Reserves r = c.avant;
        Rembourser(r, c.primaire, c.dev, c.montant);
        EXPECT_EQ(r.prim, c.prim);
        EXPECT_EQ(r.sec, c.sec);
    }
}

TEST(BonusCompetence, CaracteristiquesEtNiveau) {
    const std::array<int16_t, 10> bonus = {5, 1, 2, 3, 10, 15, 6, 7, 8, 9};
    struct Cas {
        int car1, car2, car3, attendu;
    } cas[] = {
        {4, 10, 10, 10},  // one index: unchanged
        {4, 6, 10, 8},    // (10 + 6) / 2
        {4, 1, 10, 6},    // (10 + 1) / 2 = 5.5, half to even
        {5, 5, 4, 13},    // (15 + 15 + 10) / 3 = 13.33
        {10, 10, 10, 0},  // none
        {10, 4, 10, 5},   // the divisor follows the last index given
        {4, 11, -1, 10},  // indices out of 0–9 are never read
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.car1) + "," + std::to_string(c.car2) + "," +
                     std::to_string(c.car3));
        EXPECT_EQ(BonusCaracCompetence(bonus, c.car1, c.car2, c.car3), c.attendu);
    }
    EXPECT_EQ(BonusNiveauCompetence(3, 22), 62);
    EXPECT_EQ(BonusNiveauCompetence(2, 22), 40);
    EXPECT_EQ(BonusNiveauCompetence(2, 7), 14);
}

TEST(TotalLigne, NorCaracNiveauObjDiv) {
    LigneCompetence l;
    l.nor = 50;
    l.car = -5;
    l.niv = 3;
    l.obj = 10;
    l.div = 15;
    EXPECT_EQ(TotalLigne(l, 21), 50 - 5 + 61 + 10 + 15);
    l = {};
    l.nor = -25;  // blank fields are zeros
    EXPECT_EQ(TotalLigne(l, 4), -25);
}

using LignesStockees = DevTest;

TEST_F(LignesStockees, LireCategorieEnOrdreAvecLeBonusDeCaracteristique) {
    fixer("Saut", "DM", Valeur(nullptr));  // null reads 0
    const std::vector<LigneCompetence> lignes = LireCategorie(s, "ath");
    ASSERT_EQ(lignes.size(), 8u);
    EXPECT_EQ(lignes.front().lib, "Acrobatie");
    EXPECT_EQ(lignes.back().lib, "Ski");
    EXPECT_EQ(lignes.front().cou, "2/4");
    EXPECT_EQ(lignes.front().niv, 2);  // Guerrier: +2 per level in Athlétisme
    EXPECT_EQ(lignes.front().car, BonusCaracCompetence(s.BonusCarac, 4, 6, 10));
    for (const LigneCompetence& l : lignes)
        if (l.lib == "Saut") {
            EXPECT_EQ(l.DM, 0);
        }
    EXPECT_TRUE(LireCategorie(s, "arm").empty());
}

TEST_F(LignesStockees, SauverNeToucheQueLesLignesNommees) {
    // Sentinels in the stored rows show which ones the save writes.
    ExecuterSql(s, "update carac set tot = 999, niv = 7 where aut = ?", {Valeur(s.PersoId)});
    fixer("Acrobatie", "DM", Valeur(3));
    fixer("Contorsion", "dev", Valeur(1));
    std::vector<LigneCompetence> lignes = LireCategorie(s, "ath");
    auto ligne = [&](const std::string& lib) -> LigneCompetence& {
        for (LigneCompetence& l : lignes)
            if (l.lib == lib) return l;
        throw std::runtime_error(lib);
    };
    ligne("Course de fond").dev = 1;  // a rank bought
    ligne("Plongée").DM = 5;          // the background DM 5
    ligne("Saut").div = 15;           // a background +15
    ligne("Contorsion").dev = 0;      // a rank given back after a save
    ligne("Acrobatie").nor = 12;      // nothing the Part names: left alone
    ASSERT_TRUE(SauverLignes(s, lignes, 3));
    EXPECT_EQ(stocke("Course de fond", "dev"), 1);
    EXPECT_EQ(stocke("Course de fond", "tot"), TotalLigne(ligne("Course de fond"), 3));
    EXPECT_EQ(stocke("Plongée", "DM"), 5);
    EXPECT_EQ(stocke("Saut", "div"), 15);
    EXPECT_EQ(stocke("Contorsion", "dev"), 0);
    EXPECT_EQ(stocke("Acrobatie", "tot"), 999);
    EXPECT_EQ(stocke("Acrobatie", "nor"), -25);
    EXPECT_EQ(stocke("Saut", "niv"), 7);  // niv is never written back
    EXPECT_EQ(ligne("Contorsion").devStocke, 0);
    EXPECT_EQ(ligne("Course de fond").devStocke, 1);
}

TEST_F(LignesStockees, ConsoliderPuisRecalculerChaqueLigne) {
    fixer("Acrobatie", "DM", Valeur(9));
    fixer("Acrobatie", "dev", Valeur(2));
    fixer("Acrobatie", "obj", Valeur(5));
    fixer("Acrobatie", "div", Valeur(10));
    fixer("Saut", "DM", Valeur(nullptr));
    ASSERT_TRUE(ConsoliderNiveau(s));
    EXPECT_EQ(stocke("Acrobatie", "DM"), 11);
    EXPECT_EQ(stocke("Acrobatie", "dev"), 0);
    EXPECT_EQ(stocke("Saut", "DM"), 0);

    fixer("Acrobatie", "dev", Valeur(1));
    ASSERT_TRUE(RecalculerLignes(s, 22));
    EXPECT_EQ(stocke("Acrobatie", "DM"), 12);
    EXPECT_EQ(stocke("Acrobatie", "nor"), BonusRangs(12));
    const int car = BonusCaracCompetence(s.BonusCarac, 4, 6, 10);
    EXPECT_EQ(stocke("Acrobatie", "car"), car);
    EXPECT_EQ(stocke("Acrobatie", "tot"), BonusRangs(12) + car + 40 + 5 + 10);
    EXPECT_EQ(stocke("Saut", "tot"), -25 + BonusCaracCompetence(s.BonusCarac, 5, 4, 10) + 40);
    // Every row of the character, not only one category.
    EXPECT_EQ(nombre("select * from carac where aut = ? and tot = 999", {Valeur(s.PersoId)}), 0);
    EXPECT_EQ(stocke("Développement corporel", "car"), 5);
}

}  // namespace
