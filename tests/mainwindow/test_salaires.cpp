// The payroll's editing rules and editor, the question a week or a payroll asks first, and the
// recorded money moves with their undo.
#include <gtest/gtest.h>

#include "mainwindow/campagne.h"
#include "mainwindow/fenetre_principale.h"
#include "mainwindow/mouvements.h"
#include "mainwindow/salaires.h"

namespace {

// Each test gets the database opened and three characters with known money, so every wage, week
// and undo below can be checked to the exact Fer; the tests take `s`, `t`, `debut` and `services`
// from FenetrePrincipaleTest.
class SalairesTest : public FenetrePrincipaleTest {
protected:
    // The base SetUp runs first because it provides the session `s`; if OuvrirBase fails, the
    // ASSERT stops the test before any insert.
    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        ASSERT_TRUE(s.OuvrirBase());
        // The insert order matters: the messages below write Bernard as "n° 2" and Claude as "n°
        // 3", and the editor's combos show "(1)" and "(2)". Claude, with repertoire "//", is the
        // one the week and payroll questions leave out of the active characters.
        albert = perso("ALBERT", "Jean", "a", 40000);
        bernard = perso("BERNARD", "Éloïse", "b", 30000);
        claude = perso("CLAUDE", "Paul", "//", 1000);
    }
    // Writes the row directly and returns dernierNumero, the id the database gave that row; "or"
    // is quoted because OR is an SQL keyword.
    int64_t perso(const std::string& nom, const std::string& prenom, const std::string& rep,
                  int64_t argent) {
        ExecuterSql(s, "insert into persos (nom, prenom, repertoire, \"or\") values (?, ?, ?, ?)",
                    {Valeur(nom), Valeur(prenom), Valeur(rep), Valeur(argent)});
        return s.base.dernierNumero();
    }
    // BaseAuBesoin opens the database for this read when it is not already open, so the balance
    // can be checked between actions of the main window.
    int64_t argent(int64_t id) {
        BaseAuBesoin b(s);
        return s.base.ouvrir("select \"or\" from persos where au_id = ?", {Valeur(id)})
            .champ(0)
            .entier();
    }
    // Changes a balance outside the program, as a user or another tool would between a week and
    // its undo.
    void changerArgent(int64_t id, int64_t valeur) {
        ExecuterSql(s, "update persos set \"or\" = ? where au_id = ?",
                    {Valeur(valeur), Valeur(id)});
    }
    // The payroll as the editor lists it, one LigneSalaire per wage in the order Salaires returns
    // them.
    std::vector<std::string> lignes() {
        BaseAuBesoin b(s);
        std::vector<std::string> v;
        for (const Salaire& sa : Salaires(s.base)) v.push_back(LigneSalaire(sa));
        return v;
    }
    int64_t albert = 0, bernard = 0, claude = 0;
};

// AjouterSalaire takes the employer first and the employee second. "300" is read as 300 Fer and
// shown as "3 pc"; "2 pa 5 pb" comes back unchanged.
TEST_F(SalairesTest, AjoutChangementRetrait) {
    const ResultatSalaire a = AjouterSalaire(s.base, albert, bernard, "2 pa 5 pb");
    EXPECT_TRUE(a.reussi);
    EXPECT_EQ(a.texte, "Salaire ajouté : ALBERT Jean → BERNARD Éloïse : 2 pa 5 pb");
    ASSERT_TRUE(AjouterSalaire(s.base, claude, albert, "300").reussi);
    EXPECT_EQ(lignes(), (std::vector<std::string>{"ALBERT Jean → BERNARD Éloïse : 2 pa 5 pb",
                                                  "CLAUDE Paul → ALBERT Jean : 3 pc"}));
    // Stored the way the payroll reads it: employé first.
    EXPECT_EQ(s.base.ouvrir("select * from paye order by rowid").champ(0).entier(), bernard);

    // A wage is found by its employer and employee pair, and the short form "1a" is read as 1 pa.
    EXPECT_EQ(ChangerSalaire(s.base, albert, bernard, "1a").texte,
              "Salaire changé : ALBERT Jean → BERNARD Éloïse : 1 pa");
    EXPECT_EQ(RetirerSalaire(s.base, claude, albert).texte,
              "Salaire retiré : CLAUDE Paul → ALBERT Jean");
    EXPECT_EQ(lignes(), std::vector<std::string>{"ALBERT Jean → BERNARD Éloïse : 1 pa"});
    // A character gone since shows as such rather than vanishing from the list.
    ExecuterSql(s, "delete from persos where au_id = ?", {Valeur(bernard)});
    // After the delete the line keeps Bernard's id from SetUp, which is why the expected text
    // holds "n° 2".
    EXPECT_EQ(lignes(), std::vector<std::string>{"ALBERT Jean → n° 2 (absent) : 1 pa"});
}

// The wage of "100" Fer is shown as "1 pc". It is checked again after every refused case, so a
// refusal that still wrote something fails on that case. "-3" counts as unreadable, not as
// negative, and 2147483648 is one more than the largest 32-bit value.
TEST_F(SalairesTest, RefusEnFrancaisSansRienChanger) {
    ASSERT_TRUE(AjouterSalaire(s.base, albert, bernard, "100").reussi);
    struct Cas {
        const char* nom;
        std::function<ResultatSalaire()> action;
        std::string message;
    } cas[] = {
        {"le même des deux côtés", [&] { return AjouterSalaire(s.base, albert, albert, "5"); },
         "Employeur et employé doivent être deux personnages différents"},
        {"employé inconnu", [&] { return AjouterSalaire(s.base, albert, 99, "5"); },
         "Aucun personnage n° 99"},
        {"couple déjà payé", [&] { return AjouterSalaire(s.base, albert, bernard, "5"); },
         "ALBERT Jean → BERNARD Éloïse : ce salaire existe déjà, changez son montant"},
        {"montant nul", [&] { return AjouterSalaire(s.base, bernard, albert, "0"); },
         "Le montant d'un salaire doit être positif"},
        {"montant illisible", [&] { return AjouterSalaire(s.base, bernard, albert, "-3"); },
         "Montant illisible : « -3 » (des Fer, ou des pièces comme « 2 pa 5 pb »)"},
        {"au-delà de 32 bits",
         [&] { return AjouterSalaire(s.base, bernard, albert, "2147483648"); },
         "Montant trop grand : un salaire est d'au plus 2147483647 Fer (214 pm 74 po 8 pa 3 pb "
         "6 pc 4 pe 7 pf)"},
        {"changer un salaire absent", [&] { return ChangerSalaire(s.base, bernard, albert, "5"); },
         "Aucun salaire BERNARD Éloïse → ALBERT Jean"},
        {"changer pour un montant nul",
         [&] { return ChangerSalaire(s.base, albert, bernard, "0 pa"); },
         "Le montant d'un salaire doit être positif"},
        {"retirer un salaire absent", [&] { return RetirerSalaire(s.base, bernard, albert); },
         "Aucun salaire BERNARD Éloïse → ALBERT Jean"},
    };
    for (const Cas& c : cas) {
        // Names the case in any failure message, since every case shares the same checks.
        SCOPED_TRACE(c.nom);
        const ResultatSalaire r = c.action();
        EXPECT_FALSE(r.reussi);
        EXPECT_EQ(r.texte, c.message);
        EXPECT_EQ(lignes(), std::vector<std::string>{"ALBERT Jean → BERNARD Éloïse : 1 pc"});
    }
}

// The total adds 2 pa (20000) and 5 pb (5000) into 25000, shown as "2 pa 5 pb". Claude's wage is
// still counted among the 2 wages, but the cost of living only reaches the 2 active characters.
TEST_F(SalairesTest, QuestionsAvantDeVerser) {
    ASSERT_TRUE(AjouterSalaire(s.base, albert, bernard, "2 pa").reussi);
    ASSERT_TRUE(AjouterSalaire(s.base, claude, albert, "5 pb").reussi);
    const ResumePaye r = ResumerPaye(s.base);  // Claude is inactive
    EXPECT_EQ(QuestionSemaine(r),
              "Une semaine est passée : le coût de la vie sera retiré aux 2 personnages actifs, "
              "puis la paye versée (2 salaires, 2 pa 5 pb en tout). Continuer ?");
    EXPECT_EQ(QuestionPaye(r),
              "Verser la paye : 2 salaires, 2 pa 5 pb en tout (2 personnages actifs). "
              "Continuer ?");
}

// Weeks and payrolls undone one after the other, each to the balances recorded before it.
TEST_F(SalairesTest, AnnulationsSuccessivesAuxSoldesExacts) {
    // With faces 1 and 2, Albert loses 5001 and Bernard 5002 to the cost of living, and then the
    // 1000 wage goes from Albert to Bernard. apresSemaine holds those balances.
    ASSERT_TRUE(AjouterSalaire(s.base, albert, bernard, "1000").reussi);
    t.des->ajouterFaces({1, 2});
    // An empty `echec` means the week went through.
    ASSERT_EQ(SemainePassee(s).echec, "");
    const int64_t apresSemaine[] = {40000 - 5001 - 1000, 30000 - 5002 + 1000};
    EXPECT_EQ(argent(albert), apresSemaine[0]);
    // A payroll right after the week pays the same wage a second time and records one movement for
    // each of the 2 characters whose money changed.
    ASSERT_EQ(Paye(s).echec, "");
    const std::optional<OperationArgent> paye = DerniereOperation(s.base);
    ASSERT_TRUE(paye);
    EXPECT_EQ(paye->nature, "paye");
    EXPECT_EQ(paye->mouvements.size(), 2u);

    // Undos go from the newest record back: the payroll returns the balances from after the week,
    // then the week returns the starting ones. A third undo finds nothing left to undo.
    ResultatAnnulation r = AnnulerDerniereOperation(s.base);
    EXPECT_TRUE(r.reussi) << r.texte;
    EXPECT_EQ(r.texte, "La paye du " + paye->date +
                           " annulée : l'argent de 2 personnages remis comme avant");
    EXPECT_EQ(argent(albert), apresSemaine[0]);
    EXPECT_EQ(argent(bernard), apresSemaine[1]);
    r = AnnulerDerniereOperation(s.base);
    EXPECT_TRUE(r.reussi) << r.texte;
    EXPECT_EQ(argent(albert), 40000);
    EXPECT_EQ(argent(bernard), 30000);
    // Claude pays and earns nothing here, so his 1000 stays unchanged through all of it.
    EXPECT_EQ(argent(claude), 1000);
    r = AnnulerDerniereOperation(s.base);
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.texte, "Aucune semaine ni paye à annuler");
}

// Here Albert pays Claude, who is inactive. The refusal still names Claude, so his balance was
// recorded by the week.
TEST_F(SalairesTest, AnnulationRefuseeQuandUnSoldeAChange) {
    ASSERT_TRUE(AjouterSalaire(s.base, albert, claude, "1000").reussi);
    t.des->ajouterFaces({1, 1});
    ASSERT_EQ(SemainePassee(s).echec, "");
    // These are the balances just after the week, the ones the record holds.
    const int64_t avant[] = {argent(albert), argent(bernard), argent(claude)};
    changerArgent(albert, avant[0] + 1);
    ExecuterSql(s, "delete from persos where au_id = ?", {Valeur(claude)});
    const ResultatAnnulation r = AnnulerDerniereOperation(s.base);
    EXPECT_FALSE(r.reussi);
    // The week is still the last operation, so the refusal removed nothing from the record.
    const std::string date = DerniereOperation(s.base)->date;
    EXPECT_EQ(r.texte, "Annulation refusée : l'argent a changé depuis la semaine passée du " +
                           date + " pour ALBERT Jean, n° 3 (absent) ; rien n'a été changé");
    EXPECT_EQ(argent(albert), avant[0] + 1);
    EXPECT_EQ(argent(bernard), avant[1]);
    // Put back as it was, the undo goes through: it compares with the record only.
    changerArgent(albert, avant[0]);
    ExecuterSql(s, "insert into persos (au_id, nom, \"or\") values (?, 'CLAUDE', ?)",
                {Valeur(claude), Valeur(avant[2])});
    EXPECT_TRUE(AnnulerDerniereOperation(s.base).reussi);
    EXPECT_EQ(argent(albert), 40000);
    EXPECT_EQ(argent(claude), 1000);
}

// A wage refused half-way (the employer would leave 32 bits after the employee was paid) is
// undone: the record must not keep the employee's change, or the undo would be refused forever.
TEST_F(SalairesTest, VirementRefuseAMoitieHorsDuReleve) {
    changerArgent(claude, -2147483000);
    ASSERT_TRUE(AjouterSalaire(s.base, claude, albert, "1000").reussi);
    ASSERT_TRUE(AjouterSalaire(s.base, bernard, claude, "10").reussi);
    const ResultatPaye r = Paye(s);
    EXPECT_EQ(r.refuses, 1);
    const std::optional<OperationArgent> o = DerniereOperation(s.base);
    ASSERT_TRUE(o);
    ASSERT_EQ(o->mouvements.size(), 2u);
    // Only the transfer that went through is recorded, Bernard then Claude. Albert is missing
    // because his payment was taken back.
    EXPECT_EQ(o->mouvements[0].au_id, bernard);
    EXPECT_EQ(o->mouvements[1].au_id, claude);
    // -2147483000 plus Bernard's 10.
    EXPECT_EQ(o->mouvements[1].apres, -2147482990);
    EXPECT_TRUE(AnnulerDerniereOperation(s.base).reussi);
    EXPECT_EQ(argent(albert), 40000);
    EXPECT_EQ(argent(claude), -2147483000);
}

// Reopening the database makes the dropped table again.
TEST_F(SalairesTest, TableDesMouvementsCreeeQuandElleManque) {
    ExecuterSql(s, "drop table mouvements");
    s.base.fermer();
    ASSERT_TRUE(s.OuvrirBase());
    EXPECT_TRUE(s.base.tableExiste("mouvements"));
    // Dropped while open (a database of an older program): the first week makes it.
    ExecuterSql(s, "drop table mouvements");
    // With the table gone, DerniereOperation reports no operation.
    EXPECT_FALSE(DerniereOperation(s.base));
    t.des->ajouterFaces({1, 1});
    ASSERT_EQ(SemainePassee(s).echec, "");
    EXPECT_TRUE(DerniereOperation(s.base));
}

// The editor on the main window: reached from the dice panel, a wage added from the two lists,
// chosen again from its line, changed and removed.
TEST_F(SalairesTest, EditeurDepuisLePanneauDesDes) {
    PnlPaye& p = debut.Pnl_Paye;
    debut.Pnl_Opt.Cmd_JetDe.Click();
    debut.Pnl_JetDe.Cmd_Salaires.Click();
    ASSERT_TRUE(p.Visible());
    EXPECT_EQ(p.Lst_Paye.ListCount(), 0);
    EXPECT_EQ(p.Lbl_PayeTotal.Caption(), "0 salaire, 0 pf en tout");

    // "Add" with neither list chosen only asks for a choice.
    p.Cmd_PayeAdd.Click();
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Choisissez l'employeur et l'employé");
    ASSERT_TRUE(p.Cbo_Employeur.Text("BERNARD Éloïse (2)"));
    ASSERT_TRUE(p.Cbo_Employe.Text("ALBERT Jean (1)"));
    p.Txt_Montant.Text("1 po 5 pa");
    p.Cmd_PayeAdd.Click();
    EXPECT_EQ(debut.Lbl_inf.Caption(),
              "Salaire ajouté : BERNARD Éloïse → ALBERT Jean : 1 po 5 pa");
    ASSERT_EQ(p.Lst_Paye.ListCount(), 1);
    // The new wage is selected and the total follows it.
    EXPECT_EQ(p.Lst_Paye.ListIndex(), 0);
    EXPECT_EQ(p.Lbl_PayeTotal.Caption(), "1 salaire, 1 po 5 pa en tout");

    // Clearing the fields and then choosing the line fills them again from the stored wage.
    p.Cbo_Employeur.ListIndex(-1);
    p.Txt_Montant.Text("");
    p.Lst_Paye.ListIndex(0);
    EXPECT_EQ(p.Cbo_Employeur.Text(), "BERNARD Éloïse (2)");
    EXPECT_EQ(p.Txt_Montant.Text(), "1 po 5 pa");
    p.Txt_Montant.Text("abc");
    p.Cmd_PayeMod.Click();
    EXPECT_EQ(debut.Lbl_inf.Caption(),
              "Montant illisible : « abc » (des Fer, ou des pièces comme « 2 pa 5 pb »)");
    // "7" Fer is shown as "7 pf".
    p.Txt_Montant.Text("7");
    p.Cmd_PayeMod.Click();
    EXPECT_EQ(p.Lst_Paye.List(0), "BERNARD Éloïse → ALBERT Jean : 7 pf");

    // "Remove" with no line selected only asks for one, and nothing is removed.
    p.Lst_Paye.ListIndex(-1);
    p.Cmd_PayeSup.Click();
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Choisissez dans la liste le salaire à retirer");
    p.Lst_Paye.ListIndex(0);
    p.Cmd_PayeSup.Click();
    EXPECT_EQ(p.Lst_Paye.ListCount(), 0);
    EXPECT_EQ(lignes(), std::vector<std::string>{});

    // The back button closes the editor and returns to the dice panel.
    p.Cmd_PayePre.Click();
    EXPECT_FALSE(p.Visible());
    EXPECT_TRUE(debut.Pnl_JetDe.Visible());
}

// "Non" to the question leaves every balance and the button as they were; "Annuler la dernière
// semaine" asks too and gives the payroll back.
TEST_F(SalairesTest, QuestionsDuPanneauDesDes) {
    ASSERT_TRUE(AjouterSalaire(s.base, albert, bernard, "1000").reussi);
    PnlJetDe& d = debut.Pnl_JetDe;
    debut.Pnl_Opt.Cmd_JetDe.Click();
    // Both questions are answered Non. The two messages show that each one was asked, yet no money
    // moves and no operation is recorded.
    services.reponses = {ui::Reponse::Non, ui::Reponse::Non};
    d.Cmd_sem.Click();
    d.Cmd_Paye.Click();
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].texte,
              "Verser la paye : 1 salaire, 1 pb en tout (2 personnages actifs). Continuer ?");
    EXPECT_EQ(argent(albert), 40000);
    EXPECT_TRUE(d.Cmd_Paye.Enabled());
    EXPECT_FALSE(DerniereOperation(s.base));

    d.Cmd_Paye.Click();  // answered Oui
    // After a payroll the button is turned off until that payroll is undone.
    EXPECT_FALSE(d.Cmd_Paye.Enabled());
    EXPECT_EQ(argent(albert), 39000);
    // The first undo question is answered Non and changes nothing. The second click undoes the
    // payroll and turns the button back on.
    services.reponses = {ui::Reponse::Non};
    d.Cmd_AnnSem.Click();
    EXPECT_EQ(argent(albert), 39000);
    d.Cmd_AnnSem.Click();
    // Only the start of the question is compared, because it goes on with the payroll's date.
    EXPECT_EQ(services.messages.back().texte.rfind("Annuler la paye du ", 0), 0u);
    EXPECT_EQ(argent(albert), 40000);
    EXPECT_TRUE(d.Cmd_Paye.Enabled());
    // The week was refused at the start, so once the payroll is undone nothing is left to undo.
    d.Cmd_AnnSem.Click();
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Aucune semaine ni paye à annuler");
}

}  // namespace
