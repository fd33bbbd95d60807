// The equipment window drawn by Qt with the real fonts, with and without the magic-item panel:
// nothing cut, nothing overlapping.
#include <gtest/gtest.h>

#include "commun/application_qt.h"
#include "equ_test.h"
#include "equipment/frm_equ.h"
#include "ui/qt/capture.h"
#include "ui/qt/liaison_qt.h"
#include "ui/qt/services_qt.h"

TEST(DispositionQt, FenetreDeLEquipement) {
    kelvandir::ui::essai::applicationQt();
    SessionDeTest t(SessionDeTest::Contenu::baseLivree);
    Session& s = t.session;
    ASSERT_TRUE(s.OuvrirBase());
    ExecuterSql(s, "insert into persos (nom, poids, [or]) values ('Marchand', 70, 123456789)", {});
    s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
    ExecuterSql(s, "insert into objmag (appart, lib) values (?, 'Lame ancienne +10')",
                {Valeur(s.PersoId)});
    // Far more than anyone carries: every purchase says so, the load in red beside "Surcharge".
    ExecuterSql(s,
                "insert into equip_perso (produit, appartenance, [quantité], capa, poids) "
                "values ('Enclume', ?, 1, 0, 1250.5)",
                {Valeur(s.PersoId)});

    ui::Formulaires formulaires;
    ui::qt::LiaisonQt liaison(&formulaires);
    ui::qt::ServicesQt services(&liaison);
    PrincipaleEssai principale;
    SequenceCreation sequence(s, principale);
    FrmEqu frm(s, sequence);
    formulaires.enregistrer(frm);
    s.PremFoisEqu = true;
    frm.Show();
    ASSERT_TRUE(frm.Cbo_Cat.Text("Armes"));
    frm.Grd_Pro.Row(1);
    frm.Grd_Pro.DblClick();
    ASSERT_TRUE(frm.Lbl_Surcharge.Visible());
    ASSERT_NE(frm.lbl_inf.Caption(), "");
    for (const std::string& p : ui::qt::ProblemesDispositionQt(frm)) ADD_FAILURE() << p;

    frm.Cmd_his.Click();  // the history panel over the catalogue
    for (const std::string& p : ui::qt::ProblemesDispositionQt(frm)) ADD_FAILURE() << p;
    frm.Cmd_OkHis.Click();

    frm.Chk_maG.Value(1);
    frm.Cmd_Acq.Click();
    ASSERT_TRUE(frm.Pnl_ObjMag.Visible());
    for (const std::string& p : ui::qt::ProblemesDispositionQt(frm)) ADD_FAILURE() << p;
}
