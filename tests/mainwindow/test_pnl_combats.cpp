// The combat panel: the combatant lists and figures, the parry moves, the distance, and a fight
// run through the panel, with what stays usable during it, its abandonment and its log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mainwindow/fenetre_principale.h"
#include "ui/disposition.h"

namespace {

// Aldric has two weapons, a secondary skill of 12, armours "5/13", spells and a shield of bonus 5.
// Brune has none of these, so tests can compare an armed character with a bare one.
class CombatsTest : public FenetrePrincipaleTest {
protected:
    PnlCombats& p = debut.Pnl_Combats;

    int32_t aldric = 0;

    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        ExecuterSql(s, R"(
insert into races (race, ag, fo, rp) values ('Testien', 5, 10, 15);
insert into persos (nom, prenom, race, profession, niveau, rapt, spera, sperp, fort, spefo,
    agit, speag, poids, pdcm, armures, dirsorts) values
    ('Aldric', 'Vorn', 'Testien', 'Magicien', 4, 90, 2, 3, 98, 1, 95, 4, 80, 45, '5/13',
     '0/3/0/0/0/0/0/0/0/0/0!'),
    ('Brune', 'Ilse', 'Testien', 'Guerrier', 1, 50, 0, 0, 50, 0, 50, 0, 60, 30, '', '');
)");
        // The last inserted number is Brune's, so Aldric's id is one less. This relies on the two
        // rows getting consecutive ids.
        aldric = static_cast<int32_t>(s.base.dernierNumero()) - 1;
        ExecuterSql(s,
                    "insert into carac (aut, lib, typ, DM, tot) values (?, 'Dague', 'arm', 3, "
                    "40), (?, 'Arc court', 'arm', 2, 30), (?, 'Défense adrènale', 'sec', 2, 12)",
                    {Valeur(aldric), Valeur(aldric), Valeur(aldric)});
        ExecuterSql(s,
                    "insert into equip_perso (produit, appartenance, bonus) values "
                    "('Bouclier ecu', ?, 5)",
                    {Valeur(aldric)});
        s.base.fermer();
    }

    static std::vector<std::string> entrees(const ui::ListeDeroulante& l) {
        std::vector<std::string> v;
        for (int i = 0; i < l.ListCount(); ++i) v.push_back(l.List(i));
        return v;
    }
    // ASSERT in this helper only leaves the helper; the calling test goes on.
    void choisir(ui::ListeDeroulante& l, const std::string& texte) {
        const int i = l.chercherEntree(texte);
        ASSERT_GE(i, 0) << texte;
        l.ListIndex(i);
    }
    // Both combatants monsters, by name.
    void monstres(const std::string& m0, const std::string& m1) {
        // Unchecking the box switches that side's name list from characters to monsters.
        p.Chk_MonPer(0).Value(0);
        p.Chk_MonPer(1).Value(0);
        choisir(p.Cbo_NomRac(0), m0);
        choisir(p.Cbo_NomRac(1), m1);
    }
    // Seven figure labels joined into one string, so a single comparison shows every value.
    std::string figures(int i) {
        return "BO " + p.Lbl_BoVal(i).Caption() + " portée " + p.Lbl_MalPorVal(i).Caption() +
               " BD " + p.Lbl_BdVal(i).Caption() + " bouclier " + p.Lbl_BouclierVal(i).Caption() +
               " DA " + p.Lbl_DefAdrVal(i).Caption() + " init " + p.Lbl_InitVal(i).Caption() +
               " pdc " + p.Lbl_PdcVal(i).Caption();
    }
};

}  // namespace

TEST_F(CombatsTest, PersonnagesEtMonstres) {
    debut.Pnl_Opt.Cmd_Combat.Click();
    EXPECT_TRUE(debut.Pnl_Opt.Cmd_Combat.Enabled());
    EXPECT_TRUE(p.Visible());
    // By default both sides are characters and the first one is selected.
    EXPECT_EQ(p.Chk_MonPer(0).Value(), 1);
    EXPECT_EQ(entrees(p.Cbo_NomRac(0)), (std::vector<std::string>{"Aldric Vorn Magicien Niv 4",
                                                                  "Brune Ilse Guerrier Niv 1"}));
    ASSERT_EQ(p.Cbo_NomRac(0).ListIndex(), 0);
    EXPECT_EQ(entrees(p.Cbo_Arm(0)),
              (std::vector<std::string>{"Dague", "Arc court", "Eclair de Feu"}));
    EXPECT_EQ(entrees(p.Cbo_Armure(0)), (std::vector<std::string>{"13", "5"}));
    // Dague (category 1, the best shield 25), armour 13: 38 − 5.
    EXPECT_EQ(figures(0), "BO 40 portée -500 BD 33 bouclier 25 DA 12 init 27 pdc 45");
    // The bow removes the shield (25 to 0), which raises BD from 33 to 38 with the lighter armour.
    // The range penalty goes from -500 to -40.
    choisir(p.Cbo_Armure(0), "5");
    choisir(p.Cbo_Arm(0), "Arc court");
    EXPECT_EQ(figures(0), "BO 30 portée -40 BD 38 bouclier 0 DA 12 init 27 pdc 45");
    choisir(p.Cbo_Arm(0), "Eclair de Feu");
    EXPECT_EQ(p.Lbl_BoVal(0).Caption(), "51");
    EXPECT_EQ(p.Lbl_MalPorVal(0).Caption(), "-40");

    // Brune has neither weapon nor armour: zeros, not Aldric's figures.
    choisir(p.Cbo_NomRac(0), "Brune Ilse Guerrier Niv 1");
    EXPECT_EQ(p.Cbo_Arm(0).ListCount(), 0);
    EXPECT_EQ(figures(0), "BO 0 portée 0 BD 15 bouclier 0 DA 0 init 15 pdc 30");

    p.Chk_MonPer(1).Value(0);
    // The monster list has 30 entries, and the first one is selected as soon as the box is
    // unchecked.
    EXPECT_EQ(p.Cbo_NomRac(1).ListCount(), 30);
    EXPECT_EQ(p.Cbo_NomRac(1).Text(), "Aigle-tempête");
    choisir(p.Cbo_NomRac(1), "Gobelin des tunnels");
    EXPECT_EQ(entrees(p.Cbo_Arm(1)), (std::vector<std::string>{"CIMETERRE", "ARC COURT"}));
    EXPECT_EQ(figures(1), "BO 35 portée -500 BD 25 bouclier 15 DA 0 init 10 pdc 30");
    choisir(p.Cbo_Arm(1), "ARC COURT");  // a capital name reaches like the weapon
    EXPECT_EQ(figures(1), "BO 30 portée -40 BD 25 bouclier 0 DA 0 init 10 pdc 30");
    EXPECT_TRUE(debut.Pnl_Opt.Cmd_Combat.Enabled());
    EXPECT_TRUE(ui::ProblemesDisposition(debut).empty());
}

// With one character it is listed but not selected. Go then starts nothing and shows no message.
TEST_F(CombatsTest, UnSeulCombattantNEstPasChoisi) {
    ExecuterSql(s, "delete from persos where nom = 'Brune'");
    s.base.fermer();
    debut.Pnl_Opt.Cmd_Combat.Click();
    EXPECT_EQ(p.Cbo_NomRac(0).ListCount(), 1);
    EXPECT_EQ(p.Cbo_NomRac(0).ListIndex(), -1);
    EXPECT_EQ(p.Lbl_PdcVal(0).Caption(), "0");
    p.Cmd_Go(0).Click();  // nobody to fight
    EXPECT_FALSE(p.combatEnCours());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(CombatsTest, ParadeEtDistance) {
    debut.Pnl_Opt.Cmd_Combat.Click();
    choisir(p.Cbo_Arm(0), "Arc court");
    // BO is already the full 30, so moving defence to offence changes nothing.
    p.Cmd_BDBO(0).Click();  // never above the full bonus
    EXPECT_EQ(p.Lbl_BoVal(0).Caption(), "30");
    p.Cmd_BOBD(0).Click();
    p.Cmd_BOBD(0).Click();
    // Each BOBD click moves one point: BO 30 to 28, BD 33 to 35.
    EXPECT_EQ(p.Lbl_BoVal(0).Caption(), "28");
    EXPECT_EQ(p.Lbl_BdVal(0).Caption(), "35");
    // Another armour keeps the parry on top of its own defence.
    choisir(p.Cbo_Armure(0), "5");
    // With armour 5 the base BD is 38, plus the 2 parry points, giving 40.
    EXPECT_EQ(p.Lbl_BdVal(0).Caption(), "40");
    p.Cmd_Parer(0).Click();
    p.Cmd_BOBD(0).Click();  // never below 0
    EXPECT_EQ(p.Lbl_BoVal(0).Caption(), "0");
    // Parer moves all of BO into BD (38 + 30 = 68). A further BOBD at BO 0 leaves it at 0.
    EXPECT_EQ(p.Lbl_BdVal(0).Caption(), "68");

    // A new distance reloads both combatants, keeping their choices.
    p.Txt_Dis.Text("1");
    EXPECT_EQ(p.Cbo_Arm(0).Text(), "Arc court");
    EXPECT_EQ(p.Cbo_Armure(0).Text(), "5");
    // The weapon and armour are kept, but the parry is not: BO is back to 30 and BD to 38.
    EXPECT_EQ(figures(0), "BO 30 portée 0 BD 38 bouclier 0 DA 12 init 27 pdc 45");
    // Only digits get into the distance box: a letter returns 0 and is dropped.
    EXPECT_EQ(p.Txt_Dis.KeyPress('a'), 0);
    EXPECT_EQ(p.Txt_Dis.KeyPress('4'), '4');
}

TEST_F(CombatsTest, PendantLeCombat) {
    debut.Pnl_Opt.Cmd_Combat.Click();
    monstres("Loup des brumes", "Ours des cavernes");
    p.Txt_Dis.Text("1");
    p.Cmd_Parer(0).Click();
    int n = 0;
    // Called at each wait for the next Go, with n counting waits. Each call ends by clicking the
    // second side's Go so the fight moves on.
    services.pendantAttente = [&] {
        ++n;
        if (n == 1) {
            // At the first wait, choices, distance, log, the button bar and the options are
            // disabled, while the parry buttons and "Précédent" stay usable.
            EXPECT_TRUE(p.AttenteGo);
            EXPECT_FALSE(p.Cmd_Go(0).Visible());
            EXPECT_TRUE(p.Cmd_Go(1).Visible());
            for (ui::Controle* c : std::initializer_list<ui::Controle*>{
                     &p.Chk_MonPer(0), &p.Cbo_NomRac(1), &p.Cbo_Arm(0), &p.Cbo_Armure(1),
                     &p.Txt_Dis, &p.Cmd_Journal, &debut.Pnl_But, &debut.Cmd_Opt})
                EXPECT_FALSE(c->Enabled()) << c->nomComplet();
            EXPECT_TRUE(p.Cmd_BDBO(0).Enabled());
            EXPECT_TRUE(p.Cmd_CombatPre.Enabled());
            p.Cmd_Go(0).Click();  // no second fight inside the first
        }
        if (n == 2) {
            // The distance went down without reloading: the parry holds.
            EXPECT_EQ(p.Txt_Dis.Text(), "0");
            EXPECT_EQ(p.Lbl_BoVal(0).Caption(), "0");
            EXPECT_EQ(p.Lbl_BdVal(0).Caption(), "85");
            p.Cmd_BDBO(0).Click();  // still usable
            EXPECT_EQ(p.Lbl_BoVal(0).Caption(), "1");
        }
        p.Cmd_Go(1).Click();
    };
    p.Cmd_Go(0).Click();
    EXPECT_FALSE(p.combatEnCours());
    EXPECT_TRUE(p.combat().CombatFini);
    // At least three waits, so the fight ran past the second round.
    EXPECT_GE(n, 3);
    const std::string f0 = p.Lbl_Malus(0).Caption(), f1 = p.Lbl_Malus(1).Caption();
    // Either side may win; the test only needs one "Gagné" and one "Perdu".
    EXPECT_TRUE((f0 == "Gagné" && f1 == "Perdu") || (f0 == "Perdu" && f1 == "Gagné"))
        << f0 << " / " << f1;
    EXPECT_TRUE(p.Cmd_Go(0).Visible());
    EXPECT_FALSE(p.Cmd_Go(1).Visible());
    EXPECT_TRUE(p.Txt_Dis.Enabled());
    EXPECT_TRUE(p.Cbo_NomRac(0).Enabled());
    EXPECT_TRUE(debut.Pnl_But.Enabled());
    EXPECT_TRUE(p.Cmd_Parer(1).Enabled());

    // The log, saved as CRLF lines.
    const std::string chemin = t.dossier.fichier("journal.txt");
    // Queues the path the save dialog returns. The second click has nothing queued and acts as a
    // cancel, yet both clicks open the dialog.
    services.fichiers.push_back(chemin);
    p.Cmd_Journal.Click();
    EXPECT_EQ(p.Txt_Inf.Text(), "Journal enregistré : " + chemin);
    std::ifstream lu(chemin, std::ios::binary);
    std::stringstream contenu;
    contenu << lu.rdbuf();
    // The log must start with the header and the first round, each line ending in CRLF.
    EXPECT_EQ(contenu.str().rfind("Combat : Loup des brumes contre Ours des cavernes, distance "
                                  "1\r\nRound 1, distance 1\r\n",
                                  0),
              0u);
    EXPECT_NE(contenu.str().find(" : Gagné\r\n"), std::string::npos);
    // Cancelled: nothing written.
    std::filesystem::remove(chemin);
    p.Cmd_Journal.Click();
    EXPECT_FALSE(std::filesystem::exists(chemin));
    EXPECT_EQ(services.dialoguesFichier.size(), 2u);
}

TEST_F(CombatsTest, PrecedentEtQuitterAbandonnentLeCombat) {
    debut.Pnl_Opt.Cmd_Combat.Click();
    monstres("Loup des brumes", "Ours des cavernes");
    services.pendantAttente = [&] {
        // "Précédent" during the wait abandons the fight, hides the panel and closes the base,
        // which the panel had opened.
        p.Cmd_CombatPre.Click();
        EXPECT_FALSE(s.base.estOuverte());  // the panel opened it
        EXPECT_TRUE(p.Cmd_Go(0).Visible());
        EXPECT_TRUE(p.Txt_Dis.Enabled());
    };
    p.Cmd_Go(0).Click();
    EXPECT_FALSE(p.Visible());
    EXPECT_FALSE(p.combatEnCours());
    EXPECT_TRUE(p.combat().abandonne());
    EXPECT_EQ(p.combat().journal().back(), "Combat abandonné.");
    EXPECT_TRUE(debut.Pnl_But.Enabled());

    // Showing the panel again opens the base once more.
    debut.Pnl_Opt.Cmd_Combat.Click();
    ASSERT_TRUE(s.base.estOuverte());
    bool vu = false;
    services.pendantAttente = [&] {
        vu = true;
        // Quitting during a wait must also end the fight as abandoned and close the base.
        quit.cmd_q.Click();
    };
    p.Cmd_Go(0).Click();
    EXPECT_TRUE(vu);
    EXPECT_TRUE(services.termine);
    EXPECT_FALSE(s.base.estOuverte());
    EXPECT_TRUE(p.combat().abandonne());
}

// Brune against herself: neither can hurt the other, so Go refuses with a message and nothing is
// disabled.
TEST_F(CombatsTest, GoRefuseQuandPersonneNePeutBlesser) {
    debut.Pnl_Opt.Cmd_Combat.Click();
    choisir(p.Cbo_NomRac(0), "Brune Ilse Guerrier Niv 1");
    choisir(p.Cbo_NomRac(1), "Brune Ilse Guerrier Niv 1");
    p.Cmd_Go(0).Click();
    EXPECT_EQ(p.Txt_Inf.Text(), "Combat impossible : aucun des deux ne peut blesser l'autre.");
    EXPECT_TRUE(p.Cmd_Go(0).Visible());
    EXPECT_TRUE(p.Txt_Dis.Enabled());
    // Clicking a result label copies its caption into the information box.
    p.Lbl_Malus(0).Caption("Initiative gagnée 3/2");
    p.Lbl_Malus(0).Click();
    EXPECT_EQ(p.Txt_Inf.Text(), "Initiative gagnée 3/2");
}
