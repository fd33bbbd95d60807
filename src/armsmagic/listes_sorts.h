// The rules of the spell lists: the realms, kinds and lists a character may learn, the portion
// that comes next (`PortionSuivante`), the price of a DM and the presses allowed per level, the
// chance of a list, the known lists and their portions (`persos.sorts`, `persos.portions`), the
// acquisition of a portion (`AcquerirListe`), the level end's roll and the windowless step
// `ListesSortsAuto` with its log section. The window Frm_sorts calls the same functions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"

// The portion no list can give.
inline constexpr const char* PortionImpossible = "IMP";

// The portion learnt next of a list of kind `sorte` ("Libre", "Réservée", anything else a base
// list) for magician class `classe` (case ignored: N, S, H, anything else), `connue` being the
// portion already known ("" when the list is not known; anything but A to E counts as none).
// "IMP" when no portion can be learnt.
std::string PortionSuivante(std::string_view classe, std::string_view sorte,
                            std::string_view connue);

// The cost of a DM: the profession's `acquisition de sort` text, its first part F and second
// part S (a blank text gives F 0 and S 400; "F/*" gives S 200).
struct CoutSort {
    std::string texte;
    int F = 0;
    int S = 400;
    bool sNumerique = true;  // S reads as a number (false for "3/abc")
};
CoutSort CoutSortDe(std::string_view texte);
// The current profession's cost (a missing row reads as a blank cost).
CoutSort LireCoutSort(Session& s);

// Whether one more press of "+" is refused at this level after `nbListesNiv` presses: one
// press with a single-number cost (S 400), none limit with "F/*" (S 200), two otherwise.
bool PressionRefusee(int S, int nbListesNiv);

// The realms a realm code offers, in order ("Essence", "Théurgie"…; all three for an unknown
// code); the code is trimmed and upper-cased.
std::vector<std::string> RoyaumesOfferts(std::string_view code);
// The where clause restricting `listes` to the code's realms ("where (roy = 'e')"…).
std::string RestrictionRoyaume(std::string_view code);
// The realm bonus of the chance: EM, PR, IT (indexes 8, 7, 9) or their mean rounded half to
// even for a pair or "3"; 0 for any other code.
int BonusRoyaume(std::string_view code, const std::array<int16_t, 10>& bonus);
// The realm code whose realms are offered: the character's, or the profession's when blank.
std::string RoyaumeOffert(Session& s);
// The chance of a list with `dm` DM: 5 × dm + the bonus of the character's own realm code.
int ChanceListe(Session& s, int dm);

// The profession's `CLASSE DE MAGICIEN`, trimmed ("" when the row is missing).
std::string ClasseMagicien(Session& s);
// The kinds offered: "Libre", "Réservée" unless the class is N or S, "Base " + profession when
// the profession owns a list.
std::vector<std::string> TypesOfferts(Session& s);
// The lists of realm `royaume` (its first letter) and kind `type`, in stored order; a base kind
// "Base X" gives the base lists of X in every realm.
std::vector<std::string> ListesDuType(Session& s, std::string_view royaume, std::string_view type);
// The kind of a stored list, for `PortionSuivante`: "Réservée", "Base" or "Libre" (no row).
std::string SorteListe(Session& s, std::string_view liste);

// The lines of a list's spells: level on two digits, a space, the name; "Non détaillé" for a
// nameless spell; the single line "Liste non détaillée" for a list without spells.
std::vector<std::string> LignesSorts(Session& s, std::string_view liste);
// The description of the spell of `ligne` (as `LignesSorts` shows it): "Description absente"
// when there is no row or it is blank, "Description Absente" when the line holds no level.
std::string DescriptionSort(Session& s, std::string_view liste, std::string_view ligne);

// The items of "a/b/c!", trimmed; a last item without its "!" is kept; a blank text gives none.
std::vector<std::string> SeparerItems(std::string_view texte);
// Items joined by "/" and ended by "!"; "" when there are none.
std::string JoindreItems(const std::vector<std::string>& items);

// The known lists and, item for item, their portions.
struct ListesConnues {
    std::vector<std::string> sorts;
    std::vector<std::string> portions;
    // Index of `liste` (trimmed, compared exactly) among the known lists; −1 when absent.
    int index(std::string_view liste) const;
    // The portion known of `liste`; "" when absent or missing.
    std::string portion(std::string_view liste) const;
    // Records `portion` of `liste`: replaces item k of the portions when the list is the k-th
    // known one, else appends both. An empty list name or portion changes nothing (false).
    bool acquerir(std::string_view liste, std::string_view portion);
};
ListesConnues LireListesConnues(Session& s);

// The list being learnt (`sort actuel` "name/dm"): an empty name when none. The DM are read
// within 0..20 (a stored count past 20 counts as 20).
struct SortActuel {
    std::string liste;
    int dm = 0;
};
SortActuel LireSortActuel(Session& s);

// The portion a character learns next of `liste`, from its kind and the portion known.
std::string PortionDeListe(Session& s, const ListesConnues& connues, std::string_view liste);

// Records that the character acquired `portion` of `liste` and blanks `sort actuel`. An empty
// list or portion changes nothing; errors are ignored (false when a write failed).
bool AcquerirListe(Session& s, std::string_view liste, std::string_view portion);

// Whether the level end's roll acquires: chance + roll above 100.
inline bool JetAcquiert(int chance, int jet) { return chance + jet > 100; }
// The level end's settling (the hub's `reglerApprentissageSort`): when a list is being learnt
// (`ApprSortEnCours` with a list and a portion) rolls De(100, 0) and acquires on success; then
// `ApprSortEnCours` is lowered and the list, chance and portion cleared in every case. False
// when the acquisition could not be written (the caller's transaction then undoes the level and
// puts those fields back).
bool ReglerApprentissageSort(Session& s);

// A list drawn for the windowless step: up to 10 draws of De(11, 0) choosing a base list of the
// profession, a closed (or open) list, or an open list, within the offered realms; "" after 10
// empty draws.
std::string TirerListeAuto(Session& s);

// The windowless step, once per level: the log section "LISTE DE SORTS", the list being learnt
// (or a new one drawn), DM bought while the points left pay them, the roll or the 20th DM,
// and `sorts`, `portions` and `sort actuel` written. Nothing is bought when no list can be
// drawn. False when the character's row cannot be written.
bool ListesSortsAuto(Session& s, int16_t niveauCible);
