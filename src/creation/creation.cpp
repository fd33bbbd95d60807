// The creation's steps in the sequence.
#include "creation/creation.h"

#include "creation/creation_hasard.h"
#include "creation/etat_civil.h"

FenetresCreation::FenetresCreation(Session& session, SequenceCreation& sequence)
    : frm_diaperso(session, sequence) {
    for (ui::Fenetre* f : fenetres()) sequence.enregistrer(*f);
    EnregistrerEtapesCreation(sequence);
}

void EnregistrerEtapesCreation(SequenceCreation& sequence) {
    sequence.enregistrerAuto(
        etapes::EtatCivil, [](Session& s, int16_t niveau) { return EtatCivilHasard(s, niveau); });
}
