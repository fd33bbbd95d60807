// The weapons and languages windows drawn by Qt with the real fonts, filled as far as they go:
// nothing cut, nothing overlapping.
#include "armes_test.h"
#include "armsmagic/frm_choixarmes.h"
#include "armsmagic/frm_langues.h"
#include "commun/application_qt.h"
#include "ui/qt/capture.h"
#include "ui/qt/liaison_qt.h"
#include "ui/qt/services_qt.h"

namespace {

class DispositionQt : public ArmesTest {
protected:
    QApplication& application = kelvandir::ui::essai::applicationQt();
    ui::Formulaires formulaires;
    ui::qt::LiaisonQt liaison{&formulaires};
    ui::qt::ServicesQt servicesQt{&liaison};
};

}  // namespace

TEST_F(DispositionQt, FenetreDesArmes) {
    FrmChoixarmes frm(s, sequence);
    formulaires.enregistrer(frm);
    s.ModeHasard = true;  // every slot filled, seven weapons and three armours chosen
    s.PremFoisArmes = true;
    frm.Show();
    frm.Lst_armu.ListIndex(frm.Lst_armu.chercherEntree("Cuirasse de cuir rigide et brassards"));
    ASSERT_EQ(frm.lbl_inf.Caption(), "TA 11 Malus Min 15 Malus Max 55");
    for (const std::string& p : ui::qt::ProblemesDispositionQt(frm)) ADD_FAILURE() << p;
}

TEST_F(DispositionQt, FenetreDesLangues) {
    FrmLangues frm(s, sequence);
    formulaires.enregistrer(frm);
    EcrirePerso(s, "langues", Valeur("Vandrique/10/10/Commun/8/7/X/7/6/X/6/5/"));
    s.ProfCourante = "Barde";  // the cost "1/*"
    s.PdevPrim = 120;
    s.ModeHasard = true;  // ten languages shown
    s.PremFoisLangues = true;
    frm.Show();
    ASSERT_EQ(frm.Lbl_LanC(9).Caption().empty(), false);
    for (const std::string& p : ui::qt::ProblemesDispositionQt(frm)) ADD_FAILURE() << p;
}
