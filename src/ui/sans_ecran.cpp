// Headless services for tests.
#include "ui/sans_ecran.h"

namespace kelvandir::ui {

// With `installer` true, this object's own set of services goes in force through an
// InstallationServices, which saves the set it replaces and puts it back when the destructor
// deletes it. The default instance in services.cpp passes false.
ServicesSansEcran::ServicesSansEcran(bool installer) {
    if (installer) installation_ = new InstallationServices(services());
}

ServicesSansEcran::~ServicesSansEcran() { delete installation_; }

Services ServicesSansEcran::services() {
    // One object serves all seven interfaces: each `this` converts to a different base, in the
    // order of the Services fields.
    return Services{this, this, this, this, this, this, this};
}

Reponse ServicesSansEcran::afficher(const std::string& texte, const std::string& titre,
                                    Boutons boutons, Icone) {
    messages.push_back(Message{texte, titre, boutons});
    // Answers are used up front first. With `reponses` {Non}, two OuiNon boxes get Non, then Oui
    // from ReponseParDefaut.
    if (!reponses.empty()) {
        const Reponse r = reponses.front();
        reponses.pop_front();
        return r;
    }
    return ReponseParDefaut(boutons);
}

void ServicesSansEcran::sablier(bool actif) {
    // Only turning the hourglass on is counted; turning it off just clears the flag.
    if (actif) ++sabliers;
    sablierActif = actif;
}

void ServicesSansEcran::traiter() { ++rafraichissements; }

bool ServicesSansEcran::attendreTantQue(const std::function<bool()>& condition) {
    for (int tour = 0; tour < 10'000; ++tour) {
        // The condition is tested before each callback, so a condition already false returns true
        // without calling `pendantAttente`.
        if (!condition()) return true;
        if (termine || !pendantAttente) return false;
        pendantAttente();
    }
    // After the 10 000th turn, one last test decides the result.
    return !condition();
}

std::optional<std::string> ServicesSansEcran::enregistrerSous(const std::string& titre,
                                                              const std::string&,
                                                              const std::string&) {
    dialoguesFichier.push_back(titre);
    // When no path is left, the dialog counts as cancelled; its title is recorded either way.
    if (fichiers.empty()) return std::nullopt;
    std::string chemin = fichiers.front();
    fichiers.pop_front();
    return chemin;
}

}  // namespace kelvandir::ui
