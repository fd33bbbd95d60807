// Whole-file reading and folder listing.
#include "core/fichiers.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Folds only ASCII 'A' to 'Z' by adding 32, and leaves other bytes, including UTF-8 sequences, as
// they are. Texts of different lengths never match.
bool egauxSansCasseAscii(std::string_view a, std::string_view b) {
    auto minuscule = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return minuscule(x) == minuscule(y);
           });
}

}  // namespace

std::optional<std::string> LireFichier(const fs::path& chemin) {
    std::ifstream entree(chemin, std::ios::binary);
    if (!entree) return std::nullopt;
    std::string texte;
    // Reads in 64 KiB chunks. The loop runs while a read filled the buffer or a short last read
    // still returned bytes, so the final partial chunk is kept.
    char tampon[1 << 16];
    // A folder opens on Linux, and the first read fails: that sets badbit, not just eof.
    while (entree.read(tampon, sizeof tampon) || entree.gcount() > 0)
        texte.append(tampon, static_cast<std::size_t>(entree.gcount()));
    // Reaching the end sets eof and fail, which is normal. Only badbit marks a failed read.
    if (entree.bad()) return std::nullopt;
    return texte;
}

std::vector<fs::path> FichiersDuDossier(const fs::path& dossier, std::string_view extension) {
    std::vector<fs::path> fichiers;
    std::error_code ec;
    // An error on opening or advancing stops the listing and keeps the files found so far.
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code ecType;
        // Entries whose type cannot be read are skipped.
        if (!it->is_regular_file(ecType)) continue;
        if (egauxSansCasseAscii(it->path().extension().string(), extension))
            fichiers.push_back(it->path());
    }
    // Compares file names as std::string, byte by byte, so "B.csv" sorts before "a.csv".
    std::sort(fichiers.begin(), fichiers.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return fichiers;
}
