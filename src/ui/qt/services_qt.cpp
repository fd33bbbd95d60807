// The Qt services.
#include "ui/qt/services_qt.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ui/qt/liaison_qt.h"

namespace kelvandir::ui::qt {

namespace {

// The French caption and Qt role of the button of each answer.
struct BoutonQt {
    // Links each answer to its French caption and Qt role.
    Reponse reponse;
    const char* libelle;
    QMessageBox::ButtonRole role;
};
constexpr BoutonQt boutonsQt[] = {
    {Reponse::OK, "OK", QMessageBox::AcceptRole},
    {Reponse::Annuler, "Annuler", QMessageBox::RejectRole},
    {Reponse::Oui, "Oui", QMessageBox::YesRole},
    {Reponse::Non, "Non", QMessageBox::NoRole},
};

const BoutonQt& boutonQt(Reponse r) {
    // Searches the table with reponse as projection. Every answer passed must be one of the four
    // listed.
    return *std::ranges::find(boutonsQt, r, &BoutonQt::reponse);
}

}  // namespace

ServicesQt::ServicesQt(LiaisonQt* liaison)
    : liaison_(liaison), installation_(new InstallationServices(services())) {}

ServicesQt::~ServicesQt() { delete installation_; }

// One object serves all seven service interfaces.
Services ServicesQt::services() { return Services{this, this, this, this, this, this, this}; }

Reponse ServicesQt::afficher(const std::string& texte, const std::string& titre, Boutons boutons,
                             Icone icone) {
    // A script answers in place of the dialog. The icon is not passed on.
    if (piloteMessage) return piloteMessage(texte, titre, boutons);
    QMessageBox boite(QApplication::activeWindow());
    boite.setWindowTitle(QString::fromStdString(titre));
    boite.setText(QString::fromStdString(texte));
    switch (icone) {
        case Icone::Information:
            boite.setIcon(QMessageBox::Information);
            break;
        case Icone::Question:
            boite.setIcon(QMessageBox::Question);
            break;
        case Icone::Attention:
            boite.setIcon(QMessageBox::Warning);
            break;
        case Icone::Erreur:
            boite.setIcon(QMessageBox::Critical);
            break;
        case Icone::Aucune:
            break;
    }
    // One button is added per possible answer, in the span's order.
    const std::span<const Reponse> reponses = ReponsesPossibles(boutons);
    std::vector<QPushButton*> qBoutons;
    for (Reponse r : reponses) {
        QPushButton* b = boite.addButton(boutonQt(r).libelle, boutonQt(r).role);
        if (r == ReponseParDefaut(boutons)) boite.setDefaultButton(b);
        qBoutons.push_back(b);
    }
    // Escape gives the last answer, for example Annuler when the answers are OK then Annuler. The
    // list must not be empty.
    boite.setEscapeButton(qBoutons.back());
    boite.exec();
    // If no button matches the clicked one, the last answer is returned, the same as Escape.
    for (std::size_t i = 0; i < reponses.size(); ++i)
        if (boite.clickedButton() == qBoutons[i]) return reponses[i];
    return reponses.back();
}

void ServicesQt::sablier(bool actif) {
    // Override cursors stack in Qt, so each true must be matched by one false.
    if (actif)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Handles the pending events once, without waiting.
void ServicesQt::traiter() { QCoreApplication::processEvents(); }

bool ServicesQt::attendreTantQue(const std::function<bool()>& condition) {
    if (piloteAttente) return piloteAttente(condition);
    // The condition is checked first. The wait returns true as soon as it is false, and false when
    // the program ends or the application is closing.
    while (condition()) {
        if (termine_ || QCoreApplication::closingDown()) return false;
        // Sleeps until something happens: only an event (the "GO" click) can end the wait.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

std::optional<std::string> ServicesQt::enregistrerSous(const std::string& titre,
                                                       const std::string& nomPropose,
                                                       const std::string& filtre) {
    // The script hook receives only the title.
    if (piloteFichier) return piloteFichier(titre);
    const QString chemin = QFileDialog::getSaveFileName(
        QApplication::activeWindow(), QString::fromStdString(titre),
        QString::fromStdString(nomPropose), QString::fromStdString(filtre));
    // An empty path means the dialog was cancelled.
    if (chemin.isEmpty()) return std::nullopt;
    return chemin.toStdString();
}

std::optional<std::string> ServicesQt::ouvrir(const std::string& titre,
                                              const std::string& filtre) {
    if (piloteFichier) return piloteFichier(titre);
    const QString chemin =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), QString::fromStdString(titre),
                                     QString(), QString::fromStdString(filtre));
    if (chemin.isEmpty()) return std::nullopt;
    return chemin.toStdString();
}

int ServicesQt::largeur() const {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    // The available geometry leaves out taskbars and docks. With no screen, 1024×768 is assumed.
    return ecran ? ecran->availableGeometry().width() : 1024;
}

int ServicesQt::hauteur() const {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->availableGeometry().height() : 768;
}

void ServicesQt::terminer() {
    // The flag is set first so waits still running return false. The binding is frozen before
    // windows are hidden, so neither hiding nor closing reaches the models. exit(0) takes effect
    // once control returns to the event loop.
    termine_ = true;
    if (liaison_) liaison_->geler();
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QCoreApplication::exit(0);
}

}  // namespace kelvandir::ui::qt
