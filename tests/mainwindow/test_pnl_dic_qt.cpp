// The spell dictionary panel drawn by Qt with the real fonts, on the shipped spells.
#include <gtest/gtest.h>

#include "commun/application_qt.h"
#include "commun/fixture.h"
#include "mainwindow/frm_debut.h"
#include "ui/qt/capture.h"
#include "ui/qt/liaison_qt.h"
#include "ui/qt/services_qt.h"

TEST(DispositionQt, DictionnaireDesSorts) {
    // The Qt application comes first, then a session on the shipped base, so the dictionary is
    // drawn with the real fonts and the real spells.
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
    debut.Cmd_Opt.Click();
    debut.Pnl_Opt.Cmd_Dic.Click();
    // A filled spell list shows the shipped data loaded before the layout is checked.
    EXPECT_GT(debut.Pnl_Dic.Cbo_DicSorts.ListCount(), 0);
    for (const std::string& p : ui::qt::ProblemesDispositionQt(debut)) ADD_FAILURE() << p;
}
