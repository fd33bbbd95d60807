// The spell lists window joined to the creation sequence: Frm_sorts. The program builds one
// `FenetresSorts` beside its sequence; the automatic variant joins the random driver through
// `EnregistrerEtapesAuto` (etapes/etapes.h).
#pragma once

#include <vector>

#include "armsmagic/frm_sorts.h"
#include "core/session.h"
#include "creation/sequence.h"

struct FenetresSorts {
    // Builds the window and registers it in `sequence`.
    FenetresSorts(Session& session, SequenceCreation& sequence);

    FrmSorts Frm_sorts;

    // Every window, for the program's form registry.
    std::vector<ui::Fenetre*> fenetres();
};
