// The team of six: six "Hasard" actions with their maximum levels, the options and the level box
// put back, and the database closed only by the creations that opened it.
#include <gtest/gtest.h>

#include "mainwindow/fenetre_principale.h"

namespace {

struct Appel {
    bool opt9, opt13, opt14, equipe;
    std::string maximum;
    bool fermerBase;
    bool operator==(const Appel&) const = default;
};

class EquipeTest : public FenetrePrincipaleTest {
protected:
    std::vector<Appel> appels;

    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        // Stands for the random creation: closes the database when told it is its own.
        debut.surCreationHasard = [this](bool fermerBase) {
            appels.push_back({s.Opt[9], s.Opt[13], s.Opt[14], s.EquipeEnCours,
                              debut.Pnl_Opt.Txt_OptNivMax.Text(), fermerBase});
            EXPECT_TRUE(s.base.estOuverte());
            // The main window comes back between two creations and reloads the options.
            debut.Activate();
            if (fermerBase) s.base.fermer();
        };
        debut.Cmd_Opt.Click();
        for (int n : {9, 13}) debut.Pnl_Opt.Chk_opt(n).Value(1);
        debut.Pnl_Opt.Chk_opt(14).Value(0);
        debut.Cmd_Opt.Click();  // stored: every activation reads them back
        debut.Pnl_Opt.Txt_OptNivMax.Text("42");
    }
    std::vector<Appel> attendus(bool fermerBase) {
        std::vector<Appel> v;
        for (const char* m : {"10", "5", "3", "3", "3", "3"})
            v.push_back({false, false, true, true, m, fermerBase});
        return v;
    }
    void optionsRemises() {
        EXPECT_TRUE(s.Opt[9]);
        EXPECT_TRUE(s.Opt[13]);
        EXPECT_FALSE(s.Opt[14]);
        EXPECT_FALSE(s.EquipeEnCours);
        EXPECT_EQ(debut.Pnl_Opt.Txt_OptNivMax.Text(), "42");
    }
};

}  // namespace

TEST_F(EquipeTest, SixCreationsPuisOptionsRemises) {
    debut.Pnl_Opt.Cmd_Equ.Click();
    EXPECT_EQ(appels, attendus(true)) << debut.Lbl_inf.Caption();
    optionsRemises();
    EXPECT_FALSE(s.base.estOuverte());
}

TEST_F(EquipeTest, LePanneauDesDesGardeSaBaseEtSonRecord) {
    debut.Pnl_Opt.Cmd_JetDe.Click();
    s.DeMax = 321;
    s.DeMin = -54;
    debut.Pnl_Opt.Cmd_Equ.Click();
    EXPECT_EQ(appels, attendus(false));
    optionsRemises();
    ASSERT_TRUE(s.base.estOuverte());
    debut.Pnl_JetDe.Cmd_JetDePre.Click();
    EXPECT_FALSE(s.base.estOuverte());
    BaseAuBesoin b(s);
    Recordset rs = s.base.ouvrir("select Max, Min from maxde");
    EXPECT_EQ(rs.champ(0).entier(), 321);
    EXPECT_EQ(rs.champ(1).entier(), -54);
}
