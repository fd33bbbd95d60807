// The fourteen options: loaded from and saved to the options table, kept in `Session::Opt`.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/session.h"

struct LigneOption {
    std::string libelle;  // caption of the option's check box
    bool valeur = false;
};

// Reads the options table in stored order into `Opt(1..)` (opening the database on demand
// and closing it only if it opened it). Returns the rows read (at most 14); a missing or
// short table leaves the other options false. Errors are ignored.
std::vector<LigneOption> ChargerOptions(Session& s);

struct OptionsEnregistrees {
    std::vector<LigneOption> lignes;  // the captions of the rows, as the panel shows them again
    std::string erreur;               // empty when stored; otherwise why nothing was
};

// Writes `coches(1..14)` to the rows of the options table in stored order, and into `Opt` for
// the options that have a row, in one transaction (opening the database on demand). When a
// write or the commit fails, nothing is stored, `Opt` is left as it was and `erreur` says why.
OptionsEnregistrees EnregistrerOptions(Session& s, const std::array<bool, 15>& coches);
