// End to end on the real program: a wage added in the payroll editor and paid by "Paye", a week
// confirmed then undone to the exact balances, and the undo refused once a balance changed.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/programme.h"
#include "commun/fixture.h"

namespace fs = std::filesystem;

namespace {

// Reads a character's money straight from the database file. The column name is quoted because
// "or" is an SQL keyword. EXPECT_TRUE is used instead of ASSERT_TRUE because ASSERT_TRUE can only
// be used in functions that return void.
int64_t argent(const DossierTemporaire& d, int64_t id) {
    Base b;
    EXPECT_TRUE(b.ouvrirFichier(base(d)));
    return b.ouvrir("select \"or\" from persos where au_id = ?", {Valeur(id)}).champ(0).entier();
}

// The data folder of a first run, with two active characters: ALBERT (1, 40 000 Fer) and
// BERNARD (2, 30 000 Fer).
void preparer(const DossierTemporaire& d) {
    // The first run, which only prints a state, creates the data folder and its database before
    // the two characters are inserted.
    const Execution e = lancer(d.chemin(), "state Frm_debut\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    ASSERT_TRUE(
        b.executer("insert into persos (nom, prenom, repertoire, \"or\") values "
                   "('ALBERT', 'Jean', 'a', 40000), ('BERNARD', 'Jean', 'b', 30000)"));
}

// Each scripted run opens the options and then the dice panel, where the payroll and week buttons
// are pressed. Each run closes the panel again with Cmd_JetDePre.
constexpr const char* panneauDesDes = "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_JetDe\n";

}  // namespace

// The editor's amount "1 pa 5 pb" moves 15000 Fer, as the final balances show: 40000 - 15000 for
// ALBERT and 30000 + 15000 for BERNARD.
TEST(ProgrammePaye, SalaireAjouteDansLEditeurPuisVerse) {
    DossierTemporaire d;
    preparer(d);
    const Execution e =
        lancer(d.chemin(), std::string(panneauDesDes) +
                               "click Frm_debut.Cmd_Salaires\n"
                               "select Frm_debut.Cbo_Employeur \"ALBERT Jean (1)\"\n"
                               "select Frm_debut.Cbo_Employe \"BERNARD Jean (2)\"\n"
                               "text Frm_debut.Txt_Montant \"1 pa 5 pb\"\n"
                               "click Frm_debut.Cmd_PayeAdd\n"
                               "print Frm_debut.Lst_Paye\n"
                               "print Frm_debut.Lbl_PayeTotal\n"
                               "capture " +
                               d.chemin() +
                               "/editeur\n"
                               "click Frm_debut.Cmd_PayePre\n"
                               "answer Non\nclick Frm_debut.Cmd_Paye\n"
                               "state Frm_debut.Cmd_Paye\n"
                               "answer Oui\nclick Frm_debut.Cmd_Paye\n"
                               "print Frm_debut.Lbl_inf\n"
                               "click Frm_debut.Cmd_JetDePre\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    for (const char* ligne : {
             "Frm_debut.Lst_Paye[0]*: ALBERT Jean → BERNARD Jean : 1 pa 5 pb",
             "Frm_debut.Lbl_PayeTotal: 1 salaire, 1 pa 5 pb en tout",
             "message: Verser la paye : 1 salaire, 1 pa 5 pb en tout (2 personnages actifs). "
             "Continuer ?",
             "Frm_debut.Cmd_Paye: enabled=1 visible=1 checked=- index=-",
             "Frm_debut.Lbl_inf: Paye : 1 virement",
         })
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n" << e.sortie;
    // The capture taken while the editor is open must have produced the window's image.
    EXPECT_TRUE(fs::exists(d.chemin() + "/editeur/Frm_debut.png"));
    // Answered "Non" once, paid once.
    EXPECT_EQ(argent(d, 1), 40000 - 15000);
    // The "Oui" answer came after a "Non" and a state check, so a single transfer here shows that
    // the refusal paid nothing.
    EXPECT_EQ(argent(d, 2), 30000 + 15000);
}

TEST(ProgrammePaye, SemaineConfirmeePuisAnnuleeAuxSoldesExacts) {
    DossierTemporaire d;
    preparer(d);
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    // A stored wage of 1000, printed as "1 pb" in the confirmation. The balances show it moving
    // from ALBERT to BERNARD.
    ASSERT_TRUE(b.executer("insert into paye values (2, 1, 1000)"));
    // Closed before the program opens the same database file.
    b.fermer();
    // The two rolls give the cost of living: 10000 takes 15000 from ALBERT and 20000 takes 25000
    // from BERNARD, so each cost is the roll plus 5000, as the third test's rolls of 1 also show.
    Execution e = lancer(d.chemin(), std::string(panneauDesDes) +
                                         "dice 10000 20000\n"
                                         "click Frm_debut.Cmd_sem\n"
                                         "print Frm_debut.Lbl_inf\n"
                                         "click Frm_debut.Cmd_JetDePre\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    EXPECT_TRUE(contient(e.sortie,
                         "message: Une semaine est passée : le coût de la vie sera retiré aux 2 "
                         "personnages actifs, puis la paye versée (1 salaire, 1 pb en tout). "
                         "Continuer ?"))
        << e.sortie;
    // 40000 - 15000 - 1000 = 24000: the cost of living comes off first, then ALBERT pays the wage.
    EXPECT_EQ(argent(d, 1), 40000 - 15000 - 1000);
    // 30000 - 25000 + 1000 = 6000: the cost of living comes off first, then BERNARD receives the
    // wage.
    EXPECT_EQ(argent(d, 2), 30000 - 25000 + 1000);

    // Another run of the program: the record outlives it.
    e = lancer(d.chemin(), std::string(panneauDesDes) +
                               "answer Oui\nclick Frm_debut.Cmd_AnnSem\n"
                               "print Frm_debut.Lbl_inf\n"
                               "click Frm_debut.Cmd_AnnSem\nprint Frm_debut.Lbl_inf\n"
                               "click Frm_debut.Cmd_JetDePre\n");
    // The first press is confirmed and undoes the week. The second press finds nothing left, which
    // shows that an undone week cannot be undone twice.
    ASSERT_EQ(e.code, 0) << e.sortie;
    EXPECT_NE(e.sortie.find("message: Annuler la semaine passée du "), std::string::npos)
        << e.sortie;
    EXPECT_NE(e.sortie.find(" annulée : l'argent de 2 personnages remis comme avant\n"),
              std::string::npos)
        << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "Frm_debut.Lbl_inf: Aucune semaine ni paye à annuler"))
        << e.sortie;
    // Both balances are exactly those from before the week, with the cost of living and the wage
    // both reversed.
    EXPECT_EQ(argent(d, 1), 40000);
    EXPECT_EQ(argent(d, 2), 30000);
}

TEST(ProgrammePaye, AnnulationRefuseeApresUnChangementDeSolde) {
    DossierTemporaire d;
    preparer(d);
    // With no wages stored, the week only takes the cost of living: 5001 from each character for
    // rolls of 1.
    Execution e = lancer(d.chemin(), std::string(panneauDesDes) +
                                         "dice 1 1\nclick Frm_debut.Cmd_sem\n"
                                         "click Frm_debut.Cmd_JetDePre\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    {
        Base b;
        ASSERT_TRUE(b.ouvrirFichier(base(d)));
        // A balance changed outside the program, between the two runs, so the undo must refuse.
        ASSERT_TRUE(b.executer("update persos set \"or\" = \"or\" + 7 where au_id = 2"));
    }
    e = lancer(d.chemin(), std::string(panneauDesDes) +
                               "answer Oui\nclick Frm_debut.Cmd_AnnSem\n"
                               "click Frm_debut.Cmd_JetDePre\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    EXPECT_NE(e.sortie.find(" pour BERNARD Jean ; rien n'a été changé\n"), std::string::npos)
        << e.sortie;
    EXPECT_NE(e.sortie.find("message: Annulation refusée : l'argent a changé depuis la semaine "
                            "passée du "),
              std::string::npos)
        << e.sortie;
    // The refused undo left both balances as they were, including the 7 added by hand.
    EXPECT_EQ(argent(d, 1), 40000 - 5001);
    EXPECT_EQ(argent(d, 2), 30000 - 5001 + 7);
}
