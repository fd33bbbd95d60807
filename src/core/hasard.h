// The random source and the draws built on it: the die `De`, the open-ended roll
// `JetSansLimite`, the clamps `PlusGrand`/`PlusPetit` and random rows of a table.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/base.h"

// A uniform source of reals in [0, 1). The program's source is seeded from the clock; tests
// and automation script the faces the next dice show.
class SourceHasard {
public:
    virtual ~SourceHasard() = default;
    // Next real in [0, 1).
    virtual double suivant() = 0;
    // Re-seeds from the clock.
    virtual void semer() = 0;
    // The face (1..faces) of a die of `faces` sides: floor(r × faces) + 1 by default.
    virtual int face(int faces);
};

// The clock-seeded source of the running program.
class SourceHorloge : public SourceHasard {
public:
    SourceHorloge();
    double suivant() override;
    void semer() override;

private:
    std::mt19937_64 gen_;
};

// A source that returns scripted faces first (in order, one per die thrown), then falls back on
// its own generator: a fixed seed for tests, the clock for the automation mode. Re-seeding keeps
// the script. Every die thrown is recorded with its number of faces, and a scripted face that the
// die cannot show (outside 1..faces) is an error naming the throw, so a script written for one
// die never passes silently through another.
class SourceScriptee : public SourceHasard {
public:
    // Falls back on a generator seeded with `graine`.
    explicit SourceScriptee(uint64_t graine = 12345) : gen_(graine) {}
    // Falls back on the clock, re-seeded by `semer()`.
    static std::unique_ptr<SourceScriptee> surHorloge();

    // Queues faces; `origine` names where they come from in error texts ("ligne 4").
    void ajouterFaces(std::initializer_list<int> faces, const std::string& origine = {});
    void ajouterFace(int face, const std::string& origine = {});
    size_t restantes() const { return faces_.size(); }

    double suivant() override;
    void semer() override;
    int face(int faces) override;

    // The number of faces of each die thrown so far, in order.
    const std::vector<int>& desLances() const { return desLances_; }
    // The first misfit scripted face, as "dé n°3 (1 à 6) : face 7 impossible (ligne 4)"; empty
    // when none. A misfit face is still consumed, and the die shows its nearest possible face.
    const std::string& erreur() const { return erreur_; }
    void effacerErreur() { erreur_.clear(); }

private:
    struct FaceScriptee {
        int face;
        std::string origine;
    };
    std::deque<FaceScriptee> faces_;
    std::mt19937_64 gen_;
    bool horloge_ = false;
    std::vector<int> desLances_;
    std::string erreur_;
};

// The draws of the game on one source.
class Hasard {
public:
    Hasard();
    explicit Hasard(std::unique_ptr<SourceHasard> source);

    void changerSource(std::unique_ptr<SourceHasard> source);
    SourceHasard& source() { return *source_; }

    // Re-seeds the source from the clock.
    void InitHasard() { source_->semer(); }
    // floor(r × faces) + 1 + ajout; a die of 0 faces (or fewer) always shows 1 + ajout.
    int16_t De(int faces, int ajout);
    // The open-ended percentile roll: 05–95 final; 01–04 subtracts every further 96–100
    // roll and the roll that ends the chain; 96–100 adds them the same way.
    int16_t JetSansLimite();

private:
    std::unique_ptr<SourceHasard> source_;
};

// b when b > a, else a (a on equality), in a's type.
template <typename A, typename B>
A PlusGrand(A a, B b) {
    return b > a ? static_cast<A>(b) : a;
}

// b when b < a, else a (a on equality), in a's type.
template <typename A, typename B>
A PlusPetit(A a, B b) {
    return b < a ? static_cast<A>(b) : a;
}

// Moves a record set to its first row and then k rows further (0-based row k).
void AllerALigne(Recordset& rs, int k);

// A random row's trimmed field `champ` of "select * from <table> <filtre> order by rowid" (the
// stored order); the empty text when the selection has no rows or fails. `filtre` is a where
// clause holding `?` markers for `valeurs`.
// `table` is a name written in the code, never a user text.
std::string TirerValeur(Base& base, Hasard& hasard, std::string_view table, std::string_view champ,
                        std::string_view filtre = {}, const Parametres& valeurs = {});

// An index 0..nombre−1 drawn with De(nombre, −1); −1 when there is nothing to draw.
int TirerIndex(Hasard& hasard, int nombre);
