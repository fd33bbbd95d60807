// The spell-direction and instruments steps joined to the creation sequence: the frm_dirsort and
// frm_instruments windows and their automatic variants. The program builds one
// `FenetresDirectionInstruments` beside its sequence.
#pragma once

#include <vector>

#include "armsmagic/frm_dirsort.h"
#include "armsmagic/frm_instruments.h"
#include "core/session.h"
#include "creation/sequence.h"

struct FenetresDirectionInstruments {
    // Builds the windows and registers them, with the automatic steps, in `sequence`.
    FenetresDirectionInstruments(Session& session, SequenceCreation& sequence);

    FrmDirsort frm_dirsort;
    FrmInstruments frm_instruments;

    // Every window, for the program's form registry.
    std::vector<ui::Fenetre*> fenetres() { return {&frm_dirsort, &frm_instruments}; }
};

// Registers the automatic steps of spell direction and instruments in the driver.
void EnregistrerEtapesDirectionInstruments(SequenceCreation& sequence);
