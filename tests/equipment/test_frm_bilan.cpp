// The summary window, headless and driven by its events: a new character's load (two dice, the
// grid, the figures shown with decimal commas), "Suivant ->" storing and handing on, the edition
// that writes nothing, a fortune too large for the purse, and the layout.
#include "bilan_test.h"
#include "equipment/argent.h"
#include "equipment/frm_bilan.h"
#include "ui/disposition.h"

namespace {

class FrmBilanTest : public BilanTest {
protected:
    FrmBilan frm{s, sequence};
    // The windows the summary hands on to.
    ui::Fenetre frm_choixarmes{"frm_choixarmes"};
    ui::Fenetre frm_dev_prim{"frm_dev_prim"};

    void SetUp() override {
        BilanTest::SetUp();
        sequence.enregistrer(frm);
        sequence.enregistrer(frm_choixarmes);
        sequence.enregistrer(frm_dev_prim);
    }
    void ouvrir() {
        s.PremFoisBilan = true;
        frm.Show();
    }
    std::vector<std::string> ligneGrille(int r) {
        std::vector<std::string> v;
        for (int c = 0; c < 8; ++c) v.push_back(frm.Grd_car.TextMatrix(r, c));
        return v;
    }
};

TEST_F(FrmBilanTest, NouveauPersonnageChargeUneFoisEtStocke) {
    scripterDes();
    ouvrir();
    EXPECT_FALSE(s.PremFoisBilan);
    EXPECT_EQ(t.des->desLances(), (std::vector<int>{100, 100}));
    EXPECT_EQ(frm.Caption(), "bilan");

    EXPECT_EQ(frm.Txt_nom.Text(), "Dubois");
    EXPECT_EQ(frm.txt_pre.Text(), "Aline");
    EXPECT_EQ(frm.txt_sex.Text(), "masculin");
    EXPECT_EQ(frm.txt_aga.Text(), "25");
    EXPECT_EQ(frm.txt_agr.Text(), "30");
    EXPECT_EQ(frm.txt_rac.Text(), "Essaien");
    EXPECT_EQ(frm.txt_pro.Text(), "Guerrier");
    EXPECT_EQ(frm.txt_che.Text(), "Roux");
    EXPECT_EQ(frm.txt_yeu.Text(), "Verts");
    EXPECT_EQ(frm.Txt_Or.Text(), "100");  // 10 + 40 + 50 pieces of Argent
    // Row 13 (175 cm, 71 kg) grown by the constitution total of 10: 10 %.
    EXPECT_EQ(frm.txt_tai.Text(), "1,93");
    EXPECT_EQ(frm.txt_poi.Text(), "78,1");
    EXPECT_EQ(frm.txt_app.Text(), "68");
    // 6 + 6 + 3 + 3 + 3: each row's 5.5 rounded before the sum.
    EXPECT_EQ(frm.txt_dev.Text(), "21");
    EXPECT_EQ(s.PdcMax, 111);
    EXPECT_EQ(s.DeDeVie, 9);

    EXPECT_EQ(ligneGrille(0), (std::vector<std::string>{"Caractéristiques", "temp", "pot", "dév",
                                                        "normal", "race", "div", "total"}));
    EXPECT_EQ(ligneGrille(1),
              (std::vector<std::string>{"Constitution", "45", "60", "5,5", "0", "0", "10", "10"}));
    EXPECT_EQ(ligneGrille(5),
              (std::vector<std::string>{"Raisonement", "12", "20", "3", "-5", "5", "0", "0"}));
    EXPECT_EQ(ligneGrille(9),
              (std::vector<std::string>{"Empathie", "30", "40", "", "0", "10", "0", "10"}));
    EXPECT_EQ(frm.Grd_car.ColAlignment(3), ui::Alignement::Centre);

    // Nothing is stored before "Suivant ->"; shown again, nothing is drawn again.
    EXPECT_EQ(champPerso("taille").texte(), "");
    frm.Hide();
    frm.Show();
    EXPECT_EQ(t.des->desLances().size(), 2u);

    frm.cmd_ok.Click();
    EXPECT_DOUBLE_EQ(champPerso("taille").reel(), 1.93);
    EXPECT_DOUBLE_EQ(champPerso("poids").reel(), 78.1);
    EXPECT_EQ(champPerso("app").entier(), 68);
    EXPECT_EQ(champPerso("or").entier(), 1'000'000);
    EXPECT_EQ(champPerso("pdc").entier(), 4);  // CONT 45 / 10, half to even
    EXPECT_EQ(s.Bourse, 1'000'000);
    EXPECT_EQ(s.PtsDev, 21);
    EXPECT_EQ(s.PdcBase, 4);
    EXPECT_EQ(s.BonusCarac, (std::array<int16_t, 10>{10, -3, 0, -1, 3, 21, 12, 28, 10, -16}));
    EXPECT_FALSE(frm.Visible());
    EXPECT_TRUE(frm_choixarmes.Visible());
}

TEST_F(FrmBilanTest, FemmeEnModeHasardAttendSuivant) {
    ExecuterSql(s, "update persos set sexe = 0, speco = 0 where au_id = ?", {Valeur(s.PersoId)});
    s.ModeHasard = true;
    scripterDes();
    ouvrir();
    EXPECT_EQ(frm.txt_sex.Text(), "feminin");
    // 1.75 × 0.93 = 1.6275 → 1.63 and 71 × 0.83 = 58.93 → 58.9; constitution total 0.
    EXPECT_EQ(frm.txt_tai.Text(), "1,63");
    EXPECT_EQ(frm.txt_poi.Text(), "58,9");
    EXPECT_TRUE(frm.Visible());  // the window never confirms by itself
    EXPECT_FALSE(frm_choixarmes.Visible());
}

TEST_F(FrmBilanTest, EditionNEcritRien) {
    ExecuterSql(s,
                "update persos set [or] = 15000, taille = 1.8, poids = 75.5, pdc = 9, app = 55 "
                "where au_id = ?",
                {Valeur(s.PersoId)});
    s.ModeEdition = true;
    s.RaceCourante.clear();
    s.ProfCourante.clear();
    s.Bourse = 0;
    ouvrir();
    EXPECT_TRUE(t.des->desLances().empty());
    EXPECT_EQ(s.RaceCourante, "Essaien");
    EXPECT_EQ(s.ProfCourante, "Guerrier");
    EXPECT_EQ(frm.Txt_Or.Text(), "2");  // 1.5 pieces of Argent, rounded to even
    EXPECT_EQ(frm.txt_tai.Text(), "1,8");
    EXPECT_EQ(frm.txt_poi.Text(), "75,5");
    EXPECT_EQ(frm.txt_app.Text(), "55");  // the stored appearance, not raised again

    frm.cmd_ok.Click();
    EXPECT_EQ(s.Bourse, 15'000);
    EXPECT_EQ(s.PtsDev, 21);
    EXPECT_EQ(s.PdcBase, 4);
    EXPECT_EQ(s.BonusCarac[7], 28);
    EXPECT_EQ(champPerso("or").entier(), 15'000);
    EXPECT_EQ(champPerso("pdc").entier(), 9);
    EXPECT_EQ(champPerso("app").entier(), 55);
    EXPECT_DOUBLE_EQ(champPerso("taille").reel(), 1.8);
    // An edition goes on to the hub.
    EXPECT_FALSE(frm_choixarmes.Visible());
    EXPECT_TRUE(frm_dev_prim.Visible());
}

// What the levels read of the race is set at each load: never left from the character loaded
// before; a race without a row takes a new race's defaults, its maximum never under the stored
// hit points, and the status line says so.
TEST_F(FrmBilanTest, ChaqueEditionLitLaRaceDeSonPersonnage) {
    ExecuterSql(s, "update races set maxpdc = 140, dedevie = 12 where race = 'Marchelin'", {});
    struct Cas {
        const char* race;
        int pdc;
        int16_t pdcMax, deDeVie;
        const char* statut;  // the last status line, or null when none is expected
    };
    const Cas cas[] = {
        {"Essaien", 9, 111, 9, nullptr},
        {"Marchelin", 9, 140, 12, nullptr},
        {"Disparue", 16, 120, 10, "Race inconnue : Disparue — valeurs par défaut"},
        {"Disparue", 150, 150, 10, "Race inconnue : Disparue — valeurs par défaut"},
        {"Essaien", 9, 111, 9, nullptr},
    };
    s.ModeEdition = true;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.race) + " " + std::to_string(c.pdc));
        ExecuterSql(s, "update persos set race = ?, pdc = ? where au_id = ?",
                    {Valeur(c.race), Valeur(c.pdc), Valeur(s.PersoId)});
        principale.statuts.clear();
        ouvrir();
        EXPECT_EQ(s.PdcMax, c.pdcMax);
        EXPECT_EQ(s.DeDeVie, c.deDeVie);
        if (c.statut)
            EXPECT_EQ(principale.statuts, std::vector<std::string>{c.statut});
        else
            EXPECT_TRUE(principale.statuts.empty());
        frm.Hide();
    }
}

TEST_F(FrmBilanTest, LaChargePorteeEtLaSurcharge) {
    ExecuterSql(s, "update persos set poids = 75.5 where au_id = ?", {Valeur(s.PersoId)});
    s.ModeEdition = true;
    // Not set yet: the window's own strength counts (FO 21, factor 3.2): 24,16 kg at most.
    s.BonusCarac.fill(0);
    struct Cas {
        double poids;
        const char* charge;
        bool surcharge;
    };
    for (const Cas c : {Cas{20, "20,00 / 24,16 kg", false}, Cas{30, "30,00 / 24,16 kg", true}}) {
        SCOPED_TRACE(c.charge);
        ExecuterSql(s, "delete from equip_perso", {});
        ExecuterSql(s,
                    "insert into equip_perso (produit, appartenance, [quantité], capa, poids) "
                    "values ('Sac', ?, 1, 0, ?)",
                    {Valeur(s.PersoId), Valeur(c.poids)});
        frm.Hide();
        ouvrir();
        EXPECT_EQ(frm.txt_chg.Text(), c.charge);
        EXPECT_EQ(frm.Lbl_Surcharge.Visible(), c.surcharge);
        EXPECT_EQ(frm.txt_chg.ForeColor(),
                  c.surcharge ? ui::couleurs::Rouge : ui::couleurs::Systeme);
    }
}

TEST_F(FrmBilanTest, FortuneTropGrandeRefusee) {
    s.Bourse = 214'700;
    t.des->ajouterFaces({100, 50});
    ouvrir();
    EXPECT_EQ(frm.Txt_Or.Text(), "214850");
    frm.cmd_ok.Click();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].texte,
              "Cette fortune ne tient pas dans la bourse : elle est refusée.");
    EXPECT_EQ(s.Bourse, 214'700);
    EXPECT_EQ(champPerso("or").texte(), "");
    EXPECT_TRUE(frm.Visible());
    EXPECT_FALSE(frm_choixarmes.Visible());
}

TEST_F(FrmBilanTest, EchapDemandeDeQuitter) {
    int demandes = 0;
    sequence.demanderQuitter = [&] { ++demandes; };
    scripterDes();
    ouvrir();
    frm.Touche(ui::Touche::Echap);
    EXPECT_EQ(demandes, 1);
    EXPECT_EQ(champPerso("or").texte(), "");
}

TEST_F(FrmBilanTest, Disposition) {
    scripterDes();
    ouvrir();
    EXPECT_EQ(ui::ProblemesDisposition(frm), std::vector<std::string>{});
    EXPECT_EQ(frm.BorderStyle(), ui::StyleBordure::Fixe);
    EXPECT_FALSE(frm.ControlBox() || frm.MinButton() || frm.MaxButton() || frm.ShowInTaskbar());
    EXPECT_TRUE(frm.cmd_ok.Default());
    EXPECT_TRUE(frm.Txt_Or.Locked() && frm.txt_dev.Locked() && frm.txt_tai.Locked());
}

}  // namespace
