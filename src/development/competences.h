// The rules of skill development: the price of a rank and what lowering it gives back, the two
// pools of development points, the bonuses of a skill row, and the skill rows as numbers (read
// for one category, saved, consolidated at the end of a level, recomputed). The hub that uses
// them is frm_dev_prim.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"

// A skill row of the character (a carac row) as the hub holds it. `niv` is the profession's
// per-level value of the skill's category, not a bonus. A null field reads 0.
struct LigneCompetence {
    int64_t id = 0;  // the row's rowid
    std::string lib;
    std::string cou;
    int DM = 0;
    int dev = 0;
    int nor = 0;
    int car = 0;
    int niv = 0;
    int obj = 0;
    int div = 0;
    int tot = 0;
    int car1 = 10;
    int car2 = 10;
    int car3 = 10;
    // `dev` as it is stored: a rank given back after a save must reach the database too.
    int devStocke = 0;
};

// The primary categories: "p" (Primaires) and "arm" (Armes); every other code is secondary.
bool CategoriePrimaire(std::string_view code);

// The characteristic bonus of a skill: the bonuses of the indices 0–9 among car1, car2, car3
// (10 means none) summed and divided by the position of the last one given (car3 given: 3,
// else car2 given: 2, else 1), rounded half to even. Only indices 0–9 are ever read.
int16_t BonusCaracCompetence(const std::array<int16_t, 10>& bonusCarac, int car1, int car2,
                             int car3);

// The level bonus of a skill whose category gives `v` per level, at `niveau`: niveau × v up to
// level 20; beyond, 20 × v, plus niveau − 20 when v is 3.
int16_t BonusNiveauCompetence(int v, int niveau);

// Nor + Carac + level bonus at `niveau` + Obj + Div; `car` is taken from the row.
int TotalLigne(const LigneCompetence& ligne, int niveau);

// The next rank of a skill whose cost is `cou` and which has `dev` ranks at this level. The
// first rank costs part 1; the second part 2, refused when part 2 is 400 (a single cost), at
// the price of part 1 when it is 200 (a "/*" cost); a third and further ranks only for a "/*"
// cost, at the price of part 1.
struct PrixRang {
    bool permis = false;
    int prix = 0;
};
PrixRang PrixProchainRang(std::string_view cou, int dev);

// What lowering the `dev`-th rank (dev ≥ 1) gives back: part 1 for the first and the third or
// later ranks, part 2 for the second (part 1 for a "/*" cost).
int RemboursementRang(std::string_view cou, int dev);

// The two pools of a level: the primary and secondary points left, the secondary points granted
// for the level (their ceiling) and the primary points left when the category on show was chosen
// (the reference that sends a rank given back to the pool it came from).
struct Reserves {
    int prim = 0;
    int sec = 0;
    int maxSec = 0;
    int reference = 0;
};

// Pays `prix`: a primary category from the primary points; a secondary one from the secondary
// points, topped up from the primary ones (the secondary points then fall to 0). Returns false,
// changing nothing, when the points are short.
bool Payer(Reserves& r, bool primaire, int prix);

// Gives back `montant` for lowering the `dev`-th rank (dev ≥ 1). A primary category gets it in
// the primary points. A secondary one: in the secondary points for a first rank while the
// primary points are still at the reference; otherwise in the primary points, whatever passes
// the reference moving to the secondary ones. Then secondary points above their ceiling move
// to the primary ones.
void Rembourser(Reserves& r, bool primaire, int dev, int montant);

// The character's skill rows of category `code`, ordered by name, with `car` computed from
// `BonusCarac` (as the grid shows it). Empty on a database error.
std::vector<LigneCompetence> LireCategorie(Session& s, std::string_view code);

// Writes DM, dev, nor, car, obj, div and tot of the rows whose DM is 5 or whose dev, obj or div
// is above 0, and of the rows whose dev differs from what is stored (a rank given back), in one
// transaction; `tot` is written as shown, with the level bonus at `niveau`. `niv` is never
// written. On success every row's `devStocke` follows its `dev`. False when the changes could
// not be kept (nothing is then written).
bool SauverLignes(Session& s, std::vector<LigneCompetence>& lignes, int niveau);

// The end of a level for every skill row of the character, in one statement: DM ← DM + dev,
// dev ← 0.
bool ConsoliderNiveau(Session& s);

// Consolidates the level and recomputes every skill row of the character: nor ←
// BonusRangs(DM), car ← its characteristic bonus, tot ← nor + car + the level bonus at
// `niveau` + obj + div. One transaction; false (nothing written) on failure.
bool RecalculerLignes(Session& s, int niveau);

// The armour manoeuvre trained for an armour type (5–20), with the price threshold under which
// the automatic development buys it.
struct ManoeuvreArmure {
    const char* competence;
    int seuil;
};
std::optional<ManoeuvreArmure> ManoeuvreDeLArmure(int type);
