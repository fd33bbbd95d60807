// The Qt services: message box as QMessageBox with French buttons, hourglass as the
// application's override cursor, "repaint now" as processEvents, the wait of the combat
// simulator as an event loop, the screen size, the end of the program, and the file dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/services.h"

namespace kelvandir::ui::qt {

class LiaisonQt;

class ServicesQt : public BoiteMessage,
                   public Pointeur,
                   public Evenements,
                   public Attente,
                   public Ecran,
                   public Terminaison,
                   public DialogueFichier {
public:
    // Installs itself while it lives. With a binding, the end of the program freezes it.
    explicit ServicesQt(LiaisonQt* liaison = nullptr);
    ~ServicesQt() override;
    ServicesQt(const ServicesQt&) = delete;
    ServicesQt& operator=(const ServicesQt&) = delete;

    Services services();

    Reponse afficher(const std::string& texte, const std::string& titre, Boutons boutons,
                     Icone icone) override;
    void sablier(bool actif) override;
    void traiter() override;
    bool attendreTantQue(const std::function<bool()>& condition) override;
    int largeur() const override;
    int hauteur() const override;
    // Freezes the binding, hides every window and leaves the event loop.
    void terminer() override;
    bool termine() const { return termine_; }
    std::optional<std::string> enregistrerSous(const std::string& titre,
                                               const std::string& nomPropose,
                                               const std::string& filtre) override;
    std::optional<std::string> ouvrir(const std::string& titre,
                                      const std::string& filtre) override;

    // While a script drives the program: waits run the script's next lines instead of an event
    // loop, and message boxes are answered by the script instead of a person.
    std::function<bool(const std::function<bool()>&)> piloteAttente;
    std::function<Reponse(const std::string& texte, const std::string& titre, Boutons)>
        piloteMessage;
    std::function<std::optional<std::string>(const std::string& titre)> piloteFichier;

private:
    LiaisonQt* liaison_;
    bool termine_ = false;
    class InstallationServices* installation_;
};

}  // namespace kelvandir::ui::qt
