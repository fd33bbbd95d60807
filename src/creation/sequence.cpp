// The creation sequence.
#include "creation/sequence.h"

#include "core/perso.h"
#include "ui/services.h"

SequenceCreation::SequenceCreation(Session& s, PrincipaleCreation& principale)
    : session_(s), principale_(principale) {}

// A window registered again under the same name replaces the earlier one.
void SequenceCreation::enregistrer(ui::Fenetre& fenetre) { fenetres_[fenetre.Name()] = &fenetre; }

ui::Fenetre* SequenceCreation::fenetre(std::string_view nom) const {
    auto it = fenetres_.find(nom);
    return it == fenetres_.end() ? nullptr : it->second;
}

void SequenceCreation::enregistrerAuto(std::string nom, Rythme rythme, std::string statut,
                                       EtapeAuto etape) {
    // The new step is built first so that a repeated name takes over its old slot in `etapes_`,
    // and the driver's order does not change.
    EtapeEnregistree nouvelle{std::move(nom), rythme, std::move(statut), std::move(etape)};
    for (EtapeEnregistree& e : etapes_)
        if (e.nom == nouvelle.nom) {
            e = std::move(nouvelle);
            return;
        }
    etapes_.push_back(std::move(nouvelle));
}

bool SequenceCreation::remplacerAuto(std::string_view nom, EtapeAuto etape) {
    for (EtapeEnregistree& e : etapes_)
        if (e.nom == nom) {
            e.executer = std::move(etape);
            return true;
        }
    return false;
}

const SequenceCreation::EtapeEnregistree* SequenceCreation::etapeAuto(std::string_view nom) const {
    for (const EtapeEnregistree& e : etapes_)
        if (e.nom == nom) return &e;
    return nullptr;
}

// Copies the shared state for an abandon to go back to, and drops any copy of an edited character
// left by an earlier sequence.
void SequenceCreation::demarrer(bool fermerBase) {
    fermerBase_ = fermerBase;
    enCours_ = true;
    edition_ = false;
    depart_ = session_.etat();
    instantane_.reset();
    niveauDepart_ = 0;
}

void SequenceCreation::Commencer(bool fermerBase) {
    demarrer(fermerBase);
    // Rank 0 with no window to hide: the main window hides instead, and the first registered chain
    // window shows.
    afficherDepuis(0, nullptr);
}

void SequenceCreation::CommencerEdition(bool fermerBase) {
    demarrer(fermerBase);
    edition_ = true;
    // The level is stored only by "Fin": what is stored now is the last finished level, the
    // state an abandon of this edition goes back to.
    instantane_ = InstantanePersonnage::Prendre(session_.base, session_.PersoId);
    niveauDepart_ = LirePerso(session_, "niveau").entier();
    // Rank 2 is "frm_bilan" in ChaineCreation, so an edition skips the civil status and the
    // characteristics windows.
    afficherDepuis(2, nullptr);
}

void SequenceCreation::Suivant(ui::Fenetre& depuis) {
    for (size_t i = 0; i < ChaineCreation.size(); ++i)
        if (ChaineCreation[i] == depuis.Name()) return afficherDepuis(i + 1, &depuis);
    Terminer(&depuis);
}

void SequenceCreation::afficherDepuis(size_t rang, ui::Fenetre* depuis) {
    // Skips unregistered windows, and "frm_choixarmes" while ModeEdition is set; the next window
    // shows before `depuis` hides. When no window is left, the sequence ends.
    for (size_t i = rang; i < ChaineCreation.size(); ++i) {
        if (session_.ModeEdition && ChaineCreation[i] == "frm_choixarmes") continue;
        ui::Fenetre* suivante = fenetre(ChaineCreation[i]);
        if (suivante == nullptr) continue;
        if (depuis == nullptr) principale_.Cacher();
        suivante->Show();
        if (depuis != nullptr) depuis->Hide();
        return;
    }
    Terminer(depuis);
}

void SequenceCreation::Ouvrir(ui::Fenetre& depuis, std::string_view vers) {
    ui::Fenetre* f = fenetre(vers);
    if (f == nullptr) return;
    f->Show();
    depuis.Hide();
}

void SequenceCreation::Terminer(ui::Fenetre* depuis) {
    // Read while the database is open: the main window says what was kept.
    const std::string enregistre = "Personnage enregistré : " + NomPersonnage(session_) +
                                   ", niveau " +
                                   std::to_string(LirePerso(session_, "niveau").entier());
    if (depuis != nullptr) depuis->Hide();
    rendreLaMain(enregistre);
}

void SequenceCreation::rendreLaMain(const std::string& statut) {
    MarquerPremiereFois(session_, true);
    // `fermerBase_` is reset, so a later end without a new start does not close the database
    // again.
    if (fermerBase_) session_.base.fermer();
    fermerBase_ = false;
    enCours_ = false;
    instantane_.reset();
    principale_.Montrer();
    // False: the status line is shown in black, since the work is over.
    principale_.Statut(statut, false);
}

// Abandon --------------------------------------------------------------------------------------

SequenceCreation::Abandon SequenceCreation::abandonPrevu() const {
    // An edition always restores, whatever the id.
    if (edition_) return Abandon::Restaurer;
    // The civil status gives the new character its id; until then the id is the one the
    // sequence started with.
    if (session_.PersoId != 0 && session_.PersoId != depart_.PersoId) return Abandon::Supprimer;
    return Abandon::Rien;
}

std::string SequenceCreation::questionAbandon() {
    const std::string nom = NomPersonnage(session_);
    if (abandonPrevu() == Abandon::Restaurer)
        return "Abandonner le niveau en cours de « " + nom +
               " » ? Le personnage redevient tel qu'il était enregistré au niveau " +
               std::to_string(niveauDepart_) + ".";
    return "Abandonner la création de « " + nom + " » ? Le personnage sera supprimé de la base.";
}

bool SequenceCreation::Abandonner(std::string& erreur) {
    // Outside a creation or an edition there is nothing to undo, and the call succeeds.
    if (!enCours_) return true;
    const Abandon prevu = abandonPrevu();
    // The name is read before the shared state goes back to `depart_` below, while PersoId still
    // names the abandoned character.
    const std::string nom = NomPersonnage(session_);
    std::string statut = "Création abandonnée";
    // Every failure returns before any window hides or any state changes, so the windows stay
    // where they were.
    if (prevu == Abandon::Restaurer) {
        if (!instantane_) {
            erreur = "le personnage n'a pas pu être lu au début de l'édition";
            return false;
        }
        if (!instantane_->Remettre(session_.base)) {
            erreur = ExpliquerErreurBase(session_.base.derniereErreur());
            return false;
        }
        statut = "Niveau abandonné : " + nom + " reste au niveau " + std::to_string(niveauDepart_);
    } else if (prevu == Abandon::Supprimer) {
        if (!supprimerPersonnage || !supprimerPersonnage(session_, session_.PersoId)) {
            // With no deletion handed in, the abandon fails with its own reason instead of reading
            // the database's last error.
            erreur = supprimerPersonnage ? ExpliquerErreurBase(session_.base.derniereErreur())
                                         : "la suppression n'est pas prévue";
            return false;
        }
        statut = "Personnage abandonné : " + nom;
    }
    for (const auto& entree : fenetres_) entree.second->Hide();
    // The state is restored before the callbacks run, so windows that forget the character there
    // already see the starting state.
    session_.etat() = depart_;
    for (const auto& f : apresAbandon_) f();
    rendreLaMain(statut);
    return true;
}

void AbandonnerPersonnage(SequenceCreation& sequence) {
    // With nothing to undo (Abandon::Rien), no confirmation is asked; otherwise any answer other
    // than "Oui" leaves the character as it is.
    if (sequence.abandonPrevu() != SequenceCreation::Abandon::Rien &&
        ui::MsgBox(sequence.questionAbandon(), ui::Boutons::OuiNon, "Abandonner le personnage",
                   ui::Icone::Question) != ui::Reponse::Oui)
        return;
    std::string erreur;
    if (!sequence.Abandonner(erreur))
        ui::MsgBox("L'abandon du personnage a échoué : " + erreur, ui::Boutons::OK,
                   "Abandonner le personnage", ui::Icone::Erreur);
}
