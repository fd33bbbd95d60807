// A seeded batch of the command-line tool makes the same characters, field for field, as the
// reference documents kept beside this test: whatever is changed in how a creation reads and
// writes the database, the dice and what they produce stay the same.
//
// KELVANDIR_REFERENCE_LOT=1 writes the reference from the current program instead of comparing.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "commun/fixture.h"
#include "core/base.h"
#include "core/echange.h"

namespace {

constexpr const char* reference = KELVANDIR_REFERENCE_LOT;

std::string lireFichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Runs the tool on `dossier`; its exit code, standard error in `erreurs`.
int outil(const DossierTemporaire& d, const std::string& arguments, std::string& erreurs) {
    const std::string fichierErreurs = d.chemin() + "/erreurs.txt";
    const std::string commande = "env -u XDG_RUNTIME_DIR ASAN_OPTIONS=detect_leaks=0 '" KELVANDIR_OUTIL
                                 "' --dossier '" +
                                 d.chemin() + "/donnees' " + arguments + " >/dev/null 2>'" +
                                 fichierErreurs + "'";
    const int statut = std::system(commande.c_str());
    erreurs = lireFichier(fichierErreurs);
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

// Every character of the database as its exchange document, in the order of their ids; the ids
// themselves are left out (the documents do not carry them).
nlohmann::json personnages(const std::string& chemin) {
    Base base;
    EXPECT_TRUE(base.ouvrirFichier(chemin)) << base.derniereErreur();
    nlohmann::json tous = nlohmann::json::array();
    Recordset ids = base.ouvrir("select au_id from persos order by au_id");
    for (; ids.valide() && !ids.fin(); ids.suivant()) {
        const ResultatEchange r = ExporterPersonnage(base, ids.champ(0).entier());
        EXPECT_TRUE(r.reussi) << r.texte;
        tous.push_back(nlohmann::json::parse(r.texte));
    }
    return tous;
}

}  // namespace

TEST(LotGraine, MemesPersonnagesQueLaReference) {
    DossierTemporaire d;
    std::string erreurs;
    ASSERT_EQ(outil(d, "pnj --nombre 20 --graine 7 --niveau-max 30", erreurs), 0) << erreurs;
    const nlohmann::json obtenus = personnages(d.chemin() + "/donnees/kelvandir.db");
    ASSERT_EQ(obtenus.size(), 20u);

    if (std::getenv("KELVANDIR_REFERENCE_LOT") != nullptr) {
        std::ofstream(reference, std::ios::binary) << obtenus.dump(1) << "\n";
        GTEST_SKIP() << "référence écrite : " << reference;
    }
    const nlohmann::json attendus = nlohmann::json::parse(lireFichier(reference));
    ASSERT_EQ(attendus.size(), obtenus.size());
    // Character by character, so that a difference names the first one that differs.
    for (size_t i = 0; i < attendus.size(); ++i) {
        SCOPED_TRACE("personnage n°" + std::to_string(i + 1));
        const nlohmann::json ecarts = nlohmann::json::diff(attendus[i], obtenus[i]);
        EXPECT_TRUE(ecarts.empty()) << ecarts.dump(1);
    }
}
