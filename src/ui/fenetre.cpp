// Windows and panels: life cycle (Initialize once, Activate on each showing), closing through
// QueryUnload, focus, key routing to the default and cancel buttons, look-up by name.
#include "ui/fenetre.h"

#include <algorithm>
#include <cctype>

#include "core/utf8.h"
#include "ui/controles.h"
#include "ui/services.h"
#include "ui/touches.h"

namespace kelvandir::ui {

// Shared by every window; cleared when the active window is hidden or destroyed, so ActiveForm
// never returns a destroyed window.
Fenetre* Fenetre::active_ = nullptr;

Fenetre::Fenetre(std::string nom) : Conteneur(std::move(nom)) {
    fenetre_ = this;
    visible_ = false;  // until Show()
}

Fenetre::~Fenetre() {
    if (active_ == this) active_ = nullptr;
    // The controls (members of the derived window) are already gone; the binding drops the
    // window's own widgets now.
    if (observateur_) observateur_->controleRetire(*this);
    observateur_ = nullptr;
}

void Fenetre::BorderStyle(StyleBordure b) { changer(bordure_, b, Propriete::Style); }

void Fenetre::MinButton(bool v) { changer(boutonMin_, v, Propriete::Style); }

void Fenetre::MaxButton(bool v) { changer(boutonMax_, v, Propriete::Style); }

void Fenetre::ControlBox(bool v) { changer(menuSysteme_, v, Propriete::Style); }

void Fenetre::ShowInTaskbar(bool v) { changer(barreDesTaches_, v, Propriete::Style); }

void Fenetre::Load() {
    // The charge_ flag makes Initialize run once, however often Load or Show is called.
    if (charge_) return;
    charge_ = true;
    Initialize();
}

void Fenetre::Show() {
    // Initialize runs before the window becomes visible, and Activate fires last, only when the
    // window was not already active.
    Load();
    Controle::Visible(true);
    Activer();
}

void Fenetre::Hide() {
    Controle::Visible(false);
    // Hiding the active window leaves no active window; no other window takes its place here.
    if (active_ == this) active_ = nullptr;
}

void Fenetre::Visible(bool v) {
    if (v)
        Show();
    else
        Hide();
}

bool Fenetre::Fermer(int mode) {
    // Any nonzero Cancel keeps the window as it is and reports that it did not close.
    if (QueryUnload(mode) != 0) return false;
    Hide();
    return true;
}

void Fenetre::Activer() {
    // Showing an already active window again fires no second Activate.
    if (active_ == this) return;
    active_ = this;
    Activate();
}

Fenetre* Fenetre::ActiveForm() { return active_; }

void Fenetre::Initialize() {
    if (onInitialize) onInitialize();
}

void Fenetre::Activate() {
    if (onActivate) onActivate();
}

int Fenetre::QueryUnload(int mode) {
    // Cancel starts at 0, so with no handler the window may always close.
    int annuler = 0;
    if (onQueryUnload) onQueryUnload(annuler, mode);
    return annuler;
}

void Fenetre::donnerFocus(Controle* c) {
    // Setting the same control again fires no events. focus_ changes before LostFocus and GotFocus
    // fire, so both handlers already see the new ActiveControl.
    if (c == focus_) return;
    Controle* precedent = focus_;
    focus_ = c;
    if (c) c->notifier(Propriete::Focus);
    if (precedent) precedent->LostFocus();
    if (c) c->GotFocus();
}

void Fenetre::focusRecu(Controle& c) { donnerFocus(&c); }

void Fenetre::focusPerdu(Controle& c) {
    if (focus_ == &c) donnerFocus(nullptr);
}

void Fenetre::FocusSuivant() {
    auto it = std::find(controles_.begin(), controles_.end(), focus_);
    // The search starts just after the focused control, or at 0 when there is none, and wraps.
    // With 5 controls and the focus at 3, it tries 4, 0, 1, 2; the focused one is excluded.
    const std::size_t depart = it == controles_.end() ? 0 : (it - controles_.begin()) + 1;
    const std::size_t n = controles_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Controle* c = controles_[(depart + k) % n];
        if (c != focus_ && c->peutRecevoirFocus() && c->actifEffectif() &&
            c->visibleDansFenetre()) {
            donnerFocus(c);
            return;
        }
    }
    // Nothing else can take the focus (or the window has no controls): the focus is cleared, which
    // fires LostFocus.
    donnerFocus(nullptr);
}

void Fenetre::oublier(Controle* c) {
    // Also clears the focus and the default and cancel roles, so no pointer outlives the control.
    controles_.erase(std::remove(controles_.begin(), controles_.end(), c), controles_.end());
    if (focus_ == c) focus_ = nullptr;
    if (defaut_ == c) defaut_ = nullptr;
    if (annuler_ == c) annuler_ = nullptr;
}

namespace {
bool memeNomSansCasse(std::string_view a, std::string_view b) {
    // Compares byte by byte with tolower, so only single-byte letters match across case.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

Controle* Fenetre::Chercher(std::string_view nom, int index) const {
    // An exact match wins over a case-insensitive one: with both "Cmd" and "cmd" present, "cmd"
    // finds the latter. The index must match in both passes.
    for (Controle* c : controles_)
        if (c->Name() == nom && c->Index() == index) return c;
    for (Controle* c : controles_)
        if (memeNomSansCasse(c->Name(), nom) && c->Index() == index) return c;
    return nullptr;
}

bool Fenetre::traiterTouche(int& codeTouche, int shift, int& caractere) {
    auto utilisable = [](const Bouton* b) {
        return b != nullptr && b->actifEffectif() && b->Visible();
    };
    // Escape reaches the cancel button before the focused control sees the key.
    if (codeTouche == Touche::Echap && utilisable(annuler_)) {
        annuler_->Click();
        return true;
    }
    if (codeTouche == Touche::Entree) {
        // Enter on a focused button clicks that button, even when another one is the default.
        if (focus_ != nullptr && focus_->genre() == Genre::Bouton) {
            focus_->Click();
            return true;
        }
        const bool zoneMultiLigne = focus_ != nullptr && focus_->genre() == Genre::ZoneTexte &&
                                    static_cast<ZoneTexte*>(focus_)->MultiLine();
        // In a multi-line text box Enter falls through to KeyDown and KeyPress instead of clicking
        // the default button.
        if (!zoneMultiLigne && utilisable(defaut_)) {
            defaut_->Click();
            return true;
        }
    }
    // With no focused control, the window itself receives KeyDown and KeyPress.
    Controle& cible = focus_ ? *focus_ : static_cast<Controle&>(*this);
    codeTouche = cible.KeyDown(codeTouche, shift);
    if (caractere != 0) {
        caractere = cible.KeyPress(caractere);
        // A KeyPress handler that returns 0 swallows the character, so toucheParDefaut is never
        // called.
        if (caractere == 0) return true;
    }
    return false;
}

void Fenetre::Touche(int codeTouche, int shift) {
    // The character is derived from the key and the shift state; the key code and character may
    // then be changed by the handlers.
    int caractere = Touche::caractereDeTouche(codeTouche, shift);
    if (traiterTouche(codeTouche, shift, caractere)) return;
    if (focus_) focus_->toucheParDefaut(codeTouche, caractere);
}

void Fenetre::Taper(std::string_view texte) {
    for (std::size_t i = 0; i < texte.size();) {
        // utf8::suivant advances i past a whole multi-byte sequence, so each character is one key
        // press.
        int caractere = utf8::suivant(texte, i);
        int codeTouche = Touche::toucheDeCaractere(caractere);
        // Shift is set only for ASCII capitals.
        const int shift = (caractere >= 'A' && caractere <= 'Z') ? maj::Shift : 0;
        if (traiterTouche(codeTouche, shift, caractere)) continue;
        if (focus_) focus_->toucheParDefaut(codeTouche, caractere);
    }
}

void Fenetre::Saisir(ZoneTexte& zone, std::string_view texte) {
    zone.SetFocus();
    // When the box could not take the focus, nothing is emptied or typed.
    if (!zone.aLeFocus()) return;
    // Emptied first, so the typed text replaces the old contents.
    zone.Text("");
    Taper(texte);
    // Moving on fires LostFocus on the box, as the user leaving it would.
    FocusSuivant();
}

void Panneau::BorderStyle(int b) { changer(bordure_, b, Propriete::Style); }

void CentrerFenetre(Fenetre& fenetre) {
    const Ecran& ecran = *services().ecran;
    // Integer halves of the spare room: a 1024-pixel screen and a 400-pixel window give x = 312. A
    // window larger than the screen gets a negative position.
    fenetre.Move((ecran.largeur() - fenetre.Width()) / 2, (ecran.hauteur() - fenetre.Height()) / 2,
                 fenetre.Width(), fenetre.Height());
}

}  // namespace kelvandir::ui
