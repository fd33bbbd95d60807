// The characteristic increase window between two levels of the hub, headless: "Ajouter un
// niveau" rolls and stores the increase once, "Suivant ->" moves the bonuses and hit points and
// the hub shows the next level with them; and its layout.
#include <gtest/gtest.h>

#include "augmentation_test.h"
#include "development/developpement.h"
#include "ui/disposition.h"

namespace {

class FrmAugCarTest : public AugmentationTest {
protected:
    FenetresDeveloppement developpement{s, sequence};
    FrmDevPrim& hub = developpement.frm_dev_prim;
    FrmAugCar& frm = developpement.frm_aug_car;

    // A level 0 opened on the hub with everything spent, then the level ended with `jets`.
    void ajouterUnNiveau() {
        s.PdevPrim = s.PdevSec = 0;
        s.OptHistP10 = s.OptHistP15 = s.OptHistDm5 = 0;
        for (int j : jets) t.des->ajouterFace(j);
        hub.cmd_add.Click();
    }
    std::string grille(const std::string& lib, int colonne) {
        for (int i = 1; i < hub.grd_dev.Rows(); ++i)
            if (hub.grd_dev.TextMatrix(i, 0) == lib) return hub.grd_dev.TextMatrix(i, colonne);
        ADD_FAILURE() << lib << " n'est pas dans la grille";
        return {};
    }
};

TEST_F(FrmAugCarTest, DAjouterUnNiveauAuNiveauSuivant) {
    fixerCaracteristiques(depart, 40, 0);
    s.Opt[1] = s.Opt[4] = false;
    s.PdcBase = 8;
    s.BonusCarac = {5, 0, 0, 0, 0, 0, -5, 0, 10, -15};
    s.PremFoisDev = true;
    hub.Show();
    // Hit points bought at earlier levels: 17 over the base of 8.
    ExecuterSql(s, "update persos set pdc = 17 where au_id = ?", {Valeur(s.PersoId)});
    EXPECT_EQ(grille("Perception", 5), "-15");

    ajouterUnNiveau();
    EXPECT_FALSE(hub.Visible());
    ASSERT_TRUE(frm.Visible());
    EXPECT_EQ(t.des->desLances(), std::vector<int>(10, 100));
    EXPECT_EQ(frm.Caption(), "Augmentation des caractéristiques");
    struct Ligne {
        int i;
        const char *nom, *jet, *oldtmp, *oldpot, *newtmp, *newpot;
        bool tempRouge, potRouge;
    };
    for (const Ligne& l : {Ligne{1, "Constitution", "75", "85", "90", "88", "90", true, false},
                           {2, "Agilité", "3", "60", "75", "54", "75", true, false},
                           {3, "Autodisipline", "50", "50", "50", "50", "50", false, false},
                           {9, "Empathie", "100", "90", "90", "91", "92", true, true},
                           {10, "Intuition", "1", "3", "40", "1", "40", true, false}}) {
        SCOPED_TRACE(l.nom);
        EXPECT_EQ(frm.Lbl_comp(l.i).Caption(), l.nom);
        EXPECT_EQ(frm.Lbl_jet(l.i).Caption(), l.jet);
        EXPECT_EQ(frm.lbl_oldtmp(l.i).Caption(), l.oldtmp);
        EXPECT_EQ(frm.lbl_oldpot(l.i).Caption(), l.oldpot);
        EXPECT_EQ(frm.Lbl_newtmp(l.i).Caption(), l.newtmp);
        EXPECT_EQ(frm.Lbl_newpot(l.i).Caption(), l.newpot);
        EXPECT_EQ(frm.Lbl_newtmp(l.i).ForeColor(),
                  l.tempRouge ? ui::couleurs::Rouge : ui::couleurs::Noir);
        EXPECT_EQ(frm.Lbl_newpot(l.i).ForeColor(),
                  l.potRouge ? ui::couleurs::Rouge : ui::couleurs::Noir);
    }
    EXPECT_EQ(frm.Lbl_pdev.Caption(), "27");
    // Stored at once; the level is still the old one.
    for (size_t i = 0; i < attendu.size(); ++i) EXPECT_EQ(paireStockee(i), attendu[i]);
    EXPECT_EQ(perso("app").entier(), 45);
    EXPECT_EQ(s.NivCourant, 0);

    // Shown again after the quit window's "Non": nothing rolled or stored again.
    ui::Fenetre frm_quit{"frm_quit"};
    frm_quit.Show();
    frm_quit.Hide();
    frm.Show();
    EXPECT_EQ(t.des->desLances().size(), 10u);
    EXPECT_EQ(frm.Lbl_newtmp(1).Caption(), "88");
    EXPECT_EQ(paireStockee(0), attendu[0]);

    frm.Touche(ui::Touche::Entree);  // "Suivant ->" is the default button
    EXPECT_FALSE(frm.Visible());
    ASSERT_TRUE(hub.Visible());
    EXPECT_EQ(s.NivCourant, 1);
    EXPECT_EQ(hub.lbl_niv.Caption(), "1");
    EXPECT_EQ(hub.lbl_dev.Caption() + "/" + hub.lbl_sec.Caption(), "27/11");
    EXPECT_EQ(s.BonusCarac, (std::array<int16_t, 10>{5, 0, 0, 0, 0, 5, -5, 5, 10, -25}));
    // CO 88: base 9, the 9 bought kept; modified with CO +5: CInt(18.9).
    EXPECT_EQ(s.PdcBase, 9);
    EXPECT_EQ(perso("pdc").entier(), 18);
    EXPECT_EQ(perso("pdcm").entier(), 19);
    EXPECT_EQ(hub.Lbl_Pdc.Caption(), "18");
    // The new level's grid already shows the new bonuses (Intuition −15 → −25).
    EXPECT_EQ(grille("Perception", 5), "-25");

    // A second press reaches no further level.
    frm.Cmd_sui.Click();
    EXPECT_EQ(s.NivCourant, 1);

    // The next level rolls afresh.
    ajouterUnNiveau();
    EXPECT_TRUE(frm.Visible());
    EXPECT_EQ(t.des->desLances().size(), 20u);
    frm.Cmd_sui.Click();
    EXPECT_EQ(s.NivCourant, 2);
}

TEST_F(FrmAugCarTest, SansLigneDuPersonnageLeNiveauSuitSansAugmentation) {
    s.PremFoisDev = true;
    hub.Show();
    ExecuterSql(s, "delete from persos where au_id = ?", {Valeur(s.PersoId)});
    const std::array<int16_t, 10> bonus = s.BonusCarac;
    ajouterUnNiveau();
    ASSERT_TRUE(frm.Visible());
    EXPECT_FALSE(frm.augmentation());
    EXPECT_EQ(frm.Lbl_jet(1).Caption(), "75");
    EXPECT_EQ(frm.Lbl_newtmp(1).Caption(), "");
    EXPECT_EQ(frm.Lbl_pdev.Caption(), "20");  // the points of the level before
    frm.Cmd_sui.Click();
    EXPECT_TRUE(hub.Visible());
    EXPECT_EQ(s.NivCourant, 1);
    EXPECT_EQ(s.BonusCarac, bonus);
}

TEST_F(FrmAugCarTest, EchapDemandeDeQuitterEtGardeLAugmentation) {
    fixerCaracteristiques(depart, 40, 0);
    int demandes = 0;
    sequence.demanderQuitter = [&] { ++demandes; };
    for (int j : jets) t.des->ajouterFace(j);
    frm.Show();
    frm.Touche(ui::Touche::Echap);
    EXPECT_EQ(demandes, 1);
    EXPECT_EQ(paireStockee(0), attendu[0]);
}

TEST_F(FrmAugCarTest, DispositionSansChevauchement) {
    fixerCaracteristiques(depart, 40, 0);
    for (int j : jets) t.des->ajouterFace(j);
    frm.Show();
    EXPECT_EQ(ui::ProblemesDisposition(frm), std::vector<std::string>{});
}

}  // namespace
