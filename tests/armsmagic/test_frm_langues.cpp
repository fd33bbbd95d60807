// The languages window, headless and driven by its events: the reset once per character, naming
// placeholders, new languages, buying ranks, "<- Précédent", an edition, more than ten languages,
// the self-playing fill and the layout.
#include "armes_test.h"
#include "armsmagic/frm_langues.h"
#include "ui/disposition.h"

namespace {

const std::string initiale = "Vandrique/10/10/Commun/8/7/X/7/6/X/6/5/";

class FrmLanguesTest : public ArmesTest {
protected:
    FrmLangues frm{s, sequence};
    ui::Fenetre frm_dev_prim{"frm_dev_prim"};  // the hub that opens the window

    void SetUp() override {
        ArmesTest::SetUp();
        sequence.enregistrer(frm);
        sequence.enregistrer(frm_dev_prim);
        s.PdevPrim = 7;
    }
    // The hub opens the window for the first time for this character.
    void ouvrir(const std::string& langues, bool hasard = false) {
        EcrirePerso(s, "langues", Valeur(langues));
        s.ModeHasard = hasard;
        s.PremFoisLangues = true;
        frm_dev_prim.Show();
        sequence.Ouvrir(frm_dev_prim, "Frm_langues");
    }
    // Rows 0 to 9 as shown: "name rank-text", empty rows as "".
    std::vector<std::string> lignes() {
        std::vector<std::string> v;
        for (int k = 0; k < 10; ++k) {
            const std::string nom = frm.Lbl_LanC(k).Caption();
            v.push_back(nom.empty() && frm.Lbl_LanVal(k).Caption().empty()
                            ? ""
                            : nom + " " + frm.Lbl_LanVal(k).Caption());
        }
        return v;
    }
    void selectionner(const std::string& langue) {
        const int i = frm.Lst_landis.chercherEntree(langue);
        ASSERT_GE(i, 0) << langue;
        frm.Lst_landis.ListIndex(i);
    }
};

}  // namespace

TEST_F(FrmLanguesTest, InitialisationDepuisLaChaine) {
    s.NbLangues = 4;
    ouvrir(initiale);
    EXPECT_EQ(frm.Caption(), "Choix des langues");
    EXPECT_FALSE(s.PremFoisLangues);
    EXPECT_TRUE(frm.Visible());
    EXPECT_FALSE(frm_dev_prim.Visible());
    EXPECT_EQ(lignes(), (std::vector<std::string>{"Vandrique 10/10", "Commun 8/7", "X 7/6",
                                                  "X 6/5", "", "", "", "", "", ""}));
    EXPECT_EQ(frm.Lbl_glan.Caption(), "2");
    EXPECT_EQ(frm.Lbl_Cou.Caption(), "3");
    EXPECT_EQ(frm.lbl_pdev.Caption(), "7");
    EXPECT_EQ(frm.Lst_landis.ListCount(), 14);
    EXPECT_EQ(frm.Lst_landis.ListIndex(), 0);
    EXPECT_EQ(frm.Lst_landis.Text(), "Corbelais");
    EXPECT_EQ(frm.Lst_landis.chercherEntree("Vandrique"), -1);
    EXPECT_EQ(s.NbLangues, 4);
}

TEST_F(FrmLanguesTest, PlaceholderNommeDepuisLaListe) {
    ouvrir(initiale);
    selectionner("Liorin");
    frm.Lbl_LanC(2).Click();
    EXPECT_EQ(frm.Lbl_LanC(2).Caption(), "Liorin");
    EXPECT_EQ(frm.Lbl_LanVal(2).Caption(), "7/6");
    EXPECT_EQ(frm.Lbl_glan.Caption(), "1");
    EXPECT_EQ(frm.Lst_landis.chercherEntree("Liorin"), -1);
    EXPECT_EQ(frm.Lst_landis.ListIndex(), 0);
    EXPECT_EQ(langues(), "Vandrique/10/10/Commun/8/7/Liorin/7/6/X/6/5/");

    // Not a placeholder, an empty row: nothing happens.
    frm.Lbl_LanC(0).Click();
    frm.Lbl_LanC(6).Click();
    EXPECT_EQ(langues(), "Vandrique/10/10/Commun/8/7/Liorin/7/6/X/6/5/");
    EXPECT_EQ(frm.Lst_landis.ListCount(), 13);

    frm.Lbl_LanC(3).Click();  // the first entry, Corbelais
    EXPECT_EQ(langues(), "Vandrique/10/10/Commun/8/7/Liorin/7/6/Corbelais/6/5/");
    EXPECT_EQ(frm.Lbl_glan.Caption(), "0");
}

TEST_F(FrmLanguesTest, NouvellesLanguesEtRangsAchetes) {
    ouvrir(initiale);
    selectionner("Thessar");
    frm.Cmd_new.Click();
    EXPECT_EQ(lignes()[4], "Thessar 0/0");
    EXPECT_EQ(s.NbLangues, 5);
    EXPECT_EQ(s.PdevPrim, 7);  // adding costs nothing
    EXPECT_EQ(frm.Lst_landis.chercherEntree("Thessar"), -1);

    // Each "+" costs 3 (Guerrier's Linguistique) while the points last and the rank is below 10.
    struct Appui {
        int bouton;
        const char* ligne;
        int pdev;
    };
    for (const Appui& a : std::initializer_list<Appui>{{4, "Thessar 1/0", 4},
                                                       {14, "Thessar 1/1", 1},
                                                       {14, "Thessar 1/1", 1},
                                                       {9, "Thessar 1/1", 1}}) {
        SCOPED_TRACE(a.bouton);
        frm.Cmd_Plus(a.bouton).Click();
        EXPECT_EQ(lignes()[4], a.ligne);
        EXPECT_EQ(s.PdevPrim, a.pdev);
        EXPECT_EQ(frm.lbl_pdev.Caption(), std::to_string(a.pdev));
    }
    s.PdevPrim = 30;
    frm.Cmd_Plus(10).Click();  // written Vandrique already 10
    frm.Cmd_Plus(2).Click();   // a placeholder's spoken rank
    EXPECT_EQ(s.PdevPrim, 27);
    EXPECT_EQ(langues(), "Vandrique/10/10/Commun/8/7/X/8/6/X/6/5/Thessar/1/1/");

    // Up to ten languages.
    while (frm.Lst_landis.ListCount() > 0 && s.NbLangues < 10) frm.Cmd_new.Click();
    EXPECT_EQ(s.NbLangues, 10);
    const int restantes = frm.Lst_landis.ListCount();
    frm.Cmd_new.Click();
    EXPECT_EQ(s.NbLangues, 10);
    EXPECT_EQ(frm.Lst_landis.ListCount(), restantes);
    EXPECT_EQ(lignes()[9], "Korrique 0/0");
}

TEST_F(FrmLanguesTest, PrecedentRetourneAuDeveloppement) {
    s.LanguesAChoisir = true;
    ouvrir(initiale, true);
    const size_t des = t.des->desLances().size();
    frm.Lst_landis.ListIndex(2);
    frm.Command2.Click();
    EXPECT_TRUE(s.LanguesChoisies);
    EXPECT_FALSE(s.LanguesAChoisir);
    EXPECT_FALSE(frm.Visible());
    EXPECT_TRUE(frm_dev_prim.Visible());

    // Opened again at the next level: the new points show, nothing is reset or drawn again.
    s.PdevPrim = 12;
    sequence.Ouvrir(frm_dev_prim, "Frm_langues");
    EXPECT_EQ(frm.lbl_pdev.Caption(), "12");
    EXPECT_EQ(frm.Lst_landis.ListIndex(), 2);
    EXPECT_EQ(t.des->desLances().size(), des);
}

TEST_F(FrmLanguesTest, EditionCompteLesLanguesDeLaChaine) {
    s.ModeEdition = true;
    s.NbLangues = 0;
    EcrirePerso(s, "nblan", Valeur(7));
    ouvrir("Vandrique/10/10/Commun/8/7/X/3/2/");
    EXPECT_EQ(s.NbLangues, 3);
    EXPECT_EQ(frm.Lbl_glan.Caption(), "1");
    frm.Lbl_LanC(2).Click();
    EXPECT_EQ(frm.Lbl_glan.Caption(), "0");
    EXPECT_EQ(langues(), "Vandrique/10/10/Commun/8/7/Corbelais/3/2/");
}

TEST_F(FrmLanguesTest, PlusDeDixLanguesLaSuiteResteIntacte) {
    // A background can give more than ten: the window shows and changes the first ten only.
    std::string texte = "Vandrique/10/10/Commun/8/7/";
    for (const char* l : {"A", "B", "C", "D", "E", "F", "G"}) texte += l + std::string("/1/1/");
    texte += "X/10/10/H/4/4/X/10/10/";
    ouvrir(texte);
    EXPECT_EQ(s.NbLangues, 12);
    EXPECT_EQ(lignes()[9], "X 10/10");
    EXPECT_EQ(frm.Lbl_glan.Caption(), "1");
    frm.Cmd_Plus(18).Click();  // written rank of row 8
    frm.Lbl_LanC(9).Click();
    frm.Cmd_new.Click();
    EXPECT_EQ(s.PdevPrim, 4);
    EXPECT_EQ(langues(),
              "Vandrique/10/10/Commun/8/7/A/1/1/B/1/1/C/1/1/D/1/1/E/1/1/F/1/1/"
              "G/1/2/Corbelais/10/10/H/4/4/X/10/10/");
}

TEST_F(FrmLanguesTest, RemplissageAuHasardJusquaDixLangues) {
    // k = 0, 1: known rows, new languages (Corbelais, Félique); k = 2, 3: the placeholders
    // (Gravelot, Kaldique); k = 4 to 7: new (Korrique, Liorin, Lunéen, Marchois); k = 8, 9: ten
    // languages known, the draws change nothing.
    t.des->ajouterFaces({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ouvrir(initiale, true);
    EXPECT_EQ(t.des->restantes(), 0u);
    EXPECT_EQ(langues(),
              "Vandrique/10/10/Commun/8/7/Gravelot/7/6/Kaldique/6/5/Corbelais/0/0/Félique/0/0/"
              "Korrique/0/0/Liorin/0/0/Lunéen/0/0/Marchois/0/0/");
    EXPECT_EQ(s.NbLangues, 10);
    EXPECT_EQ(s.PdevPrim, 7);
    EXPECT_EQ(frm.Lbl_glan.Caption(), "0");
    EXPECT_EQ(lignes()[9], "Marchois 0/0");
}

TEST_F(FrmLanguesTest, DispositionSansChevauchement) {
    ouvrir(initiale, true);
    EXPECT_EQ(ui::ProblemesDisposition(frm), std::vector<std::string>{});
}
