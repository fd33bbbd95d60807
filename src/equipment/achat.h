// The purchase of equipment: the catalogue read by category, the character's owned rows, buying
// and selling one unit, the money keys, the background's special objects, and the automatic
// variant the random creation runs. The window `Frm_equ` (frm_equ.h) and `EquipementAuto` call
// the same functions. Every change of the purse is written to `or` with the change of the rows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"

// A catalogue row of `equipement`.
struct Produit {
    std::string produit;
    std::string categorie;
    std::array<std::string, 3> couts;  // rural, ville, cité, in the catalogue notation ("12o")
    double poids = 0;                  // one unit, kg
    double capa = 0;                   // load code
    std::string taille;
};

// The category names of `[cat equip]` in stored order; empty when the table cannot be read.
std::vector<std::string> CategoriesEquipement(Session& s);
// The catalogue rows of `categorie`, by product name.
std::vector<Produit> ProduitsDeCategorie(Session& s, std::string_view categorie);
// The catalogue row of `produit`; nothing when there is none.
std::optional<Produit> LireProduit(Session& s, std::string_view produit);
// The price in Fer of a catalogue row in column `colonne` (0 rural, 1 ville, 2 cité); nothing
// when the text is no price.
std::optional<int32_t> PrixProduit(const Produit& p, int colonne);

// An owned row of `equip_perso`. A row is known by its product, owner and trimmed special text.
struct Possession {
    std::string produit;
    std::string special;  // as stored: the text followed by one space
    int32_t quantite = 0;
    double poids = 0;  // all units, kg
    double capa = 0;
    int32_t bonus = 0;
};

// The rows of `PersoId`, by product name (stored order among equal names).
std::vector<Possession> LirePossessions(Session& s);

// Adds one unit of `produit` with `special` to `PersoId`'s rows: the row of the same product and
// trimmed special text grows by one (its weight becomes quantity × `poidsUnitaire`); otherwise
// a row is added with `capa` from the catalogue (0 when absent), the unit weight, `special` + " "
// and `bonus`. False when the database refused.
bool AjouterObjet(Session& s, std::string_view produit, std::string_view special,
                  double poidsUnitaire, int32_t bonus);

// Buys one unit for `prix` Fer: refused (false, nothing changed) when the purse holds less; else
// the unit is added as `AjouterObjet` does, the purse paid and `or` written, in one transaction.
bool AcheterObjet(Session& s, int64_t prix, std::string_view produit, std::string_view special,
                  double poidsUnitaire, int32_t bonus);

// Sells one unit of the owned row (`produit`, trimmed `special`) of `PersoId`: the row loses a
// unit (its weight the unit's share) or goes; the purse gains `Remboursement` of the catalogue's
// countryside price (nothing for a product outside the catalogue) and `or` is written. Refused
// (false, nothing changed) when there is no such row or the purse would leave 32 bits.
bool VendreObjet(Session& s, std::string_view produit, std::string_view special);

// The Fer a money key adds to the purse (upper or lower case): M 10 000 000, P 1 000 000,
// O 100 000, A 10 000, B 1 000, C 100, E 10, F 1; 0 for any other key.
int32_t MontantTouche(int caractere);
// Adds the key's amount and writes `or`; false when the key adds nothing or the purse would
// leave 32 bits (then nothing changes).
bool AjouterMonnaie(Session& s, int caractere);

// The bonus a background object gives: "+5", "+10", "+15", "+20" looked for in this order (case
// kept); the first found, or `courant` when larger or when none is found.
int16_t BonusHistorique(std::string_view texte, int16_t courant);
// The special objects of `PersoId` still to use, in stored order.
std::vector<std::string> ObjetsHistoriques(Session& s);
// Deletes one `objmag` row of `proprietaire` holding `lib` (one of two identical objects stays).
bool SupprimerObjetHisto(Session& s, std::string_view lib, int32_t proprietaire);

// The automatic equipment step: its log section, the background objects turned into the cheapest
// weapon skills' products, up to three cheapest weapons bought, then random products while more
// than 4 999 Fer remain and some product is cheaper than the purse (at most `MaxTiragesAuto`
// draws); `or` written at the end. False when `or` cannot be written.
bool EquipementAuto(Session& s, int16_t niveauCible = 0);
inline constexpr int MaxTiragesAuto = 10'000;
// Buys `produit` at its countryside price when the price is strictly below the purse; logs it.
// False when nothing was bought.
bool AcheterObjetAuto(Session& s, std::string_view produit);
// Adds one unit with the catalogue's unit weight; a positive `bonus` raises the item bonus of the
// skill named after the product. False when either write failed (the caller's transaction
// undoes both).
bool AjouterObjetAuto(Session& s, std::string_view produit, std::string_view special,
                      double bonus);
