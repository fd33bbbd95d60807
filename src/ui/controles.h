// The simple controls of the model: labels, buttons, check boxes, option buttons, text boxes,
// pictures, scroll bars and timers. Lists and grids have their own headers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/controle.h"

namespace kelvandir::ui {

// A label. Setting its caption fires Change, as the toolkit's labels do.
class Etiquette : public Controle {
public:
    using Controle::Controle;
    Genre genre() const override { return Genre::Etiquette; }
    using Controle::Caption;
    void Caption(const std::string& texte) override;
    // 0 none, 1 a thin sunken border.
    int BorderStyle() const { return bordure_; }
    void BorderStyle(int b);
    Alignement Alignment() const { return alignement_; }
    void Alignment(Alignement a);

    std::function<void()> onChange;
    void Change();

private:
    int bordure_ = 0;
    Alignement alignement_ = Alignement::Gauche;
};

// A command button, possibly with a picture. One button of a window may be the default button
// (Enter) and one the cancel button (Escape, even when it lies outside the visible area).
class Bouton : public Controle {
public:
    using Controle::Controle;
    Genre genre() const override { return Genre::Bouton; }
    using Controle::Caption;
    void Caption(const std::string& texte) override { Controle::Caption(texte); }
    bool Default() const;
    void Default(bool v);
    bool Cancel() const;
    void Cancel(bool v);
    // Path of a picture file shown on the button; empty for none.
    const std::string& Picture() const { return image_; }
    void Picture(const std::string& chemin);

    bool peutRecevoirFocus() const override { return true; }
    void toucheParDefaut(int codeTouche, int caractere) override;

private:
    // Makes this button the window's `titulaire` (default or cancel button), or no longer.
    void tenirRole(Bouton*& titulaire, bool v);
    std::string image_;
};

// A check box; Value is 0 or 1. Setting a different value fires Click.
class CaseACocher : public Controle {
public:
    using Controle::Controle;
    Genre genre() const override { return Genre::CaseACocher; }
    using Controle::Caption;
    void Caption(const std::string& texte) override { Controle::Caption(texte); }
    int Value() const { return valeur_; }
    void Value(int v);

    bool peutRecevoirFocus() const override { return true; }
    void toucheParDefaut(int codeTouche, int caractere) override;

private:
    int valeur_ = 0;
};

// An option button, grouped with the other option buttons of its container: setting Value to
// true clears the others (without events) and fires Click, every time.
class BoutonOption : public Controle {
public:
    using Controle::Controle;
    Genre genre() const override { return Genre::BoutonOption; }
    using Controle::Caption;
    void Caption(const std::string& texte) override { Controle::Caption(texte); }
    bool Value() const { return valeur_; }
    void Value(bool v);

    bool peutRecevoirFocus() const override { return true; }
    void toucheParDefaut(int codeTouche, int caractere) override;

private:
    bool valeur_ = false;
};

// Scroll bar policy of a text box or a grid.
enum class Defilement { Aucun = 0, Horizontal = 1, Vertical = 2, Les2 = 3 };

// A text box. Setting a different text fires Change. Line ends of a multi-line box are
// carriage return + line feed in Text(), whatever the toolkit uses.
class ZoneTexte : public Controle {
public:
    using Controle::Controle;
    Genre genre() const override { return Genre::ZoneTexte; }
    const std::string& Text() const { return texte_; }
    // Cut to MaxLength characters when there is one.
    void Text(const std::string& texte);
    // 0 = no limit; counted in characters.
    int MaxLength() const { return longueurMax_; }
    void MaxLength(int n);
    // Read-only.
    bool Locked() const { return verrouille_; }
    void Locked(bool v);
    // Chosen when the window is built (the binding picks its widget then).
    bool MultiLine() const { return multiLigne_; }
    void MultiLine(bool v);
    Defilement ScrollBars() const { return defilement_; }
    void ScrollBars(Defilement d);
    Alignement Alignment() const { return alignement_; }
    void Alignment(Alignement a);

    std::function<void()> onChange;
    void Change();

    std::string texteAffiche() const override { return texte_; }
    bool peutRecevoirFocus() const override { return true; }
    // Headless typing: the character is added at the end, Backspace removes the last one.
    void toucheParDefaut(int codeTouche, int caractere) override;

private:
    std::string texte_;
    int longueurMax_ = 0;
    bool verrouille_ = false;
    bool multiLigne_ = false;
    Defilement defilement_ = Defilement::Aucun;
    Alignement alignement_ = Alignement::Gauche;
};

// A shape the program draws on a picture, in the picture's own pixels: a filled rectangle, a
// line from (x, y) to (x + largeur, y + hauteur), or a text whose top left is (x, y).
struct Trace {
    enum class Forme { Rectangle, Ligne, Texte };
    Forme forme = Forme::Rectangle;
    Rectangle r;
    Couleur couleur = couleurs::Noir;
    std::string texte;
    bool operator==(const Trace&) const = default;
};

// A picture (from a file), stretched to the control or drawn at its own size, with the shapes
// the program draws over it (a chart), painted in order.
class Image : public Controle {
public:
    using Controle::Controle;
    Genre genre() const override { return Genre::Image; }
    const std::string& Picture() const { return chemin_; }
    void Picture(const std::string& chemin);
    bool Stretch() const { return etire_; }
    void Stretch(bool v);
    // Replaces the drawing at once (one repaint); an empty list clears it, as Cls does.
    const std::vector<Trace>& Dessin() const { return dessin_; }
    void Dessin(std::vector<Trace> traces);
    void Cls() { Dessin({}); }

private:
    std::string chemin_;
    bool etire_ = true;
    std::vector<Trace> dessin_;
};

// A scroll bar. Setting a different value (kept within Min…Max) fires Change.
class BarreDefilement : public Controle {
public:
    BarreDefilement(Conteneur& parent, std::string nom, int index = -1, bool vertical = false)
        : Controle(parent, std::move(nom), index), vertical_(vertical) {}
    Genre genre() const override { return Genre::BarreDefilement; }
    bool vertical() const { return vertical_; }
    int Min() const { return min_; }
    void Min(int v);
    int Max() const { return max_; }
    void Max(int v);
    int Value() const { return valeur_; }
    void Value(int v);
    int SmallChange() const { return petitPas_; }
    void SmallChange(int v);
    int LargeChange() const { return grandPas_; }
    void LargeChange(int v);

    std::function<void()> onChange;
    void Change();

    bool peutRecevoirFocus() const override { return true; }

private:
    bool vertical_;
    int min_ = 0;
    int max_ = 32767;
    int valeur_ = 0;
    int petitPas_ = 1;
    int grandPas_ = 1;
};

// A timer: while enabled with a positive interval it fires Timer every Interval milliseconds.
// The binding runs it on a real clock; headless tests advance it by hand.
class Minuterie : public Controle {
public:
    using Controle::Controle;
    Genre genre() const override { return Genre::Minuterie; }
    int Interval() const { return intervalle_; }
    // Restarts the count.
    void Interval(int ms);

    std::function<void()> onTimer;
    void Timer();

    // Headless clock: `ms` milliseconds pass; Timer fires once per elapsed interval (the
    // handler may change the interval or disable the timer meanwhile).
    void avancer(int ms);

private:
    friend class Controle;
    int intervalle_ = 0;
    int ecoule_ = 0;
};

// Advances every timer of the window by `ms` milliseconds (headless tests).
void AvancerMinuteries(class Fenetre& fenetre, int ms);

}  // namespace kelvandir::ui
