// Puts shared state back when an action does not complete. An action that writes in one
// transaction changes the session too (a pool of points, a roll pending, a grid's marks of what
// is stored); when its transaction fails, the database is rolled back and so must those be, or
// the next press would not start from where the first one did.
//
//     Restauration etat(s.RangsDC, s.ApprSortEnCours, s.DirSortChoix);
//     Transaction t(s.base);
//     ...                                   // changes the fields and writes
//     if (!ecrit || !t.valider()) return;   // the fields are put back here
//     etat.garder();
//
// Declared before the transaction, the guard restores after the rollback, on every path.
#pragma once

#include <tuple>

// Copies of some fields, taken and put back on demand: for a span longer than one scope, such
// as a window that spends the hub's points from its showing to its "<- Précédent".
template <typename... T>
class Instantane {
public:
    // Copies each field now.
    explicit Instantane(T&... champs) : champs_(champs...), copies_(champs...) {}
    Instantane(const Instantane&) = delete;
    Instantane& operator=(const Instantane&) = delete;

    void prendre() { copies_ = champs_; }
    void remettre() { champs_ = copies_; }

private:
    std::tuple<T&...> champs_;
    std::tuple<T...> copies_;
};

// The scope guard: the fields are put back when it leaves its scope, unless `garder()` was
// called.
template <typename... T>
class Restauration {
public:
    explicit Restauration(T&... champs) : instantane_(champs...) {}
    ~Restauration() {
        if (!garde_) instantane_.remettre();
    }
    Restauration(const Restauration&) = delete;
    Restauration& operator=(const Restauration&) = delete;

    // The action completed: its changes stay.
    void garder() { garde_ = true; }

private:
    Instantane<T...> instantane_;
    bool garde_ = false;
};
