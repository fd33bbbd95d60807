// The spell lists step joined to the creation sequence: the Frm_sorts window and its automatic
// variant. The program builds one `FenetresSorts` beside its sequence.
#pragma once

#include <vector>

#include "armsmagic/frm_sorts.h"
#include "core/session.h"
#include "creation/sequence.h"

struct FenetresSorts {
    // Builds the window and registers it, with the automatic step, in `sequence`.
    FenetresSorts(Session& session, SequenceCreation& sequence);

    FrmSorts Frm_sorts;

    // Every window, for the program's form registry.
    std::vector<ui::Fenetre*> fenetres();
};

// Registers the automatic step of the spell lists in the driver.
void EnregistrerEtapesSorts(SequenceCreation& sequence);
