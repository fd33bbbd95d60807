// The random creation: the target level and the driver that runs every automatic step of the
// sequence, once or once per level, reporting on the main window's status line.
#pragma once

#include <cstdint>

#include "core/session.h"
#include "creation/sequence.h"

// Names under which the automatic steps join the driver, in the order it runs them.
namespace etapes {
inline constexpr const char* EtatCivil = "etat_civil";
inline constexpr const char* Caracteristiques = "caracteristiques";
inline constexpr const char* Bilan = "bilan";
inline constexpr const char* Armes = "armes";
inline constexpr const char* Equipement = "equipement";
inline constexpr const char* Langues = "langues";
// Once per level, from level 0 (the increase from level 1).
inline constexpr const char* Augmentation = "augmentation";
inline constexpr const char* ListesSorts = "listes_sorts";
inline constexpr const char* DirectionSorts = "direction_sorts";
inline constexpr const char* Instruments = "instruments";
inline constexpr const char* Developpement = "developpement";
}  // namespace etapes

// The level of the open-ended roll's band (b = r − 1 when r ≥ 96): 0 up to 5, then 1 at 6–20 …
// 10 at 73–74, and b − 64 from 75.
int NiveauDuJet(int b);

// The target level: `niveauFixe` with option 13; otherwise drawn on open-ended rolls, drawn
// again while option 14 is set and the level passes `niveauMax`. Kept within 0..255.
int16_t NiveauCible(Session& s, int16_t niveauFixe, int16_t niveauMax);

// Runs the random creation on the open database and returns whether it ran to its end: the
// target level, the civil status, then the other steps in order, and the level steps for each
// level from 0 to the target. Each step's status text shows while it runs (not during a team
// creation); at the end "Fin <profession> <race> Niv : n Temps : <durée>". Steps that are not
// registered are skipped. A step that fails stops the run at once.
// The steps before the levels are kept by one transaction, then each level by one, `nblan`
// written with the first and `niveau` at the end of each level: a run that fails or is killed
// leaves the character as the first steps or its last finished level left it (no character when
// it stops within the first steps).
bool CreationHasard(Session& s, SequenceCreation& sequence, int16_t niveauFixe, int16_t niveauMax);

// The main window's "Hasard" without the windows: the main window takes no input and the pointer
// is an hourglass while `CreationHasard` runs; whatever happens, the main window is enabled
// again, the status line turns black, `FichierLog` is emptied and the database is closed when
// `fermerBase` says the action opened it.
bool LancerCreationHasard(Session& s, SequenceCreation& sequence, int16_t niveauFixe,
                          int16_t niveauMax, bool fermerBase);
