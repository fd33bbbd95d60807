// Headless services for tests: message boxes answered from a list and recorded, an hourglass
// counter, a repaint counter, a scripted wait, a fixed screen size and file dialogs answered
// from a list.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/services.h"

namespace kelvandir::ui {

class ServicesSansEcran : public BoiteMessage,
                          public Pointeur,
                          public Evenements,
                          public Attente,
                          public Ecran,
                          public Terminaison,
                          public DialogueFichier {
public:
    struct Message {
        std::string texte;
        std::string titre;
        Boutons boutons;
    };

    // Installs itself while it lives when `installer` is true.
    explicit ServicesSansEcran(bool installer = true);
    ~ServicesSansEcran() override;

    Services services();

    // Every message shown, in order.
    std::vector<Message> messages;
    // Answers given to the next boxes, in order; when empty a box gives ReponseParDefaut.
    std::deque<Reponse> reponses;
    // How many times the hourglass was turned on; whether it is on now.
    int sabliers = 0;
    bool sablierActif = false;
    // How many times the windows were let repaint.
    int rafraichissements = 0;
    // Called at each turn of a wait (a test presses "GO" here); a wait whose condition still
    // holds after this is absent, or after 10 000 turns, is abandoned (returns false).
    std::function<void()> pendantAttente;
    int largeurEcran = 1024;
    int hauteurEcran = 768;
    bool termine = false;
    // The titles of the file dialogs shown, in order; the paths they answer, in order (a
    // dialog with no answer left is cancelled).
    std::vector<std::string> dialoguesFichier;
    std::deque<std::string> fichiers;

    Reponse afficher(const std::string& texte, const std::string& titre, Boutons boutons,
                     Icone icone) override;
    void sablier(bool actif) override;
    void traiter() override;
    bool attendreTantQue(const std::function<bool()>& condition) override;
    int largeur() const override { return largeurEcran; }
    int hauteur() const override { return hauteurEcran; }
    void terminer() override { termine = true; }
    std::optional<std::string> enregistrerSous(const std::string& titre, const std::string&,
                                               const std::string&) override;
    std::optional<std::string> ouvrir(const std::string& titre, const std::string&) override {
        return enregistrerSous(titre, {}, {});
    }

private:
    class InstallationServices* installation_ = nullptr;
};

}  // namespace kelvandir::ui
