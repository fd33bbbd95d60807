// The characteristic increase rules on the shipped `aug car` table and on small tables that show
// each edge: rows by roll band, gap classes, falls, special rises, the cap at the potential; the
// development points rounded after each addition; the appearance and bonuses moved by the
// change of bonus; the stored increase and the windowless step with its log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "augmentation_test.h"
#include "core/regles.h"
#include "creation/creation_hasard.h"
#include "development/augmentation.h"
#include "development/developpement.h"

namespace {

// A table whose gain tells where it was read: row × 100 + class.
TableAugmentation tableReperee() {
    // The table starts value-initialised and every cell is then overwritten. Row index r and class
    // index c give (r + 1) × 100 + c + 1, so a gain of 2009 means row 20, class 9, read from cell
    // [19][8].
    TableAugmentation t{};
    for (size_t r = 0; r < t.size(); ++r)
        for (size_t c = 0; c < t[r].size(); ++c)
            t[r][c] = static_cast<int16_t>((r + 1) * 100 + c + 1);
    return t;
}

// Row 0 covers rolls of 0 or less and above 100. Row 1 covers 1 to 10, row 2 covers 11 to 15, and
// then rows advance every five (16 is row 3, 51 is row 10), with 96 to 99 in row 19 and 100 alone
// in row 20. Classes stop rising at 9 from a gap of 15 on.
TEST(AugmentationRegles, RangeeDuJetEtClasseDEcart) {
    struct Cas {
        int valeur, rangee, colonne;
    };
    // The same numbers read as a roll (row) and as a gap (class).
    for (const Cas& c :
         {Cas{-2, 0, 0}, {0, 0, 0},   {1, 1, 1},   {2, 1, 2},   {3, 1, 3},    {4, 1, 4},
          {5, 1, 4},     {6, 1, 5},   {7, 1, 5},   {8, 1, 6},   {9, 1, 6},    {10, 1, 7},
          {11, 2, 7},    {12, 2, 8},  {14, 2, 8},  {15, 2, 9},  {16, 3, 9},   {50, 9, 9},
          {51, 10, 9},   {95, 18, 9}, {96, 19, 9}, {99, 19, 9}, {100, 20, 9}, {101, 0, 9}}) {
        // The value labels any failure, since each case checks two functions.
        SCOPED_TRACE(c.valeur);
        EXPECT_EQ(RangeeAugmentation(c.valeur), c.rangee);
        EXPECT_EQ(ColonneEcart(c.valeur), c.colonne);
    }
}

// The marked table shows which cell a roll and gap read. The uniform table of 50 shows the cap at
// the potential, since its gain is larger than any gap used here.
TEST(AugmentationRegles, AugmenterCarac) {
    const TableAugmentation reperee = tableReperee();
    TableAugmentation large{};  // every gain 50: more than any gap below
    for (auto& r : large) r.fill(50);
    struct Cas {
        const char* nom;
        const TableAugmentation* table;
        PaireCarac avant;
        int jet;
        PaireCarac apres;
    };
    // For example, sub-potential with roll 100: the gap 3000 − 10 gives class 9 and roll 100 gives
    // row 20, so the marked gain is 2009. Low rolls lower the temporary value by twice the roll:
    // roll 3 takes 60 to 54.
    const Cas cas[] = {
        {"chute de 2 × j", &reperee, {60, 75}, 3, {54, 75}},
        {"chute même au potentiel", &reperee, {90, 90}, 1, {88, 90}},
        {"jamais sous 1", &reperee, {5, 50}, 4, {1, 50}},
        {"déjà à 1", &reperee, {1, 50}, 2, {1, 50}},
        {"au potentiel : rien", &reperee, {90, 90}, 50, {90, 90}},
        {"au potentiel, 95 : rien", &reperee, {90, 90}, 95, {90, 90}},
        {"au potentiel, 96 : les deux + 1", &reperee, {90, 90}, 96, {91, 91}},
        {"au potentiel, 99", &reperee, {90, 90}, 99, {91, 91}},
        {"au potentiel, 100 : + 1 et + 2", &reperee, {90, 90}, 100, {91, 92}},
        {"jet 5 : rangée 1, écart 1", &large, {74, 75}, 5, {75, 75}},
        {"sous le potentiel, 100 : la table", &reperee, {10, 3000}, 100, {10 + 2009, 3000}},
        {"sous le potentiel, 96 : la table", &reperee, {10, 3000}, 96, {10 + 1909, 3000}},
        {"rangée 18 à 95", &reperee, {10, 3000}, 95, {10 + 1809, 3000}},
        {"rangée 1 à 10", &reperee, {10, 3000}, 10, {10 + 109, 3000}},
        {"rangée 2 à 11", &reperee, {10, 3000}, 11, {10 + 209, 3000}},
        {"jamais au-delà du potentiel", &large, {60, 62}, 50, {62, 62}},
        {"au-dessus du potentiel : pas de classe", &large, {80, 70}, 50, {80, 70}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The whole pair is compared, so a change to the potential where none is expected also
        // fails.
        EXPECT_EQ(AugmenterCarac(c.avant, c.jet, *c.table), c.apres);
    }
}

TEST_F(AugmentationTest, LaTableLivreeLueParRangeeEtClasse) {
    // The fixture's starting pairs and rolls are run through the shipped table. Each line must
    // keep its roll and starting pair and reach the fixture's expected pair.
    const TableAugmentation table = LireTableAugmentation(s);
    FicheAugmentation fiche;
    fiche.paires = depart;
    const Augmentation a = CalculerAugmentation(s, fiche, jets, table);
    for (size_t i = 0; i < a.lignes.size(); ++i) {
        SCOPED_TRACE(LignesAugmentation[i].code);
        EXPECT_EQ(a.lignes[i].jet, jets[i]);
        EXPECT_EQ(a.lignes[i].avant, depart[i]);
        EXPECT_EQ(a.lignes[i].apres, attendu[i]);
    }
    // A table row missing from the database gives no gain.
    ExecuterSql(s, "delete from [aug car] where jet = 14");
    // The table is read again after the deletion; the copy read earlier still holds the deleted
    // row.
    EXPECT_EQ(CalculerAugmentation(s, fiche, jets, LireTableAugmentation(s)).lignes[0].apres,
              depart[0]);
}

TEST_F(AugmentationTest, PointsDeDeveloppementArrondisApresChaqueAjout) {
    struct Cas {
        const char* nom;
        bool fine;
        std::array<int16_t, 10> temps;
        int points;
    };
    for (const Cas& c : {
             // 2.6 each: CInt(2.6) = 3, then 6, 9, 12, 15, where the exact sum would give 13.
             Cas{"fine, 2,6 × 5", true, {8, 8, 8, 8, 8, 100, 100, 100, 100, 100}, 15},
             // 2.4 + 2.4 = CInt(4.4) after CInt(2.4) = 2: 2, 4, 6, 8, 10 (the sum 12).
             Cas{"fine, 2,4 × 5", true, {7, 7, 7, 7, 7, 1, 1, 1, 1, 1}, 10},
             Cas{"coarse, rows 6 to 10 ignored", false, {4, 5, 15, 25, 100, 100, 1, 1, 1, 1}, 20},
         }) {
        SCOPED_TRACE(c.nom);
        // `Opt[1]` selects the fine counting for each case.
        s.Opt[1] = c.fine;
        std::array<LigneAugmentation, 10> lignes{};
        // Only the new temporary values are set; the other fields stay zero, so the points depend
        // only on them.
        for (size_t i = 0; i < lignes.size(); ++i) lignes[i].apres.temp = c.temps[i];
        EXPECT_EQ(PointsDevAugmentation(s, lignes), c.points);
    }
}

TEST_F(AugmentationTest, ApparenceEtBonusSuiventLeChangementDeBonus) {
    // `Opt[4]` is off in every test here that checks the appearance and points against the
    // fixture's expected values.
    s.Opt[4] = false;
    FicheAugmentation fiche;
    fiche.paires = depart;
    fiche.app = 40;
    const Augmentation a = CalculerAugmentation(s, fiche, jets, LireTableAugmentation(s));
    // Présence 74 → 82: bonus 0 → +5.
    EXPECT_EQ(a.appAvant, 40);
    EXPECT_EQ(a.appApres, 45);

    // Distinct entries show which indices the change moves: IT's entry becomes 9 + (−25 − (−15)) =
    // −1.
    s.BonusCarac = {20, 1, 2, 3, 4, 5, 6, 7, 8, 9};  // race and special parts kept
    const std::array<int16_t, 10> bonus = BonusCaracApres(s, a);
    // CO 85 → 88: +5 stays; AG 60 → 54 (index 4): 0; AD, RA, ME 0; FO 70 → 80: 0 → +5;
    // RP 20 → 21: −5 stays; PR +5; EM 90 → 91: +10 stays; IT 3 → 1: −15 → −25.
    EXPECT_EQ(bonus, (std::array<int16_t, 10>{20, 1, 2, 3, 4, 10, 6, 12, 8, -1}));
}

TEST(AugmentationRegles, PointsDeCoupsRebases) {
    struct Cas {
        int16_t constitution;
        int pdc, pdcBase, bonusCO;
        PointsDeCoupsAugmentation attendu;
    };
    for (const Cas& c : {// CInt(8.5) = 8 and CInt(9.5) = 10, half to even.
                         Cas{85, 20, 9, 5, {8, 19, 20}},
                         {95, 20, 9, 5, {10, 21, 22}},
                         {94, 9, 9, 0, {9, 9, 9}},
                         // 45 with +10 is 49.5 a hair above: shown 50.
                         {100, 45, 10, 10, {10, 45, 50}}}) {
        SCOPED_TRACE(c.constitution);
        // For CO 85, points 20 and base 9: the base is CInt(8.5) = 8, the points become 8 + (20 −
        // 9) = 19, and the modified value is CInt(19 × 1.05) = CInt(19.95) = 20.
        const PointsDeCoupsAugmentation r = RebaserPointsDeCoups(
            c.constitution, c.pdc, static_cast<int16_t>(c.pdcBase), c.bonusCO);
        EXPECT_EQ(r.base, c.attendu.base);
        EXPECT_EQ(r.pdc, c.attendu.pdc);
        EXPECT_EQ(r.pdcm, c.attendu.pdcm);
    }
}

TEST_F(AugmentationTest, PreparationStockeLesDixPairesEtLApparence) {
    // The character starts with appearance 40 and 17 hit points.
    fixerCaracteristiques(depart, 40, 17);
    s.Opt[1] = false;
    s.Opt[4] = false;
    // The pairs, the appearance and `s.PtsDev` are written at once; the hit points are left for
    // the later step.
    const std::optional<Augmentation> a = PreparerAugmentation(s, jets);
    ASSERT_TRUE(a);
    for (size_t i = 0; i < attendu.size(); ++i) {
        SCOPED_TRACE(LignesAugmentation[i].code);
        EXPECT_EQ(paireStockee(i), attendu[i]);
    }
    EXPECT_EQ(perso("app").entier(), 45);
    EXPECT_EQ(perso("pdc").entier(), 17);  // the hit points move on "Suivant ->"
    // CO 88: 8, AG 54: 5, AD 50: 5, ME 47: 5, RA 31: 4.
    EXPECT_EQ(s.PtsDev, 27);
    EXPECT_EQ(a->ptsDev, 27);

    // No row: nothing stored, the points of the level stay.
    s.PersoId = 999;
    s.PtsDev = 12;
    EXPECT_FALSE(PreparerAugmentation(s, jets));
    EXPECT_EQ(s.PtsDev, 12);
}

TEST_F(AugmentationTest, EtapeSansFenetreEtSonJournal) {
    fixerCaracteristiques(depart, 40, 17);
    s.Opt[1] = false;
    s.Opt[4] = false;
    // The flag is set with `FichierLog` so that the step writes the log checked below.
    s.Opt[10] = true;
    s.FichierLog = t.dossier.fichier("Essai.txt");
    s.PdcBase = 9;
    s.BonusCarac = {5, 0, 0, 0, 0, 0, -5, 0, 10, -15};
    const int16_t niveau = s.NivCourant = 3;
    s.ApprSortEnCours = false;
    // The fixture's rolls are queued so the step's ten throws read them in order.
    for (int j : jets) t.des->ajouterFace(j);
    ASSERT_TRUE(AugmentationAuto(s, 10));

    EXPECT_EQ(t.des->desLances(), std::vector<int>(10, 100));
    for (size_t i = 0; i < attendu.size(); ++i) EXPECT_EQ(paireStockee(i), attendu[i]);
    EXPECT_EQ(perso("app").entier(), 45);
    // CO 88: base 9, the level's dice kept: 9 + (17 − 9); modified with CO +5: CInt(17.85).
    EXPECT_EQ(s.PdcBase, 9);
    EXPECT_EQ(perso("pdc").entier(), 17);
    EXPECT_EQ(perso("pdcm").entier(), 18);
    EXPECT_EQ(s.PtsDev, 27);
    // Only FO (index 5, 0 → 5), PR (index 7, 0 → 5) and IT (index 9, −15 → −25) change. The race
    // entries set above keep their values where the bonus stays the same.
    EXPECT_EQ(s.BonusCarac, (std::array<int16_t, 10>{5, 0, 0, 0, 0, 5, -5, 5, 10, -25}));
    // The step leaves the current level and `ApprSortEnCours` as it found them.
    EXPECT_EQ(s.NivCourant, niveau);
    EXPECT_FALSE(s.ApprSortEnCours);
    // The log prints each line as tab-separated old temporary, old potential, roll, new temporary
    // and new potential, followed by the appearance, points, each bonus and both hit-point values.
    EXPECT_EQ(lignesJournal(),
              (std::vector<std::string>{" ",
                                        "                --------------------------------",
                                        "                AUGMENTATION DE CARACTERISTIQUES",
                                        "                --------------------------------",
                                        " ",
                                        "CARAC\toldtmp\toldpot\tjet\tnewtmp\tnewpot",
                                        "CO\t85\t90\t75\t88\t90",
                                        "AG\t60\t75\t3\t54\t75",
                                        "AD\t50\t50\t50\t50\t50",
                                        "ME\t40\t60\t48\t47\t60",
                                        "RA\t30\t31\t60\t31\t31",
                                        "FO\t70\t80\t95\t80\t80",
                                        "RP\t20\t20\t96\t21\t21",
                                        "PR\t74\t90\t55\t82\t90",
                                        "EM\t90\t90\t100\t91\t92",
                                        "IT\t3\t40\t1\t1\t40",
                                        "Ancienne Apparence : 40",
                                        "Nouvelle Apparence : 45",
                                        "Points de développement : 27",
                                        "Bonus carac CO : 5",
                                        "Bonus carac AG : 0",
                                        "Bonus carac AD : 0",
                                        "Bonus carac ME : 0",
                                        "Bonus carac RA : 0",
                                        "Bonus carac FO : 5",
                                        "Bonus carac RP : -5",
                                        "Bonus carac PR : 5",
                                        "Bonus carac EM : 10",
                                        "Bonus carac IT : -25",
                                        "Points de coups : 17",
                                        "Points de coups modifiés : 18"}));
}

// Without a character row, the step fails before touching the points, the base hit points or the
// bonuses.
TEST_F(AugmentationTest, EtapeSansFenetreSansPersonnageNeChangeRien) {
    s.PersoId = 999;
    s.PtsDev = 12;
    s.PdcBase = 6;
    const std::array<int16_t, 10> bonus = s.BonusCarac;
    EXPECT_FALSE(AugmentationAuto(s, 1));
    EXPECT_EQ(s.PtsDev, 12);
    EXPECT_EQ(s.PdcBase, 6);
    EXPECT_EQ(s.BonusCarac, bonus);
}

}  // namespace
