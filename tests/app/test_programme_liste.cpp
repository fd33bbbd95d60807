// End to end: the character list as the campaign's home. A character made active from
// "Campagne…" (its folder made, the calendar lists it, the report counts it); a delete answered
// "Non" keeps it, "Oui" removes it and "Restaurer…" brings it back with the same sheet; the
// search box filters the list. Captures of the new windows and of the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/programme.h"
#include "commun/fixture.h"
#include "core/base.h"
#include "core/fichiers.h"

namespace fs = std::filesystem;

TEST(ProgrammeListe, CampagneSuppressionRestaurationEtRecherche) {
    DossierTemporaire d;
    const std::string avant = d.chemin() + "/avant.json", apres = d.chemin() + "/apres.json";
    const std::string captures = d.chemin() + "/captures";
    Execution e = lancer(
        d.chemin(),
        "click Frm_debut.Cmd_Opt\ncheck Frm_debut.Chk_opt(13) 1\nclick Frm_debut.Cmd_Opt\n"
        "click Frm_debut.Cmd_Has\nclick Frm_debut.Cmd_Edi\n"
        "print Frm_debut.Lbl_Nbr\n"
        "click Frm_debut.Cmd_Campagne\n"
        "text frm_campagne.Txt_Rep \"Héros\"\n"
        "select frm_campagne.Cbo_Cote \"mechants\"\nselect frm_campagne.Cbo_Enjeux \"2\"\n"
        "capture " + captures + "/campagne\n"
        "click frm_campagne.Cmd_Ok\nprint Frm_debut.Lbl_Nbr\n"
        "answer \"" + avant + "\"\nclick Frm_debut.Cmd_Exporter\n"
        "answer Non\nclick Frm_debut.Cmd_ConfSup\nprint Frm_debut.Lbl_Nbr\n"
        "answer Oui\nclick Frm_debut.Cmd_ConfSup\nprint Frm_debut.Lbl_Nbr\n"
        "print Frm_debut.Lbl_inf\n"
        "click Frm_debut.Cmd_Restaurer\n"
        "capture " + captures + "/corbeille\n"
        "click frm_corbeille.Cmd_Restaurer\nprint Frm_debut.Lbl_Nbr\nprint Frm_debut.Lbl_inf\n"
        "answer \"" + apres + "\"\nclick Frm_debut.Cmd_Exporter\n"
        "text Frm_debut.Txt_Recherche \"personne de ce nom\"\n"
        "state Frm_debut.Cmd_ConfSup\nstate Frm_debut.Cmd_ConfEd\n"
        "capture " + captures + "/recherche\n"
        "text Frm_debut.Txt_Recherche \"\"\nstate Frm_debut.Cmd_ConfSup\n"
        "click Frm_debut.Cmd_Ann\nclick Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_JetDe\n"
        "click Frm_debut.Cmd_Niv\nstate Frm_debut.Lst_Niv\nclick Frm_debut.Cmd_Rapports\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    for (const char* ligne : {
             "Frm_debut.Lbl_Nbr: 0 Actifs / 1 Personnage\n",
             "Frm_debut.Lbl_Nbr: 1 Actifs / 1 Personnage\n",
             "message: Supprimer le personnage « ",
             "Frm_debut.Lbl_Nbr: Aucun personnage\n",
             "Frm_debut.Lbl_inf: Personnage supprimé, gardé dans la corbeille : ",
             "Frm_debut.Lbl_inf: Personnage restauré : ",
             "Frm_debut.Cmd_ConfSup: enabled=0",
             "Frm_debut.Cmd_ConfEd: enabled=0",
             "Frm_debut.Cmd_ConfSup: enabled=1",
         })
        EXPECT_NE(e.sortie.find(ligne), std::string::npos) << ligne << "\n" << e.sortie;
    // "Non" kept it: the count after the first answer is still one active character.
    const size_t non = e.sortie.find("message: Supprimer le personnage « ");
    ASSERT_NE(non, std::string::npos);
    EXPECT_EQ(e.sortie.find("Frm_debut.Lbl_Nbr: ", non),
              e.sortie.find("Frm_debut.Lbl_Nbr: 1 Actifs / 1 Personnage\n", non));

    // The folder, the calendar and the report.
    EXPECT_TRUE(fs::is_directory(d.chemin() + "/donnees/equipes/mechants/Enjeux2/Héros"));
    EXPECT_FALSE(contient(e.sortie, "message: Héros"));  // the calendar knows the folder's owner
    const std::string rapport = LireFichier(d.chemin() + "/donnees/rapport.txt").value_or("");
    EXPECT_EQ(rapport.rfind("Niveau maximum : ", 0), 0u) << rapport;

    // The same sheet back, under a new id; the bin is empty again.
    const std::string a = LireFichier(avant).value_or(""), b = LireFichier(apres).value_or("");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_TRUE(fs::is_empty(d.chemin() + "/donnees/corbeille"));
    Base base;
    ASSERT_TRUE(base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db"));
    EXPECT_EQ(base.ouvrir("select count(*) from persos").champ(0).entier(), 1);
    EXPECT_EQ(base.ouvrir("select repertoire from persos").champ(0).texte(), "Héros");

    for (const char* png : {"campagne/frm_campagne.png", "corbeille/frm_corbeille.png",
                            "recherche/Frm_debut.png"})
        EXPECT_TRUE(fs::exists(captures + "/" + png)) << png;
}
