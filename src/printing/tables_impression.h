// The print tables of the character sheet: PRINT receives one row (identity, money, languages
// and a fixed-width line per characteristic) and EQPRT the body of the sheet, section after
// section. The sheet's templates (fiche.h) lay them out. Every database error skips the step
// that failed; the character's own rows are only read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/session.h"

// One characteristic as the sheet knows it. Three numbering orders meet here, so each is named:
// the PRINT field (where `rs` is Raisonnement and `ra` Rapidité), the sheet's number (the
// order of the races editor, which also chooses the development points), the races column
// (where `ra` is Raisonnement and `rp` Rapidité) and the `BonusCarac` index.
struct CaracFiche {
    const char* champPrint;
    int numero;
    const char* abreviation;
    const char* colonneRace;
    int indexBonus;
    const char* temporaire;
    const char* potentiel;
    const char* special;
};

// In the order the PRINT lines are written.
inline constexpr std::array<CaracFiche, 10> CaracteristiquesFiche = {{
    {"co", 1, "CO", "co", 0, "cont", "conp", "speco"},
    {"ad", 2, "AD", "ad", 1, "autt", "autp", "spead"},
    {"ag", 3, "AG", "ag", 4, "agit", "agip", "speag"},
    {"me", 4, "ME", "me", 3, "memt", "memp", "speme"},
    {"rs", 5, "RS", "ra", 2, "rait", "raip", "spera"},
    {"fo", 6, "FO", "fo", 5, "fort", "forp", "spefo"},
    {"ra", 7, "RP", "rp", 6, "rapt", "rapp", "sperp"},
    {"pr", 8, "PR", "pr", 7, "pret", "prep", "spepr"},
    {"it", 9, "IT", "it", 9, "intt", "intp", "speit"},
    {"em", 10, "EM", "em", 8, "empt", "empp", "speem"},
}};

// The characteristic of a sheet number (1..10); nullptr for any other.
const CaracFiche* CaracDuNumero(int numero);

// What `RemplirPrint` hands to `RemplirEqprt`.
struct EnTeteFiche {
    bool trouve = false;  // false when the character has no persos row (nothing written)
    std::string armures;  // the persos field `armures`
    int16_t bd = 0;
    int16_t niveau = 0;
};

// Fills the PRINT row of `PersoId`; sets `RaceCourante`, `ProfCourante` and `BonusCarac`(3),
// (4), (5). A race missing from the table counts its bonuses as 0. Only the first 20
// languages have a field.
EnTeteFiche RemplirPrint(Session& s);

// Fills EQPRT: skills, equipment, instruments, directed spells, weights, armour defence,
// armour manoeuvres, then, unless option 6 moves them to their own report, the short spell
// lists. A failing section is skipped and the next one runs.
void RemplirEqprt(Session& s, std::string_view armures, int16_t bd, int16_t niveau);

// The spell lists section, short or detailed (each list followed by its spells; with option 7
// only those within both the level and the portion's limit).
void ListesSorts(Session& s, bool detaille, int16_t niveau);

// "+05", "+12", "+105", "-05", " 00".
std::string FormatBonus(int16_t valeur);

// One fixed-width characteristic line (" CO  95  98  9,0 +10 +05  00  +15"): each piece padded
// on the left to its width and never cut, so a wide number pushes the line out instead of
// losing digits. Development points only for the numbers 1 to 5, " X " otherwise.
std::string LigneCarac(const Session& s, int numero, std::string_view abreviation, int t, int p,
                       int special, int bonusRace);

// The row writer of EQPRT: each column stored followed by one space. Option 2 leaves out the
// rows whose column 9 (the total) is below 1 or not a number, option 3 those whose column 3
// (ranks, or armour penalty) is; headings ("Tot", "Dm", "Malus") and blank columns pass.
void AjouterLignePrint(Session& s, const std::array<std::string, 11>& colonnes);

// The magic bonus of the owner's best item made for an armour type (at least 0): types 1, 3
// and 4, and any type outside 1..20, give 0.
int16_t BonusMagiqueArmure(Session& s, int typeArmure, int32_t proprietaire);

// The development cost of an instrument for `ProfCourante`: the `types` column among instr1,
// instr2, instr3 whose character field holds the instrument's type (the last one wins); empty
// when none does.
std::string CoutInstrument(Session& s, std::string_view nom);
