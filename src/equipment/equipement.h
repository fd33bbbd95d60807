// The equipment windows joined to the sequence: the summary and the purchases. The program
// builds one `FenetresEquipement` beside its sequence; the automatic variants join the random
// driver through `EnregistrerEtapesAuto` (etapes/etapes.h).
#pragma once

#include <vector>

#include "core/session.h"
#include "creation/sequence.h"
#include "equipment/frm_bilan.h"
#include "equipment/frm_equ.h"

struct FenetresEquipement {
    // Builds the windows and registers them in `sequence`.
    FenetresEquipement(Session& session, SequenceCreation& sequence);

    FrmBilan frm_bilan;
    FrmEqu Frm_equ;

    // Every window, for the program's form registry.
    std::vector<ui::Fenetre*> fenetres() { return {&frm_bilan, &Frm_equ}; }
};
