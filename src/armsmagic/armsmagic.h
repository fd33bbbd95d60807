// The weapons and languages steps joined to the creation sequence: the frm_choixarmes and
// Frm_langues windows and their automatic variants. The program builds one `FenetresArmes`
// beside its sequence.
#pragma once

#include <vector>

#include "armsmagic/frm_choixarmes.h"
#include "armsmagic/frm_langues.h"
#include "core/session.h"
#include "creation/sequence.h"

struct FenetresArmes {
    // Builds the windows and registers them, with the automatic steps, in `sequence`.
    FenetresArmes(Session& session, SequenceCreation& sequence);

    FrmChoixarmes frm_choixarmes;
    FrmLangues Frm_langues;

    // Every window, for the program's form registry.
    std::vector<ui::Fenetre*> fenetres() { return {&frm_choixarmes, &Frm_langues}; }
};

// Registers the automatic steps of the weapons and the languages in the driver.
void EnregistrerEtapesArmes(SequenceCreation& sequence);
