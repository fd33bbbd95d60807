// Hit points and power points: the modified hit points, the roll of a level, the realm value,
// the power factor tables and the spell multipliers.
#include <gtest/gtest.h>

#include "dev_test.h"
#include "development/niveaux.h"

namespace {

// The table implies a formula of points times (100 + bonus) / 100. The displayed value rounds half
// to even and the stored one truncates: 45 with bonus 10 gives 49.5, shown as 50 but stored as 49.
TEST(PointsDeCoups, AffichesArrondisStockesTronques) {
    struct Cas {
        int pdc, bonus, affiches, stockes;
    } cas[] = {
        {47, 5, 49, 49},                      // 49.35
        {45, 10, 50, 49},                     // 49.5 a hair above in floating point
        {30, -10, 27, 27}, {10, 25, 12, 12},  // 12.5: half to even
        {0, 30, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.pdc) + " " + std::to_string(c.bonus));
        EXPECT_EQ(PdcModifiesAffiches(c.pdc, c.bonus), c.affiches);
        EXPECT_EQ(PdcModifiesStockes(c.pdc, c.bonus), c.stockes);
    }
}

// The coarse table steps by whole points per level: at level 10, 75 gives 10 and 102 gives 40. The
// fine table steps by tenths: 60 gives 0.2 per level and 125 gives 1.0. The result is rounded half
// to even, then multiplied: 90 at level 3 gives 4.5, rounded to 4, times 3 is 12.
TEST(PointsDePouvoir, TablesGrossiereEtFine) {
    struct Cas {
        int v;
        bool fine;
        int niveau, multiplicateur, attendu;
    } cas[] = {
        {74, false, 10, 1, 0},  {75, false, 10, 1, 10},  {94, false, 10, 1, 10},
        {95, false, 10, 1, 20}, {101, false, 10, 1, 30}, {102, false, 10, 1, 40},
        {59, true, 10, 1, 0},   {60, true, 10, 1, 2},    {94, true, 10, 1, 19},
        {96, true, 5, 1, 11},   {108, true, 2, 1, 12},  // 12.5 rounds to even
        {108, true, 6, 1, 38},                          // 37.5 rounds to even
        {119, true, 1, 1, 9},                           // 8.8
        {120, true, 1, 1, 9},   {125, true, 1, 1, 10},  // 9 + 5 × 0.2
        {90, true, 3, 1, 4},                            // 4.5 rounds to even
        {90, true, 3, 3, 12},  // the multiplier applies after the rounding
        {110, true, 0, 3, 0},  // level 0 always gives 0
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.v) + (c.fine ? " fine" : " grossière") + " niveau " +
                     std::to_string(c.niveau));
        EXPECT_EQ(PointsPouvoirDe(c.v, c.fine, c.niveau, c.multiplicateur), c.attendu);
    }
}

// Only the first "Mult x" counts, matched with its case, and it must be followed by a digit.
// Otherwise the factor is 0.
TEST(PointsDePouvoir, FacteurDUnObjetMultiplicateur) {
    EXPECT_EQ(FacteurMultiplicateur("Mult x2"), 2);
    EXPECT_EQ(FacteurMultiplicateur("Bâton Mult x3 Mult x5"), 3);
    EXPECT_EQ(FacteurMultiplicateur("mult x4"), 0);  // searched with its case
    EXPECT_EQ(FacteurMultiplicateur("Mult xz"), 0);
    EXPECT_EQ(FacteurMultiplicateur("Mult x"), 0);
}

using NiveauxTest = DevTest;

// Each rank rolls a d8 and adds BonusDCP, then the ranks drop to 0. Here 8, 1 and 5 each get 3
// added, for 11, 4 and 8, so 20 becomes 43.
TEST_F(NiveauxTest, JetDesPointsDeCoupsPlafonne) {
    EcrirePdc(s, 20, 0);
    s.RangsDC = 3;
    s.DeDeVie = 8;
    s.BonusDCP = 3;
    t.des->ajouterFaces({8, 1, 5});
    JetPointsDeCoups(s);
    EXPECT_EQ(s.RangsDC, 0);
    EXPECT_EQ(t.des->desLances(), (std::vector<int>{8, 8, 8}));
    EXPECT_EQ(perso("pdc").entier(), 20 + 11 + 4 + 8);
    EXPECT_EQ(perso("pdcm").entier(), PdcModifiesStockes(43, 5));

    // Two more rolls give 43 + 11 + 11 = 65, which is capped at PdcMax 50. The modified value
    // comes from the capped total: 50 × 1.05 = 52.5, stored truncated.
    s.PdcMax = 50;
    s.RangsDC = 2;
    t.des->ajouterFaces({8, 8});
    JetPointsDeCoups(s);
    EXPECT_EQ(perso("pdc").entier(), 50);
    EXPECT_EQ(perso("pdcm").entier(), 52);  // 52.5 rounded down

    JetPointsDeCoups(s);  // no ranks: no die
    EXPECT_EQ(t.des->desLances().size(), 5u);
    EXPECT_EQ(perso("pdc").entier(), 50);
}

// One letter reads one characteristic, ignoring spaces and case. Two letters average theirs in
// either order: 96 and 91 give 93.5, rounded to 94. Anything else gives 0.
TEST_F(NiveauxTest, ValeurDuRoyaumeSeulOuParPaires) {
    ExecuterSql(s, "update persos set empt = 96, pret = 91, intt = 40 where au_id = ?",
                {Valeur(s.PersoId)});
    struct Cas {
        const char* royaume;
        int attendu;
    } cas[] = {{"E", 96},  {" m ", 91}, {"T", 40},  {"ME", 94},  // 93.5 to even
               {"EM", 94}, {"TE", 68},  {"ET", 68}, {"MT", 66},
               {"TM", 66}, {"?", 0},    {"EMT", 0}, {"", 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.royaume);
        EcrirePerso(s, "royaume", Valeur(c.royaume));
        EXPECT_EQ(ValeurRoyaume(s), c.attendu);
    }
    EcrirePerso(s, "royaume", Valeur("ME"));
    // A null characteristic in the pair makes the whole value 0.
    ExecuterSql(s, "update persos set pret = null where au_id = ?", {Valeur(s.PersoId)});
    EXPECT_EQ(ValeurRoyaume(s), 0);
}

// The realm value 94 at level 10 gives 19 with Opt[5] set and 10 without, matching the fine and
// coarse rows of the table test.
TEST_F(NiveauxTest, PointsPouvoirAvecLeMultiplicateurLePlusFort) {
    ExecuterSql(s, "update persos set royaume = 'ME', empt = 96, pret = 91 where au_id = ?",
                {Valeur(s.PersoId)});
    s.NivCourant = 10;
    s.Opt[5] = true;
    EXPECT_EQ(PointsPouvoir(s), 19);
    s.Opt[5] = false;
    EXPECT_EQ(PointsPouvoir(s), 10);

    // "MULT X9" and "mult x8" miss the case-sensitive match, and "Mult x7" belongs to another
    // character. The strongest factor left is 3, so 10 × 3 = 30.
    for (const char* special : {"Mult x2", "Anneau Mult x3", "MULT X9", "mult x8"})
        ExecuterSql(s,
                    "insert into equip_perso (produit, appartenance, [spécial]) values (?, ?, ?)",
                    {Valeur("Objet"), Valeur(s.PersoId), Valeur(special)});
    ExecuterSql(s, "insert into equip_perso (produit, appartenance, [spécial]) values (?, ?, ?)",
                {Valeur("Autre"), Valeur(s.PersoId + 1), Valeur("Mult x7")});
    EXPECT_EQ(MultiplicateurSorts(s), 3);
    EXPECT_EQ(PointsPouvoir(s), 30);
    s.NivCourant = 0;
    EXPECT_EQ(PointsPouvoir(s), 0);
}

// The bonus keeps its negative sign when it is written.
TEST_F(NiveauxTest, EcrirePpBdGardeLeSigne) {
    EcrirePpBd(s, 12, -15);
    EXPECT_EQ(perso("pp").entier(), 12);
    EXPECT_EQ(perso("bd").entier(), -15);
}

}  // namespace
