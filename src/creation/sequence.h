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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/instantane_perso.h"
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
    // Whether a creation or an edition is under way: from its start to its end or its abandon.
    bool enCours() const { return enCours_; }

    // What abandoning the character under way undoes.
    enum class Abandon {
        Rien,       // a creation before the civil status stored its character: nothing to undo
        Supprimer,  // a new character: it is deleted with every row it owns
        Restaurer,  // an edition: the character's rows go back to what they were at its start
    };
    Abandon abandonPrevu() const;
    // The confirmation asked before an abandon that deletes or restores, naming the character.
    std::string questionAbandon();
    // Abandons the character under way: the deletion or the restoration in one transaction,
    // then every window of the sequence hides, the shared state goes back to what it was when
    // the sequence started, the database closes when the sequence opened it and the main window
    // shows again, its status line saying what was abandoned. False, with the reason in
    // `erreur` and nothing changed (the windows stay where they were), when the write fails or
    // the edited character could not be copied at the edition's start.
    bool Abandonner(std::string& erreur);
    // Deletes a character and every row it owns in one transaction; false on failure, with
    // the reason in `base.derniereErreur()` (the program hands in the rows' deletion, which
    // writes nothing into the bin: the character was never finished).
    std::function<bool(Session&, int32_t au_id)> supprimerPersonnage;
    // `f` runs after every abandon: a window that keeps something of the character between
    // its showings forgets it there.
    void apresAbandon(std::function<void()> f) { apresAbandon_.push_back(std::move(f)); }

    // Escape or "Quitter" in any creation window: the quit window (the program wires it).
    std::function<void()> demanderQuitter;
    void Quitter() const {
        if (demanderQuitter) demanderQuitter();
    }

    Session& session() { return session_; }
    PrincipaleCreation& principale() { return principale_; }

private:
    void afficherDepuis(size_t rang, ui::Fenetre* depuis);
    // Notes what an abandon needs, before the first window shows.
    void demarrer(bool fermerBase);
    // The end shared by "Fin" and the abandon: the main window takes over again.
    void rendreLaMain(const std::string& statut);
    Session& session_;
    PrincipaleCreation& principale_;
    std::map<std::string, ui::Fenetre*, std::less<>> fenetres_;
    std::vector<EtapeEnregistree> etapes_;
    bool fermerBase_ = false;
    bool enCours_ = false;
    bool edition_ = false;
    // The shared state when the sequence started, and in an edition the character's rows then
    // (none when they could not be read) and its level.
    EtatPartage depart_;
    std::optional<InstantanePersonnage> instantane_;
    int64_t niveauDepart_ = 0;
    std::vector<std::function<void()>> apresAbandon_;
};

// The quit window's "Abandonner le personnage": asks for confirmation when there is something
// to undo, abandons, and says why in a message box when the abandon fails.
void AbandonnerPersonnage(SequenceCreation& sequence);
