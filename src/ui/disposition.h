// The layout check every window's tests can run: controls that leave their container, visible
// siblings that overlap, and (given a way to measure text) captions that do not fit.
#pragma once

#include <string>
#include <vector>

#include "ui/geometrie.h"

namespace kelvandir::ui {

class Fenetre;

// Measures text in pixels at a font (the Qt binding provides one from font metrics).
class MesureTexte {
public:
    virtual ~MesureTexte() = default;
    virtual int largeur(const std::string& texte, const Police& police) const = 0;
    virtual int hauteurLigne(const Police& police) const = 0;
};

// The problems of the window as it is now, one French sentence each; empty when it is fine.
// Checked: every control visible in the window lies inside its container (the cancel button
// may lie wholly outside: Escape reaches it), visible siblings do not overlap, and with
// `mesure` the captions of labels, buttons, check boxes and option buttons fit their control
// (labels may wrap over the lines their height holds). Timers and controls marked
// DispositionLibre are left alone.
std::vector<std::string> ProblemesDisposition(const Fenetre& fenetre,
                                              const MesureTexte* mesure = nullptr);

}  // namespace kelvandir::ui
