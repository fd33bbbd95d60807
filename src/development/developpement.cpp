// The development's windows in the sequence.
#include "development/developpement.h"

FenetresDeveloppement::FenetresDeveloppement(Session& session, SequenceCreation& sequence)
    : frm_dev_prim(session, sequence), frm_aug_car(session, sequence, frm_dev_prim) {
    for (ui::Fenetre* f : fenetres()) sequence.enregistrer(*f);
}
