// Data folder and first start.
#include "app/dossier.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

// An empty option falls through, and an environment variable set to empty text counts as unset.
// Without HOME the result is the relative path ./.local/share/kelvandir.
std::string DossierDonnees(const std::string& option) {
    if (!option.empty()) return option;
    if (const char* d = std::getenv("KELVANDIR_DOSSIER"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return (fs::path(x) / "kelvandir").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home ? home : ".") / ".local" / "share" / "kelvandir").string();
}

// The ".." is kept in the path as written. The build-tree location is added only when
// KELVANDIR_BASE_CONSTRUITE is defined at compile time.
std::vector<std::string> EmplacementsBaseLivree(const std::string& dossierProgramme) {
    fs::path p(dossierProgramme);
    std::vector<std::string> out{(p / "kelvandir.db").string(),
                                 (p / ".." / "share" / "kelvandir" / "kelvandir.db").string()};
#ifdef KELVANDIR_BASE_CONSTRUITE
    out.push_back(KELVANDIR_BASE_CONSTRUITE);
#endif
    return out;
}

std::string PreparerDossier(const std::string& dossier, const std::vector<std::string>& livrees) {
    std::error_code ec;
    // create_directories reports no error when the folder already exists.
    fs::create_directories(dossier, ec);
    if (ec)
        return "Impossible de créer le dossier de données « " + dossier + " » : " + ec.message() +
               ".\nChoisissez un autre dossier avec l'option --dossier.";
    // Where the spell texts to import are put (Chemins::dossierSorts); the import reports a
    // missing folder itself, so a failure here stops nothing.
    std::error_code sansEffet;
    fs::create_directories(fs::path(dossier) / "sorts", sansEffet);
    const fs::path base = fs::path(dossier) / "kelvandir.db";
    // An existing database is never overwritten.
    if (fs::exists(base)) return {};
    // Only the first candidate that exists is copied; if that copy fails, the later ones are not
    // tried.
    for (const std::string& l : livrees) {
        if (!fs::exists(l)) continue;
        fs::copy_file(l, base, ec);
        if (ec)
            return "Impossible de copier la base de règles « " + l + " » vers « " + base.string() +
                   " » : " + ec.message() + ".";
        return {};
    }
    return "La base de règles kelvandir.db est introuvable à côté du programme.\n"
           "Réinstallez Kelvandir, ou copiez kelvandir.db dans « " +
           dossier + " ».";
}
