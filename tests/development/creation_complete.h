// The whole windowless random creation for tests and benchmarks (its steps registered by
// `EnregistrerEtapesAuto`, as the program and the tool register them): the points each level's
// development spends, and the checks a finished character must pass.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/session.h"
#include "creation/sequence.h"
#include "etapes/etapes.h"

// Wraps the registered level steps to check, at every level, that no step takes a pool of
// points below 0 (nor below what it was handed when that was already less) and that the
// development never gains points, each fault being added to `defauts`; and to count, step by
// step, the levels whose steps together spent more than the level granted (`PtsDev` and its
// secondary share), charged to the step that crossed the line.
struct SuiviPoints {
    std::vector<std::string> defauts;
    std::map<std::string, int> depassements;
};
void SuivrePoints(SequenceCreation& sequence, SuiviPoints& suivi);

// The faults of the current character once a random creation has ended (empty when sound): the
// database's integrity, no null number the sheet reads, the languages (`nblan` entries, no
// placeholder left), eleven spell-direction fields, and every skill row as the recompute leaves
// it at the stored level with the session's characteristic bonuses.
std::vector<std::string> DefautsPersonnage(Session& s);
