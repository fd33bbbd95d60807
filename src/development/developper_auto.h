// The windowless development of a level, run by the random creation after the level's other
// steps: the background bonuses placed at level 0, the level's points spent on skills in a fixed
// order with strict price thresholds, every skill row recomputed, the level's hit points rolled,
// the power points and the defensive bonus stored, and its log section "DEV CARAC".
//
// The character's skill rows are read once, decided in memory with the rules of competences.h
// and the draws `TirerValeur` would make (same table order, same dice), and only the rows that
// changed are written back, by one prepared statement. The hub's own automatic play (`DevAuto`,
// dev_auto.cpp) presses the grid instead and keeps its thresholds inclusive.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/session.h"
#include "core/valeur.h"
#include "development/competences.h"

// One skill row held by the windowless development.
struct LigneDevAuto {
    LigneCompetence ligne;
    // Null category or name: the row matches no draw filter, as in SQL.
    std::optional<std::string> typ;
    bool libNul = false;
    // DM, dev, nor, car, div and tot as stored, to write only what changed.
    std::array<Valeur, 6> stocke;
    // The draws it takes part in, decided once from its category and name.
    bool tiragePrimaire = false;
    bool tirageSecondaire = false;
};

// The character's skill rows, in stored order (`order by rowid`). Their names and number stay as
// read: only their numbers change.
struct CompetencesAuto {
    std::vector<LigneDevAuto> lignes;

    // The first row named `lib` (compared as the database does, case aside); null when none.
    LigneDevAuto* trouver(std::string_view lib);

private:
    // The answers of `trouver` by the exact text asked: the same names come back all the level.
    std::unordered_map<std::string, size_t> trouvees_;
};

// Reads the current character's skill rows; nothing when the query fails.
std::optional<CompetencesAuto> LireCompetencesAuto(Session& s);

// Writes DM, dev, nor, car, div and tot of the rows whose stored values differ (a null counts as
// different), in one transaction with a statement for up to 32 rows; false, nothing written,
// on error.
// On success the rows' stored values follow.
bool EcrireCompetencesAuto(Session& s, CompetencesAuto& c);

// The draw filters of the step.
enum class TirageCompetence {
    Primaire,    // typ 'p' or 'arm', not "Développement corporel"
    Secondaire,  // typ neither 'p' nor 'arm'
};
// A random row's trimmed name among the rows of `filtre`, drawn like `TirerValeur` on carac:
// one De(count, −1) over the rows in stored order; the empty text, and no die, when none fit.
std::string TirerCompetence(Session& s, const CompetencesAuto& c, TirageCompetence filtre);

// Buys one rank of `lib` when its price is strictly below the threshold of that rank: the first
// rank at part 1 of its cost under `seuil1`, the second at part 2 under `seuil2` (so a single
// cost, 400, or a star cost, 200, never gets one here), a third or later only for a star cost
// whose part 1 is under `seuil2`. `primaire` pays from `PdevPrim`; otherwise, when the two pools
// together cover the price, from `PdevSec` topped up from `PdevPrim`. Returns true only when a
// rank was allowed and paid in this call (then it logs the rank and the points left); an unknown
// skill changes nothing.
bool DevRangAuto(Session& s, CompetencesAuto& c, std::string_view lib, int seuil1, int seuil2,
                 bool primaire);

// Places the pending background bonuses on skills drawn at random (level 0): each "+15" and
// "DM5" on a secondary skill, each "+10" on a primary one other than body development; a skill
// drawn again adds up its bonuses (the DM stays 5). The counters fall to 0; the log says each.
void OptionsNiveau0(Session& s, CompetencesAuto& c);

// The step for the level `NivCourant` (the driver's `etapes::Developpement`). False when the skill
// rows cannot be read or written; the points left stay in `PdevPrim` and `PdevSec`.
bool DevelopperAuto(Session& s, int16_t niveauCible = 0);
