// The random creation driver.
#include "creation/creation_hasard.h"

#include <chrono>
#include <optional>

#include "core/conversions.h"
#include "core/perso.h"
#include "creation/journal.h"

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

bool CreationHasard(Session& s, SequenceCreation& sequence, int16_t niveauFixe, int16_t niveauMax,
                    const AvancementCreation& avancement) {
    using Etape = SequenceCreation::EtapeEnregistree;
    const auto debut = std::chrono::steady_clock::now();
    PrincipaleCreation& principale = sequence.principale();
    principale.Statut("", true);

    const int16_t n = NiveauCible(s, niveauFixe, niveauMax);
    auto lancer = [&](const Etape& e, const std::string& statut) {
        if (!s.EquipeEnCours) principale.Statut(statut, true);
        if (avancement) avancement();
        return e.executer(s, n);
    };
    // One transaction for the first steps, then one per level: a run stopped at any moment
    // leaves the character as the first steps or its last finished level left it, or none.
    std::optional<Transaction> etape(std::in_place, s.base);
    bool premiere = true;
    for (const Etape& e : sequence.etapesAuto()) {
        if (e.rythme != Rythme::UneFois) continue;
        if (!lancer(e, e.statut)) return false;
        // The first step has created the character and named its log.
        if (premiere) EcrireJournal(s, "Niveau Final : " + std::to_string(n));
        premiere = false;
    }
    EcrirePerso(s, "nblan", Valeur(s.NbLangues));
    if (!etape->valider()) return false;
    for (s.NivCourant = 0; s.NivCourant <= n; ++s.NivCourant) {
        etape.emplace(s.base);
        // In reals, then rounded half to even: CInt(37 × 4 / 10) = 15.
        s.PdevPrim = s.PtsDev;
        s.PdevSec = static_cast<int16_t>(CInt(s.PtsDev * 4.0 / 10.0));
        if (s.NivCourant > 0)
            EcrireJournal(s, "Niveau supèrieure : " + std::to_string(s.NivCourant));
        const std::string niv =
            "Niv : " + std::to_string(s.NivCourant) + "/" + std::to_string(n);
        for (const Etape& e : sequence.etapesAuto()) {
            if (e.rythme == Rythme::UneFois) continue;
            if (e.rythme == Rythme::ChaqueNiveauGagne && s.NivCourant == 0) continue;
            if (!lancer(e, niv + e.statut)) return false;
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
                          int16_t niveauMax, bool fermerBase,
                          const AvancementCreation& avancement) {
    GardeCreationHasard garde(s, sequence.principale(), fermerBase);
    garde.statutEchec("Création interrompue");
    const bool reussi = CreationHasard(s, sequence, niveauFixe, niveauMax, avancement);
    if (reussi) garde.terminer();
    return reussi;
}
