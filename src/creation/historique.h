// The background options bought with the race's background points: where their results go
// (notes, magic items, special bonuses, languages), the six table rolls, the availability test
// and the windowless random purchase. The table texts are data (the hist_* tables); the rolls'
// ranges and effects are here. The window's buttons are in frm_carac.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/session.h"

// Appends `texte` and a line end to the character's notes; notes that are exactly a line end
// are dropped first.
void AjoutNote(Session& s, std::string_view texte);

// A new objmag row for the character with the label `lib`.
void AjoutObjMag(Session& s, std::string_view lib);

// Adds `n` to the persos field "spe" + `carac` (the two lower-case letters of a characteristic
// code: "fo" writes `spefo`). A null field counts as 0. An unknown field: nothing happens.
void AjoutBonusSpe(Session& s, std::string_view carac, int n);

// One more language: `NbLangues` + 1 and a placeholder "X" spoken and written at 10.
void AjoutLangueSupplementaire(Session& s);

// The window and the windowless step differ in what a few rolls write and return.
enum class Variante { Fenetre, SansFenetre };

// Each roll carries out its effect and returns its result text; the caller appends the text to
// the notes where the rules say so. The d100 and the further dice are thrown in the order the
// table reads them. A roll the table has no row for gives the empty text and no effect.

// Special abilities (d100; rows 96–97 and 100 add a realm word from a second d100): 71–75
// `BonusDCP` + 3, 86–90 `spefo` + 20. Logs "Capacité spéciale : " + the text.
std::string TirageCapaSpeciale(Session& s);

// Special objects (d100, and a d2 or d3 on the rows that have one): an objmag row labelled with
// the result, nothing for the pet and the creature, and on 01–10 a product of a special
// category (d3) as an equip_perso row, whose text is "<category> : <product>". Logs
// "Objet spécial : " + the text.
std::string TirageObjetSpecial(Session& s);

// The special product of objects 01–10: a d3 picks the category; its products in stored order
// are n records, of which the one at position De(n − 1, 0) is added (never the first). One
// product is taken without a roll; none adds nothing and the text is the category alone.
std::string TirageProduitSpecial(Session& s);

// Wealth: d100 + `bonus`. `Bourse` gains 10 × the gold pieces. On the window an income text is
// appended to the notes at once (a gold text only returned); without a window every text is
// appended and logged as "Richesse : " + the text.
std::string TirageRichesse(Session& s, int bonus, Variante variante);

// Special status (d100). 01–10: on the window "votre famille est maudite : " + a curse (second
// d100), without one "maudit"; 41–50: 2 or 3 more languages (d2 + 1) in the text, `NbLangues`
// and placeholders; 91–96: on the window "Votre famille est riche : " + a wealth text (+20),
// without one the wealth roll alone and an empty text. Without a window, logs "Status : " +
// the text.
std::string TirageStatut(Session& s, Variante variante);

// Weapon abilities (d100): skill bonuses at 13, 14, 15; special bonuses of AG, AD, RP, CO, FO
// from 44 (+15, +20 from 90, +25 at 100 on a d5). Logs "Capacité d'arme : " + the text.
std::string TirageCapaArme(Session& s);

// Magical abilities (d100): skill bonuses at 16, 17, 18; special bonuses of ME, RA, IT, PR, EM
// from 40 (+15, +20 from 90, +25 at 100 on a d5). Logs "Capacité Magique : " + the text.
std::string TirageCapaMagique(Session& s);

// Whether a background option may be bought: points left, and either the self-playing mode or
// all ten characteristics placed with no characteristic bonus pending.
bool OptionsDisponibles(int points, bool modeHasard, bool toutPlace, int plus1EnAttente,
                        bool plus2EnAttente);

// The windowless purchase rolls at most this many d11, so refusals cannot keep it going.
inline constexpr int JetsHistoriqueMax = 200;

// The windowless random purchase: while points are left, a d11 picks an option (the spell adder,
// a language, the special ability, status and object tables, wealth, the weapon ability, the
// three development bonuses, the magical ability); the two abilities cost 2 and are skipped
// without spending with 1 point left, the others cost 1. Table texts go to the notes and every
// purchase to the log. Returns the points left (above 0 only when the rolls ran out).
int AchatsHistoriqueAuto(Session& s, int points);
