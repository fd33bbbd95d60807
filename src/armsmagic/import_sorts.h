// The spell text import: the "*.txt" files of a folder, one spell list each, replace the whole
// sorts table at once, or not at all.
#pragma once

#include <string>

#include "core/session.h"

struct ResultatImportSorts {
    bool reussi = false;
    int fichiers = 0;
    int sorts = 0;
    std::string message;  // the French status text, naming the file and line of a fault
};

// Reads and parses every "*.txt" file of `dossier` first; only when there is at least one file
// and none has a fault are the rows of sorts replaced, in one transaction. Otherwise the table
// is left untouched and the message says why. Opens the database on demand and closes it again
// only if it opened it.
ResultatImportSorts ImporterFichiersSorts(Session& s, const std::string& dossier);

// The same, giving the message only.
std::string ImporterSorts(Session& s, const std::string& dossier);
