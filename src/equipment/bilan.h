// The rules of the summary step: the ten grid rows and their bonuses, the development points,
// the size row and the height and weight of a new character, the starting fortune, and the
// windowless step `BilanAuto`. The window frm_bilan.h shows them. The window and the
// windowless step differ on purpose in two roundings (`VarianteBilan`).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/session.h"

// One row of the summary grid: the caption, the persos fields of the temporary value, the
// potential and the special bonus, the position of the race's bonus in its `races` row, the
// index in `BonusCarac`, and whether the row gives development points.
struct DefLigneBilan {
    const char* nom;
    const char* champTemp;
    const char* champPot;
    int colonneRace;
    const char* champDiv;
    int indexCarac;
    bool pointsDev;
};

// Rows 1 to 10 of the grid: CO, AG, AD, ME, RA, FO, RP, PR, EM, IT.
inline constexpr std::array<DefLigneBilan, 10> LignesBilan = {{
    {"Constitution", "cont", "conp", 1, "speco", 0, true},
    {"Agilité", "agit", "agip", 3, "speag", 4, true},
    {"Autodiscipline", "autt", "autp", 2, "spead", 1, true},
    {"Mémoire", "memt", "memp", 4, "speme", 3, true},
    {"Raisonement", "rait", "raip", 5, "spera", 2, true},
    {"Force", "fort", "forp", 6, "spefo", 5, false},
    {"Rapidité", "rapt", "rapp", 7, "sperp", 6, false},
    {"Présence", "pret", "prep", 8, "spepr", 7, false},
    {"Empathie", "empt", "empp", 10, "speem", 8, false},
    {"Intuition", "intt", "intp", 9, "speit", 9, false},
}};
// Grid rows (0-based in `LignesBilan`) whose totals the height and appearance use.
inline constexpr int LigneConstitution = 0;
inline constexpr int LigneForce = 5;
inline constexpr int LignePresence = 7;

// Where the window and the windowless step differ on purpose.
enum class VarianteBilan {
    // Each row's development points rounded before they are added; height and weight rounded
    // at each step, grown by the constitution total / 100.
    Fenetre,
    // The exact sum of the points; height and weight rounded once at the end, grown by the
    // constitution total / 200.
    Auto,
};

// What the summary reads of the current persos row. Numbers read as 16-bit integers; a null
// field reads 0.
struct FicheBilan {
    std::string nom, prenom, ageApparent, ageReel, race, cheveux, yeux, profession;
    bool masculin = true;                          // `sexe` 0 (or null) is a female character
    std::array<int16_t, 10> temp{}, pot{}, div{};  // in grid order
    int16_t app = 0;
    double taille = 0;  // metres
    double poids = 0;   // kilograms
    int64_t orFer = 0;  // `or`
};
// The current character's row; nothing when it cannot be read.
std::optional<FicheBilan> LireFicheBilan(Session& s);

// What the summary reads of the race's row. The defaults are those the race editor gives a new
// race: they stand in for a race that has no row.
struct RaceBilan {
    std::array<int16_t, 10> bonus{};  // in grid order
    // A multiplier the row leaves empty counts 1: the size table as it is.
    double multTaille = 1;
    double multPoids = 1;
    int16_t maxpdc = 120;
    int16_t dedevie = 10;
};
// The race's row ("select * from races where race = " trimmed race); nothing when missing.
std::optional<RaceBilan> LireRaceBilan(Session& s, std::string_view race);

// Sets what the levels read of the race, `PdcMax` and `DeDeVie`, for the character being
// loaded, so nothing is left from the previous one: the race's row or, when it has none, a new
// race's defaults with the maximum raised to `pdcStocke`, so that the missing row never cuts the
// stored hit points. False when the race has no row.
bool FixerFiguresRace(Session& s, const std::optional<RaceBilan>& race, int pdcStocke);
// The status line's note for a character whose race has no row.
std::string RaceInconnue(std::string_view race);

// One filled grid row.
struct LigneCalculee {
    int16_t temp = 0;
    int16_t pot = 0;
    std::optional<double> pointsDev;  // rows 1 to 5 only
    int16_t normal = 0;               // BonusCaracteristique(temp)
    std::optional<int16_t> race;      // empty when the race has no row
    int16_t div = 0;
    int16_t total = 0;  // div + normal + race
};
std::array<LigneCalculee, 10> CalculerLignes(const Session& s, const FicheBilan& fiche,
                                             const std::optional<RaceBilan>& race);

// The development points of rows 1 to 5: the sum of each row's points rounded half to even
// (window), or their exact sum (windowless step, which rounds it afterwards).
double PointsDevBilan(const std::array<LigneCalculee, 10>& lignes, VarianteBilan variante);

// `BonusCarac` of each characteristic from the grid totals.
void FixerBonusCarac(Session& s, const std::array<LigneCalculee, 10>& lignes);

// The size row (1 to 27) of r = the open-ended roll − 10: below −190 row 1 … above 290 row 27.
int RangDuJet(int r);
// Draws the size row on an open-ended roll.
int16_t RangTaille(Session& s);

// Base height (cm) and weight (kg) of row `rang` (1-based) of TAILLE in stored order; nothing
// when the table has no such row.
struct TailleDeBase {
    int16_t hauteur = 0;
    int16_t poids = 0;
};
std::optional<TailleDeBase> LireTaille(Session& s, int rang);

// Rounds to `decimales` decimals, halves away from zero, as the displayed formats do.
double ArrondiDecimales(double x, int decimales);

// Height (m, two decimals) and weight (kg, one decimal) of a new character: the race's
// multipliers on the base size, × 0.93 and × 0.83 for a female character, then grown by the
// constitution total (see `VarianteBilan`).
struct Gabarit {
    double taille = 0;
    double poids = 0;
};
Gabarit CalculerGabarit(TailleDeBase base, const RaceBilan& race, bool masculin,
                        int totalConstitution, VarianteBilan variante);

// Base hit points: CONT / 10 rounded half to even.
int16_t PdcDeBase(int16_t cont);

// Stores a new character's summary in its persos row, in one update: height, weight,
// appearance, money in Fer (`or`) and base hit points (`pdc`). False when it could not.
bool EcrireBilan(Session& s, const Gabarit& gabarit, int16_t apparence, int32_t orFer,
                 int16_t pdc);

// A new character's fortune in pieces of Argent: what the background gave plus 51 to 150
// (De(100, 0) + 50).
int64_t TirerFortune(Session& s);

// The windowless summary of the random creation: fortune, hit points from the race, the
// development points, the characteristic bonuses, height, weight and appearance, stored in the
// persos row with the money turned into Fer, writing its log section. False, keeping nothing
// in the row, when the fortune does not fit a 32-bit purse in Fer or the row cannot be written.
bool BilanAuto(Session& s);

// The same as an automatic step of the random driver (the target level is not used).
inline bool EtapeBilan(Session& s, int16_t /*niveauCible*/) { return BilanAuto(s); }
