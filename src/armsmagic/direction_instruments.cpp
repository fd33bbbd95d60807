// The spell-direction and instruments windows in the sequence.
#include "armsmagic/direction_instruments.h"

FenetresDirectionInstruments::FenetresDirectionInstruments(Session& session,
                                                           SequenceCreation& sequence)
    : frm_dirsort(session, sequence), frm_instruments(session, sequence) {
    for (ui::Fenetre* f : fenetres()) sequence.enregistrer(*f);
}
