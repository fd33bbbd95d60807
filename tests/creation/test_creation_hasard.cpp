// The random creation driver: the target level, the log and the elapsed time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "commun/fixture.h"
#include "creation/creation_hasard.h"
#include "creation/journal.h"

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
        SessionDeTest t;
        t.des->ajouterFaces(c.faces);
        SCOPED_TRACE(*c.faces.begin());
        EXPECT_EQ(NiveauCible(t.session, 0, 0), c.niveau);
        EXPECT_EQ(t.des->restantes(), 0u);
    }
}

TEST(NiveauCible, NiveauFixeMaximumEtBornes) {
    SessionDeTest t;
    Session& s = t.session;
    s.Opt[13] = true;
    EXPECT_EQ(NiveauCible(s, 7, 0), 7);  // fixed: no die
    EXPECT_EQ(NiveauCible(s, 300, 0), 255);
    EXPECT_EQ(NiveauCible(s, -4, 0), 0);
    EXPECT_TRUE(t.des->desLances().empty());
    s.Opt[13] = false;
    s.Opt[14] = true;
    t.des->ajouterFaces({40, 21, 5});  // 4 and 2 pass the maximum 1: drawn again
    EXPECT_EQ(NiveauCible(s, 0, 1), 0);
    t.des->ajouterFaces({99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                         99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                         99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 1});
    s.Opt[14] = false;
    EXPECT_EQ(NiveauCible(s, 0, 0), 255);  // a very long chain stays within 255
}

TEST(FormatDuree, SecondesPuisMinutes) {
    EXPECT_EQ(FormatDuree(0), "0 s");
    EXPECT_EQ(FormatDuree(9), "9 s");
    EXPECT_EQ(FormatDuree(59), "59 s");
    EXPECT_EQ(FormatDuree(60), "1 m 0 s");
    EXPECT_EQ(FormatDuree(75), "1 m 15 s");
    EXPECT_EQ(FormatDuree(3675), "1 m 15 s");  // whole hours are not shown
}

TEST(Journal, SectionsAjouteesEnCrLfSeulementAvecLOption10) {
    SessionDeTest t;
    Session& s = t.session;
    s.FichierLog = CheminJournal(t.dossier.chemin(), "Dubois");
    EcrireJournal(s, "rien");
    EXPECT_FALSE(std::filesystem::exists(s.FichierLog));
    s.Opt[10] = true;
    SectionJournal(s, "CHOIX DES ARMES");
    SectionJournal(s, "CIVILITE", 8, std::string(16, ' '));
    EcrireJournal(s, "Niveau Final : 3");
    std::ifstream f(s.FichierLog, std::ios::binary);
    std::stringstream contenu;
    contenu << f.rdbuf();
    EXPECT_EQ(contenu.str(),
              " \r\n                ---------------\r\n                CHOIX DES ARMES\r\n"
              "                ---------------\r\n \r\n"
              "                \r\n        --------\r\n        CIVILITE\r\n        --------\r\n"
              "                \r\nNiveau Final : 3\r\n");
}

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
