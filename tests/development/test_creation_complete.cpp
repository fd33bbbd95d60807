// The whole windowless random creation: every step at every level, the log's sections in order,
// one commit for the first steps and one per level, and a run stopped midway keeping its last
// finished level.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/perso.h"
#include "core/texte.h"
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

    // The section titles of the character's log and its level lines, in order; the file is
    // removed so that the next character of the same name starts a log of its own.
    std::vector<std::string> sectionsDuJournal() {
        const std::string chemin = CheminJournal(s.chemins.dossier, LirePerso(s, "nom").texte());
        std::ifstream f(chemin, std::ios::binary);
        std::stringstream contenu;
        contenu << f.rdbuf();
        f.close();
        std::filesystem::remove(chemin);
        std::vector<std::string> lignes;
        const std::string texte = contenu.str();
        for (size_t debut = 0, fin; (fin = texte.find("\r\n", debut)) != std::string::npos;
             debut = fin + 2)
            lignes.push_back(Trim(texte.substr(debut, fin - debut)));
        auto tirets = [](const std::string& l) {
            return !l.empty() && l.find_first_not_of('-') == std::string::npos;
        };
        std::vector<std::string> sections;
        for (size_t i = 0; i < lignes.size(); ++i) {
            if (i > 0 && i + 1 < lignes.size() && tirets(lignes[i - 1]) && tirets(lignes[i + 1]))
                sections.push_back(lignes[i]);
            if (lignes[i].starts_with("Niveau Final : ") ||
                lignes[i].starts_with("Niveau supèrieure : "))
                sections.push_back(lignes[i]);
        }
        return sections;
    }

    std::vector<std::string> sectionsAttendues(int n) {
        std::vector<std::string> v = {"CIVILITE",
                                      "Niveau Final : " + std::to_string(n),
                                      "CARACTERISTIQUES et HISTORIQUE",
                                      "BILAN",
                                      "CHOIX DES ARMES",
                                      "EQUIPEMENT",
                                      "LANGUES"};
        for (int niveau = 0; niveau <= n; ++niveau) {
            if (niveau > 0) {
                v.push_back("Niveau supèrieure : " + std::to_string(niveau));
                v.push_back("AUGMENTATION DE CARACTERISTIQUES");
            }
            for (const char* titre :
                 {"LISTE DE SORTS", "DIRECTION DE SORTS", "INSTRUMENTS", "DEV CARAC"})
                v.push_back(titre);
            if (niveau == 0) v.push_back("NIVEAU 0 OPTIONS D'HISTORIQUE NON AFFECTEES");
        }
        return v;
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
        EXPECT_EQ(sectionsDuJournal(), sectionsAttendues(n));
        EXPECT_EQ(DefautsPersonnage(s), std::vector<std::string>{});
        EXPECT_EQ(LirePerso(s, "nblan").entier(), s.NbLangues);
    }
    EXPECT_EQ(suivi.defauts, std::vector<std::string>{});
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
    EXPECT_EQ(principale.statuts.back(), "Création interrompue");
}
