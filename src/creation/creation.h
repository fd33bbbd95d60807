// The creation's own steps joined to the sequence: the civil-status and characteristics windows
// and their automatic variants. The program builds one `FenetresCreation` beside its sequence.
#pragma once

#include <vector>

#include "core/session.h"
#include "creation/frm_carac.h"
#include "creation/frm_diaperso.h"
#include "creation/sequence.h"

struct FenetresCreation {
    // Builds the windows and registers them, with the automatic steps, in `sequence`.
    FenetresCreation(Session& session, SequenceCreation& sequence);

    FrmDiaperso frm_diaperso;
    FrmCarac frm_carac;

    // Every window, for the program's form registry.
    std::vector<ui::Fenetre*> fenetres() { return {&frm_diaperso, &frm_carac}; }
};

// Registers the automatic steps of the civil status and the characteristics in the driver.
void EnregistrerEtapesCreation(SequenceCreation& sequence);
