// The characteristic increase of a new level: one percentile roll per characteristic moves its
// temporary value (and rarely its potential) by the `aug car` table, and decides the coming
// level's development points, the appearance, the characteristic bonuses and the base hit
// points. The window frm_aug_car.h shows it; `AugmentationAuto` is the windowless step.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/session.h"

// One row of the increase: caption, log code, the persos fields of the temporary value and the
// potential, and the index in `BonusCarac`.
struct DefLigneAugmentation {
    const char* nom;
    const char* code;
    const char* champTemp;
    const char* champPot;
    int indexCarac;
};

// Rows 1 to 10, in the window's and the log's order (not the index order). The first five give
// the development points.
inline constexpr std::array<DefLigneAugmentation, 10> LignesAugmentation = {{
    {"Constitution", "CO", "cont", "conp", 0},
    {"Agilité", "AG", "agit", "agip", 4},
    {"Autodisipline", "AD", "autt", "autp", 1},
    {"Mémoire", "ME", "memt", "memp", 3},
    {"Raisonement", "RA", "rait", "raip", 2},
    {"Force", "FO", "fort", "forp", 5},
    {"Rapidité", "RP", "rapt", "rapp", 6},
    {"Présence", "PR", "pret", "prep", 7},
    {"Empathie", "EM", "empt", "empp", 8},
    {"Intuition", "IT", "intt", "intp", 9},
}};
inline constexpr int LignesPointsDev = 5;
inline constexpr int LigneConstitutionAug = 0;
inline constexpr int LignePresenceAug = 7;

// The gains of `aug car`: [row 1..20 − 1][gap class 1..9 − 1]. A row or a field the table lacks
// counts 0.
using TableAugmentation = std::array<std::array<int16_t, 9>, 20>;
// Reads the whole table once (rows by their `jet`, gains at column positions 1 to 9).
TableAugmentation LireTableAugmentation(Session& s);

// The table row of roll j: 1 up to 10, then one row per band of five (11–15 → 2 … 91–95 → 18),
// 19 for 96–99, 20 for 100; 0 for a roll outside 1..100.
int RangeeAugmentation(int jet);
// The gap class of pot − temp: 1, 2, 3, then 4–5 → 4, 6–7 → 5, 8–9 → 6, 10–11 → 7, 12–14 → 8,
// 15 and more → 9; 0 when the gap is below 1 (no class: no gain).
int ColonneEcart(int ecart);

struct PaireCarac {
    int16_t temp = 0;
    int16_t pot = 0;
    bool operator==(const PaireCarac&) const = default;
};

// The increase rule. Rolls 1–4 lower the temporary value by 2 × j (even at its potential), never
// below 1. Rolls 5–95 raise a value below its potential by the table's gain, never past the
// potential. On 96–99 a value at its potential rises with it by 1; on 100 the value rises by 1
// and the potential by 2; otherwise as 5–95.
PaireCarac AugmenterCarac(PaireCarac avant, int jet, const TableAugmentation& table);

struct LigneAugmentation {
    int jet = 0;
    PaireCarac avant;
    PaireCarac apres;
};

// A level's increase, decided: the ten rows, the appearance before and after, and the
// development points of the coming level.
struct Augmentation {
    std::array<LigneAugmentation, 10> lignes;
    int16_t appAvant = 0;
    int16_t appApres = 0;
    int16_t ptsDev = 0;
};

// What the increase reads of the persos row; a null field reads 0.
struct FicheAugmentation {
    std::array<PaireCarac, 10> paires;  // in row order
    int16_t app = 0;
    int16_t pdc = 0;
};
std::optional<FicheAugmentation> LireFicheAugmentation(Session& s);

// Ten De(100, 0), one per row in row order.
std::array<int, 10> TirerJets(Session& s);

// The development points of the first five rows' new values, rounded half to even after each
// addition (five values worth 2.6 give 15, not 13).
int16_t PointsDevAugmentation(const Session& s, const std::array<LigneAugmentation, 10>& lignes);

// Decides the increase of `fiche` for the rolls `jets`: the new pairs, the appearance moved by
// the change of the Présence bonus, and the development points.
Augmentation CalculerAugmentation(const Session& s, const FicheAugmentation& fiche,
                                  const std::array<int, 10>& jets, const TableAugmentation& table);

// `BonusCarac` of each characteristic moved by the change of its characteristic's bonus, so the
// race and special parts stay.
std::array<int16_t, 10> BonusCaracApres(const Session& s, const Augmentation& a);

// Hit points re-based on the new Constitution: b = CInt(cont / 10), pdc = b + (pdc − PdcBase),
// and the modified hit points as the window shows them (with `bonusCO`).
struct PointsDeCoupsAugmentation {
    int16_t base = 0;
    int16_t pdc = 0;
    int16_t pdcm = 0;
};
PointsDeCoupsAugmentation RebaserPointsDeCoups(int16_t nouvelleConstitution, int pdc,
                                               int16_t pdcBase, int bonusCO);

// The window's preparation after "Ajouter un niveau": reads the row and the table, decides the
// increase for `jets` and stores the ten pairs and the appearance in one transaction, then sets
// `PtsDev`. Nothing (nothing stored, `PtsDev` unchanged) when the row cannot be read or written.
std::optional<Augmentation> PreparerAugmentation(Session& s, const std::array<int, 10>& jets);

// The windowless step of the random creation, for every level above 0: its log section, the ten
// rolls, the pairs, appearance and re-based hit points stored in one update, then `PtsDev`,
// `BonusCarac` and `PdcBase`. The level and `ApprSortEnCours` are left to the driver. False,
// with nothing stored or changed, when the row cannot be read or written.
bool AugmentationAuto(Session& s, int16_t niveauCible);
