// The spell dictionary panel on a small set of lists and spells: the filters, the automatic
// choices, and descriptions shown and saved spell by spell.
#include <gtest/gtest.h>

#include "mainwindow/fenetre_principale.h"
#include "ui/disposition.h"

namespace {

// Replaces the shipped lists and spells with six lists over three realms and five spells. The
// blank and one-space professions, and the spell names ending in a space, check how the panel
// reads such text.
class DicTest : public FenetrePrincipaleTest {
protected:
    PnlDic& d = debut.Pnl_Dic;

    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        ExecuterSql(s, R"(
delete from listes; delete from sorts;
insert into listes values ('Aube', 'e', 'l', ''), ('Brume', 'e', 'r', ' '),
    ('Chant', 'e', 'b', 'Barde'), ('Dague', 'm', 'b', 'Barde'), ('Écho', 'm', 'l', ''),
    ('Foi', 't', 'b', 'Prêtre');
insert into sorts (liste, Niv, Lib, Description) values
    ('Aube', 1, 'Lueur ', 'Lueur (a)'), ('Aube', 1, 'Halo ', 'Halo (b)'),
    ('Aube', 3, 'Zénith ', '   '), ('Chant', 2, 'Lueur ', '  Lueur (chant)'),
    ('Dague', 1, 'Pointe ', 'Pointe (p)');
)");
        // The base is closed after seeding, so each test can see whether the panel opens it and
        // closes it again.
        s.base.fermer();
    }
    // Every entry of a list in display order, so whole lists can be compared at once.
    static std::vector<std::string> entrees(const ui::ListeDeroulante& l) {
        std::vector<std::string> out;
        for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
        return out;
    }
    // The assertion stops the test when the text is missing, instead of selecting index -1.
    void choisir(ui::ListeDeroulante& l, const std::string& texte) {
        const int i = l.chercherEntree(texte);
        ASSERT_GE(i, 0) << texte;
        l.ListIndex(i);
    }
    // Every Description in insertion order, so a save can be checked against the whole table.
    std::vector<std::string> descriptions() {
        BaseAuBesoin b(s);
        std::vector<std::string> out;
        Recordset rs = s.base.ouvrir("select Description from sorts order by rowid");
        for (; !rs.fin(); rs.suivant()) out.push_back(rs.texte("Description"));
        return out;
    }
};

}  // namespace

TEST_F(DicTest, OuvertureChoisitEssencePuisLePremierTypeDeBase) {
    debut.Pnl_Opt.Cmd_Dic.Click();
    EXPECT_TRUE(d.Visible());
    EXPECT_TRUE(s.base.estOuverte());
    // The catch-all comes first, then the three realms found in the seeded rows; Essence is chosen
    // on opening.
    EXPECT_EQ(entrees(d.Cbo_DicRoy),
              (std::vector<std::string>{"*(tous)", "Essence", "Mentalisme", "Théurgie"}));
    EXPECT_EQ(d.Cbo_DicRoy.Text(), "Essence");
    // A blank profession adds no kind; "Base X" only once.
    EXPECT_EQ(entrees(d.Cbo_DicTyp),
              (std::vector<std::string>{"*(tous)", "Base Barde", "Libre", "Réservée"}));
    EXPECT_EQ(d.Cbo_DicTyp.Text(), "Base Barde");
    // The profession's lists of every realm.
    EXPECT_EQ(entrees(d.Cbo_DicLst), (std::vector<std::string>{"*(tous)", "Chant", "Dague"}));
    // The first real list is chosen, not the catch-all.
    EXPECT_EQ(d.Cbo_DicLst.Text(), "Chant");
    // One spell: not selected, nothing shown.
    EXPECT_EQ(entrees(d.Cbo_DicSorts), (std::vector<std::string>{"Lueur "}));
    EXPECT_EQ(d.Cbo_DicSorts.ListIndex(), -1);
    EXPECT_EQ(d.Lbl_DicNbSort.Caption(), "1");
    EXPECT_EQ(d.Txt_DicDes.Text(), "");

    d.Cmd_DicPre.Click();
    EXPECT_FALSE(d.Visible());
    EXPECT_FALSE(s.base.estOuverte());  // the panel opened it
    // The base is opened from outside before the second visit, so the panel must not treat it as
    // its own.
    ASSERT_TRUE(s.OuvrirBase());
    debut.Pnl_Opt.Cmd_Dic.Click();
    d.Cmd_DicPre.Click();
    EXPECT_TRUE(s.base.estOuverte());  // someone else's: left open
}

// Each case sets the realm and then the type, and checks the lists offered. Choosing "*(tous)" as
// the type lists all six lists, even under Mentalisme.
TEST_F(DicTest, FiltresDesListes) {
    debut.Pnl_Opt.Cmd_Dic.Click();
    struct Cas {
        const char* royaume;
        const char* type;
        std::vector<std::string> listes;
    };
    // Théurgie with Base Prêtre keeps only Foi. Théurgie with Libre matches no row, which leaves
    // just "*(tous)".
    for (const Cas& c :
         {Cas{"Essence", "Libre", {"*(tous)", "Aube"}},
          {"Essence", "Réservée", {"*(tous)", "Brume"}},
          {"*(tous)", "Libre", {"*(tous)", "Aube", "Écho"}},
          {"Mentalisme", "*(tous)", {"*(tous)", "Aube", "Brume", "Chant", "Dague", "Écho", "Foi"}},
          {"Théurgie", "Base Prêtre", {"*(tous)", "Foi"}},
          {"Théurgie", "Libre", {"*(tous)"}}}) {
        SCOPED_TRACE(std::string(c.royaume) + " / " + c.type);
        choisir(d.Cbo_DicRoy, c.royaume);
        choisir(d.Cbo_DicTyp, c.type);
        EXPECT_EQ(entrees(d.Cbo_DicLst), c.listes);
        // When there is at least one real list, the first one (index 1) is chosen; otherwise the
        // catch-all at index 0 is chosen.
        EXPECT_EQ(d.Cbo_DicLst.ListIndex(), c.listes.size() > 1 ? 1 : 0);
    }
}

// Each spell keeps its own description: editing one and saving changes only that row, checked
// against the table in rowid order.
TEST_F(DicTest, ChaqueSortGardeSaDescription) {
    debut.Pnl_Opt.Cmd_Dic.Click();
    choisir(d.Cbo_DicTyp, "Libre");
    ASSERT_EQ(d.Cbo_DicLst.Text(), "Aube");
    // Spells are offered sorted by name: Halo, Lueur, Zénith.
    EXPECT_EQ(entrees(d.Cbo_DicSorts), (std::vector<std::string>{"Halo ", "Lueur ", "Zénith "}));
    // Several spells: the second one is chosen.
    EXPECT_EQ(d.Cbo_DicSorts.Text(), "Lueur ");
    EXPECT_EQ(d.Txt_DicDes.Text(), "Lueur (a)");
    // The label gives the list and the level, ending in CRLF.
    EXPECT_EQ(d.Lbl_DicDes.Caption(), "Aube Niv : 1\r\n");
    // Same list, same level, another spell.
    choisir(d.Cbo_DicSorts, "Halo ");
    EXPECT_EQ(d.Txt_DicDes.Text(), "Halo (b)");
    // Saved before moving on, so the later table check shows that only Halo's row took the edit.
    d.Txt_DicDes.Text("Halo (corrigé)");
    d.Cmd_DicEnr.Click();
    choisir(d.Cbo_DicSorts, "Lueur ");
    EXPECT_EQ(d.Txt_DicDes.Text(), "Lueur (a)");
    choisir(d.Cbo_DicSorts, "Zénith ");
    // Zénith's stored description is only spaces, so a placeholder text is shown instead.
    EXPECT_EQ(d.Txt_DicDes.Text(), "Description absente");
    d.Cmd_DicEnr.Click();  // the placeholder is stored as it is shown
    // Only the second and third rows changed; Chant's leading spaces stay, because that spell was
    // never saved.
    EXPECT_EQ(descriptions(),
              (std::vector<std::string>{"Lueur (a)", "Halo (corrigé)", "Description absente",
                                        "  Lueur (chant)", "Pointe (p)"}));

    // Every list: the two "Lueur " keep their own lists and descriptions.
    choisir(d.Cbo_DicTyp, "*(tous)");
    choisir(d.Cbo_DicLst, "*(tous)");
    // The count covers all five spells across every list, not one list.
    EXPECT_EQ(d.Lbl_DicNbSort.Caption(), "5");
    std::vector<std::string> vus;
    for (int i = 0; i < d.Cbo_DicSorts.ListCount(); ++i) {
        if (d.Cbo_DicSorts.List(i) != "Lueur ") continue;
        d.Cbo_DicSorts.ListIndex(i);
        vus.push_back(d.Lbl_DicDes.Caption() + d.Txt_DicDes.Text());
    }
    // Sorted, because the order of the two "Lueur " entries in the list is not what is tested.
    std::sort(vus.begin(), vus.end());
    EXPECT_EQ(vus, (std::vector<std::string>{"Aube Niv : 1\r\nLueur (a)",
                                             "Chant Niv : 2\r\nLueur (chant)"}));
}

// Three saves that must do nothing: no spell selected, a list with no spell, and an empty text;
// the table must end as it started.
TEST_F(DicTest, EnregistrerSansSortOuSansTexteNeFaitRien) {
    debut.Pnl_Opt.Cmd_Dic.Click();
    const std::vector<std::string> avant = descriptions();
    ASSERT_EQ(d.Cbo_DicSorts.ListIndex(), -1);  // "Chant" has one spell, not selected
    d.Txt_DicDes.Text("perdu");
    d.Cmd_DicEnr.Click();
    choisir(d.Cbo_DicTyp, "Réservée");  // "Brume": no spell at all
    EXPECT_EQ(d.Lbl_DicNbSort.Caption(), "0");
    d.Txt_DicDes.Text("perdu");
    d.Cmd_DicEnr.Click();
    choisir(d.Cbo_DicTyp, "Libre");
    // Libre selects Aube with a spell chosen, so only the empty text stops this save.
    d.Txt_DicDes.Text("");
    d.Cmd_DicEnr.Click();
    EXPECT_EQ(descriptions(), avant);
}

// Each layout problem of the open panel is reported as its own failure.
TEST_F(DicTest, Disposition) {
    debut.Pnl_Opt.Cmd_Dic.Click();
    for (const std::string& p : ui::ProblemesDisposition(debut)) ADD_FAILURE() << p;
}
