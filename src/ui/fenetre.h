// Windows and panels of the control model. A window of the program derives from `Fenetre`, holds
// its controls as named members and sets their handlers in its constructor:
//
//   class FrmQuit : public ui::Fenetre {
//   public:
//       FrmQuit() : Fenetre("frm_quit") {
//           Caption("Quitter");
//           cmd_und.onClick = [this] { Hide(); };
//       }
//       ui::Etiquette Lbl_q{*this, "Lbl_q"};
//       ui::Bouton cmd_und{*this, "cmd_und"};
//   };
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controle.h"

namespace kelvandir::ui {

class Bouton;
class ZoneTexte;

enum class StyleBordure { Aucune, Fixe, Redimensionnable, DialogueFixe };

// Why a window is asked to close, as QueryUnload receives it.
enum ModeFermeture {
    vbFormControlMenu = 0,  // the window manager's close (the title bar's cross)
    vbFormCode = 1,         // the program's own request
    vbAppWindows = 2,
    vbAppTaskManager = 3
};

// A top-level window. Its rectangle is its inner area on the screen. It is created once; Load()
// runs its Initialize handler the first time, Show() loads it if needed, shows it and fires
// Activate when it was not the active window, Hide() only hides it.
class Fenetre : public Conteneur {
public:
    explicit Fenetre(std::string nom);
    ~Fenetre() override;
    Genre genre() const override { return Genre::Fenetre; }

    using Controle::Caption;
    void Caption(const std::string& texte) override { Controle::Caption(texte); }

    StyleBordure BorderStyle() const { return bordure_; }
    void BorderStyle(StyleBordure b);
    bool MinButton() const { return boutonMin_; }
    void MinButton(bool v);
    bool MaxButton() const { return boutonMax_; }
    void MaxButton(bool v);
    // The system menu and the close box.
    bool ControlBox() const { return menuSysteme_; }
    void ControlBox(bool v);
    bool ShowInTaskbar() const { return barreDesTaches_; }
    void ShowInTaskbar(bool v);

    // Runs Initialize once; later calls do nothing.
    void Load();
    bool charge() const { return charge_; }
    void Show();
    void Hide();
    // Visible(true) is Show(), Visible(false) is Hide().
    void Visible(bool v) override;
    using Controle::Visible;
    // Asks the window to close: QueryUnload, then Hide() unless the handler cancelled.
    // Returns whether the window closed. The binding routes the window manager's close here
    // with vbFormControlMenu.
    bool Fermer(int mode = vbFormCode);

    // Makes this the active window; Activate fires when it was not.
    void Activer();
    // The active window (the last one shown), or null.
    static Fenetre* ActiveForm();

    // The control that has the focus, or null.
    Controle* ActiveControl() const { return focus_; }
    // The focus moves to the next control that can take it, in creation order; when there is
    // none it simply leaves the current control (LostFocus).
    void FocusSuivant();
    Bouton* boutonParDefaut() const { return defaut_; }
    Bouton* boutonAnnuler() const { return annuler_; }

    // Every control of the window, in creation order (the tab order).
    const std::vector<Controle*>& controles() const { return controles_; }
    // The control named `nom` (exact name first, then ignoring case) with index `index`
    // (−1 for a lone control); null when there is none.
    Controle* Chercher(std::string_view nom, int index = -1) const;

    // Form-level handling of one key, shared by the headless model and the binding: Escape
    // clicks the cancel button, Enter clicks a focused button or the default button (not from
    // a multi-line text box); otherwise the focused control (or the window) gets KeyDown, then
    // KeyPress when the key makes a character. Returns true when the key was consumed; false
    // when the control should still process it, with the (possibly changed) codes.
    bool traiterTouche(int& codeTouche, int shift, int& caractere);
    // Headless: presses one key (Touche:: codes) as the user would, including the control's own
    // processing (a text box takes the character).
    void Touche(int codeTouche, int shift = 0);
    // Headless: types each character of UTF-8 `texte` into the focused control.
    void Taper(std::string_view texte);
    // Headless: the user enters `texte` in `zone`: focus, the box emptied, the text typed
    // (KeyPress filters apply), then the focus leaves.
    void Saisir(ZoneTexte& zone, std::string_view texte);

    // Used by the binding when the user moves the focus: fire GotFocus/LostFocus once.
    void focusRecu(Controle& c);
    void focusPerdu(Controle& c);

    // Tells the binding of a control created after the window was bound (Tableau::Charger
    // does it).
    void annoncer(Controle& c) {
        if (observateur_) observateur_->controleAjoute(c);
    }

    // The binding observing this window, or null.
    ObservateurFenetre* observateur() const { return observateur_; }
    void observer(ObservateurFenetre* o) { observateur_ = o; }

    std::function<void()> onInitialize;
    std::function<void()> onActivate;
    std::function<void(int& Cancel, int UnloadMode)> onQueryUnload;
    void Initialize();
    void Activate();
    // Fires QueryUnload; returns the Cancel value the handler left (0 = may close).
    int QueryUnload(int mode);

private:
    friend class Controle;
    friend class Bouton;

    void donnerFocus(Controle* c);
    void oublier(Controle* c);
    static Fenetre* active_;

    StyleBordure bordure_ = StyleBordure::Fixe;
    bool boutonMin_ = false;
    bool boutonMax_ = false;
    bool menuSysteme_ = true;
    bool barreDesTaches_ = true;
    bool charge_ = false;
    Controle* focus_ = nullptr;
    Bouton* defaut_ = nullptr;
    Bouton* annuler_ = nullptr;
    std::vector<Controle*> controles_;
    ObservateurFenetre* observateur_ = nullptr;
};

// A panel: a plain container with an optional raised border and a caption.
class Panneau : public Conteneur {
public:
    using Conteneur::Conteneur;
    Genre genre() const override { return Genre::Panneau; }
    using Controle::Caption;
    void Caption(const std::string& texte) override { Controle::Caption(texte); }
    // 0 none, 1 a raised border.
    int BorderStyle() const { return bordure_; }
    void BorderStyle(int b);

private:
    int bordure_ = 1;
};

// A frame: a panel drawn as a titled box. Option buttons are grouped by their container.
class Cadre : public Panneau {
public:
    using Panneau::Panneau;
    Genre genre() const override { return Genre::Cadre; }
};

// Centres the window on the screen (the screen service gives the size).
void CentrerFenetre(Fenetre& fenetre);

}  // namespace kelvandir::ui
