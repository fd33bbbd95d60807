// The weapons and armour window, headless and driven by its events: the reset once per
// character, the categories in the slots and "Recommencer", moving weapons and armours, the
// information line, the refusals and the storing of "Suivant ->", the self-playing fill and the
// layout.
#include "armes_test.h"
#include "armsmagic/frm_choixarmes.h"
#include "ui/disposition.h"

namespace {

class FrmChoixarmesTest : public ArmesTest {
protected:
    FrmChoixarmes frm{s, sequence};
    ui::Fenetre frm_dev_prim{"frm_dev_prim"};  // the next window of the chain

    void SetUp() override {
        ArmesTest::SetUp();
        sequence.enregistrer(frm);
        sequence.enregistrer(frm_dev_prim);
    }
    // The window's first activation for this character.
    void ouvrir(bool hasard = false) {
        frm.Hide();
        s.ModeHasard = hasard;
        s.PremFoisArmes = true;
        frm.Show();
    }
    // The user clicks the entry `nom` of a list.
    static void cliquer(ui::Liste& liste, const std::string& nom) {
        const int i = liste.chercherEntree(nom);
        ASSERT_GE(i, 0) << nom;
        liste.ListIndex(i);
    }
    static std::vector<std::string> entrees(const ui::Liste& liste) {
        std::vector<std::string> v;
        for (int i = 0; i < liste.ListCount(); ++i) v.push_back(liste.List(i));
        return v;
    }
    std::vector<std::string> creneaux() {
        std::vector<std::string> v;
        for (int i = 0; i < 6; ++i) v.push_back(frm.txt_arm(i).Text());
        return v;
    }
    // Slots 1..6: 2 Mains, Arcs, Contondante 1 Main, Hast, Jet, Tranchante 1 Main.
    void placerTout() {
        while (frm.lst_cat.ListCount() > 0) frm.lst_cat.ListIndex(0);
    }
    void choisirArme(const std::string& nom) {
        cliquer(frm.lst_arm, nom);
        frm.cmd_add.Click();
    }
    void choisirArmure(const std::string& nom) {
        cliquer(frm.Lst_armu, nom);
        frm.Cmd_ArmuAdd.Click();
    }
};

const std::vector<std::string> categoriesTriees = {"2 Mains", "Arcs", "Contondante 1 Main",
                                                   "Hast",    "Jet",  "Tranchante 1 Main"};
const std::vector<std::string> creneauxVides(6, "");

}  // namespace

TEST_F(FrmChoixarmesTest, InitialisationUneFoisParPersonnage) {
    ouvrir();
    EXPECT_EQ(frm.Caption(), "choix des armes");
    EXPECT_FALSE(s.PremFoisArmes);
    EXPECT_TRUE(t.des->desLances().empty());
    EXPECT_EQ(entrees(frm.lst_cat), categoriesTriees);
    EXPECT_EQ(creneaux(), creneauxVides);
    const char* couts[] = {"1/3", "2/4", "2/5", "2/6", "3/7", "4"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(frm.Lbl_num(i).Caption(), std::to_string(i + 1));
        EXPECT_EQ(frm.lbl_arm(i).Caption(), couts[i]);
    }
    EXPECT_EQ(frm.lst_arm.ListCount(), 38);
    EXPECT_EQ(frm.lst_arm.List(0), "Arbalète légère");
    EXPECT_EQ(frm.Lst_armu.ListCount(), 24);
    EXPECT_EQ(frm.lst_sel.ListCount(), 0);
    EXPECT_EQ(frm.Lst_Armucho.ListCount(), 0);

    // Shown again (after the quit window's "Non"): the choices stay.
    frm.lst_cat.ListIndex(3);
    choisirArme("Dague");
    frm.Hide();
    frm_dev_prim.Show();
    frm.Show();
    EXPECT_EQ(frm.txt_arm(0).Text(), "Hast");
    EXPECT_EQ(entrees(frm.lst_sel), std::vector<std::string>{"Dague"});

    // The next character starts afresh.
    ouvrir();
    EXPECT_EQ(creneaux(), creneauxVides);
    EXPECT_EQ(frm.lst_sel.ListCount(), 0);
    EXPECT_EQ(frm.lst_arm.ListCount(), 38);
}

TEST_F(FrmChoixarmesTest, CategoriesDansLesCreneauxEtRecommencer) {
    ouvrir();
    cliquer(frm.lst_cat, "Jet");
    cliquer(frm.lst_cat, "Arcs");
    EXPECT_EQ(creneaux(), (std::vector<std::string>{"Jet", "Arcs", "", "", "", ""}));
    EXPECT_EQ(entrees(frm.lst_cat), (std::vector<std::string>{"2 Mains", "Contondante 1 Main",
                                                              "Hast", "Tranchante 1 Main"}));

    // "Recommencer" keeps the chosen weapons; "Suivant ->" wants the six slots again.
    choisirArme("Dague");
    choisirArmure("Broigne");
    frm.cmd_und.Click();
    EXPECT_EQ(creneaux(), creneauxVides);
    EXPECT_EQ(entrees(frm.lst_cat), categoriesTriees);
    EXPECT_EQ(entrees(frm.lst_sel), std::vector<std::string>{"Dague"});
    EXPECT_EQ(frm.lbl_arm(5).Caption(), "4");
    frm.cmd_ok.Click();
    EXPECT_EQ(frm.lbl_inf.Caption(), "Remplissez tous les types d'armes");

    placerTout();
    EXPECT_EQ(creneaux(), categoriesTriees);
    // Nothing left to place: a click does nothing.
    frm.lst_cat.Click();
    EXPECT_EQ(creneaux(), categoriesTriees);
}

TEST_F(FrmChoixarmesTest, ArmesEtArmuresEntreLesListes) {
    ouvrir();
    choisirArme("Lance");
    choisirArme("Dague");
    frm.lst_arm.ListIndex(frm.lst_arm.chercherEntree("Fronde"));
    frm.lst_arm.DblClick();
    EXPECT_EQ(entrees(frm.lst_sel), (std::vector<std::string>{"Lance", "Dague", "Fronde"}));
    EXPECT_EQ(frm.lst_arm.ListCount(), 35);
    EXPECT_EQ(frm.lst_arm.chercherEntree("Dague"), -1);
    frm.cmd_add.Click();  // nothing selected: nothing moves
    EXPECT_EQ(frm.lst_sel.ListCount(), 3);

    // Back at its sorted place.
    cliquer(frm.lst_sel, "Dague");
    EXPECT_EQ(frm.lbl_inf.Caption(), "Tranchante 1 Main");
    frm.cmd_sup.Click();
    EXPECT_EQ(entrees(frm.lst_sel), (std::vector<std::string>{"Lance", "Fronde"}));
    EXPECT_EQ(frm.lst_arm.List(frm.lst_arm.chercherEntree("Dague") - 1), "Cimeterre");
    EXPECT_EQ(frm.lst_arm.List(frm.lst_arm.chercherEntree("Dague") + 1), "Dague de jet");
    cliquer(frm.lst_sel, "Lance");
    frm.lst_sel.DblClick();
    EXPECT_EQ(entrees(frm.lst_sel), std::vector<std::string>{"Fronde"});
    frm.cmd_undo.Click();
    EXPECT_EQ(frm.lst_sel.ListCount(), 0);
    EXPECT_EQ(frm.lst_arm.ListCount(), 38);

    cliquer(frm.lst_arm, "Arc long");
    EXPECT_EQ(frm.lbl_inf.Caption(), "Arcs");
    frm.MouseMove(0, 0, 700, 20);
    EXPECT_EQ(frm.lbl_inf.Caption(), "");

    cliquer(frm.Lst_armu, "Chemise de mailles");
    EXPECT_EQ(frm.lbl_inf.Caption(), "TA 13 Malus Min 10 Malus Max 55");
    frm.Cmd_ArmuAdd.Click();
    choisirArmure("Sans armure");
    frm.Lst_armu.ListIndex(frm.Lst_armu.chercherEntree("Broigne"));
    frm.Lst_armu.DblClick();
    EXPECT_EQ(entrees(frm.Lst_Armucho),
              (std::vector<std::string>{"Chemise de mailles", "Sans armure", "Broigne"}));
    cliquer(frm.Lst_Armucho, "Sans armure");
    EXPECT_EQ(frm.lbl_inf.Caption(), "TA 1 Malus Min 0 Malus Max 0");
    frm.Cmd_ArmuDel.Click();
    cliquer(frm.Lst_Armucho, "Broigne");
    frm.Lst_Armucho.DblClick();
    EXPECT_EQ(entrees(frm.Lst_Armucho), std::vector<std::string>{"Chemise de mailles"});
    EXPECT_EQ(frm.Lst_armu.ListCount(), 23);
    frm.Cmd_ArmuDelAll.Click();
    EXPECT_EQ(frm.Lst_Armucho.ListCount(), 0);
    EXPECT_EQ(frm.Lst_armu.ListCount(), 24);
}

TEST_F(FrmChoixarmesTest, SuivantRefuseSansRienEnregistrer) {
    struct Cas {
        bool creneaux, arme, armure;
        const char* message;
    };
    for (const Cas& c :
         std::initializer_list<Cas>{{false, true, true, "Remplissez tous les types d'armes"},
                                    {true, false, true, "Pas d'arme séléctionnée"},
                                    {true, true, false, "Pas d'armure séléctionnée"}}) {
        SCOPED_TRACE(c.message);
        ouvrir();
        if (c.creneaux)
            placerTout();
        else
            frm.lst_cat.ListIndex(0);  // five slots still empty
        if (c.arme) choisirArme("Dague");
        if (c.armure) choisirArmure("Broigne");
        frm.cmd_ok.Click();
        EXPECT_EQ(frm.lbl_inf.Caption(), c.message);
        EXPECT_TRUE(frm.Visible());
        EXPECT_FALSE(frm_dev_prim.Visible());
        EXPECT_EQ(nombreArmes(), 0);
        EXPECT_EQ(champPerso("armures").texte(), "");
        EXPECT_EQ(s.BonusDCP, 0);
    }
}

TEST_F(FrmChoixarmesTest, SuivantEnregistreEtPasseAuDeveloppement) {
    ouvrir();
    placerTout();
    choisirArme("Dague");
    choisirArme("Arc long");
    // Two armours of one type: the type twice.
    choisirArmure("Vêtements ordinaires");
    choisirArmure("Sans armure");
    choisirArmure("Chemise de mailles");
    s.BonusDCP = 3;  // a background option's +3
    frm.cmd_ok.Click();
    EXPECT_EQ(lignesArmes(),
              (std::vector<std::string>{"Dague | 4 | 3 | 5 4 5 | -25 | 0 0 0 0 0 0",
                                        "Arc long | 2/4 | 3 | 5 4 4 | -25 | 0 0 0 0 0 0"}));
    EXPECT_EQ(champPerso("armures").texte(), "1/1/13");
    EXPECT_EQ(s.BonusDCP, 6);
    EXPECT_FALSE(frm.Visible());
    EXPECT_TRUE(frm_dev_prim.Visible());
}

TEST_F(FrmChoixarmesTest, SuivantSignaleUneProfessionInconnue) {
    s.ProfCourante = "Inconnue";
    ouvrir();
    EXPECT_EQ(frm.lbl_arm(0).Caption(), "");
    placerTout();
    choisirArme("Dague");
    choisirArmure("Broigne");
    frm.cmd_ok.Click();
    EXPECT_EQ(frm.lbl_inf.Caption(), "Armes non enregistrées");
    EXPECT_EQ(nombreArmes(), 0);
    EXPECT_TRUE(frm.Visible());
}

TEST_F(FrmChoixarmesTest, RemplissageAuHasardUneSeuleFois) {
    // The categories in list order: 2 Mains in slot 1, then Arcs, Contondante, Hast, Jet,
    // Tranchante.
    t.des->ajouterFaces({1, 1, 1, 1, 1, 1});
    // Among the listed weapons of each slot's category, in list order: Epée à deux mains,
    // Espadon (2 Mains twice), Arc long, Fléau, Lance, Shuriken, Dague.
    t.des->ajouterFaces({2, 2, 5, 1, 3, 6, 2});
    // Three times the first armour listed.
    t.des->ajouterFaces({1, 1, 1});
    ouvrir(true);
    EXPECT_EQ(t.des->restantes(), 0u);
    EXPECT_EQ(creneaux(), categoriesTriees);
    EXPECT_EQ(entrees(frm.lst_sel),
              (std::vector<std::string>{"Epée à deux mains", "Espadon", "Arc long", "Fléau",
                                        "Lance", "Shuriken", "Dague"}));
    EXPECT_EQ(entrees(frm.Lst_Armucho), (std::vector<std::string>{"Armure complète de cuir rigide",
                                                                  "Armure complète de cuir souple",
                                                                  "Armure de plates articulée"}));
    // It does not confirm by itself, and showing it again draws nothing.
    EXPECT_TRUE(frm.Visible());
    EXPECT_EQ(nombreArmes(), 0);
    frm.Hide();
    frm_dev_prim.Show();
    frm.Show();
    EXPECT_EQ(t.des->desLances().size(), 16u);
    frm.cmd_ok.Click();
    EXPECT_EQ(nombreArmes(), 7);
    EXPECT_EQ(champPerso("armures").texte(), "12/8/19");
}

TEST_F(FrmChoixarmesTest, DispositionSansChevauchement) {
    ouvrir(true);
    frm.lst_arm.ListIndex(0);
    EXPECT_EQ(ui::ProblemesDisposition(frm), std::vector<std::string>{});
}
