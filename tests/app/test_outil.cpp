// The command-line tool against a temporary data folder: its subcommands, outputs and exit codes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "commun/fixture.h"

namespace {

struct Resultat {
    int code = -1;
    std::string sortie;   // standard output
    std::string erreurs;  // standard error
};

std::string lireFichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

Resultat outil(const DossierTemporaire& d, const std::string& arguments) {
    const std::string erreurs = d.chemin() + "/erreurs.txt";
    const std::string commande = "ASAN_OPTIONS=detect_leaks=0 '" KELVANDIR_OUTIL "' --dossier '" +
                                 d.chemin() + "/donnees' " + arguments + " 2>'" + erreurs + "'";
    Resultat r;
    FILE* p = popen(commande.c_str(), "r");
    if (p == nullptr) return r;
    std::array<char, 4096> tampon;
    size_t n;
    while ((n = fread(tampon.data(), 1, tampon.size(), p)) > 0) r.sortie.append(tampon.data(), n);
    const int statut = pclose(p);
    r.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    r.erreurs = lireFichier(erreurs);
    return r;
}

constexpr const char* document = R"({
  "format": "kelvandir-personnage", "version": 1,
  "persos": {"nom": "D'Aubigné", "prenom": "Ælis \"la Sage\"", "race": "Humain",
             "profession": "Magicien", "niveau": 7, "repertoire": "Enjeux1/ælis"},
  "carac": [{"lib": "Runes", "cou": "1/*", "DM": 12}],
  "equip_perso": [{"produit": "Bâton", "quantité": 1, "spécial": " "}],
  "objmag": []
})";

}  // namespace

TEST(Outil, ImporterListerExporterEnAllerRetour) {
    DossierTemporaire d;
    std::ofstream(d.chemin() + "/perso.json") << document;

    Resultat vide = outil(d, "liste");
    ASSERT_EQ(vide.code, 0) << vide.erreurs;
    EXPECT_EQ(vide.sortie, "");

    Resultat imp = outil(d, "importer '" + d.chemin() + "/perso.json'");
    ASSERT_EQ(imp.code, 0) << imp.erreurs;
    EXPECT_EQ(imp.sortie, "Personnage importé : identifiant 1\n");

    Resultat exp = outil(d, "exporter 1 --sortie '" + d.chemin() + "/copie.json'");
    ASSERT_EQ(exp.code, 0) << exp.erreurs;
    EXPECT_EQ(outil(d, "importer '" + d.chemin() + "/copie.json'").code, 0);

    Resultat l = outil(d, "liste");
    ASSERT_EQ(l.code, 0) << l.erreurs;
    EXPECT_EQ(l.sortie,
              "1\tD'Aubigné Ælis \"la Sage\"\tHumain\tMagicien\t7\tactif\n"
              "2\tD'Aubigné Ælis \"la Sage\"\tHumain\tMagicien\t7\tactif\n");

    Resultat j = outil(d, "liste --json");
    ASSERT_EQ(j.code, 0) << j.erreurs;
    const nlohmann::json persos = nlohmann::json::parse(j.sortie);
    ASSERT_EQ(persos.size(), 2u);
    EXPECT_EQ(persos[1]["id"], 2);
    EXPECT_EQ(persos[1]["prenom"], "Ælis \"la Sage\"");
    EXPECT_EQ(persos[1]["actif"], true);

    // The copy's document is the original's: quotes and accents came back exactly.
    Resultat e1 = outil(d, "exporter 1");
    Resultat e2 = outil(d, "exporter 2");
    ASSERT_EQ(e2.code, 0) << e2.erreurs;
    EXPECT_EQ(e2.sortie, e1.sortie);
    EXPECT_EQ(lireFichier(d.chemin() + "/copie.json"), e1.sortie);
    EXPECT_EQ(nlohmann::json::parse(e1.sortie)["equip_perso"][0]["produit"], "Bâton");
}

TEST(Outil, ErreursEtCodesDeSortie) {
    DossierTemporaire d;
    std::ofstream(d.chemin() + "/faux.json")
        << R"({"format": "kelvandir-personnage", "version": 1, "persos": {"niveau": "sept"}})";
    struct Cas {
        std::string arguments;
        int code;
        std::string message;  // the start of the standard error
    };
    const std::vector<Cas> cas = {
        {"", 2, "kelvandir-outil : "},
        {"inconnue", 2, "kelvandir-outil : "},
        {"exporter", 2, "kelvandir-outil : argument obligatoire manquant"},
        {"exporter abc", 2, "kelvandir-outil : valeur invalide"},
        {"exporter 99", 1, "kelvandir-outil : aucun personnage n'a l'identifiant 99\n"},
        {"importer '" + d.chemin() + "/absent.json'", 1,
         "kelvandir-outil : lecture impossible de « " + d.chemin() + "/absent.json »\n"},
        {"importer '" + d.chemin() + "/faux.json'", 1,
         "kelvandir-outil : « " + d.chemin() +
             "/faux.json » refusé : champ persos.niveau : nombre entier attendu\n"},
    };
    for (const Cas& c : cas) {
        const Resultat r = outil(d, c.arguments);
        EXPECT_EQ(r.code, c.code) << c.arguments << "\n" << r.erreurs;
        EXPECT_EQ(r.erreurs.rfind(c.message, 0), 0u) << c.arguments << "\n" << r.erreurs;
        EXPECT_EQ(r.sortie, "") << c.arguments;
    }
    EXPECT_EQ(outil(d, "liste").sortie, "");  // nothing was imported
    EXPECT_EQ(outil(d, "--help").code, 0);
}
