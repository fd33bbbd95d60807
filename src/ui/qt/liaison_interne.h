// Inside of the Qt binding, shared by the file that builds and updates widgets
// (liaison_qt.cpp) and the one that turns user input into model events (retour_qt.cpp).
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <unordered_map>
#include <vector>

#include "ui/controle.h"
#include "ui/qt/liaison_qt.h"

namespace kelvandir::ui::qt {

struct Lien {
    Controle* controle = nullptr;
    Genre genre = Genre::Etiquette;
    QPointer<QWidget> widget;
    QPointer<QWidget> surface;  // viewport or inner line edit, else the widget
    QPointer<QTimer> minuterie;
    bool apresDoubleClic = false;
};

struct LiaisonQt::Impl : QObject {
    explicit Impl(LiaisonQt& l) : liaison(l) {}

    LiaisonQt& liaison;
    Formulaires* formulaires = nullptr;
    std::vector<Fenetre*> fenetres;
    std::unordered_map<const Controle*, Lien> liens;
    std::unordered_map<const QObject*, Controle*> parObjet;
    bool gele = false;
    // Above 0 while the binding itself writes to widgets.
    int ecriture = 0;

    // Last key event handled, so that its propagation to parent widgets is not handled again.
    const QEvent* derniereTouche = nullptr;
    quint64 derniereHeure = 0;
    QPointer<QWidget> derniereCible;

    Lien* lien(const Controle& c) {
        auto it = liens.find(&c);
        return it == liens.end() ? nullptr : &it->second;
    }

    // liaison_qt.cpp: widgets from the model.
    void creerFenetre(Fenetre& f);
    void creer(Controle& c);
    void appliquerOrdreZ(const Conteneur& c);
    void toutEcrire(Lien& l);
    void ecrire(Lien& l, const Changement& ch);
    void ecrireMinuteries(Fenetre& f);
    void oublier(const Controle& c);

    // retour_qt.cpp: model events from the widgets.
    void brancher(Lien& l);
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    bool touche(Controle& c, QWidget* w, QEvent* e);
    void fermetureDemandee(Fenetre& f);
    void geometrieUtilisateur(Fenetre& f, const QRect& r);
};

// Top-level widget of a window: routes the window manager's close and user resizes to the model.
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
