// Runs a script through the real windows and the Qt binding, as a user would: clicks, keys and
// typing become Qt events on the widgets. One command a line; a line or a word starting with
// "#" (not "#n") begins a comment; controls are named Form.Control or Form.Control(i):
//
//   click X            dblclick X          mousemove X
//   key X K            K: one character, or {Enter} {Escape} {Delete} {Plus} {Minus} {Tab}
//                      {Backspace} {Space} {Up} {Down} {Left} {Right}
//   text X "value"     the box emptied, the value typed (KeyPress filters apply), focus leaves
//   select X "entry"   select X #n      (lists, drop-down lists; a grid's row)
//   check X 0|1        (check box; option button with 1)
//   dice v1 v2 …       the next De draws return these faces (the program's hook)
//   print X            "X: text"; lists and grids one line per entry or cell, "*" marks the
//                      selected entry or the current cell; line breaks are written \n
//   state X            "X: enabled=1 visible=1 checked=- index=-": enabled and visible as the
//                      user sees them (containers and window included), checked for check
//                      boxes and option buttons, index for lists (ListIndex), grids (Row) and
//                      scroll bars (Value); "-" where it does not apply
//   capture DIR        PNG + JSON of every shown window (capture.h)
//   shown              "fenêtres affichées: A B …": the toolkit's top-level windows shown now,
//                      by name, in alphabetical order (none: "fenêtres affichées:")
//   wait MS            lets MS milliseconds of events and timers run
//   answer R           the next message box answers R (Oui, Non, OK, Annuler); a box with no
//                      answer waiting answers OK, or Oui; every box prints "message: text"
//   answer "path"      the next file dialog chooses this path; a dialog with no path waiting is
//                      cancelled; every dialog prints "fichier: title"
// X may name a window alone (key, click, print, state). Acting on a control needs its window
// shown and the control visible and enabled, as for a user; a list is chosen with select.
// Quoted values double a quote inside ("un ""mot"""). A wait of the program (the combat's
// pause) runs the next lines until it ends. The first error stops the script with
// "ligne N : reason".
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "ui/services.h"

class QWidget;
class QPoint;

namespace kelvandir::ui {
class Controle;
class Formulaires;
}  // namespace kelvandir::ui

namespace kelvandir::ui::qt {

class LiaisonQt;
class ServicesQt;

class Automate {
public:
    Automate(Formulaires& formulaires, LiaisonQt& liaison, ServicesQt& services,
             std::ostream& sortie);
    Automate(const Automate&) = delete;
    Automate& operator=(const Automate&) = delete;

    // Receives `dice v1 v2 …`: the program makes its next De draws return these faces;
    // `origine` names the script line in error texts.
    std::function<void(const std::vector<int>& faces, const std::string& origine)> surDes;
    // Checked after each command: a non-empty text (a scripted face that did not fit the die
    // thrown) stops the script with "ligne N : " + text.
    std::function<std::string()> erreurDes;

    // Runs the script; 0 when it ran to its end (or the program ended), 1 at the first error.
    int executer(std::istream& script);
    int executerTexte(const std::string& script);
    // 1 as well when the file cannot be read.
    int executerFichier(const std::string& chemin);

private:
    struct Mot {
        std::string texte;
        bool entreGuillemets = false;
    };
    using Mots = std::vector<Mot>;

    // A verb of the scripts: its name, its syntax (the error text when the count of words after
    // it is wrong), that count (−1: one or more) and what it does with the line's words (the
    // verb itself is word 0).
    struct Verbe {
        const char* nom;
        const char* syntaxe;
        int arguments;
        void (*executer)(Automate& automate, const Mots& mots);
    };
    static const Verbe verbes_[];

    void executerLigne(std::size_t numero);
    bool decouper(const std::string& ligne, Mots& mots);
    bool attendre(const std::function<bool()>& condition);
    Reponse repondre(const std::string& texte, Boutons boutons);
    // Reports "ligne N : raison" and stops the line and the script.
    [[noreturn]] void erreur(const std::string& raison);

    Controle* controle(const Mot& mot, bool pourAgir);
    std::string nom(const Controle& c) const;
    QWidget* widgetSaisie(Controle& c);
    void donnerFocus(Controle& c);
    void cliquer(QWidget* w, const QPoint& p, bool doubleClic = false);
    void toucher(QWidget* w, int codeTouche, int caractere);

    void cliquerControle(Controle& c);
    void doubleCliquerControle(Controle& c);
    void survoler(Controle& c);
    void toucheControle(Controle& c, const Mot& cle);
    void taper(Controle& c, const std::string& valeur);
    void choisir(Controle& c, const Mot& choix);
    void cocher(Controle& c, const std::string& valeur);
    void fixerValeur(Controle& c, const std::string& valeur);
    void afficher(Controle& c);
    void etat(Controle& c);
    void des(const Mots& faces);
    void capturer(const std::string& dossier);
    void fenetresAffichees();
    void patienter(const std::string& duree);
    void prevoirReponse(const Mot& reponse);
    std::optional<std::string> repondreFichier(const std::string& titre);

    Formulaires& formulaires_;
    LiaisonQt& liaison_;
    ServicesQt& services_;
    std::ostream& sortie_;
    std::vector<std::string> lignes_;
    std::size_t prochaine_ = 0;
    std::size_t courante_ = 0;
    bool echec_ = false;
    std::deque<Reponse> reponses_;
    std::deque<std::string> fichiers_;
    unsigned long long horloge_ = 1;
};

}  // namespace kelvandir::ui::qt
