// The equipment windows in the sequence.
#include "equipment/equipement.h"

FenetresEquipement::FenetresEquipement(Session& session, SequenceCreation& sequence)
    : frm_bilan(session, sequence), Frm_equ(session, sequence) {
    for (ui::Fenetre* f : fenetres()) sequence.enregistrer(*f);
}
