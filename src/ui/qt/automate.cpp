// The script runner: each command becomes Qt events on the bound widgets, so the script goes
// through the same paths as a user.
#include "ui/qt/automate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <algorithm>
#include <cctype>
#include <ostream>
#include <sstream>

#include "core/fichiers.h"
#include "core/utf8.h"
#include "ui/collation.h"
#include "ui/controles.h"
#include "ui/fenetre.h"
#include "ui/formulaires.h"
#include "ui/grille.h"
#include "ui/listes.h"
#include "ui/qt/capture.h"
#include "ui/qt/liaison_qt.h"
#include "ui/qt/services_qt.h"
#include "ui/qt/touches_qt.h"
#include "ui/touches.h"

namespace kelvandir::ui::qt {

namespace {

// Stops the current line: the message is already reported.
struct Arret {};

// Flattens a text onto one output line. CRLF and LF each become the two characters backslash and
// n, so "a\r\nb" prints as a\nb. A lone CR is kept.
std::string sansFinDeLigne(std::string texte) {
    std::string r;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') continue;
        if (texte[i] == '\n')
            r += "\\n";
        else
            r += texte[i];
    }
    return r;
}

// Only spaces are trimmed, not tabs.
std::string sansEspacesFinaux(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Accepts an optional sign followed by digits only. The 9-character limit keeps std::stoi from
// overflowing an int. An empty text or a sign alone is rejected, and "+12" gives 12.
bool entier(const std::string& t, int& valeur) {
    if (t.empty() || t.size() > 9) return false;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) return false;
    for (std::size_t k = i; k < t.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
    valeur = std::stoi(t);
    return true;
}

struct CleNommee {
    const char* nom;
    int code;
};
// The named keys the key command accepts, matched exactly, case included. Any other key word must
// be a single character.
constexpr CleNommee clesNommees[] = {
    {"{Enter}", Touche::Entree},
    {"{Escape}", Touche::Echap},
    {"{Delete}", Touche::Suppr},
    {"{Plus}", Touche::Plus},
    {"{Minus}", Touche::Moins},
    {"{Tab}", Touche::Tab},
    {"{Backspace}", Touche::RetourArriere},
    {"{Space}", Touche::Espace},
    {"{Up}", Touche::Haut},
    {"{Down}", Touche::Bas},
    {"{Left}", Touche::Gauche},
    {"{Right}", Touche::Droite},
};

}  // namespace

Automate::Automate(Formulaires& formulaires, LiaisonQt& liaison, ServicesQt& services,
                   std::ostream& sortie)
    : formulaires_(formulaires), liaison_(liaison), services_(services), sortie_(sortie) {}

int Automate::executerTexte(const std::string& script) {
    std::istringstream flux(script);
    return executer(flux);
}

// An unreadable file is reported and returns 1 without running any line.
int Automate::executerFichier(const std::string& chemin) {
    const std::optional<std::string> texte = LireFichier(chemin);
    if (!texte) {
        sortie_ << "script illisible : " << chemin << std::endl;
        return 1;
    }
    return executerTexte(*texte);
}

// Every line is read before any runs, so attendre can run later lines while an earlier line is
// still waiting. A trailing CR from CRLF scripts is dropped.
int Automate::executer(std::istream& script) {
    lignes_.clear();
    for (std::string ligne; std::getline(script, ligne);) {
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        lignes_.push_back(ligne);
    }
    prochaine_ = 0;
    echec_ = false;
    reponses_.clear();
    fichiers_.clear();

    // For the run, waits, message boxes and file dialogs are answered by the script. The previous
    // hooks are put back once the loop ends.
    auto attenteAvant = services_.piloteAttente;
    auto messageAvant = services_.piloteMessage;
    auto fichierAvant = services_.piloteFichier;
    services_.piloteAttente = [this](const std::function<bool()>& c) { return attendre(c); };
    services_.piloteMessage = [this](const std::string& texte, const std::string&, Boutons b) {
        return repondre(texte, b);
    };
    services_.piloteFichier = [this](const std::string& titre) { return repondreFichier(titre); };
    // prochaine_ advances before the line runs, so lines run nested inside attendre continue from
    // the next one and are not run twice. The loop stops at the first failure or when the program
    // ends.
    while (prochaine_ < lignes_.size() && !echec_ && !services_.termine())
        executerLigne(prochaine_++);
    services_.piloteAttente = attenteAvant;
    services_.piloteMessage = messageAvant;
    services_.piloteFichier = fichierAvant;
    sortie_.flush();
    return echec_ ? 1 : 0;
}

// Reached while a line is still running, when the program waits on a condition: the following
// lines run here, nested, until the condition turns false. It returns false when the script ran
// out, failed or the program ended while still waiting.
bool Automate::attendre(const std::function<bool()>& condition) {
    // The program waits (the combat's pause): the script goes on from here until it ends.
    while (condition()) {
        if (echec_ || services_.termine() || prochaine_ >= lignes_.size()) return false;
        executerLigne(prochaine_++);
    }
    return true;
}

// Every box is printed. A queued answer is consumed even when the box has no button for it.
Reponse Automate::repondre(const std::string& texte, Boutons boutons) {
    sortie_ << "message: " << sansFinDeLigne(texte) << "\n";
    if (!reponses_.empty()) {
        const Reponse r = reponses_.front();
        reponses_.pop_front();
        // An answer the box has no button for is dropped: the box gets its default.
        const auto possibles = ReponsesPossibles(boutons);
        if (std::ranges::find(possibles, r) != possibles.end()) return r;
    }
    return ReponseParDefaut(boutons);
}

// With no queued path the dialog gets nullopt, as when the user cancels it.
std::optional<std::string> Automate::repondreFichier(const std::string& titre) {
    sortie_ << "fichier: " << titre << "\n";
    if (fichiers_.empty()) return std::nullopt;
    std::string chemin = fichiers_.front();
    fichiers_.pop_front();
    return chemin;
}

// Prints the 1-based number of the current line, marks the run failed and throws Arret up to
// executerLigne. Nothing after a call to erreur runs, which is why callers can use the value they
// just checked.
void Automate::erreur(const std::string& raison) {
    sortie_ << "ligne " << courante_ + 1 << " : " << raison << std::endl;
    echec_ = true;
    throw Arret{};
}

// Splits on white space. A quoted word may hold spaces, and a doubled quote inside it gives one
// quote. A # starts a comment unless a digit follows, so #3 stays a word for select. It returns
// false for an unclosed quote. For example, `select X "a ""b"""` gives select, X and a "b".
bool Automate::decouper(const std::string& ligne, Mots& mots) {
    std::size_t i = 0;
    while (i < ligne.size()) {
        if (std::isspace(static_cast<unsigned char>(ligne[i]))) {
            ++i;
            continue;
        }
        if (ligne[i] == '#' &&
            (i + 1 >= ligne.size() || !std::isdigit(static_cast<unsigned char>(ligne[i + 1]))))
            return true;  // a comment to the end of the line
        Mot mot;
        if (ligne[i] == '"') {
            mot.entreGuillemets = true;
            ++i;
            for (;;) {
                if (i >= ligne.size()) return false;
                if (ligne[i] == '"') {
                    if (i + 1 < ligne.size() && ligne[i + 1] == '"') {
                        mot.texte += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                mot.texte += ligne[i++];
            }
            // The closing quote must end the word, so "ab"c is rejected.
            if (i < ligne.size() && !std::isspace(static_cast<unsigned char>(ligne[i])))
                return false;
        } else {
            while (i < ligne.size() && !std::isspace(static_cast<unsigned char>(ligne[i])))
                mot.texte += ligne[i++];
        }
        mots.push_back(std::move(mot));
    }
    return true;
}

// The count of words after a verb that takes one or more.
constexpr int unOuPlus = -1;

// Each entry holds the verb, the usage shown on a syntax error, the count of words after it and
// its action. Acting verbs look up their control with pourAgir true, so it must be shown and
// enabled; print and state only read.
const Automate::Verbe Automate::verbes_[] = {
    {"click", "click X", 1,
     [](Automate& a, const Mots& m) { a.cliquerControle(*a.controle(m[1], true)); }},
    {"dblclick", "dblclick X", 1,
     [](Automate& a, const Mots& m) { a.doubleCliquerControle(*a.controle(m[1], true)); }},
    {"mousemove", "mousemove X", 1,
     [](Automate& a, const Mots& m) { a.survoler(*a.controle(m[1], true)); }},
    {"key", "key X K", 2,
     [](Automate& a, const Mots& m) { a.toucheControle(*a.controle(m[1], true), m[2]); }},
    {"text", "text X \"valeur\"", 2,
     [](Automate& a, const Mots& m) { a.taper(*a.controle(m[1], true), m[2].texte); }},
    {"select", "select X \"entrée\" ou select X #n", 2,
     [](Automate& a, const Mots& m) { a.choisir(*a.controle(m[1], true), m[2]); }},
    {"check", "check X 0|1", 2,
     [](Automate& a, const Mots& m) { a.cocher(*a.controle(m[1], true), m[2].texte); }},
    {"value", "value X n", 2,
     [](Automate& a, const Mots& m) { a.fixerValeur(*a.controle(m[1], true), m[2].texte); }},
    {"dice", "dice v1 v2 …", unOuPlus, [](Automate& a, const Mots& m) { a.des(m); }},
    {"print", "print X", 1,
     [](Automate& a, const Mots& m) { a.afficher(*a.controle(m[1], false)); }},
    {"state", "state X", 1, [](Automate& a, const Mots& m) { a.etat(*a.controle(m[1], false)); }},
    {"capture", "capture DOSSIER", 1, [](Automate& a, const Mots& m) { a.capturer(m[1].texte); }},
    {"shown", "shown", 0, [](Automate& a, const Mots&) { a.fenetresAffichees(); }},
    {"wait", "wait MS", 1, [](Automate& a, const Mots& m) { a.patienter(m[1].texte); }},
    {"answer", "answer Oui|Non|OK|Annuler", 1,
     [](Automate& a, const Mots& m) { a.prevoirReponse(m[1]); }},
};

void Automate::executerLigne(std::size_t numero) {
    // courante_ is saved and restored because lines nest through attendre. A nested line must not
    // leave its own number for the outer line's messages.
    const std::size_t precedente = courante_;
    courante_ = numero;
    try {
        Mots mots;
        // erreur throws Arret, caught below, so each failed check ends the line there.
        if (!decouper(lignes_[numero], mots)) erreur("guillemet non fermé ou mal placé");
        // Blank and comment-only lines run nothing.
        if (mots.empty()) {
            courante_ = precedente;
            return;
        }
        const auto verbe =
            std::ranges::find_if(verbes_, [&](const Verbe& v) { return mots[0].texte == v.nom; });
        if (verbe == std::end(verbes_)) erreur("commande inconnue « " + mots[0].texte + " »");
        const auto n = static_cast<int>(mots.size()) - 1;
        // unOuPlus requires at least one word after the verb. Any other verb needs exactly its
        // count.
        if (verbe->arguments == unOuPlus ? n == 0 : n != verbe->arguments)
            erreur(std::string("syntaxe : ") + verbe->syntaxe);
        verbe->executer(*this, mots);
        // Lets queued events run, so the command's effects are settled before the next line. This
        // is skipped once the program has ended.
        if (!services_.termine()) QCoreApplication::processEvents();
        // A non-empty text from erreurDes fails the line after the command has run.
        if (erreurDes) {
            const std::string e = erreurDes();
            if (!e.empty()) erreur(e);
        }
    } catch (const Arret&) {
    }
    courante_ = precedente;
}

// Every value is parsed before any is handed over, so one bad value hands over none. surDes also
// gets a label naming the script line.
void Automate::des(const Mots& mots) {
    std::vector<int> faces;
    for (std::size_t k = 1; k < mots.size(); ++k) {
        int v = 0;
        if (!entier(mots[k].texte, v))
            erreur("dice : « " + mots[k].texte + " » n'est pas un nombre");
        faces.push_back(v);
    }
    if (!surDes) erreur("dice : le programme ne fournit pas de dés programmables");
    surDes(faces, "dice de la ligne " + std::to_string(courante_ + 1));
}

void Automate::capturer(const std::string& dossier) {
    // One output line per captured window, or a single notice when no window is shown.
    const auto noms = capturerFenetresAffichees(liaison_, formulaires_, dossier);
    if (noms.empty()) sortie_ << "capture: aucune fenêtre affichée\n";
    for (const std::string& nomFenetre : noms)
        sortie_ << "capture: " << dossier << "/" << nomFenetre << ".png\n";
}

void Automate::fenetresAffichees() {
    // Asked of the toolkit, not of the models: a widget left shown behind the others counts.
    std::vector<std::string> noms;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) noms.push_back(w->objectName().toStdString());
    // Sorted, so the output does not depend on the toolkit's window order.
    std::sort(noms.begin(), noms.end());
    sortie_ << "fenêtres affichées:";
    for (const std::string& nom : noms) sortie_ << " " << nom;
    sortie_ << "\n";
}

// Keeps processing events until `ms` have passed, each call bounded by the time left. It stops
// early when the program ends, and wait 0 returns at once.
void Automate::patienter(const std::string& duree) {
    int ms = 0;
    if (!entier(duree, ms) || ms < 0) erreur("wait : durée invalide");
    QElapsedTimer chrono;
    chrono.start();
    while (chrono.elapsed() < ms && !services_.termine())
        QCoreApplication::processEvents(QEventLoop::AllEvents,
                                        static_cast<int>(ms - chrono.elapsed()));
}

// Unquoted words are Oui, Non, OK or Annuler in any case. They go to a queue separate from the
// file paths, so each kind of dialog takes only its own answers.
void Automate::prevoirReponse(const Mot& mot) {
    // A quoted word is the path a file dialog chooses.
    if (mot.entreGuillemets) {
        fichiers_.push_back(mot.texte);
        return;
    }
    const std::string& reponse = mot.texte;
    std::string r = reponse;
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    if (r == "oui")
        reponses_.push_back(Reponse::Oui);
    else if (r == "non")
        reponses_.push_back(Reponse::Non);
    else if (r == "ok")
        reponses_.push_back(Reponse::OK);
    else if (r == "annuler")
        reponses_.push_back(Reponse::Annuler);
    else
        erreur("answer : réponse inconnue « " + reponse + " »");
}

// Every failed check throws through erreur, so the pointer returned is never null. A Minuterie
// needs no widget. When pourAgir is set, the window must be shown and the control visible and
// effectively enabled.
Controle* Automate::controle(const Mot& mot, bool pourAgir) {
    const auto reference = analyserReference(mot.texte);
    if (!reference) erreur("référence invalide « " + mot.texte + " »");
    Controle* c = formulaires_.resoudre(*reference);
    if (c == nullptr) erreur("contrôle inconnu « " + mot.texte + " »");
    if (liaison_.widget(*c) == nullptr && c->genre() != Genre::Minuterie)
        erreur(mot.texte + " n'est pas lié à Qt");
    if (pourAgir) {
        if (!c->fenetre().Visible()) erreur(c->fenetre().Name() + " n'est pas affichée");
        if (!c->visibleDansFenetre()) erreur(mot.texte + " n'est pas visible");
        if (!c->actifEffectif()) erreur(mot.texte + " est désactivé");
    }
    return c;
}

// A window is named by itself, a control as Window.nomComplet().
std::string Automate::nom(const Controle& c) const {
    if (&c == &c.fenetre()) return c.Name();
    return c.fenetre().Name() + "." + c.nomComplet();
}

// An editable combo takes its keys through its line edit; any other control takes them directly.
QWidget* Automate::widgetSaisie(Controle& c) {
    QWidget* w = liaison_.widget(c);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        return combo->lineEdit();
    return w;
}

// Activates the window, then focuses the control, processing events after each step so the focus
// notices reach the model before the click or keys. A window, or a control that cannot take focus,
// stops after activation.
void Automate::donnerFocus(Controle& c) {
    QWidget* fenetre = liaison_.widget(c.fenetre());
    if (fenetre && !fenetre->isActiveWindow()) {
        fenetre->activateWindow();
        QCoreApplication::processEvents();
    }
    if (&c == &c.fenetre() || !c.peutRecevoirFocus()) return;
    QWidget* w = liaison_.widget(c);
    if (w && !w->hasFocus()) {
        w->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    // Without an active window Qt sends no focus events: the model is told directly.
    if (!c.aLeFocus()) c.fenetre().focusRecu(c);
}

// Press then release, in Qt's order; a double click adds DblClick and a second release. Each event
// gets a new, increasing timestamp.
void Automate::cliquer(QWidget* w, const QPoint& p, bool doubleClic) {
    const QPointF global = w->mapToGlobal(QPointF(p));
    auto envoyer = [&](QEvent::Type type, Qt::MouseButtons boutons) {
        QMouseEvent e(type, QPointF(p), global, Qt::LeftButton, boutons, Qt::NoModifier);
        e.setTimestamp(++horloge_);
        QApplication::sendEvent(w, &e);
    };
    // A handler may delete the widget, for example by closing its window, so later events go only
    // while it still exists.
    QPointer<QWidget> garde(w);
    envoyer(QEvent::MouseButtonPress, Qt::LeftButton);
    if (garde) envoyer(QEvent::MouseButtonRelease, Qt::NoButton);
    if (!doubleClic) return;
    if (garde) envoyer(QEvent::MouseButtonDblClick, Qt::LeftButton);
    if (garde) envoyer(QEvent::MouseButtonRelease, Qt::NoButton);
}

// A key press and release, built from the model's key code and character. Like clicks, they are
// guarded against the widget being deleted in between.
void Automate::toucher(QWidget* w, int codeTouche, int caractere) {
    const ToucheQt t = toucheQt(codeTouche, caractere);
    QPointer<QWidget> garde(w);
    QKeyEvent appui(QEvent::KeyPress, t.cle, t.modificateurs, t.texte);
    appui.setTimestamp(++horloge_);
    QApplication::sendEvent(w, &appui);
    if (!garde) return;
    QKeyEvent relache(QEvent::KeyRelease, t.cle, t.modificateurs, t.texte);
    relache.setTimestamp(++horloge_);
    QApplication::sendEvent(w, &relache);
}

namespace {

// Where a user clicks a widget: the box of a check box or an option button (a click beside a
// short caption does not toggle it), the middle of anything else.
QPoint pointDeClic(QWidget* w) {
    // The indicator's rectangle comes from the widget's style; when it is invalid or empty, the
    // click falls back to the centre.
    const bool caseACocher = qobject_cast<QCheckBox*>(w) != nullptr;
    if (caseACocher || qobject_cast<QRadioButton*>(w) != nullptr) {
        QStyleOptionButton option;
        option.initFrom(w);
        const QRect r = w->style()->subElementRect(
            caseACocher ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option,
            w);
        if (r.isValid() && !r.isEmpty()) return r.center();
    }
    return w->rect().center();
}

}  // namespace

// Lists are refused because select picks an entry. A grid is clicked on its current cell, or on
// the middle of its viewport when there is none, so the current cell does not move.
void Automate::cliquerControle(Controle& c) {
    if (c.genre() == Genre::Liste || c.genre() == Genre::ListeDeroulante)
        erreur("click : une liste se choisit avec select");
    donnerFocus(c);
    if (c.genre() == Genre::Grille) {
        auto* t = static_cast<QTableWidget*>(liaison_.widget(c));
        const QModelIndex index = t->currentIndex();
        QPoint p =
            index.isValid() ? t->visualRect(index).center() : t->viewport()->rect().center();
        cliquer(t->viewport(), p);
        return;
    }
    // Every other control is clicked on the widget liaison_.surface gives for it.
    QWidget* w = liaison_.surface(c);
    cliquer(w, pointDeClic(w));
}

void Automate::doubleCliquerControle(Controle& c) {
    donnerFocus(c);
    // Double-clicks the selected entry, or entry 0 when there is none. The entry is scrolled into
    // view first so its rectangle is on screen. An empty list fails.
    if (auto* lw = qobject_cast<QListWidget*>(liaison_.widget(c))) {
        if (lw->count() == 0) erreur("dblclick : " + nom(c) + " est vide");
        const int ligne = std::max(0, static_cast<ControleListe&>(c).ListIndex());
        lw->scrollToItem(lw->item(ligne));
        cliquer(lw->viewport(), lw->visualItemRect(lw->item(ligne)).center(), true);
        return;
    }
    if (auto* t = qobject_cast<QTableWidget*>(liaison_.widget(c))) {
        const QModelIndex index = t->currentIndex();
        QPoint p =
            index.isValid() ? t->visualRect(index).center() : t->viewport()->rect().center();
        cliquer(t->viewport(), p, true);
        return;
    }
    QWidget* w = liaison_.surface(c);
    cliquer(w, w->rect().center(), true);
}

// Sends a move with no button held at the middle of the control. No focus is given.
void Automate::survoler(Controle& c) {
    QWidget* w = liaison_.surface(c);
    const QPoint p = w->rect().center();
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    e.setTimestamp(++horloge_);
    QApplication::sendEvent(w, &e);
}

// A named key is tried first. Otherwise the word must be exactly one UTF-8 character, which
// becomes the key code: "ab" fails.
void Automate::toucheControle(Controle& c, const Mot& cle) {
    int code = 0;
    int caractere = 0;
    for (const CleNommee& k : clesNommees)
        if (cle.texte == k.nom) code = k.code;
    if (code == 0) {
        std::size_t i = 0;
        if (cle.texte.empty() || (caractere = utf8::suivant(cle.texte, i), i != cle.texte.size()))
            erreur("key : touche inconnue « " + cle.texte + " »");
        code = Touche::toucheDeCaractere(caractere);
    }
    donnerFocus(c);
    // For the window itself, keys go to whatever widget has focus inside it, or to the window
    // widget when nothing there has focus. For a control, they go to its input widget.
    QWidget* cible = QApplication::focusWidget();
    QWidget* fenetre = liaison_.widget(c.fenetre());
    const bool focusDansFenetre = cible && fenetre && fenetre->isAncestorOf(cible);
    if (&c != &c.fenetre() || !focusDansFenetre)
        cible = &c == &c.fenetre() ? fenetre : widgetSaisie(c);
    toucher(cible, code, caractere);
}

// Only text boxes and editable combos accept text. The old text is selected and erased with one
// Backspace (skipped when nothing is shown), each character is sent as a key, then Tab leaves.
void Automate::taper(Controle& c, const std::string& valeur) {
    const bool combo = c.genre() == Genre::ListeDeroulante &&
                       static_cast<ListeDeroulante&>(c).Style() == StyleListe::Modifiable;
    if (c.genre() != Genre::ZoneTexte && !combo)
        erreur("text : " + nom(c) + " n'est pas une zone de texte");
    donnerFocus(c);
    QWidget* w = widgetSaisie(c);
    if (auto* ligne = qobject_cast<QLineEdit*>(w)) ligne->selectAll();
    if (auto* zone = qobject_cast<QPlainTextEdit*>(w)) zone->selectAll();
    if (!c.texteAffiche().empty()) toucher(w, Touche::RetourArriere, 0);
    for (std::size_t i = 0; i < valeur.size();) {
        const int caractere = utf8::suivant(valeur, i);
        toucher(w, Touche::toucheDeCaractere(caractere), caractere);
    }
    // The focus leaves, as when the user moves on with Tab.
    toucher(w, Touche::Tab, 0);
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() == w) w->clearFocus();
    // Without an active window Qt sends no focus-out, so the model is told directly.
    if (c.aLeFocus()) c.fenetre().focusPerdu(c);
}

void Automate::choisir(Controle& c, const Mot& choix) {
    int index = -1;
    // Only an unquoted #n is a number; a quoted "#3" is looked up as text.
    const bool numero = !choix.entreGuillemets && choix.texte.size() > 1 && choix.texte[0] == '#';
    if (numero && !entier(choix.texte.substr(1), index))
        erreur("select : numéro invalide « " + choix.texte + " »");

    if (c.genre() == Genre::Grille) {
        auto& g = static_cast<Grille&>(c);
        if (!numero) {
            // A grid row is matched on its first column from the first non-fixed row, ignoring
            // trailing spaces and using textesEgaux.
            for (int r = g.FixedRows(); r < g.Rows() && index < 0; ++r)
                if (textesEgaux(sansEspacesFinaux(g.TextMatrix(r, 0)),
                                sansEspacesFinaux(choix.texte)))
                    index = r;
        }
        if (index < g.FixedRows() || index >= g.Rows())
            erreur("select : pas de ligne « " + choix.texte + " » dans " + nom(c));
        donnerFocus(c);
        auto* t = static_cast<QTableWidget*>(liaison_.widget(c));
        // The heading row is not a table row, so model row 3 with FixedRows 1 is table row 2. The
        // current column is kept.
        const QModelIndex cellule = t->model()->index(index - g.FixedRows(), g.Col());
        t->scrollTo(cellule);
        cliquer(t->viewport(), t->visualRect(cellule).center());
        return;
    }
    if (c.genre() != Genre::Liste && c.genre() != Genre::ListeDeroulante)
        erreur("select : " + nom(c) + " n'est pas une liste");
    auto& liste = static_cast<ControleListe&>(c);
    // Three passes, each run only if the previous one found nothing: exact text, then
    // chercherEntree, then ignoring trailing spaces.
    if (!numero) {
        for (int k = 0; k < liste.ListCount() && index < 0; ++k)
            if (liste.List(k) == choix.texte) index = k;
        if (index < 0) index = liste.chercherEntree(choix.texte);
        for (int k = 0; k < liste.ListCount() && index < 0; ++k)
            if (textesEgaux(sansEspacesFinaux(liste.List(k)), sansEspacesFinaux(choix.texte)))
                index = k;
    }
    if (index < 0 || index >= liste.ListCount())
        erreur("select : pas d'entrée « " + choix.texte + " » dans " + nom(c));
    donnerFocus(c);
    // A list box is clicked on the entry. A combo is set, then `activated` is emitted, as when the
    // user picks the entry.
    if (auto* lw = qobject_cast<QListWidget*>(liaison_.widget(c))) {
        lw->scrollToItem(lw->item(index));
        cliquer(lw->viewport(), lw->visualItemRect(lw->item(index)).center());
    } else if (auto* combo = qobject_cast<QComboBox*>(liaison_.widget(c))) {
        // What the drop-down does when the user picks an entry.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
}

void Automate::cocher(Controle& c, const std::string& valeur) {
    if (valeur != "0" && valeur != "1") erreur("check : 0 ou 1 attendu");
    QWidget* w = liaison_.widget(c);
    if (c.genre() == Genre::CaseACocher) {
        // A check box already in the wanted state is left alone and not clicked.
        if (static_cast<CaseACocher&>(c).Value() == (valeur == "1" ? 1 : 0)) return;
    } else if (c.genre() == Genre::BoutonOption) {
        // An option button accepts only 1, and one already checked is still clicked.
        if (valeur == "0")
            erreur("check : un bouton d'option ne se décoche qu'en cochant un autre");
    } else {
        erreur("check : " + nom(c) + " n'est ni une case à cocher ni un bouton d'option");
    }
    donnerFocus(c);
    cliquer(w, pointDeClic(w));
}

void Automate::fixerValeur(Controle& c, const std::string& valeur) {
    if (c.genre() != Genre::BarreDefilement)
        erreur("value : " + nom(c) + " n'est pas une barre de défilement");
    const auto& barre = static_cast<const BarreDefilement&>(c);
    int v = 0;
    // The value must be an integer within the model's Min..Max before the widget is set.
    if (!entier(valeur, v) || v < barre.Min() || v > barre.Max())
        erreur("value : " + valeur + " hors de " + std::to_string(barre.Min()) + ".." +
               std::to_string(barre.Max()));
    donnerFocus(c);
    // As the user lets go of the thumb there: the widget's value change reaches the model.
    static_cast<QScrollBar*>(liaison_.widget(c))->setValue(v);
}

void Automate::afficher(Controle& c) {
    const std::string n = nom(c);
    // One line per entry, with * on selected entries. Multi-select list boxes use their flags, so
    // several can be marked. An empty list prints "(vide)".
    if (c.genre() == Genre::Liste || c.genre() == Genre::ListeDeroulante) {
        auto& liste = static_cast<ControleListe&>(c);
        if (liste.ListCount() == 0) sortie_ << n << ": (vide)\n";
        for (int k = 0; k < liste.ListCount(); ++k) {
            const bool choisi = c.genre() == Genre::Liste ? static_cast<Liste&>(c).Selected(k)
                                                          : k == liste.ListIndex();
            sortie_ << n << "[" << k << "]" << (choisi ? "*" : "") << ": "
                    << sansFinDeLigne(liste.List(k)) << "\n";
        }
        return;
    }
    if (c.genre() == Genre::Grille) {
        auto& g = static_cast<Grille&>(c);
        // Every cell, the heading row included, with * on the current cell.
        for (int r = 0; r < g.Rows(); ++r)
            for (int k = 0; k < g.Cols(); ++k)
                sortie_ << n << "[" << r << "," << k << "]"
                        << (r == g.Row() && k == g.Col() ? "*" : "") << ": "
                        << sansFinDeLigne(g.TextMatrix(r, k)) << "\n";
        return;
    }
    // A window prints its caption; any other control prints its displayed text.
    const std::string texte =
        &c == &c.fenetre() ? static_cast<Fenetre&>(c).Caption() : c.texteAffiche();
    sortie_ << n << ": " << sansFinDeLigne(texte) << "\n";
}

void Automate::etat(Controle& c) {
    // A control counts as visible only when its window is shown and it is visible within the
    // window.
    const bool visible =
        &c == &c.fenetre() ? c.Visible() : c.fenetre().Visible() && c.visibleDansFenetre();
    // "-" marks a field that does not apply to this kind of control.
    std::string coche = "-";
    std::string index = "-";
    switch (c.genre()) {
        case Genre::CaseACocher:
            coche = std::to_string(static_cast<CaseACocher&>(c).Value());
            break;
        case Genre::BoutonOption:
            coche = static_cast<BoutonOption&>(c).Value() ? "1" : "0";
            break;
        case Genre::Liste:
        case Genre::ListeDeroulante:
            index = std::to_string(static_cast<ControleListe&>(c).ListIndex());
            break;
        case Genre::Grille:
            index = std::to_string(static_cast<Grille&>(c).Row());
            break;
        case Genre::BarreDefilement:
            index = std::to_string(static_cast<BarreDefilement&>(c).Value());
            break;
        default:
            break;
    }
    sortie_ << nom(c) << ": enabled=" << (c.actifEffectif() ? 1 : 0)
            << " visible=" << (visible ? 1 : 0) << " checked=" << coche << " index=" << index
            << "\n";
}

}  // namespace kelvandir::ui::qt
