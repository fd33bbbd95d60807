// The equipment steps joined to the sequence: the summary window and its automatic variant. The
// program builds one `FenetresEquipement` beside its sequence.
#pragma once

#include <vector>

#include "core/session.h"
#include "creation/sequence.h"
#include "equipment/frm_bilan.h"
#include "equipment/frm_equ.h"

struct FenetresEquipement {
    // Builds the windows and registers them, with the automatic steps, in `sequence`.
    FenetresEquipement(Session& session, SequenceCreation& sequence);

    FrmBilan frm_bilan;
    FrmEqu Frm_equ;

    // Every window, for the program's form registry.
    std::vector<ui::Fenetre*> fenetres() { return {&frm_bilan, &Frm_equ}; }
};

// Registers the automatic summary and equipment in the driver.
void EnregistrerEtapesEquipement(SequenceCreation& sequence);
