// The Qt binding, widgets to model: the user's input updates the model and fires its events
// once. Writes of the binding itself are made with signals blocked, so they never come back
// here; a mouse or key event travelling up to parent widgets is handled only where it landed.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

#include "ui/controles.h"
#include "ui/fenetre.h"
#include "ui/grille.h"
#include "ui/listes.h"
#include "ui/qt/liaison_interne.h"
#include "ui/qt/touches_qt.h"
#include "ui/touches.h"

namespace kelvandir::ui::qt {

namespace {

// Converts with QString::toStdString, which yields UTF-8.
std::string s(const QString& texte) { return texte.toStdString(); }

// Widgets that do nothing with a click themselves: the model's Click comes from the release,
// and the event stops there instead of reaching the containers below.
bool clicSurRelachement(Genre g) {
    // Grille and ZoneTexte take their Click from the release too, but sansActionPropre leaves them
    // out, so their mouse events still reach the widget for its own selection and editing.
    switch (g) {
        case Genre::Etiquette:
        case Genre::Image:
        case Genre::Panneau:
        case Genre::Cadre:
        case Genre::Fenetre:
        case Genre::Grille:
        case Genre::ZoneTexte:
            return true;
        default:
            return false;
    }
}

// Kinds whose mouse events the filter swallows by returning true. It is a subset of
// clicSurRelachement without Grille and ZoneTexte.
bool sansActionPropre(Genre g) {
    return g == Genre::Etiquette || g == Genre::Image || g == Genre::Panneau ||
           g == Genre::Cadre || g == Genre::Fenetre;
}

// Kinds that get a model DblClick: every release-click kind plus lists and drop-down lists.
// Buttons, check boxes, option buttons and scroll bars get none.
bool doubleClic(Genre g) {
    return clicSurRelachement(g) || g == Genre::Liste || g == Genre::ListeDeroulante;
}

// Packs Qt's buttons into the model's mask: left 1, right 2, middle 4, so left plus middle gives
// 5. Any other button is dropped.
int boutonsSouris(Qt::MouseButtons b) {
    int n = 0;
    if (b & Qt::LeftButton) n |= 1;
    if (b & Qt::RightButton) n |= 2;
    if (b & Qt::MiddleButton) n |= 4;
    return n;
}

// The event already handled on a child widget, now travelling up to its parents.
struct DernierEvenement {
    QEvent::Type type = QEvent::None;
    quint64 heure = 0;
    QPointF position;
    int cle = 0;
    QPointer<QObject> cible;
};
// One record for the whole process. It holds the first sighting of the last input event, whatever
// binding or window it came from.
DernierEvenement dernier;

// Filters sit on children and parents alike, so an event a child ignores reaches the parent's
// filter again. It counts as the same event when type, timestamp, position and key match and the
// new object is an ancestor of the recorded target. A propagation leaves the record alone, so
// grandparents still match the first target. Example: a release on a label inside a frame is
// recorded on the label; at the frame, isAncestorOf holds and the fields match, so it returns
// true.
bool dejaTraite(QObject* objet, const QInputEvent& e, QPointF position, int cle) {
    auto* w = qobject_cast<QWidget*>(objet);
    auto* cible = qobject_cast<QWidget*>(dernier.cible.data());
    const bool propagation = w && cible && w != cible && w->isAncestorOf(cible) &&
                             dernier.type == e.type() && dernier.heure == e.timestamp() &&
                             dernier.position == position && dernier.cle == cle;
    if (!propagation) dernier = {e.type(), e.timestamp(), position, cle, objet};
    return propagation;
}

// A counter rather than a flag, so nested re-sends still let the filter pass the synthetic key
// through untouched.
int contournement = 0;  // above 0 while the binding re-sends a key the handler changed

}  // namespace

// Filters both the widget and its surface so mouse and key input reach eventFilter, then ties each
// kind's Qt signal to the model. The connections use this as context, so Qt drops them when either
// the Impl or the widget is destroyed.
void LiaisonQt::Impl::brancher(Lien& l) {
    Controle* c = l.controle;
    // The user's changes only: the binding's own writes are blocked or marked.
    auto utilisateur = [this] { return !gele && ecriture == 0; };
    if (l.widget) {
        l.widget->installEventFilter(this);
        // For scroll areas the mouse events land on the viewport, not on the outer widget.
        if (l.surface && l.surface != l.widget) l.surface->installEventFilter(this);
    }
    switch (l.genre) {
        case Genre::Bouton:
            // QAbstractButton::clicked is not emitted by setChecked or setDown, so the binding's
            // own writes cannot trigger a Click here.
            connect(static_cast<QAbstractButton*>(l.widget.data()), &QAbstractButton::clicked,
                    this, [=] {
                        if (utilisateur()) c->Click();
                    });
            break;
        case Genre::CaseACocher:
            // clicked carries the new checked state, which is mapped to 1 or 0.
            connect(static_cast<QCheckBox*>(l.widget.data()), &QCheckBox::clicked, this,
                    [=](bool coche) {
                        if (utilisateur()) static_cast<CaseACocher*>(c)->Value(coche ? 1 : 0);
                    });
            break;
        case Genre::BoutonOption:
            connect(static_cast<QRadioButton*>(l.widget.data()), &QRadioButton::clicked, this,
                    [=, this] {
                        if (!utilisateur()) return;
                        static_cast<BoutonOption*>(c)->Value(true);
                        // A click on the checked button unchecked the widget: the model says.
                        if (Lien* ici = lien(*c)) ecrire(*ici, Changement{Propriete::Valeur});
                    });
            break;
        case Genre::ZoneTexte:
            if (auto* ligne = qobject_cast<QLineEdit*>(l.widget.data())) {
                // textEdited fires only for typing, not for setText.
                connect(ligne, &QLineEdit::textEdited, this, [=](const QString& t) {
                    if (utilisateur()) static_cast<ZoneTexte*>(c)->Text(s(t));
                });
            } else if (auto* zone = qobject_cast<QPlainTextEdit*>(l.widget.data())) {
                // QPlainTextEdit has no user-only signal. textChanged also fires on the binding's
                // writes, so the utilisateur check is what filters them out.
                connect(zone, &QPlainTextEdit::textChanged, this, [=] {
                    if (!utilisateur()) return;
                    QString t = zone->toPlainText();
                    // The model keeps CRLF line breaks: "a\nb" becomes "a\r\nb". replace edits t
                    // in place.
                    static_cast<ZoneTexte*>(c)->Text(s(t.replace('\n', QStringLiteral("\r\n"))));
                });
            }
            break;
        case Genre::Liste: {
            auto* lw = static_cast<QListWidget*>(l.widget.data());
            connect(lw, &QListWidget::itemSelectionChanged, this, [=] {
                if (!utilisateur()) return;
                auto* liste = static_cast<Liste*>(c);
                // Single selection takes the first selected row, or -1 when nothing is selected.
                // ListIndex is set only when it differs, so an unchanged row writes nothing.
                if (liste->MultiSelect() == 0) {
                    const auto choisis = lw->selectedItems();
                    const int ligne = choisis.isEmpty() ? -1 : lw->row(choisis.first());
                    if (ligne != liste->ListIndex()) liste->ListIndex(ligne);
                    return;
                }
                // Bounded by both counts so a widget and model of different lengths never index
                // past either. Only rows whose state differs are written.
                for (int k = 0; k < lw->count() && k < liste->ListCount(); ++k)
                    if (lw->item(k)->isSelected() != liste->Selected(k))
                        liste->Selected(k, lw->item(k)->isSelected());
            });
            break;
        }
        case Genre::ListeDeroulante: {
            auto* combo = static_cast<QComboBox*>(l.widget.data());
            // activated fires only on the user's choice, even when the same item is picked again.
            connect(combo, &QComboBox::activated, this, [=](int i) {
                if (utilisateur()) static_cast<ListeDeroulante*>(c)->ListIndex(i);
            });
            // Only an editable combo has a line edit. Typing there sets the model's Text, not its
            // index.
            if (combo->lineEdit())
                connect(combo->lineEdit(), &QLineEdit::textEdited, this, [=](const QString& t) {
                    if (utilisateur()) static_cast<ListeDeroulante*>(c)->Text(s(t));
                });
            break;
        }
        case Genre::Grille:
            connect(static_cast<QTableWidget*>(l.widget.data()), &QTableWidget::currentCellChanged,
                    this, [=](int ligne, int colonne) {
                        // A negative row means no current cell, for instance after the table is
                        // cleared. It is ignored.
                        if (!utilisateur() || ligne < 0) return;
                        auto* g = static_cast<Grille*>(c);
                        // The widget shows no fixed rows, so its rows are offset: with FixedRows
                        // 1, widget row 0 becomes model Row 1. The row is set before the column.
                        g->Row(ligne + g->FixedRows());
                        g->Col(colonne);
                    });
            break;
        case Genre::BarreDefilement:
            connect(static_cast<QScrollBar*>(l.widget.data()), &QScrollBar::valueChanged, this,
                    [=](int v) {
                        if (utilisateur()) static_cast<BarreDefilement*>(c)->Value(v);
                    });
            break;
        case Genre::Minuterie:
            if (l.minuterie)
                connect(l.minuterie.data(), &QTimer::timeout, this, [=, this] {
                    // Ticks check only gele, not ecriture: a timeout is never one of the binding's
                    // writes.
                    if (!gele) static_cast<Minuterie*>(c)->Timer();
                });
            break;
        default:
            break;
    }
}

// Returning true swallows the event. An object with no control, an unbound control or a frozen
// binding lets everything pass to Qt.
bool LiaisonQt::Impl::eventFilter(QObject* objet, QEvent* e) {
    if (gele) return false;
    auto trouve = parObjet.find(objet);
    if (trouve == parObjet.end()) return false;
    Controle& c = *trouve->second;
    Lien* l = lien(c);
    if (l == nullptr) return false;

    switch (e->type()) {
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(e);
            // Passes through keys being re-sent by touche, and the same key climbing from a child.
            // The key code identifies it, and the position is left empty.
            if (contournement > 0 || dejaTraite(objet, *ke, {}, ke->key())) return false;
            return touche(c, qobject_cast<QWidget*>(objet), e);
        }
        case QEvent::FocusIn:
            // Tells the window model which control has the focus. The window's own focus and
            // controls that cannot take the focus are skipped.
            if (l->genre != Genre::Fenetre && c.peutRecevoirFocus()) c.fenetre().focusRecu(c);
            return false;
        case QEvent::FocusOut: {
            const auto raison = static_cast<QFocusEvent*>(e)->reason();
            // Leaving for another application or an open drop-down is not leaving the control.
            if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason &&
                l->genre != Genre::Fenetre)
                c.fenetre().focusPerdu(c);
            return false;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            // The global position is used for identity because local coordinates differ between a
            // child and its parent.
            if (dejaTraite(objet, *me, me->globalPosition(), 0)) return false;
            QPoint p = me->position().toPoint();
            // Viewport coordinates are mapped to the control's widget. Example: a viewport at
            // (2,2) inside the list turns (10,5) into (12,7).
            if (objet != l->widget) p = static_cast<QWidget*>(objet)->mapTo(l->widget, p);
            c.MouseMove(boutonsSouris(me->buttons()), etatMaj(me->modifiers()), p.x(), p.y());
            // Only hover moves over passive kinds are swallowed. A move with a button held goes on
            // to Qt.
            return me->buttons() == Qt::NoButton && sansActionPropre(l->genre);
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            // Only the left button produces Click or DblClick.
            if (me->button() != Qt::LeftButton) return false;
            if (dejaTraite(objet, *me, me->globalPosition(), 0)) return false;
            // Qt sends a release after a double-click. For release-click kinds the flag set below
            // absorbs that one release, so no extra Click follows the DblClick.
            if (l->apresDoubleClic) {
                l->apresDoubleClic = false;
                return sansActionPropre(l->genre);
            }
            auto* w = static_cast<QWidget*>(objet);
            // A Click needs the release inside the widget. Pressing on a 100×20 label and
            // releasing at (120,5) gives none.
            if (clicSurRelachement(l->genre) && w->rect().contains(me->position().toPoint()))
                c.Click();
            return sansActionPropre(l->genre);
        }
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() != Qt::LeftButton) return false;
            if (dejaTraite(objet, *me, me->globalPosition(), 0)) return false;
            if (doubleClic(l->genre)) {
                // The flag is set only for kinds whose Click comes from the release. Lists and
                // drop-downs take their Click elsewhere, so they need no guard.
                l->apresDoubleClic = clicSurRelachement(l->genre);
                c.DblClick();
            }
            return sansActionPropre(l->genre);
        }
        case QEvent::MouseButtonPress:
            // A left press is swallowed for passive kinds, except a window, whose press goes on to
            // Qt.
            return sansActionPropre(l->genre) &&
                   static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
                   l->genre != Genre::Fenetre;
        default:
            return false;
    }
}

bool LiaisonQt::Impl::touche(Controle& c, QWidget* w, QEvent* e) {
    auto* ke = static_cast<QKeyEvent*>(e);
    // Tab and Backtab stay with Qt's focus chain and never reach the model.
    if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) return false;
    int code = codeTouche(*ke);
    int caractere = caractereTouche(*ke);
    // A key with neither a code nor a character, such as Shift alone, is left to Qt.
    if (code == 0 && caractere == 0) return false;
    Fenetre& f = c.fenetre();
    // The key landed here, so this control has the focus, whatever the model last heard.
    if (&c != &f && c.peutRecevoirFocus() && f.ActiveControl() != &c) f.focusRecu(c);
    // traiterTouche may change code and caractere. The copies let the changes be seen after the
    // call.
    const int codeAvant = code;
    const int caractereAvant = caractere;
    // When the window consumes the key, the widget never sees it.
    if (f.traiterTouche(code, etatMaj(ke->modifiers()), caractere)) return true;
    if (caractereAvant != 0 && caractere != caractereAvant) {
        // The handler changed the character: the widget gets the new one instead.
        const ToucheQt t = toucheQt(Touche::toucheDeCaractere(caractere), caractere);
        // The replacement keeps the original modifiers. It is sent synchronously while
        // contournement is raised, so this filter lets it through to the widget. The original key
        // is then swallowed.
        QKeyEvent autre(QEvent::KeyPress, t.cle, ke->modifiers(), t.texte);
        ++contournement;
        if (w) QApplication::sendEvent(w, &autre);
        --contournement;
        return true;
    }
    // KeyDown cancelled a key that makes no character (Delete, arrows).
    return codeAvant != 0 && code == 0 && caractereAvant == 0;
}

void LiaisonQt::Impl::fermetureDemandee(Fenetre& f) {
    // The close goes to the model's Fermer with vbFormControlMenu as the reason. Once frozen,
    // nothing is asked.
    if (!gele) f.Fermer(vbFormControlMenu);
}

void LiaisonQt::Impl::geometrieUtilisateur(Fenetre& f, const QRect& r) {
    // Writes made while the binding itself sets the geometry (ecriture above 0) would echo back,
    // so they are skipped.
    if (gele || ecriture > 0) return;
    f.Move(r.x(), r.y(), r.width(), r.height());
}

void FenetreQt::closeEvent(QCloseEvent* e) {
    // The window manager's close asks the model (QueryUnload); the model hides the window
    // itself when it agrees.
    if (liaison_.gele) {
        // During shutdown the window closes normally, with no question to the model.
        e->accept();
        return;
    }
    // Ignored, the window stays open until the model hides it.
    e->ignore();
    liaison_.fermetureDemandee(fenetre_);
}

void FenetreQt::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The base handler runs first. Only visible windows report, so geometry set before showing
    // never reaches the model.
    if (isVisible()) liaison_.geometrieUtilisateur(fenetre_, geometry());
}

void FenetreQt::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (isVisible()) liaison_.geometrieUtilisateur(fenetre_, geometry());
}

}  // namespace kelvandir::ui::qt
