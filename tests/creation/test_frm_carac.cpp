// The characteristics window, headless and driven by its events: the draws, placing and taking
// back, the primes, "Recommencer", the background options, the + bonuses and the freeze,
// "Suivant ->", the self-playing fill and the layout.
#include "carac_test.h"
#include "creation/frm_carac.h"
#include "creation/historique.h"
#include "ui/disposition.h"

namespace {

// Draw 1 of most tests: its list in text order reads 100/101, 21/21, 25/41, 30/30, 45/61,
// 50/67, 60/82, 70/70, 85/90, 93/97.
const std::vector<PaireScriptee> tirageVarie = {{45, 11}, {21, 1},  {100, 96}, {93, 60}, {60, 50},
                                                {25, 11}, {85, 21}, {70, 1},   {30, 1},  {50, 36}};

class FrmCaracTest : public CaracTest {
protected:
    FrmCarac frm{s, sequence};
    ui::Fenetre frm_bilan{"frm_bilan"};  // the next window of the chain

    void SetUp() override {
        CaracTest::SetUp();
        sequence.enregistrer(frm);
        sequence.enregistrer(frm_bilan);
    }

    // The three draws of most tests, then the window's first activation for this character.
    void ouvrir(bool hasard = false) {
        scripterTirage(55, tirageVarie);
        scripterTirage(66, sansPotentiel({30, 40, 50, 60, 70, 80, 90, 35, 45, 55}));
        scripterTirage(77, sansPotentiel({22, 33, 44, 55, 66, 77, 88, 99, 23, 24}));
        s.ModeHasard = hasard;
        s.PremFoisCarac = true;
        frm.Show();
    }
    // The user clicks a characteristic's box.
    void cocher(int i) { frm.Check1(i).Value(1 - frm.Check1(i).Value()); }
    // Places entry 0 of the list on every characteristic, CO first.
    void toutPlacer() {
        for (int i = 0; i < 10; ++i) cocher(i);
    }
    std::vector<std::string> entrees(int k) {
        std::vector<std::string> v;
        for (int e = 0; e < frm.lst_car(k).ListCount(); ++e) v.push_back(frm.lst_car(k).List(e));
        return v;
    }
    std::string cases() {
        std::string r;
        for (int i = 0; i < 10; ++i) r += frm.txt_car(i).Text() + " ";
        return r;
    }
    bool tiragesActifs() {
        return frm.opt_tir(1).Enabled() && frm.opt_tir(2).Enabled() && frm.opt_tir(3).Enabled();
    }
};

const std::vector<std::string> listeVariee = {"100/101", "21/21", "25/41", "30/30", "45/61",
                                              "50/67",   "60/82", "70/70", "85/90", "93/97"};

}  // namespace

TEST_F(FrmCaracTest, InitialisationTroisTiragesEtBilan) {
    ouvrir();
    EXPECT_EQ(frm.Caption(), "Caractéristiques et options d'historiques");
    EXPECT_FALSE(s.PremFoisCarac);
    EXPECT_EQ(t.des->restantes(), 0u);
    EXPECT_EQ(frm.txt_app(1).Text(), "55");
    EXPECT_EQ(frm.txt_app(2).Text(), "66");
    EXPECT_EQ(frm.txt_app(3).Text(), "77");
    EXPECT_EQ(entrees(1), listeVariee);
    EXPECT_EQ(entrees(3), (std::vector<std::string>{"22/22", "23/23", "24/24", "33/33", "44/44",
                                                    "55/55", "66/66", "77/77", "88/88", "99/99"}));
    EXPECT_EQ(frm.Txt_Bil.Text(),
              "Bilan\r\nTot.Temp\r\n1: 579 Points\r\n2: 555 Points\r\n3: 531 Points\r\n"
              "Tot.Pot\r\n1: 660 Points\r\n2: 555 Points\r\n3: 531 Points\r\n"
              "Total\r\n1: 1239 Points\r\n2: 1110 Points\r\n3: 1062 Points");
    EXPECT_TRUE(frm.opt_tir(1).Value());
    EXPECT_TRUE(frm.lst_car(1).Enabled());
    EXPECT_FALSE(frm.lst_car(2).Enabled());
    EXPECT_FALSE(frm.lst_car(3).Enabled());
    // Guerrier: primes FO and CO in yellow, two languages; Vandrien: 7 points, Vandrique.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(frm.Check1(i).BackColor(),
                  i == 5 || i == 0 ? ui::couleurs::Jaune : ui::Couleur::vb(0xE0E0E0))
            << i;
    EXPECT_EQ(frm.Check1(3).Caption(), "Memoire");
    EXPECT_EQ(frm.Lbl_His.Caption(), "7");
    EXPECT_EQ(s.NbLangues, 2);
    EXPECT_EQ(champPerso("langues").texte(), "Vandrique/10/10/Commun/8/7/");
    EXPECT_FALSE(frm.Pnl_His.Visible());
    EXPECT_FALSE(frm.pnl_inf.Visible());

    frm.opt_tir(3).Value(true);
    EXPECT_FALSE(frm.lst_car(1).Enabled());
    EXPECT_TRUE(frm.lst_car(3).Enabled());

    // Shown again (after the quit window's "Continuer"): nothing is drawn again.
    frm.Hide();
    frm_bilan.Show();
    frm.Show();
    EXPECT_EQ(t.des->desLances().size(), 63u);
    EXPECT_TRUE(frm.opt_tir(3).Value());
}

TEST_F(FrmCaracTest, PlacerReprendreEtPrimes) {
    ouvrir();
    frm.lst_car(1).ListIndex(4);  // 45/61
    cocher(5);                    // FO, a prime: raised
    EXPECT_EQ(frm.txt_car(5).Text(), "90/90");
    EXPECT_FALSE(frm.opt_tir(1).Enabled() || frm.opt_tir(2).Enabled());
    EXPECT_EQ(frm.lst_car(1).ListCount(), 9);
    cocher(5);  // taken back: the pair as drawn returns
    EXPECT_EQ(frm.txt_car(5).Text(), "");
    EXPECT_EQ(entrees(1), listeVariee);
    EXPECT_TRUE(tiragesActifs());

    cocher(1);  // no selection: entry 0, the lowest in text order, and the window says so
    EXPECT_EQ(frm.txt_car(1).Text(), "100/101");
    EXPECT_EQ(frm.lbl_inf.Caption(),
              "Aucune paire sélectionnée : la première de la liste, 100/101, est placée");
    frm.lst_car(1).ListIndex(8);  // 93/97 stays as it is on a prime
    EXPECT_EQ(frm.lbl_inf.Caption(), "");
    cocher(0);
    EXPECT_EQ(frm.txt_car(0).Text(), "93/97");
    EXPECT_EQ(frm.lbl_inf.Caption(), "");
    frm.lst_car(1).ListIndex(3);  // 45/61
    cocher(2);
    EXPECT_EQ(frm.txt_car(2).Text(), "45/61");  // not a prime
    EXPECT_FALSE(tiragesActifs());
    cocher(2);
    cocher(1);
    EXPECT_FALSE(tiragesActifs());  // CO still placed
    cocher(0);
    EXPECT_TRUE(tiragesActifs());
    EXPECT_EQ(entrees(1), listeVariee);

    // "Recommencer" returns everything, primes with their pair as drawn.
    frm.lst_car(1).ListIndex(4);
    cocher(0);
    cocher(7);
    cocher(9);
    EXPECT_EQ(cases(), "90/90       100/101  21/21 ");
    frm.cmd_und.Click();
    EXPECT_EQ(cases(), "          ");
    EXPECT_EQ(entrees(1), listeVariee);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(frm.Check1(i).Value(), 0);
    EXPECT_TRUE(tiragesActifs());

    // Another draw once nothing is placed.
    frm.opt_tir(2).Value(true);
    cocher(4);
    EXPECT_EQ(frm.txt_car(4).Text(), "30/30");
    EXPECT_EQ(frm.lst_car(2).ListCount(), 9);
    EXPECT_EQ(frm.lst_car(1).ListCount(), 10);
}

TEST_F(FrmCaracTest, SuivantAttendLesDixEtEcritLesVingtChamps) {
    ouvrir();
    frm.Cmd_ok.Click();
    EXPECT_EQ(frm.lbl_inf.Caption(),
              "Placez les dix caractéristiques avant de continuer : il en reste 10");
    for (int i = 0; i < 9; ++i) cocher(i);
    frm.Cmd_ok.Click();
    EXPECT_TRUE(frm.Visible());
    EXPECT_EQ(frm.lbl_inf.Caption(),
              "Placez les dix caractéristiques avant de continuer : il en reste 1");
    EXPECT_TRUE(champPerso("cont").texte().empty());
    cocher(9);
    EXPECT_EQ(cases(), "100/101 21/21 25/41 30/30 45/61 90/90 60/82 70/70 85/90 93/97 ");
    frm.Cmd_ok.Click();
    EXPECT_FALSE(frm.Visible());
    EXPECT_TRUE(frm_bilan.Visible());
    struct Champ {
        const char* nom;
        int valeur;
    };
    for (Champ c : {Champ{"cont", 100}, {"conp", 101}, {"autt", 21}, {"autp", 21}, {"rait", 25},
                    {"raip", 41},       {"memt", 30},  {"memp", 30}, {"agit", 45}, {"agip", 61},
                    {"fort", 90},       {"forp", 90},  {"rapt", 60}, {"rapp", 82}, {"pret", 70},
                    {"prep", 70},       {"empt", 85},  {"empp", 90}, {"intt", 93}, {"intp", 97},
                    {"app", 55}})
        EXPECT_EQ(champPerso(c.nom).entier(), c.valeur) << c.nom;

    bool quitte = false;
    sequence.demanderQuitter = [&] { quitte = true; };
    frm.Show();
    frm.Touche(ui::Touche::Echap);
    EXPECT_TRUE(quitte);
}

TEST_F(FrmCaracTest, OptionsDHistoriqueUneFoisToutPlace) {
    ouvrir();
    for (int i = 0; i < 9; ++i) cocher(i);
    EXPECT_FALSE(frm.Pnl_His.Visible());
    frm.Cmd_add.Click();  // not available yet
    EXPECT_EQ(frm.pointsHistorique(), 7);
    cocher(9);
    EXPECT_TRUE(frm.Pnl_His.Visible());
    cocher(9);
    EXPECT_FALSE(frm.Pnl_His.Visible());
    cocher(9);
    EXPECT_TRUE(frm.Pnl_His.Visible());

    t.des->ajouterFaces({44, 50, 92, 78, 1, 72});
    frm.Cmd_Arm.Click();  // 44: AG +15, for 2 points
    EXPECT_EQ(frm.Lbl_His.Caption(), "5");
    EXPECT_TRUE(frm.pnl_inf.Visible());
    EXPECT_EQ(frm.Txt_Pnl.Text(), texteHist("hist_armes", 44));
    EXPECT_EQ(champPerso("speag").entier(), 15);
    frm.Cmd_Mag.Click();  // 50: RS +15
    EXPECT_EQ(champPerso("spera").entier(), 15);
    frm.lst_car(1).Click();  // any other click hides the result
    EXPECT_FALSE(frm.pnl_inf.Visible());
    frm.Cmd_sta.Click();  // a rich family with an income
    const std::string revenu = "Vous disposez d'un revenu de 5 po/mois";
    EXPECT_EQ(frm.Txt_Pnl.Text(), "Votre famille est riche : " + revenu);
    frm.Cmd_Ric.Click();  // 1: one gold piece, only shown
    EXPECT_EQ(frm.Txt_Pnl.Text(), "Vous disposez de 1 pièce d'or");
    EXPECT_EQ(s.Bourse, 10);
    EXPECT_EQ(frm.Lbl_His.Caption(), "1");
    frm.Cmd_Arm.Click();  // too few points: nothing, no die
    frm.Cmd_Mag.Click();
    EXPECT_EQ(frm.Lbl_His.Caption(), "1");
    frm.Cmd_cp.Click();  // 72: +3 to each hit die
    EXPECT_EQ(s.BonusDCP, 3);
    EXPECT_EQ(frm.Lbl_His.Caption(), "0");
    frm.cmd_obj.Click();  // no points left
    EXPECT_EQ(t.des->restantes(), 0u);
    EXPECT_TRUE(frm.Pnl_His.Visible());
    EXPECT_EQ(champPerso("notes").texte(), texteHist("hist_armes", 44) + "\r\n" +
                                               texteHist("hist_magie", 50) + "\r\n" + revenu +
                                               "\r\n" + "Votre famille est riche : " + revenu +
                                               "\r\n" + texteHist("hist_capacites", 72) + "\r\n");

    // The next character: fresh points, counters reset.
    creerPersonnage("Vandrien", "Guerrier");
    frm.Hide();
    ouvrir();
    EXPECT_EQ(frm.Lbl_His.Caption(), "7");
    toutPlacer();
    s.NbLangues = 6;
    t.des->ajouterFaces({15});
    for (ui::Bouton* b : {&frm.Cmd_add, &frm.Cmd_Lan, &frm.Cmd_Lan, &frm.Cmd_sec5, &frm.Cmd_plus10,
                          &frm.Cmd_plus15, &frm.cmd_obj})
        b->Click();
    EXPECT_EQ(frm.pointsHistorique(), 1);  // the second language was refused at 7
    EXPECT_EQ(s.NbLangues, 7);
    EXPECT_EQ(champPerso("langues").texte(), "Vandrique/10/10/Commun/8/7/X/10/10/");
    EXPECT_EQ(s.OptHistDm5, 1);
    EXPECT_EQ(s.OptHistP10, 1);
    EXPECT_EQ(s.OptHistP15, 1);
    EXPECT_EQ(nombre("select * from objmag where appart = ?", {Valeur(s.PersoId)}), 2);
    EXPECT_EQ(frm.Txt_Pnl.Text(), "Objet Magique +5");
    EXPECT_EQ(champPerso("notes").texte(), "Objet Magique +5\r\n");
    EXPECT_EQ(t.des->restantes(), 0u);
}

TEST_F(FrmCaracTest, BonusPlusEtGel) {
    ouvrir();
    toutPlacer();
    ASSERT_EQ(cases(), "100/101 21/21 25/41 30/30 45/61 90/90 60/82 70/70 85/90 93/97 ");
    frm.cmd_plus(2).Click();  // nothing pending
    EXPECT_EQ(frm.txt_car(2).Text(), "25/41");

    frm.cmd_ca1.Click();
    EXPECT_EQ(frm.plus1EnAttente(), 3);
    frm.Cmd_add.Click();  // refused while a bonus is pending
    EXPECT_EQ(frm.pointsHistorique(), 6);
    frm.cmd_plus(2).Click();
    EXPECT_EQ(frm.txt_car(2).Text(), "26/42");
    EXPECT_FALSE(frm.cmd_plus(2).Enabled());
    EXPECT_FALSE(frm.cmd_und.Enabled());
    frm.cmd_plus(0).Click();  // potential 101: takes no +1, the bonus stays
    EXPECT_EQ(frm.txt_car(0).Text(), "100/101");
    EXPECT_TRUE(frm.cmd_plus(0).Enabled());
    frm.cmd_plus(3).Click();
    EXPECT_EQ(frm.plus1EnAttente(), 1);
    frm.cmd_plus(4).Click();
    EXPECT_EQ(frm.txt_car(4).Text(), "46/62");
    EXPECT_EQ(frm.plus1EnAttente(), 0);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(frm.cmd_plus(i).Enabled()) << i;

    // Frozen: a box click only changes its mark.
    cocher(3);
    EXPECT_EQ(frm.Check1(3).Value(), 0);
    EXPECT_EQ(frm.txt_car(3).Text(), "31/31");
    EXPECT_EQ(frm.lst_car(1).ListCount(), 0);
    frm.Cmd_ok.Click();  // an unticked box
    EXPECT_TRUE(frm.Visible());
    cocher(3);

    frm.Cmd_ca2.Click();
    frm.Cmd_add.Click();
    EXPECT_EQ(frm.pointsHistorique(), 5);
    frm.cmd_plus(8).Click();  // potential 90: 87/92
    EXPECT_EQ(frm.txt_car(8).Text(), "87/92");
    EXPECT_FALSE(frm.plus2EnAttente());
    frm.cmd_ca1.Click();
    frm.Cmd_ca2.Click();  // refused: the +1 is pending
    EXPECT_EQ(frm.pointsHistorique(), 4);

    frm.Cmd_ok.Click();
    EXPECT_EQ(champPerso("memt").entier(), 31);
    EXPECT_EQ(champPerso("empp").entier(), 92);
    EXPECT_EQ(champPerso("agit").entier(), 46);

    // A new character: every + usable again and nothing pending.
    frm.cmd_plus(7).Click();
    EXPECT_FALSE(frm.cmd_plus(7).Enabled());
    frm.Hide();
    creerPersonnage("Vandrien", "Guerrier");
    ouvrir();
    EXPECT_EQ(frm.plus1EnAttente(), 0);
    EXPECT_TRUE(frm.cmd_und.Enabled());
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(frm.cmd_plus(i).Enabled()) << i;
}

TEST_F(FrmCaracTest, RemplissageAuHasard) {
    // The richest draw is the second: draw 1 without potentials, draw 2 the varied one.
    scripterTirage(55, sansPotentiel({30, 40, 50, 60, 70, 80, 90, 35, 45, 55}));
    scripterTirage(66, tirageVarie);
    scripterTirage(77, sansPotentiel({22, 33, 44, 55, 66, 77, 88, 99, 23, 24}));
    // Eight presses for 7 points: the adder, DM 5, +10, +15, a language, wealth (1), a weapon
    // ability refused with 1 point left, a special ability (5).
    t.des->ajouterFaces({1, 8, 9, 10, 2, 6, 1, 7, 3, 5});
    s.ModeHasard = true;
    s.PremFoisCarac = true;
    frm.Show();
    EXPECT_EQ(t.des->restantes(), 0u);
    EXPECT_TRUE(frm.opt_tir(2).Value());
    // FO takes entry 9, CO entry 8 (raised); IT entry 1; then entry 0 in the order EM, PR, AD,
    // RA, ME, AG, RP.
    EXPECT_EQ(cases(), "90/90 30/30 45/61 50/67 60/82 93/97 70/70 25/41 100/101 21/21 ");
    EXPECT_TRUE(frm.Pnl_His.Visible());
    EXPECT_EQ(frm.pointsHistorique(), 0);
    EXPECT_EQ(s.OptHistDm5 + s.OptHistP10 + s.OptHistP15, 3);
    EXPECT_EQ(s.NbLangues, 3);
    EXPECT_EQ(s.Bourse, 10);
    EXPECT_FALSE(frm.cmd_und.Enabled());
    EXPECT_TRUE(frm.pnl_inf.Visible());
    EXPECT_EQ(frm.Txt_Pnl.Text(), texteHist("hist_capacites", 5) + "\r\n");

    // Shown again: no second fill.
    frm.Hide();
    frm.Show();
    EXPECT_EQ(t.des->desLances().size(), 63u + 10u);

    frm.Cmd_ok.Click();
    EXPECT_TRUE(frm_bilan.Visible());
    EXPECT_EQ(champPerso("fort").entier(), 93);
    EXPECT_EQ(champPerso("conp").entier(), 90);
    EXPECT_EQ(champPerso("intt").entier(), 21);
    EXPECT_EQ(champPerso("app").entier(), 66);
}

TEST_F(FrmCaracTest, DispositionSansChevauchement) {
    ouvrir();
    toutPlacer();
    t.des->ajouterFaces({15});
    frm.cmd_obj.Click();
    ASSERT_TRUE(frm.Pnl_His.Visible());
    ASSERT_TRUE(frm.pnl_inf.Visible());
    EXPECT_EQ(ui::ProblemesDisposition(frm), std::vector<std::string>{});
}
