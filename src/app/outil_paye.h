// The campaign's money and report from the command line: `paye liste|ajouter|retirer`, `semaine`
// (and its undo) and `rapport`, with the rules and the transactions of the dice panel's tools.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "core/session.h"

struct CommandesPaye {
    CLI::App* paye = nullptr;
    CLI::App* liste = nullptr;
    CLI::App* ajouter = nullptr;
    CLI::App* retirer = nullptr;
    CLI::App* semaine = nullptr;
    CLI::App* rapport = nullptr;
    int32_t employeur = 0;
    int32_t employe = 0;
    std::string montant;
    std::optional<uint64_t> graine;
    bool annuler = false;

    // Whether one of these subcommands was given.
    bool choisie() const;
};

// Declares the subcommands on `app` in the group `groupe`.
void DeclarerPaye(CLI::App& app, CommandesPaye& c, const std::string& groupe);

// Runs the subcommand given on the session's open database: results on `sortie`; a refusal or a
// failure goes through `echec` (the message on standard error, code 1). Every change is one
// transaction: a refusal changes nothing.
int ExecuterPaye(const CommandesPaye& c, Session& s, std::ostream& sortie,
                 const std::function<int(const std::string&)>& echec);
