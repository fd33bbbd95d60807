// The game's conversion tables and the figures derived from the current character.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/session.h"
#include "core/valeur.h"

// Bonus of a characteristic value; `fine` (option 4) chooses the fine table.
int16_t BonusCaracteristique(int valeur, bool fine);
inline int16_t BonusCaracteristique(const Session& s, int valeur) {
    return BonusCaracteristique(valeur, s.Opt[4]);
}

// Development points of one characteristic value; `fine` (option 1) chooses the fine table.
double PointsDevCarac(int valeur, bool fine);
inline double PointsDevCarac(const Session& s, int valeur) {
    return PointsDevCarac(valeur, s.Opt[1]);
}

// Bonus of a skill from its ranks (0 → −25, 10 → 50, 20 → 70, 25 → 75, then +0.5 a rank).
int16_t BonusRangs(int rangs);

// Level bonus of a skill category at a level for the current character's profession.
int16_t BonusNiveau(Session& s, std::string_view categorie, int niveau);
// The same from the per-level value `v` of the category.
int16_t BonusNiveauValeur(int v, int niveau);

// What an armour type takes off the defensive bonus.
int16_t MalusArmureBD(int typeArmure);

// Part 1 or 2 of a cost "F/S", "F/*" (second part 200) or "F" (second part 400, first part
// read as an integer).
Valeur CoutPartie(std::string_view texte, int partie);

// The current character's defensive bonus before armour.
int16_t BonusDefensif(Session& s);
// The same for a caller that holds the character's skill rows: `dmDefenseAdrenale` is the DM
// of its "Défense adrènale" row, none when it has no such row.
int16_t BonusDefensif(Session& s, std::optional<int> dmDefenseAdrenale);

// The name of the character's weapon skill of rank `rang` (0..4) by increasing first cost;
// "" when there are fewer weapon skills.
std::string ArmeMoinsChere(Session& s, int rang);
// The five at once, in rank order, from one read of the skill rows.
std::array<std::string, 5> ArmesMoinsCheres(Session& s);
