// The creation sequence.
#include "creation/sequence.h"

#include "core/perso.h"

SequenceCreation::SequenceCreation(Session& s, PrincipaleCreation& principale)
    : session_(s), principale_(principale) {}

void SequenceCreation::enregistrer(ui::Fenetre& fenetre) { fenetres_[fenetre.Name()] = &fenetre; }

ui::Fenetre* SequenceCreation::fenetre(std::string_view nom) const {
    auto it = fenetres_.find(nom);
    return it == fenetres_.end() ? nullptr : it->second;
}

void SequenceCreation::enregistrerAuto(std::string nom, Rythme rythme, std::string statut,
                                       EtapeAuto etape) {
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

void SequenceCreation::Commencer(bool fermerBase) {
    fermerBase_ = fermerBase;
    afficherDepuis(0, nullptr);
}

void SequenceCreation::CommencerEdition(bool fermerBase) {
    fermerBase_ = fermerBase;
    afficherDepuis(2, nullptr);
}

void SequenceCreation::Suivant(ui::Fenetre& depuis) {
    for (size_t i = 0; i < ChaineCreation.size(); ++i)
        if (ChaineCreation[i] == depuis.Name()) return afficherDepuis(i + 1, &depuis);
    Terminer(&depuis);
}

void SequenceCreation::afficherDepuis(size_t rang, ui::Fenetre* depuis) {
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
    MarquerPremiereFois(session_, true);
    if (fermerBase_) session_.base.fermer();
    fermerBase_ = false;
    if (depuis != nullptr) depuis->Hide();
    principale_.Montrer();
    principale_.Statut(enregistre, false);
}
