// The outline of a random creation's log.
#include "commun/journal_creation.h"

#include <fstream>
#include <sstream>

#include "core/texte.h"

std::vector<std::string> SectionsDuJournal(const std::string& chemin) {
    // Binary mode keeps each "\r", which the split below needs; an unreadable file yields empty
    // text and no sections.
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream contenu;
    contenu << f.rdbuf();
    const std::string texte = contenu.str();
    std::vector<std::string> lignes;
    // Only lines ended by CRLF are kept, so text after the last CRLF is dropped: "A\r\nB" gives
    // the single line "A".
    for (size_t debut = 0, fin; (fin = texte.find("\r\n", debut)) != std::string::npos;
         debut = fin + 2)
        lignes.push_back(Trim(texte.substr(debut, fin - debut)));
    auto tirets = [](const std::string& l) {
        return !l.empty() && l.find_first_not_of('-') == std::string::npos;
    };
    std::vector<std::string> sections;
    for (size_t i = 0; i < lignes.size(); ++i) {
        // A title is a line framed above and below by lines of dashes only, so the first and last
        // lines can never be titles.
        if (i > 0 && i + 1 < lignes.size() && tirets(lignes[i - 1]) && tirets(lignes[i + 1]))
            sections.push_back(lignes[i]);
        // Level lines are taken wherever they appear, whether or not dashes frame them.
        if (lignes[i].starts_with("Niveau Final : ") ||
            lignes[i].starts_with("Niveau supèrieure : "))
            sections.push_back(lignes[i]);
    }
    return sections;
}

std::vector<std::string> SectionsAttendues(int niveau) {
    std::vector<std::string> v = {"CIVILITE",
                                  "Niveau Final : " + std::to_string(niveau),
                                  "CARACTERISTIQUES et HISTORIQUE",
                                  "BILAN",
                                  "CHOIX DES ARMES",
                                  "EQUIPEMENT",
                                  "LANGUES"};
    // For level 1 this gives the 7 first steps, then level 0's four titles and its options line,
    // then "Niveau supèrieure : 1", its raise of characteristics and its four titles: 18 entries.
    for (int n = 0; n <= niveau; ++n) {
        if (n > 0) {
            v.push_back("Niveau supèrieure : " + std::to_string(n));
            v.push_back("AUGMENTATION DE CARACTERISTIQUES");
        }
        for (const char* titre :
             {"LISTE DE SORTS", "DIRECTION DE SORTS", "INSTRUMENTS", "DEV CARAC"})
            v.push_back(titre);
        if (n == 0) v.push_back("NIVEAU 0 OPTIONS D'HISTORIQUE NON AFFECTEES");
    }
    return v;
}
