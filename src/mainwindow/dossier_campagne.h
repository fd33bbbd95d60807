// Making a character active from the program: its campaign folder name (`repertoire`), its side
// and its stakes, checked, the folder created under the campaign tree and the name stored; and
// making it inactive again. Shared by the list's "Campagne…" window and the command line.
//
// The folder is <equipes>/<side>/Enjeux<d>/<repertoire>: the name is only ever one path
// component, and no link on the way is followed (a link met is a refusal).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/session.h"

inline constexpr const char* CoteGentils = "gentils";
inline constexpr const char* CoteMechants = "mechants";
// What `repertoire` holds for an inactive character.
inline constexpr const char* RepertoireInactif = "//";

struct DemandeCampagne {
    std::string repertoire;
    std::string cote = CoteGentils;
    int enjeux = 0;  // the digit of Enjeux<d>
};

// The folder name proposed for a character: surname, one space, first name, trimmed, without the
// characters a path cannot hold as one component ("/", "\", control characters) and without
// "..". "DUPRÉ" and "Éloïse/x" give "DUPRÉ Éloïsex".
std::string NomDossierPropose(std::string_view nom, std::string_view prenom);

// Why the demand for character `au_id` is refused, in French; empty when it is acceptable. The
// name is taken trimmed: empty, holding "/", "\", "..", a control character, or "." alone is
// refused, as is a side other than "gentils" / "mechants", a stakes digit outside 0–9, and a
// name another character already has (letter case ignored). Reads the open database.
std::string RefusCampagne(Session& s, int64_t au_id, const DemandeCampagne& demande);

// The character folder of the demand under the campaign tree (nothing checked).
std::string CheminDossierCampagne(const Chemins& chemins, const DemandeCampagne& demande);

struct ResultatCampagne {
    std::string echec;    // empty when done; else the French reason, and nothing was changed
    std::string dossier;  // the character folder (created when missing)
};

// Stores the trimmed name as the character's `repertoire` and creates its folder, each missing
// level one by one, in one transaction: a refusal (RefusCampagne), a link or a file where a
// folder should be, a folder that cannot be made, a failed write or commit leaves the database
// as it was and removes the folders this call made.
ResultatCampagne ActiverPersonnage(Session& s, int64_t au_id, const DemandeCampagne& demande);

// Writes "//" into the character's `repertoire`; its folder stays on disk. Empty when done,
// else the French reason (no such character, a failed write).
std::string DesactiverPersonnage(Session& s, int64_t au_id);
