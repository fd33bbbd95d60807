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

// Parses the text of one spell file (UTF-8, with or without a byte order mark, LF or CRLF line
// ends). The level is two characters, "05", "5 " or " 5". A blank first line, a line that is
// not valid UTF-8, an unreadable level or a spell line without "(" each give an error naming
// the line; the spells of the other lines are still returned.
FichierSorts AnalyserTexteSorts(std::string_view texte);

// Reads and parses one file; an unreadable file gives one error and no spells.
FichierSorts LireFichierSorts(const std::string& chemin);

// The ".txt" files of a folder, in name order.
std::vector<std::string> FichiersSorts(const std::string& dossier);
