// The Qt binding: renders window models as Qt widgets at their rectangles and keeps both in
// step. Model changes are copied to the widgets; what the user does updates the model and fires
// the model's events once. The binding decides nothing: windows hold every rule.
//
// In main():
//   QApplication app(argc, argv);
//   ui::Formulaires formulaires;
//   ui::qt::LiaisonQt liaison(&formulaires);   // binds every window registered, now or later
//   ui::qt::ServicesQt services(&liaison);     // message box, hourglass, waits… (services_qt.h)
//   FrmDebut frm_debut(session);
//   formulaires.enregistrer(frm_debut);        // also what scripts and captures reach
//   frm_debut.Show();
//   return app.exec();
// Windows must outlive the binding or be destroyed with it bound (their widgets then go too).
#pragma once

#include <QColor>
#include <QFont>
#include <memory>

#include "ui/controle.h"
#include "ui/formulaires.h"

class QObject;
class QTimer;
class QWidget;

namespace kelvandir::ui {
class Fenetre;
class Minuterie;
}  // namespace kelvandir::ui

namespace kelvandir::ui::qt {

class LiaisonQt final : public ObservateurFenetre {
public:
    // With a registry, every window registered in it (now or later) is bound.
    explicit LiaisonQt(Formulaires* formulaires = nullptr);
    ~LiaisonQt() override;
    LiaisonQt(const LiaisonQt&) = delete;
    LiaisonQt& operator=(const LiaisonQt&) = delete;

    // Creates the widgets of the window and of all its controls; binding twice does nothing.
    void lier(Fenetre& fenetre);
    // Drops the window's widgets; the model stays as it is.
    void delier(Fenetre& fenetre);
    bool lie(const Fenetre& fenetre) const;

    // The widget of a control (the top-level widget for a window); null when not bound.
    QWidget* widget(const Controle& controle) const;
    // Where the user's mouse input lands: the viewport of a list, a grid or a multi-line text
    // box, else the widget.
    QWidget* surface(const Controle& controle) const;
    // The Qt timer running a timer control; null when not bound.
    QTimer* minuterie(const Minuterie& minuterie) const;
    // The control behind a widget, its viewport or inner line edit; null for others.
    Controle* controle(const QObject* objet) const;

    // From now on, nothing the user does reaches the models (the program is ending).
    void geler();
    bool gele() const;

    void changement(Controle& controle, const Changement& changement) override;
    void controleAjoute(Controle& controle) override;
    void controleRetire(Controle& controle) override;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// The Qt font the binding uses for a model font.
QFont policeQt(const Police& police);
QColor couleurQt(Couleur couleur);

}  // namespace kelvandir::ui::qt
