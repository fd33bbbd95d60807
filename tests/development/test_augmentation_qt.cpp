// The characteristic increase window drawn by Qt with the real fonts, filled: nothing cut,
// nothing overlapping.
#include <gtest/gtest.h>

#include "commun/application_qt.h"
#include "core/perso.h"
#include "creation/creation_test.h"
#include "development/developpement.h"
#include "ui/qt/capture.h"
#include "ui/qt/liaison_qt.h"
#include "ui/qt/services_qt.h"

TEST(DispositionQt, FenetreDAugmentation) {
    kelvandir::ui::essai::applicationQt();
    SessionDeTest t(SessionDeTest::Contenu::baseLivree);
    Session& s = t.session;
    ASSERT_TRUE(s.OuvrirBase());
    ExecuterSql(s,
                "insert into persos (nom, race, profession, cont, conp, agit, agip, autt, autp, "
                "memt, memp, rait, raip, fort, forp, rapt, rapp, pret, prep, empt, empp, intt, "
                "intp) values ('Essai', 'Vandrien', 'Guerrier', 100, 100, 100, 100, 100, 100, "
                "100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100)");
    // The inserted row's number becomes the current character, so the window below works on
    // 'Essai' with every characteristic pair at 100.
    s.PersoId = static_cast<int32_t>(s.base.dernierNumero());

    ui::Formulaires formulaires;
    ui::qt::LiaisonQt liaison(&formulaires);
    ui::qt::ServicesQt services(&liaison);
    PrincipaleEssai principale;
    SequenceCreation sequence(s, principale);
    FenetresDeveloppement developpement(s, sequence);
    FrmAugCar& frm = developpement.frm_aug_car;
    formulaires.enregistrer(frm);
    // Queued before Show, so any die the window throws while opening returns a fixed 100.
    t.des->ajouterFaces({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    frm.Show();
    // A filled caption is checked first, so the layout check below measures real text rather than
    // empty labels.
    ASSERT_EQ(frm.Lbl_newpot(10).Caption(), "102");
    // Each layout problem is its own non-fatal failure, so every one is reported in a single run.
    for (const std::string& p : ui::qt::ProblemesDispositionQt(frm)) ADD_FAILURE() << p;
}
