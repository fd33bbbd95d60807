// Spell text file parser, shared by the database build and the spell text import.
#include "armsmagic/texte_sorts.h"

#include <cstdint>

#include "core/fichiers.h"
#include "core/utf8.h"

namespace {

// An empty line counts as blank too. Only spaces and tabs are taken as blank.
bool blanche(std::string_view ligne) {
    return ligne.find_first_not_of(" \t") == std::string_view::npos;
}

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// Strict UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing past
// U+10FFFF. A file in another encoding is refused rather than stored as mangled text.
bool utf8Valide(std::string_view t) {
    // Lead bytes C0 and C1, which could only start overlong two-byte forms, are refused here. So
    // are lead bytes F5 and above, and any lone continuation byte.
    size_t i = 0;
    while (i < t.size()) {
        const auto c = static_cast<unsigned char>(t[i]);
        int suite;
        uint32_t code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            suite = 1, code = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2, code = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3, code = c & 0x07u;
        } else {
            return false;
        }
        // A lead byte needs its full count of continuation bytes after it. A sequence cut short at
        // the end of the text fails.
        if (t.size() - i <= static_cast<size_t>(suite)) return false;
        for (int k = 1; k <= suite; ++k) {
            const auto d = static_cast<unsigned char>(t[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            code = (code << 6) | (d & 0x3Fu);
        }
        // Rejects three-byte forms below U+0800, the surrogates D800 to DFFF, and four-byte forms
        // outside U+10000 to U+10FFFF.
        if ((suite == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (suite == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += static_cast<size_t>(suite) + 1;
    }
    return true;
}

}  // namespace

// The first line names the list. Each later non-blank line holds a two-character level, then the
// spell from the fourth character on. The name runs up to the first "(" and the description keeps
// the whole rest. For example, "05 Lumière (rayon 3 m)" gives level 5, name "Lumière " with its
// trailing space, and description "Lumière (rayon 3 m)".
FichierSorts AnalyserTexteSorts(std::string_view texte) {
    FichierSorts f;
    // The file may start with a UTF-8 byte order mark.
    if (texte.substr(0, 3) == "\xEF\xBB\xBF") texte.remove_prefix(3);
    std::vector<std::string_view> lignes;
    size_t debut = 0;
    // The `<=` makes even an empty text yield one empty line, so `lignes[0]` always exists. An
    // empty text is then reported as lacking a list name. A final newline adds an empty last line,
    // which is skipped as blank.
    while (debut <= texte.size()) {
        size_t fin = texte.find('\n', debut);
        std::string_view l = texte.substr(
            debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut);
        // Lines ending in CRLF lose their carriage return, so the name and description do not keep
        // it.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lignes.push_back(l);
        if (fin == std::string_view::npos) break;
        debut = fin + 1;
    }
    f.liste = std::string(lignes[0]);
    if (!utf8Valide(lignes[0]))
        f.erreurs.push_back("ligne 1 : texte qui n'est pas en UTF-8");
    else if (blanche(lignes[0]))
        f.erreurs.push_back("ligne 1 : nom de la liste absent");
    for (size_t n = 1; n < lignes.size(); ++n) {
        std::string_view l = lignes[n];
        if (blanche(l)) continue;
        const std::string numero = "ligne " + std::to_string(n + 1) + " : ";
        if (!utf8Valide(l)) {
            f.erreurs.push_back(numero + "texte qui n'est pas en UTF-8");
            continue;
        }
        // The name starts at the byte offset utf8::octet returns for index 3. A line for which it
        // returns npos is refused below.
        size_t quatrieme = utf8::octet(l, 3);
        // The level fills two characters: "05", "5 " or " 5".
        const bool niveauLisible =
            l.size() >= 2 &&
            ((chiffre(l[0]) && (chiffre(l[1]) || l[1] == ' ')) || (l[0] == ' ' && chiffre(l[1])));
        if (l.size() < 3 || quatrieme == std::string_view::npos || !niveauLisible) {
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
        // The level check guarantees a digit, so stoi reads "05", "5 " and " 5" all as 5.
        s.Niv = std::stoi(std::string(l.substr(0, 2)));
        s.Lib = std::string(l.substr(quatrieme, parenthese - quatrieme));
        s.Description = std::string(l.substr(quatrieme));
        f.sorts.push_back(std::move(s));
    }
    return f;
}

// An unreadable file gives a single error, with no list name and no spells.
FichierSorts LireFichierSorts(const std::string& chemin) {
    const auto texte = LireFichier(chemin);
    if (!texte) {
        FichierSorts f;
        f.erreurs.push_back("fichier illisible : " + chemin);
        return f;
    }
    return AnalyserTexteSorts(*texte);
}

// Returns the paths that FichiersDuDossier gives for ".txt" files in the folder, as strings.
std::vector<std::string> FichiersSorts(const std::string& dossier) {
    std::vector<std::string> out;
    for (const auto& chemin : FichiersDuDossier(dossier, ".txt")) out.push_back(chemin.string());
    return out;
}
