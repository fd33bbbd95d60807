// Simple controls: the events their property changes fire and their headless key handling.
#include "ui/controles.h"

#include <algorithm>

#include "core/utf8.h"
#include "ui/fenetre.h"
#include "ui/touches.h"

namespace kelvandir::ui {

// Controle::Caption reports no change, so the comparison is done here first. Change then fires
// only when the caption really differs.
void Etiquette::Caption(const std::string& texte) {
    if (texte == Controle::Caption()) return;
    Controle::Caption(texte);
    Change();
}

void Etiquette::BorderStyle(int b) { changer(bordure_, b, Propriete::Style); }

void Etiquette::Alignment(Alignement a) { changer(alignement_, a, Propriete::Style); }

void Etiquette::Change() {
    if (onChange) onChange();
}

bool Bouton::Default() const { return fenetre().boutonParDefaut() == this; }

// Each role is a single pointer in the window, so at most one button holds Default and at most one
// holds Cancel.
void Bouton::Default(bool v) { tenirRole(fenetre().defaut_, v); }

bool Bouton::Cancel() const { return fenetre().boutonAnnuler() == this; }

void Bouton::Cancel(bool v) { tenirRole(fenetre().annuler_, v); }

// If A is the default and B.Default(true) is called, B takes the role and both are sent Style.
// A.Default(false) while B holds the role returns at once. B.Default(false) leaves the role empty.
void Bouton::tenirRole(Bouton*& titulaire, bool v) {
    Bouton* ancien = titulaire;
    if (v == (ancien == this)) return;
    titulaire = v ? this : nullptr;
    // The button that loses the role is redrawn too.
    if (ancien && ancien != this) ancien->notifier(Propriete::Style);
    notifier(Propriete::Style);
}

void Bouton::Picture(const std::string& chemin) { changer(image_, chemin, Propriete::Image); }

void Bouton::toucheParDefaut(int, int caractere) {
    if (caractere == ' ') Click();
}

void CaseACocher::Value(int v) {
    // Any non-zero value is stored as 1. Click fires only on a real change, so Value(2) on a
    // checked box does nothing.
    if (changer(valeur_, v != 0 ? 1 : 0, Propriete::Valeur)) Click();
}

void CaseACocher::toucheParDefaut(int, int caractere) {
    if (caractere == ' ') Value(1 - valeur_);
}

// Value(false) clears only this button and does not click. Value(true) unsets every option button
// in the same container without clicking them, then clicks this one even when it was already set.
void BoutonOption::Value(bool v) {
    if (!v) {
        changer(valeur_, false, Propriete::Valeur);
        return;
    }
    if (Parent() != nullptr) {
        for (Controle* frere : Parent()->enfants()) {
            if (frere != this && frere->genre() == Genre::BoutonOption) {
                auto* option = static_cast<BoutonOption*>(frere);
                option->changer(option->valeur_, false, Propriete::Valeur);
            }
        }
    }
    changer(valeur_, true, Propriete::Valeur);
    Click();
}

void BoutonOption::toucheParDefaut(int, int caractere) {
    if (caractere == ' ') Value(true);
}

void ZoneTexte::Text(const std::string& texte) {
    // When a maximum length is set, the stored text is utf8::debut(texte, longueurMax_). Change
    // follows the notice, and only when the stored text changed.
    if (changer(texte_, longueurMax_ > 0 ? utf8::debut(texte, longueurMax_) : texte,
                Propriete::Texte))
        Change();
}

// Negative values become 0, and Text treats 0 as no limit.
void ZoneTexte::MaxLength(int n) { changer(longueurMax_, std::max(0, n), Propriete::Style); }

void ZoneTexte::Locked(bool v) { changer(verrouille_, v, Propriete::Style); }

void ZoneTexte::MultiLine(bool v) { changer(multiLigne_, v, Propriete::Style); }

void ZoneTexte::ScrollBars(Defilement d) { changer(defilement_, d, Propriete::Style); }

void ZoneTexte::Alignment(Alignement a) { changer(alignement_, a, Propriete::Style); }

void ZoneTexte::Change() {
    if (onChange) onChange();
}

// All edits go through Text, so truncation and Change apply as for a programmatic set. Other
// control characters (below 32) and every key on a locked box are ignored. With a maximum of 3 and
// "abc" stored, typing 'd' is dropped.
void ZoneTexte::toucheParDefaut(int, int caractere) {
    if (verrouille_) return;
    std::string nouveau = texte_;
    if (caractere == Touche::RetourArriere) {
        utf8::retirerDernier(nouveau);
    } else if (caractere == '\r') {
        if (!multiLigne_) return;
        nouveau += "\r\n";
    } else if (caractere >= 32) {
        if (longueurMax_ > 0 && utf8::longueur(texte_) >= longueurMax_) return;
        utf8::ajouter(nouveau, caractere);
    } else {
        return;
    }
    Text(nouveau);
}

void Image::Picture(const std::string& chemin) { changer(chemin_, chemin, Propriete::Image); }

void Image::Stretch(bool v) { changer(etire_, v, Propriete::Image); }

void Image::Dessin(std::vector<Trace> traces) {
    changer(dessin_, std::move(traces), Propriete::Image);
}

void BarreDefilement::Min(int v) {
    // Raising Min above the current value pulls the value up through Value, which fires Change.
    // For example, with a value of 5, Min(10) leaves 10.
    if (changer(min_, v, Propriete::Valeur) && valeur_ < min_) Value(min_);
}

void BarreDefilement::Max(int v) {
    if (changer(max_, v, Propriete::Valeur) && valeur_ > max_) Value(max_);
}

void BarreDefilement::Value(int v) {
    // std::clamp needs its low bound not above its high bound, so the bounds are ordered first.
    // With min 100 and max 0, Value(150) stores 100.
    if (changer(valeur_, std::clamp(v, std::min(min_, max_), std::max(min_, max_)),
                Propriete::Valeur))
        Change();
}

void BarreDefilement::SmallChange(int v) { changer(petitPas_, v, Propriete::Valeur); }

void BarreDefilement::LargeChange(int v) { changer(grandPas_, v, Propriete::Valeur); }

void BarreDefilement::Change() {
    if (onChange) onChange();
}

void Minuterie::Interval(int ms) {
    // Every call to Interval restarts the count, even when it passes the interval already set.
    ecoule_ = 0;
    changer(intervalle_, std::max(0, ms), Propriete::Minuterie);
}

void Minuterie::Timer() {
    if (onTimer) onTimer();
}

void Minuterie::avancer(int ms) {
    // Bounded so that a 1 ms timer advanced by a long time cannot run away.
    constexpr int tropDeTops = 1'000'000;
    int restant = ms;
    // Each pass either stores the leftover time or fires one tick. With interval 100, ecoule_ 30
    // and ms 250, the passes leave 180 and then 80, firing twice, and end with ecoule_ at 80. The
    // loop stops if a handler disables the timer or sets its interval to 0.
    for (int tops = 0; tops < tropDeTops && Enabled() && intervalle_ > 0; ++tops) {
        const int avantTop = intervalle_ - ecoule_;
        // Because the test is a strict <, time that exactly reaches the interval fires the tick.
        if (restant < avantTop) {
            ecoule_ += restant;
            return;
        }
        restant -= avantTop;
        ecoule_ = 0;
        Timer();
    }
}

void AvancerMinuteries(Fenetre& fenetre, int ms) {
    // The loop runs over a copy of the list, so a control that a handler adds during the pass does
    // not disturb the iteration.
    const std::vector<Controle*> controles = fenetre.controles();
    for (Controle* c : controles)
        if (c->genre() == Genre::Minuterie) static_cast<Minuterie*>(c)->avancer(ms);
}

}  // namespace kelvandir::ui
