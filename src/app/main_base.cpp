// kelvandir-base <sortie.db> <dossier data> [dossiers de CSV générés…]: builds the rules
// database shipped with the program.
#include <iostream>

#include "app/construire_base.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage : kelvandir-base <sortie.db> <dossier data> [dossiers csv…]\n";
        return 2;
    }
    std::vector<std::string> generes(argv + 3, argv + argc);
    RapportConstruction r = ConstruireBase(argv[1], argv[2], generes);
    for (const std::string& a : r.avertissements) std::cerr << "avertissement : " << a << "\n";
    for (const std::string& e : r.erreurs) std::cerr << "erreur : " << e << "\n";
    if (!r.reussi) return 1;
    std::cout << argv[1] << " : " << r.tables << " fichiers, " << r.lignes << " lignes, "
              << r.sorts << " sorts\n";
    return 0;
}
