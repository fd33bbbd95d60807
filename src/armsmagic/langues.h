// The rules of the languages step: reading the language string (`persos.langues`), the
// languages a character may still learn, naming a placeholder "X", adding a language, buying
// spoken and written ranks with primary development points, and the windowless step
// `LanguesAuto` with its log section. The window Frm_langues calls the same functions. Every
// change is written to the character's row at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"
#include "core/valeur.h"

// How many languages the window shows and lets a character reach by adding new ones; a
// character may hold more (the background can give them), which the window leaves as they are.
inline constexpr int LanguesMax = 10;
// The highest spoken or written rank.
inline constexpr int RangMax = 10;

// One entry of the language string.
struct Langue {
    std::string nom;
    std::string rangs;  // as stored: spoken rank, "/", written rank ("7/6")
    int parle = 0;
    int ecrit = 0;
    // A slot still to be named: its name, trimmed, is "X".
    bool aChoisir() const;
};

// Every entry of a language string, in order; a rank that does not read as a number reads 0.
std::vector<Langue> LanguesDe(std::string_view langues);
// The current character's entries (an unreadable row gives none).
std::vector<Langue> LanguesPerso(Session& s);

// The number of languages of an edited character: `nblan` when it agrees with the string,
// the string's entry count when `nblan` is blank or disagrees with it.
int16_t NbLanguesEdition(const Valeur& nblan, std::string_view langues);

// The profession's `Linguistique` text and the price of one rank, its first number; nothing
// when the profession has no row.
struct CoutLangues {
    std::string texte;
    int cout = 0;
};
std::optional<CoutLangues> CoutLinguistique(Session& s);

// The races' mother tongues the character may still learn: each once, without "Commun" and
// without any language it knows (case ignored), in French order.
std::vector<std::string> LanguesDisponibles(Session& s, const std::vector<Langue>& connues);

// Names placeholder k `langue`, keeping its ranks. False, with nothing written, when entry k
// is not a placeholder or the row cannot be written.
bool ChoisirLangue(Session& s, int k, const std::string& langue);

// Appends `langue` at 0/0 while the character knows fewer than `LanguesMax` languages;
// `NbLangues` becomes the new count. False, with nothing written, otherwise.
bool NouvelleLangue(Session& s, const std::string& langue);

enum class Rang { Parle, Ecrit };
// Buys one spoken or written rank of entry k for `cout` primary points: refused (false,
// nothing changed) when the entry is missing, the rank is already `RangMax`, `PdevPrim` is
// below the cost, or the row cannot be written. `PdevPrim` decreases only once the new rank is
// stored.
bool AcheterRang(Session& s, int k, Rang rang, int cout);

// The windowless step: every placeholder receives a mother tongue drawn from the races,
// different from every language the character knows; the ranks stay; the log section
// "LANGUES" lists each language. A placeholder stays "X" when no language is left to give.
// `NbLangues` becomes the string's entry count. No points are spent. False when the character's
// row cannot be written.
bool LanguesAuto(Session& s, int16_t niveauCible);
