// The spell lists step in the sequence.
#include "armsmagic/sorts.h"

#include "armsmagic/listes_sorts.h"
#include "creation/creation_hasard.h"

FenetresSorts::FenetresSorts(Session& session, SequenceCreation& sequence)
    : Frm_sorts(session, sequence) {
    for (ui::Fenetre* f : fenetres()) sequence.enregistrer(*f);
    EnregistrerEtapesSorts(sequence);
}

std::vector<ui::Fenetre*> FenetresSorts::fenetres() { return {&Frm_sorts}; }

void EnregistrerEtapesSorts(SequenceCreation& sequence) {
    sequence.enregistrerAuto(etapes::ListesSorts, ListesSortsAuto);
}
