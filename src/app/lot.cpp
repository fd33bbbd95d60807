// Random characters in a batch.
#include "app/lot.h"

#include <memory>
#include <random>

#include "core/base.h"
#include "core/hasard.h"
#include "core/options.h"
#include "core/texte.h"
#include "creation/creation_hasard.h"
#include "creation/sequence.h"
#include "etapes/etapes.h"

namespace {

// No main window: the driver's status texts go nowhere.
class SansFenetrePrincipale : public PrincipaleCreation {
public:
    // All four calls do nothing, so the creation sequence runs without any display.
    void Montrer() override {}
    void Cacher() override {}
    void Activer(bool) override {}
    void Statut(const std::string&, bool) override {}
};

// A seeded generator: the re-seeding each creation step asks for keeps its sequence, so the
// same seed gives the same characters.
class SourceGraine : public SourceHasard {
public:
    explicit SourceGraine(uint64_t graine) : gen_(graine) {}
    // Takes 53 random bits from the 64-bit Mersenne Twister to give a double in [0, 1).
    double suivant() override { return std::generate_canonical<double, 53>(gen_); }
    // Re-seeding is ignored, so a step that asks for it leaves the seeded sequence intact.
    void semer() override {}

private:
    std::mt19937_64 gen_;
};

// Clears `valides`, then fills it with each non-blank, trimmed value of the query's first column,
// in query order. Returns the stored spelling of the name equal to `nom`, ignoring case and
// surrounding spaces; if several match, the last one wins. A recordset that is not valid leaves
// the list empty and returns nothing.
std::optional<std::string> nomValide(Session& s, const std::string& sql, const std::string& nom,
                                     std::vector<std::string>& valides) {
    valides.clear();
    std::optional<std::string> trouve;
    Recordset rs = s.base.ouvrir(sql);
    for (; rs.valide() && !rs.fin(); rs.suivant()) {
        const std::string n = Trim(rs.champ(0).texte());
        if (n.empty()) continue;
        valides.push_back(n);
        if (EgauxSansCasse(n, Trim(nom))) trouve = n;
    }
    return trouve;
}

}  // namespace

std::unique_ptr<SourceHasard> SourceAvecGraine(uint64_t graine) {
    return std::make_unique<SourceGraine>(graine);
}

std::optional<std::string> RaceValide(Session& s, const std::string& nom,
                                      std::vector<std::string>& valides) {
    return nomValide(s, "select race from races order by rowid", nom, valides);
}

std::optional<std::string> ProfessionValide(Session& s, const std::string& nom,
                                            std::vector<std::string>& valides) {
    return nomValide(
        s, "select [type de personnage] from types where typparam = 'dev' order by rowid", nom,
        valides);
}

ResultatLot CreerLot(Session& s, const DemandeLot& demande, const std::vector<int16_t>& niveauxMax,
                     const std::function<void(int, int)>& avancement,
                     const std::atomic<bool>& arreter) {
    ResultatLot r;
    // Without a seed, the session keeps its current random source.
    if (demande.graine) s.hasard.changerSource(SourceAvecGraine(*demande.graine));
    // The options are loaded first, so the values set below override the stored ones for this
    // batch.
    ChargerOptions(s);
    s.Opt[9] = false;
    s.Opt[10] = demande.journal;
    s.RaceImposee = demande.race;
    s.ProfImposee = demande.profession;
    s.EquipeEnCours = !niveauxMax.empty();
    SansFenetrePrincipale principale;
    SequenceCreation sequence(s, principale);
    EnregistrerEtapesAuto(sequence);

    // When team levels are given, their count, not demande.nombre, sets the number of characters.
    const int total = niveauxMax.empty() ? demande.nombre : static_cast<int>(niveauxMax.size());
    for (int i = 0; i < total; ++i) {
        // Checked only between characters: a creation already under way finishes. For example, a
        // stop after 2 of 5 keeps 2 ids with interrompu set.
        if (arreter) {
            r.interrompu = true;
            break;
        }
        int16_t fixe = 0;
        int16_t maximum = 0;
        // Both level options are reset for each character, then at most one is set. Team maximum
        // comes first, then the fixed level, then the demand's maximum. With none of them, fixe
        // and maximum stay 0.
        s.Opt[13] = false;
        s.Opt[14] = false;
        if (!niveauxMax.empty()) {
            s.Opt[14] = true;
            maximum = niveauxMax[static_cast<size_t>(i)];
        } else if (demande.niveau) {
            s.Opt[13] = true;
            fixe = *demande.niveau;
        } else if (demande.niveauMax) {
            s.Opt[14] = true;
            maximum = *demande.niveauMax;
        }
        s.PreparerCreation(true);
        // Cleared before each creation; after a success it holds the new character's id, which is
        // recorded.
        s.PersoId = 0;
        // Compared after a failure: if the count of refused writes rose, the database error is
        // explained in French, otherwise its raw text is used.
        const int echecs = s.base.echecsEcriture();
        if (!CreationHasard(s, sequence, fixe, maximum)) {
            // A write refused by the database (another program holds it) says why in French.
            const std::string raison = s.base.echecsEcriture() != echecs
                                           ? ExpliquerErreurBase(s.base.derniereErreur())
                                           : s.base.derniereErreur();
            r.erreur = "la création du personnage n°" + std::to_string(i + 1) + " a échoué (" +
                       raison + ")";
            break;
        }
        r.crees.push_back(s.PersoId);
        if (avancement) avancement(i + 1, total);
    }
    // Reached whether the batch finished, was stopped or failed, so the imposed race and
    // profession do not carry over to later creations.
    s.EquipeEnCours = false;
    s.RaceImposee.clear();
    s.ProfImposee.clear();
    return r;
}
