// The rules database builder: schema, CSV tables, added columns, spell files and errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/construire_base.h"
#include "commun/fixture.h"
#include "core/base.h"

namespace fs = std::filesystem;

namespace {

// The parent folders are created first, so a file can go into a "tables" or "sorts" folder that
// does not exist yet. Binary mode keeps the "\r\n" line ends of the spell file exactly as written.
void ecrire(const fs::path& p, const std::string& texte) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << texte;
}

// Each instance owns a fresh temporary folder. Its "data" tree holds the real schema.sql, copied
// from the sources, and an empty "tables" folder. Each test adds its CSV or spell files before
// calling construire.
struct Donnees {
    DossierTemporaire d;
    fs::path racine = fs::path(d.chemin()) / "data";
    Donnees() {
        fs::create_directories(racine / "tables");
        fs::copy_file(std::string(KELVANDIR_SOURCES) + "/data/schema.sql", racine / "schema.sql");
    }
    // Builds sortie.db in the temporary folder from racine. Each entry of `generes` names one more
    // folder of CSV tables to load.
    RapportConstruction construire(std::vector<std::string> generes = {}) {
        return ConstruireBase(d.fichier("sortie.db"), racine.string(), generes);
    }
};

}  // namespace

TEST(ConstruireBase, TablesColonnesAjouteesEtSorts) {
    Donnees x;
    ecrire(x.racine / "tables" / "yeux.csv", "yeux\nBleus\n\"Verts, pailletés\"\n");
    ecrire(x.racine / "tables" / "types.csv",
           "type de personnage,car1,Escalade,Chant\nGuerrier,5,2/5,4\n");
    ecrire(x.racine / "tables" / "bonus niv.csv", "type,DCP,com\nGuerrier,2,3\n");
    ecrire(x.racine / "tables" / "listes.a.csv",
           "intit,roy,sorte,prof\nVoies du feu,e,b,Magicien\n");
    ecrire(x.racine / "tables" / "listes.b.csv", "intit,roy,sorte,prof\nBrumes,m,l,\n");
    // Two spells with CRLF line ends and a blank line between them, at levels 1 and 5, so r.sorts
    // must be 2.
    ecrire(x.racine / "sorts" / "feu.txt",
           "Voies du feu\r\n01 Étincelle (Feu) Allume une bougie.\r\n\r\n05 Mur de feu (Feu) Un "
           "mur.\r\n");
    // A generated table kept outside the data tree and passed as an extra source folder.
    fs::path gen = fs::path(x.d.chemin()) / "genere";
    ecrire(gen / "noms.csv", "syllabe\nval\ndor\n");
    RapportConstruction r = x.construire({gen.string()});
    ASSERT_TRUE(r.reussi) << (r.erreurs.empty() ? "" : r.erreurs.front());
    EXPECT_EQ(r.sorts, 2);

    Base b;
    ASSERT_TRUE(b.ouvrirFichier(x.d.fichier("sortie.db")));
    EXPECT_EQ(b.ouvrir("select * from yeux").nombre(), 2);
    Recordset t = b.ouvrir("select * from types");
    EXPECT_EQ(t.texte("Escalade"), "2/5");
    EXPECT_EQ(t.texte("Chant"), "4");  // a text cost, even when it looks like a number
    EXPECT_TRUE(t.champ("Chant").estTexte());
    EXPECT_EQ(t.entier("car1"), 5);
    EXPECT_EQ(b.ouvrir("select com from [bonus niv]").champ(0).entier(), 3);
    // listes.a.csv and listes.b.csv both fill the one table listes, one row each.
    EXPECT_EQ(b.ouvrir("select * from listes").nombre(), 2);
    EXPECT_EQ(b.ouvrir("select * from noms").nombre(), 2);
    Recordset s = b.ouvrir("select * from sorts where Niv = 5");
    // Lib keeps the trailing space that stood before the parenthesis. Description is the whole
    // line after the level number.
    EXPECT_EQ(s.texte("Lib"), "Mur de feu ");
    EXPECT_EQ(s.texte("Description"), "Mur de feu (Feu) Un mur.");
}

TEST(ConstruireBase, ErreursNommantFichierEtLigne) {
    struct Cas {
        const char* fichier;
        const char* contenu;
        const char* attendu;
    };
    for (Cas c : {Cas{"yeux.csv", "couleur\nBleus\n", "colonne inconnue « couleur »"},
                  {"TAILLE.csv", "hauteur,poids\n150,40\n160,grand\n", "TAILLE.csv ligne 3"},
                  {"noms.csv", "syllabe\na,b\n", "noms.csv ligne 2"},
                  {"inconnue.csv", "x\n1\n", "la table « inconnue » n'existe pas"}}) {
        SCOPED_TRACE(c.fichier);
        // A fresh Donnees for each case, so no file from one case is seen by the next.
        Donnees x;
        ecrire(x.racine / "tables" / c.fichier, c.contenu);
        RapportConstruction r = x.construire();
        EXPECT_FALSE(r.reussi);
        ASSERT_FALSE(r.erreurs.empty());
        EXPECT_NE(r.erreurs.front().find(c.attendu), std::string::npos) << r.erreurs.front();
    }
}

TEST(ConstruireBase, LigneDeSortMalFormeeRefusee) {
    Donnees x;
    ecrire(x.racine / "sorts" / "l.txt", "Liste\n01 Sans parenthèse\n");
    RapportConstruction r = x.construire();
    EXPECT_FALSE(r.reussi);
    ASSERT_FALSE(r.erreurs.empty());
    EXPECT_NE(r.erreurs.front().find("ligne 2"), std::string::npos) << r.erreurs.front();
}
