// Captures of windows for people and tools to look at: the window rendered to a PNG file and
// its controls described in a JSON file beside it; and the layout check with real font metrics.
#pragma once

#include <string>
#include <vector>

namespace kelvandir::ui {
class Fenetre;
class Formulaires;
}  // namespace kelvandir::ui

namespace kelvandir::ui::qt {

class LiaisonQt;

// Writes <dossier>/<Name>.png (the window as drawn now, shown or not) and <dossier>/<Name>.json
// (every control: name with index, kind, caption or text, rectangle in its container and in the
// window, enabled, visible, and the entries, cells or value of lists, grids and boxes). Creates
// the folder. Returns false, with the reason in `erreur` when given, when the window is not bound
// or a file cannot be written.
bool capturer(LiaisonQt& liaison, const Fenetre& fenetre, const std::string& dossier,
              std::string* erreur = nullptr);

// Captures every shown window of the registry; returns the names captured.
std::vector<std::string> capturerFenetresAffichees(LiaisonQt& liaison,
                                                   const Formulaires& formulaires,
                                                   const std::string& dossier);

// The JSON description capturer() writes.
std::string descriptionJson(const Fenetre& fenetre);

// ProblemesDisposition (ui/disposition.h) measured with the fonts the binding uses, so captions
// that would be cut on screen are reported too.
std::vector<std::string> ProblemesDispositionQt(const Fenetre& fenetre);

}  // namespace kelvandir::ui::qt
