// The development hub drawn by Qt with the real fonts: nothing cut, nothing overlapping, with the
// background labels shown, with a grid that scrolls and a long name above it.
#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

#include "commun/application_qt.h"
#include "core/perso.h"
#include "creation/creation_test.h"
#include "development/frm_dev_prim.h"
#include "ui/qt/capture.h"
#include "ui/qt/liaison_qt.h"
#include "ui/qt/services_qt.h"

namespace {

// A character of the shipped rules with its skill rows, made the current one.
void ajouterPersonnage(Session& s, const std::string& nom, const std::string& prenom,
                       const std::string& profession, int niveau) {
    ExecuterSql(s,
                "insert into persos (nom, prenom, race, profession, niveau) values "
                "(?, ?, 'Vandrien', ?, ?)",
                {Valeur(nom), Valeur(prenom), Valeur(profession), Valeur(niveau)});
    s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
    s.ProfCourante = profession;
    CreerLignesCarac(s);
}

// The development window bound to Qt.
struct FenetreDev {
    explicit FenetreDev(Session& s) : sequence(s, principale), frm(s, sequence) {
        formulaires.enregistrer(frm);
    }
    ui::Formulaires formulaires;
    ui::qt::LiaisonQt liaison{&formulaires};
    ui::qt::ServicesQt services{&liaison};
    PrincipaleEssai principale;
    SequenceCreation sequence;
    FrmDevPrim frm;
};

}  // namespace

TEST(DispositionQt, FenetreDeDeveloppement) {
    kelvandir::ui::essai::applicationQt();
    SessionDeTest t(SessionDeTest::Contenu::baseLivree);
    Session& s = t.session;
    ASSERT_TRUE(s.OuvrirBase());
    ajouterPersonnage(s, "Boispargaudvalchal", "Marie-Clémence", "Guerrier", 0);
    s.PtsDev = 20;

    FenetreDev f(s);
    FrmDevPrim& frm = f.frm;
    s.OptHistP10 = 1;
    s.PremFoisDev = true;
    frm.Show();
    frm.lbl_inf.Caption("Impossible vous n'avez plus assez de points de développement");
    ASSERT_TRUE(frm.Lbl_P10.Visible());
    ASSERT_EQ(frm.lbl_perso.Caption(), "BOISPARGAUDVALCHAL Marie-Clémence — niveau 0");
    for (const std::string& p : ui::qt::ProblemesDispositionQt(frm)) ADD_FAILURE() << p;
    s.OptHistP10 = 0;
    s.OptHistP15 = s.OptHistDm5 = 1;
    ASSERT_TRUE(frm.cbo_typcarac.Text("Athlétisme"));
    ASSERT_TRUE(frm.Lbl_Dm5.Visible());
    for (const std::string& p : ui::qt::ProblemesDispositionQt(frm)) ADD_FAILURE() << p;
}

// At high levels the ranks, their bonus and the level bonus have three digits: every cell of the
// grid, skill names and figures, fits its column, with the cell's margins and its line, as Qt
// draws it.
TEST(DispositionQt, LaGrilleDeDeveloppementTientAuNiveau76) {
    kelvandir::ui::essai::applicationQt();
    SessionDeTest t(SessionDeTest::Contenu::baseLivree);
    Session& s = t.session;
    ASSERT_TRUE(s.OuvrirBase());
    ajouterPersonnage(s, "Haut", "Niveau", "Mentaliste", 76);
    // The most ranks and rank bonus a random level-75 character was seen with.
    ExecuterSql(s, "update carac set DM = 152, nor = 139 where aut = ?", {Valeur(s.PersoId)});
    s.ModeEdition = true;  // the level read from the character's row

    FenetreDev f(s);
    FrmDevPrim& frm = f.frm;
    s.PremFoisDev = true;
    frm.Show();
    const ui::Grille& g = frm.grd_dev;
    const QFontMetrics mesure(ui::qt::policeQt(g.Font()));
    const int marges = 2 * (QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    std::array<int, 10> troisChiffres{};
    ASSERT_GT(frm.cbo_typcarac.ListCount(), 0);
    for (int i = 0; i < frm.cbo_typcarac.ListCount(); ++i) {
        const std::string type = frm.cbo_typcarac.List(i);
        ASSERT_TRUE(frm.cbo_typcarac.Text(type));
        for (int l = 1; l < g.Rows(); ++l)
            for (int c = 0; c < g.Cols(); ++c) {
                const std::string texte = g.TextMatrix(l, c);
                if (texte.size() >= 3) ++troisChiffres[static_cast<size_t>(c)];
                EXPECT_LE(mesure.horizontalAdvance(QString::fromStdString(texte)) + marges + 1,
                          g.ColWidth(c))
                    << type << ", ligne " << l << ", colonne " << c << " : " << texte;
            }
    }
    for (const int c : {2, 4, 6}) EXPECT_GT(troisChiffres[static_cast<size_t>(c)], 0) << c;
}
