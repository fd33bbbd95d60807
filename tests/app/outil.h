// Runs kelvandir-outil against the data folder `<dossier>/donnees` of a temporary folder, its
// standard output and standard error kept apart.
#pragma once

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "commun/fixture.h"

struct Resultat {
    int code = -1;
    std::string sortie;   // standard output
    std::string erreurs;  // standard error
};

inline std::string lireFichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline Resultat outil(const DossierTemporaire& d, const std::string& arguments) {
    const std::string erreurs = d.chemin() + "/erreurs.txt";
    // Without a runtime folder, as on a machine without a session: Qt must not say so.
    const std::string commande =
        "env -u XDG_RUNTIME_DIR ASAN_OPTIONS=detect_leaks=0 '" KELVANDIR_OUTIL "' --dossier '" +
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
