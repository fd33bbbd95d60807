// The rules of the instruments: the three families and their ties to the profession's three cost
// categories (made on first use and written at once), the chosen instruments and their ranks
// (`instruments`, `dminstr`), the price of a rank at this level, its payment from the secondary
// points and then the primary ones, the bonuses, and the windowless step `InstrumentsAuto`. The
// window frm_instruments calls the same functions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"

// The most instruments a character holds.
inline constexpr int InstrumentsMax = 20;

// Families 1 "cordes" ("c"), 2 "vent" ("v"), 3 "percussions" ("p"); "" outside.
std::string NomFamille(int famille);
std::string LettreFamille(int famille);
// The family of a stored tie or instrument type: its first letter, trimmed and without regard to
// case; 0 for anything else.
int FamilleDeLettre(std::string_view texte);

// The family tied to each category (element 0 is category 1), 0 while untied.
using LiensFamilles = std::array<int, 3>;
LiensFamilles LirePersoLiens(Session& s);
// The category (1..3) tied to `famille`, 0 when none is.
int CategorieDeFamille(const LiensFamilles& liens, int famille);
// Ties `famille` to the first untied category and writes the tie at once; nothing when it is
// tied already or every category is taken. Returns the family's category (0: none).
int LierFamille(Session& s, int famille);

// The profession's cost texts of categories 1 to 3 (blank when the profession has no row).
std::array<std::string, 3> CoutsCategories(Session& s);

// Splits a stored list "a/b/c!" into its fields, stopping at the first "!"; a last field left
// without its "!" is read as well ("a/b" gives "a", "b"). Blank gives none.
std::vector<std::string> ChampsStockes(std::string_view texte);

// One chosen instrument.
struct InstrumentChoisi {
    std::string nom;
    int rang = 0;
};
// Reads `instruments` and `dminstr` by position: missing ranks read 0, empty names stay empty
// (a row without instrument), never past the end.
std::vector<InstrumentChoisi> InstrumentsDe(std::string_view noms, std::string_view rangs);
// The field form: each field followed by "/" except the last, followed by "!".
std::string JoindreChamps(const std::vector<std::string>& champs);
// The family of an instrument from the `instruments` table; 0 when unknown.
int FamilleInstrument(Session& s, std::string_view nom);

// The price of the next rank of a row at this level from its category's cost text and its
// state `etat` (0 nothing bought, 1 one rank of a two-price cost, 2 no more); nothing when no
// further rank can be bought or the cost is blank. `etatSuivant` is the state after buying it.
struct AchatInstrument {
    int prix = 0;
    int16_t etatSuivant = 2;
};
std::optional<AchatInstrument> PrixInstrument(std::string_view cout, int etat);
// Pays `prix` from `secondaires` and, for what they lack, from `primaires`; false, nothing
// changed, when the two together are short.
bool PayerInstrument(int16_t& secondaires, int16_t& primaires, int prix);

// CInt((AG + ME) / 2) of the characteristic bonuses (half to even).
int16_t BonusCaracInstruments(const Session& s);
// The total of a row: rank bonus + level bonus + characteristic bonus.
int16_t TotalInstrument(Session& s, int rang);

// The windowless step: ties the families at level 0, adds zero to three instruments (never past
// `InstrumentsMax`), buys ranks from the secondary points only and only those they pay (never
// below zero); log section "INSTRUMENTS". False
// when the character's row cannot be written.
bool InstrumentsAuto(Session& s, int16_t niveauCible);
