// Abandoning the character under way is all or nothing: the deletion of a new character and the
// restoration of an edited one each fail at every write in turn, and the database and the shared
// state must be found as they were, the user told why, and a second try must work. Beside it, a
// level abandoned in the characteristic increase is drawn afresh by the next edition.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chaine_test.h"
#include "commun/injection.h"
#include "core/perso.h"
#include "creation/creation_hasard.h"
#include "etapes/etapes.h"
#include "mainwindow/corbeille.h"

namespace {

// The program's windows on the shipped database, a level-0 character stored by the random
// driver; the skill rows cut down to a few, each being a write of the restoration.
struct MondeAbandon : PrincipaleCreation, ChaineDeTest, ActionEprouvee {
    enum class Quoi { creation, edition };

    explicit MondeAbandon(Quoi q)
        : ChaineDeTest(static_cast<PrincipaleCreation&>(*this)), quoi(q) {
        ExecuterSql(s,
                    "delete from caracb where lib not in ('Développement corporel', "
                    "'Manoeuvre en cuir souple', 'Perception', 'Runes', 'Acrobatie')");
        EnregistrerEtapesAuto(sequence);
        developpement.frm_dev_prim.reglerApprentissageSort = ReglerApprentissageSort;
        sequence.supprimerPersonnage = [](Session& s, int32_t id) {
            return SupprimerLignesPersonnage(s, id);
        };
        s.Opt[13] = true;
        EXPECT_TRUE(LancerCreationHasard(s, sequence, 0, 0, false));
        stocke = s.PersoId;
        empreinte = EmpreinteBase(s.chemins.CheminBase);
        if (quoi == Quoi::edition) {
            editerPuisAjouterUnNiveau();
        } else {
            s.PreparerCreation(false);
            MarquerPremiereFois(s, true);
            sequence.Commencer(false);
            creation.frm_diaperso.txt_nom.Text("Essai");
            creation.frm_diaperso.cmd_sui.Click();
            EXPECT_TRUE(creation.frm_carac.Visible());
        }
    }

    // As "Editer" does; the level ends at the hub and the increase of the next one is drawn.
    void editerPuisAjouterUnNiveau() {
        const size_t avant = t.des->desLances().size();
        s.ModeEdition = true;
        s.PersoId = stocke;
        sequence.CommencerEdition(false);
        equipement.frm_bilan.cmd_ok.Click();
        developpement.frm_dev_prim.cmd_add.Click();
        EXPECT_TRUE(developpement.frm_aug_car.Visible());
        desEdition = t.des->desLances().size() - avant;
    }

    void Montrer() override { principaleVisible = true; }
    void Cacher() override { principaleVisible = false; }
    void Activer(bool) override {}
    void Statut(const std::string& texte, bool) override { statut = texte; }

    Session& session() override { return s; }
    void agir() override {
        messages = services.messages.size();
        AbandonnerPersonnage(sequence);
    }
    bool reussie() override {
        bool fenetreOuverte = false;
        for (const char* nom : {"frm_diaperso", "frm_carac", "frm_dev_prim", "frm_aug_car"})
            fenetreOuverte = fenetreOuverte || sequence.fenetre(nom)->Visible();
        // A new character leaves the database as it was before it; an edition too.
        return principaleVisible && !fenetreOuverte && !sequence.enCours() &&
               EmpreinteBase(s.chemins.CheminBase) == empreinte;
    }
    // The last message box of the run: the failure, after the confirmation.
    std::string message() override {
        return services.messages.size() > messages ? services.messages.back().texte : "";
    }

    Quoi quoi;
    bool principaleVisible = true;
    std::string statut;
    int32_t stocke = 0;
    std::string empreinte;
    size_t messages = 0;
    // The dice thrown by the last edition's start.
    size_t desEdition = 0;
};

bool ditLEchecDeLAbandon(const std::string& message) {
    return message.starts_with("L'abandon du personnage a échoué : ") && DitUnEchec(message);
}

}  // namespace

TEST(ToutOuRienAbandon, SuppressionEtRestauration) {
    for (const auto quoi : {MondeAbandon::Quoi::creation, MondeAbandon::Quoi::edition}) {
        const char* nom = quoi == MondeAbandon::Quoi::creation ? "abandon d'une création"
                                                               : "abandon d'une édition";
        const BilanInjection b = EprouverToutOuRien(
            nom, [quoi] { return std::make_unique<MondeAbandon>(quoi); }, ditLEchecDeLAbandon);
        EXPECT_GT(b.ecritures, quoi == MondeAbandon::Quoi::creation ? 3 : 8) << nom;
        EXPECT_EQ(b.etatsPartiels + b.sansMessage + b.reprisesEchouees, 0) << nom;
    }
}

TEST(ToutOuRienAbandon, NiveauAbandonneDansLAugmentationRetireALEditionSuivante) {
    MondeAbandon m(MondeAbandon::Quoi::edition);
    const size_t premiere = m.desEdition;
    AbandonnerPersonnage(m.sequence);
    ASSERT_TRUE(m.reussie()) << m.message();
    m.editerPuisAjouterUnNiveau();
    // The same dice as the first time: the hit points and the ten rolls of the increase.
    EXPECT_EQ(m.desEdition, premiere);
}
