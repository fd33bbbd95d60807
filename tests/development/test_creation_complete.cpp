// The whole windowless random creation: every step at every level, the log's sections in order,
// one commit for the first steps and one per level, and a run stopped midway keeping its last
// finished level.
#include <sqlite3.h>

#include <filesystem>

#include "commun/journal_creation.h"
#include "core/perso.h"
#include "creation/creation_hasard.h"
#include "creation/creation_test.h"
#include "creation/journal.h"
#include "creation_complete.h"

namespace {

class CreationCompleteTest : public CreationTest {
protected:
    SuiviPoints suivi;

    void SetUp() override {
        CreationTest::SetUp();
        // Commits are counted, not waited for.
        ASSERT_TRUE(s.base.executer("pragma synchronous = off"));
        EnregistrerEtapesAuto(sequence);
        SuivrePoints(sequence, suivi);
        s.Opt[10] = true;
    }

    // The outline of the character's log; the file is removed so that the next character of
    // the same name starts a log of its own.
    std::vector<std::string> sectionsDuJournal() {
        const std::string chemin = CheminJournal(s.chemins.dossier, LirePerso(s, "nom").texte());
        std::vector<std::string> sections = SectionsDuJournal(chemin);
        std::filesystem::remove(chemin);
        return sections;
    }

    // Every field of the character's rows, as text.
    std::string contenuPersonnage() {
        std::string texte;
        auto ajouter = [&](Recordset rs) {
            for (rs.premier(); !rs.fin(); rs.suivant()) {
                for (int i = 0; i < rs.nbChamps(); ++i) texte += rs.champ(i).texte() + "|";
                texte += "\n";
            }
        };
        ajouter(s.base.ouvrir("select * from persos where au_id = ?", {Valeur(s.PersoId)}));
        ajouter(s.base.ouvrir("select * from carac where aut = ? order by rowid",
                              {Valeur(s.PersoId)}));
        ajouter(s.base.ouvrir("select * from equip_perso where appartenance = ? order by rowid",
                              {Valeur(s.PersoId)}));
        return texte;
    }
};

int compterCommits(void* compteur) {
    ++*static_cast<int*>(compteur);
    return 0;
}

}  // namespace

TEST_F(CreationCompleteTest, NiveauxFixesEtMaximum) {
    struct Cas {
        const char* nom;
        bool fixe;
        int16_t niveauFixe, niveauMax;
    };
    for (const Cas& c : {Cas{"niveau 0", true, 0, 0}, Cas{"niveau 5", true, 5, 0},
                         Cas{"maximum 20", false, 0, 20}}) {
        SCOPED_TRACE(c.nom);
        s.Opt[13] = c.fixe;
        s.Opt[14] = !c.fixe;
        int commits = 0;
        sqlite3_commit_hook(s.base.connexion(), compterCommits, &commits);
        ASSERT_TRUE(LancerCreationHasard(s, sequence, c.niveauFixe, c.niveauMax, false));
        sqlite3_commit_hook(s.base.connexion(), nullptr, nullptr);

        const int n = static_cast<int>(LirePerso(s, "niveau").entier());
        if (c.fixe)
            EXPECT_EQ(n, c.niveauFixe);
        else
            EXPECT_LE(n, c.niveauMax);
        EXPECT_EQ(commits, n + 2);  // the first steps, then one per level
        EXPECT_EQ(sectionsDuJournal(), SectionsAttendues(n));
        EXPECT_EQ(DefautsPersonnage(s), std::vector<std::string>{});
        EXPECT_EQ(LirePerso(s, "nblan").entier(), s.NbLangues);
    }
    EXPECT_EQ(suivi.defauts, std::vector<std::string>{});
}

// The status line names each step of the registration while it runs.
TEST_F(CreationCompleteTest, ChaqueEtapeSurLaLigneDEtat) {
    s.Opt[13] = true;
    ASSERT_TRUE(LancerCreationHasard(s, sequence, 1, 0, false));
    std::vector<std::string> attendus = {"",
                                         "Civilité du Personnage...",
                                         "Caractéristiques...",
                                         "Taille poids...",
                                         "Choix des Armes et Armures...",
                                         "Equipement...",
                                         "Langues..."};
    for (int n = 0; n <= 1; ++n) {
        const std::string niv = "Niv : " + std::to_string(n) + "/1 ";
        if (n > 0) attendus.push_back(niv + "Augmentation de Caractéristiques...");
        for (const char* statut : {"Liste de Sorts...", "Direction de Sorts...", "Instruments...",
                                   "Développement Caractéristiques..."})
            attendus.push_back(niv + statut);
    }
    for (std::string& a : attendus) a += " (rouge)";
    ASSERT_FALSE(principale.statuts.empty());
    EXPECT_EQ(std::vector<std::string>(principale.statuts.begin(), principale.statuts.end() - 1),
              attendus);
    EXPECT_TRUE(principale.statuts.back().starts_with("Fin " + s.ProfCourante + " " +
                                                      s.RaceCourante + " Niv : 1 Temps : "))
        << principale.statuts.back();
}

TEST_F(CreationCompleteTest, UnNiveauInterrompuEstDefait) {
    s.Opt[13] = true;
    std::string finDuNiveau2;
    // The level's first step notes the character as level 2 left it; a later step of level 3
    // writes, then fails.
    for (const char* nom : {etapes::Augmentation, etapes::ListesSorts}) {
        const SequenceCreation::EtapeEnregistree* etape = sequence.etapeAuto(nom);
        ASSERT_NE(etape, nullptr) << nom;
        sequence.remplacerAuto(nom, [&, original = etape->executer](Session& ss, int16_t n) {
            if (ss.NivCourant == 3 && finDuNiveau2.empty()) finDuNiveau2 = contenuPersonnage();
            return original(ss, n);
        });
    }
    sequence.remplacerAuto(etapes::Instruments, [](Session& ss, int16_t) {
        EcrirePerso(ss, "notes", Valeur("niveau " + std::to_string(ss.NivCourant)));
        return ss.NivCourant != 3;
    });
    EXPECT_FALSE(LancerCreationHasard(s, sequence, 4, 0, false));
    ASSERT_FALSE(finDuNiveau2.empty());
    EXPECT_EQ(contenuPersonnage(), finDuNiveau2);
    EXPECT_EQ(LirePerso(s, "niveau").entier(), 2);
    // A step's own refusal: the level is named, no reason of the database's.
    EXPECT_EQ(principale.statuts.back(), "Création interrompue : le niveau 3 a échoué");
}
