// Runs the real program in automation mode, on the offscreen platform, against a temporary
// data folder `<dossier>/donnees`.
#pragma once

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

struct Execution {
    int code = -1;
    std::string sortie;
};

inline Execution lancer(const std::string& dossier, const std::string& script,
                        const std::string& extra = {}) {
    const std::string fichier = dossier + "/script.txt";
    std::ofstream(fichier) << script;
    const std::string commande =
        "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 '" KELVANDIR_PROGRAMME
        "' --dossier '" +
        dossier + "/donnees' --script '" + fichier + "' " + extra + " 2>&1";
    Execution e;
    FILE* p = popen(commande.c_str(), "r");
    if (p == nullptr) return e;
    std::array<char, 4096> tampon;
    size_t n;
    while ((n = fread(tampon.data(), 1, tampon.size(), p)) > 0) e.sortie.append(tampon.data(), n);
    int statut = pclose(p);
    e.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    return e;
}

// Whether the output holds `ligne` as a whole line ending.
inline bool contient(const std::string& sortie, const std::string& ligne) {
    return sortie.find(ligne + "\n") != std::string::npos;
}
