// Instruments: the price and payment rules, short stored fields, the windowless step (ties at
// level 0, never past twenty instruments, ranks from the secondary points), and the window
// headless: ties on first use, refusals, the twenty fields written, its layout.
#include "armes_test.h"
#include "armsmagic/frm_instruments.h"
#include "armsmagic/instruments.h"
#include "ui/disposition.h"

namespace {

// Fixture for the instrument tests. couts sets the category prices on the "Guerrier" row of types.
// liens writes the character's three category letters. champ reads any character field back as
// text, so stored strings can be compared whole.
class InstrumentsTest : public ArmesTest {
protected:
    // The three strings are bound in the order instr1, instr2, instr3.
    // AutoPaieDesSecondairesSansCredit treats the first one as the price of category 1.
    void couts(const std::string& c1, const std::string& c2, const std::string& c3) {
        ExecuterSql(s,
                    "update types set instr1 = ?, instr2 = ?, instr3 = ? "
                    "where [type de personnage] = ?",
                    {Valeur(c1), Valeur(c2), Valeur(c3), Valeur("Guerrier")});
    }
    // Writes the letters one field at a time, so a case can leave a slot empty (as liens("c", "",
    // "") does) to keep that category unbound.
    void liens(const std::string& l1, const std::string& l2, const std::string& l3) {
        EcrirePerso(s, "instr1", Valeur(l1));
        EcrirePerso(s, "instr2", Valeur(l2));
        EcrirePerso(s, "instr3", Valeur(l3));
    }
    std::string champ(const char* c) { return champPerso(c).texte(); }
};

// Adds the window under test and a plain window registered as "frm_dev_prim". That window opens
// the instruments window, and Command1 hands control back to it, which the tests check through its
// visibility.
class FrmInstrumentsTest : public InstrumentsTest {
protected:
    FrmInstruments frm{s, sequence};
    ui::Fenetre frm_dev_prim{"frm_dev_prim"};

    // Both windows are registered before any test runs, because sequence.Ouvrir finds the target
    // window by name and must know the caller it returns to.
    void SetUp() override {
        InstrumentsTest::SetUp();
        sequence.enregistrer(frm);
        sequence.enregistrer(frm_dev_prim);
    }
    // Every call sets PremFoisInstru back to true and resets both point pools. A table test that
    // reopens the window in a loop therefore starts each case from the same first-use state.
    void ouvrir(int sec, int prim, bool hasard = false) {
        s.PdevSec = static_cast<int16_t>(sec);
        s.PdevPrim = static_cast<int16_t>(prim);
        s.ModeHasard = hasard;
        s.PremFoisInstru = true;
        frm_dev_prim.Show();
        sequence.Ouvrir(frm_dev_prim, "frm_instruments");
    }
    // The instrument is looked up only after the category is selected, so the name must appear in
    // that category's list. The assertion reports the missing name and stops the test.
    void prendre(int famille, const std::string& nom) {
        frm.Cbo_Typ.ListIndex(famille);
        const int i = frm.Cbo_Ins.chercherEntree(nom);
        ASSERT_GE(i, 0) << nom;
        frm.Cbo_Ins.ListIndex(i);
    }
};

}  // namespace

// The price of one rank depends on the cost string and on how many prices have already been taken
// at this level. "2/6" gives 2 (state 1), then 6 (state 2), then refuses. A single price such as
// "4" jumps straight to state 2, so its second purchase is refused. A "*" second price reads as
// 200, and an empty cost is always refused.
TEST(PrixInstrument, SelonCoutEtEtat) {
    struct Cas {
        const char* cout;
        int etat;
        std::optional<int> prix;
        int16_t suivant;
    };
    const Cas cas[] = {
        {"4", 0, 4, 2},           {"4", 1, std::nullopt, 0},   {"2/6", 0, 2, 1},
        {"2/6", 1, 6, 2},         {"2/6", 2, std::nullopt, 0}, {"1/*", 1, 200, 2},
        {"", 0, std::nullopt, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.cout) + " état " + std::to_string(c.etat));
        const std::optional<AchatInstrument> a = PrixInstrument(c.cout, c.etat);
        ASSERT_EQ(a.has_value(), c.prix.has_value());
        if (!a) continue;
        EXPECT_EQ(a->prix, *c.prix);
        EXPECT_EQ(a->etatSuivant, c.suivant);
    }
}

// Secondary points are spent first and primaries cover the rest. 3 + 10 for 5 leaves 0 and 8. When
// the two together fall short (3 + 1 < 5), nothing is taken and both stay as they were.
TEST(PayerInstrument, SecondairesPuisPrimaires) {
    struct Cas {
        int sec, prim, prix;
        bool paye;
        int secApres, primApres;
    };
    const Cas cas[] = {
        {3, 10, 5, true, 0, 8},
        {9, 2, 5, true, 4, 2},
        {3, 1, 5, false, 3, 1},
        {0, 5, 5, true, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.sec) + "+" + std::to_string(c.prim) + " pour " +
                     std::to_string(c.prix));
        int16_t sec = static_cast<int16_t>(c.sec), prim = static_cast<int16_t>(c.prim);
        EXPECT_EQ(PayerInstrument(sec, prim, c.prix), c.paye);
        EXPECT_EQ(sec, c.secApres);
        EXPECT_EQ(prim, c.primApres);
    }
}

// Names are trimmed, and a "!" ends the list. Ranks come from the second string by position, so
// "x" and a missing entry both read 0. FamilleDeLettre trims and ignores case, and any other
// letter gives 0. ChampsStockes drops everything after "!", so "a//!c" ends with two empty fields
// and loses "c".
TEST(InstrumentsDe, ChampsCourtsLusVidesOuZero) {
    const std::vector<InstrumentChoisi> v = InstrumentsDe("Luth/ Tambour /Gong!", "3/x");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].nom, "Luth");
    EXPECT_EQ(v[0].rang, 3);
    EXPECT_EQ(v[1].nom, "Tambour");
    EXPECT_EQ(v[1].rang, 0);
    EXPECT_EQ(v[2].rang, 0);
    EXPECT_TRUE(InstrumentsDe("", "1/2!").empty());
    EXPECT_EQ(FamilleDeLettre(" v "), 2);
    EXPECT_EQ(FamilleDeLettre("P"), 3);
    EXPECT_EQ(FamilleDeLettre("x"), 0);
    EXPECT_EQ(JoindreChamps({"a", "", "b"}), "a//b!");
    EXPECT_EQ(ChampsStockes("a/b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ChampsStockes("a//!c"), (std::vector<std::string>{"a", "", ""}));
    EXPECT_TRUE(ChampsStockes("").empty());
}

// At level 0 the three categories are bound in rotation. The two faces are both read, and the
// second point is that no instrument is added. Only the header, the bindings, the category 1 cost
// and the final lines are checked by position, so the journal lines between them may change.
TEST_F(InstrumentsTest, AutoNiveauZeroLieLesFamillesEnRotation) {
    activerJournal();
    s.NivCourant = 0;
    s.PdevSec = 5;
    t.des->ajouterFaces({2, 7});  // f = 2, no instrument added
    ASSERT_TRUE(InstrumentsAuto(s, 0));
    EXPECT_EQ(champ("instr1"), "v");
    EXPECT_EQ(champ("instr2"), "p");
    EXPECT_EQ(champ("instr3"), "c");
    const std::vector<std::string> j = lignesJournal();
    const std::vector<std::string> debut(j.begin(), j.begin() + 9);
    EXPECT_EQ(debut, (std::vector<std::string>{
                         " ", "                -----------", "                INSTRUMENTS",
                         "                -----------", " ", "catégories d'instruments",
                         "Instr 1 : vent", "Instr 2 : percussions", "Instr 3 : cordes"}));
    EXPECT_EQ(j.at(9), "cout de développement cat 1 : 4");
    EXPECT_EQ(j.at(12), "Points de développement : 5");
    EXPECT_EQ(j.at(13), "Sauvegardes instruments terminée");
}

// With twenty instruments already stored, the single category face is still consumed. Yet no row
// die is thrown (restantes is 0), and the list keeps exactly twenty entries.
TEST_F(InstrumentsTest, AutoJamaisPlusDeVingt) {
    liens("c", "v", "p");
    std::vector<std::string> noms, rangs;
    const char* tous[] = {"Luth",     "Harpe",    "Lyre",      "Viole",     "Cithare",
                          "Mandore",  "Rebec",    "Trompe",    "Hautbois",  "Ocarina",
                          "Tambour",  "Gong",     "Triangle",  "Carillon",  "Xylophone",
                          "Timbales", "Cymbales", "Chalumeau", "Cornemuse", "Psaltérion"};
    for (const char* n : tous) {
        noms.push_back(n);
        rangs.push_back("1");
    }
    EcrirePerso(s, "instruments", Valeur(JoindreChamps(noms)));
    EcrirePerso(s, "dminstr", Valeur(JoindreChamps(rangs)));
    s.NivCourant = 3;
    s.PdevSec = 0;
    t.des->ajouterFaces({6});  // one of each category: all refused, nothing drawn
    ASSERT_TRUE(InstrumentsAuto(s, 3));
    EXPECT_EQ(SeparerListe(champ("instruments")).size(), 20u);
    EXPECT_EQ(t.des->restantes(), 0u);
}

TEST_F(InstrumentsTest, AutoPaieDesSecondairesSansCredit) {
    struct Cas {
        const char* nom;
        const char* cout;  // of category 1 (cordes)
        const char* instruments;
        const char* dminstr;
        int sec;
        std::vector<int> faces;
        const char* instrumentsApres;
        const char* dminstrApres;
        int secApres;
    };
    const Cas cas[] = {
        // d = 1: one of category 1, drawn on row 2 (Harpe); Luth 2 then 6, k += 1; Harpe 2,
        // step 3.
        {"ajout et deux prix", "2/6", "Luth!", "1!", 20, {1, 2, 1, 1, 4}, "Luth/Harpe!", "3/1!",
         20 - 2 - 6 - 2},
        // d = 7: nothing added; Luth 8, step 0: its 12 is not paid, k += 2: past the last.
        {"second prix non payé", "8/12", "Luth/Harpe!", "0/0!", 10, {7, 1, 2}, "Luth/Harpe!",
         "1/0!", 2},
        // A first price above the points left: each instrument is passed over.
        {"premier prix non payé", "12", "Luth/Harpe!", "0/0!", 10, {7}, "Luth/Harpe!", "0/0!",
         10},
    };
    liens("c", "v", "p");
    s.NivCourant = 2;
    // The same character is reused from case to case, so each case rewrites prices, instruments,
    // ranks and secondary points. Primary points stay at 7 in every case: the automatic step pays
    // from secondary points only.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        couts(c.cout, "4", "8");
        EcrirePerso(s, "instruments", Valeur(c.instruments));
        EcrirePerso(s, "dminstr", Valeur(c.dminstr));
        s.PdevSec = static_cast<int16_t>(c.sec);
        s.PdevPrim = 7;
        for (int f : c.faces) t.des->ajouterFace(f);
        ASSERT_TRUE(InstrumentsAuto(s, 2));
        EXPECT_EQ(champ("instruments"), c.instrumentsApres);
        EXPECT_EQ(champ("dminstr"), c.dminstrApres);
        EXPECT_EQ(s.PdevSec, c.secApres);
        EXPECT_EQ(s.PdevPrim, 7);
        EXPECT_EQ(t.des->restantes(), 0u);
    }
}

// Categories are bound in the order they are first used, not by combo index. Index 1 binds instr1
// to "v", then index 2 and index 0 take instr2 and instr3. Picking Trompe from index 1 again binds
// nothing new.
TEST_F(FrmInstrumentsTest, LesFamillesSeLientAuPremierUsage) {
    ouvrir(20, 10);
    EXPECT_EQ(frm.Caption(), "Gestionnaire d'instruments");
    EXPECT_EQ(frm.Cbo_Typ.ListCount(), 3);
    EXPECT_FALSE(frm.Lbl_InsCho(0).Visible());
    prendre(1, "Cor de chasse");
    EXPECT_EQ(champ("instr1"), "v");
    prendre(2, "Gong");
    prendre(1, "Trompe");
    prendre(0, "Luth");
    EXPECT_EQ(champ("instr2"), "p");
    EXPECT_EQ(champ("instr3"), "c");
    EXPECT_EQ(frm.Lbl_IntIns(2).Caption(), "cordes");
    EXPECT_EQ(frm.Lbl_InsCho(0).Caption(), "Cor de chasse");
    EXPECT_EQ(frm.Lbl_InsCho(3).Caption(), "Luth");
    EXPECT_TRUE(frm.cmd_plus(3).Visible());
    // A duplicate pick adds no row, so row 4 stays hidden.
    prendre(2, "Gong");  // already chosen
    EXPECT_FALSE(frm.Lbl_InsCho(4).Visible());
    // Command1 writes twenty fields padded with empty ones, with every chosen instrument at rank
    // 0, then returns to frm_dev_prim.
    frm.Command1.Click();
    EXPECT_EQ(champ("instruments"), "Cor de chasse/Gong/Trompe/Luth////////////////!");
    EXPECT_EQ(champ("dminstr"), "0/0/0/0////////////////!");
    EXPECT_EQ(SeparerListe(champ("instruments")).size(), 20u);
    EXPECT_TRUE(frm_dev_prim.Visible());
}

// Each click on plus buys one rank of row 0 through the price rules above. "4" refuses its second
// click, so the rank stays 1 and secondary points drop 20 to 16. "2/6" takes 2 + 6 and refuses the
// third click: rank 2, 12 left. "9" against 3 + 5 is refused outright.
TEST_F(FrmInstrumentsTest, PrixEtLimitesDuPlus) {
    struct Cas {
        const char* nom;
        const char* cout;
        int sec, prim, clics;
        const char* rang;
        int secApres, primApres;
    };
    const Cas cas[] = {
        {"secondaires puis primaires", "5", 3, 10, 1, "1", 0, 8},
        {"un seul prix: un rang par niveau", "4", 20, 0, 2, "1", 16, 0},
        {"2/6 puis rien", "2/6", 20, 0, 3, "2", 12, 0},
        {"trop cher", "9", 3, 5, 1, "0", 3, 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        couts(c.cout, "4", "8");
        liens("c", "", "");
        // InstruChoix is cleared so that ranks bought in the previous case do not carry into the
        // next one.
        s.InstruChoix = {};
        EcrirePerso(s, "instruments", Valeur("Luth!"));
        EcrirePerso(s, "dminstr", Valeur("0!"));
        ouvrir(c.sec, c.prim);
        for (int k = 0; k < c.clics; ++k) frm.cmd_plus(0).Click();
        EXPECT_EQ(frm.lbl_dm(0).Caption(), c.rang);
        EXPECT_EQ(s.PdevSec, c.secApres);
        EXPECT_EQ(s.PdevPrim, c.primApres);
        EXPECT_EQ(frm.Lbl_PdevSec.Caption(), std::to_string(c.secApres));
        EXPECT_EQ(frm.Lbl_Pdev.Caption(), std::to_string(c.primApres));
    }
}

// Ranks that cannot be stored hand the hub back its points; the window shows the stored ranks
// when it opens again, and the same purchase is then kept.
TEST_F(FrmInstrumentsTest, PrecedentRefuseParLaBaseRendLesPoints) {
    couts("2/6", "4", "8");
    liens("c", "", "");
    EcrirePerso(s, "instruments", Valeur("Luth!"));
    EcrirePerso(s, "dminstr", Valeur("0!"));
    ouvrir(20, 5);
    frm.cmd_plus(0).Click();
    frm.cmd_plus(0).Click();
    EXPECT_EQ(cliquerSansEnregistrer(frm.Command1),
              "Les instruments n'ont pas pu être enregistrés dans la base : rien n'est acheté.");
    EXPECT_TRUE(frm_dev_prim.Visible());
    EXPECT_EQ(s.PdevSec, 20);
    EXPECT_EQ(s.PdevPrim, 5);
    EXPECT_EQ(s.InstruChoix[0], 0);
    EXPECT_EQ(champ("dminstr"), "0!");

    // On reopening, the window shows the stored rank 0 rather than the refused 2. The same two
    // clicks then cost 2 + 6, taking secondary points from 20 to 12.
    sequence.Ouvrir(frm_dev_prim, "frm_instruments");
    EXPECT_EQ(frm.lbl_dm(0).Caption(), "0");
    frm.cmd_plus(0).Click();
    frm.cmd_plus(0).Click();  // 2 then 6
    frm.Command1.Click();
    EXPECT_EQ(SeparerListe(champ("dminstr"))[0], "2");
    EXPECT_EQ(s.PdevSec, 12);
}

// No category letter is written here, so Tambour's category is unbound. The plus click leaves both
// its rank and the points unchanged.
TEST_F(FrmInstrumentsTest, FamilleNonLieeRefusee) {
    EcrirePerso(s, "instruments", Valeur("Tambour!"));
    ouvrir(20, 20);
    frm.cmd_plus(0).Click();
    EXPECT_EQ(frm.lbl_dm(0).Caption(), "0");
    EXPECT_EQ(s.PdevSec, 20);
}

// Values without "!" still fill the first rows, and a missing rank shows 0. Rows past the two
// stored instruments hide their plus buttons, up to InstrumentsMax.
TEST_F(FrmInstrumentsTest, ValeursCourtesRemplissentLesPremieresLignes) {
    liens("c", "v", "p");
    EcrirePerso(s, "instruments", Valeur("Luth/Gong"));
    EcrirePerso(s, "dminstr", Valeur("4"));
    ouvrir(0, 0);
    EXPECT_EQ(frm.Lbl_InsCho(1).Caption(), "Gong");
    EXPECT_EQ(frm.lbl_dm(0).Caption(), "4");
    EXPECT_EQ(frm.lbl_dm(1).Caption(), "0");
    EXPECT_EQ(frm.Lbl_tot(0).Caption(), "20");  // 4 ranks, no level or carac bonus
    for (int i = 2; i < InstrumentsMax; ++i) EXPECT_FALSE(frm.cmd_plus(i).Visible()) << i;
}

// Twenty long names fill every row, and the layout check must report no overlap.
TEST_F(FrmInstrumentsTest, DispositionSansChevauchement) {
    liens("c", "v", "p");
    std::vector<std::string> noms(20, "Psaltérion");
    EcrirePerso(s, "instruments", Valeur(JoindreChamps(noms)));
    ouvrir(20, 20);
    EXPECT_EQ(ui::ProblemesDisposition(frm), std::vector<std::string>{});
}
