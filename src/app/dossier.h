// The user's data folder: where it is, and its preparation at first start (the shipped rules
// database copied there).
#pragma once

#include <string>
#include <vector>

// The data folder: `--dossier` when given, else $KELVANDIR_DOSSIER, else
// $XDG_DATA_HOME/kelvandir, else ~/.local/share/kelvandir.
std::string DossierDonnees(const std::string& option);

// Where the shipped database may be, in order: beside the program, in ../share/kelvandir,
// then the build tree.
std::vector<std::string> EmplacementsBaseLivree(const std::string& dossierProgramme);

// Creates the folder and copies the shipped database into it when it has none. Returns the
// empty text on success, else a French message saying what failed and what to do.
std::string PreparerDossier(const std::string& dossier, const std::vector<std::string>& livrees);
