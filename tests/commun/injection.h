// Proof that an action is all or nothing: its writes are counted on a clean run, then each one in
// turn is made to fail, and the database and the shared state must be found as they were.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/session.h"

// A print of every value of every row of every table of the database file at `chemin`, in rowid
// order (the length and the hash of their bytes): two states of a database compare equal when
// their prints do. Read on a connection of its own, so only what was committed shows.
std::string EmpreinteBase(const std::string& chemin);

// One action on a world of its own, made afresh for every run.
class ActionEprouvee {
public:
    virtual ~ActionEprouvee() = default;
    // The session the action works on (its database file and its shared state are checked).
    virtual Session& session() = 0;
    // Runs the action once, as the user or the command line would.
    virtual void agir() = 0;
    // Whether the last run did what a successful run does (a clean run must).
    virtual bool reussie() = 0;
    // What the user was told of the last run: the status line, the information line, the
    // message box or the command line's error.
    virtual std::string message() = 0;
};

struct BilanInjection {
    int ecritures = 0;       // writes of a clean run
    int etatsPartiels = 0;   // failed runs that left the database or the shared state changed
    int sansMessage = 0;     // failed runs the user was not told of
    int reprisesEchouees = 0;  // clean runs after a failed one that did not succeed
};

// Counts the writes of a clean run of a fresh world, then for each n makes a fresh world, fails
// its n-th write and checks (with gtest expectations naming `nom` and n): the database print and
// the shared state are unchanged, the message satisfies `echecDit`, and running the action again
// on the same world succeeds. Prints one summary line "injection <nom> : …" and returns the
// figures.
BilanInjection EprouverToutOuRien(const std::string& nom,
                                  const std::function<std::unique_ptr<ActionEprouvee>()>& fabriquer,
                                  const std::function<bool(const std::string&)>& echecDit);

// The usual test of a failure message: French words saying the action failed ("échec",
// "échoué", "impossible", "pas pu", "refusé"), letter case ignored.
bool DitUnEchec(const std::string& message);

// The addresses of a table of actions, the parameters of a test suite over it.
template <typename Action, std::size_t N>
std::vector<const Action*> AdressesActions(const Action (&table)[N]) {
    std::vector<const Action*> v;
    for (const Action& a : table) v.push_back(&a);
    return v;
}

// A test's name from an action's name: its ASCII letters and digits, words joined by "_".
std::string NomDeTestAscii(const std::string& nom);
