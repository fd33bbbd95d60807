// The layout check every window's tests can run: controls that leave their container, visible
// siblings that overlap, and (given a way to measure text) captions that do not fit.
#pragma once

#include <string>
#include <vector>

#include "ui/geometrie.h"

namespace kelvandir::ui {

class Fenetre;

// Measures text in pixels at a font (ProblemesDispositionQt, ui/qt/capture.h, measures with
// the fonts the binding uses).
class MesureTexte {
public:
    virtual ~MesureTexte() = default;
    virtual int largeur(const std::string& texte, const Police& police) const = 0;
    virtual int hauteurLigne(const Police& police) const = 0;
};

// The problems of the window as it is now, one French sentence each; empty when it is fine.
// Checked, for the controls visible in the window: each lies inside its container's rectangle
// (the cancel button may lie wholly outside: Escape reaches it); no two children of the same
// container overlap, the window's own children included; and with `mesure`, the captions of
// labels, buttons, check boxes and option buttons fit their width (a label wraps at spaces over
// as many lines as its height holds, at least one; a word wider than the label is reported).
// Timers and controls marked DispositionLibre are left out of every check, but the children of
// a free container are checked like any others. The reports on each control (place, caption)
// come first in creation order, then the overlaps, the window's children before the others.
std::vector<std::string> ProblemesDisposition(const Fenetre& fenetre,
                                              const MesureTexte* mesure = nullptr);

}  // namespace kelvandir::ui
