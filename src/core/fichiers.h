// Reading whole files and listing a folder's files: what the database builder, the data
// generators, the spell import and the tests need of the file system, failures as values.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes of the file at `chemin`, unchanged (no line-end or encoding conversion); an empty
// file gives an empty text. Returns nothing when the file cannot be read: missing, a folder,
// no permission.
std::optional<std::string> LireFichier(const std::filesystem::path& chemin);

// The regular files directly in `dossier` whose extension is `extension` (".csv"; ASCII case
// ignored, so "Armes.CSV" counts), sorted by file name, byte by byte. Subfolders are not
// entered. A missing or unreadable folder gives an empty list.
std::vector<std::filesystem::path> FichiersDuDossier(const std::filesystem::path& dossier,
                                                     std::string_view extension);
