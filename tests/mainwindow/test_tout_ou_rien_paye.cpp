// The payroll editor's changes and the undo of the last week are all or nothing: each of their
// writes fails in turn, and the database and the shared state must be found as they were, the
// user told, and pressing again must work.
#include <gtest/gtest.h>

#include <cctype>

#include "commun/injection.h"
#include "mainwindow/fenetre_principale.h"

namespace {

struct ActionPaye {
    const char* nom;
    std::function<void(FrmDebut&)> agir;
    std::function<bool(FrmDebut&, Session&)> reussie;
};

int64_t nombre(Session& s, const std::string& sql) {
    BaseAuBesoin base(s);
    Recordset rs = s.base.ouvrir(sql);
    return rs.valide() && !rs.fin() ? rs.champ(0).entier() : -1;
}

bool statutCommence(FrmDebut& d, const std::string& debut) {
    return d.Lbl_inf.Caption().rfind(debut, 0) == 0;
}

// Two active characters, one wage between them and a week already passed; the dice panel open,
// with the payroll editor over it.
struct MondePaye : ActionEprouvee {
    explicit MondePaye(const ActionPaye& a) : action(a) {
        debut.Show();
        for (auto [nom, argent] : {std::pair{"ALBERT", 40000}, {"BERNARD", 30000}})
            ExecuterSql(
                s, "insert into persos (nom, prenom, repertoire, \"or\") values (?, 'Jean', ?, ?)",
                {Valeur(nom), Valeur(nom), Valeur(argent)});
        ExecuterSql(s, "insert into paye values (2, 1, 1000)");
        s.base.fermer();
        debut.Pnl_Opt.Cmd_JetDe.Click();
        t.des->ajouterFaces({1, 1});
        debut.Pnl_JetDe.Cmd_sem.Click();
        debut.Pnl_JetDe.Cmd_Salaires.Click();
    }

    ui::ServicesSansEcran services;
    SessionDeTest t{SessionDeTest::Contenu::baseLivree};
    Session& s = t.session;
    FrmQuit quit{s};
    FrmDebut debut{s, quit};
    const ActionPaye& action;
    size_t messagesAvant = 0;

    Session& session() override { return s; }
    void agir() override {
        messagesAvant = services.messages.size();
        debut.Lbl_inf.Caption("");
        action.agir(debut);
    }
    bool reussie() override { return action.reussie(debut, s); }
    // The status line: a refused undo shows it in a message box as well.
    std::string message() override { return debut.Lbl_inf.Caption(); }
};

const ActionPaye actionsPaye[] = {
    {"salaire ajouté",
     [](FrmDebut& d) {
         d.Pnl_Paye.Cbo_Employeur.Text("BERNARD Jean (2)");
         d.Pnl_Paye.Cbo_Employe.Text("ALBERT Jean (1)");
         d.Pnl_Paye.Txt_Montant.Text("3 pc");
         d.Pnl_Paye.Cmd_PayeAdd.Click();
     },
     [](FrmDebut& d, Session& s) {
         return nombre(s, "select montant from paye where employeur = 2") == 300 &&
                d.Pnl_Paye.Lst_Paye.ListCount() == 2 && statutCommence(d, "Salaire ajouté");
     }},
    {"salaire changé",
     [](FrmDebut& d) {
         d.Pnl_Paye.Lst_Paye.ListIndex(0);
         d.Pnl_Paye.Txt_Montant.Text("9");
         d.Pnl_Paye.Cmd_PayeMod.Click();
     },
     [](FrmDebut& d, Session& s) {
         return nombre(s, "select montant from paye") == 9 &&
                d.Pnl_Paye.Lst_Paye.List(0) == "ALBERT Jean → BERNARD Jean : 9 pf";
     }},
    {"salaire retiré",
     [](FrmDebut& d) {
         d.Pnl_Paye.Lst_Paye.ListIndex(0);
         d.Pnl_Paye.Cmd_PayeSup.Click();
     },
     [](FrmDebut& d, Session& s) {
         return nombre(s, "select count(*) from paye") == 0 &&
                d.Pnl_Paye.Lst_Paye.ListCount() == 0 && statutCommence(d, "Salaire retiré");
     }},
    {"semaine annulée",
     [](FrmDebut& d) {
         d.Pnl_Paye.Cmd_PayePre.Click();
         d.Pnl_JetDe.Cmd_AnnSem.Click();
     },
     [](FrmDebut& d, Session& s) {
         return nombre(s, "select \"or\" from persos where au_id = 1") == 40000 &&
                nombre(s, "select \"or\" from persos where au_id = 2") == 30000 &&
                nombre(s, "select count(*) from mouvements") == 0 &&
                statutCommence(d, "La semaine passée du ");
     }},
};

}  // namespace

class ToutOuRienPaye : public ::testing::TestWithParam<const ActionPaye*> {};

TEST_P(ToutOuRienPaye, ChaqueEcritureEnEchecNeLaisseRien) {
    const ActionPaye& a = *GetParam();
    const BilanInjection b = EprouverToutOuRien(
        a.nom, [&a] { return std::make_unique<MondePaye>(a); }, DitUnEchec);
    EXPECT_GT(b.ecritures, 0);
    EXPECT_EQ(b.etatsPartiels, 0);
}

INSTANTIATE_TEST_SUITE_P(Actions, ToutOuRienPaye,
                         ::testing::ValuesIn(AdressesActions(actionsPaye)),
                         [](const auto& info) { return NomDeTestAscii(info.param->nom); });
