// The development's windows and steps in the sequence.
#include "development/developpement.h"

#include "creation/creation_hasard.h"
#include "development/augmentation.h"

FenetresDeveloppement::FenetresDeveloppement(Session& session, SequenceCreation& sequence)
    : frm_dev_prim(session, sequence), frm_aug_car(session, sequence, frm_dev_prim) {
    for (ui::Fenetre* f : fenetres()) sequence.enregistrer(*f);
    EnregistrerEtapesDeveloppement(sequence);
}

void EnregistrerEtapesDeveloppement(SequenceCreation& sequence) {
    sequence.enregistrerAuto(etapes::Augmentation, AugmentationAuto);
}
