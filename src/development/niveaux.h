// Levels, hit points and power points: the hit-point roll of a level, the modified hit points,
// the power points from the realm and the spell multipliers, and their writers. The hub
// (frm_dev_prim.h) shows them and ends the levels.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/session.h"

// The modified hit points as the window shows them: pdc × (1 + bonusCO / 100), rounded half to
// even.
int16_t PdcModifiesAffiches(int pdc, int bonusCO);
// The modified hit points as the level's roll stores them: the same product rounded down (45
// with +10 is 49.5 a hair above: shown 50, stored 49).
int16_t PdcModifiesStockes(int pdc, int bonusCO);

// Writes the persos fields `pdc` and `pdcm`; false when either could not be written.
bool EcrirePdc(Session& s, int pdc, int pdcm);
// Writes the persos fields `pp` and `BD`, negative values included; false when either could not
// be written.
bool EcrirePpBd(Session& s, int pp, int bd);

// The hit points of the level: the stored pdc plus `RangsDC` rolls of De(DeDeVie, BonusDCP),
// in that order, capped at `PdcMax`; `RangsDC` ← 0; stores pdc and the rounded-down modified
// hit points. False when they could not be stored.
bool JetPointsDeCoups(Session& s);

// The power factor of a realm value, in hundredths: the coarse table (0, 1, 2, 3 or 4) or,
// with `fine`, the fine one (0.2 steps from 60, 1.9 at 94, 6.25 at 108, 9 + 0.2 a point from
// 120).
int FacteurPouvoir(int v, bool fine);

// The factor of a spell multiplier item: the digit right after the first "Mult x" (with that
// case) of its `spécial`; 0 when there is none.
int FacteurMultiplicateur(std::string_view special);

// The realm value of the current character: "E" its temporary Empathie, "M" its Présence, "T"
// its Intuition, a pair the mean of its two, rounded half to even; 0 for any other realm or
// when a value it needs is empty or not a number.
int ValeurRoyaume(Session& s);

// The largest factor among the character's items whose `spécial` holds "mult x" (any case),
// never below 1.
int MultiplicateurSorts(Session& s);

// CInt(factor × niveau) × multiplicateur, the product rounded half to even.
int16_t PointsPouvoirDe(int v, bool fine, int niveau, int multiplicateur);

// The current character's power points at `NivCourant`, the factor table chosen by option 5.
int16_t PointsPouvoir(Session& s);

// The level end's settling of a spell list learnt by percentage (its roll and the acquisition,
// Frm_sorts' rules). Empty until the spell-lists window provides it: nothing is rolled then.
// False when the acquisition could not be written.
using ReglementApprentissageSort = std::function<bool(Session&)>;
