// Base control and container: registration, properties, common events.
#include "ui/controle.h"

#include <algorithm>
#include <cstdio>

#include "ui/controles.h"
#include "ui/fenetre.h"

namespace kelvandir::ui {

const char* nomGenre(Genre genre) {
    switch (genre) {
        case Genre::Fenetre:
            return "fenetre";
        case Genre::Panneau:
            return "panneau";
        case Genre::Cadre:
            return "cadre";
        case Genre::Etiquette:
            return "etiquette";
        case Genre::Bouton:
            return "bouton";
        case Genre::CaseACocher:
            return "case";
        case Genre::BoutonOption:
            return "option";
        case Genre::ZoneTexte:
            return "texte";
        case Genre::Liste:
            return "liste";
        case Genre::ListeDeroulante:
            return "combo";
        case Genre::Grille:
            return "grille";
        case Genre::Minuterie:
            return "minuterie";
        case Genre::BarreDefilement:
            return "defilement";
        case Genre::Image:
            return "image";
    }
    // Reached only by a value outside the listed enumerators, such as an integer cast to Genre.
    // Because the switch has no default, compiler switch warnings can flag a kind added to Genre
    // but missing here.
    return "?";
}

// Maps 0 to 15 onto a fixed 16-colour palette, and any other number to palette[0]. For example,
// qb(12) gives rgb(255, 0, 0), while qb(16) and qb(-1) both give rgb(0, 0, 0).
Couleur Couleur::qb(int n) {
    static constexpr Couleur palette[16] = {
        Couleur::rgb(0, 0, 0),      Couleur::rgb(0, 0, 128),     Couleur::rgb(0, 128, 0),
        Couleur::rgb(0, 128, 128),  Couleur::rgb(128, 0, 0),     Couleur::rgb(128, 0, 128),
        Couleur::rgb(128, 128, 0),  Couleur::rgb(192, 192, 192), Couleur::rgb(128, 128, 128),
        Couleur::rgb(0, 0, 255),    Couleur::rgb(0, 255, 0),     Couleur::rgb(0, 255, 255),
        Couleur::rgb(255, 0, 0),    Couleur::rgb(255, 0, 255),   Couleur::rgb(255, 255, 0),
        Couleur::rgb(255, 255, 255)};
    return n >= 0 && n < 16 ? palette[n] : palette[0];
}

// A system colour is written as the word "systeme" whatever valeur_ holds. Otherwise valeur_ is
// printed as '#' and at least six lower-case hex digits, and the buffer holds '#', six digits and
// the terminating null.
std::string Couleur::texte() const {
    if (systeme_) return "systeme";
    char tampon[8];
    std::snprintf(tampon, sizeof tampon, "#%06x", static_cast<unsigned>(valeur_));
    return tampon;
}

// The window sets fenetre_ to itself once it is constructed.
Controle::Controle(std::string nom) : nom_(std::move(nom)) {}

// The window comes from the parent, so a control always joins its container's window. Appending to
// enfants_ puts it at the front, since children are kept back to front. It is listed in the
// window's controles_ at the same time.
Controle::Controle(Conteneur& parent, std::string nom, int index)
    : nom_(std::move(nom)), index_(index), parent_(&parent), fenetre_(&parent.fenetre()) {
    parent.enfants_.push_back(this);
    fenetre_->controles_.push_back(this);
    // The binding hears of the new control from Fenetre::annoncer() or its first change: the
    // derived part is not built yet here.
}

// The observer hears of the removal before anything is unlinked, so it can still read the
// control's name and parent. The control then leaves its siblings and finally the window.
Controle::~Controle() {
    if (fenetre_ == this) return;  // the window itself
    if (auto* o = fenetre_->observateur()) o->controleRetire(*this);
    if (parent_ != nullptr) {  // null when the container was destroyed first
        auto& freres = parent_->enfants_;
        freres.erase(std::remove(freres.begin(), freres.end(), this), freres.end());
    }
    fenetre_->oublier(this);
}

// ~Conteneur runs before the container's own ~Controle, so the container still leaves its parent
// after releasing its children.
Conteneur::~Conteneur() {
    // Children declared before their container outlive it: they forget it.
    for (Controle* c : enfants_) c->parent_ = nullptr;
}

std::string Controle::nomComplet() const {
    return index_ < 0 ? nom_ : nom_ + "(" + std::to_string(index_) + ")";
}

// With no observer on the window, a setter only stores the value, and no notice is kept for later.
void Controle::notifier(Propriete propriete, int a, int b) {
    if (auto* o = fenetre_->observateur()) o->changement(*this, Changement{propriete, a, b});
}

// Each single-edge setter goes through Move with the other three fields unchanged. The size is
// therefore clamped the same way, and a single Geometrie notice is sent.
void Controle::Left(int v) { Move(v, rect_.y, rect_.largeur, rect_.hauteur); }
void Controle::Top(int v) { Move(rect_.x, v, rect_.largeur, rect_.hauteur); }
void Controle::Width(int v) { Move(rect_.x, rect_.y, v, rect_.hauteur); }
void Controle::Height(int v) { Move(rect_.x, rect_.y, rect_.largeur, v); }

// Position may be negative, but width and height are clamped to 0, so Move(5, 5, -3, 10) stores a
// width of 0. Nothing is sent when the clamped rectangle equals the stored one.
void Controle::Move(int gauche, int haut, int largeur, int hauteur) {
    changer(rect_, Rectangle{gauche, haut, std::max(0, largeur), std::max(0, hauteur)},
            Propriete::Geometrie);
}

// Adds the offset of each container except the window, because the loop stops at the container
// with no parent. For example, a button at (10, 5) in a panel at (100, 40) comes to (110, 45).
Rectangle Controle::rectangleDansFenetre() const {
    if (parent_ == nullptr) return {0, 0, rect_.largeur, rect_.hauteur};
    Rectangle r = rect_;
    for (const Conteneur* p = parent_; p != nullptr && p->parent_ != nullptr; p = p->parent_) {
        r.x += p->rect_.x;
        r.y += p->rect_.y;
    }
    return r;
}

void Controle::Visible(bool v) { changer(visible_, v, Propriete::Visible); }

// The window's own visible_ is never read here, because the loop stops at the first control
// without a parent.
bool Controle::visibleDansFenetre() const {
    if (parent_ == nullptr) return visible_;
    for (const Controle* c = this; c != nullptr && c->parent_ != nullptr; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Controle::Enabled(bool v) {
    // Without this return, setting a timer to the state it already has would still reset its
    // elapsed count.
    if (v == actif_) return;
    // A timer switched on or off starts counting its interval afresh.
    if (genre() == Genre::Minuterie) static_cast<Minuterie*>(this)->ecoule_ = 0;
    changer(actif_, v, Propriete::Actif);
}

// Unlike visibility, this loop includes the window's own flag. The window's flag is read once more
// through fenetre_, which also covers a control whose container was destroyed.
bool Controle::actifEffectif() const {
    for (const Controle* c = this; c != nullptr; c = c->parent_)
        if (!c->actif_) return false;
    return fenetre_->actif_;
}

void Controle::ForeColor(Couleur c) { changer(avantPlan_, c, Propriete::Couleurs); }

void Controle::BackColor(Couleur c) { changer(arrierePlan_, c, Propriete::Couleurs); }

void Controle::Font(const Police& p) { changer(police_, p, Propriete::Police); }

// Each font setter copies the whole font and changes one field through Font. Setting a field to
// its current value therefore sends nothing.
void Controle::FontSize(double taille) { changerPolice(&Police::taille, taille); }
void Controle::FontBold(bool gras) { changerPolice(&Police::gras, gras); }
void Controle::FontName(const std::string& nom) { changerPolice(&Police::nom, nom); }
void Controle::FontFixe(bool fixe) { changerPolice(&Police::fixe, fixe); }

void Controle::ToolTipText(const std::string& texte) {
    changer(infoBulle_, texte, Propriete::InfoBulle);
}

void Controle::Caption(const std::string& texte) { changer(libelle_, texte, Propriete::Libelle); }

void Controle::SetFocus() {
    if (!peutRecevoirFocus() || !actifEffectif() || !visibleDansFenetre()) return;
    fenetre_->donnerFocus(this);
}

bool Controle::aLeFocus() const { return fenetre_->ActiveControl() == this; }

// Position 0 moves the control to the end of enfants_, which is the front. Any other number, not
// only 1, moves it to the start. OrdreZ is sent even when the order did not change.
void Controle::ZOrder(int position) {
    if (parent_ == nullptr) return;
    auto& freres = parent_->enfants_;
    auto it = std::find(freres.begin(), freres.end(), this);
    if (it == freres.end()) return;
    freres.erase(it);
    if (position == 0)
        freres.push_back(this);
    else
        freres.insert(freres.begin(), this);
    notifier(Propriete::OrdreZ, position);
}

// This goes straight to notifier rather than through changer, so every call is sent.
void Controle::Refresh() { notifier(Propriete::Repeindre); }

void Controle::Click() {
    if (onClick) onClick();
}
void Controle::DblClick() {
    if (onDblClick) onDblClick();
}
void Controle::GotFocus() {
    if (onGotFocus) onGotFocus();
}
void Controle::LostFocus() {
    if (onLostFocus) onLostFocus();
}

// The handler receives codeTouche by reference. The value returned is what the handler left, or
// the key unchanged when there is no handler.
int Controle::KeyDown(int codeTouche, int shift) {
    if (onKeyDown) onKeyDown(codeTouche, shift);
    return codeTouche;
}

int Controle::KeyPress(int caractere) {
    if (onKeyPress) onKeyPress(caractere);
    return caractere;
}

void Controle::MouseMove(int bouton, int shift, int x, int y) {
    if (onMouseMove) onMouseMove(bouton, shift, x, y);
}

// A control that does not override this ignores every key in headless typing.
void Controle::toucheParDefaut(int, int) {}

}  // namespace kelvandir::ui
