// The `kelvandir_fr` extension in the standard sqlite3 shell, on a database the command-line tool
// filled: the shell sorts and compares the text columns as the program does, and checks the file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "commun/fixture.h"
#include "core/base.h"

namespace {

std::string executer(const std::string& commande) {
    std::string sortie;
    FILE* p = popen((commande + " 2>&1").c_str(), "r");
    if (p == nullptr) return sortie;
    std::array<char, 4096> tampon;
    for (size_t n; (n = fread(tampon.data(), 1, tampon.size(), p)) > 0;)
        sortie.append(tampon.data(), n);
    pclose(p);
    return sortie;
}

// The sqlite3 shell on `base`, reading `commandes`; its standard output and error together.
std::string shell(const DossierTemporaire& d, const std::string& base,
                  const std::string& commandes) {
    const std::string script = d.fichier("commandes.sql");
    std::ofstream(script) << commandes;
    return executer("sqlite3 -batch '" + base + "' < '" + script + "'");
}

std::string chargement() { return ".bail on\n.load " KELVANDIR_EXTENSION_FR "\n"; }

// One character with surname `nom`, imported by the tool.
void importer(const DossierTemporaire& d, const std::string& nom) {
    const std::string document = d.fichier("perso.json");
    std::ofstream(document) << R"({"format": "kelvandir-personnage", "version": 1,
  "persos": {"nom": ")" << nom
                            << R"(", "prenom": "", "race": "Humain", "profession": "Magicien",
             "niveau": 1},
  "carac": [], "equip_perso": [], "objmag": []})";
    const std::string sortie =
        executer("ASAN_OPTIONS=detect_leaks=0 '" KELVANDIR_OUTIL "' --dossier '" + d.chemin() +
                 "/donnees' importer '" + document + "'");
    ASSERT_NE(sortie.find("Personnage importé"), std::string::npos) << sortie;
}

}  // namespace

TEST(ExtensionFR, LeShellTrieCommeLeProgrammeEtLaBaseEstSaine) {
    ASSERT_NE(executer("sqlite3 -version").find("3."), std::string::npos)
        << "le shell sqlite3 (paquet Debian sqlite3) manque";
    DossierTemporaire d;
    for (const char* nom :
         {"Zoé", "émile", "Bernard", "Ève", "adèle", "Émile", "eve", "Œdipe", "Éva"})
        ASSERT_NO_FATAL_FAILURE(importer(d, nom));
    const std::string base = d.chemin() + "/donnees/kelvandir.db";
    const std::string trier = "select nom from persos order by nom, au_id;\n";

    // Without the extension the shell cannot sort the column at all.
    EXPECT_NE(shell(d, base, trier).find("no such collation sequence: FR"), std::string::npos);

    // The program's order: case ignored (émile = Émile, kept in id order), accents counted.
    std::string attendu;
    {
        Base programme;
        ASSERT_TRUE(programme.ouvrirFichier(base)) << programme.derniereErreur();
        Recordset rs = programme.ouvrir(trier);
        for (; !rs.fin(); rs.suivant()) attendu += rs.texte("nom") + "\n";
    }
    EXPECT_EQ(attendu, "adèle\nBernard\némile\nÉmile\nÉva\neve\nÈve\nŒdipe\nZoé\n");
    EXPECT_EQ(shell(d, base, chargement() + trier), attendu);

    // The program's like(), wildcards and letter case included, and an equality on FR.
    EXPECT_EQ(shell(d, base,
                    chargement() + "select count(*) from persos where nom like 'é*';\n"
                                   "select count(*) from persos where nom = 'EVE';\n"),
              "3\n1\n");
    EXPECT_EQ(shell(d, base, chargement() + "pragma integrity_check;\n"), "ok\n");
}
