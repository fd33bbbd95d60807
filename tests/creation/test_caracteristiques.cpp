// Characteristic draws: the potential lookup at every band edge, the draws and their totals,
// the primes, the windowless placement and the windowless step with its log.
#include <algorithm>

#include "carac_test.h"
#include "creation/caracteristiques.h"
#include "ui/collation.h"

// Each band of values is checked at both its edges, so the expected columns read as 21–24→0,
// 25–39→1, 40–59→2, 60–74→3, 75–84→4, 85–89→5, 90–94→6, 95–97→7, 98–99→8 and 100 alone→9; moving
// any bound by one fails a case.
TEST(Potentiel, ColonneParValeur) {
    struct Cas {
        int temp, colonne;
    };
    for (Cas c : {Cas{21, 0},
                  {24, 0},
                  {25, 1},
                  {39, 1},
                  {40, 2},
                  {59, 2},
                  {60, 3},
                  {74, 3},
                  {75, 4},
                  {84, 4},
                  {85, 5},
                  {89, 5},
                  {90, 6},
                  {94, 6},
                  {95, 7},
                  {97, 7},
                  {98, 8},
                  {99, 8},
                  {100, 9}}) {
        EXPECT_EQ(ColonnePotentiel(c.temp), c.colonne) << c.temp;
    }
}

// The rows narrow as the d100 rises: ten faces per row up to 30, five up to 45, four for 46–49,
// two from 50 (50–51→7, 74–75→19, 88–89→26), then one face per row from 90, so 90→27 and 100→37.
TEST(Potentiel, LigneParD100) {
    struct Cas {
        int d100, ligne;
    };
    for (Cas c : {Cas{1, 0}, {10, 0},  {11, 1},  {20, 1},  {21, 2},  {30, 2},  {31, 3},  {35, 3},
                  {36, 4},   {40, 4},  {41, 5},  {45, 5},  {46, 6},  {49, 6},  {50, 7},  {51, 7},
                  {52, 8},   {53, 8},  {54, 9},  {56, 10}, {74, 19}, {75, 19}, {76, 20}, {88, 26},
                  {89, 26},  {90, 27}, {91, 28}, {99, 36}, {100, 37}}) {
        EXPECT_EQ(LignePotentiel(c.d100), c.ligne) << c.d100;
    }
}

namespace {

class PotentielTest : public CaracTest {
protected:
    // The d100 face is queued before the call, so CalculPotentiel draws exactly that face and
    // nothing else from the dice.
    int16_t potentiel(int temp, int d100) {
        t.des->ajouterFace(d100);
        return CalculPotentiel(s, temp);
    }
};

}  // namespace

// Traced cases: 24 with d100 11 is column 0, row 1, giving 27; 100 with d100 95 is column 9, row
// 32, which holds 0, so the value 100 comes back; d100 96 reaches row 33, which gives 101.
TEST_F(PotentielTest, LitLaTableParPositionEtRetombeSurLaValeur) {
    struct Cas {
        int temp, d100, pot;
    };
    // Cells of the shipped table: row 0 is all zeros, column 9 holds 0 up to row 32.
    for (Cas c : {Cas{21, 1, 21},
                  {24, 11, 27},
                  {25, 11, 41},
                  {60, 50, 82},
                  {93, 60, 97},
                  {98, 100, 101},
                  {100, 95, 100},
                  {100, 96, 101}}) {
        SCOPED_TRACE(std::to_string(c.temp) + " d" + std::to_string(c.d100));
        EXPECT_EQ(potentiel(c.temp, c.d100), c.pot);
    }
    // An empty cell, a missing row: the value itself.
    ExecuterSql(s, "update [table des potentiels] set b2 = null where num = 1");
    // 45 falls in column b2 and d100 11 in row 1, the cell just emptied, so the value itself is
    // returned.
    EXPECT_EQ(potentiel(45, 11), 45);
    ExecuterSql(s, "delete from [table des potentiels] where num > 30");
    // d100 100 needs row 37, now deleted, whereas d100 93 needs row 30, which the delete kept, so
    // 93 still reads 95.
    EXPECT_EQ(potentiel(45, 100), 45);
    EXPECT_EQ(potentiel(45, 93), 95);  // row 30 is still there
}

// With num dropped, each band column sits one place further left, yet 25/d11 still gives 41 and
// 100/d100 still gives 101; order by num keeps the rows in their old positions.
TEST_F(PotentielTest, DixColonnesSansNumeroDeLigne) {
    // Band columns are read by position: a table without its row number reads the same cells.
    ExecuterSql(s,
                "create table p2 as select b0, b1, b2, b3, b4, b5, b6, b7, b8, b9 from "
                "[table des potentiels] order by num");
    ExecuterSql(s, "drop table [table des potentiels]");
    ExecuterSql(s, "alter table p2 rename to [table des potentiels]");
    EXPECT_EQ(potentiel(25, 11), 41);
    EXPECT_EQ(potentiel(100, 100), 101);
    ExecuterSql(s, "drop table [table des potentiels]");
    // With the table gone the value comes back unchanged, and the check on restantes shows that
    // the d100 was still drawn.
    EXPECT_EQ(potentiel(50, 50), 50);
    EXPECT_EQ(t.des->restantes(), 0u);
}

// The appearance face is queued as 100 - 20 and each pair as value - 20, then d100, so the draw
// takes 1 + 10 × 2 = 21 dice in that order.
TEST_F(CaracTest, TirageDansLOrdreDesDesEtBilan) {
    scripterTirage(100, {{45, 11},
                         {21, 1},
                         {100, 96},
                         {98, 100},
                         {60, 50},
                         {25, 11},
                         {85, 21},
                         {93, 60},
                         {70, 1},
                         {30, 1}});
    const Tirage tirage = TirerTirage(s);
    EXPECT_EQ(tirage.apparence, 100);
    // desLances gives 80 for every value roll and 100 for every d100 even though the queued faces
    // differ, so it records which die was rolled rather than its face.
    const std::vector<int> des = t.des->desLances();
    ASSERT_EQ(des.size(), 21u);
    EXPECT_EQ(des[0], 80);
    for (size_t j = 0; j < 10; ++j) {
        EXPECT_EQ(des[1 + 2 * j], 80);
        EXPECT_EQ(des[2 + 2 * j], 100);
    }
    // Traced through the table: 45/d11 is column 2, row 1, giving 61; 85/d21 is column 5, row 2,
    // giving 90; 70/d1 is row 0, all zeros, so it stays 70.
    const std::array<Paire, 10> attendues = {{{45, 61},
                                              {21, 21},
                                              {100, 101},
                                              {98, 101},
                                              {60, 82},
                                              {25, 41},
                                              {85, 90},
                                              {93, 97},
                                              {70, 70},
                                              {30, 30}}};
    EXPECT_EQ(tirage.paires, attendues);
    // The sums leave the appearance out: the values add to 627 and the potentials to 694.
    EXPECT_EQ(tirage.sommeTemp, 627);
    EXPECT_EQ(tirage.sommePot, 694);

    std::array<Tirage, 3> trois{tirage, tirage, tirage};
    trois[1].sommeTemp = 500;
    trois[2].sommePot = 700;
    // Total is sommeTemp + sommePot for each draw, e.g. 500 + 694 = 1194; the separator goes
    // between lines, with none after the last.
    EXPECT_EQ(TexteBilan(trois, "\r\n"),
              "Bilan\r\nTot.Temp\r\n1: 627 Points\r\n2: 500 Points\r\n3: 627 Points\r\n"
              "Tot.Pot\r\n1: 694 Points\r\n2: 694 Points\r\n3: 700 Points\r\n"
              "Total\r\n1: 1321 Points\r\n2: 1194 Points\r\n3: 1327 Points");
}

// TirageLePlusRiche returns a 1-based draw number; on a tie the earlier draw wins, so 500/600/600
// picks 2, and 700 beats 699.
TEST(Tirages, LePlusRicheEnPotentielLePremierEnCasDEgalite) {
    struct Cas {
        int pot1, pot2, pot3, choisi;
    };
    for (Cas c :
         {Cas{500, 500, 500, 1}, {500, 600, 600, 2}, {500, 400, 501, 3}, {700, 600, 699, 1}}) {
        std::array<Tirage, 3> t;
        t[0].sommePot = static_cast<int16_t>(c.pot1);
        t[1].sommePot = static_cast<int16_t>(c.pot2);
        t[2].sommePot = static_cast<int16_t>(c.pot3);
        EXPECT_EQ(TirageLePlusRiche(t), c.choisi) << c.pot1 << " " << c.pot2 << " " << c.pot3;
    }
}

// Both forms raise a value below 90 to 90 and lift the potential to at least the new value, so
// 45/60 becomes 90/90 and 45/95 becomes 90/95; only the windowless form also gives the potential a
// floor of 90 when the value is already 90 or more (95/80 becomes 95/90).
TEST(Primes, RelevementALaFenetreEtSansFenetre) {
    struct Cas {
        Paire avant, fenetre, auto_;
    };
    for (Cas c : {Cas{{93, 97}, {93, 97}, {93, 97}},
                  {{45, 60}, {90, 90}, {90, 90}},
                  {{45, 95}, {90, 95}, {90, 95}},
                  {{89, 89}, {90, 90}, {90, 90}},
                  {{90, 90}, {90, 90}, {90, 90}},
                  // A potential below its value (a table other than the shipped one).
                  {{95, 80}, {95, 80}, {95, 90}}}) {
        SCOPED_TRACE(TextePaire(c.avant));
        EXPECT_EQ(RelevementPrime(c.avant), c.fenetre);
        EXPECT_EQ(RelevementPrimeAuto(c.avant), c.auto_);
    }
}

// The output always lists FO CO RP AG ME RA AD PR EM IT; the two primes take the two richest
// potentials (101, then 45/100 raised to 90/100), and the rest fill FO, RP, AG, CO, ME, RA, AD,
// PR, EM, IT in descending potential.
TEST(Primes, PlacementSansFenetre) {
    Tirage t;
    t.paires = {{{45, 100},
                 {93, 97},
                 {21, 21},
                 {25, 41},
                 {60, 82},
                 {70, 70},
                 {85, 90},
                 {30, 30},
                 {100, 101},
                 {50, 70}}};
    auto texte = [](const std::vector<Placement>& v) {
        std::string r;
        for (const Placement& p : v) r += AbrevCarac(p.carac) + "=" + TextePaire(p.paire) + " ";
        return r;
    };
    // Equal potentials keep their rolling order (70/70 before 50/70).
    EXPECT_EQ(texte(PlacementAuto(t, 5, 0)),
              "FO=100/101 CO=90/100 RP=93/97 AG=85/90 ME=60/82 RA=70/70 AD=50/70 PR=25/41 "
              "EM=30/30 IT=21/21 ");
    EXPECT_EQ(texte(PlacementAuto(t, 9, 4)),
              "IT=100/101 AG=90/100 FO=93/97 RP=85/90 CO=60/82 ME=70/70 RA=50/70 AD=25/41 "
              "PR=30/30 EM=21/21 ");
    // Without primes (-1, -1) nothing is raised: 45/100 keeps its value and, as the second-richest
    // potential, lands on RP.
    EXPECT_EQ(texte(PlacementAuto(t, -1, -1)),
              "FO=100/101 RP=45/100 AG=93/97 CO=85/90 ME=60/82 RA=70/70 AD=50/70 PR=25/41 "
              "EM=30/30 IT=21/21 ");
}

TEST(Tirages, ListeTrieeCommeDuTexte) {
    // The window's lists sort with the French collation; for every possible pair that order is
    // the plain byte order of the texts, so a value of 100 stands before one of 21.
    std::vector<std::string> paires;
    // Potentials start at the value and step by 7 up to 101, so the set covers every value with
    // low, middle and top potentials.
    for (int t = 21; t <= 100; ++t)
        for (int p = t; p <= 101; p += 7) paires.push_back(TextePaire({int16_t(t), int16_t(p)}));
    std::vector<std::string> octets = paires;
    std::sort(octets.begin(), octets.end());
    std::vector<std::string> francais = paires;
    // stable_sort keeps the original order of texts the collation deems equal; the check below
    // therefore also fails if two distinct texts compare equal.
    std::stable_sort(francais.begin(), francais.end(), [](const auto& a, const auto& b) {
        return kelvandir::ui::comparerTexte(a, b) < 0;
    });
    EXPECT_EQ(francais, octets);
    EXPECT_LT(kelvandir::ui::comparerTexte("100/101", "21/21"), 0);
}

// For the shipped Guerrier the primes are 5 and 0, with two starting languages; for the Vandrien,
// 7 background points and Vandrique as first language.
TEST_F(CaracTest, ProfessionEtRaceManquantes) {
    InfosProfession p = LireProfession(s);
    EXPECT_EQ(p.p1, 5);
    EXPECT_EQ(p.p2, 0);
    EXPECT_EQ(p.langagesDeDepart, 2);
    InfosRace r = LireRace(s);
    EXPECT_EQ(r.pointsHistorique, 7);
    EXPECT_EQ(r.premiereLangue, "Vandrique");

    s.ProfCourante = "guerrier ";  // read in capitals, trimmed
    EXPECT_EQ(LireProfession(s).p1, 5);
    s.ProfCourante = "Inconnu";
    s.RaceCourante = "Inconnue";
    // Unknown names give -1 for both primes, and the languages, points and first language all come
    // back empty or false instead of a default.
    p = LireProfession(s);
    EXPECT_EQ(p.p1, -1);
    EXPECT_EQ(p.p2, -1);
    EXPECT_FALSE(p.langagesDeDepart);
    r = LireRace(s);
    EXPECT_FALSE(r.pointsHistorique);
    EXPECT_FALSE(r.premiereLangue);
}

// The profession's row of kind 'dev' is the one read, even after another row of the same
// profession; the race is found whatever the case of its name.
TEST_F(CaracTest, ProfessionDeTypeDevEtRaceSansCasse) {
    // The copy of the real 'dev' row is marked 'autre' and given 9 languages; reinserted with
    // rowid -1, it is ordered before the real row, so reading the first row of the profession
    // would give 9 rather than 2.
    ExecuterSql(s, "create temp table copie as select * from types where typparam = 'dev' and "
                   "[type de personnage] = 'Guerrier'");
    ExecuterSql(s, "update copie set typparam = 'autre', [Langages de depart] = 9");
    std::string colonnes;
    // Each column is quoted and listed by name so that the insert copies every column of the row,
    // whatever its name, with an explicit rowid.
    for (const std::string& c : s.base.colonnes("types"))
        colonnes += (colonnes.empty() ? "" : ", ") + Guillemets(c);
    ExecuterSql(s, "insert into types (rowid, " + colonnes + ") select -1, " + colonnes +
                       " from copie");
    s.ProfCourante = "Guerrier";
    EXPECT_EQ(LireProfession(s).langagesDeDepart, 2);
    // Once no row of the profession is of kind 'dev', no other kind is taken instead: the count
    // comes back empty.
    ExecuterSql(s, "update types set typparam = 'autre' where rowid <> -1 and "
                   "[type de personnage] = 'Guerrier'");
    EXPECT_FALSE(LireProfession(s).langagesDeDepart);

    s.RaceCourante = "VANDRIEN";
    EXPECT_EQ(LireRace(s).pointsHistorique, 7);
}

TEST_F(CaracTest, CaracHistoriqueAutoEcritSaSectionDuJournal) {
    s.Opt[10] = true;
    s.FichierLog = t.dossier.fichier("Essai.txt");
    s.OptHistP10 = 4;  // reset by the step
    // The first draw has no potential, so its sum is 555; the two rich draws have equal sums above
    // that, and the tie goes to draw 2, with appearance 60.
    scripterTirage(50, sansPotentiel({30, 40, 50, 60, 70, 80, 90, 35, 45, 55}));
    const std::vector<PaireScriptee> riche = {{45, 100}, {93, 60}, {21, 1}, {25, 11},  {60, 50},
                                              {70, 1},   {85, 21}, {30, 1}, {100, 96}, {50, 36}};
    scripterTirage(60, riche);
    scripterTirage(70, riche);  // the same potential sum: the second draw is kept
    // Purchases with 7 points: spell adder, language, DM 5, +10, +15, status (rich family, an
    // income), a weapon ability refused with 1 point left, a special ability (71: +3 DCP).
    t.des->ajouterFaces({1, 2, 8, 9, 10, 4, 92, 80, 7, 3, 72});

    ASSERT_TRUE(CaracHistoriqueAuto(s));
    EXPECT_EQ(t.des->restantes(), 0u);

    const std::string capacite =
        valeur("select texte from hist_capacites where jetmin = 71").texte();
    // The rich draw's last pair 50/d36 reads column 2, row 4, giving 50/67.
    std::vector<std::string> attendu = {" ",
                                        "         ------------------------------",
                                        "         CARACTERISTIQUES et HISTORIQUE",
                                        "         ------------------------------",
                                        " ",
                                        "Grille de jet 1 Apparence : 50",
                                        "0 : 30/30",
                                        "1 : 40/40",
                                        "2 : 50/50",
                                        "3 : 60/60",
                                        "4 : 70/70",
                                        "5 : 80/80",
                                        "6 : 90/90",
                                        "7 : 35/35",
                                        "8 : 45/45",
                                        "9 : 55/55"};
    for (int k = 2; k <= 3; ++k) {
        attendu.push_back("Grille de jet " + std::to_string(k) +
                          " Apparence : " + std::to_string(40 + 10 * k));
        for (std::string l : {"0 : 45/100", "1 : 93/97", "2 : 21/21", "3 : 25/41", "4 : 60/82",
                              "5 : 70/70", "6 : 85/90", "7 : 30/30", "8 : 100/101", "9 : 50/67"})
            attendu.push_back(l);
    }
    // With primes FO and CO, FO takes 100/101 and CO takes 45/100 raised to 90/100; the others
    // follow the fill order by descending potential.
    for (std::string l : {"Langages de départ : 2",
                          "Options d'historiques : 7",
                          "Première Langue : Vandrique 10/10",
                          "Grille de jet choisie : 2",
                          "Apparence : 60",
                          "FO : 100/101",
                          "CO : 90/100",
                          "RP : 93/97",
                          "AG : 85/90",
                          "ME : 60/82",
                          "RA : 70/70",
                          "AD : 50/67",
                          "PR : 25/41",
                          "EM : 30/30",
                          "IT : 21/21",
                          "Options d'historique :",
                          "Additionneur +1",
                          "Langage supplémentaire",
                          "Carac secondaire au DM 5",
                          "Carac primaire à + 10",
                          "Carac secondaire à + 15",
                          "Richesse : Vous disposez d'un revenu de 10 po/mois",
                          "Status : "})
        attendu.push_back(l);
    // The special ability text is read from the shipped table instead of being spelt out, so the
    // line follows whatever row 71 holds.
    attendu.push_back("Capacité spéciale : " + capacite);
    attendu.push_back("Caractéristiques sauvegardées");
    EXPECT_EQ(lignesJournal(), attendu);

    // What the step leaves behind.
    struct Champ {
        const char* nom;
        int valeur;
    };
    // The persisted fields match the logged placement, and app takes the appearance of the chosen
    // draw.
    for (Champ c : {Champ{"fort", 100}, {"forp", 101}, {"cont", 90}, {"conp", 100}, {"rapt", 93},
                    {"rapp", 97},       {"agit", 85},  {"agip", 90}, {"memt", 60},  {"memp", 82},
                    {"rait", 70},       {"raip", 70},  {"autt", 50}, {"autp", 67},  {"pret", 25},
                    {"prep", 41},       {"empt", 30},  {"empp", 30}, {"intt", 21},  {"intp", 21},
                    {"app", 60}})
        EXPECT_EQ(champPerso(c.nom).entier(), c.valeur) << c.nom;
    EXPECT_EQ(champPerso("langues").texte(), "Vandrique/10/10/Commun/8/7/X/10/10/");
    EXPECT_EQ(s.NbLangues, 3);
    EXPECT_EQ(s.PremiereLangue, "Vandrique");
    EXPECT_EQ(s.OptHistDm5, 1);
    EXPECT_EQ(s.OptHistP10, 1);
    EXPECT_EQ(s.OptHistP15, 1);
    EXPECT_EQ(s.BonusDCP, 3);
    EXPECT_EQ(s.Bourse, 0);
    EXPECT_EQ(champPerso("notes").texte(),
              "Vous disposez d'un revenu de 10 po/mois\r\n\r\n" + capacite + "\r\n");
    EXPECT_EQ(
        nombre("select * from objmag where appart = ? and lib = 'Add +1'", {Valeur(s.PersoId)}),
        1);
}

TEST_F(CaracTest, SansTypesNiRacePasDePrimeNiPoints) {
    // Three draws of 21 dice give 63 rolls; with 0 background points no purchase die is drawn, so
    // no extra faces are queued.
    creerPersonnage("Inconnue", "Inconnu");
    s.NbLangues = 0;
    s.PremiereLangue.clear();
    scripterTirage(50, sansPotentiel({30, 40, 50, 60, 70, 80, 90, 35, 45, 55}));
    scripterTirage(50, sansPotentiel({30, 40, 50, 60, 70, 80, 90, 35, 45, 55}));
    // Ending on 56 instead of 55 makes this draw's sum 556, the richest, though every draw gives
    // the same top pairs.
    scripterTirage(50, sansPotentiel({30, 40, 50, 60, 70, 80, 90, 35, 45, 56}));
    ASSERT_TRUE(CaracHistoriqueAuto(s));
    EXPECT_EQ(t.des->restantes(), 0u);  // no point: no purchase roll
    EXPECT_EQ(t.des->desLances().size(), 63u);
    // No prime: the highest pair goes to FO, unraised.
    EXPECT_EQ(champPerso("fort").entier(), 90);
    EXPECT_EQ(champPerso("rapt").entier(), 80);
    EXPECT_EQ(champPerso("intt").entier(), 30);
    EXPECT_EQ(champPerso("app").entier(), 50);
    // The empty first language still writes its name field, which leaves the text starting with a
    // slash.
    EXPECT_EQ(champPerso("langues").texte(), "/10/10/Commun/8/7/");
}

// Only slot 5, which writes fort and forp, is filled; the empty slots leave their columns empty,
// while the appearance is always written.
TEST_F(CaracTest, EcrireNeTouchePasAuxCaracteristiquesNonPlacees) {
    std::array<std::optional<Paire>, 10> paires;
    paires[5] = Paire{90, 95};
    ASSERT_TRUE(EcrireCaracteristiques(s, paires, 42));
    EXPECT_EQ(champPerso("fort").entier(), 90);
    EXPECT_EQ(champPerso("forp").entier(), 95);
    EXPECT_EQ(champPerso("app").entier(), 42);
    EXPECT_TRUE(champPerso("cont").texte().empty());
    EXPECT_TRUE(champPerso("intp").texte().empty());
    // With PersoId 0 no row is updated, and EcrireCaracteristiques reports that as a failure.
    s.PersoId = 0;  // no such row
    EXPECT_FALSE(EcrireCaracteristiques(s, paires, 42));
}
