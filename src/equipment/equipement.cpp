// The equipment steps in the sequence.
#include "equipment/equipement.h"

#include "creation/creation_hasard.h"
#include "equipment/achat.h"
#include "equipment/bilan.h"

FenetresEquipement::FenetresEquipement(Session& session, SequenceCreation& sequence)
    : frm_bilan(session, sequence), Frm_equ(session, sequence) {
    for (ui::Fenetre* f : fenetres()) sequence.enregistrer(*f);
    EnregistrerEtapesEquipement(sequence);
}

void EnregistrerEtapesEquipement(SequenceCreation& sequence) {
    sequence.enregistrerAuto(etapes::Bilan, EtapeBilan);
    sequence.enregistrerAuto(etapes::Equipement, EquipementAuto);
}
