// The command-line tool against a temporary data folder: its subcommands, outputs and exit codes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "commun/fixture.h"
#include "commun/journal_creation.h"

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

namespace {

// The lines of an output, each split on its tabs.
std::vector<std::vector<std::string>> lignes(const std::string& sortie) {
    std::vector<std::vector<std::string>> v;
    std::istringstream flux(sortie);
    for (std::string l; std::getline(flux, l);) {
        std::vector<std::string> champs;
        std::istringstream f(l);
        for (std::string c; std::getline(f, c, '\t');) champs.push_back(c);
        v.push_back(champs);
    }
    return v;
}

}  // namespace

TEST(Outil, PnjLaMemeGraineDonneLesMemesPersonnages) {
    DossierTemporaire a, b;
    const std::string demande = "pnj --nombre 3 --niveau 2 --graine 42";
    Resultat ra = outil(a, demande);
    Resultat rb = outil(b, demande);
    ASSERT_EQ(ra.code, 0) << ra.erreurs;
    ASSERT_EQ(rb.code, 0) << rb.erreurs;
    EXPECT_EQ(ra.erreurs, "");  // no progress bar when standard error is not a terminal
    EXPECT_EQ(ra.sortie, rb.sortie);
    const auto l = lignes(ra.sortie);
    ASSERT_EQ(l.size(), 3u) << ra.sortie;
    for (const auto& champs : l) {
        ASSERT_EQ(champs.size(), 6u);
        EXPECT_EQ(champs[4], "2");
    }
    // Field for field, row for row.
    for (const char* id : {"1", "3"})
        EXPECT_EQ(outil(a, std::string("exporter ") + id).sortie,
                  outil(b, std::string("exporter ") + id).sortie);
    // Another seed, other characters.
    DossierTemporaire c;
    EXPECT_NE(outil(c, "pnj --nombre 3 --niveau 2 --graine 43").sortie, ra.sortie);
}

TEST(Outil, PnjRaceEtProfessionImposees) {
    DossierTemporaire d;
    Resultat r = outil(d,
                       "pnj --nombre 2 --niveau 1 --race 'lioressin' --profession "
                       "MAGICIEN --graine 3 --journal");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const auto l = lignes(r.sortie);
    ASSERT_EQ(l.size(), 2u) << r.sortie;
    for (const auto& champs : l) {
        ASSERT_EQ(champs.size(), 6u);
        EXPECT_EQ(champs[2], "Lioressin");
        EXPECT_EQ(champs[3], "Magicien");
    }
    // Each character's creation log, named after its surname: the tool ran every step the
    // program and the tests run.
    const std::string nom = l[0][1].substr(0, l[0][1].find(' '));
    EXPECT_EQ(SectionsDuJournal(d.chemin() + "/donnees/" + nom + ".txt"), SectionsAttendues(1))
        << nom;

    for (const char* faux : {"--race Dragon", "--profession Astronaute"}) {
        Resultat e = outil(d, std::string("pnj ") + faux);
        EXPECT_EQ(e.code, 2) << faux;
        EXPECT_NE(e.erreurs.find("inconnue"), std::string::npos) << e.erreurs;
        EXPECT_NE(e.erreurs.find("valides : "), std::string::npos) << e.erreurs;
    }
    EXPECT_NE(outil(d, "pnj --race Dragon").erreurs.find("Lioressin"), std::string::npos);
    EXPECT_EQ(outil(d, "pnj --niveau 2 --niveau-max 4").code, 2);
    EXPECT_EQ(outil(d, "pnj --nombre 0").code, 2);
    EXPECT_EQ(lignes(outil(d, "liste").sortie).size(), 2u);  // nothing added by the refusals
}

TEST(Outil, EquipeDeSix) {
    DossierTemporaire d;
    Resultat r = outil(d, "equipe --graine 11");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const auto l = lignes(r.sortie);
    ASSERT_EQ(l.size(), 6u) << r.sortie;
    const int maxima[] = {10, 5, 3, 3, 3, 3};
    for (size_t i = 0; i < l.size(); ++i) {
        ASSERT_EQ(l[i].size(), 6u);
        EXPECT_LE(std::stoi(l[i][4]), maxima[i]) << r.sortie;
    }
}

TEST(Outil, FichesEnPdf) {
    DossierTemporaire d;
    const std::string pdf = d.chemin() + "/lot.pdf";
    Resultat r = outil(d, "pnj --nombre 2 --niveau 1 --graine 9 --pdf '" + pdf + "'");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const auto l = lignes(r.sortie);
    ASSERT_EQ(l.size(), 2u);
    // Both sheets in the one file, each with its own footer and page count.
    const std::string texte = d.chemin() + "/lot.txt";
    ASSERT_EQ(std::system(("pdftotext -enc UTF-8 '" + pdf + "' '" + texte + "'").c_str()), 0);
    const std::string contenu = lireFichier(texte);
    for (const auto& champs : l) {
        const std::string nom = champs[1].substr(0, champs[1].find(' '));
        EXPECT_NE(contenu.find(nom), std::string::npos) << nom;
    }
    size_t premieres = 0;
    for (size_t i = contenu.find("page 1/"); i != std::string::npos;
         i = contenu.find("page 1/", i + 1))
        ++premieres;
    EXPECT_EQ(premieres, 2u);

    Resultat f = outil(d, "fiche 2 --sortie '" + d.chemin() + "/deux.pdf' --listes");
    ASSERT_EQ(f.code, 0) << f.erreurs;
    EXPECT_EQ(f.sortie.rfind(d.chemin() + "/deux.pdf\n", 0), 0u) << f.sortie;
    EXPECT_TRUE(std::filesystem::exists(d.chemin() + "/deux.pdf"));
    EXPECT_TRUE(std::filesystem::exists(d.chemin() + "/listes-2.pdf"));
    EXPECT_EQ(outil(d, "fiche 99").code, 1);
}

// Fighters of level 20 on the play sheet: two pages each at most; a portrait that cannot be
// read is named on standard error and the sheet written without it.
TEST(Outil, FichesDeJeu) {
    DossierTemporaire d;
    const std::string pdf = d.chemin() + "/lot.pdf";
    Resultat r = outil(d, "pnj --nombre 2 --niveau 20 --profession Guerrier --graine 21 --pdf '" +
                              pdf + "' --modele jeu");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const std::string texte = d.chemin() + "/lot.txt";
    ASSERT_EQ(std::system(("pdftotext -enc UTF-8 '" + pdf + "' '" + texte + "'").c_str()), 0);
    const std::string contenu = lireFichier(texte);
    std::vector<std::string> comptes;
    for (size_t i = contenu.find("page 1/"); i != std::string::npos;
         i = contenu.find("page 1/", i + 1))
        comptes.push_back(contenu.substr(i + 7, 1));
    EXPECT_EQ(comptes, (std::vector<std::string>{"2", "2"})) << contenu;
    EXPECT_NE(contenu.find("FICHE DE JEU"), std::string::npos);

    std::filesystem::create_directories(d.chemin() + "/donnees/portraits");
    std::ofstream(d.chemin() + "/donnees/portraits/1.jpg") << "pas une image";
    Resultat f = outil(d, "fiche 1 --modele jeu");
    EXPECT_EQ(f.code, 0) << f.erreurs;
    EXPECT_EQ(f.sortie, d.chemin() + "/donnees/fiches/jeu-1.pdf\n");
    EXPECT_NE(f.erreurs.find("Portrait illisible, laissé de côté : " + d.chemin() +
                             "/donnees/portraits/1.jpg\n"),
              std::string::npos)
        << f.erreurs;
    Resultat mauvais = outil(d, "fiche 1 --modele court");
    EXPECT_EQ(mauvais.code, 2);
    EXPECT_NE(mauvais.erreurs.find("--modele"), std::string::npos) << mauvais.erreurs;
}

TEST(Outil, CtrlCGardeLesPersonnagesFinis) {
    DossierTemporaire d;
    ASSERT_EQ(outil(d, "liste").code, 0);  // the data folder made before the clock starts
    // Ctrl-C a few seconds into a long batch: the character under way is finished, then the
    // batch stops with code 130 and every character it printed is stored.
    const std::string erreurs = d.chemin() + "/erreurs.txt";
    const std::string commande =
        "ASAN_OPTIONS=detect_leaks=0 '" KELVANDIR_OUTIL "' --dossier '" + d.chemin() +
        "/donnees' pnj --nombre 100000 --niveau 0 --graine 1 2>'" + erreurs +
        "' & p=$!; sleep 6; kill -INT $p; wait $p; echo \"code $?\" >>'" + erreurs + "'";
    std::string sortie;
    FILE* p = popen(commande.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 4096> tampon;
    for (size_t n; (n = fread(tampon.data(), 1, tampon.size(), p)) > 0;)
        sortie.append(tampon.data(), n);
    pclose(p);
    const std::string fin = lireFichier(erreurs);
    EXPECT_NE(fin.find("interrompu, "), std::string::npos) << fin;
    EXPECT_NE(fin.find("code 130"), std::string::npos) << fin;
    const size_t faits = lignes(sortie).size();
    EXPECT_GE(faits, 1u) << fin;
    Base base;
    ASSERT_TRUE(base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db"));
    EXPECT_EQ(base.ouvrir("pragma integrity_check").champ(0).texte(), "ok");
    EXPECT_EQ(base.ouvrir("select count(*) from persos").champ(0).entier(),
              static_cast<int64_t>(faits));
}
