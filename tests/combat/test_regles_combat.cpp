// The fixed combat tables: reach, attack tables and sizes, caps, categories without a weapon
// row, critical tables, multiple criticals and attack cells.
#include <gtest/gtest.h>

#include "combat/regles_combat.h"

// A ranged attack or bolt reads its own modifier up to its reach and is HorsDePortee beyond; names
// compare without regard to case, accented capitals included, but an unaccented spelling is
// another attack, usable only at 0; a melee weapon reaches only 0, and no attack reaches a
// negative distance.
TEST(ModificateurPortee, TableDesArmesDeJetEtDesEclairs) {
    struct Cas {
        const char* attaque;
        int distance, attendu;
    };
    for (Cas c : {Cas{"Eclair de Feu", 0, 35},
                  {"Eclair de Feu", 5, -75},
                  {"Eclair de Feu", 6, HorsDePortee},
                  {"Arbalète légère", 7, -75},
                  {"Arbalète légère", 8, HorsDePortee},
                  {"Arc court", 3, -40},
                  {"ARC COURT", 3, -40},  // a monster's attack in capitals
                  {"arbalète LÉGÈRE", 0, 15},
                  {"Arbalete legere", 0, 0},  // accents count: another attack
                  {"Arbalete legere", 1, HorsDePortee},
                  {"Dague de jet", 1, -30},
                  {"Dague de jet", 2, HorsDePortee},
                  {"Javelot", 2, -40},
                  {"Epée longue", 0, 0},
                  {"Epée longue", 1, HorsDePortee},
                  {"Eclair Noir", 1, HorsDePortee},
                  {"Bolas", -1, HorsDePortee}}) {
        SCOPED_TRACE(std::string(c.attaque) + " à " + std::to_string(c.distance));
        EXPECT_EQ(ModificateurPortee(c.attaque, c.distance), c.attendu);
    }
}

// PMO, MGR and GDA read sizes 1, 2 and 3 and bare MO size 4; the cap rises by 15 a size, from 105
// to 150; a code with no known prefix keeps its own name as table, and sizes outside 1 to 4 cap at
// 0.
TEST(TableEtTaille, CodesDeCreaturesArtsMartiauxEtArmes) {
    struct Cas {
        const char* attaque;
        const char* table;
        int taille, plafond;
    };
    for (Cas c : {Cas{"AMF", "Frappe Arts/martiaux", 4, 150},
                  {"ampb", "Projections Arts/martiaux", 4, 150},
                  {"MO", "Morsures", 4, 150},
                  {"PMO", "Morsures", 1, 105},
                  {"MGR", "Griffes", 2, 120},
                  {"GDA", "dard", 3, 135},
                  {"ETP", "Petits animaux", 4, 150},
                  {"RO", "Chute/Ecrasement", 3, 135},
                  {"XMO", "XMO", 4, 150},  // no such size prefix: a table of its own name
                  {"Epée longue", "Epée longue", 4, 150}}) {
        SCOPED_TRACE(c.attaque);
        const TableAttaque t = TableEtTaille(c.attaque);
        EXPECT_EQ(t.table, c.table);
        EXPECT_EQ(t.taille, c.taille);
        EXPECT_EQ(PlafondJet(t.taille), c.plafond);
    }
    EXPECT_EQ(PlafondJet(0), 0);
    EXPECT_EQ(PlafondJet(5), 0);
}

// Creature and martial-arts codes give category 6, RO gives 5 and bolts give 7, whatever the case;
// an ordinary weapon or an empty name has none.
TEST(CategorieSansArme, CreaturesRoEtEclairs) {
    EXPECT_EQ(CategorieSansArme("GMO"), 6);
    EXPECT_EQ(CategorieSansArme("AMPB"), 6);
    EXPECT_EQ(CategorieSansArme("RO"), 5);
    EXPECT_EQ(CategorieSansArme("ECLAIR DE FEU"), 7);
    EXPECT_EQ(CategorieSansArme("Eclair de Plasma"), 7);
    EXPECT_EQ(CategorieSansArme("Gourdin"), std::nullopt);
    EXPECT_EQ(CategorieSansArme(""), std::nullopt);
}

// The genre letter picks the table and the target's class its large variant; a grapple has no
// table for class 1, an unknown letter has none at all, and a class outside 0 to 2 reads as 0.
TEST(TableCritique, ParGenreEtClasseDeLaCible) {
    EXPECT_EQ(TableCritique('P', 0), "Perforation");
    EXPECT_EQ(TableCritique('T', 1), "Grandes Créatures");
    EXPECT_EQ(TableCritique('K', 2), "Très Grandes Créatures");
    EXPECT_EQ(TableCritique('S', 0), "Saisie");
    EXPECT_EQ(TableCritique('S', 1), "");
    EXPECT_EQ(TableCritique('E', 1), "Mag Grandes Créatures");
    EXPECT_EQ(TableCritique('I', 2), "Mag Très Grandes Créatures");
    EXPECT_EQ(TableCritique('C', 7), "Chaleur");  // an unknown class reads as normal
    EXPECT_EQ(TableCritique('Z', 0), "");
}

// Codes starting with A to E pass through as one critical, while F to J expand into two or three;
// a first letter beyond J, or an unknown second letter, gives none.
TEST(CritiquesDuCode, CritiquesMultiples) {
    using V = std::vector<std::string>;
    EXPECT_EQ(CritiquesDuCode("CP"), V{"CP"});
    EXPECT_EQ(CritiquesDuCode("EK"), V{"EK"});
    EXPECT_EQ(CritiquesDuCode("FP"), (V{"EP", "CT"}));
    EXPECT_EQ(CritiquesDuCode("FB"), (V{"EQ", "CK"}));
    EXPECT_EQ(CritiquesDuCode("GF"), (V{"EI", "CF"}));
    EXPECT_EQ(CritiquesDuCode("HE"), (V{"EE", "CI", "AC"}));
    EXPECT_EQ(CritiquesDuCode("IE"), (V{"EE", "DI", "BC"}));
    EXPECT_EQ(CritiquesDuCode("JE"), (V{"EE", "DI", "CC"}));
    EXPECT_EQ(CritiquesDuCode("FZ"), V{});
    EXPECT_EQ(CritiquesDuCode("KP"), V{});
}

// A cell reads its leading number as hit points and its trailing letters, in capitals, as the
// critical; spaces are trimmed, and an empty or letters-only cell counts 0 hits.
TEST(LireCase, CoupsEtCritique) {
    struct Cas {
        const char* cellule;
        int pdc;
        const char* critique;
    };
    for (Cas c : {Cas{"", 0, ""},
                  {"0", 0, ""},
                  {"12", 12, ""},
                  {" 7 ", 7, ""},
                  {"9CP", 9, "CP"},
                  {"16dt", 16, "DT"},
                  {"30FP", 30, "FP"},
                  {"CP", 0, "CP"}}) {
        SCOPED_TRACE(c.cellule);
        const Coup coup = LireCase(c.cellule);
        EXPECT_EQ(coup.pdc, c.pdc);
        EXPECT_EQ(coup.critique, c.critique);
    }
}
