// The creation sequence: the fixed order of the creation windows, the ways in and out of it, and
// the registry through which every step joins it. A window joins by registering itself under
// its name, and the chain shows it at its fixed place. An automatic step joins under its step
// name, saying when it runs (once, or at each level); the random driver runs the registered
// steps, those run once and then each level's, in the order they were registered, and nothing
// else. Neither the chain nor the driver is edited to add a step: `EnregistrerEtapesAuto`
// (etapes/etapes.h) registers every automatic step, in order, for the program, the
// command-line tool and the tests alike.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"
#include "ui/fenetre.h"

namespace ui = kelvandir::ui;

// What the creation needs of the main window; the program hands its main window in.
class PrincipaleCreation {
public:
    virtual ~PrincipaleCreation() = default;
    virtual void Montrer() = 0;
    virtual void Cacher() = 0;
    // Whether the main window takes input (it takes none during a random creation).
    virtual void Activer(bool actif) = 0;
    // The status line: red while `enCours`, black otherwise.
    virtual void Statut(const std::string& texte, bool enCours) = 0;
};

// The windows of the main chain, in order. The hub (`frm_dev_prim`) opens the others.
inline constexpr std::array<std::string_view, 5> ChaineCreation = {
    "frm_diaperso", "frm_carac", "frm_bilan", "frm_choixarmes", "frm_dev_prim"};

// When the random driver runs an automatic step.
enum class Rythme {
    UneFois,            // once, before the levels (in one transaction with the other such steps)
    ChaqueNiveau,       // at each level, from level 0 to the target
    ChaqueNiveauGagne,  // at each level gained: from level 1 to the target
};

class SequenceCreation {
public:
    // An automatic step of the random driver: runs on the current character for the target
    // level; false stops the run (an error the step could not absorb).
    using EtapeAuto = std::function<bool(Session&, int16_t niveauCible)>;
    // A registered automatic step: its name, when it runs, the status text shown while it runs
    // (after "Niv : n/cible " for a level's step), and the step itself.
    struct EtapeEnregistree {
        std::string nom;
        Rythme rythme;
        std::string statut;
        EtapeAuto executer;
    };

    SequenceCreation(Session& s, PrincipaleCreation& principale);

    // A window joins under its own name (a chain window, or one the hub opens).
    void enregistrer(ui::Fenetre& fenetre);
    // The registered window named `nom`, or null.
    ui::Fenetre* fenetre(std::string_view nom) const;
    // An automatic step joins under its step name (the names of creation_hasard.h), after the
    // steps registered before it. A name registered again keeps its place and takes the new
    // rhythm, status and step.
    void enregistrerAuto(std::string nom, Rythme rythme, std::string statut, EtapeAuto etape);
    // Replaces the step registered under `nom`, keeping its place, rhythm and status (a test
    // wraps a step this way); false, and nothing changed, when no step has that name.
    bool remplacerAuto(std::string_view nom, EtapeAuto etape);
    // The registered automatic step, or null.
    const EtapeEnregistree* etapeAuto(std::string_view nom) const;
    // Every registered automatic step, in the order of registration: the driver's order.
    const std::vector<EtapeEnregistree>& etapesAuto() const { return etapes_; }

    // "Création " and the self-playing "Hasard": the civil status shows, the main window hides.
    // `fermerBase`: the database was opened for this creation, so its end closes it.
    void Commencer(bool fermerBase);
    // An edition: the summary window, then the hub.
    void CommencerEdition(bool fermerBase);
    // "Suivant ->" of a chain window: the next registered window of the chain shows and this one
    // hides (`frm_choixarmes` is skipped in an edition); past the last one the sequence ends.
    void Suivant(ui::Fenetre& depuis);
    // The hub opens one of its windows, or one of them returns to the hub: `depuis` hides and
    // `vers` shows. Nothing happens when `vers` is not registered.
    void Ouvrir(ui::Fenetre& depuis, std::string_view vers);
    // The end of a creation or an edition: every window starts afresh next time
    // (`MarquerPremiereFois`), the database is closed when the sequence opened it, `depuis`
    // hides and the main window shows again, its status line saying "Personnage enregistré :
    // <NOM> <Prénom>, niveau <n>".
    void Terminer(ui::Fenetre* depuis);
    // Whether the sequence closes the database at its end.
    bool fermeraLaBase() const { return fermerBase_; }

    // Escape or "Quitter" in any creation window: the quit window (the program wires it).
    std::function<void()> demanderQuitter;
    void Quitter() const {
        if (demanderQuitter) demanderQuitter();
    }

    Session& session() { return session_; }
    PrincipaleCreation& principale() { return principale_; }

private:
    void afficherDepuis(size_t rang, ui::Fenetre* depuis);
    Session& session_;
    PrincipaleCreation& principale_;
    std::map<std::string, ui::Fenetre*, std::less<>> fenetres_;
    std::vector<EtapeEnregistree> etapes_;
    bool fermerBase_ = false;
};
