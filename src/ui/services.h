// The platform services windows use besides their controls: message box, hourglass pointer,
// "let the windows repaint now", the wait of the combat simulator, the screen size, the end
// of the program and the choice of a file to save. Each is a small interface; the Qt binding
// installs real ones, tests install the headless ones of sans_ecran.h. Without any installation
// the headless ones answer.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace kelvandir::ui {

class Fenetre;

// OuiNonDefautNon: Oui and Non, Non the default, for a question whose Oui cannot be taken back
// lightly.
enum class Boutons { OK, OKAnnuler, OuiNon, OuiNonAnnuler, OuiNonDefautNon };
enum class Reponse { OK, Annuler, Oui, Non };
enum class Icone { Aucune, Information, Question, Attention, Erreur };

// The answers of a set of buttons, in the order the buttons are shown: the first is the default
// answer (Non for OuiNonDefautNon), the last is what closing the box answers (Annuler, Non, or
// OK alone).
std::span<const Reponse> ReponsesPossibles(Boutons boutons);
// The answer of the default button (Enter), which is also the answer when nobody is there to
// choose (headless tests, scripts): Oui for a yes/no box, Non for OuiNonDefautNon, OK otherwise.
Reponse ReponseParDefaut(Boutons boutons);

class BoiteMessage {
public:
    virtual ~BoiteMessage() = default;
    // Shows `texte` with the buttons and returns the one pressed (see ReponsesPossibles).
    virtual Reponse afficher(const std::string& texte, const std::string& titre, Boutons boutons,
                             Icone icone) = 0;
};

class Pointeur {
public:
    virtual ~Pointeur() = default;
    // Hourglass on or off; Sablier calls it on the first and last of nested uses.
    virtual void sablier(bool actif) = 0;
};

class Evenements {
public:
    virtual ~Evenements() = default;
    // Lets the windows repaint and the pending events run now, then returns.
    virtual void traiter() = 0;
};

class Attente {
public:
    virtual ~Attente() = default;
    // Keeps the windows responsive while `condition` holds. Returns true once it no longer
    // holds; false when the wait was abandoned (the program is ending, or what drives it gave
    // up), in which case the caller stops its operation.
    virtual bool attendreTantQue(const std::function<bool()>& condition) = 0;
};

class Ecran {
public:
    virtual ~Ecran() = default;
    virtual int largeur() const = 0;
    virtual int hauteur() const = 0;
};

class Terminaison {
public:
    virtual ~Terminaison() = default;
    // Ends the program at once, without further events in any window.
    virtual void terminer() = 0;
};

class DialogueFichier {
public:
    virtual ~DialogueFichier() = default;
    // Asks where to save a file: `nomPropose` is the name offered, `filtre` the kinds of files
    // shown ("Textes (*.txt)"). Returns the chosen path, or nothing when the user cancelled.
    virtual std::optional<std::string> enregistrerSous(const std::string& titre,
                                                       const std::string& nomPropose,
                                                       const std::string& filtre) = 0;
    // Asks which existing file to open; nothing when the user cancelled.
    virtual std::optional<std::string> ouvrir(const std::string& titre,
                                              const std::string& filtre) = 0;
};

// The installed services; each pointer is non-null.
struct Services {
    BoiteMessage* message;
    Pointeur* pointeur;
    Evenements* evenements;
    Attente* attente;
    Ecran* ecran;
    Terminaison* terminaison;
    DialogueFichier* fichier;
};

// The services in force.
const Services& services();

// Installs a set of services for its lifetime and restores the previous set afterwards.
class InstallationServices {
public:
    explicit InstallationServices(const Services& nouveaux);
    ~InstallationServices();
    InstallationServices(const InstallationServices&) = delete;
    InstallationServices& operator=(const InstallationServices&) = delete;

private:
    Services precedents_;
};

// A message box; the title defaults to the program's name.
Reponse MsgBox(const std::string& texte, Boutons boutons = Boutons::OK,
               const std::string& titre = "", Icone icone = Icone::Aucune);

// The hourglass pointer while the object lives; uses nest, the pointer returns to normal when
// the outermost ends.
class Sablier {
public:
    Sablier();
    ~Sablier();
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;
    // Whether an hourglass is shown.
    static bool actif();
};

// Lets the windows repaint (and pending events run) in the middle of a long operation.
void DoEvents();

// Waits while `condition` holds, keeping the windows responsive (see Attente).
bool AttendreTantQue(const std::function<bool()>& condition);

// Ends the program at once (the quit window's confirmation).
void TerminerApplication();

// Asks where to save a file (see DialogueFichier); nothing when cancelled.
std::optional<std::string> FichierAEnregistrer(const std::string& titre,
                                               const std::string& nomPropose,
                                               const std::string& filtre);
// Asks which file to open; nothing when cancelled.
std::optional<std::string> FichierAOuvrir(const std::string& titre, const std::string& filtre);

}  // namespace kelvandir::ui
