// Spell text file parser, shared by the database build and the spell text import.
#include "armsmagic/texte_sorts.h"

#include "core/fichiers.h"
#include "core/utf8.h"

namespace {

bool blanche(std::string_view ligne) {
    return ligne.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

FichierSorts AnalyserTexteSorts(std::string_view texte) {
    FichierSorts f;
    // The file may start with a UTF-8 byte order mark.
    if (texte.substr(0, 3) == "\xEF\xBB\xBF") texte.remove_prefix(3);
    std::vector<std::string_view> lignes;
    size_t debut = 0;
    while (debut <= texte.size()) {
        size_t fin = texte.find('\n', debut);
        std::string_view l = texte.substr(
            debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lignes.push_back(l);
        if (fin == std::string_view::npos) break;
        debut = fin + 1;
    }
    if (lignes.empty()) return f;
    f.liste = std::string(lignes[0]);
    for (size_t n = 1; n < lignes.size(); ++n) {
        std::string_view l = lignes[n];
        if (blanche(l)) continue;
        const std::string numero = "ligne " + std::to_string(n + 1) + " : ";
        size_t quatrieme = utf8::octet(l, 3);
        if (l.size() < 3 || quatrieme == std::string_view::npos ||
            !std::isdigit(static_cast<unsigned char>(l[0])) ||
            !(std::isdigit(static_cast<unsigned char>(l[1])) || l[1] == ' ')) {
            f.erreurs.push_back(numero + "niveau illisible");
            continue;
        }
        size_t parenthese = l.find('(', quatrieme);
        if (parenthese == std::string_view::npos) {
            f.erreurs.push_back(numero + "parenthèse ouvrante absente");
            continue;
        }
        SortLu s;
        s.liste = f.liste;
        s.Niv = std::stoi(std::string(l.substr(0, 2)));
        s.Lib = std::string(l.substr(quatrieme, parenthese - quatrieme));
        s.Description = std::string(l.substr(quatrieme));
        f.sorts.push_back(std::move(s));
    }
    return f;
}

FichierSorts LireFichierSorts(const std::string& chemin) {
    const auto texte = LireFichier(chemin);
    if (!texte) {
        FichierSorts f;
        f.erreurs.push_back("fichier illisible : " + chemin);
        return f;
    }
    return AnalyserTexteSorts(*texte);
}

std::vector<std::string> FichiersSorts(const std::string& dossier) {
    std::vector<std::string> out;
    for (const auto& chemin : FichiersDuDossier(dossier, ".txt")) out.push_back(chemin.string());
    return out;
}
