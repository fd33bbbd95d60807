// Random characters in a batch, without windows: the automatic steps of the creation sequence
// driven level by level as "Hasard" drives them, on a session of the command-line tool.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"

struct DemandeLot {
    int nombre = 1;
    std::optional<int16_t> niveau;     // a fixed level
    std::optional<int16_t> niveauMax;  // else a drawn level, drawn again above this one
    std::string race;                  // imposed (already checked), else drawn
    std::string profession;
    std::optional<uint64_t> graine;  // the same seed gives the same characters
    bool journal = false;            // the creation logs, one file per character
};

struct ResultatLot {
    std::vector<int32_t> crees;  // the ids of the finished characters, in order
    std::string erreur;          // why the batch stopped early; empty otherwise
    bool interrompu = false;
};

// A random source that draws the same sequence for the same seed, whatever re-seeding the steps
// ask for.
std::unique_ptr<SourceHasard> SourceAvecGraine(uint64_t graine);

// The race or profession named `nom` as stored (letter case ignored), or nothing when no such
// race / profession exists; `valides` receives every valid name.
std::optional<std::string> RaceValide(Session& s, const std::string& nom,
                                      std::vector<std::string>& valides);
std::optional<std::string> ProfessionValide(Session& s, const std::string& nom,
                                            std::vector<std::string>& valides);

// Creates the characters on the session's open database. `niveauxMax` replaces the demand's
// levels one character each (the team); `avancement(fait, total)` runs after each character;
// `arreter` is read between characters (Ctrl-C): the batch then stops, the finished characters
// kept.
ResultatLot CreerLot(Session& s, const DemandeLot& demande, const std::vector<int16_t>& niveauxMax,
                     const std::function<void(int, int)>& avancement,
                     const std::atomic<bool>& arreter);
