// The random creation driver.
#include "creation/creation_hasard.h"

#include <chrono>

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

namespace {

using Etape = SequenceCreation::EtapeEnregistree;

// Shows a step's status (not during a team creation), lets the caller repaint, and runs it.
bool lancer(Session& s, SequenceCreation& sequence, const Etape& e, const std::string& statut,
            int16_t cible, const AvancementCreation& avancement) {
    if (!s.EquipeEnCours) sequence.principale().Statut(statut, true);
    if (avancement) avancement();
    return e.executer(s, cible);
}

}  // namespace

bool NiveauHasard(Session& s, SequenceCreation& sequence, int16_t niveau, int16_t cible,
                  const AvancementCreation& avancement) {
    GardeEtat garde(s);
    const int echecs = s.base.echecsEcriture();
    Transaction transaction(s.base);
    s.NivCourant = niveau;
    // In reals, then rounded half to even: CInt(37 × 4 / 10) = 15.
    s.PdevPrim = s.PtsDev;
    s.PdevSec = static_cast<int16_t>(CInt(s.PtsDev * 4.0 / 10.0));
    if (niveau > 0) EcrireJournal(s, "Niveau supèrieure : " + std::to_string(niveau));
    const std::string niv = "Niv : " + std::to_string(niveau) + "/" + std::to_string(cible);
    bool etapesFaites = true;
    for (const Etape& e : sequence.etapesAuto()) {
        if (e.rythme == Rythme::UneFois) continue;
        if (e.rythme == Rythme::ChaqueNiveauGagne && niveau == 0) continue;
        if (!lancer(s, sequence, e, niv + e.statut, cible, avancement)) {
            etapesFaites = false;
            break;
        }
    }
    // The stored level says how far the character got.
    if (!etapesFaites ||
        !EcrirePerso(s, {{"niveau", Valeur(niveau)}, {"nblan", Valeur(s.NbLangues)}}) ||
        !transaction.valider()) {
        // The database says why it refused; a step may also stop on a rule of its own.
        const bool refusParLaBase = etapesFaites || s.base.echecsEcriture() != echecs;
        const std::string raison =
            refusParLaBase ? " (" + ExpliquerErreurBase(s.base.derniereErreur()) + ")" : "";
        sequence.principale().Statut(
            "Création interrompue : le niveau " + std::to_string(niveau) + " a échoué" + raison,
            false);
        return false;
    }
    garde.garder();
    ViderJournal();
    return true;
}

bool CreationHasard(Session& s, SequenceCreation& sequence, int16_t niveauFixe, int16_t niveauMax,
                    const AvancementCreation& avancement) {
    const auto debut = std::chrono::steady_clock::now();
    PrincipaleCreation& principale = sequence.principale();
    principale.Statut("", true);

    const int16_t n = NiveauCible(s, niveauFixe, niveauMax);
    const int echecs = s.base.echecsEcriture();
    // A write refused by the database (another program holds it) is named; a step's own refusal
    // is not.
    auto interrompue = [&] {
        const std::string raison =
            s.base.echecsEcriture() != echecs
                ? " (" + ExpliquerErreurBase(s.base.derniereErreur()) + ")"
                : "";
        principale.Statut("Création interrompue" + raison, false);
        return false;
    };
    // One transaction for the first steps, then one per level: a run stopped at any moment
    // leaves the character as the first steps or its last finished level left it, or none.
    Transaction etape(s.base);
    bool premiere = true;
    for (const Etape& e : sequence.etapesAuto()) {
        if (e.rythme != Rythme::UneFois) continue;
        if (!lancer(s, sequence, e, e.statut, n, avancement)) return interrompue();
        // The first step has created the character and named its log.
        if (premiere) EcrireJournal(s, "Niveau Final : " + std::to_string(n));
        premiere = false;
    }
    EcrirePerso(s, "nblan", Valeur(s.NbLangues));
    if (!etape.valider()) return interrompue();
    ViderJournal();
    for (int16_t niveau = 0; niveau <= n; ++niveau)
        if (!NiveauHasard(s, sequence, niveau, n, avancement)) return false;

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
    const JournalOuvert journal;
    garde.statutEchec("Création interrompue");
    const bool reussi = CreationHasard(s, sequence, niveauFixe, niveauMax, avancement);
    // Ended or stopped, the run has said so on the status line.
    garde.terminer();
    return reussi;
}
