// The installed services and the free functions windows call.
#include "ui/services.h"

#include "ui/sans_ecran.h"

namespace kelvandir::ui {

namespace {
// Answers when nothing was installed, so the model works in any test without set-up.
ServicesSansEcran& parDefaut() {
    // False here, because installing would call courants() while courants() is still building this
    // very object.
    static ServicesSansEcran s(false);
    return s;
}

Services& courants() {
    // This holds a copy of the pointers, which InstallationServices overwrites and restores. Its
    // first value is the headless default.
    static Services s = parDefaut().services();
    return s;
}

// This counts the live Sablier objects, shared by all of them.
int profondeurSablier = 0;
}  // namespace

std::span<const Reponse> ReponsesPossibles(Boutons boutons) {
    static constexpr Reponse ok[] = {Reponse::OK};
    static constexpr Reponse okAnnuler[] = {Reponse::OK, Reponse::Annuler};
    static constexpr Reponse ouiNon[] = {Reponse::Oui, Reponse::Non};
    static constexpr Reponse ouiNonAnnuler[] = {Reponse::Oui, Reponse::Non, Reponse::Annuler};
    // The arrays are static, so the returned span stays valid. OK, and any value not listed, falls
    // through to the single-OK array.
    switch (boutons) {
        case Boutons::OKAnnuler:
            return okAnnuler;
        case Boutons::OuiNon:
        case Boutons::OuiNonDefautNon:
            return ouiNon;
        case Boutons::OuiNonAnnuler:
            return ouiNonAnnuler;
        case Boutons::OK:
            break;
    }
    return ok;
}

Reponse ReponseParDefaut(Boutons boutons) {
    // OuiNonDefautNon shares the Oui/Non list, whose first answer is Oui, so it is handled here.
    // Every other set takes its first answer: OKAnnuler gives OK.
    if (boutons == Boutons::OuiNonDefautNon) return Reponse::Non;
    return ReponsesPossibles(boutons).front();
}

const Services& services() { return courants(); }

// The set in force is saved before it is overwritten. Installations nest like a stack, so they
// must end in reverse order, or a stale set comes back.
InstallationServices::InstallationServices(const Services& nouveaux) : precedents_(courants()) {
    courants() = nouveaux;
}

InstallationServices::~InstallationServices() { courants() = precedents_; }

Reponse MsgBox(const std::string& texte, Boutons boutons, const std::string& titre, Icone icone) {
    return services().message->afficher(texte, titre.empty() ? "Kelvandir" : titre, boutons,
                                        icone);
}

Sablier::Sablier() {
    // Only going from 0 to 1 turns the hourglass on. Two nested Sabliers call sablier(true) once,
    // and sablier(false) once when the outer one ends.
    if (profondeurSablier++ == 0) services().pointeur->sablier(true);
}

Sablier::~Sablier() {
    if (--profondeurSablier == 0) services().pointeur->sablier(false);
}

bool Sablier::actif() { return profondeurSablier > 0; }

// These free functions forward to whichever set is installed at the moment of the call.
void DoEvents() { services().evenements->traiter(); }

bool AttendreTantQue(const std::function<bool()>& condition) {
    return services().attente->attendreTantQue(condition);
}

void TerminerApplication() { services().terminaison->terminer(); }

std::optional<std::string> FichierAEnregistrer(const std::string& titre,
                                               const std::string& nomPropose,
                                               const std::string& filtre) {
    return services().fichier->enregistrerSous(titre, nomPropose, filtre);
}

std::optional<std::string> FichierAOuvrir(const std::string& titre, const std::string& filtre) {
    return services().fichier->ouvrir(titre, filtre);
}

}  // namespace kelvandir::ui
