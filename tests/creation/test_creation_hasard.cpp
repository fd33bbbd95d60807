// The random creation driver: the target level, the log and the elapsed time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commun/fixture.h"
#include "creation/caracteristiques.h"
#include "creation/creation_hasard.h"
#include "creation/etat_civil.h"
#include "creation/journal.h"
#include "creation_test.h"

// Each case gives a fresh session exactly the listed faces, with a fixed level of 0 and a maximum
// of 0. The two-face cases check that some first faces lead to a second throw: {96, 1} gives 32,
// and {3, 50} gives 0.
TEST(NiveauCible, BandesDuJetSansLimite) {
    struct Cas {
        std::initializer_list<int> faces;
        int niveau;
    };
    for (const Cas& c : std::initializer_list<Cas>{{{5}, 0},
                                                   {{6}, 1},
                                                   {{20}, 1},
                                                   {{21}, 2},
                                                   {{39}, 3},
                                                   {{40}, 4},
                                                   {{54}, 5},
                                                   {{55}, 6},
                                                   {{65}, 7},
                                                   {{69}, 8},
                                                   {{72}, 9},
                                                   {{73}, 10},
                                                   {{74}, 10},
                                                   {{75}, 11},
                                                   {{95}, 31},
                                                   {{96, 1}, 32},    // open-ended 97: b = 96
                                                   {{3, 50}, 0}}) {  // negative
        // The session is built inside the loop, so each case starts with an empty die queue and
        // default options.
        SessionDeTest t;
        t.des->ajouterFaces(c.faces);
        // The trace carries the case's first face, which is enough to tell the failing case apart.
        SCOPED_TRACE(*c.faces.begin());
        EXPECT_EQ(NiveauCible(t.session, 0, 0), c.niveau);
        // A count of zero left proves NiveauCible threw exactly as many dice as the case lists, no
        // more and no fewer.
        EXPECT_EQ(t.des->restantes(), 0u);
    }
}

// Under option 13 the second argument is the level itself, clamped to 0..255. Under option 14 the
// third argument is a maximum that rejects draws above it.
TEST(NiveauCible, NiveauFixeMaximumEtBornes) {
    SessionDeTest t;
    Session& s = t.session;
    s.Opt[13] = true;
    EXPECT_EQ(NiveauCible(s, 7, 0), 7);  // fixed: no die
    EXPECT_EQ(NiveauCible(s, 300, 0), 255);
    EXPECT_EQ(NiveauCible(s, -4, 0), 0);
    // No die thrown across the three fixed calls, including the clamped ones.
    EXPECT_TRUE(t.des->desLances().empty());
    s.Opt[13] = false;
    s.Opt[14] = true;
    // Per the bands test, face 40 gives level 4 and face 21 gives level 2; both exceed the maximum
    // 1. So three dice are thrown before face 5 gives 0.
    t.des->ajouterFaces({40, 21, 5});  // 4 and 2 pass the maximum 1: drawn again
    EXPECT_EQ(NiveauCible(s, 0, 1), 0);
    // Fifty faces of 99 and a closing 1 are queued to drive a long chain of further throws under
    // neither option.
    t.des->ajouterFaces({99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                         99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                         99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 1});
    s.Opt[14] = false;
    // The accumulated level is capped at 255 however far the chain goes.
    EXPECT_EQ(NiveauCible(s, 0, 0), 255);  // a very long chain stays within 255
}

// Below 60 the duration is shown in seconds only, otherwise as minutes and seconds. 3675 s is 61 m
// 15 s and shows as "1 m 15 s", so the minutes wrap at 60.
TEST(FormatDuree, SecondesPuisMinutes) {
    EXPECT_EQ(FormatDuree(0), "0 s");
    EXPECT_EQ(FormatDuree(9), "9 s");
    EXPECT_EQ(FormatDuree(59), "59 s");
    EXPECT_EQ(FormatDuree(60), "1 m 0 s");
    EXPECT_EQ(FormatDuree(75), "1 m 15 s");
    EXPECT_EQ(FormatDuree(3675), "1 m 15 s");  // whole hours are not shown
}

// The title is framed by dashes of its own length (15 for "CHOIX DES ARMES"), indented by the
// given count. The frame is surrounded by the given padding line, and every line ends in CRLF.
TEST(Journal, SectionsAjouteesEnCrLfSeulementAvecLOption10) {
    SessionDeTest t;
    Session& s = t.session;
    s.FichierLog = CheminJournal(t.dossier.chemin(), "Dubois");
    EcrireJournal(s, "rien");
    // Without option 10 nothing is written, and the file is not even created.
    EXPECT_FALSE(std::filesystem::exists(s.FichierLog));
    s.Opt[10] = true;
    SectionJournal(s, "CHOIX DES ARMES");
    SectionJournal(s, "CIVILITE", 8, std::string(16, ' '));
    EcrireJournal(s, "Niveau Final : 3");
    // The file is read in binary mode so that the CRLF endings reach the comparison untranslated.
    std::ifstream f(s.FichierLog, std::ios::binary);
    std::stringstream contenu;
    contenu << f.rdbuf();
    EXPECT_EQ(contenu.str(),
              " \r\n                ---------------\r\n                CHOIX DES ARMES\r\n"
              "                ---------------\r\n \r\n"
              "                \r\n        --------\r\n        CIVILITE\r\n        --------\r\n"
              "                \r\nNiveau Final : 3\r\n");
}

// The name loses path separators, dots, ':' and '*' but keeps accented letters. The result is
// joined to the folder with '/' and given ".txt". A name left empty, like ".." or "", becomes
// "journal".
TEST(Journal, NomDeFichierNettoye) {
    struct Cas {
        const char* nom;
        const char* fichier;
    };
    for (const Cas& c : {Cas{"Dubois", "/d/Dubois.txt"},
                         {"../../etc/passwd", "/d/etcpasswd.txt"},
                         {"Él/é:a*", "/d/Éléa.txt"},
                         {"..", "/d/journal.txt"},
                         {"", "/d/journal.txt"}})
        EXPECT_EQ(CheminJournal("/d", c.nom), c.fichier) << c.nom;
}

// The driver ----------------------------------------------------------------------------------

namespace {

// The fixture holds the step calls and repaints that the driver makes, over the base sequence from
// CreationTest.
class DriverTest : public CreationTest {
protected:
    // One entry per step call: "name level primary/secondary".
    std::vector<std::string> appels;
    int avancements = 0;
    // Passed to LancerCreationHasard as the progress callback; the count is compared with the
    // statuses in verifierStatuts.
    const AvancementCreation avancement = [this] { ++avancements; };
    void SetUp() override {
        CreationTest::SetUp();
        // Civil status and characteristics are registered as one-time steps, so every run's
        // statuses begin with theirs.
        sequence.enregistrerAuto(etapes::EtatCivil, Rythme::UneFois, "Civilité du Personnage...",
                                 EtatCivilHasard);
        sequence.enregistrerAuto(etapes::Caracteristiques, Rythme::UneFois, "Caractéristiques...",
                                 EtapeCaracteristiques);
        // Fixed level, so the target given to LancerCreationHasard is used with no die thrown.
        s.Opt[13] = true;
    }
    // The status texts before the end's are `attendus`, the window repainting after each step's.
    void verifierStatuts(const std::vector<std::string>& attendus) {
        // The check is fatal, so the end iterator arithmetic below is never done on an empty list.
        ASSERT_FALSE(principale.statuts.empty());
        EXPECT_EQ(
            std::vector<std::string>(principale.statuts.begin(), principale.statuts.end() - 1),
            attendus);
        // One repaint per expected status after the leading blank one.
        EXPECT_EQ(avancements, static_cast<int>(attendus.size()) - 1);
    }
    // A step that records its name, the level and the development points it sees.
    void etape(const char* nom, Rythme rythme, const char* statut, bool reussit = true) {
        // The lambda copies nom and reussit. Returning reussit lets a test make the step fail.
        sequence.enregistrerAuto(nom, rythme, statut, [this, nom, reussit](Session& ss, int16_t) {
            appels.push_back(std::string(nom) + " " + std::to_string(ss.NivCourant) + " " +
                             std::to_string(ss.PdevPrim) + "/" + std::to_string(ss.PdevSec));
            return reussit;
        });
    }
};

}  // namespace

TEST_F(DriverTest, ChaqueNiveauDeZeroALaCible) {
    // With 37 points the steps see 37 primary and 15 secondary from level 0 on. One-time steps run
    // before these are set and see 0/0.
    s.PtsDev = 37;
    etape(etapes::Bilan, Rythme::UneFois, "Taille poids...");
    etape(etapes::Augmentation, Rythme::ChaqueNiveauGagne, " Augmentation de Caractéristiques...");
    etape(etapes::Developpement, Rythme::ChaqueNiveau, " Développement Caractéristiques...");
    s.Opt[10] = true;
    ASSERT_TRUE(LancerCreationHasard(s, sequence, 3, 0, true, avancement));
    // Level 0 runs only the every-level steps. Each level from 1 to the target runs the
    // level-gained steps, then the every-level steps.
    EXPECT_EQ(appels, (std::vector<std::string>{"bilan 0 0/0", "developpement 0 37/15",
                                                "augmentation 1 37/15", "developpement 1 37/15",
                                                "augmentation 2 37/15", "developpement 2 37/15",
                                                "augmentation 3 37/15", "developpement 3 37/15"}));
    // After a successful run the base is closed, the main window is active again and the log path
    // is cleared.
    EXPECT_FALSE(s.base.estOuverte());
    EXPECT_TRUE(principale.active);
    EXPECT_TRUE(s.FichierLog.empty());
    // The base is reopened only to read back the stored level.
    ASSERT_TRUE(s.OuvrirBase());
    Recordset p = s.base.ouvrir("select * from persos where au_id = ?", {Valeur(s.PersoId)});
    EXPECT_EQ(p.entier("niveau"), 3);
    // Each step's status while it runs, the window repainting after each; the end is black with
    // the time.
    const std::vector<std::string> attendus = {
        " (rouge)",
        "Civilité du Personnage... (rouge)",
        "Caractéristiques... (rouge)",
        "Taille poids... (rouge)",
        "Niv : 0/3 Développement Caractéristiques... (rouge)",
        "Niv : 1/3 Augmentation de Caractéristiques... (rouge)",
        "Niv : 1/3 Développement Caractéristiques... (rouge)",
        "Niv : 2/3 Augmentation de Caractéristiques... (rouge)",
        "Niv : 2/3 Développement Caractéristiques... (rouge)",
        "Niv : 3/3 Augmentation de Caractéristiques... (rouge)",
        "Niv : 3/3 Développement Caractéristiques... (rouge)"};
    verifierStatuts(attendus);
    const std::string fin = principale.statuts.back();
    // The end status names profession, race and final level, then the elapsed time in
    // FormatDuree's form ending " s".
    EXPECT_TRUE(
        fin.starts_with("Fin " + s.ProfCourante + " " + s.RaceCourante + " Niv : 3 Temps : ") &&
        fin.ends_with(" s"))
        << fin;
    // The log file is named after the stored character name, in the data folder.
    std::ifstream f(s.chemins.dossier + "/" + p.texte("nom") + ".txt", std::ios::binary);
    std::stringstream journal;
    journal << f.rdbuf();
    const std::string texte = journal.str();
    const size_t final =
        texte.find("Création des carac de base effectuée\r\nNiveau Final : 3\r\n");
    EXPECT_NE(final, std::string::npos) << texte;
    EXPECT_TRUE(
        texte.ends_with("Niveau supèrieure : 1\r\nNiveau supèrieure : 2\r\n"
                        "Niveau supèrieure : 3\r\n"))
        << texte;
}

// The driver runs whatever is registered, whatever its name, in the order of registration
// within its rhythm; a step registered again keeps its place.
TEST_F(DriverTest, EtapesEnregistreesLanceesDansLeurOrdre) {
    // "par_niveau" is registered again below. The call order shows it keeps this first place while
    // its status text becomes " Par niveau".
    etape("par_niveau", Rythme::ChaqueNiveau, " Premier");
    etape("unique", Rythme::UneFois, "Unique");
    etape("gagne", Rythme::ChaqueNiveauGagne, " Gagné");
    etape("nouvelle", Rythme::ChaqueNiveau, " Nouvelle");
    etape("par_niveau", Rythme::ChaqueNiveau, " Par niveau");
    // remplacerAuto returns true for a registered name and false for an unknown one; the "unique"
    // action is simply put back in place.
    EXPECT_TRUE(sequence.remplacerAuto("unique", sequence.etapeAuto("unique")->executer));
    EXPECT_FALSE(sequence.remplacerAuto("inconnue", sequence.etapeAuto("unique")->executer));
    // 10 points give 10 primary and 4 secondary.
    s.PtsDev = 10;
    ASSERT_TRUE(LancerCreationHasard(s, sequence, 1, 0, false, avancement));
    EXPECT_EQ(appels,
              (std::vector<std::string>{"unique 0 0/0", "par_niveau 0 10/4", "nouvelle 0 10/4",
                                        "par_niveau 1 10/4", "gagne 1 10/4", "nouvelle 1 10/4"}));
    const std::vector<std::string> attendus = {" (rouge)",
                                               "Civilité du Personnage... (rouge)",
                                               "Caractéristiques... (rouge)",
                                               "Unique (rouge)",
                                               "Niv : 0/1 Par niveau (rouge)",
                                               "Niv : 0/1 Nouvelle (rouge)",
                                               "Niv : 1/1 Par niveau (rouge)",
                                               "Niv : 1/1 Gagné (rouge)",
                                               "Niv : 1/1 Nouvelle (rouge)"};
    verifierStatuts(attendus);
}

// The log reaches its file once per level kept: a run stopped during a level leaves in it every
// line of the levels before.
TEST_F(DriverTest, JournalEcritAChaqueNiveauGarde) {
    s.Opt[10] = true;
    // One snapshot per level: levels 0, 1 and 2 give three.
    std::vector<std::string> vus;  // the file as each level's step finds it
    sequence.enregistrerAuto(etapes::Developpement, Rythme::ChaqueNiveau, " Développement",
                             [&vus](Session& ss, int16_t) {
                                 std::ifstream f(ss.FichierLog, std::ios::binary);
                                 std::stringstream texte;
                                 texte << f.rdbuf();
                                 vus.push_back(texte.str());
                                 return true;
                             });
    ASSERT_TRUE(LancerCreationHasard(s, sequence, 2, 0, true));
    ASSERT_EQ(vus.size(), 3u);
    // At level 0 the file already holds the final level line written before the per-level loop.
    EXPECT_NE(vus[0].find("Niveau Final : 2\r\n"), std::string::npos) << vus[0];
    // By level 2's step, level 1's line has reached the file.
    EXPECT_NE(vus[2].find("Niveau supèrieure : 1\r\n"), std::string::npos) << vus[2];
}

TEST_F(DriverTest, NiveauZeroEtEquipeSansStatutsIntermediaires) {
    etape(etapes::Augmentation, Rythme::ChaqueNiveauGagne, " Augmentation de Caractéristiques...");
    s.EquipeEnCours = true;
    // A target of 0 with a team in progress.
    ASSERT_TRUE(LancerCreationHasard(s, sequence, 0, 0, false, avancement));
    // Level-gained steps never run at level 0.
    EXPECT_TRUE(appels.empty());       // no increase at level 0
    EXPECT_TRUE(s.base.estOuverte());  // not opened by this action: left open
    // In this run the end status has no "Fin" prefix and no time.
    EXPECT_EQ(principale.statuts.back(), s.ProfCourante + " " + s.RaceCourante + " Niv : 0");
    // Only the first status and the end are shown, yet the two one-time steps from SetUp each
    // repaint.
    EXPECT_EQ(principale.statuts.size(), 2u);
    EXPECT_EQ(avancements, 2);  // the window still repaints at each step
}

TEST_F(DriverTest, EtapeEnEchecArreteLaCreationEtRestaureTout) {
    // The first registered test step fails, so the every-level step after it never runs.
    etape(etapes::Bilan, Rythme::UneFois, "Taille poids...", false);
    etape(etapes::Developpement, Rythme::ChaqueNiveau, " Développement Caractéristiques...");
    s.Opt[10] = true;
    EXPECT_FALSE(LancerCreationHasard(s, sequence, 2, 0, true));
    EXPECT_EQ(appels, (std::vector<std::string>{"bilan 0 0/0"}));
    EXPECT_TRUE(principale.active);
    // A failed run ends on this status and cleans up like a successful one: window active, log
    // path cleared, base closed.
    EXPECT_EQ(principale.statuts.back(), "Création interrompue");
    EXPECT_TRUE(s.FichierLog.empty());
    EXPECT_FALSE(s.base.estOuverte());
    // Stopped within its first steps: no character, not even its skill rows, was kept.
    ASSERT_TRUE(s.OuvrirBase());
    // The persos and carac rows written by the civil status step before the failure are not kept.
    EXPECT_EQ(nombre("select * from persos"), 0);
    EXPECT_EQ(nombre("select * from carac"), 0);
}
