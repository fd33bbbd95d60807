// The spell text import: the file grammar, the all-or-nothing replacement of the sorts table,
// and the messages that name the faulty file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "armsmagic/import_sorts.h"
#include "armsmagic/texte_sorts.h"
#include "commun/fixture.h"

namespace {

// Binary mode keeps '\n' and '\r\n' byte for byte, so each test sets the line endings the parser
// reads.
void ecrire(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
}

// Each test starts from a schema-only session whose sorts table holds one "Ancienne" row. The base
// is closed, so the tests can check whether the import opens and closes it and whether the table
// stays unchanged.
class ImportSortsTest : public ::testing::Test {
protected:
    SessionDeTest t{SessionDeTest::Contenu::schema};
    Session& s = t.session;
    std::string dossier = t.dossier.fichier("sorts");

    void SetUp() override {
        std::filesystem::create_directories(dossier);
        ExecuterSql(s, "insert into sorts (liste, Niv, Lib, Description) values (?, ?, ?, ?)",
                    {Valeur("Ancienne"), Valeur(1), Valeur("Vieux "), Valeur("Vieux (x)")});
        // RemplaceToutLaTable relies on the base being closed here to see the import close a base
        // it opened itself.
        s.base.fermer();
    }
    void fichier(const std::string& nom, const std::string& texte) {
        ecrire(dossier + "/" + nom, texte);
    }
    // Every row as "liste|Niv|Lib|Description", in insertion order.
    std::vector<std::string> lignes() {
        BaseAuBesoin b(s);
        std::vector<std::string> out;
        // Ordering by rowid gives insertion order, so the expected vectors also check the order of
        // the import's inserts.
        Recordset rs = s.base.ouvrir("select * from sorts order by rowid");
        for (; !rs.fin(); rs.suivant())
            out.push_back(rs.texte("liste") + "|" + rs.texte("Niv") + "|" + rs.texte("Lib") + "|" +
                          rs.texte("Description"));
        return out;
    }
};

}  // namespace

TEST(AnalyserTexteSorts, Grammaire) {
    // Covers a byte order mark, CRLF endings, an empty line, a line of blanks only, a one-digit
    // level behind a blank, a name with no blank before "(", and a last line with no line ending.
    FichierSorts f = AnalyserTexteSorts(
        "\xEF\xBB\xBFLumières\r\n05 Éclat (lumière vive)\r\n\r\n   \n 7 Aube(le jour)\n12-Midi "
        "(x)");
    EXPECT_EQ(f.liste, "Lumières");  // byte order mark dropped
    ASSERT_TRUE(f.erreurs.empty()) << f.erreurs.front();
    ASSERT_EQ(f.sorts.size(), 3u);
    EXPECT_EQ(f.sorts[0].Niv, 5);
    // Lib keeps everything before "(". Description drops the level and its separator but keeps the
    // name.
    EXPECT_EQ(f.sorts[0].Lib, "Éclat ");  // the blank before "(" belongs to the name
    EXPECT_EQ(f.sorts[0].Description, "Éclat (lumière vive)");
    EXPECT_EQ(f.sorts[1].Niv, 7);  // a level with a leading blank
    EXPECT_EQ(f.sorts[1].Lib, "Aube");
    EXPECT_EQ(f.sorts[2].Niv, 12);
    EXPECT_EQ(f.sorts[2].liste, "Lumières");
}

TEST(AnalyserTexteSorts, LignesFautivesNommees) {
    struct Cas {
        const char* nom;
        std::string texte;
        const char* erreur;
    };
    for (const Cas& c :
         {Cas{"niveau", "L\n01 A (a)\nxx B (b)", "ligne 3 : niveau illisible"},
          {"deux blancs", "L\n   B (b)", "ligne 2 : niveau illisible"},
          {"sans parenthèse", "L\n02 Rien", "ligne 2 : parenthèse ouvrante absente"},
          {"trop court", "L\n1", "ligne 2 : niveau illisible"},
          {"latin-1", "L\n03 Caf\xE9 (c)", "ligne 2 : texte qui n'est pas en UTF-8"},
          {"surrogat", "L\n03 \xED\xA0\x80 (c)", "ligne 2 : texte qui n'est pas en UTF-8"},
          {"nom latin-1", "Lumi\xE8re\n01 A (a)", "ligne 1 : texte qui n'est pas en UTF-8"},
          {"nom absent", " \n01 A (a)", "ligne 1 : nom de la liste absent"},
          {"vide", "", "ligne 1 : nom de la liste absent"}}) {
        SCOPED_TRACE(c.nom);
        FichierSorts f = AnalyserTexteSorts(c.texte);
        ASSERT_EQ(f.erreurs.size(), 1u);
        EXPECT_EQ(f.erreurs[0], c.erreur);
    }
}

// notes.md is skipped because only .txt files are read. The "Ancienne" row is gone afterwards, so
// the import replaces the table instead of adding to it.
TEST_F(ImportSortsTest, RemplaceToutLaTable) {
    fichier("b.txt", "Brumes\n02 Voile (un voile)\n");
    fichier("a.txt", "Aurores\r\n01 Lueur (une lueur)\r\n 3 Halo  (un halo)\r\n");
    fichier("notes.md", "pas un fichier de sorts");
    ResultatImportSorts r = ImporterFichiersSorts(s, dossier);
    EXPECT_TRUE(r.reussi);
    EXPECT_EQ(r.message, "Import des sorts terminé : 3 sorts lus dans 2 fichiers.");
    // The Aurores rows come first even though b.txt was written first.
    EXPECT_EQ(lignes(), (std::vector<std::string>{"Aurores|1|Lueur |Lueur (une lueur)",
                                                  "Aurores|3|Halo  |Halo  (un halo)",
                                                  "Brumes|2|Voile |Voile (un voile)"}));
    EXPECT_FALSE(s.base.estOuverte());  // the import opened it, so it closed it
}

TEST_F(ImportSortsTest, BaseDejaOuverteLaisseeOuverte) {
    fichier("a.txt", "Aurores\n01 Lueur (une lueur)\n");
    ASSERT_TRUE(s.OuvrirBase());
    // ImporterSorts returns only the message, here with its singular wording for one spell and one
    // file.
    EXPECT_EQ(ImporterSorts(s, dossier), "Import des sorts terminé : 1 sort lu dans 1 fichier.");
    EXPECT_TRUE(s.base.estOuverte());
}

// Each failing case leaves the "Ancienne" row untouched and ends its message with the same
// sentence. In "niveau" the valid a.txt is not imported either, and in "plusieurs" the message
// names the first of a.txt's two errors and counts the other.
TEST_F(ImportSortsTest, DossierFautifNeChangeRien) {
    const std::vector<std::string> avant{"Ancienne|1|Vieux |Vieux (x)"};
    struct Cas {
        const char* nom;
        std::vector<std::pair<std::string, std::string>> fichiers;
        std::string message;
    };
    const std::string inchange = " La table des sorts n'a pas été modifiée.";
    for (const Cas& c :
         {Cas{"vide", {}, "Import des sorts : aucun fichier .txt dans « " + dossier + " »."},
          {"niveau",
           {{"a.txt", "Aurores\n01 Lueur (une lueur)\n"}, {"b.txt", "Brumes\n\nzz Voile (v)\n"}},
           "Import des sorts impossible : b.txt, ligne 3 : niveau illisible."},
          {"plusieurs",
           {{"a.txt", "Aurores\n01 Lueur\n02 Halo\n"}, {"b.txt", "Brumes\n02 Voile (v)\n"}},
           "Import des sorts impossible : a.txt, ligne 2 : parenthèse ouvrante absente "
           "(et 1 autre erreur)."},
          {"encodage",
           {{"c.txt", "Clart\xE9s\n01 Lueur (une lueur)\n"}},
           "Import des sorts impossible : c.txt, ligne 1 : texte qui n'est pas en UTF-8."}}) {
        SCOPED_TRACE(c.nom);
        // Rebuilding the folder keeps the previous case's files out of this one.
        std::filesystem::remove_all(dossier);
        std::filesystem::create_directories(dossier);
        for (const auto& [nom, texte] : c.fichiers) fichier(nom, texte);
        ResultatImportSorts r = ImporterFichiersSorts(s, dossier);
        EXPECT_FALSE(r.reussi);
        EXPECT_EQ(r.message, c.message + inchange);
        EXPECT_EQ(lignes(), avant);
    }
}

// A missing folder fails and leaves the one earlier row in place. The message is not checked.
TEST_F(ImportSortsTest, DossierAbsent) {
    ResultatImportSorts r = ImporterFichiersSorts(s, t.dossier.fichier("nulle-part"));
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(lignes().size(), 1u);
}
