// The CSV reader of the rules data and of the data generators.
#include "core/csv.h"

// Reads one character at a time. `entreGuillemets` is true inside a quoted section, and
// `champCommence` tells whether the current field has begun. A quote opens quoting only at the
// start of a field, so in `ab"c` the quote is plain text.
std::optional<std::vector<LigneCsv>> LireCsv(std::string_view texte, std::string& erreur) {
    // Drops a UTF-8 byte order mark at the very start.
    if (texte.substr(0, 3) == "\xEF\xBB\xBF") texte.remove_prefix(3);
    std::vector<LigneCsv> lignes;
    LigneCsv ligne;
    ChampCsv champ;
    bool entreGuillemets = false;
    bool champCommence = false;
    int numeroLigne = 1;
    auto finirChamp = [&] {
        ligne.push_back(std::move(champ));
        champ = ChampCsv{};
        champCommence = false;
    };
    auto finirLigne = [&] {
        finirChamp();
        // A row made of one empty unquoted field is a blank line and is dropped. A row holding
        // only `""` is kept as one quoted empty field.
        bool vide = ligne.size() == 1 && ligne[0].texte.empty() && !ligne[0].cite;
        if (!vide) lignes.push_back(std::move(ligne));
        ligne.clear();
    };
    for (size_t i = 0; i < texte.size(); ++i) {
        char c = texte[i];
        if (entreGuillemets) {
            if (c == '"') {
                if (i + 1 < texte.size() && texte[i + 1] == '"') {
                    champ.texte += '"';
                    ++i;
                } else {
                    entreGuillemets = false;
                }
            } else {
                // Line breaks inside quotes are counted too, so the error names the physical line
                // where reading ended.
                if (c == '\n') ++numeroLigne;
                champ.texte += c;
            }
            continue;
        }
        // After a closing quote the field has begun, so a following character is appended to the
        // same field: `"ab"c` gives abc.
        if (c == '"' && !champCommence) {
            entreGuillemets = true;
            champ.cite = true;
            champCommence = true;
        } else if (c == ',') {
            finirChamp();
        } else if (c == '\r') {
            // CRLF: the line ends at the '\n'.
        } else if (c == '\n') {
            finirLigne();
            ++numeroLigne;
        } else {
            champ.texte += c;
            champCommence = true;
        }
    }
    if (entreGuillemets) {
        erreur = "guillemet non fermé (ligne " + std::to_string(numeroLigne) + ")";
        return std::nullopt;
    }
    // Flushes a last row that has no final line break. After a final '\n' everything is empty, so
    // no extra row appears. "a," still ends with an empty second field.
    if (champCommence || !ligne.empty() || !champ.texte.empty()) finirLigne();
    return lignes;
}
