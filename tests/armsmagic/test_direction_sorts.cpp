// Spell direction: bolt availability by list and level, the ranks field read short, the price
// rules of the window, the offensive bonus at level 0, the windowless step with its log, and the
// window headless with its layout.
#include "armes_test.h"
#include "armsmagic/direction_instruments.h"
#include "armsmagic/direction_sorts.h"
#include "creation/creation_hasard.h"
#include "ui/disposition.h"

namespace {

// These helpers change the Guerrier row of the profession costs and of the level bonuses, so each
// test sets the price and the per-level bonus it needs.
class DirectionTest : public ArmesTest {
protected:
    void coutDirection(const std::string& cout) {
        ExecuterSql(s, "update types set [Direction de sort] = ? where [type de personnage] = ?",
                    {Valeur(cout), Valeur("Guerrier")});
    }
    void bonusNiveauDs(int v) {
        ExecuterSql(s, "update [bonus niv] set ds = ? where type = ?",
                    {Valeur(v), Valeur("Guerrier")});
    }
    std::string dirsorts() { return champPerso("dirsorts").texte(); }
};

class FrmDirsortTest : public DirectionTest {
protected:
    FrmDirsort frm{s, sequence};
    // A bare window under the name the form goes back to, so its visibility shows where "Suivant"
    // leads.
    ui::Fenetre frm_dev_prim{"frm_dev_prim"};

    void SetUp() override {
        DirectionTest::SetUp();
        sequence.enregistrer(frm);
        sequence.enregistrer(frm_dev_prim);
    }
    // Writes the spell lists, sets the level and the points, and marks the first opening so the
    // form starts afresh; it then opens the form from frm_dev_prim through the sequence.
    void ouvrir(const std::string& sorts, int niveau, int pdev, bool hasard = false) {
        EcrirePerso(s, "sorts", Valeur(sorts));
        s.NivCourant = static_cast<int16_t>(niveau);
        s.PdevPrim = static_cast<int16_t>(pdev);
        s.ModeHasard = hasard;
        s.PremFoisDirSort = true;
        frm_dev_prim.Show();
        sequence.Ouvrir(frm_dev_prim, "frm_dirsort");
    }
};

}  // namespace

// A bolt is available when any of the lists gives it at level L or above. The darkness list gives
// bolt 8 from 3 and bolt 9 from 12, and the unaccented Lumiere list gives bolt 1 from 2, while the
// accented one needs 7. List names must match in case, and bolt 12 is past the last bolt.
TEST(DirSortDisponible, ParListeEtNiveau) {
    struct Cas {
        const char* nom;
        int eclair;
        int niveau;
        std::vector<std::string> listes;
        bool attendu;
    };
    const Cas cas[] = {
        {"ténèbres niveau 3: Eclair Noir", 8, 3, {"Voies des tènèbres"}, true},
        {"ténèbres niveau 3: pas de Feu Noir", 9, 3, {"Voies des tènèbres"}, false},
        {"ténèbres niveau 12: Feu Noir", 9, 12, {"Voies des tènèbres"}, true},
        {"sous le niveau", 8, 2, {"Voies des tènèbres"}, false},
        {"Lumiere sans accent dès 2", 1, 2, {"Lois de la Lumiere"}, true},
        {"lumière accentuée attend 7", 1, 2, {"Lois de la lumière"}, false},
        {"lumière accentuée à 7", 1, 7, {"Lois de la lumière"}, true},
        {"casse différente: autre liste", 1, 9, {"lois de la lumiere"}, false},
        {"une seule liste suffit", 4, 5, {"Voies du feu", "Lois des éléments"}, true},
        {"liste sans éclair", 3, 30, {"Voies du feu"}, false},
        {"niveau 0 (L = -1): rien", 1, -1, {"Lois de la Lumiere", "Lois des éléments"}, false},
        {"aucune liste", 1, 30, {}, false},
        {"hors bornes", 12, 30, {"Maîtrise du Néther"}, false},
        {"Néther à 10 donne le plasma", 11, 10, {"Maîtrise du Néther"}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DirSortDisponible(c.eclair, c.niveau, c.listes), c.attendu);
    }
}

TEST(RangsDirSorts, ChampsCourtsOuIllisiblesLusZero) {
    // Up to eleven slash-separated ranks are read before "!". Missing or unreadable fields count
    // as 0, and fields past the eleventh are dropped.
    EXPECT_EQ(RangsDirSorts(""), RangsEclairs{});
    EXPECT_EQ(RangsDirSorts("3/1!"), (RangsEclairs{3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(RangsDirSorts("2/x/4"), (RangsEclairs{2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(RangsDirSorts("1/2/3/4/5/6/7/8/9/10/11/12/13!"),
              (RangsEclairs{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Writing gives all eleven ranks joined by "/" and closed by "!".
    EXPECT_EQ(TexteDirSorts({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), "1/2/3/4/5/6/7/8/9/10/11!");
}

TEST(PrixDirSort, UnOuDeuxRangsParNiveau) {
    // The second argument counts the ranks already bought: 0 gives the first price, and 1 gives
    // the second price only when the cost has two. A third rank never has a price, and the star's
    // second price is 200.
    const CoutDirection simple{"4", false, 4, 0};
    const CoutDirection double_{"3/5", true, 3, 5};
    const CoutDirection etoile{"4/*", true, 4, 200};
    const CoutDirection vide{};
    EXPECT_EQ(PrixDirSort(simple, 0), 4);
    EXPECT_EQ(PrixDirSort(simple, 1), std::nullopt);
    EXPECT_EQ(PrixDirSort(double_, 0), 3);
    EXPECT_EQ(PrixDirSort(double_, 1), 5);
    EXPECT_EQ(PrixDirSort(double_, 2), std::nullopt);
    EXPECT_EQ(PrixDirSort(etoile, 1), 200);
    EXPECT_EQ(PrixDirSort(vide, 0), std::nullopt);
}

TEST_F(DirectionTest, InitDirSortsSeulementSiVide) {
    InitDirSorts(s);
    // An empty field gets eleven zero ranks; a field that already holds ranks is left as it is.
    EXPECT_EQ(dirsorts(), "0/0/0/0/0/0/0/0/0/0/0!");
    EcrirePerso(s, "dirsorts", Valeur("2/1!"));
    InitDirSorts(s);
    EXPECT_EQ(dirsorts(), "2/1!");
}

TEST_F(DirectionTest, CoutLuDeLaProfession) {
    coutDirection("2/*");
    const CoutDirection c = CoutDirectionSorts(s);
    EXPECT_EQ(c.texte, "2/*");
    EXPECT_TRUE(c.deuxPrix);
    EXPECT_EQ(c.premier, 2);
    EXPECT_EQ(c.second, 200);
}

TEST_F(DirectionTest, BonusOffensifNiveauZeroSansBonusNegatif) {
    bonusNiveauDs(2);
    s.BonusCarac[4] = 5;
    // The rank bonus is -25 for no rank and 50 for ten ranks. Level bonus ds 2 × L 3 adds 6, while
    // L = -1 adds 0 rather than -2, and BonusCarac[4] adds 5.
    EXPECT_EQ(BonusOffensifEclair(s, 0, -1), -25 + 0 + 5);
    EXPECT_EQ(BonusOffensifEclair(s, 0, 3), -25 + 6 + 5);
    EXPECT_EQ(BonusOffensifEclair(s, 10, 3), 50 + 6 + 5);
}

TEST_F(DirectionTest, AutoDeuxCroixQuandSecondPrixSousSix) {
    activerJournal();
    // The second price 5 is under 6, so each available bolt gets two ranks for 2 + 5 = 7 points.
    coutDirection("2/5");
    EcrirePerso(s, "sorts", Valeur("Voies des tènèbres/Voies du feu!"));
    s.NivCourant = 13;  // L = 12: bolts 2, 8 and 9
    s.PdevPrim = 30;
    // Visits 1, 2, 6, 8, 9 and then past 11.
    t.des->ajouterFaces({1, 4, 2, 1, 4});
    ASSERT_TRUE(DirectionSortsAuto(s, 13));
    EXPECT_EQ(dirsorts(), "0/2/0/0/0/0/0/2/2/0/0!");
    // Three bolts at 7 points each: 30 - 21 = 9.
    EXPECT_EQ(s.PdevPrim, 30 - 21);
    const std::vector<std::string> attendu = {
        " ",
        "                ------------------",
        "                DIRECTION DE SORTS",
        "                ------------------",
        " ",
        "Coût de développement : 2/5",
        "Points de Développement : 30",
        "Développement de 2 croix pour : Eclair de Feu Total : 2 Croix, Points de dev. "
        "restant = 23",
        "Points de Développement : 23",
        "Développement de 2 croix pour : Eclair Noir Total : 2 Croix, Points de dev. restant = 16",
        "Points de Développement : 16",
        "Développement de 2 croix pour : Eclair de Feu Noir Total : 2 Croix, Points de dev. "
        "restant = 9",
        "Sauvegarde effectuée",
    };
    // Each purchase logs the points before it and the points left after it.
    EXPECT_EQ(lignesJournal(), attendu);
}

TEST_F(DirectionTest, AutoUneCroixEtSeuilDeDouze) {
    struct Cas {
        const char* nom;
        const char* cout;
        int pdev;
        const char* attendu;
        int reste;
    };
    const Cas cas[] = {
        {"un seul prix", "4", 20, "0/0/0/0/0/0/0/1/0/0/0!", 16},
        {"second prix trop cher: un rang", "3/6", 20, "0/0/0/0/0/0/0/1/0/0/0!", 17},
        {"étoile: un rang", "3/*", 20, "0/0/0/0/0/0/0/1/0/0/0!", 17},
        {"12 points: rien", "4", 12, "0/0/0/0/0/0/0/0/0/0/0!", 12},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A blank field, so each case starts from eleven zero ranks.
        EcrirePerso(s, "dirsorts", Valeur(" "));
        coutDirection(c.cout);
        EcrirePerso(s, "sorts", Valeur("Voies des tènèbres!"));
        s.NivCourant = 4;
        s.PdevPrim = static_cast<int16_t>(c.pdev);
        t.des->ajouterFaces({4, 3, 4});  // 1, 5, 8, past 11
        ASSERT_TRUE(DirectionSortsAuto(s, 4));
        EXPECT_EQ(dirsorts(), c.attendu);
        EXPECT_EQ(s.PdevPrim, c.reste);
    }
}

// At level 0 the step only writes the zero ranks and logs the initialisation, buying nothing with
// its 50 points.
TEST_F(DirectionTest, AutoNiveauZeroInitialiseEtNAchetePas) {
    activerJournal();
    EcrirePerso(s, "sorts", Valeur("Lois de la Lumiere!"));
    s.NivCourant = 0;
    s.PdevPrim = 50;
    t.des->ajouterFaces({4, 4, 4});
    ASSERT_TRUE(DirectionSortsAuto(s, 0));
    EXPECT_EQ(dirsorts(), "0/0/0/0/0/0/0/0/0/0/0!");
    EXPECT_EQ(s.PdevPrim, 50);
    EXPECT_EQ(lignesJournal().at(5), "Init des directions de sorts");
}

TEST_F(DirectionTest, AutoNAchetePasACredit) {
    struct Cas {
        const char* cout;
        int pdev;
        const char* rangs;
        int reste;
    };
    // Bolt 8 only (level 4, L = 3): a first price above the points, then a second one.
    for (const Cas& c : {Cas{"20", 15, "0/0/0/0/0/0/0/0/0/0/0!", 15},
                         Cas{"12/5", 15, "0/0/0/0/0/0/0/1/0/0/0!", 3}}) {
        SCOPED_TRACE(c.cout);
        coutDirection(c.cout);
        EcrirePerso(s, "dirsorts", Valeur(" "));
        EcrirePerso(s, "sorts", Valeur("Voies des tènèbres!"));
        s.NivCourant = 4;
        s.PdevPrim = static_cast<int16_t>(c.pdev);
        t.des->ajouterFaces({4, 3, 4});  // visits 1, 5, 8, past 11
        ASSERT_TRUE(DirectionSortsAuto(s, 4));
        EXPECT_EQ(dirsorts(), c.rangs);
        EXPECT_EQ(s.PdevPrim, c.reste);
    }
}

TEST_F(FrmDirsortTest, AffichageEtDisponibilite) {
    bonusNiveauDs(1);
    s.BonusCarac[4] = 10;
    EcrirePerso(s, "dirsorts", Valeur("0/0/0/0/0/0/0/3!"));
    // At level 4 (L = 3), only the darkness bolt 8 can be bought.
    ouvrir("Voies des tènèbres/Voies du feu!", 4, 25);
    EXPECT_EQ(frm.Caption(), "Direction de sorts");
    EXPECT_TRUE(frm.Visible());
    EXPECT_FALSE(s.PremFoisDirSort);
    EXPECT_EQ(frm.Lbl_Pdev.Caption(), "25");
    // The shipped Guerrier cost, since this test does not change it.
    EXPECT_EQ(frm.Lbl_Cou.Caption(), "20");
    EXPECT_EQ(frm.Lbl_Car.Caption(), "10");
    EXPECT_EQ(frm.Lbl_Niv.Caption(), "3");
    EXPECT_EQ(frm.Lst_con.ListCount(), 2);
    EXPECT_EQ(frm.Lbl_sort(6).Caption(), "Eclair De Metal");
    for (int i = 1; i <= NbEclairs; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frm.Cmd_Plus(i).Enabled(), i == 8);
    }
    EXPECT_EQ(frm.Lbl_dm(8).Caption(), "3");
    // 3 stored ranks give 15, plus ds 1 × L 3 and BonusCarac[4] 10; bolt 1 has no rank and gets
    // -25 instead.
    EXPECT_EQ(frm.Lbl_Bo(8).Caption(), std::to_string(15 + 3 + 10));
    EXPECT_EQ(frm.Lbl_Bo(1).Caption(), std::to_string(-25 + 3 + 10));
}

TEST_F(FrmDirsortTest, PrixEtLimitesParNiveau) {
    struct Cas {
        const char* nom;
        const char* cout;
        int pdev;
        int clics;
        const char* rangs;
        int reste;
    };
    const Cas cas[] = {
        {"3/5 avec 9 points: deux rangs, reste 1", "3/5", 9, 3, "2", 1},
        {"4/*: un rang seulement", "4/*", 50, 3, "1", 46},
        {"un seul prix: un rang par niveau", "4", 50, 2, "1", 46},
        {"trop cher: rien", "6", 5, 1, "0", 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        coutDirection(c.cout);
        // Clearing this level's purchases, so one case's clicks cannot carry into the next.
        s.DirSortChoix = {};
        EcrirePerso(s, "dirsorts", Valeur(" "));
        ouvrir("Voies des tènèbres!", 4, c.pdev);
        for (int k = 0; k < c.clics; ++k) frm.Cmd_Plus(8).Click();
        EXPECT_EQ(frm.Lbl_dm(8).Caption(), c.rangs);
        EXPECT_EQ(s.PdevPrim, c.reste);
        EXPECT_EQ(frm.Lbl_Pdev.Caption(), std::to_string(c.reste));
        // "Suivant" stores the ranks bought and goes back to frm_dev_prim.
        frm.Cmd_Sui(0).Click();
        EXPECT_EQ(dirsorts(), std::string("0/0/0/0/0/0/0/") + c.rangs + "/0/0/0!");
        EXPECT_TRUE(frm_dev_prim.Visible());
        EXPECT_FALSE(frm.Visible());
    }
}

// Ranks that cannot be stored hand the hub back its points and this level's purchases; the
// window shows the stored ranks when it opens again.
TEST_F(FrmDirsortTest, PrecedentRefuseParLaBaseRendLesPoints) {
    coutDirection("3/5");
    EcrirePerso(s, "dirsorts", Valeur(" "));
    ouvrir("Voies des tènèbres!", 4, 20);
    frm.Cmd_Plus(8).Click();
    frm.Cmd_Plus(8).Click();
    // The two clicks spent 3 + 5 = 8 of the 20 points; the refused save hands back all 8 and
    // clears this level's purchase of bolt 8.
    EXPECT_EQ(cliquerSansEnregistrer(frm.Cmd_Sui(0)),
              "La direction de sorts n'a pas pu être enregistrée dans la base : rien n'est "
              "acheté.");
    EXPECT_TRUE(frm_dev_prim.Visible());
    EXPECT_EQ(s.PdevPrim, 20);
    EXPECT_EQ(s.DirSortChoix[8], 0);
    sequence.Ouvrir(frm_dev_prim, "frm_dirsort");
    // Reopened, the form shows the stored rank 0, so the next click costs the first price again:
    // 20 - 3 = 17.
    EXPECT_EQ(frm.Lbl_dm(8).Caption(), "0");
    frm.Cmd_Plus(8).Click();
    frm.Cmd_Sui(0).Click();
    EXPECT_EQ(dirsorts(), "0/0/0/0/0/0/0/1/0/0/0!");
    EXPECT_EQ(s.PdevPrim, 17);
}

TEST_F(FrmDirsortTest, EclairIndisponibleRefuse) {
    ouvrir("Voies des tènèbres!", 4, 50);
    // Bolt 9 needs L 12, so at L 3 the click changes nothing.
    frm.Cmd_Plus(9).Click();
    EXPECT_EQ(frm.Lbl_dm(9).Caption(), "0");
    EXPECT_EQ(s.PdevPrim, 50);
}

TEST_F(FrmDirsortTest, HasardAppuieDeuxFoisSurLesDisponibles) {
    coutDirection("2/3");
    ouvrir("Voies des tènèbres!", 4, 30, true);
    // In random mode bolt 8 is pressed twice: 2 + 3 = 5 points, leaving 25.
    EXPECT_EQ(frm.Lbl_dm(8).Caption(), "2");
    EXPECT_EQ(s.PdevPrim, 25);
}

TEST_F(FrmDirsortTest, DispositionSansChevauchement) {
    ouvrir("Voies des tènèbres!", 4, 30);
    EXPECT_EQ(ui::ProblemesDisposition(frm), std::vector<std::string>{});
}

TEST_F(DirectionTest, FenetresEnregistrees) {
    // Building the pair registers both windows with the sequence under their names.
    FenetresDirectionInstruments f(s, sequence);
    EXPECT_EQ(sequence.fenetre("frm_dirsort"), &f.frm_dirsort);
    EXPECT_EQ(sequence.fenetre("frm_instruments"), &f.frm_instruments);
    EXPECT_EQ(f.fenetres().size(), 2u);
}
