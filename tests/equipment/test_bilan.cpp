// The summary's rules: the size row of every roll, height and weight in both variants, the grid
// rows and their bonuses, the development points of both variants, and the windowless step with
// its log section.
#include <gtest/gtest.h>

#include <limits>

#include "bilan_test.h"
#include "creation/creation_hasard.h"
#include "equipment/bilan.h"
#include "equipment/equipement.h"

namespace {

// Each roll r falls into one of 27 rows by fixed bounds: up to −191 is row 1, −40 through 5 is row
// 8, 36 through 50 is row 13, and 291 upward is row 27.
TEST(RangTaille, BornesDesVingtSeptRangs) {
    struct Cas {
        int r;
        int rang;
    };
    const Cas cas[] = {
        {-5000, 1}, {-191, 1}, {-190, 2}, {-181, 2}, {-180, 3}, {-161, 3},  {-160, 4}, {-91, 4},
        {-90, 5},   {-81, 5},  {-80, 6},  {-66, 6},  {-65, 7},  {-41, 7},   {-40, 8},  {5, 8},
        {6, 9},     {8, 9},    {9, 10},   {14, 10},  {15, 11},  {23, 11},   {24, 12},  {35, 12},
        {36, 13},   {50, 13},  {51, 14},  {65, 14},  {66, 15},  {77, 15},   {78, 16},  {86, 16},
        {87, 17},   {92, 17},  {93, 18},  {95, 18},  {96, 19},  {140, 19},  {141, 20}, {165, 20},
        {166, 21},  {180, 21}, {181, 22}, {190, 22}, {191, 23}, {220, 23},  {221, 24}, {260, 24},
        {261, 25},  {280, 25}, {281, 26}, {290, 26}, {291, 27}, {32767, 27}};
    for (const Cas& c : cas) EXPECT_EQ(RangDuJet(c.r), c.rang) << c.r;
    // Every roll falls in a row, and the rows never go back.
    int precedent = 1;
    // The sweep starts below the int16 range and checks that every row stays within 1–27 and never
    // decreases.
    for (int r = -32778; r <= 32767; ++r) {
        const int rang = RangDuJet(r);
        ASSERT_TRUE(rang >= precedent && rang <= 27) << r;
        precedent = rang;
    }
}

TEST(Gabarit, ArrondisDeLaFenetreEtDeLEtapeAutomatique) {
    struct Cas {
        const char* nom;
        TailleDeBase base;
        double multTaille, multPoids;
        bool masculin;
        int constitution;
        VarianteBilan variante;
        Gabarit attendu;
    };
    using V = VarianteBilan;
    const Cas cas[] = {
        {"homme", {180, 70}, 1, 1, true, 0, V::Fenetre, {1.8, 70}},
        {"femme : 1,674 arrondi", {180, 70}, 1, 1, false, 0, V::Fenetre, {1.67, 58.1}},
        {"femme, sans fenêtre", {180, 70}, 1, 1, false, 0, V::Auto, {1.67, 58.1}},
        {"constitution +10 : 10 %", {180, 70}, 1, 1, true, 10, V::Fenetre, {1.98, 77}},
        {"constitution +10 : 5 %", {180, 70}, 1, 1, true, 10, V::Auto, {1.89, 73.5}},
        // The window rounds 1.674 to 1.67 before growing it; the step grows 1.674.
        {"femme +10, fenêtre", {180, 70}, 1, 1, false, 10, V::Fenetre, {1.84, 63.9}},
        {"femme +10, sans fenêtre", {180, 70}, 1, 1, false, 10, V::Auto, {1.76, 61}},
        {"multiplicateurs de la race", {172, 68}, 1.02, 1.08, true, 0, V::Fenetre, {1.75, 73.4}},
        {"constitution négative", {175, 71}, 1, 1, true, -20, V::Fenetre, {1.4, 56.8}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        RaceBilan race;
        race.multTaille = c.multTaille;
        race.multPoids = c.multPoids;
        const Gabarit g = CalculerGabarit(c.base, race, c.masculin, c.constitution, c.variante);
        EXPECT_DOUBLE_EQ(g.taille, c.attendu.taille);
        EXPECT_DOUBLE_EQ(g.poids, c.attendu.poids);
    }
}

// The base points are CONT / 10 rounded half to even: 45 → 4.5 → 4, 55 → 5.5 → 6 and 46 → 4.6 → 5.
TEST(Bilan, PointsDeBaseArrondisAuPair) {
    const std::pair<int16_t, int16_t> cas[] = {{45, 4}, {55, 6}, {44, 4}, {46, 5}, {0, 0}};
    for (auto [cont, pdc] : cas) EXPECT_EQ(PdcDeBase(cont), pdc) << cont;
}

TEST_F(BilanTest, LignesDeLaGrilleEtBonusCarac) {
    const std::optional<FicheBilan> fiche = LireFicheBilan(s);
    ASSERT_TRUE(fiche);
    EXPECT_EQ(fiche->nom, "Dubois");
    EXPECT_TRUE(fiche->masculin);
    // The race is found even though its name is padded with blanks.
    const std::array<LigneCalculee, 10> lignes =
        CalculerLignes(s, *fiche, LireRaceBilan(s, " Essaien "));
    // The grid order is CO, AG, AD, ME, RA, FO, RP, PR, EM, IT, and only the first five rows carry
    // development points.
    const int16_t races[] = {0, 3, 2, 4, 5, 6, 7, 8, 10, 9};
    const int16_t totaux[] = {10, 3, -3, -1, 0, 21, 12, 28, 10, -16};
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(LignesBilan[i].nom);
        EXPECT_EQ(lignes[i].race, races[i]);
        EXPECT_EQ(lignes[i].total, totaux[i]);
        EXPECT_EQ(lignes[i].pointsDev.has_value(), i < 5);
    }
    EXPECT_EQ(lignes[0].pot, 60);
    EXPECT_EQ(lignes[5].div, 5);
    EXPECT_DOUBLE_EQ(*lignes[0].pointsDev, 5.5);

    // Two rows of 5.5: 6 and 6 in the window (each rounded to even), 11 in the exact sum.
    EXPECT_EQ(PointsDevBilan(lignes, VarianteBilan::Fenetre), 21);
    EXPECT_EQ(PointsDevBilan(lignes, VarianteBilan::Auto), 20);

    // FixerBonusCarac stores the totals in BonusCarac's own order, not the grid's: AG (3) goes to
    // index 4, AD (−3) to index 1 and RA (0) to index 2.
    FixerBonusCarac(s, lignes);
    EXPECT_EQ(s.BonusCarac, (std::array<int16_t, 10>{10, -3, 0, -1, 3, 21, 12, 28, 10, -16}));

    // A race without a row: no race bonus, multipliers of 1.
    EXPECT_FALSE(LireRaceBilan(s, "Inconnue"));
    // Without a race the race column stays empty, and EM totals its normal value of 0.
    const std::array<LigneCalculee, 10> sansRace = CalculerLignes(s, *fiche, std::nullopt);
    EXPECT_FALSE(sansRace[8].race);
    EXPECT_EQ(sansRace[8].total, 0);
    EXPECT_EQ(RaceBilan{}.multTaille, 1);
}

// Size rows are read by number from 1 to 27; 0 and 28 give nothing.
TEST_F(BilanTest, TailleDuTableauEnOrdreStocke) {
    EXPECT_EQ(LireTaille(s, 1)->hauteur, 140);
    EXPECT_EQ(LireTaille(s, 13)->hauteur, 175);
    EXPECT_EQ(LireTaille(s, 13)->poids, 71);
    EXPECT_EQ(LireTaille(s, 27)->hauteur, 216);
    EXPECT_FALSE(LireTaille(s, 28));
    EXPECT_FALSE(LireTaille(s, 0));
}

// Sex 0 makes a woman. The two scripted faces are both drawn as d100, fortune first and size
// second. The log shows the automatic variant's 20 points, 45 CONT giving 4 base points, and the
// race's 111 and 9.
TEST_F(BilanTest, BilanAutoFemmeAvecJournal) {
    ExecuterSql(s, "update persos set sexe = 0 where au_id = ?", {Valeur(s.PersoId)});
    s.Opt[10] = true;
    s.FichierLog = t.dossier.fichier("Dubois.txt");
    scripterDes();
    ASSERT_TRUE(BilanAuto(s));
    EXPECT_EQ(t.des->restantes(), 0u);
    EXPECT_EQ(t.des->desLances(), (std::vector<int>{100, 100}));

    const std::vector<std::string> attendu = {
        " ",
        "                -----",
        "                BILAN",
        "                -----",
        " ",
        "Fortune de départ : 100",
        "Pdc max : 111",
        "Dé de vie : 9",
        "Points de développement de départ : 20",
        "Bonus carac CO : 10",
        "Bonus carac AG : 3",
        "Bonus carac AD : -3",
        "Bonus carac ME : -1",
        "Bonus carac RA : 0",
        "Bonus carac FO : 21",
        "Bonus carac RP : 12",
        "Bonus carac PR : 28",
        "Bonus carac EM : 10",
        "Bonus carac IT : -16",
        // 1.75 × 0.93 × 1.05 and 71 × 0.83 × 1.05, rounded once.
        "Taille : 1,71",
        "Poids : 61,9",
        "Apparence modifiée : 68",
        "Base points de coups : 4",
    };
    EXPECT_EQ(lignesJournal(), attendu);

    // The fortune of 100 pieces of Argent is 1 000 000 Fer.
    EXPECT_EQ(s.Bourse, 1'000'000);
    EXPECT_EQ(s.PtsDev, 20);
    EXPECT_EQ(s.PdcBase, 4);
    EXPECT_EQ(s.PdcMax, 111);
    EXPECT_EQ(s.DeDeVie, 9);
    EXPECT_EQ(s.BonusCarac, (std::array<int16_t, 10>{10, -3, 0, -1, 3, 21, 12, 28, 10, -16}));
    EXPECT_DOUBLE_EQ(champPerso("taille").reel(), 1.71);
    EXPECT_DOUBLE_EQ(champPerso("poids").reel(), 61.9);
    EXPECT_EQ(champPerso("app").entier(), 68);
    EXPECT_EQ(champPerso("or").entier(), 1'000'000);
    EXPECT_EQ(champPerso("pdc").entier(), 4);
}

// A refused fortune leaves the purse as it was and writes neither money nor size to the character.
TEST_F(BilanTest, BilanAutoRefuseUneFortuneHorsDeLaBourse) {
    // 214 700 + 100 + 50 pieces of Argent are more Fer than 32 bits hold.
    s.Bourse = 214'700;
    t.des->ajouterFaces({100, 50});
    EXPECT_FALSE(BilanAuto(s));
    EXPECT_EQ(s.Bourse, 214'700);
    EXPECT_EQ(champPerso("or").texte(), "");
    EXPECT_EQ(champPerso("taille").texte(), "");
}

// Building FenetresEquipement registers frm_bilan in the sequence. EtapeBilan then runs the
// summary without a window and reaches the same purse as BilanAuto.
TEST_F(BilanTest, LaFenetreRejointLaSequenceEtLEtapeTireLeBilan) {
    FenetresEquipement fenetres(s, sequence);
    EXPECT_EQ(sequence.fenetre("frm_bilan"), &fenetres.frm_bilan);
    scripterDes();
    EXPECT_TRUE(EtapeBilan(s, 3));
    EXPECT_EQ(s.Bourse, 1'000'000);
}

}  // namespace
