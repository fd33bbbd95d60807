// kelvandir-outil's payroll, week and report subcommands against a temporary data folder: their
// outputs, refusals and exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/outil.h"
#include "commun/fixture.h"

namespace {

// A data folder with three characters: ALBERT (1, active, 40 000 Fer), BERNARD (2, active,
// 30 000) and CLAUDE (3, inactive, 500).
void preparerTroisPersonnages(const DossierTemporaire& d) {
    // The shipped database is copied in as the user's database, then the three rows are added
    // directly.
    std::filesystem::create_directories(d.chemin() + "/donnees");
    std::filesystem::copy_file(KELVANDIR_BASE_LIVREE, base(d));
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    // "or" is quoted because it is an SQL keyword; CLAUDE's repertoire '//' is what leaves that
    // character inactive, as the comment above the function states.
    ASSERT_TRUE(b.executer(
        "insert into persos (nom, prenom, repertoire, \"or\", profession) values "
        "('ALBERT', 'Jean', 'a', 40000, 'Guerrier'), ('BERNARD', 'Jean', 'b', 30000, 'Voleur'), "
        "('CLAUDE', 'Paul', '//', 500, 'Voleur')"));
}

}  // namespace

TEST(OutilPaye, AjouterListerRetirerEtRefus) {
    DossierTemporaire d;
    // No database yet: nothing is made.
    Resultat r = outil(d, "paye liste");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.erreurs,
              "kelvandir-outil : Aucune base de personnages dans " + d.chemin() + "/donnees\n");
    EXPECT_FALSE(std::filesystem::exists(base(d)));

    preparerTroisPersonnages(d);
    // The amount may be given in coin notation; the listing further down shows '2 pa 5 pb' stored
    // as 25000 Fer.
    r = outil(d, "paye ajouter 1 2 '2 pa 5 pb'");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "Salaire ajouté : ALBERT Jean → BERNARD Jean : 2 pa 5 pb\n");
    // A plain number is read as Fer: 700 is listed as 7 pc.
    ASSERT_EQ(outil(d, "paye ajouter 3 1 700").code, 0);

    // Only the first line of the error is compared; an empty erreur leaves the message unchecked,
    // which suits the usage errors whose text comes from the option parser.
    struct Cas {
        const char* arguments;
        int code;
        std::string erreur;  // its first line
    } refus[] = {
        {"paye ajouter 1 2 5", 1,
         "ALBERT Jean → BERNARD Jean : ce salaire existe déjà, changez son montant"},
        {"paye ajouter 2 2 5", 1, "Employeur et employé doivent être deux personnages différents"},
        {"paye ajouter 2 9 5", 1, "Aucun personnage n° 9"},
        {"paye ajouter 2 1 0", 1, "Le montant d'un salaire doit être positif"},
        {"paye ajouter 2 1 3000000000", 1,
         "Montant trop grand : un salaire est d'au plus 2147483647 Fer (214 pm 74 po 8 pa 3 pb "
         "6 pc 4 pe 7 pf)"},
        {"paye retirer 2 1", 1, "Aucun salaire BERNARD Jean → ALBERT Jean"},
        {"paye ajouter 2 x 5", 2, "identifiant attendu : « x » n'est pas un nombre"},
        {"paye ajouter 2 1", 2, ""},
        {"paye", 2, ""},
    };
    // The refusals cover, in order: the same employer and employee again, even with a new amount;
    // the same character on both sides; an unknown id; zero; 3000000000, which is above
    // 2147483647; and removing a pair that does not exist. The last three are usage errors (code
    // 2).
    for (const Cas& c : refus) {
        SCOPED_TRACE(c.arguments);
        r = outil(d, c.arguments);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.sortie, "");
        if (!c.erreur.empty()) {
            // If the message has no newline, find returns npos and substr keeps the whole string.
            EXPECT_EQ(r.erreurs.substr(0, r.erreurs.find('\n')), "kelvandir-outil : " + c.erreur);
        }
    }

    r = outil(d, "paye liste");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    // Columns are employer id, employee id, amount in Fer and the readable label.
    EXPECT_EQ(r.sortie,
              "1\t2\t25000\tALBERT Jean → BERNARD Jean : 2 pa 5 pb\n"
              "3\t1\t700\tCLAUDE Paul → ALBERT Jean : 7 pc\n");
    r = outil(d, "paye retirer 3 1");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "Salaire retiré : CLAUDE Paul → ALBERT Jean\n");
    EXPECT_EQ(outil(d, "paye liste").sortie,
              "1\t2\t25000\tALBERT Jean → BERNARD Jean : 2 pa 5 pb\n");
}

TEST(OutilPaye, SemaineSemeeEtSonAnnulation) {
    DossierTemporaire d;
    preparerTroisPersonnages(d);
    // One salary, 1000 Fer from ALBERT to BERNARD, so the week reports exactly 1 transfer.
    ASSERT_EQ(outil(d, "paye ajouter 1 2 1000").code, 0);
    // With a fixed seed the week's random draws repeat, so two runs from the same balances print
    // the same lines.
    const Resultat premiere = outil(d, "semaine --graine 7");
    ASSERT_EQ(premiere.code, 0) << premiere.erreurs;
    const std::string lignes = premiere.sortie;
    EXPECT_EQ(lignes.rfind("Semaine passée, paye : 1 virement\n1\tALBERT Jean\t40000 → ", 0), 0u)
        << lignes;
    EXPECT_NE(lignes.find("\n2\tBERNARD Jean\t30000 → "), std::string::npos) << lignes;
    // CLAUDE is inactive and gets no line at all, not even for the cost of living.
    EXPECT_EQ(lignes.find("CLAUDE"), std::string::npos) << "inactive: no cost of living";

    Resultat r = outil(d, "semaine --annuler");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_NE(r.sortie.find(" annulée : l'argent de 2 personnages remis comme avant\n1\tALBERT "
                            "Jean\t"),
              std::string::npos)
        << r.sortie;
    // The same seed, the same week: the undo put back the very balances.
    EXPECT_EQ(outil(d, "semaine --graine 7").sortie, lignes);

    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    // Changing ALBERT's money outside the tool after the second week makes the stored "before"
    // balances out of date.
    ASSERT_TRUE(b.executer("update persos set \"or\" = 1 where au_id = 1"));
    r = outil(d, "semaine --annuler");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(
        r.erreurs.find("Annulation refusée : l'argent a changé depuis la semaine passée du "),
        std::string::npos)
        << r.erreurs;
    EXPECT_NE(r.erreurs.find(" pour ALBERT Jean ; rien n'a été changé"), std::string::npos);
    // The refusal leaves the outside change in place, so the undo checks every balance before
    // writing any of them.
    EXPECT_EQ(b.ouvrir("select \"or\" from persos where au_id = 1").champ(0).entier(), 1);

    // --annuler and --graine together are a usage error (code 2).
    EXPECT_EQ(outil(d, "semaine --annuler --graine 3").code, 2);
}

TEST(OutilPaye, RapportEcritEtAffiche) {
    DossierTemporaire d;
    preparerTroisPersonnages(d);
    const Resultat r = outil(d, "rapport");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const std::string fichier = d.chemin() + "/donnees/rapport.txt";
    std::string attendu = lireFichier(fichier);
    // The file has CRLF line ends; the terminal gets plain lines, then the file's name.
    for (size_t i; (i = attendu.find("\r\n")) != std::string::npos;) attendu.erase(i, 1);
    // All three characters are counted, the inactive CLAUDE included: ALBERT is a Guerrier, and
    // BERNARD and CLAUDE are Voleurs.
    EXPECT_NE(attendu.find("Métiers\nGuerrier : 1\nVoleur : 2\n"), std::string::npos) << attendu;
    // The terminal shows the report with plain line ends, followed by one line naming the file
    // written.
    EXPECT_EQ(r.sortie, attendu + "rapport écrit : " + fichier + "\n");
}
