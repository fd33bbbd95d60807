// Money and load: the seven coins and the catalogue's price notation, the purse split into coins,
// the checked changes of the purse, and the four weight figures a character carries. The
// purchase window, the summary and the character sheet use them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/session.h"

// One coin: its name, its value in Fer (the smallest coin) and the letter of catalogue prices.
struct Piece {
    const char* nom;
    int32_t valeur;
    char lettre;
};

// From the largest coin down, the order of the purse's seven counts.
inline constexpr std::array<Piece, 7> Pieces = {{
    {"Mithril", 10'000'000, 'm'},
    {"Or", 100'000, 'o'},
    {"Argent", 10'000, 'a'},
    {"Bronze", 1'000, 'b'},
    {"Cuivre", 100, 'c'},
    {"Etain", 10, 'e'},
    {"Fer", 1, 'f'},
}};

// The value in Fer of a price letter; letters are compared exactly, so 'O', a digit or any
// other character is worth 0.
int32_t ValeurPiece(char lettre);

// The grid text of a catalogue price: the number, " p" and the letter ("12o" → "12 po",
// "5c" → "5 pc"); "" for an empty price.
std::string PrixAffiche(std::string_view prix);

// The two notations `PrixEnFer` reads.
enum class FormePrix {
    Catalogue,  // "12o", as stored in `equipement`
    Grille,     // "12 po", as `PrixAffiche` shows it
};

// A price in Fer: the letter's value times the whole number before it (blanks around the
// number allowed). Nothing when the number part is not a whole number of digits, when the
// grid form lacks its " p", or when the price leaves 32 bits. An unknown letter gives 0.
// Both forms read the same number, so a grid price costs what its catalogue text costs.
std::optional<int32_t> PrixEnFer(std::string_view prix, FormePrix forme);

// An amount in the coin display of the price grid: each coin's count, largest coin first, as
// "<n> p<letter>", the coins at 0 left out (25 000 → "2 pa 5 pb", 12 → "1 pe 2 pf",
// 0 → "0 pf", −1 500 → "-1 pb 5 pc"). Any amount but the 64-bit minimum.
std::string TexteArgent(int64_t fer);

// An amount typed by a person, in Fer: a whole number alone counts Fer ("25000"); otherwise
// coins, each a whole number followed by its letter, in the grid's or the catalogue's form and
// in any order ("2 pa 5 pb", "2a5b", "3 PO"). Nothing when the text is neither (empty, a sign,
// a decimal, an unknown letter). Never overflows: a sum past 10^15 Fer reads as 10^15.
std::optional<int64_t> MontantEnFer(std::string_view texte);

// What a sale refunds: 70 % of the countryside price, rounded half to even (5 → 4, 15 → 10,
// 1 → 1). Computed on integers, so no real rounding slips in.
int32_t Remboursement(int32_t prixRural);

// The purse after adding `variation` Fer (negative to pay), computed in 64 bits; nothing when
// the result would leave the 32-bit range the purse is stored in.
std::optional<int32_t> BourseApres(int32_t bourse, int64_t variation);
// Adds `variation` to `Bourse`; refused (false, `Bourse` unchanged) when it would leave 32 bits.
bool ChangerBourse(Session& s, int64_t variation);
// Pieces of Argent in Fer (× 10 000); nothing beyond 32 bits.
std::optional<int32_t> ArgentEnFer(int64_t pieces);

// The seven counts of an amount in Fer, Mithril first: each coin takes the whole part of what
// is left, the Fer count is the rest (12 345 678 → 1, 23, 4, 5, 6, 7, 8). A negative amount
// splits the same way toward zero, every count negative (−99 → 0, …, −9, −9).
std::array<int16_t, 7> DecomposerBourse(int32_t montant);

// The four weight figures of a character, in kilograms.
struct Charges {
    double ChargeMaxPerso = 0;     // what the person can carry
    double ChargePerso = 0;        // what the person carries
    double CapaciteTransport = 0;  // what the means of transport can carry
    double ChargeTransport = 0;    // what they carry
};

// The strength factor of a strength bonus: 0.25 below −25, 0.3 to −21, then rising through
// 0.5 + (b + 10) / 60, 1 + 0.05 b, 1 + 0.1 b (10 → 2, 20 → 3) and 3 + 0.2 (b − 20) above 20.
double FacteurForce(int bonus);

// The weight figures of `PersoId` from its `equip_perso` rows by load code (`capa` 0: load;
// 1: one unit on the person, the others load; above 3: a means of transport carrying `capa` kg
// a unit; others count nowhere). The transport takes the load up to its capacity, the person
// the rest. The maximum is the body weight × 0.1 × FacteurForce(BonusCarac(FO)). A failed query
// counts 0.
Charges CalculCharge(Session& s);
// The same with the body weight and the strength bonus given: the summary's own, before they
// are stored.
Charges CalculCharge(Session& s, double poidsCorps, int bonusForce);

// Whether the person carries more than they can, the two figures compared as they are shown,
// to the hundredth (14,004 kg carried for 14,00 kg is no overload). The rules allow it: it is
// only told.
bool Surcharge(const Charges& c);

// The four label texts in the order of `Charges` ("Capacité Max. transportable par perso : 14,00
// Kgs", …), each figure with two decimals.
std::array<std::string, 4> TextesCharge(const Charges& c);
