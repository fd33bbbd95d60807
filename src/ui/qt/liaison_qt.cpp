// The Qt binding, model to widgets: one widget per control at its rectangle, and every model
// change copied to it with the widget's signals blocked, so nothing echoes back to the model.
#include "ui/qt/liaison_qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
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

// A picture alone fills its button; beside a caption it stays a square icon.
QSize tailleIcone(int largeur, int hauteur, bool avecLibelle) {
    if (!avecLibelle) return QSize(largeur - 6, hauteur - 6);
    const int cote = std::max(8, std::min(hauteur - 10, 32));
    return QSize(cote, cote);
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// Multi-line boxes keep carriage return + line feed in the model, line feeds in Qt.
QString versQt(const std::string& texte) {
    return q(texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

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

Qt::ScrollBarPolicy politique(Defilement d, bool vertical) {
    const bool oui = d == Defilement::Les2 ||
                     (vertical ? d == Defilement::Vertical : d == Defilement::Horizontal);
    return oui ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

// A panel: a frame that can show a centred caption, as 3D panels do.
class PanneauQt : public QFrame {
public:
    using QFrame::QFrame;
    QString libelle;

protected:
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        if (libelle.isEmpty()) return;
        QPainter p(this);
        p.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, libelle);
    }
};

// A grid: typed letters belong to the window's KeyPress, not to a search for a matching cell.
class GrilleQt : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    void keyboardSearch(const QString&) override {}
};

// Increments the binding's writing depth while it lives.
struct Ecriture {
    explicit Ecriture(int& n) : n_(n) { ++n_; }
    ~Ecriture() { --n_; }
    int& n_;
};

}  // namespace

QFont policeQt(const Police& police) {
    QFont f = police.fixe ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
    if (!police.fixe && !police.nom.empty()) f.setFamily(q(police.nom));
    f.setPointSizeF(police.taille > 0 ? police.taille : 8);
    f.setBold(police.gras);
    f.setItalic(police.italique);
    return f;
}

QColor couleurQt(Couleur c) {
    return c.systeme() ? QColor() : QColor(c.rouge(), c.vert(), c.bleu());
}

LiaisonQt::LiaisonQt(Formulaires* formulaires) : d_(std::make_unique<Impl>(*this)) {
    d_->formulaires = formulaires;
    if (formulaires == nullptr) return;
    for (Fenetre* f : formulaires->toutes()) lier(*f);
    formulaires->surEnregistrement = [this](Fenetre& f) { lier(f); };
}

LiaisonQt::~LiaisonQt() {
    if (d_->formulaires) d_->formulaires->surEnregistrement = nullptr;
    const std::vector<Fenetre*> fenetres = d_->fenetres;
    for (Fenetre* f : fenetres) delier(*f);
}

void LiaisonQt::lier(Fenetre& fenetre) {
    if (lie(fenetre)) return;
    d_->creerFenetre(fenetre);
}

void LiaisonQt::delier(Fenetre& fenetre) {
    if (!lie(fenetre)) return;
    fenetre.observer(nullptr);
    for (Controle* c : fenetre.controles()) d_->oublier(*c);
    d_->oublier(fenetre);
}

bool LiaisonQt::lie(const Fenetre& fenetre) const { return d_->liens.count(&fenetre) != 0; }

QWidget* LiaisonQt::widget(const Controle& controle) const {
    const Lien* l = d_->lien(controle);
    return l ? l->widget.data() : nullptr;
}

QWidget* LiaisonQt::surface(const Controle& controle) const {
    const Lien* l = d_->lien(controle);
    return l ? l->surface.data() : nullptr;
}

QTimer* LiaisonQt::minuterie(const Minuterie& minuterie) const {
    const Lien* l = d_->lien(minuterie);
    return l ? l->minuterie.data() : nullptr;
}

Controle* LiaisonQt::controle(const QObject* objet) const {
    auto it = d_->parObjet.find(objet);
    return it == d_->parObjet.end() ? nullptr : it->second;
}

void LiaisonQt::geler() {
    d_->gele = true;
    for (auto& [c, l] : d_->liens)
        if (l.minuterie) l.minuterie->stop();
}

bool LiaisonQt::gele() const { return d_->gele; }

void LiaisonQt::changement(Controle& controle, const Changement& ch) {
    Lien* l = d_->lien(controle);
    if (l == nullptr) {
        // A control made after the window was bound: its first change brings its widget.
        if (!lie(controle.fenetre())) return;
        d_->creer(controle);
        return;
    }
    d_->ecrire(*l, ch);
}

void LiaisonQt::controleAjoute(Controle& controle) {
    if (d_->lien(controle) == nullptr && lie(controle.fenetre())) d_->creer(controle);
}

void LiaisonQt::controleRetire(Controle& controle) {
    d_->oublier(controle);
    auto it = std::find(d_->fenetres.begin(), d_->fenetres.end(), &controle);
    if (it != d_->fenetres.end()) d_->fenetres.erase(it);
}

void LiaisonQt::Impl::oublier(const Controle& c) {
    auto it = liens.find(&c);
    if (it == liens.end()) return;
    QPointer<QWidget> w = it->second.widget;
    QPointer<QTimer> t = it->second.minuterie;
    const bool estFenetre = it->second.genre == Genre::Fenetre;
    liens.erase(it);
    for (auto p = parObjet.begin(); p != parObjet.end();)
        p = p->second == &c ? parObjet.erase(p) : std::next(p);
    if (estFenetre)
        fenetres.erase(std::remove(fenetres.begin(), fenetres.end(), &c), fenetres.end());
    delete t.data();
    delete w.data();
}

void LiaisonQt::Impl::creerFenetre(Fenetre& f) {
    fenetres.push_back(&f);
    auto* w = new FenetreQt(*this, f);
    w->setObjectName(q(f.Name()));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    Lien& l = liens[&f];
    l.controle = &f;
    l.genre = Genre::Fenetre;
    l.widget = w;
    l.surface = w;
    parObjet[w] = &f;
    brancher(l);
    // Creation order puts every container before its children.
    for (Controle* c : f.controles()) creer(*c);
    appliquerOrdreZ(f);
    f.observer(&liaison);
    toutEcrire(l);
}

void LiaisonQt::Impl::appliquerOrdreZ(const Conteneur& conteneur) {
    for (Controle* enfant : conteneur.enfants()) {
        if (Lien* l = lien(*enfant); l && l->widget) l->widget->raise();
        if (auto* sous = dynamic_cast<Conteneur*>(enfant)) appliquerOrdreZ(*sous);
    }
}

void LiaisonQt::Impl::creer(Controle& c) {
    if (liens.count(&c) || c.Parent() == nullptr) return;
    Lien* parent = lien(*c.Parent());
    if (parent == nullptr || !parent->widget) return;
    QWidget* p = parent->widget;

    Lien& l = liens[&c];
    l.controle = &c;
    l.genre = c.genre();
    QWidget* w = nullptr;
    switch (c.genre()) {
        case Genre::Etiquette:
        case Genre::Image: {
            auto* label = new QLabel(p);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            w = label;
            break;
        }
        case Genre::Bouton:
            w = new QPushButton(p);
            break;
        case Genre::CaseACocher:
            w = new QCheckBox(p);
            break;
        case Genre::BoutonOption: {
            auto* option = new QRadioButton(p);
            option->setAutoExclusive(false);  // the model groups option buttons
            w = option;
            break;
        }
        case Genre::ZoneTexte:
            if (static_cast<ZoneTexte&>(c).MultiLine()) {
                auto* zone = new QPlainTextEdit(p);
                zone->setTabChangesFocus(true);
                w = zone;
                l.surface = zone->viewport();
            } else {
                w = new QLineEdit(p);
            }
            break;
        case Genre::Liste: {
            auto* liste = new QListWidget(p);
            liste->setUniformItemSizes(true);
            w = liste;
            l.surface = liste->viewport();
            break;
        }
        case Genre::ListeDeroulante: {
            auto* combo = new QComboBox(p);
            combo->setInsertPolicy(QComboBox::NoInsert);
            w = combo;
            break;
        }
        case Genre::Grille: {
            auto* grille = new GrilleQt(p);
            grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
            grille->setSelectionMode(QAbstractItemView::SingleSelection);
            grille->setSelectionBehavior(QAbstractItemView::SelectItems);
            grille->verticalHeader()->hide();
            grille->verticalHeader()->setMinimumSectionSize(4);
            grille->horizontalHeader()->setMinimumSectionSize(4);
            grille->horizontalHeader()->setSectionsClickable(false);
            grille->setWordWrap(false);
            w = grille;
            l.surface = grille->viewport();
            break;
        }
        case Genre::BarreDefilement: {
            auto* barre = new QScrollBar(
                static_cast<BarreDefilement&>(c).vertical() ? Qt::Vertical : Qt::Horizontal, p);
            barre->setTracking(false);  // Change when the user lets go, as the model expects
            w = barre;
            break;
        }
        case Genre::Panneau:
            w = new PanneauQt(p);
            break;
        case Genre::Cadre:
            w = new QGroupBox(p);
            break;
        case Genre::Minuterie: {
            l.minuterie = new QTimer(liens[&c.fenetre()].widget);
            break;
        }
        case Genre::Fenetre:
            return;
    }
    if (w != nullptr) {
        w->setObjectName(q(c.nomComplet()));
        w->setMouseTracking(true);
        l.widget = w;
        if (!l.surface) l.surface = w;
        l.surface->setMouseTracking(true);
        parObjet[w] = &c;
        parObjet[l.surface] = &c;
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setEditable(static_cast<ListeDeroulante&>(c).Style() == StyleListe::Modifiable);
            if (combo->lineEdit()) {
                parObjet[combo->lineEdit()] = &c;
                combo->lineEdit()->setMouseTracking(true);
            }
        }
    }
    brancher(l);
    toutEcrire(l);
}

void LiaisonQt::Impl::toutEcrire(Lien& l) {
    for (Propriete p :
         {Propriete::Geometrie, Propriete::Style, Propriete::Police, Propriete::Couleurs,
          Propriete::InfoBulle, Propriete::Libelle, Propriete::Texte, Propriete::Image,
          Propriete::Valeur, Propriete::Entrees, Propriete::Dimensions, Propriete::Selection,
          Propriete::Actif, Propriete::Minuterie, Propriete::Visible})
        ecrire(l, Changement{p});
}

void LiaisonQt::Impl::ecrireMinuteries(Fenetre& f) {
    for (Controle* c : f.controles())
        if (c->genre() == Genre::Minuterie)
            if (Lien* l = lien(*c)) ecrire(*l, Changement{Propriete::Visible});
}

namespace {

void ecrireFenetre(LiaisonQt::Impl& d, Fenetre& f, QWidget* w, const Changement& ch) {
    switch (ch.propriete) {
        case Propriete::Libelle:
            w->setWindowTitle(q(f.Caption()));
            break;
        case Propriete::Geometrie:
        case Propriete::Style: {
            Qt::WindowFlags drapeaux = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (f.ControlBox()) drapeaux |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (f.MinButton()) drapeaux |= Qt::WindowMinimizeButtonHint;
            if (f.MaxButton()) drapeaux |= Qt::WindowMaximizeButtonHint;
            if (f.BorderStyle() == StyleBordure::Aucune) drapeaux |= Qt::FramelessWindowHint;
            if (w->windowFlags() != drapeaux) {
                const bool visible = w->isVisible();
                w->setWindowFlags(drapeaux);  // hides the window
                if (visible) w->show();
            }
            const Rectangle& r = f.rectangle();
            if (f.BorderStyle() == StyleBordure::Redimensionnable) {
                w->setMinimumSize(0, 0);
                w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            } else {
                w->setFixedSize(r.largeur, r.hauteur);
            }
            if (w->geometry() != QRect(r.x, r.y, r.largeur, r.hauteur))
                w->setGeometry(r.x, r.y, r.largeur, r.hauteur);
            break;
        }
        case Propriete::Visible:
            if (f.Visible()) {
                d.ecrireMinuteries(f);
                w->show();
                // The offscreen platform (captures, tests) has no stacking to change.
                if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
                w->activateWindow();
            } else {
                w->hide();
            }
            break;
        case Propriete::Actif:
            w->setEnabled(f.Enabled());
            break;
        default:
            break;
    }
}

void ecrireCouleurs(Controle& c, QWidget* w) {
    const QColor encre = couleurQt(c.ForeColor());
    const QColor fond = couleurQt(c.BackColor());
    QPalette p = QApplication::palette(w);
    if (encre.isValid())
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, encre);
    if (fond.isValid())
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            p.setColor(role, fond);
    w->setPalette(p);
    w->setAutoFillBackground(fond.isValid());
}

void ecrireEntrees(ControleListe& liste, QWidget* w, const Changement& ch) {
    auto* lw = qobject_cast<QListWidget*>(w);
    auto* combo = qobject_cast<QComboBox*>(w);
    const int i = ch.a;
    switch (ch.propriete) {
        case Propriete::EntreeAjoutee:
            if (lw) lw->insertItem(i, q(liste.List(i)));
            if (combo) combo->insertItem(i, q(liste.List(i)));
            break;
        case Propriete::EntreeRetiree:
            if (lw) delete lw->takeItem(i);
            if (combo) combo->removeItem(i);
            break;
        case Propriete::EntreeModifiee:
            if (lw && lw->item(i)) lw->item(i)->setText(q(liste.List(i)));
            if (combo) combo->setItemText(i, q(liste.List(i)));
            break;
        default: {
            QStringList textes;
            for (int k = 0; k < liste.ListCount(); ++k) textes << q(liste.List(k));
            if (lw) {
                lw->clear();
                lw->addItems(textes);
            }
            if (combo) {
                combo->clear();
                combo->addItems(textes);
            }
        }
    }
}

void ecrireSelection(ControleListe& liste, QWidget* w) {
    if (auto* lw = qobject_cast<QListWidget*>(w)) {
        auto& l = static_cast<Liste&>(liste);
        const int index = liste.ListIndex() < lw->count() ? liste.ListIndex() : -1;
        if (l.MultiSelect() == 0) {
            if (index < 0) {
                lw->clearSelection();
                lw->setCurrentRow(-1);
            } else if (lw->currentRow() != index || !lw->item(index)->isSelected()) {
                lw->setCurrentRow(index);
            }
        } else {
            for (int k = 0; k < lw->count(); ++k) lw->item(k)->setSelected(l.Selected(k));
            lw->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        }
        if (index >= 0) lw->scrollToItem(lw->item(index));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        auto& cbo = static_cast<ListeDeroulante&>(liste);
        if (combo->currentIndex() != liste.ListIndex()) combo->setCurrentIndex(liste.ListIndex());
        // The editable box shows the model's text, which may differ from the entry's case.
        if (combo->isEditable() && combo->currentText() != q(cbo.Text()))
            combo->setEditText(q(cbo.Text()));
    }
}

void ecrireCellule(Grille& g, QTableWidget* t, int ligne, int colonne) {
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
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        t->setItem(ligne - fixes, colonne, item);
    }
    item->setText(q(g.TextMatrix(ligne, colonne)));
    item->setTextAlignment(alignementQt(g.ColAlignment(colonne)) | Qt::AlignVCenter);
    item->setBackground(g.CellBackColor(ligne, colonne).systeme()
                            ? QBrush()
                            : QBrush(couleurQt(g.CellBackColor(ligne, colonne))));
    item->setForeground(g.CellForeColor(ligne, colonne).systeme()
                            ? QBrush()
                            : QBrush(couleurQt(g.CellForeColor(ligne, colonne))));
}

void ecrireCelluleCourante(Grille& g, QTableWidget* t) {
    const int ligne = g.Row() - g.FixedRows();
    if (ligne < 0 || ligne >= t->rowCount()) {
        t->setCurrentCell(-1, -1);
        return;
    }
    if (t->currentRow() != ligne || t->currentColumn() != g.Col())
        t->setCurrentCell(ligne, g.Col());
}

void ecrireGrille(Grille& g, QTableWidget* t) {
    const int fixes = g.FixedRows();
    t->setColumnCount(g.Cols());
    t->setRowCount(std::max(0, g.Rows() - fixes));
    t->horizontalHeader()->setVisible(fixes > 0);
    t->horizontalHeader()->setFixedHeight(g.RowHeight());
    t->verticalHeader()->setDefaultSectionSize(g.RowHeight());
    for (int c = 0; c < g.Cols(); ++c) t->setColumnWidth(c, g.ColWidth(c));
    for (int l = 0; l < g.Rows(); ++l)
        for (int c = 0; c < g.Cols(); ++c) ecrireCellule(g, t, l, c);
    t->setHorizontalScrollBarPolicy(politique(g.ScrollBars(), false));
    t->setVerticalScrollBarPolicy(politique(g.ScrollBars(), true));
    ecrireCelluleCourante(g, t);
}

}  // namespace

void LiaisonQt::Impl::ecrire(Lien& l, const Changement& ch) {
    Controle& c = *l.controle;
    QWidget* w = l.widget;
    Ecriture ecriture(this->ecriture);

    if (l.genre == Genre::Minuterie) {
        if (!l.minuterie) return;
        auto& m = static_cast<Minuterie&>(c);
        const bool marche = m.fenetre().charge() && m.Enabled() && m.Interval() > 0;
        if (ch.propriete == Propriete::Minuterie || ch.propriete == Propriete::Actif ||
            marche != l.minuterie->isActive()) {
            if (marche)
                l.minuterie->start(m.Interval());  // a change of interval restarts the count
            else
                l.minuterie->stop();
        }
        return;
    }
    if (w == nullptr) return;
    const QSignalBlocker bloqueur(w);

    if (l.genre == Genre::Fenetre) {
        ecrireFenetre(*this, static_cast<Fenetre&>(c), w, ch);
        if (ch.propriete == Propriete::Couleurs) ecrireCouleurs(c, w);
        if (ch.propriete == Propriete::Police) w->setFont(policeQt(c.Font()));
        if (ch.propriete == Propriete::Focus) w->setFocus();
        return;
    }

    switch (ch.propriete) {
        case Propriete::Geometrie: {
            const Rectangle& r = c.rectangle();
            w->setGeometry(r.x, r.y, r.largeur, r.hauteur);
            if (auto* b = qobject_cast<QPushButton*>(w); b && !b->icon().isNull())
                b->setIconSize(tailleIcone(r.largeur, r.hauteur, !b->text().isEmpty()));
            return;
        }
        case Propriete::Visible:
            w->setVisible(c.Visible());
            return;
        case Propriete::Actif:
            w->setEnabled(c.Enabled());
            return;
        case Propriete::Couleurs:
            ecrireCouleurs(c, w);
            return;
        case Propriete::Police:
            w->setFont(policeQt(c.Font()));
            return;
        case Propriete::InfoBulle:
            w->setToolTip(q(c.ToolTipText()));
            return;
        case Propriete::OrdreZ:
            if (ch.a == 0)
                w->raise();
            else
                w->lower();
            return;
        case Propriete::Focus:
            w->setFocus(Qt::OtherFocusReason);
            return;
        case Propriete::Repeindre:
            w->repaint();
            return;
        default:
            break;
    }

    switch (l.genre) {
        case Genre::Etiquette: {
            auto& e = static_cast<Etiquette&>(c);
            auto* label = static_cast<QLabel*>(w);
            if (ch.propriete == Propriete::Libelle) label->setText(q(e.Caption()));
            if (ch.propriete == Propriete::Style) {
                label->setFrameStyle(e.BorderStyle() ? QFrame::Panel | QFrame::Sunken
                                                     : QFrame::NoFrame);
                label->setAlignment(alignementQt(e.Alignment()) | Qt::AlignTop);
            }
            break;
        }
        case Genre::Image:
            if (ch.propriete == Propriete::Image) {
                auto& i = static_cast<Image&>(c);
                auto* label = static_cast<QLabel*>(w);
                label->setScaledContents(i.Stretch());
                label->setPixmap(i.Picture().empty() ? QPixmap() : QPixmap(q(i.Picture())));
            }
            break;
        case Genre::Bouton: {
            auto& b = static_cast<Bouton&>(c);
            auto* bouton = static_cast<QPushButton*>(w);
            if (ch.propriete == Propriete::Libelle) {
                bouton->setText(q(b.Caption()));
                if (!bouton->icon().isNull())
                    bouton->setIconSize(tailleIcone(b.Width(), b.Height(), !b.Caption().empty()));
            }
            if (ch.propriete == Propriete::Style) bouton->setDefault(b.Default());
            if (ch.propriete == Propriete::Image) {
                bouton->setIcon(b.Picture().empty() ? QIcon() : QIcon(q(b.Picture())));
                bouton->setIconSize(tailleIcone(b.Width(), b.Height(), !b.Caption().empty()));
            }
            break;
        }
        case Genre::CaseACocher: {
            auto& k = static_cast<CaseACocher&>(c);
            auto* caseQt = static_cast<QCheckBox*>(w);
            if (ch.propriete == Propriete::Libelle) caseQt->setText(q(k.Caption()));
            if (ch.propriete == Propriete::Valeur) caseQt->setChecked(k.Value() != 0);
            break;
        }
        case Genre::BoutonOption: {
            auto& o = static_cast<BoutonOption&>(c);
            auto* option = static_cast<QRadioButton*>(w);
            if (ch.propriete == Propriete::Libelle) option->setText(q(o.Caption()));
            if (ch.propriete == Propriete::Valeur) option->setChecked(o.Value());
            break;
        }
        case Genre::ZoneTexte: {
            auto& z = static_cast<ZoneTexte&>(c);
            if (auto* ligne = qobject_cast<QLineEdit*>(w)) {
                if (ch.propriete == Propriete::Texte && ligne->text() != q(z.Text()))
                    ligne->setText(q(z.Text()));
                if (ch.propriete == Propriete::Style) {
                    ligne->setMaxLength(z.MaxLength() > 0 ? z.MaxLength() : 32767);
                    ligne->setReadOnly(z.Locked());
                    ligne->setAlignment(alignementQt(z.Alignment()) | Qt::AlignVCenter);
                }
            } else if (auto* zone = qobject_cast<QPlainTextEdit*>(w)) {
                if (ch.propriete == Propriete::Texte && zone->toPlainText() != versQt(z.Text()))
                    zone->setPlainText(versQt(z.Text()));
                if (ch.propriete == Propriete::Style) {
                    zone->setReadOnly(z.Locked());
                    zone->setVerticalScrollBarPolicy(politique(z.ScrollBars(), true));
                    zone->setHorizontalScrollBarPolicy(politique(z.ScrollBars(), false));
                    zone->setLineWrapMode(politique(z.ScrollBars(), false) == Qt::ScrollBarAsNeeded
                                              ? QPlainTextEdit::NoWrap
                                              : QPlainTextEdit::WidgetWidth);
                }
            }
            break;
        }
        case Genre::Liste:
        case Genre::ListeDeroulante: {
            auto& liste = static_cast<ControleListe&>(c);
            switch (ch.propriete) {
                case Propriete::Entrees:
                case Propriete::EntreeAjoutee:
                case Propriete::EntreeRetiree:
                case Propriete::EntreeModifiee:
                    ecrireEntrees(liste, w, ch);
                    // Qt moves or makes a selection of its own when entries come and go.
                    ecrireSelection(liste, w);
                    break;
                case Propriete::Selection:
                    ecrireSelection(liste, w);
                    break;
                case Propriete::Texte:
                    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
                        if (combo->currentText() != q(liste.Text()))
                            combo->setEditText(q(liste.Text()));
                    break;
                case Propriete::Style:
                    if (auto* lw = qobject_cast<QListWidget*>(w)) {
                        lw->setSelectionMode(static_cast<Liste&>(c).MultiSelect() != 0
                                                 ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::SingleSelection);
                        ecrireSelection(liste, w);
                    }
                    break;
                default:
                    break;
            }
            break;
        }
        case Genre::Grille: {
            auto& g = static_cast<Grille&>(c);
            auto* t = static_cast<QTableWidget*>(w);
            if (ch.propriete == Propriete::Dimensions || ch.propriete == Propriete::Style)
                ecrireGrille(g, t);
            if (ch.propriete == Propriete::Cellule) ecrireCellule(g, t, ch.a, ch.b);
            if (ch.propriete == Propriete::CelluleCourante) ecrireCelluleCourante(g, t);
            if (ch.propriete == Propriete::Police) t->horizontalHeader()->setFont(w->font());
            break;
        }
        case Genre::BarreDefilement:
            if (ch.propriete == Propriete::Valeur) {
                auto& b = static_cast<BarreDefilement&>(c);
                auto* barre = static_cast<QScrollBar*>(w);
                barre->setRange(std::min(b.Min(), b.Max()), std::max(b.Min(), b.Max()));
                barre->setSingleStep(b.SmallChange());
                barre->setPageStep(b.LargeChange());
                barre->setValue(b.Value());
            }
            break;
        case Genre::Panneau:
        case Genre::Cadre:
            if (ch.propriete == Propriete::Libelle) {
                if (auto* cadre = qobject_cast<QGroupBox*>(w))
                    cadre->setTitle(q(static_cast<Panneau&>(c).Caption()));
                else if (auto* panneau = dynamic_cast<PanneauQt*>(w)) {
                    panneau->libelle = q(static_cast<Panneau&>(c).Caption());
                    panneau->update();
                }
            }
            if (ch.propriete == Propriete::Style) {
                if (auto* panneau = dynamic_cast<PanneauQt*>(w))
                    panneau->setFrameStyle(static_cast<Panneau&>(c).BorderStyle()
                                               ? QFrame::Panel | QFrame::Raised
                                               : QFrame::NoFrame);
            }
            break;
        default:
            break;
    }
}

}  // namespace kelvandir::ui::qt
