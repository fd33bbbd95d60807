// `campagne` and `corbeille` of the command-line tool: activation and its refusals, the bin
// listed and restored, exit codes and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/outil.h"

namespace fs = std::filesystem;

namespace {

// The character document that is imported twice to give ids 1 and 2, and that also plays a
// well-formed document in the bin in the last test.
constexpr const char* personnage = R"({
  "format": "kelvandir-personnage", "version": 1,
  "persos": {"nom": "DUPRÉ", "prenom": "Éloïse", "race": "Humain", "profession": "Voleur",
             "niveau": 4, "repertoire": "//"},
  "carac": [{"lib": "Escalade", "tot": 10}]
})";

// A data folder with two characters, ids 1 and 2, imported by the tool itself.
void deuxPersonnages(const DossierTemporaire& d) {
    // The file goes in the temporary folder's root, outside donnees, so only the import puts
    // anything in the database.
    std::ofstream(d.chemin() + "/p.json") << personnage;
    // Importing the same file twice is accepted and gives two rows, so the characters are told
    // apart only by id.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(outil(d, "importer '" + d.chemin() + "/p.json'").code, 0);
}

}  // namespace

TEST(OutilCampagne, ActiverDesactiverEtRefus) {
    DossierTemporaire d;
    deuxPersonnages(d);
    const std::string equipes = d.chemin() + "/donnees/equipes";
    // Activation builds the folder path from the options as
    // equipes/<cote>/Enjeux<enjeux>/<repertoire>, here mechants/Enjeux4/Éloïse, and creates it on
    // disk.
    Resultat r = outil(d, "campagne activer 1 --repertoire 'Éloïse' --cote mechants --enjeux 4");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "personnage 1 actif, dossier : " + equipes + "/mechants/Enjeux4/Éloïse\n");
    EXPECT_TRUE(fs::is_directory(equipes + "/mechants/Enjeux4/Éloïse"));
    // Columns are id, name and first name, race, profession, level and state; an imported
    // character lists as inactif until it is activated, as id 2 shows.
    EXPECT_EQ(outil(d, "liste").sortie,
              "1\tDUPRÉ Éloïse\tHumain\tVoleur\t4\tactif\n"
              "2\tDUPRÉ Éloïse\tHumain\tVoleur\t4\tinactif\n");

    // Code 1 marks a refusal on the data and code 2 a usage error, which adds the "Voir … --help"
    // line; ÉLOÏSE clashes with Éloïse, so folder names are compared without regard to case,
    // accented letters included.
    struct Cas {
        std::string arguments;
        int code;
        std::string erreurs;
    } cas[] = {
        {"campagne activer 2 --repertoire ÉLOÏSE", 1,
         "kelvandir-outil : Le dossier « ÉLOÏSE » est déjà celui de DUPRÉ Éloïse.\n"},
        {"campagne activer 2 --repertoire '../x'", 1,
         "kelvandir-outil : Le nom du dossier « ../x » ne peut pas contenir « / », « \\ » ni de "
         "caractère de contrôle.\n"},
        {"campagne activer 9 --repertoire x", 1,
         "kelvandir-outil : Aucun personnage n'a l'identifiant 9.\n"},
        {"campagne desactiver 9", 1, "kelvandir-outil : Aucun personnage n'a l'identifiant 9.\n"},
        {"campagne activer 2 --repertoire x --enjeux 10", 2,
         "kelvandir-outil : --enjeux : valeur 10 hors limites (0 à 9)\n"
         "Voir « kelvandir-outil campagne activer --help ».\n"},
        {"campagne activer 2", 2,
         "kelvandir-outil : option obligatoire manquante : --repertoire\n"
         "Voir « kelvandir-outil campagne activer --help ».\n"},
        {"corbeille restaurer 1", 1,
         "kelvandir-outil : aucun document n° 1 dans la corbeille (0 document)\n"},
    };
    // Each refusal must write its message to the error stream only and leave standard output
    // empty.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.arguments);
        const Resultat x = outil(d, c.arguments);
        EXPECT_EQ(x.code, c.code);
        EXPECT_EQ(x.erreurs, c.erreurs);
        EXPECT_EQ(x.sortie, "");
    }
    // The refusals changed nothing.
    EXPECT_EQ(outil(d, "liste").sortie,
              "1\tDUPRÉ Éloïse\tHumain\tVoleur\t4\tactif\n"
              "2\tDUPRÉ Éloïse\tHumain\tVoleur\t4\tinactif\n");
    // None of the refused activations gives --cote, and none of them may leave a gentils folder
    // behind.
    EXPECT_FALSE(fs::exists(equipes + "/gentils"));

    r = outil(d, "campagne desactiver 1");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "personnage 1 inactif\n");
    // Deactivation only changes the state; the team folder stays on disk.
    EXPECT_TRUE(fs::is_directory(equipes + "/mechants/Enjeux4/Éloïse"));
    EXPECT_EQ(outil(d, "liste").sortie,
              "1\tDUPRÉ Éloïse\tHumain\tVoleur\t4\tinactif\n"
              "2\tDUPRÉ Éloïse\tHumain\tVoleur\t4\tinactif\n");
}

// With no database, each of these commands stops with code 1 before anything is written.
TEST(OutilCampagne, SansBaseRienNEstCree) {
    DossierTemporaire d;
    for (const char* arguments :
         {"campagne activer 1 --repertoire x", "campagne desactiver 1", "corbeille liste",
          "corbeille restaurer 1"}) {
        SCOPED_TRACE(arguments);
        const Resultat r = outil(d, arguments);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.erreurs,
                  "kelvandir-outil : Aucune base de personnages dans " + d.chemin() + "/donnees\n");
    }
    // Even the donnees folder must not appear, so the check for a database comes before any folder
    // is created.
    EXPECT_FALSE(fs::exists(d.chemin() + "/donnees"));
}

TEST(OutilCampagne, CorbeilleListeeEtRestauree) {
    DossierTemporaire d;
    deuxPersonnages(d);
    const fs::path corbeille = d.chemin() + "/donnees/corbeille";
    fs::create_directories(corbeille);
    // Documents as the list's "Supprimer" writes them.
    std::ofstream(corbeille / "7-20240101-090000-DUPRÉ Éloïse.json") << personnage;
    // A document that is not JSON still lists; its content is read only on restore.
    std::ofstream(corbeille / "8-20240302-101500-Rien.json") << "pas du JSON";
    Resultat l = outil(d, "corbeille liste");
    ASSERT_EQ(l.code, 0) << l.erreurs;
    // Newest first: the number in the first column is the position in this listing, not the id, so
    // document 8, dated 2024/03/02, comes first.
    EXPECT_EQ(l.sortie,
              "1\t2024/03/02 10:15\tRien\tidentifiant 8\n"
              "2\t2024/01/01 09:00\tDUPRÉ Éloïse\tidentifiant 7\n");

    // A document that is no character is refused and stays.
    Resultat r = outil(d, "corbeille restaurer 1");
    EXPECT_EQ(r.code, 1);
    // rfind with position 0 checks that the message starts with this text; the parser's details
    // that follow may vary.
    EXPECT_EQ(r.erreurs.rfind("kelvandir-outil : restauration impossible : document JSON illisible", 0),
              0u)
        << r.erreurs;
    EXPECT_TRUE(fs::exists(corbeille / "8-20240302-101500-Rien.json"));

    // Position 2 is the document with id 7; it comes back as the next free id, 3, after characters
    // 1 and 2.
    r = outil(d, "corbeille restaurer 2");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "Personnage restauré : DUPRÉ Éloïse, identifiant 3\n");
    EXPECT_FALSE(fs::exists(corbeille / "7-20240101-090000-DUPRÉ Éloïse.json"));
    // Once document 7 has left the bin, the remaining one becomes number 1.
    EXPECT_EQ(outil(d, "corbeille liste").sortie, "1\t2024/03/02 10:15\tRien\tidentifiant 8\n");
    // Numbering starts at 1, so 0 is a usage error (code 2) rather than "no such document".
    EXPECT_EQ(outil(d, "corbeille restaurer 0").code, 2);
}
