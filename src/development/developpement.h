// The development's windows joined to the creation sequence: the hub `frm_dev_prim` and the
// characteristic increase `frm_aug_car` it opens at each new level. The program builds one
// `FenetresDeveloppement` beside its sequence; the automatic increase and development join the
// random driver through `EnregistrerEtapesAuto` (etapes/etapes.h).
#pragma once

#include <vector>

#include "core/session.h"
#include "creation/sequence.h"
#include "development/frm_aug_car.h"
#include "development/frm_dev_prim.h"

struct FenetresDeveloppement {
    // Builds the windows and registers them in `sequence`.
    FenetresDeveloppement(Session& session, SequenceCreation& sequence);

    FrmDevPrim frm_dev_prim;
    FrmAugCar frm_aug_car;

    // Every window, for the program's form registry.
    std::vector<ui::Fenetre*> fenetres() { return {&frm_dev_prim, &frm_aug_car}; }
};
