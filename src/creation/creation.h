// The creation's own windows joined to the sequence: civil status and characteristics. The
// program builds one `FenetresCreation` beside its sequence; their automatic variants join the
// random driver through `EnregistrerEtapesAuto` (etapes/etapes.h).
#pragma once

#include <vector>

#include "core/session.h"
#include "creation/frm_carac.h"
#include "creation/frm_diaperso.h"
#include "creation/sequence.h"

struct FenetresCreation {
    // Builds the windows and registers them in `sequence`.
    FenetresCreation(Session& session, SequenceCreation& sequence);

    FrmDiaperso frm_diaperso;
    FrmCarac frm_carac;

    // Every window, for the program's form registry.
    std::vector<ui::Fenetre*> fenetres() { return {&frm_diaperso, &frm_carac}; }
};
