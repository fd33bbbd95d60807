// The fixed tables of the combat simulator: range modifiers, the attack table and size of an
// attack name, the cap of the modified roll, the weapon category of names no weapon row knows,
// the critical tables by kind and target size, the multiple criticals, and the reading of an
// attack table cell. Pure functions; the database lookups are in combat.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The range modifier of an attack out of reach.
inline constexpr int HorsDePortee = -500;

// The range modifier of attack `attaque` at `distance` rounds of approach: the table of
// missile weapons and bolts, 0 at distance 0 for any other attack, HorsDePortee wherever the
// table has no value. Names compare as in a French list (letter case ignored, accents kept),
// so a monster's "ARC COURT" reaches as far as a character's "Arc court".
int ModificateurPortee(std::string_view attaque, int distance);

struct TableAttaque {
    std::string table;  // the `arme` of its attaques rows
    int taille = 4;     // 1 small … 4 huge; decides the cap of the roll
};

// The attack table and size of an attack name: martial arts, the creature codes with their size
// prefix (P 1, M 2, G 3, E 4; none 4), "RO" on "Chute/Ecrasement" at size 3, and any other name
// on the table of its own name at size 4.
TableAttaque TableEtTaille(std::string_view attaque);

// The highest modified roll an attack of this size reads: 105, 120, 135, 150; 0 for any other
// size.
int PlafondJet(int taille);

// The weapon category of an attack name that is no row of the weapons table: 6 for martial
// arts and creature codes, 5 for "RO", 7 for the eleven bolts; nothing when the name is unknown.
std::optional<int> CategorieSansArme(std::string_view attaque);

// The eleven bolt names, numbered from 1 as in the spell direction.
const std::vector<std::string>& NomsEclairs();

// The critical table of a kind letter ("P", "K", "T", "S", "F", "A", "M", "Q", "E", "C", "I")
// for a target of size class 0 (normal), 1 (large) or 2 (very large); a class outside 0..2
// reads as 0. Empty when the kind has no table for that class.
std::string TableCritique(char genre, int classe);

// The criticals a code of a first letter beyond "E" stands for, in order ("HE" → "EE", "CI",
// "AC"); empty for such a code that stands for nothing, and {code} for a single critical.
std::vector<std::string> CritiquesDuCode(std::string_view code);

// What an attack table cell gives: the hits and the critical code in capitals (empty: none).
struct Coup {
    int pdc = 0;
    std::string critique;
};

// "12" → 12 hits; "9CP" → 9 hits and "CP"; "" → nothing; "CP" → 0 hits and "CP".
Coup LireCase(std::string_view cellule);
