// Reading spell text files: one spell list per file, its name on the first line, then one
// spell a line ("05 Nom du sort (description…)").
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SortLu {
    std::string liste;
    int Niv = 0;
    std::string Lib;          // the name, untrimmed (a blank before "(" belongs to it)
    std::string Description;  // everything from the fourth character, name included
};

struct FichierSorts {
    std::string liste;  // first line, exactly as written
    std::vector<SortLu> sorts;
    std::vector<std::string> erreurs;  // "ligne n : …" for malformed lines (kept out of sorts)
};

// Parses the text of one spell file (UTF-8, LF or CRLF line ends).
FichierSorts AnalyserTexteSorts(std::string_view texte);

// Reads and parses one file; an unreadable file gives one error and no spells.
FichierSorts LireFichierSorts(const std::string& chemin);

// The ".txt" files of a folder, in name order.
std::vector<std::string> FichiersSorts(const std::string& dossier);
