// The layout check: containment, overlaps of siblings, captions that do not fit.
#include "ui/disposition.h"

#include <algorithm>
#include <sstream>

#include "ui/controles.h"
#include "ui/fenetre.h"

namespace kelvandir::ui {

namespace {
// Formats a rectangle as "(x, y, largeur × hauteur)", the form every report sentence uses.
std::string decrire(const Rectangle& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.largeur << " × " << r.hauteur << ")";
    return s.str();
}

// A control takes part in the checks only when it is not a timer, not marked DispositionLibre and
// visible in the window. The flag is tested per control, so the children of a free container still
// pass.
bool verifie(const Controle& c) {
    return c.genre() != Genre::Minuterie && !c.DispositionLibre() && c.visibleDansFenetre();
}

// Inner area of a container in its own coordinates.
Rectangle interieur(const Controle& conteneur) {
    // Child rectangles are in their container's coordinates, so the area starts at the origin: a
    // 200 × 100 panel gives (0, 0, 200 × 100) wherever the panel itself sits.
    return {0, 0, conteneur.Width(), conteneur.Height()};
}

// Lines a label needs for its caption at its width, wrapping at spaces as the binding does.
int lignesNecessaires(const std::string& texte, int largeur, const Police& police,
                      const MesureTexte& mesure, bool& motTropLong) {
    // Each line read from the text counts one line, then words are packed greedily. If "ab cd"
    // measures 45 and "ab cd ef" measures 70 at width 50, "ef" opens a second line.
    int lignes = 0;
    std::istringstream paragraphes(texte);
    std::string paragraphe;
    while (std::getline(paragraphes, paragraphe)) {
        // Removes the carriage return of CR LF line ends, which would otherwise be measured as
        // part of the last word.
        if (!paragraphe.empty() && paragraphe.back() == '\r') paragraphe.pop_back();
        ++lignes;
        std::istringstream mots(paragraphe);
        std::string mot, ligne;
        while (mots >> mot) {
            if (mesure.largeur(mot, police) > largeur) motTropLong = true;
            const std::string essai = ligne.empty() ? mot : ligne + " " + mot;
            // A word is always placed on an empty line, even when wider than the label, so such a
            // word adds no line and is reported only through motTropLong.
            if (!ligne.empty() && mesure.largeur(essai, police) > largeur) {
                ++lignes;
                ligne = mot;
            } else {
                ligne = essai;
            }
        }
    }
    // At least one line, even for a text with no words.
    return std::max(lignes, 1);
}

void verifierTexte(const Controle& c, const MesureTexte& mesure,
                   std::vector<std::string>& problemes) {
    const std::string texte = c.texteAffiche();
    if (texte.empty()) return;
    const Police& police = c.Font();
    int marge = 0;
    switch (c.genre()) {
        case Genre::Etiquette: {
            bool motTropLong = false;
            const int lignes = lignesNecessaires(texte, c.Width(), police, mesure, motTropLong);
            // Lines the height holds, at least one; the inner max avoids a division by zero. A
            // height of 40 with a line height of 15 holds 2 lines.
            const int place = std::max(1, c.Height() / std::max(1, mesure.hauteurLigne(police)));
            if (motTropLong || lignes > place)
                problemes.push_back(c.nomComplet() + " : le texte « " + texte +
                                    " » ne tient pas dans " + decrire(c.rectangle()));
            return;
        }
        // Other captions are one line: measured width plus a margin. A check box text measuring 70
        // needs 90 px, so a width of 85 is reported.
        case Genre::Bouton:
            marge = 8;
            break;
        case Genre::CaseACocher:
        case Genre::BoutonOption:
            marge = 20;
            break;
        // Other kinds, text boxes among them, get no caption check.
        default:
            return;
    }
    const int largeur = mesure.largeur(texte, police) + marge;
    if (largeur > c.Width())
        problemes.push_back(c.nomComplet() + " : le texte « " + texte + " » demande " +
                            std::to_string(largeur) + " px, la largeur est " +
                            std::to_string(c.Width()) + " px");
}

// Visible children of `conteneur` that share a surface, one sentence a pair.
void chevauchements(const Conteneur& conteneur, std::vector<std::string>& problemes) {
    const auto& enfants = conteneur.enfants();
    for (std::size_t i = 0; i < enfants.size(); ++i) {
        if (!verifie(*enfants[i])) continue;
        // j starts after i, so each pair is reported once, in the container's child order.
        for (std::size_t j = i + 1; j < enfants.size(); ++j) {
            if (!verifie(*enfants[j])) continue;
            if (enfants[i]->rectangle().chevauche(enfants[j]->rectangle()))
                problemes.push_back(enfants[i]->nomComplet() + " " +
                                    decrire(enfants[i]->rectangle()) + " et " +
                                    enfants[j]->nomComplet() + " " +
                                    decrire(enfants[j]->rectangle()) + " se chevauchent");
        }
    }
}
}  // namespace

std::vector<std::string> ProblemesDisposition(const Fenetre& fenetre, const MesureTexte* mesure) {
    std::vector<std::string> problemes;
    for (const Controle* c : fenetre.controles()) {
        // A control with no parent has no container to lie inside and is skipped.
        if (!verifie(*c) || c->Parent() == nullptr) continue;
        const Controle& parent = *c->Parent();
        const Rectangle dedans = interieur(parent);
        // The cancel button is excused only when it lies wholly outside its container; a partly
        // outside cancel button is still reported.
        const bool annulerCache =
            c == fenetre.boutonAnnuler() && !dedans.chevauche(c->rectangle());
        if (!dedans.contient(c->rectangle()) && !annulerCache)
            problemes.push_back(c->nomComplet() + " " + decrire(c->rectangle()) + " sort de " +
                                parent.nomComplet() + " (" + std::to_string(dedans.largeur) +
                                " × " + std::to_string(dedans.hauteur) + ")");
        if (mesure) verifierTexte(*c, *mesure, problemes);
    }
    // The window is no member of its own control list: its children are compared first.
    chevauchements(fenetre, problemes);
    // Then the children of each container visible in the window are compared, in creation order.
    for (const Controle* c : fenetre.controles())
        if (const auto* conteneur = dynamic_cast<const Conteneur*>(c);
            conteneur && c->visibleDansFenetre())
            chevauchements(*conteneur, problemes);
    return problemes;
}

}  // namespace kelvandir::ui
