// The creation sequence: the fixed order of the creation windows, the ways in and out of it, and
// the registry through which every step joins it. A window joins by registering itself under
// its name; an automatic step joins the random driver under its step name. Neither the chain nor
// the driver is edited to add a step: a step that is not registered is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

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

class SequenceCreation {
public:
    // An automatic step of the random driver: runs on the current character for the target
    // level; false stops the run (an error the step could not absorb).
    using EtapeAuto = std::function<bool(Session&, int16_t niveauCible)>;

    SequenceCreation(Session& s, PrincipaleCreation& principale);

    // A window joins under its own name (a chain window, or one the hub opens).
    void enregistrer(ui::Fenetre& fenetre);
    // The registered window named `nom`, or null.
    ui::Fenetre* fenetre(std::string_view nom) const;
    // An automatic step joins under its step name (the driver's names, creation_hasard.h).
    void enregistrerAuto(std::string nom, EtapeAuto etape);
    // The registered automatic step, or null.
    const EtapeAuto* etapeAuto(std::string_view nom) const;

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
    std::map<std::string, EtapeAuto, std::less<>> etapes_;
    bool fermerBase_ = false;
};
