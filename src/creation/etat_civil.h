// Civil status: the identity a character starts with (race, profession, realm, sex, names, ages,
// eyes, hair, description), the name generators, the random age by level, and the insertion
// that creates the character. The window frm_diaperso and the random creation both use these.
#pragma once

#include <cstdint>
#include <string>

#include "core/session.h"

// The identity of a new character, as the civil status hands it to `InsererPersonnage`.
struct EtatCivil {
    std::string nom;
    std::string prenom;
    int ageApparent = 0;
    int ageReel = 0;
    std::string race;
    std::string cheveux;
    std::string yeux;
    std::string profession;
    bool masculin = true;
    std::string description;  // stored followed by a line break
    std::string royaume;      // "E", "M", "T" (or the profession's own code)
};

// The where clause of the races offered, from options 11 (exotic races) and 12 (no rare ones):
// " where typ = 1 or typ = 2", "", " where typ = 2" or " where typ = 2 or typ = 3".
std::string FiltreRaces(const Session& s);

// A first name of the sex drawn among `prenoms` in stored order; "" when there is none.
std::string TirerPrenom(Session& s, bool feminin);

// A surname of 2 to 5 syllables of `noms`: a syllable that starts with the letter the name ends
// with is drawn again (letters compared exactly), and one time in two the last letter goes.
// "" when the table is empty or no syllable fits within a bounded number of draws.
std::string TirerNom(Session& s);

// A random apparent age for a level: 15–17 at 0 … 55–130 above 30; 0 for a negative level.
int16_t AgeHasard(Session& s, int niveau);

// The apparent age box's rule on leaving it (and before saving): empty → 20, below 12 → 12,
// above 120 → 120.
std::string AgeApparentValide(const std::string& texte);

// Creates the character: its persos row (columns 1 to 10 by position, then `royaume`, the
// special bonuses `spe*` at 0), its carac rows and, when `ajouterPrenom`, the first name in
// `prenoms` (blank names are not added), all in one transaction. Sets `PersoId` only on success; on failure nothing is written and
// `PersoId` is 0.
bool InsererPersonnage(Session& s, const EtatCivil& e, bool ajouterPrenom);

// The random civil status of the random creation: draws in the order race, eyes, profession,
// hair, realm (only for a profession whose realm is "?"), sex, age, first name, surname; creates
// the character (no first name added), names the log after the surname and writes the log's
// first section. False when the character could not be created.
bool EtatCivilHasard(Session& s, int16_t niveau);
