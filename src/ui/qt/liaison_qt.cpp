// The Qt binding: one widget per control, created when its window is bound (or when the control
// appears later) and dropped with it. Model changes are written by ecriture_qt.cpp, the user's
// input is read by retour_qt.cpp.
#include "ui/qt/liaison_qt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

#include "ui/controles.h"
#include "ui/fenetre.h"
#include "ui/grille.h"
#include "ui/listes.h"
#include "ui/qt/liaison_interne.h"

namespace kelvandir::ui::qt {

namespace {

// Reads the bytes as UTF-8, as in ecriture_qt.cpp.
QString q(const std::string& s) { return QString::fromStdString(s); }

// A grid: typed letters belong to the window's KeyPress, not to a search for a matching cell.
class GrilleQt : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // The empty override turns off QAbstractItemView's jump to the item whose text starts with the
    // typed letters.
    void keyboardSearch(const QString&) override {}
};

}  // namespace

void PanneauQt::paintEvent(QPaintEvent* e) {
    // The frame is drawn first, and the caption is centred and wrapped inside its contents
    // rectangle.
    QFrame::paintEvent(e);
    if (libelle.isEmpty()) return;
    QPainter p(this);
    p.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, libelle);
}

QFont policeQt(const Police& police) {
    // A fixed font takes the system's fixed-width font and ignores nom. Otherwise the default font
    // is used, with family nom when nom is given.
    QFont f = police.fixe ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
    if (!police.fixe && !police.nom.empty()) f.setFamily(q(police.nom));
    // A size of 0 or less gives 8 points.
    f.setPointSizeF(police.taille > 0 ? police.taille : 8);
    f.setBold(police.gras);
    f.setItalic(police.italique);
    return f;
}

QColor couleurQt(Couleur c) {
    // An invalid QColor stands for a system colour; ecrireCouleurs checks isValid before using a
    // colour.
    return c.systeme() ? QColor() : QColor(c.rouge(), c.vert(), c.bleu());
}

LiaisonQt::LiaisonQt(Formulaires* formulaires) : d_(std::make_unique<Impl>(*this)) {
    d_->formulaires = formulaires;
    if (formulaires == nullptr) return;
    // Windows already registered are bound now, and windows registered later are bound through the
    // callback.
    for (Fenetre* f : formulaires->toutes()) lier(*f);
    formulaires->surEnregistrement = [this](Fenetre& f) { lier(f); };
}

LiaisonQt::~LiaisonQt() {
    // The callback is removed first, so the registry no longer calls into the binding being
    // destroyed.
    if (d_->formulaires) d_->formulaires->surEnregistrement = nullptr;
    // Iterates over a copy, because delier, through oublier, erases from d_->fenetres.
    const std::vector<Fenetre*> fenetres = d_->fenetres;
    for (Fenetre* f : fenetres) delier(*f);
}

void LiaisonQt::lier(Fenetre& fenetre) {
    // Binding a window that is already bound does nothing.
    if (lie(fenetre)) return;
    d_->creerFenetre(fenetre);
}

void LiaisonQt::delier(Fenetre& fenetre) {
    if (!lie(fenetre)) return;
    // The window stops reporting changes before its widgets are dropped.
    fenetre.observer(nullptr);
    // Each control's link and parObjet keys are removed before the window's. The window's widget
    // is deleted last.
    for (Controle* c : fenetre.controles()) d_->oublier(*c);
    d_->oublier(fenetre);
}

// Windows are keys in `liens` too, added by creerFenetre.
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
    // Stops every timer. The `gele` flag is what shuts out the user's input from then on.
    for (auto& [c, l] : d_->liens)
        if (l.minuterie) l.minuterie->stop();
}

bool LiaisonQt::gele() const { return d_->gele; }

void LiaisonQt::changement(Controle& controle, const Changement& ch) {
    Lien* l = d_->lien(controle);
    if (l == nullptr) {
        // A control made after the window was bound: its first change brings its widget.
        if (!lie(controle.fenetre())) return;
        // creer writes every property through toutEcrire, so this change needs no write of its
        // own.
        d_->creer(controle);
        return;
    }
    d_->ecrire(*l, ch);
}

void LiaisonQt::controleAjoute(Controle& controle) {
    // creer also does nothing while the parent has no widget, so a later change can try again.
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
    // The pointers and the genre are copied first, because erasing the entry destroys the Lien.
    QPointer<QWidget> w = it->second.widget;
    QPointer<QTimer> t = it->second.minuterie;
    const bool estFenetre = it->second.genre == Genre::Fenetre;
    for (const QObject* o : it->second.objets) {
        auto p = parObjet.find(o);
        // A key that now maps to another control is kept.
        if (p != parObjet.end() && p->second == &c) parObjet.erase(p);
    }
    liens.erase(it);
    if (estFenetre)
        fenetres.erase(std::remove(fenetres.begin(), fenetres.end(), &c), fenetres.end());
    // If the window's widget was deleted earlier, the timer and the child widgets went with it,
    // because they are its children. These QPointers are then null, and delete does nothing.
    delete t.data();
    delete w.data();
}

void LiaisonQt::Impl::creerFenetre(Fenetre& f) {
    fenetres.push_back(&f);
    // FenetreQt passes the window manager's close, and the user's moves and resizes, to the model.
    auto* w = new FenetreQt(*this, f);
    w->setObjectName(q(f.Name()));
    // Closing must not destroy the widget that the link still holds.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // The window's link exists before its children are created, so creer finds their parent
    // widget.
    Lien& l = liens[&f];
    l.controle = &f;
    l.genre = Genre::Fenetre;
    l.widget = w;
    l.surface = w;
    ecouter(l, w);
    brancher(l);
    // Creation order puts every container before its children.
    for (Controle* c : f.controles()) creer(*c);
    // Raises the widgets in child order, so later children end up on top.
    appliquerOrdreZ(f);
    // The window reports its changes only once all its widgets exist.
    f.observer(&liaison);
    // The window is written after all its children, so it is shown complete.
    toutEcrire(l);
}

void LiaisonQt::Impl::appliquerOrdreZ(const Conteneur& conteneur) {
    for (Controle* enfant : conteneur.enfants()) {
        // Raises each child in enfants() order and recurses into containers, so every level gets
        // the same stacking.
        if (Lien* l = lien(*enfant); l && l->widget) l->widget->raise();
        if (auto* sous = dynamic_cast<Conteneur*>(enfant)) appliquerOrdreZ(*sous);
    }
}

void LiaisonQt::Impl::creer(Controle& c) {
    // A control already linked, or one with no parent, such as a window, is skipped.
    if (liens.count(&c) || c.Parent() == nullptr) return;
    Lien* parent = lien(*c.Parent());
    // While the parent has no widget, no link is made, so a later changement or controleAjoute
    // retries.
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
                // Tab moves the focus instead of inserting a tab character.
                zone->setTabChangesFocus(true);
                w = zone;
                // Mouse input for the multi-line box lands on its viewport, so the link listens
                // there.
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
            // Enter in an editable box adds no entry of its own, so the entries stay the model's.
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
            // Header sections do not react to clicks.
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
            // The timer is parented to its window's widget, so it is deleted with that widget.
            l.minuterie = new QTimer(liens[&c.fenetre()].widget);
            break;
        }
        case Genre::Fenetre:
            return;
    }
    if (w != nullptr) {
        w->setObjectName(q(c.nomComplet()));
        // Tracking sends mouse moves without a pressed button, to both the widget and its surface.
        w->setMouseTracking(true);
        l.widget = w;
        if (!l.surface) l.surface = w;
        l.surface->setMouseTracking(true);
        ecouter(l, w);
        // A viewport surface is listened to apart from its widget.
        if (l.surface != w) ecouter(l, l.surface);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // lineEdit() exists only when the box is editable, so the line edit is listened to
            // only after setEditable.
            combo->setEditable(static_cast<ListeDeroulante&>(c).Style() == StyleListe::Modifiable);
            if (combo->lineEdit()) {
                ecouter(l, combo->lineEdit());
                combo->lineEdit()->setMouseTracking(true);
            }
        }
    }
    // Signals are connected first. The writes in toutEcrire then run under ecrire's signal blocker
    // and do not echo back to the model.
    brancher(l);
    toutEcrire(l);
}

}  // namespace kelvandir::ui::qt
