// The spell lists rules: the portion that comes next, the prices and per-level limits, the realm
// bonus, the known lists and their acquisition, the level end's roll and the windowless step.
#include "armsmagic/listes_sorts.h"
#include "core/texte.h"
#include "sorts_test.h"

// "IMP" means no further portion. The class letter ignores case ("N"). Each class and kind follows
// its own chain, for example s Base B→D→E→IMP, and a known portion outside that chain ("A" for s
// Base, "C" for p Base) gives IMP. An unknown portion "Z" counts as none, and a kind not written
// exactly ("libre") follows the base chain: "" → B, D → E.
TEST(PortionSuivante, Table) {
    struct Cas {
        const char* classe;
        const char* sorte;
        const char* connue;
        const char* attendu;
    };
    const Cas cas[] = {
        {"n", "Libre", "", "A"},       {"N", "Base", "A", "IMP"},
        {"n", "Réservée", "", "A"},    {"s", "Libre", "", "A"},
        {"s", "Libre", "A", "C"},      {"s", "Libre", "C", "IMP"},
        {"s", "Réservée", "", "B"},    {"s", "Base", "B", "D"},
        {"s", "Base", "D", "E"},       {"s", "Base", "E", "IMP"},
        {"s", "Base", "A", "IMP"},     {"h", "Libre", "", "B"},
        {"h", "Libre", "B", "IMP"},    {"h", "Réservée", "", "A"},
        {"h", "Réservée", "A", "C"},   {"h", "Base", "D", "E"},
        {"p", "Libre", "", "B"},       {"p", "Libre", "B", "D"},
        {"p", "Libre", "D", "IMP"},    {"p", "Réservée", "B", "D"},
        {"p", "Réservée", "D", "IMP"}, {"p", "Base", "D", "E"},
        {"p", "Base", "C", "IMP"},     {"p", "Libre", "Z", "B"},  // not A–E: none
        {"p", "libre", "", "B"},  // a kind not written exactly is a base list
        {"p", "libre", "D", "E"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.classe) + " " + c.sorte + " " + c.connue);
        EXPECT_EQ(PortionSuivante(c.classe, c.sorte, c.connue), c.attendu);
    }
}

// A single price gives F with S 400, and S 400 refuses from the second purchase of a level. "a/b"
// gives both prices and refuses from the third. A "*" second price gives S 200, which never
// refuses within thirty purchases. An empty text gives F 0 and S 400.
TEST(CoutSort, PrixEtLimiteParNiveau) {
    struct Cas {
        const char* texte;
        int F;
        int S;
        int pressionsPermises;  // −1 without limit
    };
    const Cas cas[] = {{"20", 20, 400, 1},  {"3/6", 3, 6, 2}, {"3/7", 3, 7, 2},
                       {"1/*", 1, 200, -1}, {"", 0, 400, 1},  {"2/ * ", 2, 200, -1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const CoutSort cout = CoutSortDe(c.texte);
        EXPECT_EQ(cout.F, c.F);
        EXPECT_EQ(cout.S, c.S);
        for (int n = 0; n < 30; ++n) {
            const bool refus = c.pressionsPermises >= 0 && n >= c.pressionsPermises;
            EXPECT_EQ(PressionRefusee(cout.S, n), refus) << n;
        }
    }
}

// Letters are trimmed, case is ignored, and realms come out in letter order. An unreadable letter
// ("?") offers all three realms. RestrictionRoyaume lists the letters in reverse ("mt" gives t
// first). Two realms average their bonuses, rounding half to even: (5+10)/2 = 7.5 → 8, (5+8)/2 =
// 6.5 → 6.
TEST(Royaumes, OffertsRestrictionEtBonus) {
    std::array<int16_t, 10> b{};
    b[7] = 5;   // PR
    b[8] = 10;  // EM
    b[9] = 2;   // IT
    EXPECT_EQ(RoyaumesOfferts(" em "), (std::vector<std::string>{"Mentalisme", "Essence"}));
    EXPECT_EQ(RoyaumesOfferts("TE"), (std::vector<std::string>{"Théurgie", "Essence"}));
    EXPECT_EQ(RoyaumesOfferts("?"),
              (std::vector<std::string>{"Théurgie", "Essence", "Mentalisme"}));
    EXPECT_EQ(RestrictionRoyaume("mt"), "where (roy = 't' or roy = 'm')");
    EXPECT_EQ(BonusRoyaume("EM", b), 8);  // 7.5 rounds to 8
    b[8] = 8;
    EXPECT_EQ(BonusRoyaume("ME", b), 6);  // 6.5 rounds to 6
    EXPECT_EQ(BonusRoyaume("e", b), 8);
    EXPECT_EQ(BonusRoyaume("3", b), 5);
    EXPECT_EQ(BonusRoyaume("?", b), 0);
}

// SeparerItems ignores blanks and takes "!" as optional. JoindreItems adds "!" except to an empty
// list. Portions may be shorter than the lists, and a missing one reads "". index trims but
// compares case exactly. acquerir refuses a blank portion, and otherwise pads the portions with
// empty items up to the list's index: "A//D!".
TEST(Items, ValeursCourtesOuIncompletes) {
    EXPECT_EQ(SeparerItems(""), std::vector<std::string>{});
    EXPECT_EQ(SeparerItems("  "), std::vector<std::string>{});
    EXPECT_EQ(SeparerItems("a/b!"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SeparerItems("a/b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(JoindreItems({}), "");
    EXPECT_EQ(JoindreItems({"a", "b"}), "a/b!");

    ListesConnues c{{"x", "y", "z"}, {"A"}};
    EXPECT_EQ(c.portion("z"), "");
    EXPECT_EQ(c.index(" y "), 1);
    EXPECT_EQ(c.index("Y"), -1);  // names compare exactly
    EXPECT_FALSE(c.acquerir("z", " "));
    EXPECT_TRUE(c.acquerir("z", "D"));
    EXPECT_EQ(JoindreItems(c.portions), "A//D!");
}

// A list is acquired only when chance plus roll exceeds 100: 50 + 50 fails, 50 + 51 succeeds, 0 +
// 100 fails.
TEST(JetAcquiert, AuBordDeCent) {
    EXPECT_FALSE(JetAcquiert(50, 50));
    EXPECT_TRUE(JetAcquiert(50, 51));
    EXPECT_FALSE(JetAcquiert(0, 100));
}

class ListesSortsTest : public SortsTest {};

TEST_F(ListesSortsTest, AcquerirListe) {
    // A blank character receives the list and its portion, apostrophe included.
    ASSERT_TRUE(AcquerirListe(s, "Portes de l'essence", "B"));
    EXPECT_EQ(champ("sorts"), "Portes de l'essence!");
    EXPECT_EQ(champ("portions"), "B!");

    ecrire("sorts", "Un/Deux/Trois!");
    ecrire("portions", "A/B/C!");
    ecrire("sort actuel", "Deux/4");
    // Acquiring a list already known replaces its portion in place and clears "sort actuel".
    ASSERT_TRUE(AcquerirListe(s, "Deux", "D"));
    EXPECT_EQ(champ("portions"), "A/D/C!");
    EXPECT_EQ(champ("sorts"), "Un/Deux/Trois!");
    EXPECT_EQ(champ("sort actuel"), "");

    // An empty portion acquires nothing.
    ecrire("sort actuel", "Trois/2");
    // The refused call leaves the list in progress untouched.
    EXPECT_FALSE(AcquerirListe(s, "Quatre", ""));
    EXPECT_EQ(champ("sorts"), "Un/Deux/Trois!");
    EXPECT_EQ(champ("sort actuel"), "Trois/2");

    // Portions shorter than the lists: the third item is written in its place.
    ecrire("portions", "A!");
    ASSERT_TRUE(AcquerirListe(s, "Trois", "E"));
    EXPECT_EQ(champ("portions"), "A//E!");
}

// A die is thrown only when a list is in progress and named. In every case the four fields of the
// apprenticeship are cleared afterwards.
TEST_F(ListesSortsTest, ReglementDeFinDeNiveau) {
    struct Cas {
        const char* nom;
        bool enCours;
        const char* liste;
        int chance;
        int jet;  // 0: no die expected
        bool acquis;
    };
    const Cas cas[] = {
        {"100 ne suffit pas", true, "Voies du feu", 50, 50, false},
        {"101 acquiert", true, "Voies du feu", 50, 51, true},
        {"pas en cours", false, "Voies du feu", 50, 0, false},
        {"sans liste", true, "", 50, 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("sorts", "");
        ecrire("portions", "");
        s.ApprSortEnCours = c.enCours;
        s.ApprSortListe = c.liste;
        s.ApprSortChance = static_cast<int16_t>(c.chance);
        s.ApprSortPct = "B";
        const size_t des = t.des->desLances().size();
        if (c.jet) t.des->ajouterFace(c.jet);
        ReglerApprentissageSort(s);
        EXPECT_EQ(t.des->desLances().size(), des + (c.jet ? 1 : 0));
        EXPECT_EQ(champ("sorts"), c.acquis ? "Voies du feu!" : "");
        EXPECT_FALSE(s.ApprSortEnCours);
        EXPECT_EQ(s.ApprSortChance, 0);
        EXPECT_EQ(s.ApprSortListe, "");
        EXPECT_EQ(s.ApprSortPct, "");
    }
}

// Each DM costs 1, so the first cross leaves 29 and the twelfth leaves 18. Chance 60 plus roll 41
// gives 101, which exceeds 100, so the list is acquired and "sort actuel" is cleared.
TEST_F(ListesSortsTest, AutoCoutEtoileAchetePuisJette) {
    profession("Magicien");
    activerJournal();
    s.PdevPrim = 30;
    // A base list of the profession (1–6), its first row, then De(3), then the roll.
    t.des->ajouterFaces({1, 1, 2, 41});
    ASSERT_TRUE(ListesSortsAuto(s, 0));
    EXPECT_EQ(s.PdevPrim, 18);  // 12 DM at 1
    EXPECT_EQ(champ("sorts"), "Lois des éléments!");
    EXPECT_EQ(champ("portions"), "B!");
    EXPECT_EQ(champ("sort actuel"), "");
    const std::vector<std::string> j = lignesJournal();
    const std::vector<std::string> debut(j.begin(), j.begin() + 5);
    EXPECT_EQ(debut, (std::vector<std::string>{" ", std::string(16, ' ') + std::string(14, '-'),
                                               "                LISTE DE SORTS",
                                               std::string(16, ' ') + std::string(14, '-'), " "}));
    auto contient = [&](const std::string& l) {
        return std::find(j.begin(), j.end(), l) != j.end();
    };
    EXPECT_TRUE(contient("Pas de liste en apprentissage"));
    EXPECT_TRUE(contient("Coût de développement : 1/*"));
    EXPECT_TRUE(contient("Nouvelle liste en apprentissage : Lois des éléments"));
    EXPECT_TRUE(contient("1eme croix : 29"));
    EXPECT_TRUE(contient("12eme croix : 18"));
    EXPECT_TRUE(contient("chance de base : 60"));
    EXPECT_TRUE(contient("jet : 41"));
    EXPECT_TRUE(contient("Acquisition effectuée"));
    EXPECT_EQ(j.back(), "Sauvegarde effectuée");
}

// The failed roll leaves the list in "sort actuel" with its twelve DM, and nothing is added to
// "sorts".
TEST_F(ListesSortsTest, AutoEchecGardeLaListe) {
    profession("Magicien");
    s.PdevPrim = 30;
    t.des->ajouterFaces({1, 1, 2, 40});  // 60 + 40 = 100: not enough
    ASSERT_TRUE(ListesSortsAuto(s, 0));
    EXPECT_EQ(champ("sorts"), "");
    EXPECT_EQ(champ("sort actuel"), "Lois des éléments/12");
}

// Only the De(3) face is fed and none is left afterwards, so reaching twenty DM acquires the list
// with no roll. At 19, one F purchase at 3 takes points from 30 to 27. A stored 25 buys nothing,
// so 30 stays.
TEST_F(ListesSortsTest, AutoVingtiemeDmSansDepasser) {
    profession("Rôdeur");  // 3/6: F then S
    struct Cas {
        const char* actuel;
        int pdevApres;
    };
    // 19 DM: the F purchase reaches 20, no S is bought; a stored 25 counts as 20.
    const Cas cas[] = {{"Voies de la nature/19", 27}, {"Voies de la nature/25", 30}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.actuel);
        ecrire("sorts", "");
        ecrire("portions", "");
        ecrire("sort actuel", c.actuel);
        s.PdevPrim = 30;
        t.des->ajouterFace(2);  // De(3)
        ASSERT_TRUE(ListesSortsAuto(s, 0));
        EXPECT_EQ(s.PdevPrim, c.pdevApres);
        EXPECT_EQ(champ("sorts"), "Voies de la nature!");
        EXPECT_EQ(champ("portions"), "B!");
        EXPECT_EQ(champ("sort actuel"), "");
        EXPECT_EQ(t.des->restantes(), 0u);
    }
}

// With 4 points, F is paid (4 → 1, DM 5 → 6) and S is refused. With 2 points nothing is paid.
// Either way the roll of 10 is made and fails.
TEST_F(ListesSortsTest, AutoNAchetePasACredit) {
    profession("Rôdeur");  // 3/6: F then S
    struct Cas {
        int pdev;
        int pdevApres;
        const char* actuel;
    };
    // F paid and S not; nothing paid: the list stays, its roll is still made.
    for (const Cas& c : {Cas{4, 1, "Voies de la nature/6"}, Cas{2, 2, "Voies de la nature/5"}}) {
        SCOPED_TRACE(c.pdev);
        ecrire("sort actuel", "Voies de la nature/5");
        s.PdevPrim = static_cast<int16_t>(c.pdev);
        t.des->ajouterFaces({2, 10});  // De(3), then a roll too low to acquire
        ASSERT_TRUE(ListesSortsAuto(s, 0));
        EXPECT_EQ(s.PdevPrim, c.pdevApres);
        EXPECT_EQ(champ("sort actuel"), c.actuel);
        EXPECT_EQ(t.des->restantes(), 0u);
    }
}

// With no list to draw, no points are spent and no list is started.
TEST_F(ListesSortsTest, AutoSansListeNAchteRien) {
    profession("Magicien");
    ExecuterSql(s, "delete from listes");
    s.PdevPrim = 30;
    ASSERT_TRUE(ListesSortsAuto(s, 0));
    EXPECT_EQ(s.PdevPrim, 30);
    EXPECT_EQ(champ("sort actuel"), "");
    EXPECT_EQ(champ("sorts"), "");
    EXPECT_EQ(t.des->desLances(), std::vector<int>(10, 11));  // ten empty draws, no other die
}
