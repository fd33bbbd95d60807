// Simple controls: the events their property changes fire and their headless key handling.
#include "ui/controles.h"

#include <algorithm>

#include "ui/fenetre.h"
#include "ui/touches.h"
#include "core/utf8.h"

namespace kelvandir::ui {

void Etiquette::Caption(const std::string& texte) {
    if (texte == Controle::Caption()) return;
    Controle::Caption(texte);
    Change();
}

void Etiquette::BorderStyle(int b) {
    if (b == bordure_) return;
    bordure_ = b;
    notifier(Propriete::Style);
}

void Etiquette::Alignment(Alignement a) {
    if (a == alignement_) return;
    alignement_ = a;
    notifier(Propriete::Style);
}

void Etiquette::Change() {
    if (onChange) onChange();
}

bool Bouton::Default() const { return fenetre().boutonParDefaut() == this; }

void Bouton::Default(bool v) {
    Fenetre& f = fenetre();
    Bouton* ancien = f.defaut_;
    if (v == (ancien == this)) return;
    f.defaut_ = v ? this : nullptr;
    if (ancien && ancien != this) ancien->notifier(Propriete::Style);
    notifier(Propriete::Style);
}

bool Bouton::Cancel() const { return fenetre().boutonAnnuler() == this; }

void Bouton::Cancel(bool v) {
    Fenetre& f = fenetre();
    Bouton* ancien = f.annuler_;
    if (v == (ancien == this)) return;
    f.annuler_ = v ? this : nullptr;
    if (ancien && ancien != this) ancien->notifier(Propriete::Style);
    notifier(Propriete::Style);
}

void Bouton::Picture(const std::string& chemin) {
    if (chemin == image_) return;
    image_ = chemin;
    notifier(Propriete::Image);
}

void Bouton::toucheParDefaut(int, int caractere) {
    if (caractere == ' ') Click();
}

void CaseACocher::Value(int v) {
    v = v != 0 ? 1 : 0;
    if (v == valeur_) return;
    valeur_ = v;
    notifier(Propriete::Valeur);
    Click();
}

void CaseACocher::toucheParDefaut(int, int caractere) {
    if (caractere == ' ') Value(1 - valeur_);
}

void BoutonOption::Value(bool v) {
    if (!v) {
        if (!valeur_) return;
        valeur_ = false;
        notifier(Propriete::Valeur);
        return;
    }
    if (Parent() != nullptr) {
        for (Controle* frere : Parent()->enfants()) {
            if (frere != this && frere->genre() == Genre::BoutonOption) {
                auto* option = static_cast<BoutonOption*>(frere);
                if (option->valeur_) {
                    option->valeur_ = false;
                    option->notifier(Propriete::Valeur);
                }
            }
        }
    }
    if (!valeur_) {
        valeur_ = true;
        notifier(Propriete::Valeur);
    }
    Click();
}

void BoutonOption::toucheParDefaut(int, int caractere) {
    if (caractere == ' ') Value(true);
}

void ZoneTexte::Text(const std::string& texte) {
    std::string nouveau = longueurMax_ > 0 ? utf8::debut(texte, longueurMax_) : texte;
    if (nouveau == texte_) return;
    texte_ = std::move(nouveau);
    notifier(Propriete::Texte);
    Change();
}

void ZoneTexte::MaxLength(int n) {
    n = std::max(0, n);
    if (n == longueurMax_) return;
    longueurMax_ = n;
    notifier(Propriete::Style);
}

void ZoneTexte::Locked(bool v) {
    if (v == verrouille_) return;
    verrouille_ = v;
    notifier(Propriete::Style);
}

void ZoneTexte::MultiLine(bool v) {
    if (v == multiLigne_) return;
    multiLigne_ = v;
    notifier(Propriete::Style);
}

void ZoneTexte::ScrollBars(Defilement d) {
    if (d == defilement_) return;
    defilement_ = d;
    notifier(Propriete::Style);
}

void ZoneTexte::Alignment(Alignement a) {
    if (a == alignement_) return;
    alignement_ = a;
    notifier(Propriete::Style);
}

void ZoneTexte::Change() {
    if (onChange) onChange();
}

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

void Image::Picture(const std::string& chemin) {
    if (chemin == chemin_) return;
    chemin_ = chemin;
    notifier(Propriete::Image);
}

void Image::Stretch(bool v) {
    if (v == etire_) return;
    etire_ = v;
    notifier(Propriete::Image);
}

void BarreDefilement::Min(int v) {
    if (v == min_) return;
    min_ = v;
    notifier(Propriete::Valeur);
    if (valeur_ < min_) Value(min_);
}

void BarreDefilement::Max(int v) {
    if (v == max_) return;
    max_ = v;
    notifier(Propriete::Valeur);
    if (valeur_ > max_) Value(max_);
}

void BarreDefilement::Value(int v) {
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (v == valeur_) return;
    valeur_ = v;
    notifier(Propriete::Valeur);
    Change();
}

void BarreDefilement::SmallChange(int v) {
    if (v == petitPas_) return;
    petitPas_ = v;
    notifier(Propriete::Valeur);
}

void BarreDefilement::LargeChange(int v) {
    if (v == grandPas_) return;
    grandPas_ = v;
    notifier(Propriete::Valeur);
}

void BarreDefilement::Change() {
    if (onChange) onChange();
}

void Minuterie::Interval(int ms) {
    ms = std::max(0, ms);
    ecoule_ = 0;
    if (ms == intervalle_) return;
    intervalle_ = ms;
    notifier(Propriete::Minuterie);
}

void Minuterie::Timer() {
    if (onTimer) onTimer();
}

void Minuterie::avancer(int ms) {
    // Bounded so that a 1 ms timer advanced by a long time cannot run away.
    constexpr int tropDeTops = 1'000'000;
    int restant = ms;
    for (int tops = 0; tops < tropDeTops && Enabled() && intervalle_ > 0; ++tops) {
        const int avantTop = intervalle_ - ecoule_;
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
    const std::vector<Controle*> controles = fenetre.controles();
    for (Controle* c : controles)
        if (c->genre() == Genre::Minuterie) static_cast<Minuterie*>(c)->avancer(ms);
}

}  // namespace kelvandir::ui
