// The campaign tools of the dice panel, without the panel: the calendar of the next levels
// read from the campaign folder tree, the week's cost of living and the payroll between
// characters, and the statistics report file.
//
// The campaign tree is <equipes>/{gentils,mechants}/Enjeux<d>/<character folder>, where the
// character folder's name is a character's `repertoire`. Folder names come from the disk: they
// reach SQL only as bound values, and links are never followed (nothing outside the tree is
// read).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"
#include "mainwindow/mouvements.h"

// The first line of the calendar; its leading "0" sorts it before every date.
inline constexpr const char* EnteteNiveaux = "0Date Next Perso           Date Last  Niveau";

// "Enjeux" (letter case ignored) followed by exactly one digit.
bool EstDossierEnjeux(std::string_view nom);

// Days until the next level: 45 up to level 4, 75 for 5–9, 105 for 10–14, 183 for 15–19,
// 365 from 20.
int DelaiNiveau(int64_t niveau);

// "yyyy/mm/dd".
std::string FormatDate(std::chrono::sys_days jour);

// The local calendar day a character folder was last touched: the modification date of the
// first readable of persp001.tif, kelvandir.rtf, persp001.jpg (names matched without regard
// to letter case; links are not followed). Nothing when none of them is there.
std::optional<std::chrono::sys_days> DateDernierNiveau(const std::filesystem::path& dossier);

// A calendar line in fixed columns: next date, " ", `nom` cut or padded to 15 characters,
// " ", last date, "   ", level. A missing date is ten spaces, so the columns stay aligned.
std::string LigneNiveau(std::optional<std::chrono::sys_days> derniere, std::string_view nom,
                        int64_t niveau);

struct DossierPersonnage {
    std::string nom;  // the folder's name: the character's `repertoire`
    std::filesystem::path chemin;
};
// The character folders of the tree: the side "gentils" then "mechants", their Enjeux<d>
// folders, and every folder inside those, each level in name order. A missing tree or side
// gives nothing.
std::vector<DossierPersonnage> DossiersPersonnages(const std::filesystem::path& equipes);

struct LigneCalendrier {
    std::string texte;
    std::string nom;
    bool connu = false;  // a character has this folder as its `repertoire`
};
// One line per character folder; the level is the first matching character's `niveau`
// ("select * from persos where repertoire = ?"), 0 when none matches.
std::vector<LigneCalendrier> Calendrier(Session& s, const std::filesystem::path& equipes);

struct ResultatPaye {
    int virements = 0;
    int refuses = 0;  // a missing character, or money leaving the 32-bit range
    // Empty when the action was written; else why it could not be (in French), and then
    // nothing at all was changed and both counts are 0.
    std::string echec;
    // The balances changed, one per character, as recorded for the undo (mouvements.h).
    std::vector<Mouvement> mouvements;
};
// Every wage of `paye`, in its stored order: `montant` goes from `employeur` to `employé`, both
// sides or neither. A NULL `or` or `montant` counts as 0; money may go below 0 but a wage that
// would take either side out of the 32-bit range is refused. One transaction for the payroll:
// a read, a write or the commit that fails undoes every wage. The changes are recorded in it as
// an operation "paye".
ResultatPaye Paye(Session& s);

// "1 virement", "2 virements, 1 refusé".
std::string TextePaye(const ResultatPaye& r);

// A week has passed: each active character (`ConditionActif`), in `au_id` order, pays
// De(25000, 5000) Fer of living; money never goes below 0 through it, and a balance already
// below 0 stays as it was (the cost never raises money). Then the payroll runs. One transaction
// for the week, recorded as one operation "semaine": any failure leaves every balance as it was.
ResultatPaye SemainePassee(Session& s);

// The lines of the statistics report on the active characters (minimums and maximums, the
// best weapon total), then the professions and races of every character, rarest first, ties
// by name. A figure that cannot be computed (no active character) leaves its line out.
std::vector<std::string> LignesRapport(Session& s);

// Replaces the report file by the lines, in UTF-8 with CRLF line ends. False when it cannot be
// written (a missing folder): the old file is gone all the same.
bool EcrireRapport(Session& s, const std::string& chemin);
