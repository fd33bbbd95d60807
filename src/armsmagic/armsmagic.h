// The weapons and languages windows joined to the creation sequence: frm_choixarmes and
// Frm_langues. The program builds one `FenetresArmes` beside its sequence; their automatic
// variants join the random driver through `EnregistrerEtapesAuto` (etapes/etapes.h).
#pragma once

#include <vector>

#include "armsmagic/frm_choixarmes.h"
#include "armsmagic/frm_langues.h"
#include "core/session.h"
#include "creation/sequence.h"

struct FenetresArmes {
    // Builds the windows and registers them in `sequence`.
    FenetresArmes(Session& session, SequenceCreation& sequence);

    FrmChoixarmes frm_choixarmes;
    FrmLangues Frm_langues;

    // Every window, for the program's form registry.
    std::vector<ui::Fenetre*> fenetres() { return {&frm_choixarmes, &Frm_langues}; }
};
