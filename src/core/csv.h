// Reading the CSV files of the rules data and of the data generators: comma separated,
// RFC 4180 quoting, UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ChampCsv {
    std::string texte;
    bool cite = false;  // written between quotes: "" is then an empty text, not a null
};

using LigneCsv = std::vector<ChampCsv>;

// Splits a CSV text into rows of fields. Returns nothing and sets `erreur` on an unclosed
// quote. A final line break does not make an empty row; blank lines are skipped.
std::optional<std::vector<LigneCsv>> LireCsv(std::string_view texte, std::string& erreur);
