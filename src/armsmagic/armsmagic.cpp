// The weapons and languages steps in the sequence.
#include "armsmagic/armsmagic.h"

#include "armsmagic/choix_armes.h"
#include "armsmagic/langues.h"
#include "creation/creation_hasard.h"

FenetresArmes::FenetresArmes(Session& session, SequenceCreation& sequence)
    : frm_choixarmes(session, sequence), Frm_langues(session, sequence) {
    for (ui::Fenetre* f : fenetres()) sequence.enregistrer(*f);
    EnregistrerEtapesArmes(sequence);
}

void EnregistrerEtapesArmes(SequenceCreation& sequence) {
    sequence.enregistrerAuto(etapes::Armes, ChoixArmesAuto);
    sequence.enregistrerAuto(etapes::Langues, LanguesAuto);
}
