// The characteristics window drawn by Qt with the real fonts: nothing cut, nothing overlapping.
#include <gtest/gtest.h>

#include "carac_test.h"
#include "commun/application_qt.h"
#include "creation/frm_carac.h"
#include "ui/qt/capture.h"
#include "ui/qt/liaison_qt.h"
#include "ui/qt/services_qt.h"

TEST(DispositionQt, FenetreDesCaracteristiques) {
    kelvandir::ui::essai::applicationQt();
    SessionDeTest t(SessionDeTest::Contenu::baseLivree);
    Session& s = t.session;
    ASSERT_TRUE(s.OuvrirBase());
    ExecuterSql(s, "insert into persos (nom, race, profession) values ('Essai', ?, ?)",
                {Valeur("Vandrien"), Valeur("Guerrier")});
    s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
    s.RaceCourante = "Vandrien";
    s.ProfCourante = "Guerrier";
    CreerLignesCarac(s);

    ui::Formulaires formulaires;
    ui::qt::LiaisonQt liaison(&formulaires);
    ui::qt::ServicesQt services(&liaison);
    PrincipaleEssai principale;
    SequenceCreation sequence(s, principale);
    FrmCarac frm(s, sequence);
    formulaires.enregistrer(frm);
    s.ModeHasard = true;  // fills itself: every characteristic placed, the panels shown
    s.PremFoisCarac = true;
    frm.Show();
    ASSERT_TRUE(frm.Pnl_His.Visible());
    ASSERT_TRUE(frm.pnl_inf.Visible());
    // The longest line the window writes under its buttons.
    frm.lbl_inf.Caption("Aucune paire sélectionnée : la première de la liste, 101/101, est placée");
    for (const std::string& p : ui::qt::ProblemesDispositionQt(frm)) ADD_FAILURE() << p;
}
