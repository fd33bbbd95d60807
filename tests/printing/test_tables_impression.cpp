// The print tables: the PRINT row, each EQPRT section with its exact spaces, the row writer's
// options, the armour bonuses and the spell lists short and detailed.
#include <algorithm>

#include "core/texte.h"
#include "fiche_test.h"

namespace {

using L = LigneEqprt;

// The cases show the format: a sign, then at least two digits; zero puts a space where the sign
// goes, and a third digit is kept rather than cut, so 5 gives "+05" and -125 gives "-125".
TEST(FormatBonus, SigneEtDeuxChiffres) {
    struct Cas {
        int16_t v;
        const char* texte;
    };
    // The values sit on each side of the two-digit boundary, on zero, and beyond a hundred in both
    // signs.
    for (Cas c : {Cas{5, "+05"},
                  {12, "+12"},
                  {105, "+105"},
                  {-5, "-05"},
                  {-12, "-12"},
                  {0, " 00"},
                  {-125, "-125"}}) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(FormatBonus(c.v), c.texte);
    }
}

// The columns are value, potential, development points, normal bonus, race bonus, special bonus
// and total, the total being normal + race + special: 15 + 1 + 0 = 16 on the CO line.
TEST_F(FicheTest, LigneCaracLargeursFixesSansCouperLesNombres) {
    // 95 / 98: 9 development points, +15, race +1.
    EXPECT_EQ(LigneCarac(s, 1, "CO", 95, 98, 0, 1), " CO  95  98  9,0 +15 +01  00  +16");
    // Numbers 6 to 10 show no development points.
    EXPECT_EQ(LigneCarac(s, 7, "RP", 60, 70, 0, 7), " RP  60  70   X   00 +07  00  +07");
    // 116 gives +105 with the coarse table: the number is not cut, the line grows.
    EXPECT_EQ(LigneCarac(s, 6, "FO", 116, 116, 0, 0), " FO 116 116   X  +105  00  00 +105");
    // With both options set, 96 reads 9,2 development points and +17, and the special -5 brings
    // the total to 17 + 0 - 5 = 12.
    s.Opt[1] = s.Opt[4] = true;  // the fine tables
    EXPECT_EQ(LigneCarac(s, 2, "AD", 96, 96, -5, 0), " AD  96  96  9,2 +17  00 -05  +12");
}

// RemplirPrint writes the PRINT row that print() reads back, and returns the header figures the
// later sections need; it also records the race and profession on the session.
TEST_F(FicheTest, RemplirPrintCopieLIdentiteEtRenvoieArmureBdNiveau) {
    const EnTeteFiche e = RemplirPrint(s);
    EXPECT_TRUE(e.trouve);
    // The returned armour text is the bare "5/13", while the PRINT field carries it as "TA 5/13".
    EXPECT_EQ(e.armures, "5/13");
    EXPECT_EQ(e.bd, 20);
    EXPECT_EQ(e.niveau, 25);
    struct Cas {
        const char* champ;
        const char* valeur;
    };
    // The surname and first name keep a trailing space; each language reads as its name, two
    // spaces, then its two numbers, and a fourth slot is empty with only three languages stored.
    for (Cas c : {Cas{"nom", "Dûrval "},
                  {"prénom", "Aëlis "},
                  {"profession", "Guerrier"},
                  {"sexe", "Masculin"},
                  {"royaume", "Essence"},
                  {"Armure", "TA 5/13"},
                  {"Age réel", "31"},
                  {"pdec base", "120"},
                  {"cap pdec", "150"},
                  {"apparence", "55"},
                  {"mi", "1"},
                  {"or", "23"},
                  {"ar", "4"},
                  {"br", "5"},
                  {"cu", "6"},
                  {"et", "7"},
                  {"fe", "8"},
                  {"1lan", "Essaien  10/10"},
                  {"2lan", "Commun  8/7"},
                  {"3lan", "Elfique  5/4"},
                  {"4lan", ""}}) {
        SCOPED_TRACE(c.champ);
        EXPECT_EQ(print(c.champ), c.valeur);
    }
    // The au field holds the character's id as text.
    EXPECT_EQ(print("au"), std::to_string(s.PersoId));
    EXPECT_EQ(s.RaceCourante, "Essai");
    EXPECT_EQ(s.ProfCourante, "Guerrier");
}

TEST_F(FicheTest, LesTroisOrdresDesCaracteristiquesSeRejoignentParLeNom) {
    RemplirPrint(s);
    // The race bonus of each line is its own column: 1 to 10 in the order of the races table,
    // with Raisonnement in `rs` (race column `ra`) and Rapidité in `ra` (race column `rp`).
    struct Cas {
        const char* champ;
        const char* ligne;
    };
    // Each total is normal + race + special: FO gives 25 + 6 + 0 = 31, EM gives -5 + 10 + 0 = 5.
    for (Cas c : {Cas{"co", " CO  95  98  9,0 +15 +01  00  +16"},
                  {"ad", " AD  50  60  5,0  00 +02 +05  +07"},
                  {"ag", " AG  90  95  8,0 +10 +03 +05  +18"},
                  {"me", " ME  75  80  7,0 +05 +04  00  +09"},
                  {"rs", " RS  30  40  4,0  00 +05  00  +05"},
                  {"fo", " FO 100 101   X  +25 +06  00  +31"},
                  {"ra", " RP  60  70   X   00 +07  00  +07"},
                  {"pr", " PR  80  85   X  +05 +08  00  +13"},
                  {"it", " IT  45  55   X   00 +09  00  +09"},
                  {"em", " EM  20  40   X  -05 +10  00  +05"}}) {
        SCOPED_TRACE(c.champ);
        EXPECT_EQ(print(c.champ), c.ligne);
    }
    // ME, AG and FO bonuses for the later sections: special + normal + race.
    EXPECT_EQ(s.BonusCarac[3], 9);
    EXPECT_EQ(s.BonusCarac[4], 18);
    EXPECT_EQ(s.BonusCarac[5], 31);
}

// The same character is printed twice, before and after its race is changed to one with no
// bonuses, so any race figure on the second sheet could only come from the first.
TEST_F(FicheTest, RaceAbsenteSexeEtRoyaumeIllisibles) {
    RemplirPrint(s);  // a first character with race bonuses
    // A null sex, a lowercase realm and a null language count are each checked below.
    ExecuterSql(s,
                "update persos set race = 'Inconnue', sexe = null, royaume = 'e', nblan = null "
                "where au_id = ?",
                {Valeur(s.PersoId)});
    SupprimerLignesImpression();
    RemplirPrint(s);
    // With the race gone, the race column reads 00 and the total drops from 16 to 15 + 0 + 0 = 15.
    EXPECT_EQ(print("co"), " CO  95  98  9,0 +15  00  00  +15");
    // A null sex prints as "Feminin".
    EXPECT_EQ(print("sexe"), "Feminin");
    EXPECT_EQ(print("royaume"), "");  // only the capital letters name a realm
    EXPECT_EQ(print("1lan"), "");
    EXPECT_EQ(s.BonusCarac[4], 15);  // no race bonus left over from the first sheet
}

// Twenty-two languages are stored, two more than the PRINT fields checked here reach.
TEST_F(FicheTest, AuDelaDeVingtLanguesLesChampsSArretentEtLeModeleLesAToutes) {
    std::string langues;
    for (int i = 1; i <= 22; ++i) langues += "Langue" + std::to_string(i) + "/5/4/";
    ExecuterSql(s, "update persos set nblan = 22, langues = ? where au_id = ?",
                {Valeur(langues), Valeur(s.PersoId)});
    RemplirPrint(s);
    // The twentieth stored entry "Langue20/5/4/" fills the last field as "Langue20  5/4".
    EXPECT_EQ(print("20lan"), "Langue20  5/4");
    const DonneesFiche d = LireTablesImpression(s);
    // The template's data keeps every language, each split into name and two numbers, none dropped
    // at twenty.
    ASSERT_EQ(d.langues.size(), 22u);
    EXPECT_EQ(d.langues[21], (std::array<std::string, 3>{"Langue22", "5", "4"}));
}

// An id with no character gives trouve false and leaves PRINT with no row.
TEST_F(FicheTest, PersonnageAbsentNEcritRien) {
    s.PersoId = 999999;
    EXPECT_FALSE(RemplirPrint(s).trouve);
    EXPECT_EQ(s.base.ouvrir("select * from PRINT").nombre(), 0);
}

TEST_F(FicheTest, CompetencesParCodeDeCategoriePuisNomTotalRecalcule) {
    // tot is set to 999 so the sheet's total can only be a recomputed one.
    ExecuterSql(s,
                "update carac set DM = 3, nor = 15, car = 12, niv = 3, obj = 5, div = 2, "
                "tot = 999, cou = '2/5' where aut = ? and lib = 'Défense adrènale'",
                {Valeur(s.PersoId)});
    remplir();
    const std::vector<L> v = eqprt();
    ASSERT_GE(v.size(), 3u);
    // The section opens with an "a " heading row, a blank "ab " row, then the first category's row
    // carrying the column titles; every cell ends in a space.
    EXPECT_EQ(v[0], (L{"a ", "COMPETENCES ", " ", " ", " ", " ", " ", " ", " ", " ", " "}));
    EXPECT_EQ(v[1], (L{"ab ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " "}));
    EXPECT_EQ(v[2], (L{"ab ", "MAÎTRISE DE SOI ", "Coût ", "Dm ", "val ", "Car ", "Niveau ",
                       "Mag ", "Spé ", "Tot ", "Notes "}));
    // Level 25 with 3 a level: 60 + 5; the total adds nor, car, obj and div, not `tot`.
    EXPECT_NE(std::find(v.begin(), v.end(),
                        L{"ab ", "Défense adrènale  ", "2/5  ", "3  ", "15  ", "12 ", "65 ", "5  ",
                          "2  ", "99 ", " "}),
              v.end());
    // Categories follow their codes (adr, art, ath, mag, …), names inside each.
    std::vector<std::string> categories;
    std::vector<std::string> primaires;
    std::string courante;
    // Rows are compared with their spaces removed; "a" rows are skipped and the first row that is
    // not "ab" ends the skills, so later sections are not read.
    for (const L& l : v) {
        const L n = sansEspaces(l);
        if (n[0] == "a") continue;
        if (n[0] != "ab") break;
        // A row whose third cell is "Coût" is a category heading; its name becomes the current
        // category for the rows that follow.
        if (n[2] == "Coût") {
            categories.push_back(courante = n[1]);
        } else if (courante == "PRIMAIRES" && !n[1].empty()) {
            primaires.push_back(n[1]);
        }
    }
    EXPECT_EQ(categories, (std::vector<std::string>{"MAÎTRISE DE SOI", "ARTS", "ATHLÉTISME",
                                                    "ARCANES", "ARTISANAT", "NATURE ET SURVIE",
                                                    "PRIMAIRES", "SAVOIRS", "RELATIONS SOCIALES",
                                                    "SOINS", "SUBTERFUGE", "ART DE LA GUERRE"}));
    ASSERT_GT(primaires.size(), 2u);
    // Names inside a category must follow ComparerTextes, the order the program uses for texts.
    EXPECT_TRUE(std::is_sorted(primaires.begin(), primaires.end(),
                               [](auto& a, auto& b) { return ComparerTextes(a, b) < 0; }));
}

TEST_F(FicheTest, EquipementPoidsEtInstruments) {
    ExecuterSql(s,
                "insert into equip_perso values ('Corde', ?, 2, 'Chanvre', 0, 3, 0), "
                "('Besace', ?, 1, null, 0, 1, 0)",
                {Valeur(s.PersoId), Valeur(s.PersoId)});
    ExecuterSql(s, "update [bonus niv] set g = 3, ds = 2 where type = 'Guerrier'");
    ExecuterSql(s,
                "update persos set instruments = 'Luth/Harpe!', dminstr = '3!', instr1 = 'x', "
                "instr2 = 'c', instr3 = 'y', dirsorts = '0/2/0/0/0/0/0/0/0/0/1!' where au_id = ?",
                {Valeur(s.PersoId)});
    // Besace is listed before Corde though inserted after it, and its null note prints as a blank
    // cell.
    remplir();
    EXPECT_EQ(section("EQUIPEMENT"),
              (std::vector<L>{
                  {"b ", "EQUIPEMENT ", "Quantite ", " ", " ", " ", " ", " ", " ", " ", "Notes "},
                  {"bb ", "Besace  ", "1  ", " ", " ", " ", " ", " ", " ", " ", "  "},
                  {"bb ", "Corde  ", "2  ", " ", " ", " ", " ", " ", " ", " ", "Chanvre  "}}));
    // Instruments: the profession's cost of the instrument's type (instr2), level 65, the mean
    // of ME (9) and AG (18) shown 13,5 and counted 14; a missing rank is 0.
    const std::vector<L> instruments = section("INSTRUMENTS");
    ASSERT_EQ(instruments.size(), 3u);
    // Luth's total is 15 + 14 + 65 = 94, rank 3 giving 15.
    EXPECT_EQ(instruments[1],
              (L{"cc ", "Luth ", "6 ", "3 ", "15 ", "13,5 ", "65 ", " ", " ", "94 ", " "}));
    // Harpe has no stored rank, so its rank is 0, its value -25, and its total -25 + 14 + 65 = 54.
    EXPECT_EQ(instruments[2],
              (L{"cc ", "Harpe ", "6 ", "0 ", "-25 ", "13,5 ", "65 ", " ", " ", "54 ", " "}));
    // Of the eleven bolt ranks stored, only the two that are not zero get a row.
    const std::vector<L> eclairs = section("SORTS DIRIGES");
    ASSERT_EQ(eclairs.size(), 3u);
    // Eclair de Feu takes the second stored rank, 2; its total is 10 + 18 + 40 = 68.
    EXPECT_EQ(eclairs[1], (L{"dd ", "Eclair de Feu ", "20 ", "2 ", "10 ", "18 ", "40 ", " ", " ",
                             "68 ", " "}));
    EXPECT_EQ(sansEspaces(eclairs[2])[1], "Eclair de Plasma");
    // Weights: 80 kg × 0,1 × the factor of a strength bonus of 31 (5,2).
    const std::vector<L> poids = section("POIDS");
    ASSERT_EQ(poids.size(), 5u);
    EXPECT_EQ(poids[1], (L{"f ", "Capacité Max. transportable par perso ", "41,6 Kgs ", " ", " ",
                           " ", " ", " ", " ", " ", " "}));
    EXPECT_EQ(sansEspaces(poids[2])[10], "Toutes les armes comprises");
    EXPECT_EQ(sansEspaces(poids[4])[10], "Toutes les armures comprises");
}

// Three instrument names against one stored rank still give a heading and three rows.
TEST_F(FicheTest, ListesStockeesCourtesOuSansMarqueDeFin) {
    // A rank list shorter than its names, bolts without their closing "!".
    ExecuterSql(s,
                "update persos set instruments = 'Luth/Harpe/Lyre!', dminstr = '2/', "
                "dirsorts = '0/3' where au_id = ?",
                {Valeur(s.PersoId)});
    remplir();
    EXPECT_EQ(section("INSTRUMENTS").size(), 4u);
    const std::vector<L> eclairs = section("SORTS DIRIGES");
    ASSERT_EQ(eclairs.size(), 2u);
    // The single stored bolt rank, 3, lands in the ranks cell of the only row.
    EXPECT_EQ(sansEspaces(eclairs[1])[3], "3");
    // Either text empty: no section at all.
    ExecuterSql(s, "update persos set dminstr = ' ', dirsorts = null where au_id = ?",
                {Valeur(s.PersoId)});
    remplir();
    EXPECT_TRUE(section("INSTRUMENTS").empty());
    EXPECT_TRUE(section("SORTS DIRIGES").empty());
}

TEST_F(FicheTest, ArmuresDefenseEtManoeuvres) {
    // The mail item's bonus of 10 is what appears in the Bonus column below.
    ExecuterSql(s,
                "insert into equip_perso (produit, appartenance, bonus) values "
                "('Chemise de mailles (TA 13) +10', ?, 10)",
                {Valeur(s.PersoId)});
    ExecuterSql(s,
                "update carac set DM = 12, car = 8, niv = 2, div = 4, cou = '2/*' "
                "where aut = ? and lib = 'Manoeuvre en mailles'",
                {Valeur(s.PersoId)});
    ExecuterSql(s, "delete from carac where aut = ? and lib = 'Manoeuvre en cuir souple'",
                {Valeur(s.PersoId)});
    // Two armour types are stored, mail first, and the table lists one row per type in that order.
    ExecuterSql(s, "update persos set armures = '13/5' where au_id = ?", {Valeur(s.PersoId)});
    remplir();
    // Mail reads base 20, penalty 5, bonus 10, total 20 - 5 + 10 = 25; soft leather has no penalty
    // or bonus and totals 20.
    EXPECT_EQ(section("BD ARMURES"),
              (std::vector<L>{{"f ", "BD ARMURES ", "Base ", "Malus ", "Bonus ", "Total ", " ",
                               " ", " ", " ", "Notes "},
                              {"f ", "Chemise de mailles ( TA 13 ) ", "20 ", "5 ", "10 ", "25 ",
                               " ", " ", " ", " ", " "},
                              {"f ", "Pourpoint de cuir souple ( TA 5 ) ", "20 ", "0 ", "0 ",
                               "20 ", " ", " ", " ", " ", " "}}));
    // Mailles: 9 ranks count (croix), special 4 − 55, level 2 × 20, magic 10. The soft leather
    // skill has no row: zeros, not the mail's figures.
    const std::vector<L> manoeuvres = section("MANOEUVRES EN ARMURE");
    // The heading row, coded "yy", plus one row per stored armour type.
    ASSERT_EQ(manoeuvres.size(), 3u);
    EXPECT_EQ(sansEspaces(manoeuvres[0])[0], "yy");
    // The total adds value, characteristic, level, magic and special: 45 + 8 + 40 + 10 - 51 = 52.
    EXPECT_EQ(manoeuvres[1], (L{"f ", "Chemise de mailles ( TA 13 ) ", "2/* ", "12 ", "45 ", "8 ",
                                "40 ", "10 ", "-51 ", "52 ", " "}));
    // With no skill row, every figure is 0 and only the special -15 remains, which is also the
    // total.
    EXPECT_EQ(manoeuvres[2], (L{"f ", "Pourpoint de cuir souple ( TA 5 ) ", " ", "0 ", "0 ", "0 ",
                                "0 ", "0 ", "-15 ", "-15 ", " "}));
}

// A null armour list still prints both headings, but no row under them.
TEST_F(FicheTest, SansArmureSeulsLesTitres) {
    ExecuterSql(s, "update persos set armures = null where au_id = ?", {Valeur(s.PersoId)});
    remplir();
    EXPECT_EQ(section("BD ARMURES").size(), 1u);
    EXPECT_EQ(section("MANOEUVRES EN ARMURE").size(), 1u);
}

TEST_F(FicheTest, BonusMagiqueArmureParFragment) {
    // The items cover a type named with a plus, two items with no type, a cursed one with a minus,
    // and one owned by id 0.
    ExecuterSql(s,
                "insert into equip_perso (produit, appartenance, bonus) values "
                "('Cotte (TA 13) +10', ?, 10), ('Harnois (TA 20) +15', ?, 15), "
                "('Robe de mage', ?, 5), ('Anneau de protection', ?, 25), "
                "('Cuirasse (TA 9) maudite', ?, -5), ('Autre (TA 13) +30', 0, 30)",
                {Valeur(s.PersoId), Valeur(s.PersoId), Valeur(s.PersoId), Valeur(s.PersoId),
                 Valeur(s.PersoId)});
    struct Cas {
        int type, bonus;
    };
    // Types 13 and 14 both read 10; the +30 item owned by 0 does not raise 13; the cursed TA 9
    // item gives 0, and so do types 0 and -1 and each type that no item names.
    for (Cas c : {Cas{13, 10},
                  {14, 10},
                  {20, 15},
                  {2, 5},
                  {1, 0},
                  {3, 0},
                  {4, 0},
                  {9, 0},
                  {12, 0},
                  {21, 0},
                  {0, 0},
                  {-1, 0}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(BonusMagiqueArmure(s, c.type, s.PersoId), c.bonus);
    }
}

// Each case sets options 2 and 3 afresh and refills, so no case depends on the sheet left by the
// one before.
TEST_F(FicheTest, OptionsDeuxEtTroisFiltrentLesLignes) {
    ExecuterSql(s, "update carac set DM = 2, nor = 10 where aut = ? and lib = 'Défense adrènale'",
                {Valeur(s.PersoId)});
    // Armour types 1 and 13 are stored, so the clothes get their own row in the manoeuvre table.
    ExecuterSql(s, "update persos set armures = '1/13' where au_id = ?", {Valeur(s.PersoId)});
    struct Cas {
        bool opt2, opt3;
        bool adrenale, sansRang, vetements, poids;
    };
    // Option 2 alone drops the rankless skill; option 3 drops it and the rankless clothes row as
    // well; the ranked skill stays in every case.
    for (Cas c : {Cas{false, false, true, true, true, true},
                  {true, false, true, false, true, true},
                  {false, true, true, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.opt2 << c.opt3);
        s.Opt[2] = c.opt2;
        s.Opt[3] = c.opt3;
        remplir();
        std::vector<L> v = eqprt();
        // Looks for a row whose second cell, spaces removed, is the given text.
        auto present = [&](const std::string& c1) {
            return std::any_of(v.begin(), v.end(),
                               [&](const L& l) { return sansEspaces(l)[1] == c1; });
        };
        // Défense adrènale: 20 (level) + 10; the body development: 20 − 25 and no rank. The
        // clothes' penalty is 0; their manoeuvre row has no rank.
        EXPECT_EQ(present("Défense adrènale"), c.adrenale);
        EXPECT_EQ(present("Développement corporel"), c.sansRang);
        EXPECT_EQ(present("Vêtements ordinaires ( TA 1 )"), c.vetements);
        EXPECT_TRUE(present("Capacité Max. transportable par perso"));
        // Headings always pass.
        EXPECT_TRUE(present("BD ARMURES"));
        EXPECT_TRUE(present("MANOEUVRES EN ARMURE"));
        EXPECT_TRUE(present("MAÎTRISE DE SOI"));
    }
}

// One list is given spells at levels 1, 4, 5, 10 and 11, each with a two-line description; the
// other list is left with none; the character knows both, with portions B and A.
class ListesTest : public FicheTest {
protected:
    void SetUp() override {
        FicheTest::SetUp();
        ExecuterSql(s, "delete from sorts where liste in (?, ?)",
                    {Valeur("Détection de l'essence"), Valeur("Lois des éléments")});
        for (int niv : {1, 4, 5, 10, 11})
            ExecuterSql(s, "insert into sorts values (?, ?, ?, ?)",
                        {Valeur("Détection de l'essence"), Valeur(niv),
                         Valeur("Sort " + std::to_string(niv)), Valeur("Ligne un\r\nLigne deux")});
        ExecuterSql(s, "update persos set sorts = ?, portions = 'B/A!' where au_id = ?",
                    {Valeur("Détection de l'essence/Lois des éléments!"), Valeur(s.PersoId)});
    }

    // Clears the table, writes only the detailed lists for the given level, and returns each row's
    // second cell trimmed.
    std::vector<std::string> detail(int16_t niveau) {
        ExecuterSql(s, "delete from EQPRT");
        ListesSorts(s, true, niveau);
        std::vector<std::string> v;
        for (const L& l : eqprt()) v.push_back(Trim(l[1]));
        return v;
    }
};

TEST_F(ListesTest, ListesCourtesDansLaFicheSaufOptionSix) {
    remplir();
    // The short list shows each list's portion and, in the last cell, its type; the second list
    // reads "Base Magicien".
    EXPECT_EQ(section("LISTES DE SORTS"),
              (std::vector<L>{{"g ", "LISTES DE SORTS ", "Portion ", " ", " ", " ", " ", " ", " ",
                               " ", "Type "},
                              {"gg ", "Détection de l'essence ", "B ", " ", " ", " ", " ", " ",
                               " ", " ", "Libre Essence "},
                              {"gg ", "Lois des éléments ", "A ", " ", " ", " ", " ", " ", " ",
                               " ", "Base Magicien "}}));
    // With option 6 the lists leave the sheet; they print on their own as the detailed lists.
    s.Opt[6] = true;
    remplir();
    EXPECT_TRUE(section("LISTES DE SORTS").empty());
}

TEST_F(ListesTest, ListesDetailleesEtLimiteDeLOptionSept) {
    using V = std::vector<std::string>;
    // Every result starts with a blank row and the title; each list then gives its name, its
    // spells as level-name, and a blank row, and a list with no spells reads "Liste non
    // Détaillée".
    const V entete{"", "LISTES DE SORTS"};
    auto avec = [&](V sorts) {
        V v = entete;
        v.push_back("Détection de l'essence");
        v.insert(v.end(), sorts.begin(), sorts.end());
        v.insert(v.end(), {"", "Lois des éléments", "Liste non Détaillée", ""});
        return v;
    };
    // Without option 7 every spell prints, level 11 included, whatever the portion or the level
    // asked.
    EXPECT_EQ(detail(14), avec({"1-Sort 1", "4-Sort 4", "5-Sort 5", "10-Sort 10", "11-Sort 11"}));
    s.Opt[7] = true;
    // Portion B stops at 10; level 4 stops at 4.
    EXPECT_EQ(detail(14), avec({"1-Sort 1", "4-Sort 4", "5-Sort 5", "10-Sort 10"}));
    EXPECT_EQ(detail(4), avec({"1-Sort 1", "4-Sort 4"}));
    const std::vector<L> v = eqprt();
    // The description keeps its CRLF and sits in the last cell of the spell's row.
    EXPECT_EQ(v[3], (L{"gg ", "1-Sort 1 ", " ", " ", " ", " ", " ", " ", " ", " ",
                       "Ligne un\r\nLigne deux "}));
}

TEST_F(ListesTest, ListesManquantesOuPlusDeNomsQueDePortions) {
    // One portion for two list names.
    ExecuterSql(s, "update persos set portions = 'C!' where au_id = ?", {Valeur(s.PersoId)});
    EXPECT_EQ(detail(30).size(), 2u + 1 + 5 + 1);  // only the first list has a portion
    ExecuterSql(s,
                "update persos set sorts = 'Détection de l''essence!', portions = 'A/B!' "
                "where au_id = ?",
                {Valeur(s.PersoId)});
    EXPECT_EQ(detail(30).size(), 2u + 1 + 5 + 1);  // a portion without its list name is skipped
    ExecuterSql(s, "update persos set sorts = null where au_id = ?", {Valeur(s.PersoId)});
    // With no list names stored, only the blank row and the title remain.
    EXPECT_EQ(detail(30), (std::vector<std::string>{"", "LISTES DE SORTS"}));
}

}  // namespace
