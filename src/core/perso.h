// The current character's record: reading and writing its persos fields, creating its skill
// rows, its language string, and the small lookups of races, professions and spell lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/session.h"
#include "core/valeur.h"

// The field `champ` of the current character's persos row; the empty text when the field
// is null, blank, missing, or there is no such row.
Valeur LirePerso(Session& s, std::string_view champ);

// The current character's persos row with every column as stored, read again only when a
// statement may have changed it or outside a transaction; a set without rows when there is no
// such row, an invalid one when it cannot be read. Valid until the next call on the session.
const Recordset& LignePersoCourant(Session& s);

// The current character's name as headings and status lines show it: the surname in capitals,
// then the first name ("DUPRÉ Éloïse"); the empty text when there is no such row.
std::string NomPersonnage(Session& s);

// Writes `valeur` into field `champ` of the current row (an empty text is stored as one
// space). Returns false, leaving the row unchanged, when the row or the field is missing.
bool EcrirePerso(Session& s, std::string_view champ, const Valeur& valeur);
// The same for several fields at once, in one statement: false, leaving the row unchanged, when
// the row or any of the fields is missing.
using ChampsPerso = std::vector<std::pair<std::string_view, Valeur>>;
bool EcrirePerso(Session& s, const ChampsPerso& champs);

// Creates the current character's carac rows from the caracb template, with each row's level
// bonus from `bonus niv` and its cost from `types` for the profession `ProfCourante`.
void CreerLignesCarac(Session& s);

// Adds a bonus to the character's row `lib`: up to 400 it adds to `div`; above 400 it encodes
// an item bonus of valeur − 450 of which `obj` keeps the best. No such row: nothing happens.
// False only when the row could not be read or written.
bool AjouterBonusCarac(Session& s, std::string_view lib, int32_t aut, int16_t valeur);

// Whether a character takes part in the campaign (the list's "ACT ", the week, the report, the
// tool's "actif"): its `repertoire`, without its leading and trailing spaces and tabs, is
// neither empty nor "//". A NULL `repertoire` reads as empty.
bool EstActif(std::string_view repertoire);
// The same rule as a condition on `persos`, for the queries that select the active characters.
inline constexpr const char* ConditionActif =
    "trim(coalesce(repertoire, ''), ' ' || char(9)) not in ('', '//')";

// Sets every first-activation flag of the creation windows.
void MarquerPremiereFois(Session& s, bool valeur);

// "CO", "AD", "RA", "ME", "AG", "FO", "RP", "PR", "EM", "IT" for 0..9; "" otherwise.
std::string AbrevCarac(int index);

// The language string: entries "nom/parlé/écrit/".
void InitLangues(Session& s);
void AjouterLangue(Session& s, std::string_view nom, int parle, int ecrit);
void RemplacerLangue(Session& s, int k, std::string_view nom, int parle, int ecrit);
Valeur LireLangue(Session& s, int k, int partie);

// Pure forms of the language operations, on a given string.
std::string TexteInitialLangues(std::string_view premiere, int nbLangues);
std::string TexteRemplacerLangue(std::string_view langues, int k, std::string_view nom, int parle,
                                 int ecrit);
// Entry k without its final "/" ("Elfique/10/10"); empty when there is no entry k.
std::string EntreeLangue(std::string_view langues, int k);

// Splits "a/b/c!" into {"a", "b", "c"} (items ended by "/" or "!", stopping at the first
// "!"). Element 0 is item 1.
std::vector<std::string> SeparerListe(std::string_view texte);

// Field `position` (by column order) of the race's row; null on any error.
Valeur ChampRace(Session& s, std::string_view race, int position);
// The race's MODAGE × age, rounded half to even; 0 on error.
int32_t AgeReel(Session& s, int age, std::string_view race);
// Where `Royaume` reads a realm.
enum class RoyaumeDe {
    Profession = 1,  // the profession named `nom`, in `types`
    Personnage = 2,  // the current character's `persos` row (`nom` unused)
};
// The row of the profession `nom` in `types` (its costs, realm, spell direction…), read once per
// connection whichever step asks; past its end when there is no such profession.
Recordset LigneProfession(Session& s, std::string_view nom);
// The trimmed realm code ("E", "M", "T", "?"…); "" when the row is missing.
std::string Royaume(Session& s, std::string_view nom, RoyaumeDe de);
// The "Direction de sort" cost of `ProfCourante`.
Valeur DirectionSortProf(Session& s);
// "Libre Essence", "Réservée Théurgie", "Base Magicien"… for a spell list.
std::string GenreListe(Session& s, std::string_view intit);
// The display name, in capitals, of a skill category code.
std::string NomCompetence(Session& s, std::string_view code);
