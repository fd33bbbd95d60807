// The Qt binding, model to widgets: each model change is copied to the control's widget by the
// writer of its kind, with the widget's signals blocked, so nothing echoes back to the model.
// The other direction lives in retour_qt.cpp.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "ui/controles.h"
#include "ui/fenetre.h"
#include "ui/grille.h"
#include "ui/listes.h"
#include "ui/qt/liaison_interne.h"

namespace kelvandir::ui::qt {

namespace {

// Reads the std::string's bytes as UTF-8, as QString::fromStdString does.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Multi-line boxes keep carriage return + line feed in the model, line feeds in Qt.
QString versQt(const std::string& texte) {
    // For example, the model's "a\r\nb" becomes "a\nb" in the widget, while a lone carriage return
    // is kept as it is.
    return q(texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Any value other than Droite and Centre, including left, gives AlignLeft. Callers add the
// vertical flag they need.
Qt::Alignment alignementQt(Alignement a) {
    switch (a) {
        case Alignement::Droite:
            return Qt::AlignRight;
        case Alignement::Centre:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

// Scroll bars show as needed on the asked axis only when the model enables that axis. For example,
// Vertical gives AsNeeded for the vertical bar and AlwaysOff for the horizontal one, Les2 gives
// AsNeeded for both, and any other value turns both off.
Qt::ScrollBarPolicy politique(Defilement d, bool vertical) {
    const bool oui = d == Defilement::Les2 ||
                     (vertical ? d == Defilement::Vertical : d == Defilement::Horizontal);
    return oui ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

// A picture alone fills its button; beside a caption it stays a square icon.
QSize tailleIcone(int largeur, int hauteur, bool avecLibelle) {
    // Leaves a 3-pixel margin on each side. For example, a 75×23 button gets a 69×17 picture.
    if (!avecLibelle) return QSize(largeur - 6, hauteur - 6);
    // The side is the height less 10, kept between 8 and 32. A height of 23 gives 13, 60 gives 32,
    // and 15 gives 8.
    const int cote = std::max(8, std::min(hauteur - 10, 32));
    return QSize(cote, cote);
}

// Increments the binding's writing depth while it lives.
struct Ecriture {
    // The counter goes up on construction and down on destruction. Nested writes, such as
    // ecrireFenetre calling ecrireMinuteries, stack up, and every early return in ecrire still
    // brings the counter back to its former value.
    explicit Ecriture(int& n) : n_(n) { ++n_; }
    ~Ecriture() { --n_; }
    int& n_;
};

void ecrireCouleurs(const Controle& c, QWidget* w) {
    // couleurQt gives an invalid QColor for a system colour, so those roles keep the application
    // palette's colours.
    const QColor encre = couleurQt(c.ForeColor());
    const QColor fond = couleurQt(c.BackColor());
    // Starting from the application palette, not the widget's current one, means a colour set back
    // to a system colour drops the custom colour written before it.
    QPalette p = QApplication::palette(w);
    if (encre.isValid())
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, encre);
    if (fond.isValid())
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            p.setColor(role, fond);
    w->setPalette(p);
    // Only a custom background is filled; otherwise the widget does not paint its own background.
    w->setAutoFillBackground(fond.isValid());
}

// What every control's widget shows the same way; the writer of its kind does the rest.
void ecrireCommun(const Controle& c, QWidget* w, const Changement& ch) {
    // Properties not handled here fall to the default and are left to the writer of the control's
    // kind, which ecrire calls next.
    switch (ch.propriete) {
        case Propriete::Geometrie: {
            const Rectangle& r = c.rectangle();
            // Qt places a child relative to its parent widget, which creer made from the control's
            // Parent().
            w->setGeometry(r.x, r.y, r.largeur, r.hauteur);
            break;
        }
        case Propriete::Visible:
            w->setVisible(c.Visible());
            break;
        case Propriete::Actif:
            w->setEnabled(c.Enabled());
            break;
        case Propriete::Couleurs:
            ecrireCouleurs(c, w);
            break;
        case Propriete::Police:
            w->setFont(policeQt(c.Font()));
            break;
        case Propriete::InfoBulle:
            w->setToolTip(q(c.ToolTipText()));
            break;
        case Propriete::OrdreZ:
            // An argument of 0 brings the widget to the front of its siblings; any other value
            // sends it to the back.
            if (ch.a == 0)
                w->raise();
            else
                w->lower();
            break;
        case Propriete::Focus:
            w->setFocus(Qt::OtherFocusReason);
            break;
        case Propriete::Repeindre:
            // repaint paints at once, where update would only schedule a paint.
            w->repaint();
            break;
        default:
            break;
    }
}

// Windows take this path instead of ecrireCommun, because a top-level widget needs window flags, a
// fixed or free size, and show and hide with activation.
void ecrireFenetre(LiaisonQt::Impl& d, Fenetre& f, QWidget* w, const Changement& ch) {
    switch (ch.propriete) {
        case Propriete::Libelle:
            w->setWindowTitle(q(f.Caption()));
            break;
        case Propriete::Geometrie:
        case Propriete::Style: {
            // CustomizeWindowHint turns off the default decorations, so only the hints added below
            // appear. For example, ControlBox true with MinButton and MaxButton false gives a
            // title, a system menu and a close button.
            Qt::WindowFlags drapeaux = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (f.ControlBox()) drapeaux |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (f.MinButton()) drapeaux |= Qt::WindowMinimizeButtonHint;
            if (f.MaxButton()) drapeaux |= Qt::WindowMaximizeButtonHint;
            if (f.BorderStyle() == StyleBordure::Aucune) drapeaux |= Qt::FramelessWindowHint;
            // Flags are set only when they change, because setWindowFlags hides the window. A
            // Geometrie change that keeps the same flags therefore does not hide the window and
            // show it again.
            if (w->windowFlags() != drapeaux) {
                const bool visible = w->isVisible();
                w->setWindowFlags(drapeaux);  // hides the window
                if (visible) w->show();
            }
            const Rectangle& r = f.rectangle();
            // A resizable border lifts the limits that an earlier fixed size set on both minimum
            // and maximum. Any other border fixes the size to the model's width and height.
            if (f.BorderStyle() == StyleBordure::Redimensionnable) {
                w->setMinimumSize(0, 0);
                w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            } else {
                w->setFixedSize(r.largeur, r.hauteur);
            }
            // An unchanged rectangle is not written again.
            if (w->geometry() != QRect(r.x, r.y, r.largeur, r.hauteur))
                w->setGeometry(r.x, r.y, r.largeur, r.hauteur);
            break;
        }
        case Propriete::Visible:
            if (f.Visible()) {
                // The window's timers are written before it is shown. Each one starts or stops
                // according to ecrireMinuterie's rule.
                d.ecrireMinuteries(f);
                w->show();
                // The offscreen platform (captures, tests) has no stacking to change.
                if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
                // Asks for the window to get keyboard focus once it is shown.
                w->activateWindow();
            } else {
                w->hide();
            }
            break;
        case Propriete::Actif:
            w->setEnabled(f.Enabled());
            break;
        case Propriete::Couleurs:
            ecrireCouleurs(f, w);
            break;
        case Propriete::Police:
            w->setFont(policeQt(f.Font()));
            break;
        case Propriete::Focus:
            w->setFocus();
            break;
        default:
            break;
    }
}

// A timer runs while its window is loaded and it is enabled with an interval.
void ecrireMinuterie(const Minuterie& m, QTimer* minuterie, const Changement& ch) {
    // For example, a loaded window with the timer enabled and Interval 500 starts the timer at 500
    // ms, while Interval 0 stops it.
    const bool marche = m.fenetre().charge() && m.Enabled() && m.Interval() > 0;
    // A Minuterie or Actif change always starts or stops the timer. Any other change, such as the
    // Visible that ecrireMinuteries and toutEcrire send, acts only when the running state must
    // flip, so a timer that is already running keeps its count.
    if (ch.propriete != Propriete::Minuterie && ch.propriete != Propriete::Actif &&
        marche == minuterie->isActive())
        return;
    if (marche)
        minuterie->start(m.Interval());  // a change of interval restarts the count
    else
        minuterie->stop();
}

void ecrireEtiquette(const Etiquette& e, QLabel* label, const Changement& ch) {
    if (ch.propriete == Propriete::Libelle) label->setText(q(e.Caption()));
    if (ch.propriete == Propriete::Style) {
        // Any nonzero BorderStyle gives a sunken panel.
        label->setFrameStyle(e.BorderStyle() ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        // Captions are word wrapped (see creer), and AlignTop keeps the wrapped lines at the top
        // of the label.
        label->setAlignment(alignementQt(e.Alignment()) | Qt::AlignTop);
    }
}

// The picture with the program's drawing over it, at the control's size.
QPixmap pixmapDessine(const Image& i) {
    // A size of at least 1×1 keeps a zero-sized control from giving the null pixmap that QPainter
    // cannot paint on.
    QPixmap pixmap(std::max(1, i.Width()), std::max(1, i.Height()));
    // Areas that neither the picture nor the traces cover stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (!i.Picture().empty()) {
        // A file that cannot be loaded gives a null pixmap, which draws nothing.
        const QPixmap image(q(i.Picture()));
        // With Stretch the picture is scaled to the whole control. Without it, the picture is
        // drawn at its own size from the top-left corner and clipped.
        if (i.Stretch())
            p.drawPixmap(pixmap.rect(), image);
        else
            p.drawPixmap(0, 0, image);
    }
    p.setFont(policeQt(i.Font()));
    // Traces are painted in their order, so a later one covers an earlier one.
    for (const Trace& t : i.Dessin()) {
        const QColor couleur = couleurQt(t.couleur);
        switch (t.forme) {
            case Trace::Forme::Rectangle:
                p.fillRect(t.r.x, t.r.y, t.r.largeur, t.r.hauteur, couleur);
                break;
            case Trace::Forme::Ligne:
                p.setPen(couleur);
                // largeur and hauteur are the offsets of the far end. For example, r = {10, 10, 0,
                // 20} draws a vertical line from (10, 10) to (10, 30).
                p.drawLine(t.r.x, t.r.y, t.r.x + t.r.largeur, t.r.y + t.r.hauteur);
                break;
            case Trace::Forme::Texte:
                p.setPen(couleur);
                // drawText takes the baseline, and t.r.y is the top of the text, so the font's
                // ascent is added.
                p.drawText(QPoint(t.r.x, t.r.y + p.fontMetrics().ascent()), q(t.texte));
                break;
        }
    }
    return pixmap;
}

void ecrireImage(const Image& i, QLabel* label, const Changement& ch) {
    // Other changes return early. A plain picture is rewritten only on an Image change.
    const bool dessin = !i.Dessin().empty();
    // A drawing follows the control's size and font.
    if (ch.propriete != Propriete::Image &&
        !(dessin && (ch.propriete == Propriete::Geometrie || ch.propriete == Propriete::Police)))
        return;
    if (dessin) {
        // The drawing is already painted at the control's size, so it must not be scaled again.
        label->setScaledContents(false);
        label->setPixmap(pixmapDessine(i));
        return;
    }
    // A plain picture is scaled to the label by Qt only when Stretch is set.
    label->setScaledContents(i.Stretch());
    label->setPixmap(i.Picture().empty() ? QPixmap() : QPixmap(q(i.Picture())));
}

// Style sets the default button and returns without resizing the icon. Libelle, Image and
// Geometrie go on to the icon size, because it depends on the caption and on the button's size.
void ecrireBouton(const Bouton& b, QPushButton* bouton, const Changement& ch) {
    switch (ch.propriete) {
        case Propriete::Libelle:
            bouton->setText(q(b.Caption()));
            break;
        case Propriete::Style:
            bouton->setDefault(b.Default());
            return;
        case Propriete::Image:
            bouton->setIcon(b.Picture().empty() ? QIcon() : QIcon(q(b.Picture())));
            break;
        case Propriete::Geometrie:
            break;
        default:
            return;
    }
    // The icon's size follows the button's size and whether a caption stands beside it.
    if (!bouton->icon().isNull())
        bouton->setIconSize(tailleIcone(b.Width(), b.Height(), !b.Caption().empty()));
}

void ecrireCase(const CaseACocher& k, QCheckBox* caseQt, const Changement& ch) {
    if (ch.propriete == Propriete::Libelle) caseQt->setText(q(k.Caption()));
    // Any nonzero Value shows as checked.
    if (ch.propriete == Propriete::Valeur) caseQt->setChecked(k.Value() != 0);
}

void ecrireOption(const BoutonOption& o, QRadioButton* option, const Changement& ch) {
    if (ch.propriete == Propriete::Libelle) option->setText(q(o.Caption()));
    if (ch.propriete == Propriete::Valeur) option->setChecked(o.Value());
}

void ecrireZoneTexte(const ZoneTexte& z, QLineEdit* ligne, const Changement& ch) {
    // The text is compared first, because setText moves the cursor to the end and clears undo.
    // Without the check, a model change that carries back the text the user is typing would
    // disturb the typing.
    if (ch.propriete == Propriete::Texte && ligne->text() != q(z.Text()))
        ligne->setText(q(z.Text()));
    if (ch.propriete == Propriete::Style) {
        // A MaxLength of 0 or less sets no limit from the model. 32767 is QLineEdit's own default
        // maximum.
        ligne->setMaxLength(z.MaxLength() > 0 ? z.MaxLength() : 32767);
        ligne->setReadOnly(z.Locked());
        ligne->setAlignment(alignementQt(z.Alignment()) | Qt::AlignVCenter);
    }
}

void ecrireZoneMultiLigne(const ZoneTexte& z, QPlainTextEdit* zone, const Changement& ch) {
    // The comparison is made after the conversion, so the model's "a\r\nb" matches the widget's
    // "a\nb" and is not written again. setPlainText would reset the cursor and undo.
    if (ch.propriete == Propriete::Texte && zone->toPlainText() != versQt(z.Text()))
        zone->setPlainText(versQt(z.Text()));
    if (ch.propriete == Propriete::Style) {
        zone->setReadOnly(z.Locked());
        zone->setVerticalScrollBarPolicy(politique(z.ScrollBars(), true));
        zone->setHorizontalScrollBarPolicy(politique(z.ScrollBars(), false));
        // Lines wrap at the widget's width unless horizontal scrolling is on; with it on they do
        // not wrap and run past the edge.
        zone->setLineWrapMode(politique(z.ScrollBars(), false) == Qt::ScrollBarAsNeeded
                                  ? QPlainTextEdit::NoWrap
                                  : QPlainTextEdit::WidgetWidth);
    }
}

// Entrees rebuilds the whole list. The other three name a single entry through ch.a.
bool changeLesEntrees(const Changement& ch) {
    switch (ch.propriete) {
        case Propriete::Entrees:
        case Propriete::EntreeAjoutee:
        case Propriete::EntreeRetiree:
        case Propriete::EntreeModifiee:
            return true;
        default:
            return false;
    }
}

// takeItem gives up the item without freeing it, so it is deleted here.
void retirerEntree(QListWidget* lw, int i) { delete lw->takeItem(i); }
void retirerEntree(QComboBox* combo, int i) { combo->removeItem(i); }
void renommerEntree(QListWidget* lw, int i, const QString& texte) {
    // item(i) is null when i is out of range, and then nothing is renamed.
    if (lw->item(i)) lw->item(i)->setText(texte);
}
void renommerEntree(QComboBox* combo, int i, const QString& texte) {
    combo->setItemText(i, texte);
}

// The entries of a list or a drop-down list: the one changed, or all of them.
template <class W>
void ecrireEntrees(const ControleListe& liste, W* w, const Changement& ch) {
    // ch.a is the index of the single entry. The model already holds that entry's new state, so
    // List(i) reads it after the change.
    const int i = ch.a;
    switch (ch.propriete) {
        case Propriete::EntreeAjoutee:
            w->insertItem(i, q(liste.List(i)));
            break;
        case Propriete::EntreeRetiree:
            retirerEntree(w, i);
            break;
        case Propriete::EntreeModifiee:
            renommerEntree(w, i, q(liste.List(i)));
            break;
        default: {
            // Any other property listed by changeLesEntrees clears the widget and refills it from
            // every model entry.
            QStringList textes;
            for (int k = 0; k < liste.ListCount(); ++k) textes << q(liste.List(k));
            w->clear();
            w->addItems(textes);
        }
    }
}

void ecrireSelection(const Liste& liste, QListWidget* lw) {
    // An index at or past the widget's row count counts as no selection. For example, ListIndex 5
    // with 3 rows gives -1 and clears the selection.
    const int index = liste.ListIndex() < lw->count() ? liste.ListIndex() : -1;
    if (liste.MultiSelect() == 0) {
        if (index < 0) {
            lw->clearSelection();
            lw->setCurrentRow(-1);
        } else if (lw->currentRow() != index || !lw->item(index)->isSelected()) {
            lw->setCurrentRow(index);
        }
    } else {
        // Each row's selected state is copied from the model. NoUpdate then moves the current row
        // without changing those states.
        for (int k = 0; k < lw->count(); ++k) lw->item(k)->setSelected(liste.Selected(k));
        lw->setCurrentRow(index, QItemSelectionModel::NoUpdate);
    }
    // Scrolls so that the current entry is in view.
    if (index >= 0) lw->scrollToItem(lw->item(index));
}

// The editable box shows the model's text, which may differ from the entry's case.
void ecrireTexteSaisi(const ListeDeroulante& cbo, QComboBox* combo) {
    // Only an editable box has text of its own, and it is rewritten only when it differs.
    if (combo->isEditable() && combo->currentText() != q(cbo.Text()))
        combo->setEditText(q(cbo.Text()));
}

void ecrireSelection(const ListeDeroulante& cbo, QComboBox* combo) {
    // Setting the index puts that entry's text in the editable box, so the model's text is written
    // after it. An index of -1 clears the current entry.
    if (combo->currentIndex() != cbo.ListIndex()) combo->setCurrentIndex(cbo.ListIndex());
    ecrireTexteSaisi(cbo, combo);
}

void ecrireListe(const Liste& liste, QListWidget* lw, const Changement& ch) {
    if (changeLesEntrees(ch)) ecrireEntrees(liste, lw, ch);
    // Style switches between single and multiple selection, and the selection is then written
    // again to fit the new mode.
    if (ch.propriete == Propriete::Style)
        lw->setSelectionMode(liste.MultiSelect() != 0 ? QAbstractItemView::MultiSelection
                                                      : QAbstractItemView::SingleSelection);
    // Qt moves or makes a selection of its own when entries come and go.
    if (changeLesEntrees(ch) || ch.propriete == Propriete::Selection ||
        ch.propriete == Propriete::Style)
        ecrireSelection(liste, lw);
}

void ecrireCombo(const ListeDeroulante& cbo, QComboBox* combo, const Changement& ch) {
    if (changeLesEntrees(ch)) ecrireEntrees(cbo, combo, ch);
    // The selection is written after the entries, so the indexes refer to the rebuilt rows.
    if (changeLesEntrees(ch) || ch.propriete == Propriete::Selection) ecrireSelection(cbo, combo);
    if (ch.propriete == Propriete::Texte) ecrireTexteSaisi(cbo, combo);
}

void ecrireCellule(const Grille& g, QTableWidget* t, int ligne, int colonne) {
    // Model rows below FixedRows go to the horizontal header; row l at or above that goes to table
    // row l − fixes. For example, with 1 fixed row, model row 3 is table row 2.
    const int fixes = g.FixedRows();
    if (ligne < fixes) {
        auto* entete = t->horizontalHeaderItem(colonne);
        if (entete == nullptr) {
            entete = new QTableWidgetItem;
            t->setHorizontalHeaderItem(colonne, entete);
        }
        entete->setText(q(g.TextMatrix(ligne, colonne)));
        entete->setTextAlignment(alignementQt(g.ColAlignment(colonne)) | Qt::AlignVCenter);
        return;
    }
    auto* item = t->item(ligne - fixes, colonne);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        // Cells can be selected but not edited, matching the NoEditTriggers set in creer.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        t->setItem(ligne - fixes, colonne, item);
    }
    item->setText(q(g.TextMatrix(ligne, colonne)));
    item->setTextAlignment(alignementQt(g.ColAlignment(colonne)) | Qt::AlignVCenter);
    // A system colour gives an empty brush, so the table's palette applies. The same holds for the
    // foreground below.
    item->setBackground(g.CellBackColor(ligne, colonne).systeme()
                            ? QBrush()
                            : QBrush(couleurQt(g.CellBackColor(ligne, colonne))));
    item->setForeground(g.CellForeColor(ligne, colonne).systeme()
                            ? QBrush()
                            : QBrush(couleurQt(g.CellForeColor(ligne, colonne))));
}

void ecrireCelluleCourante(const Grille& g, QTableWidget* t) {
    // For example, Row 1 with 1 fixed row is table row 0. Row 0, a fixed row, gives -1 and leaves
    // no current cell.
    const int ligne = g.Row() - g.FixedRows();
    if (ligne < 0 || ligne >= t->rowCount()) {
        t->setCurrentCell(-1, -1);
        return;
    }
    // An unchanged current cell is not set again.
    if (t->currentRow() != ligne || t->currentColumn() != g.Col())
        t->setCurrentCell(ligne, g.Col());
}

// The whole grid: its size, headings, cells, scroll bars and current cell.
void ecrireToutLaGrille(const Grille& g, QTableWidget* t) {
    const int fixes = g.FixedRows();
    t->setColumnCount(g.Cols());
    // Fixed rows take no table rows, and the count never goes below 0.
    t->setRowCount(std::max(0, g.Rows() - fixes));
    // The header shows only when the model has fixed rows, and its height matches the row height.
    t->horizontalHeader()->setVisible(fixes > 0);
    t->horizontalHeader()->setFixedHeight(g.RowHeight());
    t->verticalHeader()->setDefaultSectionSize(g.RowHeight());
    for (int c = 0; c < g.Cols(); ++c) t->setColumnWidth(c, g.ColWidth(c));
    // Every model cell is written, fixed rows included, so the header and the items match the
    // model after a resize.
    for (int l = 0; l < g.Rows(); ++l)
        for (int c = 0; c < g.Cols(); ++c) ecrireCellule(g, t, l, c);
    t->setHorizontalScrollBarPolicy(politique(g.ScrollBars(), false));
    t->setVerticalScrollBarPolicy(politique(g.ScrollBars(), true));
    // This comes after the row count is set, so the bounds check uses the new size.
    ecrireCelluleCourante(g, t);
}

void ecrireGrille(const Grille& g, QTableWidget* t, const Changement& ch) {
    // Dimensions and Style rebuild the whole grid. A Cellule change names one cell by ch.a (row)
    // and ch.b (column) in model coordinates, fixed rows counted.
    if (ch.propriete == Propriete::Dimensions || ch.propriete == Propriete::Style)
        ecrireToutLaGrille(g, t);
    if (ch.propriete == Propriete::Cellule) ecrireCellule(g, t, ch.a, ch.b);
    if (ch.propriete == Propriete::CelluleCourante) ecrireCelluleCourante(g, t);
}

void ecrireBarre(const BarreDefilement& b, QScrollBar* barre, const Changement& ch) {
    // Range, steps and value are all written together on a Valeur change only.
    if (ch.propriete != Propriete::Valeur) return;
    // The bounds are ordered for Qt. For example, Min 100 with Max 0 gives the range 0 to 100.
    barre->setRange(std::min(b.Min(), b.Max()), std::max(b.Min(), b.Max()));
    barre->setSingleStep(b.SmallChange());
    barre->setPageStep(b.LargeChange());
    // QScrollBar clamps the value into the range.
    barre->setValue(b.Value());
}

void ecrirePanneau(const Panneau& p, PanneauQt* panneau, const Changement& ch) {
    if (ch.propriete == Propriete::Libelle) {
        // The caption is drawn by PanneauQt::paintEvent from this field, so update is needed to
        // paint it again.
        panneau->libelle = q(p.Caption());
        panneau->update();
    }
    if (ch.propriete == Propriete::Style)
        panneau->setFrameStyle(p.BorderStyle() ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
}

void ecrireCadre(const Cadre& c, QGroupBox* cadre, const Changement& ch) {
    if (ch.propriete == Propriete::Libelle) cadre->setTitle(q(c.Caption()));
}

// Calls a writer with the control and the widget of the types it takes (liaison_qt.cpp creates
// the widget of each kind).
template <class C, class W>
void avec(void (*ecrivain)(const C&, W*, const Changement&), const Controle& c, QWidget* w,
          const Changement& ch) {
    // The casts are unchecked. The link's genre, and the widget creer made for that genre, must
    // match the writer's parameter types.
    ecrivain(static_cast<const C&>(c), static_cast<W*>(w), ch);
}

}  // namespace

// Every model change to a bound control comes through here. The Ecriture guard keeps `ecriture`
// above 0 for the whole write.
void LiaisonQt::Impl::ecrire(Lien& l, const Changement& ch) {
    const Controle& c = *l.controle;
    Ecriture ecriture(this->ecriture);
    if (l.genre == Genre::Minuterie) {
        // A timer has no widget, so it is handled before the signal blocker.
        if (l.minuterie) ecrireMinuterie(static_cast<const Minuterie&>(c), l.minuterie, ch);
        return;
    }
    QWidget* w = l.widget;
    // The QPointer is null once the widget has been deleted.
    if (w == nullptr) return;
    // Blocking the widget's signals keeps them from reaching the handlers that brancher connected,
    // so a write does not come back as user input.
    const QSignalBlocker bloqueur(w);
    if (l.genre == Genre::Fenetre) {
        // A window gets only its own writer, not ecrireCommun.
        ecrireFenetre(*this, static_cast<Fenetre&>(*l.controle), w, ch);
        return;
    }
    ecrireCommun(c, w, ch);
    switch (l.genre) {
        case Genre::Etiquette:
            return avec(ecrireEtiquette, c, w, ch);
        case Genre::Image:
            return avec(ecrireImage, c, w, ch);
        case Genre::Bouton:
            return avec(ecrireBouton, c, w, ch);
        case Genre::CaseACocher:
            return avec(ecrireCase, c, w, ch);
        case Genre::BoutonOption:
            return avec(ecrireOption, c, w, ch);
        case Genre::ZoneTexte:
            // creer made either a QLineEdit or a QPlainTextEdit, depending on MultiLine. The cast
            // tells which one this widget is.
            if (qobject_cast<QLineEdit*>(w)) return avec(ecrireZoneTexte, c, w, ch);
            return avec(ecrireZoneMultiLigne, c, w, ch);
        case Genre::Liste:
            return avec(ecrireListe, c, w, ch);
        case Genre::ListeDeroulante:
            return avec(ecrireCombo, c, w, ch);
        case Genre::Grille:
            return avec(ecrireGrille, c, w, ch);
        case Genre::BarreDefilement:
            return avec(ecrireBarre, c, w, ch);
        case Genre::Panneau:
            return avec(ecrirePanneau, c, w, ch);
        case Genre::Cadre:
            return avec(ecrireCadre, c, w, ch);
        case Genre::Fenetre:
        case Genre::Minuterie:
            return;
    }
}

// Writes every property once, in an order that matters. Geometrie and Style come first, and
// Libelle and Image come before the icon sizing that later changes depend on. Entrees comes before
// Dimensions and Selection, so selection indexes find their rows. Visible comes last, so a widget
// is shown only when everything else is written.
void LiaisonQt::Impl::toutEcrire(Lien& l) {
    for (Propriete p :
         {Propriete::Geometrie, Propriete::Style, Propriete::Police, Propriete::Couleurs,
          Propriete::InfoBulle, Propriete::Libelle, Propriete::Texte, Propriete::Image,
          Propriete::Valeur, Propriete::Entrees, Propriete::Dimensions, Propriete::Selection,
          Propriete::Actif, Propriete::Minuterie, Propriete::Visible})
        ecrire(l, Changement{p});
}

// Only the timers among the window's controls that have a link are written. A Visible change makes
// each one start or stop by ecrireMinuterie's rule.
void LiaisonQt::Impl::ecrireMinuteries(Fenetre& f) {
    for (Controle* c : f.controles())
        if (c->genre() == Genre::Minuterie)
            if (Lien* l = lien(*c)) ecrire(*l, Changement{Propriete::Visible});
}

}  // namespace kelvandir::ui::qt
