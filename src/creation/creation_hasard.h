// The random creation: the target level and the driver that runs the automatic steps registered
// in the sequence, once or once per level, reporting on the main window's status line.
#pragma once

#include <cstdint>
#include <functional>

#include "core/session.h"
#include "creation/sequence.h"

// Names under which the automatic steps join the sequence. Their order, their rhythm and their
// status texts are stated where they are registered (`EnregistrerEtapesAuto`, etapes/etapes.h).
namespace etapes {
inline constexpr const char* EtatCivil = "etat_civil";
inline constexpr const char* Caracteristiques = "caracteristiques";
inline constexpr const char* Bilan = "bilan";
inline constexpr const char* Armes = "armes";
inline constexpr const char* Equipement = "equipement";
inline constexpr const char* Langues = "langues";
inline constexpr const char* Augmentation = "augmentation";
inline constexpr const char* ListesSorts = "listes_sorts";
inline constexpr const char* DirectionSorts = "direction_sorts";
inline constexpr const char* Instruments = "instruments";
inline constexpr const char* Developpement = "developpement";
}  // namespace etapes

// Called by the driver after each step's status is shown and before the step runs: a window
// repaints there, a batch passes nothing.
using AvancementCreation = std::function<void()>;

// The level of the open-ended roll's band (b = r − 1 when r ≥ 96): 0 up to 5, then 1 at 6–20 …
// 10 at 73–74, and b − 64 from 75.
int NiveauDuJet(int b);

// The target level: `niveauFixe` with option 13; otherwise drawn on open-ended rolls, drawn
// again while option 14 is set and the level passes `niveauMax`. Kept within 0..255.
int16_t NiveauCible(Session& s, int16_t niveauFixe, int16_t niveauMax);

// Runs the random creation on the open database and returns whether it ran to its end: the
// target level, the steps registered to run once, in their order, then for each level from 0 to
// the target the steps registered for each level (those of a level gained from level 1), in
// their order. The first step creates the character and names its log (the civil status): the
// target level is logged after it, and "Niveau supèrieure : n" at the start of each level from
// 1. Each step's status text shows while it runs (not during a team creation); at the end
// "Fin <profession> <race> Niv : n Temps : <durée>". A step that fails stops the run at once,
// the status line saying "Création interrompue", with the database's reason in brackets when it
// refused a write (for a level, which one failed and why).
// The steps before the levels are kept by one transaction, then each level by one, `nblan`
// written with the first and `niveau` at the end of each level: a run that fails or is killed
// leaves the character as the first steps or its last finished level left it (no character when
// it stops within the first steps).
bool CreationHasard(Session& s, SequenceCreation& sequence, int16_t niveauFixe, int16_t niveauMax,
                    const AvancementCreation& avancement = {});

// One level of the random creation, `niveau` of the run whose target is `cible`, in a transaction
// of its own: the level's points granted, its steps in order, then `niveau` and `nblan` written.
// False when a step fails or a write is refused: the level is undone whole, the shared state is
// put back as the previous level left it (the dice drawn are not given back) and the status line
// says "Création interrompue : le niveau <n> a échoué (<raison>)".
bool NiveauHasard(Session& s, SequenceCreation& sequence, int16_t niveau, int16_t cible,
                  const AvancementCreation& avancement = {});

// The main window's "Hasard" without the windows: the main window takes no input while
// `CreationHasard` runs; whatever happens, the main window is enabled again, the status line
// turns black, `FichierLog` is emptied and the database is closed when `fermerBase` says the
// action opened it. The caller shows the hourglass and hands in how to repaint.
bool LancerCreationHasard(Session& s, SequenceCreation& sequence, int16_t niveauFixe,
                          int16_t niveauMax, bool fermerBase,
                          const AvancementCreation& avancement = {});
