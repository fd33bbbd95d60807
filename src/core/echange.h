// A character as one JSON document: its `persos` row and the `carac`, `equip_perso` and `objmag`
// rows it owns, with a format name and version. Read back as a new character, in one
// transaction, after every field has been checked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base.h"

inline constexpr const char* FormatEchange = "kelvandir-personnage";
inline constexpr int VersionEchange = 1;

struct ResultatEchange {
    bool reussi = false;
    std::string texte;  // the document on export; the failure's French message otherwise
    int64_t id = 0;     // the new character's id on import
};

// The document of character `id` (indented JSON), or the reason it cannot be written.
ResultatEchange ExporterPersonnage(Base& base, int64_t id);

// Stores the document as a new character; nothing is written when a field is missing, of the
// wrong type or out of its stored range, and the message names it.
ResultatEchange ImporterPersonnage(Base& base, std::string_view document);
