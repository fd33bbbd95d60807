// The spell lists window in the sequence.
#include "armsmagic/sorts.h"

FenetresSorts::FenetresSorts(Session& session, SequenceCreation& sequence)
    : Frm_sorts(session, sequence) {
    for (ui::Fenetre* f : fenetres()) sequence.enregistrer(*f);
}

std::vector<ui::Fenetre*> FenetresSorts::fenetres() { return {&Frm_sorts}; }
