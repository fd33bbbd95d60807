// The command-line tool against a temporary data folder: its subcommands, outputs and exit codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/outil.h"
#include "commun/fixture.h"
#include "commun/journal_creation.h"

namespace {

// Shared by several tests. Its apostrophe, escaped quotes, non-ASCII letters, subfolder in
// repertoire and one-space "spécial" must all come back unchanged from an export.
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

    // The first import into an empty base gets id 1.
    Resultat imp = outil(d, "importer '" + d.chemin() + "/perso.json'");
    ASSERT_EQ(imp.code, 0) << imp.erreurs;
    EXPECT_EQ(imp.sortie, "Personnage importé : identifiant 1\n");

    // With --sortie the document goes to the file, and standard output only names that file.
    Resultat exp = outil(d, "exporter 1 --sortie '" + d.chemin() + "/copie.json'");
    ASSERT_EQ(exp.code, 0) << exp.erreurs;
    EXPECT_EQ(exp.sortie, "document écrit : " + d.chemin() + "/copie.json\n");
    // Importing the copy adds a second, separate character with id 2.
    EXPECT_EQ(outil(d, "importer '" + d.chemin() + "/copie.json'").code, 0);

    // One tab-separated line per character: id, surname and first name, race, profession, level,
    // status.
    Resultat l = outil(d, "liste");
    ASSERT_EQ(l.code, 0) << l.erreurs;
    EXPECT_EQ(l.sortie,
              "1\tD'Aubigné Ælis \"la Sage\"\tHumain\tMagicien\t7\tactif\n"
              "2\tD'Aubigné Ælis \"la Sage\"\tHumain\tMagicien\t7\tactif\n");

    // In the JSON listing, ids are numbers and actif is a boolean.
    Resultat j = outil(d, "liste --json");
    ASSERT_EQ(j.code, 0) << j.erreurs;
    const nlohmann::json persos = nlohmann::json::parse(j.sortie);
    ASSERT_EQ(persos.size(), 2u);
    EXPECT_EQ(persos[1]["id"], 2);
    EXPECT_EQ(persos[1]["prenom"], "Ælis \"la Sage\"");
    EXPECT_EQ(persos[1]["actif"], true);

    // The copy's document is the original's: quotes and accents came back exactly.
    Resultat e1 = outil(d, "exporter 1");
    // Without --sortie the document is printed. Both exports and the file written earlier must
    // match byte for byte.
    Resultat e2 = outil(d, "exporter 2");
    ASSERT_EQ(e2.code, 0) << e2.erreurs;
    EXPECT_EQ(e2.sortie, e1.sortie);
    EXPECT_EQ(lireFichier(d.chemin() + "/copie.json"), e1.sortie);
    EXPECT_EQ(nlohmann::json::parse(e1.sortie)["equip_perso"][0]["produit"], "Bâton");
}

namespace {

// The English words of CLI11's messages: every word of three letters or more in the string
// literals of its headers, less the few that French shares.
std::set<std::string> motsDuParseur() {
    // Words French messages also use are left out, so that finding them does not count as English.
    const std::set<std::string> communs = {"argument", "arguments", "option", "options",
                                           "standard"};
    std::set<std::string> mots;
    // Matches one double-quoted C++ literal, accepting backslash escapes but no raw newline. Group
    // 1 is the literal's content without the quotes.
    static const std::regex litteral(R"re("((?:[^"\\\n]|\\.)*)")re");
    static const std::regex mot("[A-Za-z]{3,}");
    // Scans every file in CLI11's CLI header folder and collects each run of three or more ASCII
    // letters found inside its literals.
    for (const auto& f : std::filesystem::directory_iterator(KELVANDIR_CLI11 "/CLI")) {
        const std::string source = lireFichier(f.path().string());
        for (std::sregex_iterator l(source.begin(), source.end(), litteral), fin; l != fin; ++l) {
            const std::string texte = (*l)[1];
            for (std::sregex_iterator m(texte.begin(), texte.end(), mot); m != fin; ++m) {
                std::string w = m->str();
                for (char& c : w) c = static_cast<char>(std::tolower(c));
                // Lowercased before the check, so "Required" and "required" are one entry. For the
                // literal "Option --foo is required", "option" is skipped and "foo" and "required"
                // are added.
                if (!communs.count(w)) mots.insert(w);
            }
        }
    }
    return mots;
}

// The words of `texte` that CLI11 says in English; option names ("--help") and paths do not
// count.
std::vector<std::string> motsAnglais(const std::string& texte, const std::set<std::string>& mots) {
    // Splits on whitespace. A token starting with '-' or '$', or containing '/', is skipped whole,
    // so option names, variables and paths never count.
    std::vector<std::string> trouves;
    std::istringstream flux(texte);
    static const std::regex mot("[A-Za-z]{3,}");
    for (std::string jeton; flux >> jeton;) {
        if (jeton[0] == '-' || jeton[0] == '$' || jeton.find('/') != std::string::npos) continue;
        // Any letter outside A–Z ends a run, including accented ones, so only ASCII runs of three
        // or more are compared with the set.
        for (std::sregex_iterator m(jeton.begin(), jeton.end(), mot), fin; m != fin; ++m) {
            std::string w = m->str();
            for (char& c : w) c = static_cast<char>(std::tolower(c));
            if (mots.count(w)) trouves.push_back(w);
        }
    }
    // A word appears once for each time it occurs, so the failure message shows every hit.
    return trouves;
}

}  // namespace

TEST(Outil, LAnalyseParleFrancaisEtNeCreeRienSurUneErreur) {
    // If the header scan found too few words, or missed these two, every later English check would
    // pass without testing anything.
    const std::set<std::string> anglais = motsDuParseur();
    ASSERT_GT(anglais.size(), 100u);
    ASSERT_TRUE(anglais.count("required") && anglais.count("subcommand"));
    DossierTemporaire d;
    const std::string donnees = d.chemin() + "/donnees";
    struct Cas {
        std::string arguments;
        int code;
        std::string erreurs;  // the whole standard error
    };
    // Expected standard error for a usage error: the prefix, the message, then a help hint.
    // usage("x", "pnj") gives "kelvandir-outil : x\nVoir « kelvandir-outil pnj --help ».\n". With
    // no aide, the hint is "kelvandir-outil --help".
    auto usage = [](const std::string& message, const std::string& aide = "") {
        return "kelvandir-outil : " + message + "\nVoir « kelvandir-outil " + aide +
               (aide.empty() ? "" : " ") + "--help ».\n";
    };
    // A reading command with no data folder says so and exits 1. It does not prepare a folder.
    const std::string aucuneBase =
        "kelvandir-outil : Aucune base de personnages dans " + donnees + "\n";
    // Exit code 2 for every parse error, and 1 for the reading commands that find no base. Each
    // string is the whole of standard error.
    const std::vector<Cas> cas = {
        {"", 2,
         usage("une sous-commande est attendue : pnj, equipe, fiche, liste, exporter, importer, "
               "campagne, corbeille, paye, semaine, rapport")},
        {"xyz", 2, usage("sous-commande inconnue : « xyz »")},
        {"--inconnue", 2, usage("option inconnue : « --inconnue »")},
        {"liste --jsn", 2, usage("option inconnue : « --jsn »", "liste")},
        {"exporter", 2, usage("argument obligatoire manquant : ID", "exporter")},
        {"exporter abc", 2,
         usage("identifiant attendu : « abc » n'est pas un nombre", "exporter")},
        {"exporter 1 2", 2, usage("argument inattendu : « 2 »", "exporter")},
        {"fiche 1x", 2, usage("identifiant attendu : « 1x » n'est pas un nombre", "fiche")},
        {"importer", 2, usage("argument obligatoire manquant : FICHIER", "importer")},
        {"pnj --niveau 999", 2, usage("--niveau : valeur 999 hors limites (0 à 255)", "pnj")},
        {"pnj --niveau-max -1", 2,
         usage("--niveau-max : valeur -1 hors limites (0 à 255)", "pnj")},
        {"pnj --nombre 0", 2, usage("--nombre : valeur 0 hors limites (1 à 100000)", "pnj")},
        {"pnj --nombre deux", 2,
         usage("--nombre : nombre entier attendu : « deux » n'est pas un nombre", "pnj")},
        {"pnj --niveau 2 --niveau-max 4", 2,
         usage("--niveau et --niveau-max s'excluent : une seule des deux", "pnj")},
        {"pnj --niveau 1 --niveau 2", 2,
         usage("--niveau donnée 2 fois : une seule valeur permise", "pnj")},
        {"pnj --niveau", 2, usage("--niveau attend une valeur", "pnj")},
        {"equipe --graine -3", 2,
         usage("--graine : valeur -3 hors limites (0 à 18446744073709551615)", "equipe")},
        {"equipe --graine 1e3", 2,
         usage("--graine : nombre entier positif attendu : « 1e3 » n'est pas un nombre",
               "equipe")},
        {"liste --json=oui", 2, usage("--json : valeur invalide « oui »", "liste")},
        // Only reading: no database there, nothing made.
        {"liste", 1, aucuneBase},
        {"liste --json", 1, aucuneBase},
        {"fiche 1", 1, aucuneBase},
        {"exporter 1 --sortie '" + d.chemin() + "/perso.json'", 1, aucuneBase},
    };
    // Every case runs against the same empty temporary folder. Standard output must stay empty,
    // and standard error must hold no CLI11 English word.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.arguments);
        const Resultat r = outil(d, c.arguments);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.erreurs, c.erreurs);
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(motsAnglais(r.erreurs, anglais), std::vector<std::string>{});
    }
    // No failed call may create the data folder, not even the export with --sortie, and no output
    // file may appear.
    EXPECT_FALSE(std::filesystem::exists(donnees));
    EXPECT_FALSE(std::filesystem::exists(d.chemin() + "/perso.json"));

    // The help of the tool and of every subcommand.
    for (const char* aide : {"--help", "pnj --help", "equipe -h", "fiche --help", "liste --help",
                             "exporter --help", "importer --help"}) {
        SCOPED_TRACE(aide);
        // Help exits 0, prints its usage text on standard output, and may contain no English
        // parser word.
        const Resultat r = outil(d, aide);
        EXPECT_EQ(r.code, 0);
        EXPECT_NE(r.sortie.find("Utilisation : kelvandir-outil"), std::string::npos) << r.sortie;
        EXPECT_EQ(motsAnglais(r.sortie + r.erreurs, anglais), std::vector<std::string>{})
            << r.sortie;
    }
    // The pnj help gives the range of --niveau and names the option it excludes.
    EXPECT_NE(outil(d, "pnj --help").sortie.find("--niveau ENTIER (0 à 255) (exclut : "),
              std::string::npos);
    // Asking for help must not prepare the data folder either.
    EXPECT_FALSE(std::filesystem::exists(donnees));
}

TEST(Outil, ErreursEtCodesDeSortie) {
    DossierTemporaire d;
    // niveau holds a string where an integer is expected.
    std::ofstream(d.chemin() + "/faux.json")
        << R"({"format": "kelvandir-personnage", "version": 1, "persos": {"niveau": "sept"}})";
    // The first command that creates prepares the data folder, and says so.
    const Resultat premier = outil(d, "importer '" + d.chemin() + "/faux.json'");
    // importer counts as a creating command. The folder is prepared and reported even though the
    // document is then refused with code 1.
    EXPECT_EQ(premier.code, 1);
    EXPECT_EQ(premier.erreurs, "kelvandir-outil : nouvelle base de personnages préparée dans " +
                                   d.chemin() + "/donnees\nkelvandir-outil : « " + d.chemin() +
                                   "/faux.json » refusé : champ persos.niveau : nombre entier "
                                   "attendu\n");
    struct Cas {
        std::string arguments;
        std::string erreurs;
    };
    // The folder now exists, so no "nouvelle base" line appears. Every failure exits 1 with empty
    // standard output. The message for "fiche 99" carries no tool prefix.
    const std::vector<Cas> cas = {
        {"exporter 99", "kelvandir-outil : aucun personnage n'a l'identifiant 99\n"},
        {"fiche 99", "Personnage introuvable : 99\n"},
        {"importer '" + d.chemin() + "/absent.json'",
         "kelvandir-outil : lecture impossible de « " + d.chemin() + "/absent.json »\n"},
        {"importer '" + d.chemin() + "/faux.json'",
         "kelvandir-outil : « " + d.chemin() +
             "/faux.json » refusé : champ persos.niveau : nombre entier attendu\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.arguments);
        const Resultat r = outil(d, c.arguments);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.erreurs, c.erreurs);
        EXPECT_EQ(r.sortie, "");
    }
    // The refused imports left the base empty.
    EXPECT_EQ(outil(d, "liste").sortie, "");  // nothing was imported
}

namespace {

// The lines of an output, each split on its tabs.
std::vector<std::vector<std::string>> lignes(const std::string& sortie) {
    // Splits the output into lines and each line into tab-separated fields. getline drops an empty
    // field after a final tab.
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

// Two separate folders get the same request. The printed listings and the exported documents must
// be identical.
TEST(Outil, PnjLaMemeGraineDonneLesMemesPersonnages) {
    DossierTemporaire a, b;
    const std::string demande = "pnj --nombre 3 --niveau 2 --graine 42";
    Resultat ra = outil(a, demande);
    Resultat rb = outil(b, demande);
    ASSERT_EQ(ra.code, 0) << ra.erreurs;
    ASSERT_EQ(rb.code, 0) << rb.erreurs;
    // No progress bar when standard error is not a terminal: only the new folder is told.
    EXPECT_EQ(ra.erreurs, "kelvandir-outil : nouvelle base de personnages préparée dans " +
                              a.chemin() + "/donnees\n");
    EXPECT_EQ(ra.sortie, rb.sortie);
    const auto l = lignes(ra.sortie);
    ASSERT_EQ(l.size(), 3u) << ra.sortie;
    for (const auto& champs : l) {
        // Six fields per line. Field 4 is the level, fixed here by --niveau 2.
        ASSERT_EQ(champs.size(), 6u);
        EXPECT_EQ(champs[4], "2");
    }
    // Field for field, row for row.
    for (const char* id : {"1", "3"})
        EXPECT_EQ(outil(a, std::string("exporter ") + id).sortie,
                  outil(b, std::string("exporter ") + id).sortie);
    // Another seed, other characters.
    DossierTemporaire c;
    // Seed 43 in a third folder must give a different listing.
    EXPECT_NE(outil(c, "pnj --nombre 3 --niveau 2 --graine 43").sortie, ra.sortie);
}

TEST(Outil, PnjRaceEtProfessionImposees) {
    DossierTemporaire d;
    // Race and profession are given in a different letter case. The listing must show their stored
    // spelling.
    Resultat r = outil(d,
                       "pnj --nombre 2 --niveau 1 --race 'lioressin' --profession "
                       "MAGICIEN --graine 3 --journal");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    auto l = lignes(r.sortie);
    // At least three lines: the two characters, then the "journal écrit" lines.
    ASSERT_GE(l.size(), 3u) << r.sortie;
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(l[i].size(), 6u);
        EXPECT_EQ(l[i][2], "Lioressin");
        EXPECT_EQ(l[i][3], "Magicien");
    }
    // Each character's creation log, named after its surname and named on the output: the tool
    // ran every step the program and the tests run.
    for (size_t i = 0; i < 2; ++i) {
        // The surname is the name field up to its first space. The log file takes that name in the
        // data folder.
        const std::string nom = l[i][1].substr(0, l[i][1].find(' '));
        const std::string journal = d.chemin() + "/donnees/" + nom + ".txt";
        // The log's section list must equal SectionsAttendues(1).
        EXPECT_EQ(SectionsDuJournal(journal), SectionsAttendues(1)) << nom;
        EXPECT_NE(r.sortie.find("\njournal écrit : " + journal + "\n"), std::string::npos)
            << r.sortie;
    }
    // Keeps only the two character lines.
    l.resize(2);

    // An unknown race or profession is a usage error (code 2) whose message says "inconnue" and
    // lists the valid values.
    for (const char* faux : {"--race Dragon", "--profession Astronaute"}) {
        Resultat e = outil(d, std::string("pnj ") + faux);
        EXPECT_EQ(e.code, 2) << faux;
        EXPECT_NE(e.erreurs.find("inconnue"), std::string::npos) << e.erreurs;
        EXPECT_NE(e.erreurs.find("valides : "), std::string::npos) << e.erreurs;
    }
    // The list of valid races includes Lioressin.
    EXPECT_NE(outil(d, "pnj --race Dragon").erreurs.find("Lioressin"), std::string::npos);
    EXPECT_EQ(outil(d, "pnj --niveau 2 --niveau-max 4").code, 2);
    EXPECT_EQ(outil(d, "pnj --nombre 0").code, 2);
    // The refused calls added nothing: the base still holds only the two characters.
    EXPECT_EQ(lignes(outil(d, "liste").sortie).size(), 2u);  // nothing added by the refusals
}

TEST(Outil, EquipeDeSix) {
    DossierTemporaire d;
    // equipe makes six characters in one call.
    Resultat r = outil(d, "equipe --graine 11");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const auto l = lignes(r.sortie);
    ASSERT_EQ(l.size(), 6u) << r.sortie;
    // Highest allowed level for each line, in order: at most 10 for the first, 5 for the second
    // and 3 for the last four.
    const int maxima[] = {10, 5, 3, 3, 3, 3};
    for (size_t i = 0; i < l.size(); ++i) {
        ASSERT_EQ(l[i].size(), 6u);
        EXPECT_LE(std::stoi(l[i][4]), maxima[i]) << r.sortie;
    }
}

TEST(Outil, FichesEnPdf) {
    DossierTemporaire d;
    const std::string pdf = d.chemin() + "/lot.pdf";
    // With --pdf both sheets go into one file, and a third output line names it.
    Resultat r = outil(d, "pnj --nombre 2 --niveau 1 --graine 9 --pdf '" + pdf + "'");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    // Qt's PDF writer ran: not a word of it on standard error.
    EXPECT_EQ(r.erreurs, "kelvandir-outil : nouvelle base de personnages préparée dans " +
                             d.chemin() + "/donnees\n");
    auto l = lignes(r.sortie);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[2], std::vector<std::string>{"fiches écrites : " + pdf});
    // Drops the PDF line so only the character lines remain.
    l.pop_back();
    // Both sheets in the one file, each with its own footer and page count.
    const std::string texte = d.chemin() + "/lot.txt";
    // Needs pdftotext on the system. The PDF is turned into text so its contents can be searched.
    ASSERT_EQ(std::system(("pdftotext -enc UTF-8 '" + pdf + "' '" + texte + "'").c_str()), 0);
    const std::string contenu = lireFichier(texte);
    for (const auto& champs : l) {
        const std::string nom = champs[1].substr(0, champs[1].find(' '));
        EXPECT_NE(contenu.find(nom), std::string::npos) << nom;
    }
    // One "page 1/" per sheet, so two sheets give a count of 2.
    size_t premieres = 0;
    for (size_t i = contenu.find("page 1/"); i != std::string::npos;
         i = contenu.find("page 1/", i + 1))
        ++premieres;
    EXPECT_EQ(premieres, 2u);

    // --listes writes the sheet and a separate spell-list file, listes-<id>.pdf, in the same
    // folder.
    Resultat f = outil(d, "fiche 2 --sortie '" + d.chemin() + "/deux.pdf' --listes");
    ASSERT_EQ(f.code, 0) << f.erreurs;
    EXPECT_EQ(f.erreurs, "");
    EXPECT_EQ(f.sortie, "fiche écrite : " + d.chemin() + "/deux.pdf\nlistes de sorts écrites : " +
                            d.chemin() + "/listes-2.pdf\n");
    EXPECT_TRUE(std::filesystem::exists(d.chemin() + "/deux.pdf"));
    EXPECT_TRUE(std::filesystem::exists(d.chemin() + "/listes-2.pdf"));
    // An unknown id exits 1.
    EXPECT_EQ(outil(d, "fiche 99").code, 1);
}

// A template that does not parse: every character is still made and listed, then the sheets
// are refused with the template's name, and no PDF is written.
TEST(Outil, FichesEnPdfModeleIllisible) {
    DossierTemporaire d;
    // The first run creates the data folder, so the template can be replaced before the batch.
    ASSERT_EQ(outil(d, "pnj --niveau 0 --graine 2").code, 0);
    const std::string modele = d.chemin() + "/donnees/kelvandir.rpt";
    // An unclosed section makes the template fail to parse.
    std::ofstream(modele) << "{{#sections}} jamais fermée";
    const std::string pdf = d.chemin() + "/lot.pdf";
    Resultat r = outil(d, "pnj --nombre 3 --niveau 0 --graine 9 --pdf '" + pdf + "'");
    // Exit 1, yet all three characters were made and listed before the sheets were refused.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(lignes(r.sortie).size(), 3u) << r.sortie;
    // rfind(…, 0) returns 0 only when standard error starts with this text. The single newline
    // shows no other message came before or after, since the folder already existed.
    EXPECT_EQ(r.erreurs.rfind("kelvandir-outil : Modèle illisible : " + modele + " (", 0), 0u)
        << r.erreurs;
    EXPECT_EQ(std::count(r.erreurs.begin(), r.erreurs.end(), '\n'), 1) << r.erreurs;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// Fighters of level 20 on the play sheet: two pages each at most; a portrait that cannot be
// read is named on standard error and the sheet written without it.
TEST(Outil, FichesDeJeu) {
    DossierTemporaire d;
    const std::string pdf = d.chemin() + "/lot.pdf";
    // Level 20 fighters on the "jeu" template. Each sheet must fit in at most two pages.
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

    // A portrait for id 1 that is not an image.
    std::filesystem::create_directories(d.chemin() + "/donnees/portraits");
    std::ofstream(d.chemin() + "/donnees/portraits/1.jpg") << "pas une image";
    Resultat f = outil(d, "fiche 1 --modele jeu");
    EXPECT_EQ(f.code, 0) << f.erreurs;
    // Without --sortie the sheet goes to donnees/fiches/jeu-<id>.pdf. The unreadable portrait is
    // named on standard error and the call still exits 0.
    EXPECT_EQ(f.sortie, "fiche écrite : " + d.chemin() + "/donnees/fiches/jeu-1.pdf\n");
    EXPECT_NE(f.erreurs.find("Portrait illisible, laissé de côté : " + d.chemin() +
                             "/donnees/portraits/1.jpg\n"),
              std::string::npos)
        << f.erreurs;
    // "court" is not an accepted template name, so parsing fails with code 2.
    Resultat mauvais = outil(d, "fiche 1 --modele court");
    EXPECT_EQ(mauvais.code, 2);
    EXPECT_NE(mauvais.erreurs.find("--modele"), std::string::npos) << mauvais.erreurs;
}

TEST(Outil, CtrlCGardeLesPersonnagesFinis) {
    DossierTemporaire d;
    // The data folder made, with one character, before the batch starts.
    ASSERT_EQ(outil(d, "pnj --niveau 0 --graine 2").code, 0);
    const std::string base = d.chemin() + "/donnees/kelvandir.db";
    // Ctrl-C once a long batch has stored a few characters: the character under way is
    // finished, then the batch stops with code 130 and every character it printed is stored.
    const std::string erreurs = d.chemin() + "/erreurs.txt";
    // The child's standard output goes into the pipe so the parent can read the printed lines. Its
    // standard error goes to a file.
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    // The child replaces itself with the tool through execl, without a shell, so the later SIGINT
    // reaches the tool itself.
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(tube[1], 1);
        close(tube[0]);
        close(tube[1]);
        const int e = open(erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(e, 2);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        const std::string donnees = d.chemin() + "/donnees";
        execl(KELVANDIR_OUTIL, KELVANDIR_OUTIL, "--dossier", donnees.c_str(), "pnj", "--nombre",
              "100000", "--niveau", "0", "--graine", "1", static_cast<char*>(nullptr));
        // Reached only if execl failed.
        _exit(127);
    }
    // The parent closes its write end, so read returns 0 once the child has exited.
    close(tube[1]);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls every 20 ms until the base holds at least four characters (the first plus three from
    // the batch), giving up after 60 seconds.
    for (int64_t stockes = 0; stockes < 4 && std::chrono::steady_clock::now() < limite;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Read-only, beside the batch's writes, as another reader would.
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        // If any step fails, for example while the base is busy, stockes keeps its last value.
        // sqlite3_finalize and sqlite3_close accept null handles.
        if (sqlite3_open_v2(base.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "select count(*) from persos", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            stockes = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // Sends the interrupt, then reads standard output to its end before waiting for the exit
    // status.
    kill(pid, SIGINT);
    std::string sortie;
    std::array<char, 4096> tampon;
    for (ssize_t n; (n = read(tube[0], tampon.data(), tampon.size())) > 0;)
        sortie.append(tampon.data(), static_cast<size_t>(n));
    close(tube[0]);
    int statut = 0;
    waitpid(pid, &statut, 0);
    const std::string fin = lireFichier(erreurs);
    // Standard error must report the interruption, and the exit code must be 130.
    EXPECT_NE(fin.find("interrompu, "), std::string::npos) << fin;
    ASSERT_TRUE(WIFEXITED(statut)) << fin;
    EXPECT_EQ(WEXITSTATUS(statut), 130) << fin;
    const size_t faits = lignes(sortie).size();
    EXPECT_GE(faits, 3u) << fin;
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base));
    EXPECT_EQ(b.ouvrir("pragma integrity_check").champ(0).texte(), "ok");
    // Every printed line is a stored character, plus the one made before the batch.
    EXPECT_EQ(b.ouvrir("select count(*) from persos").champ(0).entier(),
              static_cast<int64_t>(faits) + 1);
}

// Several documents in one call: each its own transaction, a refused one named while the others
// go in, in their order; exit code 1 when any was refused.
TEST(Outil, ImporterPlusieursFichiers) {
    DossierTemporaire d;
    const std::string bon = d.chemin() + "/bon.json", faux = d.chemin() + "/faux.json",
                      absent = d.chemin() + "/absent.json";
    std::ofstream(bon) << document;
    // A document cut off in the middle, so it cannot be parsed.
    std::ofstream(faux) << R"({"format": "kelvandir-personnage", "version": 1, "persos": {)";
    struct Cas {
        std::vector<std::string> fichiers;
        int code;
        int importes;
        std::string erreurs;
    };
    // Expected start of faux's refusal. The parser's own wording after "refusé : " is cut by the
    // regex below.
    const std::string refusFaux = "kelvandir-outil : « " + faux + " » refusé : ";
    const std::string refusAbsent = "kelvandir-outil : lecture impossible de « " + absent + " »\n";
    // Per case: the files in order, the exit code, the number of new imports, and standard error
    // after the regex below has been applied.
    const Cas cas[] = {
        {{bon, bon}, 0, 2, ""},
        {{faux, bon}, 1, 1, refusFaux},
        {{bon, absent, bon}, 1, 2, refusAbsent},
        {{absent, faux}, 1, 0, refusAbsent + refusFaux},
    };
    // Ids run on across cases because every import goes into the same base. The cases add 2, 1, 2
    // and 0, so ids go from 1 to 5.
    int id = 0;
    for (const Cas& c : cas) {
        std::string arguments = "importer";
        for (const std::string& f : c.fichiers) arguments += " '" + f + "'";
        SCOPED_TRACE(arguments);
        const Resultat r = outil(d, arguments);
        EXPECT_EQ(r.code, c.code);
        std::string sortie;
        for (int i = 0; i < c.importes; ++i)
            sortie += "Personnage importé : identifiant " + std::to_string(++id) + "\n";
        EXPECT_EQ(r.sortie, sortie);
        // The refusal of a document that does not parse ends with the parser's own words.
        const std::string erreurs = std::regex_replace(
            r.erreurs, std::regex("(kelvandir-outil : nouvelle base[^\n]*\n)|(refusé : )[^\n]*\n"),
            "$2");
        EXPECT_EQ(erreurs, c.erreurs);
    }
    Resultat l = outil(d, "liste");
    // The listing must hold one line per imported character, five in all.
    EXPECT_EQ(std::count(l.sortie.begin(), l.sortie.end(), '\n'), id);
}
