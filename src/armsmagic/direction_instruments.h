// The spell-direction and instruments windows joined to the creation sequence: frm_dirsort and
// frm_instruments. The program builds one `FenetresDirectionInstruments` beside its sequence;
// their automatic variants join the random driver through `EnregistrerEtapesAuto`
// (etapes/etapes.h).
#pragma once

#include <vector>

#include "armsmagic/frm_dirsort.h"
#include "armsmagic/frm_instruments.h"
#include "core/session.h"
#include "creation/sequence.h"

struct FenetresDirectionInstruments {
    // Builds the windows and registers them in `sequence`.
    FenetresDirectionInstruments(Session& session, SequenceCreation& sequence);

    FrmDirsort frm_dirsort;
    FrmInstruments frm_instruments;

    // Every window, for the program's form registry.
    std::vector<ui::Fenetre*> fenetres() { return {&frm_dirsort, &frm_instruments}; }
};
