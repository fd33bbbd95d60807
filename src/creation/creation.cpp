// The creation's windows in the sequence.
#include "creation/creation.h"

FenetresCreation::FenetresCreation(Session& session, SequenceCreation& sequence)
    : frm_diaperso(session, sequence), frm_carac(session, sequence) {
    for (ui::Fenetre* f : fenetres()) sequence.enregistrer(*f);
}
