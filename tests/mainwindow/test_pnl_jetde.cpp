// The dice panel: custom die rules, the two tens, the record high and low.
#include <gtest/gtest.h>

#include "mainwindow/fenetre_principale.h"

namespace {

// Every test starts with the dice panel opened from the options, which also opens the base.
class JetDeTest : public FenetrePrincipaleTest {
protected:
    PnlJetDe& d = debut.Pnl_JetDe;

    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        debut.Pnl_Opt.Cmd_JetDe.Click();
    }
    // Text of result label i; for the simple dice, the label shares its index with the button that
    // fills it.
    std::string res(int i) { return d.Lbl_Res(i).Caption(); }
};

}  // namespace

TEST_F(JetDeTest, OuvertureDepuisLesOptions) {
    EXPECT_TRUE(d.Visible());
    EXPECT_TRUE(s.base.estOuverte());
    d.Cmd_JetDePre.Click();
    EXPECT_FALSE(d.Visible());
    EXPECT_FALSE(s.base.estOuverte());  // the panel opened it, so it closes it
}

TEST_F(JetDeTest, DesSimples) {
    struct Cas {
        int bouton;
        int face;
        const char* attendu;
    };
    // Each case queues one face on the scripted dice, clicks one button and reads the label of the
    // same index; the queued face is shown unchanged.
    for (Cas c : {Cas{12, 4, "4"},
                  {13, 1, "1"},
                  {14, 8, "8"},
                  {15, 10, "10"},
                  {1, 12, "12"},
                  {16, 20, "20"},
                  {17, 7, "7"}}) {
        t.des->ajouterFace(c.face);
        d.Cmd_Jet(c.bouton).Click();
        EXPECT_EQ(res(c.bouton), c.attendu) << c.bouton;
    }
    // Faces 10 and 1 are queued for the two tens; the labels read 9 and 0, so each face is shown
    // one lower.
    t.des->ajouterFaces({10, 1});
    d.Cmd_Jet(PnlJetDe::Jet::DeuxDix).Click();
    EXPECT_EQ(res(PnlJetDe::Res::PremierDix), "9");  // two digits 0 to 9, never 10
    EXPECT_EQ(res(PnlJetDe::Res::SecondDix), "0");
}

// Each case fills the faces and the modifier, and queues a face only when a die should be thrown.
// It then checks the result and what both boxes read afterwards. restantes() at zero proves that
// exactly the queued faces were used.
TEST_F(JetDeTest, DePersonnalise) {
    struct Cas {
        const char* faces;
        const char* mod;
        int face;
        const char* attendu;
        const char* facesApres;
        const char* modApres;
    };
    // First case: face 3 plus modifier 2 gives 5, and both boxes keep their text.
    for (Cas c : {Cas{"6", "2", 3, "5", "6", "2"},
                  {"", "4", 0, "5", "", "4"},         // 0 faces: no die, 1 + modifier
                  {"abc", "0", 7, "7", "10", "0"},    // reset to a d10
                  {"10", "-3", 1, "-2", "10", "-3"},  // negative modifier
                  {"10", "", 10, "10", "10", "0"},    // empty modifier reads 0
                  {"10", "x", 10, "10", "10", "0"}}) {
        SCOPED_TRACE(std::string(c.faces) + " / " + c.mod);
        d.Txt_DeFac.Text(c.faces);
        d.Txt_DeMod.Text(c.mod);
        if (c.face > 0) t.des->ajouterFace(c.face);
        d.Cmd_Jet(PnlJetDe::Jet::Personnalise).Click();
        EXPECT_EQ(res(PnlJetDe::Res::Personnalise), c.attendu);
        EXPECT_EQ(d.Txt_DeFac.Text(), c.facesApres);
        EXPECT_EQ(d.Txt_DeMod.Text(), c.modApres);
        EXPECT_EQ(t.des->restantes(), 0u);
    }
}

// Faces must be 1 to 32767 and the modifier -32768 to 32767. Out of range, no die is thrown, the
// result is blank and the status line names the field.
TEST_F(JetDeTest, DePersonnaliseHorsLimitesRefuse) {
    const std::string faces = "Nombre de faces hors limites (1 à 32767)";
    const std::string modificateur = "Modificateur hors limites (-32768 à 32767)";
    struct Cas {
        const char* faces;
        const char* mod;
        int face;             // 0: no die is thrown
        const char* attendu;  // the result label afterwards
        std::string statut;   // the status line afterwards
    };
    // The edges are accepted: 32767 faces with face 32767, and modifier -32768 with face 1 giving
    // -32767. One past either edge is refused.
    const Cas cas[] = {
        {"1", "0", 1, "1", ""},
        {"32767", "0", 32767, "32767", ""},
        {"32768", "0", 0, "", faces},
        {"99999", "0", 0, "", faces},
        {"10", "-32768", 1, "-32767", ""},
        {"10", "32767", 10, "32777", ""},
        {"10", "-32769", 0, "", modificateur},
        {"6", "40000", 0, "", modificateur},
        {"32768", "40000", 0, "", faces},  // the faces are read first
        {"", "3", 0, "4", ""},             // as before: no die, 1 + modifier
        {"abc", "0", 7, "7", ""},          // as before: a d10
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.faces) + " / " + c.mod);
        // Result and status are primed with known values, so a refused throw is seen to blank the
        // result and a good one to leave the status empty.
        d.Lbl_Res(PnlJetDe::Res::Personnalise).Caption("99");
        debut.Lbl_inf.Caption("");
        d.Txt_DeFac.Text(c.faces);
        d.Txt_DeMod.Text(c.mod);
        if (c.face > 0) t.des->ajouterFace(c.face);
        // Counting thrown dice before the click shows that a refused case throws none and an
        // accepted one throws exactly one.
        const size_t lances = t.des->desLances().size();
        d.Cmd_Jet(PnlJetDe::Jet::Personnalise).Click();
        EXPECT_EQ(res(PnlJetDe::Res::Personnalise), c.attendu);
        EXPECT_EQ(debut.Lbl_inf.Caption(), c.statut);
        EXPECT_EQ(t.des->desLances().size(), lances + (c.face > 0 ? 1 : 0));
        EXPECT_EQ(t.des->restantes(), 0u);
    }
}

// The records outlive the panel: after DeMax and DeMin are zeroed, reopening brings back 200 and
// -105.
TEST_F(JetDeTest, RecordConserveEntreDeuxOuvertures) {
    using Res = PnlJetDe::Res;
    ui::Bouton& sansLimite = d.Cmd_Jet(PnlJetDe::Jet::SansLimite);
    t.des->ajouterFaces({99, 96, 5});  // 200
    sansLimite.Click();
    EXPECT_EQ(res(Res::SansLimite), "200");
    t.des->ajouterFaces({2, 97, 10});  // −105
    sansLimite.Click();
    EXPECT_EQ(res(Res::RecordHaut), "200");
    EXPECT_EQ(res(Res::RecordBas), "-105");
    t.des->ajouterFaces({50});
    sansLimite.Click();
    EXPECT_EQ(res(Res::SansLimite), "50");
    EXPECT_EQ(res(Res::RecordHaut), "200");
    d.Cmd_JetDePre.Click();

    // Zeroed so the values seen after reopening must come from what the panel stored, not from
    // what the session still held.
    s.DeMax = 0;
    s.DeMin = 0;
    debut.Pnl_Opt.Cmd_JetDe.Click();
    EXPECT_EQ(s.DeMax, 200);
    EXPECT_EQ(s.DeMin, -105);
    d.Cmd_JetDePre.Click();  // closing without a roll writes back what was read
    debut.Pnl_Opt.Cmd_JetDe.Click();
    EXPECT_EQ(s.DeMax, 200);
    EXPECT_EQ(s.DeMin, -105);
}

// A real run of 100000 rolls: the records must reach at least 96 and at most 4, and both the chart
// and its label are shown.
TEST_F(JetDeTest, CentMilleJets) {
    d.Cmd_Jet(PnlJetDe::Jet::CentMille).Click();
    EXPECT_EQ(res(PnlJetDe::Res::NombreJets), "100000");
    EXPECT_GE(s.DeMax, 96);
    EXPECT_LE(s.DeMin, 4);
    EXPECT_GE(services.rafraichissements, 500);  // the display moved every 200 rolls
    EXPECT_TRUE(d.Pic_Histo.Visible());
    EXPECT_TRUE(d.Lbl_Histo.Visible());

    // A scripted run: every roll 50, one full bar, the mean and the records below it.
    for (int i = 0; i < 100000; ++i) t.des->ajouterFace(50);
    // Every roll of this second run is 50, from the queue just filled.
    d.Cmd_Jet(PnlJetDe::Jet::CentMille).Click();
    // The mean of a constant run is 50, written with a comma; the records stay those of the first
    // run, since 50 beats neither.
    EXPECT_EQ(d.Lbl_Histo.Caption(), "Moyenne : 50,00   Record : " + std::to_string(s.DeMax) +
                                         " / " + std::to_string(s.DeMin));
    int barres = 0;
    for (const ui::Trace& tr : d.Pic_Histo.Dessin())
        if (tr.forme == ui::Trace::Forme::Rectangle) ++barres;
    EXPECT_EQ(barres, 1);
    // The calendar takes the chart's place while shown.
    d.Cmd_Niv.Click();
    // The chart hides while the calendar is shown and comes back when it is clicked again.
    EXPECT_FALSE(d.Pic_Histo.Visible());
    d.Cmd_Niv.Click();
    EXPECT_TRUE(d.Pic_Histo.Visible());
}

// Classes are 10 wide and start at -100, clamped to 0..29. For example, -91 falls in 0, -90 starts
// 1, 0 to 9 give 10, 189 gives 28, and 190 and above share 29.
TEST(Histogramme, ClassesEtHauteurs) {
    for (auto [r, c] : {std::pair{-5000, 0},
                        {-91, 0},
                        {-90, 1},
                        {0, 10},
                        {9, 10},
                        {100, 20},
                        {189, 28},
                        {190, 29},
                        {9999, 29}})
        EXPECT_EQ(StatistiquesJets::classe(r), c) << r;
    // 99999 rolls of 55 and one of 400 give two bars: the tall one fills the height, and the
    // single roll still gets one pixel.
    StatistiquesJets st;
    for (int i = 0; i < 99999; ++i) st.ajouter(55);
    st.ajouter(400);  // one long chain in 100 000 still shows
    std::vector<ui::Rectangle> barres;
    for (const ui::Trace& tr : TracesHistogramme(st, 340, 140))
        if (tr.forme == ui::Trace::Forme::Rectangle) barres.push_back(tr.r);
    ASSERT_EQ(barres.size(), 2u);
    // On a 340 by 140 chart, a full bar runs from y 4 down to 124, leaving 16 below it.
    EXPECT_EQ(barres[0].y, 4);  // the tallest reaches the top margin
    EXPECT_EQ(barres[0].bas(), 140 - 16);
    EXPECT_EQ(barres[1].hauteur, 1);
    EXPECT_LT(barres[0].x, barres[1].x);
    EXPECT_LE(barres[1].droite(), 340);
}
