// The creation's steps in the sequence.
#include "creation/creation.h"

#include "creation/caracteristiques.h"
#include "creation/creation_hasard.h"
#include "creation/etat_civil.h"

FenetresCreation::FenetresCreation(Session& session, SequenceCreation& sequence)
    : frm_diaperso(session, sequence), frm_carac(session, sequence) {
    for (ui::Fenetre* f : fenetres()) sequence.enregistrer(*f);
    EnregistrerEtapesCreation(sequence);
}

void EnregistrerEtapesCreation(SequenceCreation& sequence) {
    sequence.enregistrerAuto(etapes::EtatCivil, EtatCivilHasard);
    sequence.enregistrerAuto(etapes::Caracteristiques, EtapeCaracteristiques);
}
