// The rules of the characteristic step: the ten characteristics and their persos fields, the
// potential lookup, the three draws and their totals, the prime raise, the placements of the
// two automatic variants, and the windowless step `CaracHistoriqueAuto`. The window that uses
// them is frm_carac.h; the background options are in historique.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"

// One characteristic: its code, its caption on the window and the persos fields of its
// temporary and potential values. Indexed like everywhere else (0 CO … 9 IT).
struct DefCarac {
    const char* code;
    const char* libelle;
    const char* champTemp;
    const char* champPot;
};

inline constexpr std::array<DefCarac, 10> DefsCarac = {{
    {"CO", "Constitution", "cont", "conp"},
    {"AD", "Autodiscipline", "autt", "autp"},
    {"RA", "Raisonement", "rait", "raip"},
    {"ME", "Memoire", "memt", "memp"},
    {"AG", "Agilité", "agit", "agip"},
    {"FO", "Force", "fort", "forp"},
    {"RP", "Rapidité", "rapt", "rapp"},
    {"PR", "Présence", "pret", "prep"},
    {"EM", "Empathie", "empt", "empp"},
    {"IT", "Intuition", "intt", "intp"},
}};

// A temporary value and its potential.
struct Paire {
    int16_t temp = 0;
    int16_t pot = 0;
    bool operator==(const Paire&) const = default;
};

// "45/67": the form every list and box of the window shows.
std::string TextePaire(Paire p);

// The column of the potential table for a temporary value: up to 24 → 0, 25–39 → 1, 40–59 → 2,
// 60–74 → 3, 75–84 → 4, 85–89 → 5, 90–94 → 6, 95–97 → 7, 98–99 → 8, 100 and more → 9.
int ColonnePotentiel(int temp);

// The row of the potential table for a d100 (1 to 100): 01–10 → 0, 11–20 → 1, 21–30 → 2,
// 31–35 → 3, 36–40 → 4, 41–45 → 5, 46–49 → 6, two-wide rows from 50–51 → 7 to 88–89 → 26, one
// row per roll from 90 → 27 to 100 → 37.
int LignePotentiel(int d100);

// Rolls a d100 and reads the potential of `temp` in `table des potentiels` (rows in stored
// order, the ten band columns by position). A 0, empty or unreadable cell (missing table, row
// or column) gives `temp` itself.
int16_t CalculPotentiel(Session& s, int temp);

// One draw: the appearance and ten pairs in the order they were rolled, with their sums.
struct Tirage {
    int16_t apparence = 0;
    std::array<Paire, 10> paires{};
    int16_t sommeTemp = 0;
    int16_t sommePot = 0;
};

// Told after each roll of a draw: the appearance (j = −1), then each pair j (0 to 9).
using SuiviTirage = std::function<void(const Tirage& tirage, int j)>;

// Rolls one draw. Dice order: the appearance De(80, 20), then for each pair its value
// De(80, 20) and the d100 of its potential.
Tirage TirerTirage(Session& s, const SuiviTirage& suivi = {});

// The totals shown in Txt_Bil: "Bilan", "Tot.Temp", "1: 512 Points"…, "Tot.Pot" and its three
// lines, "Total" and its three lines, joined by `finLigne`.
std::string TexteBilan(const std::array<Tirage, 3>& tirages, std::string_view finLigne);

// The draw (1 to 3) with the highest potential sum; on equal sums the lower-numbered one.
int TirageLePlusRiche(const std::array<Tirage, 3>& tirages);

// The prime raise of the window: a temporary value below 90 makes the pair 90/max(pot, 90);
// a pair from 90 up is unchanged.
Paire RelevementPrime(Paire p);
// The prime raise of the windowless step: each value below 90 is raised to 90 on its own (it
// differs from the window only when a potential below 90 stands under a value from 90 up).
Paire RelevementPrimeAuto(Paire p);

// What the step reads of the profession's `types` row (typparam 'dev'): the two prime
// characteristics, −1 where there is none (no row, or not a characteristic index), and the
// number of starting languages when the row gives it.
struct InfosProfession {
    int p1 = -1;
    int p2 = -1;
    std::optional<int16_t> langagesDeDepart;
};
InfosProfession LireProfession(Session& s);

// What the step reads of the race's row: its background points and first language; nothing
// when the row is missing.
struct InfosRace {
    std::optional<int16_t> pointsHistorique;
    std::optional<std::string> premiereLangue;
};
InfosRace LireRace(Session& s);

// The characteristics the self-playing window fills after the primes, in order:
// IT, EM, PR, AD, RA, ME, CO, AG, RP, FO.
inline constexpr std::array<int, 10> OrdreRemplissageFenetre = {9, 8, 7, 1, 2, 3, 0, 4, 6, 5};
// The same for the windowless step: FO, RP, AG, CO, ME, RA, AD, PR, EM, IT.
inline constexpr std::array<int, 10> OrdreRemplissageAuto = {5, 6, 4, 0, 3, 2, 1, 7, 8, 9};

struct Placement {
    int carac;
    Paire paire;
};

// The windowless placement: the pairs sorted by potential, highest first (equal potentials
// keep their rolling order); the first goes to P1 and the second to P2, each raised by
// `RelevementPrimeAuto`; the others follow `OrdreRemplissageAuto`, skipping the primes. In the
// order of placing (P1 first). A prime of −1 (or P2 equal to P1) is no prime.
std::vector<Placement> PlacementAuto(const Tirage& tirage, int p1, int p2);

// Writes each placed characteristic's values and the appearance into the current persos row,
// in one update; characteristics without a pair are left as they are. False when the row could
// not be written.
bool EcrireCaracteristiques(Session& s, const std::array<std::optional<Paire>, 10>& paires,
                            int16_t apparence);

// The windowless characteristic and background step of the random creation: rolls the three
// draws, keeps the richest, places it, buys background options at random and stores the
// characteristics, writing its section of the creation log as it goes. Database errors are
// absorbed; false only when its changes could not be kept.
bool CaracHistoriqueAuto(Session& s);

// The same as an automatic step of the random driver (the target level is not used).
inline bool EtapeCaracteristiques(Session& s, int16_t /*niveauCible*/) {
    return CaracHistoriqueAuto(s);
}
