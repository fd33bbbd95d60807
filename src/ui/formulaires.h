// The registry of the program's windows by name, through which automation scripts and captures
// reach them (`Frm_debut.Cmd_Jet(3)`).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvandir::ui {

class Fenetre;
class Controle;

// A parsed reference "Form", "Form.Control" or "Form.Control(i)".
struct Reference {
    std::string fenetre;
    std::string controle;  // empty for the window itself
    int index = -1;
};

// Parses a reference; nullopt when it is malformed (empty names, bad index, spaces…).
std::optional<Reference> analyserReference(std::string_view texte);

class Formulaires {
public:
    // Adds a window under its Name(); a window already there under that name is replaced.
    void enregistrer(Fenetre& fenetre);
    void retirer(Fenetre& fenetre);
    // The window named `nom` (exact first, then ignoring case); null when unknown.
    Fenetre* chercher(std::string_view nom) const;
    const std::vector<Fenetre*>& toutes() const { return fenetres_; }
    // The control (or window) a reference names; null when unknown.
    Controle* resoudre(const Reference& reference) const;
    Controle* resoudre(std::string_view reference) const;

    // Called for each window registered (the binding binds it).
    std::function<void(Fenetre&)> surEnregistrement;

private:
    std::vector<Fenetre*> fenetres_;
};

}  // namespace kelvandir::ui
