// The summary window drawn by Qt with the real fonts: nothing cut, nothing overlapping.
#include <gtest/gtest.h>

#include "bilan_test.h"
#include "commun/application_qt.h"
#include "equipment/frm_bilan.h"
#include "ui/qt/capture.h"
#include "ui/qt/liaison_qt.h"
#include "ui/qt/services_qt.h"

// Builds a character with long hyphenated names and a 1 250,5 kg anvil, shows the summary once
// through Qt, and reports each layout problem as its own failure, so one run lists every cut or
// overlap rather than stopping at the first.
TEST(DispositionQt, FenetreDuBilan) {
    kelvandir::ui::essai::applicationQt();
    SessionDeTest t(SessionDeTest::Contenu::baseLivree);
    Session& s = t.session;
    // Every insert below needs the open base, so the test stops here if it fails.
    ASSERT_TRUE(s.OuvrirBase());
    ExecuterSql(s,
                "insert into persos (nom, prenom, race, profession, sexe, cont, pret) "
                "values ('Dubois-Montarville', 'Marie-Clémence', 'Vandrien', 'Guerrier', 0, "
                "101, 102)",
                {});
    // The id of the row just inserted, so the anvil below and the window's load both belong to
    // this character.
    s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
    // Far more than anyone carries: the load shows in red beside "Surcharge".
    ExecuterSql(s,
                "insert into equip_perso (produit, appartenance, [quantité], capa, poids) "
                "values ('Enclume', ?, 1, 0, 1250.5)",
                {Valeur(s.PersoId)});
    s.RaceCourante = "Vandrien";
    s.ProfCourante = "Guerrier";

    ui::Formulaires formulaires;
    ui::qt::LiaisonQt liaison(&formulaires);
    ui::qt::ServicesQt services(&liaison);
    PrincipaleEssai principale;
    SequenceCreation sequence(s, principale);
    FrmBilan frm(s, sequence);
    formulaires.enregistrer(frm);
    // Set before Show, as the headless fixture does, so the window takes its first-load path.
    s.PremFoisBilan = true;
    frm.Show();
    // Asserted first so that the layout check always covers the overload label and the red load
    // beside it.
    ASSERT_TRUE(frm.Lbl_Surcharge.Visible());
    for (const std::string& p : ui::qt::ProblemesDispositionQt(frm)) ADD_FAILURE() << p;
}
