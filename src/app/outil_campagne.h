// The campaign and the bin on the command line of kelvandir-outil:
//
//   campagne activer ID --repertoire NOM [--cote gentils|mechants] [--enjeux D]
//   campagne desactiver ID
//   corbeille liste
//   corbeille restaurer N      (N: the number `corbeille liste` shows)
//
// The same rules as the character list's "Campagne…" and "Restaurer…" (dossier_campagne.h,
// corbeille.h). They work on an existing database only.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "core/session.h"

struct OutilCampagne {
    CLI::App* campagne = nullptr;
    CLI::App* activer = nullptr;
    CLI::App* desactiver = nullptr;
    CLI::App* corbeille = nullptr;
    CLI::App* liste = nullptr;
    CLI::App* restaurer = nullptr;
    int32_t id = 0;
    std::string repertoire;
    std::string cote = "gentils";
    int enjeux = 0;
    int numero = 0;

    // Whether one of these subcommands was given.
    bool demande() const { return campagne->parsed() || corbeille->parsed(); }
};

// Declares `campagne` and `corbeille` with their own subcommands on the tool; `outil` must
// outlive the parse.
void DeclarerOutilCampagne(CLI::App& app, OutilCampagne& outil);

// Runs the one given on the data folder of `chemins`: 0 done, 1 failed (the French message on
// standard error, prefixed by the tool's name).
int ExecuterOutilCampagne(const OutilCampagne& outil, const Chemins& chemins,
                          const std::string& nomOutil);
