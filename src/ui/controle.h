// The base of every control of the model: name and index, rectangle, flags, colours, font,
// the events every control shares, and the container that holds controls in z-order.
// A control is a named member of its window; it registers itself with its container and its
// window when constructed, so windows never list their controls by hand.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/geometrie.h"

namespace kelvandir::ui {

class Conteneur;
class Fenetre;
class Controle;

enum class Genre {
    Fenetre,
    Panneau,
    Cadre,
    Etiquette,
    Bouton,
    CaseACocher,
    BoutonOption,
    ZoneTexte,
    Liste,
    ListeDeroulante,
    Grille,
    Minuterie,
    BarreDefilement,
    Image
};

// The kind as a short lower-case word ("bouton", "liste"…), used by captures and scripts.
const char* nomGenre(Genre genre);

// What changed on a control; the Qt binding copies just that part to the widget.
enum class Propriete {
    Libelle,    // caption
    Texte,      // text of a text box or an editable drop-down list
    Geometrie,  // rectangle
    Visible,
    Actif,  // enabled
    Couleurs,
    Police,
    InfoBulle,
    Valeur,         // check box, option button, scroll bar value and bounds
    Style,          // border, alignment, default/cancel, read-only, max length, multi-selection…
    Entrees,        // all entries of a list replaced or cleared
    EntreeAjoutee,  // a = index
    EntreeRetiree,  // a = index
    EntreeModifiee,  // a = index
    Selection,       // list index or selected flags
    Dimensions,      // grid rows/columns/widths/alignments/row height
    Cellule,         // a = row, b = column (text or colours)
    CelluleCourante,
    OrdreZ,
    Focus,
    Minuterie,  // interval or enabled of a timer
    Image,
    Repeindre  // "paint now" (Refresh)
};

struct Changement {
    Propriete propriete;
    int a = -1;
    int b = -1;
};

// Told of every change to the controls of a window (the Qt binding implements it).
class ObservateurFenetre {
public:
    virtual ~ObservateurFenetre() = default;
    virtual void changement(Controle& controle, const Changement& changement) = 0;
    virtual void controleAjoute(Controle& controle) = 0;
    virtual void controleRetire(Controle& controle) = 0;
};

// Shift-state bits passed with keys and mouse events.
namespace maj {
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
}  // namespace maj

// Properties use the toolkit's names the window descriptions are written with (Caption, Text,
// Enabled, ListIndex…): a getter `X()` and a setter `X(valeur)`. Setting a property to the
// value it already has changes nothing and fires nothing, except where a control says so.
class Controle {
public:
    // Registers the control with `parent` (on top of its siblings) and with its window. The
    // window must outlive the control (members and arrays of the window do).
    Controle(Conteneur& parent, std::string nom, int index = -1);
    Controle(const Controle&) = delete;
    Controle& operator=(const Controle&) = delete;
    virtual ~Controle();

    virtual Genre genre() const = 0;
    const std::string& Name() const { return nom_; }
    // Index within a control array, −1 for a lone control.
    int Index() const { return index_; }
    // "Cmd_Jet(3)" for an array element, "Cmd_Has" otherwise.
    std::string nomComplet() const;
    // The container; null for a window (or for a control whose container was destroyed first).
    Conteneur* Parent() const { return parent_; }
    Fenetre& fenetre() const { return *fenetre_; }

    // Rectangle in pixels, relative to the container.
    int Left() const { return rect_.x; }
    int Top() const { return rect_.y; }
    int Width() const { return rect_.largeur; }
    int Height() const { return rect_.hauteur; }
    void Left(int v);
    void Top(int v);
    void Width(int v);
    void Height(int v);
    void Move(int gauche, int haut, int largeur, int hauteur);
    const Rectangle& rectangle() const { return rect_; }
    // The rectangle in the window's inner coordinates.
    Rectangle rectangleDansFenetre() const;

    bool Visible() const { return visible_; }
    virtual void Visible(bool v);
    // Own flag and every container's up to (not including) the window.
    bool visibleDansFenetre() const;
    bool Enabled() const { return actif_; }
    void Enabled(bool v);
    // Own flag and every container's, the window included: whether the user can reach it.
    bool actifEffectif() const;

    Couleur ForeColor() const { return avantPlan_; }
    void ForeColor(Couleur c);
    Couleur BackColor() const { return arrierePlan_; }
    void BackColor(Couleur c);
    const Police& Font() const { return police_; }
    void Font(const Police& p);
    void FontSize(double taille);
    void FontBold(bool gras);
    void FontName(const std::string& nom);
    // A fixed-pitch face, for lists whose lines are aligned in columns.
    void FontFixe(bool fixe);
    const std::string& ToolTipText() const { return infoBulle_; }
    void ToolTipText(const std::string& texte);
    // Free use by the window, as in the toolkit.
    std::string Tag;

    // The layout check leaves this control alone (its children are still checked): a
    // background picture under other controls, panels stacked on purpose.
    bool DispositionLibre() const { return dispositionLibre_; }
    void DispositionLibre(bool v) { dispositionLibre_ = v; }

    // Gives the focus to the control: LostFocus on the previous one, then GotFocus. Ignored for a
    // control that cannot take the focus (a label, a disabled or hidden control).
    void SetFocus();
    bool aLeFocus() const;
    virtual bool peutRecevoirFocus() const { return false; }
    // 0 brings the control to the front of its siblings, 1 sends it to the back.
    void ZOrder(int position = 0);
    // Paints the control now (the binding repaints its widget at once).
    void Refresh();

    // The caption or text shown by the control, as captures and scripts print it.
    virtual std::string texteAffiche() const { return libelle_; }

    // Events. A handler may be empty. The methods fire the event as the user would and are what
    // tests call: `frm.cmd_sui.Click()`.
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    // The key code may be set to 0 by the handler.
    std::function<void(int& KeyCode, int Shift)> onKeyDown;
    // The character code may be changed, or set to 0 to discard the key.
    std::function<void(int& KeyAscii)> onKeyPress;
    std::function<void(int Button, int Shift, int X, int Y)> onMouseMove;

    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    // Returns the key code left by the handler (0 = cancelled).
    int KeyDown(int codeTouche, int shift = 0);
    // Returns the character code left by the handler (0 = discarded).
    int KeyPress(int caractere);
    void MouseMove(int bouton = 0, int shift = 0, int x = 0, int y = 0);

    // What the control does with a key its window and handlers let through, without a toolkit:
    // a text box takes the character, a button answers the space bar… (headless typing).
    virtual void toucheParDefaut(int codeTouche, int caractere);

protected:
    // The window itself: no container.
    explicit Controle(std::string nom);

    const std::string& Caption() const { return libelle_; }
    virtual void Caption(const std::string& texte);
    void notifier(Propriete propriete, int a = -1, int b = -1);
    // The setters' common step: stores `valeur` in `champ` and tells the binding of
    // `propriete` (with `a`, `b`). Returns false, without a notice, when the value was there.
    template <class T, class V>
    bool changer(T& champ, V&& valeur, Propriete propriete, int a = -1, int b = -1) {
        if (champ == valeur) return false;
        champ = std::forward<V>(valeur);
        notifier(propriete, a, b);
        return true;
    }

private:
    friend class Conteneur;
    friend class Fenetre;

    // Font() with one field of the font changed.
    template <class T>
    void changerPolice(T Police::*champ, T valeur) {
        Police p = police_;
        p.*champ = std::move(valeur);
        Font(p);
    }

    std::string nom_;
    int index_ = -1;
    Conteneur* parent_ = nullptr;
    Fenetre* fenetre_ = nullptr;
    Rectangle rect_;
    bool visible_ = true;
    bool actif_ = true;
    Couleur avantPlan_;
    Couleur arrierePlan_;
    Police police_;
    std::string infoBulle_;
    std::string libelle_;
    bool dispositionLibre_ = false;
};

// A control that holds others (window, panel, frame). Its children are kept back to front.
class Conteneur : public Controle {
public:
    using Controle::Controle;
    ~Conteneur() override;

    // Children from the back to the front.
    const std::vector<Controle*>& enfants() const { return enfants_; }

private:
    friend class Controle;
    std::vector<Controle*> enfants_;
};

}  // namespace kelvandir::ui
