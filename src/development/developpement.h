// The development's windows joined to the creation sequence: the hub `frm_dev_prim`. The
// program builds one `FenetresDeveloppement` beside its sequence.
#pragma once

#include <vector>

#include "core/session.h"
#include "creation/sequence.h"
#include "development/frm_dev_prim.h"

struct FenetresDeveloppement {
    // Builds the windows and registers them in `sequence`.
    FenetresDeveloppement(Session& session, SequenceCreation& sequence);

    FrmDevPrim frm_dev_prim;

    // Every window, for the program's form registry.
    std::vector<ui::Fenetre*> fenetres() { return {&frm_dev_prim}; }
};
