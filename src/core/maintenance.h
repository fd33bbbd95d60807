// The generic row deletion and the two maintenance commands of the main window: compaction and
// repair of the closed database file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Base;

// Deletes rows and reports nothing: the whole table when `champ` is empty, otherwise the rows
// whose `champ` equals `valeur` (compared as a text when `texte` is true, as a number
// otherwise). The value is bound, never spliced; a table or field that does not exist
// deletes nothing.
void SupprimerLignes(Base& base, int32_t valeur, std::string_view table, std::string_view champ,
                     bool texte);

// Compacts the database file into `cheminTemporaire` and swaps the copy in only on success.
// `baseOuverte` tells that the program holds a connection on it, which refuses the
// compaction; so does another program holding it (its WAL still beside the file after the
// checkpoint that comes first). Returns the status text: "Base Compactée : <gain> Ko gagnés,
// Nouvelle taille : <taille> ko" or "Base non Compactée". No temporary file remains after a
// failure.
std::string Compacter(const std::string& cheminBase, const std::string& cheminTemporaire,
                      bool baseOuverte);

// Checks the database file and recovers what can be read when it is damaged. Returns
// "Base Réparée" or "Base Irréparable". Never crashes on a damaged file. While the program
// holds a connection (`baseOuverte`), or another program does, a damaged file is not swapped
// under it: the repair then fails. The WAL beside the file is checkpointed into it first.
std::string Reparer(const std::string& cheminBase, bool baseOuverte = false);
