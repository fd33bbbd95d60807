// The one list of the random creation's automatic steps. The program, the command-line tool and
// the tests register them through it, so that a creation runs the same steps, in the same order
// and with the same dice, wherever it starts; no window is built.
#pragma once

#include "creation/sequence.h"

// Registers every automatic step in `sequence`, in the order the random driver runs them, each
// with its rhythm (once, at each level, at each level gained) and its status text.
void EnregistrerEtapesAuto(SequenceCreation& sequence);
