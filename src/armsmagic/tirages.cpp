// Draws that avoid the values already taken.
#include "armsmagic/tirages.h"

#include "core/texte.h"

// A linear scan that stops at the first case-insensitive match; an empty `liste` always gives
// false.
bool Parmi(const std::string& valeur, const std::vector<std::string>& liste) {
    for (const std::string& v : liste)
        if (EgauxSansCasse(v, valeur)) return true;
    return false;
}

std::string TirerDifferent(const std::function<std::string()>& tirer,
                           const std::vector<std::string>& exclus,
                           const std::vector<std::string>& possibles, int essaisMax) {
    bool reste = false;
    // `possibles` is checked first, so a table with nothing left returns the empty text without
    // calling `tirer` at all; an empty `possibles` counts as nothing left.
    for (const std::string& p : possibles) reste = reste || (!p.empty() && !Parmi(p, exclus));
    if (!reste) return {};
    for (int essai = 0; essai < essaisMax; ++essai) {
        std::string v = tirer();
        // An empty draw fails just like an excluded one.
        if (!v.empty() && !Parmi(v, exclus)) return v;
    }
    return {};
}
