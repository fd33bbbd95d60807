// End to end: the character list exports a character to a JSON file and imports it back as a
// new one; a faulty file is refused with its field named and nothing added, and the status line
// always speaks of the last exchange.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/programme.h"
#include "commun/fixture.h"

TEST(ProgrammeEchange, ExporterPuisImporterDepuisLaListe) {
    DossierTemporaire d;
    const std::string fichier = d.chemin() + "/perso.json";
    const std::string faux = d.chemin() + "/faux.json";
    std::ofstream(faux) << R"({"format": "kelvandir-personnage", "version": 1,
                               "persos": {"nom": "X"}, "carac": [{"lib": "Runes", "DM": 99999}]})";
    Execution e = lancer(d.chemin(),
                         "click Frm_debut.Cmd_Opt\ncheck Frm_debut.Chk_opt(13) 1\n"
                         "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_Has\n"
                         "click Frm_debut.Cmd_Edi\n"
                         "answer \"" +
                             fichier +
                             "\"\nclick Frm_debut.Cmd_Exporter\nprint Frm_debut.Lbl_inf\n"
                             "answer \"" +
                             fichier +
                             "\"\nclick Frm_debut.Cmd_Importer\nprint Frm_debut.Lbl_inf\n"
                             "print Frm_debut.Lbl_Nbr\n"
                             "answer \"" +
                             faux +
                             "\"\nanswer OK\nclick Frm_debut.Cmd_Importer\n"
                             "print Frm_debut.Lbl_Nbr\nprint Frm_debut.Lbl_inf\n"
                             "click Frm_debut.Cmd_Importer\nprint Frm_debut.Lbl_Nbr\n"
                             "print Frm_debut.Lbl_inf\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    for (const std::string& ligne : std::vector<std::string>{
             "fichier: Exporter un personnage",
             "Frm_debut.Lbl_inf: Personnage exporté dans « " + fichier + " »",
             "fichier: Importer un personnage",
             "Frm_debut.Lbl_inf: Personnage importé : identifiant 2",
             "message: Le document « " + faux +
                 " » est refusé : champ carac[0].DM : valeur hors limites (-32768 à 32767)"})
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n" << e.sortie;
    // Two characters after the import; still two after the refused file and the cancelled
    // dialog.
    std::vector<std::string> nombres;
    for (size_t i = e.sortie.find("Frm_debut.Lbl_Nbr: "); i != std::string::npos;
         i = e.sortie.find("Frm_debut.Lbl_Nbr: ", i + 1))
        nombres.push_back(e.sortie.substr(i, e.sortie.find('\n', i) - i));
    ASSERT_EQ(nombres.size(), 3u) << e.sortie;
    EXPECT_EQ(nombres[1], nombres[0]);
    EXPECT_EQ(nombres[2], nombres[0]);
    // The refusal replaces the last success on the status line; the cancelled dialog leaves it
    // empty.
    std::vector<std::string> statuts;
    for (size_t i = e.sortie.find("Frm_debut.Lbl_inf: "); i != std::string::npos;
         i = e.sortie.find("Frm_debut.Lbl_inf: ", i + 1))
        statuts.push_back(e.sortie.substr(i, e.sortie.find('\n', i) - i));
    ASSERT_EQ(statuts.size(), 4u) << e.sortie;
    EXPECT_EQ(statuts[2], "Frm_debut.Lbl_inf: Le document « " + faux +
                              " » est refusé : champ carac[0].DM : valeur hors limites (-32768 à "
                              "32767)");
    EXPECT_EQ(statuts[3], "Frm_debut.Lbl_inf: ");

    Base base;
    ASSERT_TRUE(base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db"));
    EXPECT_EQ(base.ouvrir("select count(*) from persos").champ(0).entier(), 2);
    // The copy is the original, field for field and row for row.
    for (const char* sql :
         {"select count(*) from (select nom, prenom, race, profession, niveau, cont, conp, app, "
          "langues, [or], pdc from persos group by nom, prenom, race, profession, niveau, cont, "
          "conp, app, langues, [or], pdc having count(*) = 2)",
          "select (select count(*) from carac where aut = 1) = (select count(*) from carac where "
          "aut = 2) and (select count(*) from carac where aut = 1) > 100",
          "select count(*) = 0 from carac a left join carac b on b.aut = 2 and b.lib = a.lib and "
          "b.DM is a.DM and b.tot is a.tot and b.cou is a.cou where a.aut = 1 and b.lib is null"})
        EXPECT_EQ(base.ouvrir(sql).champ(0).entier(), 1) << sql;
}
