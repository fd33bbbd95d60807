// The main window's panels drawn by Qt with the real fonts: nothing cut, nothing overlapping.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "commun/application_qt.h"
#include "commun/fixture.h"
#include "mainwindow/frm_debut.h"
#include "ui/qt/capture.h"
#include "ui/qt/liaison_qt.h"
#include "ui/qt/services_qt.h"

// A QApplication must exist before any widget is made. Both forms are registered so LiaisonQt can
// build and find their widgets.
TEST(DispositionQt, PanneauxDeLaFenetrePrincipale) {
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
    quit.Show();

    // Each check looks at debut in whatever panels and options are shown at that moment.
    auto verifier = [&](const char* etat) {
        for (const std::string& p : ui::qt::ProblemesDispositionQt(debut))
            ADD_FAILURE() << etat << " : " << p;
    };
    verifier("sans panneau");
    debut.Cmd_Edi.Click();
    verifier("liste");
    debut.Pnl_lst.Cmd_Ann.Click();
    debut.Cmd_Opt.Click();
    // Option 14 brings up the maximum-level box. Option 13 then swaps it for the fixed-level box.
    debut.Pnl_Opt.Chk_opt(14).Value(1);
    verifier("options, niveau maximum");
    debut.Pnl_Opt.Chk_opt(13).Value(1);
    verifier("options, niveau fixe");
    debut.Pnl_Opt.Cmd_JetDe.Click();
    verifier("dés");
    // A hundred thousand rolls fill the histogram, so every class has a bar.
    debut.Pnl_JetDe.Cmd_Jet(PnlJetDe::Jet::CentMille).Click();
    verifier("dés et histogramme");
    // The chart is painted: the bar of the rolls 50 to 59 (class 15) shows its colour.
    {
        const auto* image = qobject_cast<QLabel*>(liaison.widget(debut.Pnl_JetDe.Pic_Histo));
        ASSERT_NE(image, nullptr);
        const QImage dessin = image->pixmap().toImage();
        ASSERT_EQ(dessin.size(), QSize(340, 140));
        // 332 pixels over 30 classes gives 11 pixels each. Class 15 starts at 4 + 165 = 169, and 5
        // more puts x = 174 inside its bar.
        const int x = 4 + 15 * ((340 - 8) / 30) + 5;
        EXPECT_EQ(dessin.pixelColor(x, 140 - 16 - 2), QColor(0x8b, 0x45, 0x13));
        // The image is transparent wherever nothing is painted.
        EXPECT_EQ(dessin.pixelColor(x, 2).alpha(), 0);  // above the bar: nothing drawn
    }
    debut.Pnl_JetDe.Cmd_Niv.Click();
    verifier("dés et calendrier");
    debut.Pnl_Opt.Cmd_RacAdd.Click();
    verifier("races");
    for (const std::string& p : ui::qt::ProblemesDispositionQt(quit))
        ADD_FAILURE() << "quitter : " << p;
}
