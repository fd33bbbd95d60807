// Registry of windows and parsing of "Form.Control(i)" references.
#include "ui/formulaires.h"

#include <algorithm>
#include <cctype>

#include "ui/fenetre.h"

namespace kelvandir::ui {

namespace {
bool nomValide(std::string_view nom) {
    // Only letters, digits and underscores, at least one of them.
    return !nom.empty() && std::all_of(nom.begin(), nom.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

bool egauxSansCasse(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// "Frm" gives a window only, "Frm.Cmd" adds a control with the index left at its default, and
// "Frm.Cmd(3)" sets index 3. Everything after the first dot belongs to the control part.
std::optional<Reference> analyserReference(std::string_view texte) {
    Reference r;
    const std::size_t point = texte.find('.');
    r.fenetre = std::string(texte.substr(0, point));
    if (!nomValide(r.fenetre)) return std::nullopt;
    if (point == std::string_view::npos) return r;
    std::string_view reste = texte.substr(point + 1);
    const std::size_t parenthese = reste.find('(');
    r.controle = std::string(reste.substr(0, parenthese));
    if (!nomValide(r.controle)) return std::nullopt;
    if (parenthese == std::string_view::npos) return r;
    std::string_view index = reste.substr(parenthese + 1);
    // At least one digit and a closing parenthesis that ends the text: "Cmd()" and "Cmd(1)x" are
    // rejected.
    if (index.size() < 2 || index.back() != ')') return std::nullopt;
    index.remove_suffix(1);
    // Digits only, so no sign and no negative index. The six-digit limit keeps stoi within int
    // range.
    if (!std::all_of(index.begin(), index.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
        index.size() > 6)
        return std::nullopt;
    r.index = std::stoi(std::string(index));
    return r;
}

void Formulaires::enregistrer(Fenetre& fenetre) {
    // A window with the same exact name replaces the earlier entry in place; surEnregistrement
    // fires either way.
    for (Fenetre*& f : fenetres_) {
        if (f->Name() == fenetre.Name()) {
            f = &fenetre;
            if (surEnregistrement) surEnregistrement(fenetre);
            return;
        }
    }
    fenetres_.push_back(&fenetre);
    if (surEnregistrement) surEnregistrement(fenetre);
}

void Formulaires::retirer(Fenetre& fenetre) {
    fenetres_.erase(std::remove(fenetres_.begin(), fenetres_.end(), &fenetre), fenetres_.end());
}

Fenetre* Formulaires::chercher(std::string_view nom) const {
    for (Fenetre* f : fenetres_)
        if (f->Name() == nom) return f;
    for (Fenetre* f : fenetres_)
        if (egauxSansCasse(f->Name(), nom)) return f;
    return nullptr;
}

Controle* Formulaires::resoudre(const Reference& reference) const {
    Fenetre* f = chercher(reference.fenetre);
    if (f == nullptr) return nullptr;
    // An empty control name resolves to the window itself.
    if (reference.controle.empty()) return f;
    return f->Chercher(reference.controle, reference.index);
}

Controle* Formulaires::resoudre(std::string_view reference) const {
    const auto r = analyserReference(reference);
    // Text that does not parse resolves to null.
    return r ? resoudre(*r) : nullptr;
}

}  // namespace kelvandir::ui
