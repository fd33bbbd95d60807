// Whole-file reading and folder listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commun/fixture.h"
#include "core/fichiers.h"

namespace fs = std::filesystem;

namespace {

// Parent folders are created first, so nested names such as "tables.csv/c.csv" can be written.
// Binary mode keeps the bytes untranslated.
void ecrire(const fs::path& chemin, const std::string& contenu) {
    fs::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary) << contenu;
}

// Only the file names are kept, so the lists can be compared without the temporary folder's path.
std::vector<std::string> noms(const std::vector<fs::path>& chemins) {
    std::vector<std::string> out;
    for (const fs::path& p : chemins) out.push_back(p.filename().string());
    return out;
}

}  // namespace

TEST(LireFichier, RendLesOctetsTelsQuels) {
    DossierTemporaire d;
    // A byte order mark, CRLF, a NUL and an accent, then enough text to take several reads.
    std::string contenu =
        std::string("\xEF\xBB\xBFnom\r\n\0Élodie\n", 16) + std::string(200000, 'x');
    ecrire(d.fichier("texte.csv"), contenu);
    EXPECT_EQ(LireFichier(d.fichier("texte.csv")), contenu);
}

TEST(LireFichier, VideOuIllisible) {
    DossierTemporaire d;
    ecrire(d.fichier("vide.txt"), "");
    fs::create_directory(d.fichier("dossier"));
    // An empty file gives an empty string, which differs from the empty optional given for a
    // missing file or a folder.
    EXPECT_EQ(LireFichier(d.fichier("vide.txt")), std::string());
    EXPECT_EQ(LireFichier(d.fichier("absent.txt")), std::nullopt);
    EXPECT_EQ(LireFichier(d.fichier("dossier")), std::nullopt);
}

TEST(FichiersDuDossier, ExtensionSansCasseTriesParNom) {
    DossierTemporaire d;
    // "csv" has no extension and "tables.csv" is a folder, so neither is listed, and the file
    // inside that folder is not searched.
    for (const char* nom :
         {"b.csv", "a.csv", "B.csv", "Armes.CSV", "notes.txt", "csv", "tables.csv/c.csv"})
        ecrire(d.fichier(nom), "1");
    // The extension match ignores case in both arguments. The sort is by bytes, so uppercase names
    // come before lowercase ones.
    EXPECT_EQ(noms(FichiersDuDossier(d.chemin(), ".csv")),
              (std::vector<std::string>{"Armes.CSV", "B.csv", "a.csv", "b.csv"}));
    EXPECT_EQ(noms(FichiersDuDossier(d.chemin(), ".TXT")), std::vector<std::string>{"notes.txt"});
}

TEST(FichiersDuDossier, DossierAbsentOuFichierDonneUneListeVide) {
    DossierTemporaire d;
    ecrire(d.fichier("a.csv"), "1");
    // A missing folder, or a path that is a file, gives an empty list rather than an error.
    EXPECT_TRUE(FichiersDuDossier(d.fichier("absent"), ".csv").empty());
    EXPECT_TRUE(FichiersDuDossier(d.fichier("a.csv"), ".csv").empty());
}
