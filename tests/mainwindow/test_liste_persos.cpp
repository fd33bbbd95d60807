// Character list lines and counts, and the panel's controls as scripts name them.
#include <gtest/gtest.h>

#include "mainwindow/fenetre_principale.h"
#include "mainwindow/liste_persos.h"

// Folders "gentils/" and "x" show ACT, while "//", "" and " " show N/A. Columns: a 4-character
// flag, name and first name padded to character 30, race and profession in 16 characters each,
// then the level in 4.
TEST(LignePersonnage, ColonnesAlignees) {
    const std::string l =
        LignePersonnage("gentils/", "Dubois", "Anne", "Vandrien", "Guerrier", "3");
    EXPECT_EQ(l, "ACT Dubois Anne               Vandrien        Guerrier        3   ");
    EXPECT_EQ(LignePersonnage("//", "A", "B", "R", "P", "12").substr(0, 8), "N/A A B ");
    EXPECT_EQ(LignePersonnage("", "A", "B", "R", "P", "12").substr(0, 4), "N/A ");
    EXPECT_EQ(LignePersonnage(" ", "A", "B", "R", "P", "12").substr(0, 4), "N/A ");
}

// "ACT " plus 25 characters of name and first name ends at character 29, so Korrim starts at 30 as
// in the plain line. Comparing the tails shows widths are counted in characters, not in bytes.
TEST(LignePersonnage, NomsLongsCoupesEnCaracteres) {
    // Accented letters count as one character each: the race column stays aligned.
    const std::string l =
        LignePersonnage("x", "Éléonore-Hélène", "de Montfaucon-Brézé", "Korrim", "Clerc", "10");
    EXPECT_EQ(l.substr(0, l.find(" Korrim")), "ACT Éléonore-Hélène de Montfa");
    const std::string simple = LignePersonnage("x", "Martin", "Paul", "Korrim", "Clerc", "10");
    EXPECT_EQ(simple.find("Korrim"), 30u);
    const std::string accents = l.substr(l.find(" Korrim"));
    EXPECT_EQ(accents, simple.substr(29));
}

// Zero characters gives its own text. "Personnage" is singular only for a total of 1, and "Actifs"
// stays plural.
TEST(TexteNombrePersonnages, Pluriel) {
    EXPECT_EQ(TexteNombrePersonnages(0, 0), "Aucun personnage");
    EXPECT_EQ(TexteNombrePersonnages(1, 1), "1 Actifs / 1 Personnage");
    EXPECT_EQ(TexteNombrePersonnages(1, 2), "1 Actifs / 2 Personnages");
    EXPECT_EQ(TexteNombrePersonnages(0, 3), "0 Actifs / 3 Personnages");
}

// Chercher must return the member itself for each title's name, so scripts reach the same object
// as the code.
TEST_F(FenetrePrincipaleTest, TitresDeLaListeNommesCommeLeursMembres) {
    const std::pair<const char*, const ui::Controle*> titres[] = {
        {"Lbl_Nom", &debut.Pnl_lst.Lbl_Nom},
        {"Lbl_Prenom", &debut.Pnl_lst.Lbl_Prenom},
        {"Lbl_Race", &debut.Pnl_lst.Lbl_Race},
        {"Lbl_Profession", &debut.Pnl_lst.Lbl_Profession},
        {"Lbl_Niveau", &debut.Pnl_lst.Lbl_Niveau}};
    for (const auto& [nom, titre] : titres) EXPECT_EQ(debut.Chercher(nom), titre) << nom;
}
