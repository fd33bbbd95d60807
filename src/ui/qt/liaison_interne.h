// Inside of the Qt binding, shared by its three files: liaison_qt.cpp creates and drops the
// widgets, ecriture_qt.cpp writes model changes to them, retour_qt.cpp turns the user's input
// into model events.
#pragma once

#include <QEvent>
#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <unordered_map>
#include <vector>

#include "ui/controle.h"
#include "ui/qt/liaison_qt.h"

namespace kelvandir::ui::qt {

// A control and what stands for it in Qt: a widget, or a Qt timer for a timer control.
struct Lien {
    Controle* controle = nullptr;
    Genre genre = Genre::Etiquette;
    QPointer<QWidget> widget;
    // Where mouse input lands: the viewport of a list, a grid or a multi-line text box, else
    // the widget.
    QPointer<QWidget> surface;
    QPointer<QTimer> minuterie;
    // The release that ends a double click is no second Click.
    bool apresDoubleClic = false;
    // Its keys in `parObjet`: forgetting a control then costs no walk through every widget's.
    std::vector<const QObject*> objets;
};

struct LiaisonQt::Impl : QObject {
    explicit Impl(LiaisonQt& l) : liaison(l) {}

    LiaisonQt& liaison;
    Formulaires* formulaires = nullptr;
    // The bound windows, and the link of each bound control (windows included).
    std::vector<Fenetre*> fenetres;
    std::unordered_map<const Controle*, Lien> liens;
    // The control behind each widget, viewport and inner line edit the binding listens to.
    std::unordered_map<const QObject*, Controle*> parObjet;
    // Makes `objet`'s events reach the control of `l`.
    void ecouter(Lien& l, const QObject* objet) {
        parObjet[objet] = l.controle;
        l.objets.push_back(objet);
    }
    // Set once the program ends: nothing the user does reaches the models any more.
    bool gele = false;
    // Above 0 while the binding itself writes to widgets.
    int ecriture = 0;

    Lien* lien(const Controle& c) {
        auto it = liens.find(&c);
        return it == liens.end() ? nullptr : &it->second;
    }

    // liaison_qt.cpp: widgets created for the model's controls, and dropped.
    void creerFenetre(Fenetre& f);
    void creer(Controle& c);
    void appliquerOrdreZ(const Conteneur& c);
    void oublier(const Controle& c);

    // ecriture_qt.cpp: model changes copied to the widgets, by the writer of each kind.
    void toutEcrire(Lien& l);
    void ecrire(Lien& l, const Changement& ch);
    void ecrireMinuteries(Fenetre& f);

    // retour_qt.cpp: model events from the widgets.
    void brancher(Lien& l);
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    bool touche(Controle& c, QWidget* w, QEvent* e);
    void fermetureDemandee(Fenetre& f);
    void geometrieUtilisateur(Fenetre& f, const QRect& r);
};

// A panel: a frame that can show a centred caption, as 3D panels do.
class PanneauQt : public QFrame {
public:
    using QFrame::QFrame;
    QString libelle;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Top-level widget of a window: routes the window manager's close, and the moves and resizes
// the user makes, to the model.
class FenetreQt : public QWidget {
public:
    FenetreQt(LiaisonQt::Impl& liaison, Fenetre& fenetre) : liaison_(liaison), fenetre_(fenetre) {}

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    LiaisonQt::Impl& liaison_;
    Fenetre& fenetre_;
};

}  // namespace kelvandir::ui::qt
