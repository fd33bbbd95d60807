// The command line of kelvandir-outil in French: CLI11's help formatter and error messages
// translated, and the numeric checks with French messages. Every text of the parser that reaches
// the user goes through here.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

// The tool's name, at the head of its messages and of the help command.
inline constexpr const char* NomOutil = "kelvandir-outil";

// French help on `app`: headings, value types, "obligatoire", "exclut", the help flag. Set it
// before adding the subcommands: they inherit the formatter and the help flag.
void FranciserAide(CLI::App& app);

// An integer from `min` to `max`, written in decimal (normalised: "007" → "7"). The messages:
// `attendu` + " : « abc » n'est pas un nombre" ("nombre entier attendu : « abc » n'est pas un
// nombre", "identifiant attendu : …"), and "valeur 999 hors limites (0 à 255)".
CLI::Validator EntierEntre(int64_t min, int64_t max,
                           const std::string& attendu = "nombre entier attendu");
// The same for the unsigned 64-bit values (a seed).
CLI::Validator EntierNaturel(const std::string& attendu = "nombre entier positif attendu");

// The French message of a parse error of `app`, one line without the tool's name:
// "sous-commande inconnue : « xyz »", "option inconnue : « --jsn »",
// "--niveau : valeur 999 hors limites (0 à 255)", "argument obligatoire manquant : ID"…
// A message the translation does not know becomes "usage incorrect", never English.
std::string MessageErreur(const CLI::ParseError& e, const CLI::App& app);

// The help command to suggest after an error: "kelvandir-outil --help", or the subcommand's
// ("kelvandir-outil pnj --help") when one was recognised.
std::string CommandeAide(const CLI::App& app);
