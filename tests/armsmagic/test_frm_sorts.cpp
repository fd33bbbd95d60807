// The spell lists window, headless and driven by its events: the reset for a character, the
// kinds a class sees, "+" with its prices and limits, the 20th DM, "<- Précédent" and what it
// hands to the level end, a stored list restored, the spells panel, the random fill and the
// layout.
#include "armsmagic/frm_sorts.h"
#include "core/texte.h"
#include "sorts_test.h"
#include "ui/disposition.h"

namespace {

class FrmSortsTest : public SortsTest {
protected:
    FrmSorts frm{s, sequence};
    ui::Fenetre frm_dev_prim{"frm_dev_prim"};

    void SetUp() override {
        SortsTest::SetUp();
        sequence.enregistrer(frm);
        sequence.enregistrer(frm_dev_prim);
    }
    void ouvrir(int pdev, bool premiere = true) {
        s.PdevPrim = static_cast<int16_t>(pdev);
        s.PremFoisSorts = premiere;
        frm_dev_prim.Show();
        sequence.Ouvrir(frm_dev_prim, "Frm_sorts");
    }
    static std::vector<std::string> entrees(const ui::ControleListe& l) {
        std::vector<std::string> v;
        for (int i = 0; i < l.ListCount(); ++i) v.push_back(l.List(i));
        return v;
    }
    void choisir(ui::ControleListe& l, const std::string& texte) {
        const int i = l.chercherEntree(texte);
        ASSERT_GE(i, 0) << texte;
        l.ListIndex(i);
    }
};

}  // namespace

TEST_F(FrmSortsTest, ReinitialisationPourUnMagicien) {
    profession("Magicien");
    ouvrir(30);
    EXPECT_EQ(frm.Caption(), "Listes de sorts");
    EXPECT_FALSE(s.PremFoisSorts);
    EXPECT_EQ(entrees(frm.Cbo_Roy), std::vector<std::string>{"Essence"});
    EXPECT_FALSE(frm.Cbo_Roy.Enabled());
    EXPECT_EQ(entrees(frm.Cbo_Typ),
              (std::vector<std::string>{"Libre", "Réservée", "Base Magicien"}));
    EXPECT_EQ(frm.Cbo_Lst.Text(), "Détection de l'essence");
    EXPECT_EQ(frm.Lbl_app.Caption(), "Détection de l'essence");
    EXPECT_EQ(frm.Lbl_Por.Caption(), "B");
    EXPECT_EQ(frm.lbl_dm.Caption(), "0");
    EXPECT_EQ(frm.Lbl_Pdev.Caption(), "30");
    EXPECT_EQ(frm.listePanneau(), "Détection de l'essence");
    EXPECT_EQ(frm.Lst_Sorts.List(0), "01 Détection de la magie ");
    // The base kind is not restricted to the realm.
    choisir(frm.Cbo_Typ, "Base Magicien");
    EXPECT_EQ(frm.Cbo_Lst.List(0), "Lois des éléments");
    EXPECT_TRUE(ui::ProblemesDisposition(frm).empty());
}

TEST_F(FrmSortsTest, ClasseNSansReserveeEtUneSeulePressionParNiveau) {
    profession("Guerrier");  // class n, cost 20
    ecrire("sorts", "Détection de l'essence!");
    ecrire("portions", "A!");
    ouvrir(10);
    EXPECT_EQ(entrees(frm.Cbo_Typ), std::vector<std::string>{"Libre"});
    choisir(frm.Cbo_Roy, "Essence");
    // The known list gives IMP: it cannot be taken.
    choisir(frm.Cbo_Lst, "Détection de l'essence");
    EXPECT_EQ(frm.Lbl_app.Caption(), "");
    EXPECT_EQ(frm.Lbl_Por.Caption(), "");
    choisir(frm.Cbo_Lst, "Boucliers runiques");
    EXPECT_EQ(frm.Lbl_Por.Caption(), "A");
    frm.Cmd_plus.Click();  // 10 points: not enough, still counted
    EXPECT_EQ(frm.dm(), 0);
    EXPECT_EQ(s.NbListesNiv, 1);
    s.PdevPrim = 40;
    frm.Show();
    frm.Cmd_plus.Click();  // refused: one press per level
    EXPECT_EQ(frm.dm(), 0);
    EXPECT_EQ(s.NbListesNiv, 1);
    EXPECT_EQ(frm.Lst_con.Text(), "Détection de l'essence");
    frm.Lst_con.ListIndex(0);
    EXPECT_EQ(frm.Lbl_typ.Caption(), "Libre Essence");
}

TEST_F(FrmSortsTest, PrecedentTransmetLaListeALaFinDeNiveau) {
    profession("Magicien");
    s.BonusCarac[8] = 4;  // EM, read only when the character's own realm is E
    ecrire("royaume", "E");
    ouvrir(30);
    for (int i = 0; i < 3; ++i) frm.Cmd_plus.Click();
    EXPECT_EQ(frm.lbl_dm.Caption(), "3");
    EXPECT_EQ(frm.Lbl_cha.Caption(), "19");
    EXPECT_EQ(s.PdevPrim, 27);
    EXPECT_FALSE(frm.Cbo_Typ.Enabled());
    EXPECT_FALSE(frm.Cbo_Lst.Enabled());
    frm.Cmd_q.Click();
    EXPECT_EQ(champ("sort actuel"), "Détection de l'essence/3");
    EXPECT_TRUE(s.ApprSortEnCours);
    EXPECT_EQ(s.ApprSortChance, 19);
    EXPECT_EQ(s.ApprSortListe, "Détection de l'essence");
    EXPECT_EQ(s.ApprSortPct, "B");
    EXPECT_TRUE(frm_dev_prim.Visible());
    EXPECT_FALSE(frm.Visible());

    // The level end succeeds: 19 + 82 > 100.
    t.des->ajouterFace(82);
    ReglerApprentissageSort(s);
    EXPECT_EQ(champ("sorts"), "Détection de l'essence!");
    EXPECT_EQ(champ("portions"), "B!");
    EXPECT_EQ(champ("sort actuel"), "");

    // The next level: the known list and its next portion.
    s.NbListesNiv = 0;
    ouvrir(10, false);
    EXPECT_EQ(entrees(frm.Lst_con), std::vector<std::string>{"Détection de l'essence"});
    EXPECT_EQ(frm.Lbl_app.Caption(), "Détection de l'essence");
    EXPECT_EQ(frm.Lbl_Por.Caption(), "D");
    EXPECT_TRUE(frm.Cbo_Typ.Enabled());
    // Leaving without DM hands nothing on.
    frm.Cmd_q.Click();
    EXPECT_FALSE(s.ApprSortEnCours);
    EXPECT_EQ(s.ApprSortListe, "");
    EXPECT_EQ(s.ApprSortPct, "");
}

// Lists that cannot be stored hand the hub back its points and presses and nothing for the level
// end; the window shows the stored lists when it opens again, and the same purchase is then kept.
TEST_F(FrmSortsTest, PrecedentRefuseParLaBaseRendLesPointsEtNeTransmetRien) {
    profession("Magicien");
    ouvrir(30);
    for (int i = 0; i < 3; ++i) frm.Cmd_plus.Click();
    EXPECT_EQ(cliquerSansEnregistrer(frm.Cmd_q),
              "Les listes de sorts n'ont pas pu être enregistrées dans la base : rien n'est "
              "acheté.");
    EXPECT_TRUE(frm_dev_prim.Visible());
    EXPECT_EQ(s.PdevPrim, 30);
    EXPECT_EQ(s.NbListesNiv, 0);
    EXPECT_FALSE(s.ApprSortEnCours);
    EXPECT_EQ(champ("sort actuel"), "");

    sequence.Ouvrir(frm_dev_prim, "Frm_sorts");
    EXPECT_EQ(frm.dm(), 0);
    EXPECT_EQ(frm.Lbl_Pdev.Caption(), "30");
    for (int i = 0; i < 3; ++i) frm.Cmd_plus.Click();
    frm.Cmd_q.Click();
    EXPECT_EQ(champ("sort actuel"), "Détection de l'essence/3");
    EXPECT_EQ(s.PdevPrim, 27);
    EXPECT_EQ(s.NbListesNiv, 3);
    EXPECT_TRUE(s.ApprSortEnCours);
}

TEST_F(FrmSortsTest, VingtiemeDmAcquiertEtLibereLesSelecteurs) {
    profession("Magicien");
    ecrire("sort actuel", "Portes de l'essence/18");
    ouvrir(30);
    EXPECT_EQ(frm.Lbl_app.Caption(), "Portes de l'essence");
    EXPECT_EQ(frm.Lbl_Por.Caption(), "B");  // restored from the list's kind
    EXPECT_FALSE(frm.Cbo_Lst.Enabled());
    frm.Cmd_plus.Click();
    frm.Cmd_plus.Click();
    EXPECT_EQ(frm.dm(), 0);
    EXPECT_EQ(entrees(frm.Lst_con), std::vector<std::string>{"Portes de l'essence"});
    EXPECT_EQ(entrees(frm.Lst_por), std::vector<std::string>{"B"});
    EXPECT_TRUE(frm.Cbo_Lst.Enabled());
    EXPECT_EQ(frm.Lbl_app.Caption(), frm.Cbo_Lst.Text());
    frm.Cmd_q.Click();
    EXPECT_EQ(champ("sorts"), "Portes de l'essence!");
    EXPECT_EQ(champ("portions"), "B!");
    EXPECT_EQ(champ("sort actuel"), "");
    EXPECT_FALSE(s.ApprSortEnCours);
    EXPECT_EQ(s.PdevPrim, 28);
}

TEST_F(FrmSortsTest, SortsEtDescriptions) {
    profession("Magicien");
    ExecuterSql(s, "delete from sorts where liste = ?", {Valeur("Détection de l'essence")});
    ExecuterSql(s, "insert into sorts (liste, Niv, Lib, Description) values (?, ?, ?, ?)",
                {Valeur("Détection de l'essence"), Valeur(3), Valeur("Vue"), Valeur(" Voir. ")});
    ExecuterSql(s, "insert into sorts (liste, Niv, Lib, Description) values (?, ?, ?, ?)",
                {Valeur("Détection de l'essence"), Valeur(5), Valeur(""), Valeur("")});
    ouvrir(30);
    EXPECT_EQ(entrees(frm.Lst_Sorts), (std::vector<std::string>{"03 Vue", "Non détaillé"}));
    frm.Lst_Sorts.ListIndex(0);
    EXPECT_EQ(frm.Txt_Des.Text(), "Voir.");
    frm.Lst_Sorts.ListIndex(1);
    EXPECT_EQ(frm.Txt_Des.Text(), "Description Absente");
    frm.Lst_Sorts.DblClick();
    EXPECT_TRUE(frm.panneauAgrandi());
    EXPECT_EQ(frm.Pnl_Sorts.Width(), frm.Width());
    frm.Txt_Des.DblClick();
    EXPECT_FALSE(frm.panneauAgrandi());
    EXPECT_TRUE(ui::ProblemesDisposition(frm).empty());

    ExecuterSql(s, "delete from sorts where liste = ?", {Valeur("Boucliers runiques")});
    choisir(frm.Cbo_Lst, "Boucliers runiques");
    EXPECT_EQ(entrees(frm.Lst_Sorts), std::vector<std::string>{"Liste non détaillée"});

    int appels = 0;
    frm.surMiseAJour = [&] { ++appels; };
    frm.Cmd_Maj.Click();
    EXPECT_EQ(appels, 1);
}

TEST_F(FrmSortsTest, RemplissageAuHasard) {
    profession("Magicien");
    s.ModeHasard = true;
    s.Opt[8] = true;
    // Realm (one entry), kind De(10): 1–2 the first of three, then the list: the second.
    t.des->ajouterFaces({1, 1, 2});
    ouvrir(25);
    EXPECT_EQ(frm.Cbo_Typ.Text(), "Libre");
    EXPECT_EQ(frm.Lbl_app.Caption(), "Boucliers runiques");
    // F = 1: "+" while the points are above 17.
    EXPECT_EQ(frm.dm(), 8);
    EXPECT_EQ(s.PdevPrim, 17);
    // Coming back never re-rolls.
    const size_t des = t.des->desLances().size();
    frm.Cmd_q.Click();
    ouvrir(25, false);
    EXPECT_EQ(t.des->desLances().size(), des);
}
