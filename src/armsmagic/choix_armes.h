// The rules of the weapons and armour step: the six weapon categories, the profession's six
// weapon-cost slots, the storing of the chosen weapons (one `arm` skill row each) and armours
// (the `armures` field), and the windowless step `ChoixArmesAuto` with its log section. The
// window frm_choixarmes calls the same functions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"

// "Tranchante 1 Main", "Contondante 1 Main", "2 Mains", "Arcs", "Jet", "Hast" for 1..6; the
// empty text for any other number.
std::string NomCategorie(int categorie);
// The number 1..6 of a category name (compared without regard to case); 0 when it names none.
int NumeroCategorie(std::string_view nom);
// The characteristic of the third column of a weapon skill: AG (4) for bows, none (10) for
// thrown weapons, FO (5) otherwise.
int16_t Car3Categorie(int categorie);

// The cost texts of the profession's six weapon-cost slots: columns 4 to 9 of its `types` row,
// by position; nothing when the profession has no row.
std::optional<std::array<std::string, 6>> CoutsArmes(Session& s);

// What the profession's `bonus niv` row gives the weapons: the level bonus per level of a
// weapon skill and the bonus added to each hit die.
struct BonusArmes {
    int16_t com = 0;
    int16_t DCP = 0;
};
// Nothing when the profession has no `bonus niv` row.
std::optional<BonusArmes> LireBonusArmes(Session& s);

struct ArmeChoisie {
    std::string nom;
    int categorie = 0;
};

// A complete choice: the category number placed in each slot (index 0 is slot 1), the weapons
// and the armour type numbers, each in the order chosen.
struct ChoixArmes {
    std::array<int, 6> categories{};
    std::vector<ArmeChoisie> armes;
    std::vector<std::string> armures;
};

// The armour field: the type numbers joined by "/", in order, duplicates kept, no trailing "/".
std::string TexteArmures(const std::vector<std::string>& types);

// Stores the choice in one transaction: `armures` of the current character, then one `carac`
// row per weapon (kind "arm", the level bonus `com`, the cost of the slot that holds the
// weapon's category, FO/AG and the category's third characteristic, rank bonus −25, every other
// number 0). Once it is kept, `BonusDCP` is raised by the profession's `DCP`. Returns the
// profession's bonuses; nothing, with nothing stored and `BonusDCP` unchanged, when the
// profession's rows are missing or a write fails.
std::optional<BonusArmes> EnregistrerArmes(Session& s, const ChoixArmes& choix);

// The windowless step of the random creation: the categories placed at random in the slots,
// seven different weapons (two of the slot 1 category, then one of each other slot), three
// armours of different types, stored as the window stores them, with the section
// "CHOIX DES ARMES" of the creation log. Where the rules tables hold too few weapons of a
// category or too few armour types, it takes the ones there are. False, with nothing stored,
// when the profession's rows are missing or the storing fails.
bool ChoixArmesAuto(Session& s, int16_t niveauCible);
