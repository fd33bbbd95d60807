// The rules of spell direction: the eleven bolts, when a known spell list makes one available,
// the ranks field `dirsorts`, the price of a rank at this level, a bolt's offensive bonus and the
// windowless step `DirectionSortsAuto` with its log section. The window frm_dirsort calls the
// same functions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"

inline constexpr int NbEclairs = 11;

// The ranks of the eleven bolts; element 0 is bolt 1.
using RangsEclairs = std::array<int, NbEclairs>;

// The window's label of bolt n (1..11), "" outside.
std::string LibelleEclair(int n);
// The log's name of bolt n (1..11), "" outside.
std::string NomJournalEclair(int n);

// Whether bolt n is available to a character knowing `listes` at level L (`NivCourant` − 1). List
// names are compared exactly, case and accents included (spaces around a name are ignored).
bool DirSortDisponible(int n, int niveau, const std::vector<std::string>& listes);
// The spell lists the character knows, from `sorts` (nothing when blank).
std::vector<std::string> NomsListesConnues(Session& s);

// Reads a ranks field: missing or unreadable fields read 0, never past the end.
RangsEclairs RangsDirSorts(std::string_view texte);
// The ranks field form: "r1/r2/…/r10/r11!".
std::string TexteDirSorts(const RangsEclairs& rangs);
// Writes eleven zeros into `dirsorts` when it is blank; leaves it otherwise.
void InitDirSorts(Session& s);

// The profession's spell-direction cost: "F/S" (two ranks a level) or a single number (one rank).
struct CoutDirection {
    std::string texte;
    bool deuxPrix = false;
    int premier = 0;
    int second = 0;  // 200 for "*"
};
CoutDirection CoutDirectionSorts(Session& s);
// The price of one more rank of a bolt of which `achetes` ranks were bought at this level;
// nothing when the level's limit is reached or the cost is blank.
std::optional<int> PrixDirSort(const CoutDirection& cout, int achetes);

// The offensive bonus of a bolt with `rangs` ranks: rank bonus + the "ds" level bonus of level L
// (counted from 0: level 0 gives no negative bonus) + the Agilité bonus.
int16_t BonusNiveauDirection(Session& s, int niveau);
int16_t BonusOffensifEclair(Session& s, int rangs, int niveau);

// The windowless step: for bolts visited at random steps of 1 to 4, one or two ranks of each
// available one while more than 12 primary points remain and pay the rank (never below zero);
// `dirsorts` written, log section "DIRECTION DE SORTS". False when the character's row cannot be
// written.
bool DirectionSortsAuto(Session& s, int16_t niveauCible);
