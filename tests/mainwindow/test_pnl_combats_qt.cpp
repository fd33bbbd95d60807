// The combat panel drawn by Qt with the real fonts, two monsters loaded.
#include <gtest/gtest.h>

#include "commun/application_qt.h"
#include "commun/fixture.h"
#include "mainwindow/frm_debut.h"
#include "ui/qt/capture.h"
#include "ui/qt/liaison_qt.h"
#include "ui/qt/services_qt.h"

TEST(DispositionQt, PanneauDesCombats) {
    // The Qt application is set up before any form is built, so the forms below are drawn by Qt
    // with the real fonts.
    kelvandir::ui::essai::applicationQt();
    SessionDeTest t(SessionDeTest::Contenu::baseLivree);
    ui::Formulaires formulaires;
    ui::qt::LiaisonQt liaison(&formulaires);
    ui::qt::ServicesQt services(&liaison);
    FrmQuit quit(t.session);
    FrmDebut debut(t.session, quit);
    formulaires.enregistrer(debut);
    formulaires.enregistrer(quit);
    debut.Show();
    // The combat panel is reached as a user would reach it, through the options panel.
    debut.Cmd_Opt.Click();
    debut.Pnl_Opt.Cmd_Combat.Click();
    PnlCombats& p = debut.Pnl_Combats;
    // Both monster boxes are cleared and the second race is set to a shipped one by its text, so
    // the second row shows a real monster.
    p.Chk_MonPer(0).Value(0);
    p.Chk_MonPer(1).Value(0);
    p.Cbo_NomRac(1).ListIndex(p.Cbo_NomRac(1).chercherEntree("Chevalier félon"));
    // Long captions fill the two malus labels, so the layout check meets text as wide as a real
    // combat line.
    p.Lbl_Malus(0).Caption("Bo: 95 - BD :55 + 60 = 100 Coup : 16DT");
    p.Lbl_Malus(1).Caption(
        "Entaille profonde au flanc. + 13Pdc Et: 2rd Pas de Parade 1rd Perd l'initiative");
    // A filled weapon list shows the race choice took effect before the layout is judged.
    EXPECT_GT(p.Cbo_Arm(1).ListCount(), 0);
    // Each layout problem becomes its own failure, so every problem is listed, not just the first.
    for (const std::string& probleme : ui::qt::ProblemesDispositionQt(debut))
        ADD_FAILURE() << probleme;
}
