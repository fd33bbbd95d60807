// The random creation driver.
#include "creation/creation_hasard.h"

#include <chrono>
#include <optional>

#include "core/conversions.h"
#include "core/perso.h"
#include "creation/journal.h"
#include "ui/services.h"

namespace {

struct EtapeHasard {
    const char* nom;
    const char* statut;
};

// After the civil status and the "Niveau Final" line.
constexpr EtapeHasard etapesUniques[] = {
    {etapes::Caracteristiques, "Caractéristiques..."},
    {etapes::Bilan, "Taille poids..."},
    {etapes::Armes, "Choix des Armes et Armures..."},
    {etapes::Equipement, "Equipement..."},
    {etapes::Langues, "Langues..."},
};

constexpr EtapeHasard etapesDuNiveau[] = {
    {etapes::Augmentation, " Augmentation de Caractéristiques..."},
    {etapes::ListesSorts, " Liste de Sorts..."},
    {etapes::DirectionSorts, " Direction de Sorts..."},
    {etapes::Instruments, " Instruments..."},
    {etapes::Developpement, " Développement Caractéristiques..."},
};

}  // namespace

int NiveauDuJet(int b) {
    struct Bande {
        int max;
        int niveau;
    };
    static constexpr Bande bandes[] = {{5, 0},  {20, 1}, {30, 2}, {39, 3}, {47, 4}, {54, 5},
                                       {60, 6}, {65, 7}, {69, 8}, {72, 9}, {74, 10}};
    for (const Bande& bande : bandes)
        if (b <= bande.max) return bande.niveau;
    return b - 64;
}

int16_t NiveauCible(Session& s, int16_t niveauFixe, int16_t niveauMax) {
    int niveau = niveauFixe;
    if (!s.Opt[13]) {
        do {
            const int r = s.hasard.JetSansLimite();
            niveau = NiveauDuJet(r >= 96 ? r - 1 : r);
        } while (s.Opt[14] && niveau > niveauMax);
    }
    if (niveau < 0) niveau = 0;
    if (niveau > 255) niveau = 255;
    return static_cast<int16_t>(niveau);
}

bool CreationHasard(Session& s, SequenceCreation& sequence, int16_t niveauFixe,
                    int16_t niveauMax) {
    ui::Sablier sablier;
    const auto debut = std::chrono::steady_clock::now();
    PrincipaleCreation& principale = sequence.principale();
    auto statut = [&](const std::string& texte) {
        if (!s.EquipeEnCours) principale.Statut(texte, true);
        ui::DoEvents();
    };
    auto lancer = [&](const char* nom, int16_t n) {
        const SequenceCreation::EtapeAuto* etape = sequence.etapeAuto(nom);
        return etape == nullptr || (*etape)(s, n);
    };
    principale.Statut("", true);

    const int16_t n = NiveauCible(s, niveauFixe, niveauMax);
    // One transaction for the first steps, then one per level: a run stopped at any moment
    // leaves the character as the first steps or its last finished level left it, or none.
    std::optional<Transaction> etape(std::in_place, s.base);
    statut("Civilité du Personnage...");
    if (!lancer(etapes::EtatCivil, n)) return false;
    EcrireJournal(s, "Niveau Final : " + std::to_string(n));
    for (const EtapeHasard& e : etapesUniques) {
        if (sequence.etapeAuto(e.nom) == nullptr) continue;
        statut(e.statut);
        if (!lancer(e.nom, n)) return false;
    }
    EcrirePerso(s, "nblan", Valeur(s.NbLangues));
    if (!etape->valider()) return false;
    for (s.NivCourant = 0; s.NivCourant <= n; ++s.NivCourant) {
        etape.emplace(s.base);
        // In reals, then rounded half to even: CInt(37 × 4 / 10) = 15.
        s.PdevPrim = s.PtsDev;
        s.PdevSec = static_cast<int16_t>(CInt(s.PtsDev * 4.0 / 10.0));
        const std::string niv = "Niv : " + std::to_string(s.NivCourant) + "/" + std::to_string(n);
        for (const EtapeHasard& e : etapesDuNiveau) {
            const bool augmentation = std::string_view(e.nom) == etapes::Augmentation;
            if (augmentation && s.NivCourant == 0) continue;
            if (augmentation)
                EcrireJournal(s, "Niveau supèrieure : " + std::to_string(s.NivCourant));
            if (sequence.etapeAuto(e.nom) == nullptr) continue;
            statut(niv + e.statut);
            if (!lancer(e.nom, n)) return false;
        }
        // The stored level says how far the character got.
        EcrirePerso(s, "niveau", Valeur(s.NivCourant));
        EcrirePerso(s, "nblan", Valeur(s.NbLangues));
        if (!etape->valider()) return false;
    }
    s.NivCourant = n;

    const auto secondes =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - debut)
            .count();
    const std::string fin = s.ProfCourante + " " + s.RaceCourante + " Niv : " + std::to_string(n);
    principale.Statut(s.EquipeEnCours ? fin : "Fin " + fin + " Temps : " + FormatDuree(secondes),
                      false);
    s.FichierLog.clear();
    return true;
}

namespace {

// Puts the main window and the shared state back on every path of a random run.
class GardeCreationHasard {
public:
    GardeCreationHasard(Session& s, PrincipaleCreation& principale, bool fermerBase)
        : s_(s), principale_(principale), fermerBase_(fermerBase) {
        principale_.Activer(false);
    }
    ~GardeCreationHasard() {
        if (!termine_) principale_.Statut(statut_, false);
        s_.FichierLog.clear();
        if (fermerBase_) s_.base.fermer();
        principale_.Activer(true);
    }
    void terminer() { termine_ = true; }
    void statutEchec(std::string texte) { statut_ = std::move(texte); }

private:
    Session& s_;
    PrincipaleCreation& principale_;
    bool fermerBase_;
    bool termine_ = false;
    std::string statut_;
};

}  // namespace

bool LancerCreationHasard(Session& s, SequenceCreation& sequence, int16_t niveauFixe,
                          int16_t niveauMax, bool fermerBase) {
    GardeCreationHasard garde(s, sequence.principale(), fermerBase);
    garde.statutEchec("Création interrompue");
    const bool reussi = CreationHasard(s, sequence, niveauFixe, niveauMax);
    if (reussi) garde.terminer();
    return reussi;
}
