// The development's windows joined to the creation sequence: the hub `frm_dev_prim` and the
// characteristic increase `frm_aug_car` it opens at each new level, with the increase's
// automatic step. The program builds one `FenetresDeveloppement` beside its sequence.
#pragma once

#include <vector>

#include "core/session.h"
#include "creation/sequence.h"
#include "development/frm_aug_car.h"
#include "development/frm_dev_prim.h"

struct FenetresDeveloppement {
    // Builds the windows and registers them, with the automatic steps, in `sequence`.
    FenetresDeveloppement(Session& session, SequenceCreation& sequence);

    FrmDevPrim frm_dev_prim;
    FrmAugCar frm_aug_car;

    // Every window, for the program's form registry.
    std::vector<ui::Fenetre*> fenetres() { return {&frm_dev_prim, &frm_aug_car}; }
};

// Registers the development's automatic steps in the driver: the characteristic increase.
void EnregistrerEtapesDeveloppement(SequenceCreation& sequence);
