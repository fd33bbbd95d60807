// The weapons and languages windows in the sequence.
#include "armsmagic/armsmagic.h"

FenetresArmes::FenetresArmes(Session& session, SequenceCreation& sequence)
    : frm_choixarmes(session, sequence), Frm_langues(session, sequence) {
    for (ui::Fenetre* f : fenetres()) sequence.enregistrer(*f);
}
