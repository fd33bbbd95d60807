// The spell-direction and instruments steps in the sequence.
#include "armsmagic/direction_instruments.h"

#include "armsmagic/direction_sorts.h"
#include "armsmagic/instruments.h"
#include "creation/creation_hasard.h"

FenetresDirectionInstruments::FenetresDirectionInstruments(Session& session,
                                                           SequenceCreation& sequence)
    : frm_dirsort(session, sequence), frm_instruments(session, sequence) {
    for (ui::Fenetre* f : fenetres()) sequence.enregistrer(*f);
    EnregistrerEtapesDirectionInstruments(sequence);
}

void EnregistrerEtapesDirectionInstruments(SequenceCreation& sequence) {
    sequence.enregistrerAuto(etapes::DirectionSorts, DirectionSortsAuto);
    sequence.enregistrerAuto(etapes::Instruments, InstrumentsAuto);
}
