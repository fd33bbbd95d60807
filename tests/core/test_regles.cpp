// Conversion tables and derived figures.
#include <gtest/gtest.h>

#include "commun/fixture.h"
#include "core/perso.h"
#include "core/regles.h"

TEST(BonusCaracteristique, TableGrossiereAuxBornes) {
    struct Cas {
        int v;
        int attendu;
    };
    // The coarse table as pinned by the cases: up to 1 gives -25, 2 gives -20, 3 and 4 give -15, 5
    // to 9 give -10, 10 to 24 give -5, 25 to 74 give 0, 75 to 89 give 5, 90 to 94 give 10, 95 to
    // 97 give 15, 98 and 99 give 20, 100 gives 25, then 5 more per point.
    for (Cas c :
         {Cas{-5, -25}, {1, -25}, {2, -20}, {3, -15}, {4, -15}, {5, -10},  {9, -10},  {10, -5},
          {24, -5},     {25, 0},  {50, 0},  {74, 0},  {75, 5},  {89, 5},   {90, 10},  {94, 10},
          {95, 15},     {96, 15}, {97, 15}, {98, 20}, {99, 20}, {100, 25}, {101, 30}, {102, 35}}) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(BonusCaracteristique(c.v, false), c.attendu);
    }
}

TEST(BonusCaracteristique, TableFineAuxBornes) {
    struct Cas {
        int v;
        int attendu;
    };
    // The fine table is 0 from 41 to 59 and agrees with the coarse one at 75, 90, 95, 100 and 101,
    // but differs between them, as 96 gives 17 against 15; beyond 119 it rises one per point, 130
    // giving 101.
    for (Cas c : {Cas{0, -25}, {1, -25},  {2, -23},  {10, -11}, {11, -10}, {12, -9},  {15, -9},
                  {16, -8},    {36, -2},  {37, -1},  {40, -1},  {41, 0},   {50, 0},   {59, 0},
                  {60, 1},     {74, 4},   {75, 5},   {89, 9},   {90, 10},  {95, 15},  {96, 17},
                  {99, 23},    {100, 25}, {101, 30}, {104, 45}, {105, 49}, {110, 68}, {114, 80},
                  {115, 82},   {118, 88}, {119, 90}, {120, 91}, {130, 101}}) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(BonusCaracteristique(c.v, true), c.attendu);
    }
}

TEST(PointsDevCarac, DeuxTables) {
    struct Cas {
        int v;
        double grossier;
        double fin;
    };
    // The fine column equals the coarse one where each coarse step starts (5, 15, 25, 40, 60, 75,
    // 85, 95, 100) and climbs toward the next step inside it, as 14 gives 3 against 2 and 101
    // gives 11 against 10.
    for (Cas c :
         {Cas{0, 1, 1}, {1, 1, 1},    {2, 1, 1.3},   {4, 1, 1.8},   {5, 2, 2},    {14, 2, 3},
          {15, 3, 3},   {24, 3, 3.8}, {25, 4, 4},    {39, 4, 5},    {40, 5, 5},   {59, 5, 5.5},
          {60, 6, 6},   {74, 6, 6.8}, {75, 7, 7},    {84, 7, 8},    {85, 8, 8},   {94, 8, 8.9},
          {95, 9, 9},   {99, 9, 9.8}, {100, 10, 10}, {101, 10, 11}, {102, 11, 11}}) {
        SCOPED_TRACE(c.v);
        EXPECT_DOUBLE_EQ(PointsDevCarac(c.v, false), c.grossier);
        EXPECT_DOUBLE_EQ(PointsDevCarac(c.v, true), c.fin);
    }
}

TEST(BonusRangs, PaliersEtArrondiPair) {
    struct Cas {
        int rangs;
        int attendu;
    };
    // Five per rank up to 10 (50), two per rank up to 20 (70), one per rank up to 25 (75), then
    // less than one per rank, 35 ranks giving 80; no ranks gives -25 and -2 gives -10.
    for (Cas c : {Cas{-2, -10},
                  {0, -25},
                  {1, 5},
                  {10, 50},
                  {11, 52},
                  {20, 70},
                  {21, 71},
                  {25, 75},
                  {26, 75},
                  {27, 76},
                  {28, 77},
                  {29, 77},
                  {30, 77},
                  {31, 78},
                  {32, 79},
                  {33, 79},
                  {34, 79},
                  {35, 80}}) {
        SCOPED_TRACE(c.rangs);
        EXPECT_EQ(BonusRangs(c.rangs), c.attendu);
    }
}

TEST(BonusNiveau, PlafondAuNiveau20SaufPourPlus3) {
    // A per-level bonus of 3 at level 25 gives 60 for the first 20 levels plus 5 for the five
    // above; bonuses 1 and 2 stop at level 20, giving 20 and 40.
    EXPECT_EQ(BonusNiveauValeur(3, 25), 65);
    EXPECT_EQ(BonusNiveauValeur(2, 25), 40);
    EXPECT_EQ(BonusNiveauValeur(1, 25), 20);
    EXPECT_EQ(BonusNiveauValeur(3, 20), 60);
    EXPECT_EQ(BonusNiveauValeur(2, 7), 14);
    EXPECT_EQ(BonusNiveauValeur(0, 30), 0);
}

TEST(BonusNiveau, LuDansLaLigneDeLaProfession) {
    SessionDeTest t;
    Session& s = t.session;
    ExecuterSql(s,
                "alter table [bonus niv] add column com INTEGER;"
                "insert into [bonus niv] (type, com) values ('Guerrier', 3), ('Mage', 1);"
                "insert into persos (profession) values ('Guerrier');");
    s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
    // The Guerrier row of [bonus niv] holds com 3, so level 25 gives 65 as above and level 4 gives
    // 12 whatever the column's letter case; an absent column gives 0.
    EXPECT_EQ(BonusNiveau(s, "com", 25), 65);
    EXPECT_EQ(BonusNiveau(s, "COM", 4), 12);
    EXPECT_EQ(BonusNiveau(s, "absente", 4), 0);
}

TEST(MalusArmureBD, ParType) {
    // The expected value for each type from 0 to 20, indexed by the type.
    const int attendus[21] = {0,  0,  0, 0,  0,  0,  0,  10, 15, 0, 5,
                              15, 15, 5, 10, 20, 20, 10, 20, 30, 40};
    for (int type = 0; type <= 20; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(MalusArmureBD(type), attendus[type]);
    }
}

TEST(CoutPartie, TroisFormes) {
    struct Cas {
        const char* texte;
        int partie;
        const char* attendu;
    };
    // Part 1 is the text before the slash and part 2 the rest; '*' as part 2 reads 200 even with
    // spaces, a missing part 2 reads 400, and a lone text that is not a number reads 0, while
    // 'Elfique' before a slash comes back as is.
    for (Cas c : {Cas{"2/5", 1, "2"},
                  {"2/5", 2, "5"},
                  {"3/*", 2, "200"},
                  {"3/ * ", 2, "200"},
                  {"4", 1, "4"},
                  {"4", 2, "400"},
                  {"", 1, "0"},
                  {"", 2, "400"},
                  {"abc", 1, "0"},
                  {"Elfique/10/10", 1, "Elfique"},
                  {"Elfique/10/10", 2, "10/10"}}) {
        SCOPED_TRACE(std::string(c.texte) + " " + std::to_string(c.partie));
        EXPECT_EQ(CoutPartie(c.texte, c.partie).texte(), c.attendu);
    }
}

// Race Elfe with rp 10 and a character with rapt 96 and sperp 5, the inputs of the defensive bonus
// below.
class ReglesPersoTest : public ::testing::Test {
protected:
    SessionDeTest t;
    Session& s = t.session;
    void SetUp() override {
        ExecuterSql(s,
                    "insert into races (race, rp) values ('Elfe', 10);"
                    "insert into persos (race, rapt, sperp) values ('Elfe', 96, 5);");
        s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
        s.RaceCourante = "Elfe";
    }
    void carac(const std::string& lib, const std::string& cou, int dm, const std::string& typ) {
        ExecuterSql(s, "insert into carac (aut, lib, cou, DM, typ) values (?, ?, ?, ?, ?)",
                    {Valeur(s.PersoId), Valeur(lib), Valeur(cou), Valeur(dm), Valeur(typ)});
    }
};

TEST_F(ReglesPersoTest, BonusDefensif) {
    // 10 from the race's rp, 5 from sperp, and 15 as the coarse bonus of rapt 96.
    EXPECT_EQ(BonusDefensif(s), 10 + 5 + 15);  // no Défense adrènale row counts 0
    carac("Défense adrènale", "3", 0, "p");
    EXPECT_EQ(BonusDefensif(s), 30);  // no ranks: 0, not −25
    ExecuterSql(s, "update carac set DM = 4;");
    s.Opt[4] = true;
    // Opt[4] switches to the fine table, 17 for 96, and 4 ranks of Défense adrènale add
    // BonusRangs(4), which is 20.
    EXPECT_EQ(BonusDefensif(s), 10 + 5 + 17 + 20);
    EcrirePerso(s, "sperp", Valeur(""));  // unreadable: the characteristic part counts 0
    // The race rp, sperp and rapt bonus all drop out, leaving the 20 from ranks.
    EXPECT_EQ(BonusDefensif(s), 20);
}

TEST_F(ReglesPersoTest, ArmeMoinsChere) {
    carac("Epée longue", "3/6", 0, "arm");
    carac("Arc court", "12", 0, "arm");
    carac("Dague", "3/5", 0, "arm");
    carac("Hallebarde", "2/7", 0, "arm");
    carac("Escalade", "1/3", 0, "p");
    // Only rows of type 'arm' count, ordered by their first cost read as a number (2, 3, 3, 12),
    // so index 0 is the cheapest and Escalade never appears.
    EXPECT_EQ(ArmeMoinsChere(s, 0), "Hallebarde");
    // Equal first costs keep the order of the query (cou sorted as text: "3/5" before "3/6").
    EXPECT_EQ(ArmeMoinsChere(s, 1), "Dague");
    EXPECT_EQ(ArmeMoinsChere(s, 2), "Epée longue");
    EXPECT_EQ(ArmeMoinsChere(s, 3), "Arc court");
    // Indexes past the last weapon give an empty text.
    EXPECT_EQ(ArmeMoinsChere(s, 4), "");
    EXPECT_EQ(ArmeMoinsChere(s, 7), "");
}

TEST_F(ReglesPersoTest, ArmeMoinsChereAvecPeuDArmes) {
    carac("Dague", "3/5", 0, "arm");
    EXPECT_EQ(ArmeMoinsChere(s, 0), "Dague");
    // With one weapon, index 2 is already past the end.
    EXPECT_EQ(ArmeMoinsChere(s, 2), "");
}
