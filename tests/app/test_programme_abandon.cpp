// End to end: "Abandonner le personnage" in the quit window of a creation deletes the character
// made so far, in an edition puts the character back as it was stored; "Non" to the
// confirmation changes nothing; afterwards only the main window is shown, and it works.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/programme.h"
#include "commun/fixture.h"
#include "commun/injection.h"
#include "core/echange.h"

namespace {

// Rows that name a character, table by table.
int64_t lignesDePersonnages(const std::string& chemin) {
    Base base;
    EXPECT_TRUE(base.ouvrirFichier(chemin));
    return base
        .ouvrir("select (select count(*) from persos) + (select count(*) from carac) + "
                "(select count(*) from equip_perso) + (select count(*) from objmag) + "
                "(select count(*) from paye)")
        .champ(0)
        .entier();
}

void attendreLignes(const Execution& e, const std::vector<std::string>& lignes) {
    for (const std::string& ligne : lignes)
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n" << e.sortie;
}

}  // namespace

TEST(ProgrammeAbandon, CreationALaMainAbandonneeNeLaisseRien) {
    DossierTemporaire d;
    const std::string echap = "key frm_dev_prim.grd_dev {Escape}\n";
    Execution e = lancer(
        d.chemin(),
        // Before the civil status stores anything there is nothing to confirm.
        "click Frm_debut.cmd_Cre\nkey frm_diaperso.txt_nom {Escape}\nstate frm_quit.cmd_aba\n"
        "click frm_quit.cmd_aba\nshown\nprint Frm_debut.Lbl_inf\n" +
            creationALaMain("Abandon", "Voleur") +
            // "Non": the creation goes on where it was.
            echap + "shown\nanswer Non\nclick frm_quit.cmd_aba\nshown\n" + echap +
            "answer Oui\nclick frm_quit.cmd_aba\nshown\nprint Frm_debut.Lbl_inf\n"
            // The main window works: the list is empty, a new creation starts afresh.
            "click Frm_debut.Cmd_Edi\nprint Frm_debut.Lbl_Nbr\nclick Frm_debut.Cmd_Ann\n"
            "click Frm_debut.cmd_Cre\nprint frm_diaperso.txt_nom\nshown\n"
            "key frm_diaperso.txt_nom {Escape}\nclick frm_quit.cmd_aba\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    attendreLignes(
        e, {"frm_quit.cmd_aba: enabled=1 visible=1 checked=- index=-",
            "Frm_debut.Lbl_inf: Création abandonnée",
            "fenêtres affichées: frm_dev_prim frm_quit",
            "message: Abandonner la création de « ABANDON » ? Le personnage sera supprimé de la "
            "base.",
            "Frm_debut.Lbl_inf: Personnage abandonné : ABANDON",
            "Frm_debut.Lbl_Nbr: Aucun personnage", "frm_diaperso.txt_nom: "});
    // After "Non" the hub alone; after each abandon the main window alone.
    EXPECT_NE(e.sortie.find("message: Abandonner la création de « ABANDON » ? Le personnage sera "
                            "supprimé de la base.\nfenêtres affichées: frm_dev_prim\n"),
              std::string::npos)
        << e.sortie;
    size_t principaleSeule = 0;
    for (size_t i = e.sortie.find("fenêtres affichées: Frm_debut\n"); i != std::string::npos;
         i = e.sortie.find("fenêtres affichées: Frm_debut\n", i + 1))
        ++principaleSeule;
    EXPECT_EQ(principaleSeule, 2u) << e.sortie;
    EXPECT_EQ(lignesDePersonnages(d.chemin() + "/donnees/kelvandir.db"), 0);
}

TEST(ProgrammeAbandon, EditionAbandonneeRendLePersonnageEnregistre) {
    DossierTemporaire d;
    Execution e = lancer(d.chemin(), creationALaMain("Dubois", "Voleur") + toutDepenser() +
                                         "click frm_dev_prim.Cmd_Sui\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    const std::string chemin = d.chemin() + "/donnees/kelvandir.db";
    const std::string empreinte = EmpreinteBase(chemin);
    std::string document;
    {
        Base base;
        ASSERT_TRUE(base.ouvrirFichier(chemin));
        const ResultatEchange r = ExporterPersonnage(base, 1);
        ASSERT_TRUE(r.reussi) << r.texte;
        document = r.texte;
    }

    const std::string editer =
        "click Frm_debut.Cmd_Edi\nclick Frm_debut.Cmd_ConfEd\nclick frm_bilan.cmd_ok\n";
    e = lancer(d.chemin(),
               // Purchases, a finished level and ranks of the next, abandoned at the hub.
               editer +
                   "click frm_dev_prim.Cmd_eq\nkey Frm_equ.Grd_Pro M\n"
                   "select Frm_equ.Cbo_Cat \"Armes\"\nselect Frm_equ.Grd_Pro \"Dague\"\n"
                   "click Frm_equ.Cmd_Acq\nclick Frm_equ.Command1\n"
                   "click frm_dev_prim.cmd_add\nclick frm_aug_car.Cmd_sui\n"
                   "select frm_dev_prim.cbo_typcarac \"Subterfuge\"\n"
                   "select frm_dev_prim.grd_dev \"Vol à la tire\"\n"
                   "key frm_dev_prim.grd_dev {Plus}\nkey frm_dev_prim.grd_dev {Escape}\n"
                   "answer Oui\nclick frm_quit.cmd_aba\nshown\nprint Frm_debut.Lbl_inf\n" +
                   // Again, abandoned in the characteristic increase.
                   editer +
                   "click frm_dev_prim.cmd_add\nkey frm_aug_car {Escape}\nanswer Oui\n"
                   "click frm_quit.cmd_aba\nshown\nclick Frm_debut.Cmd_Edi\n"
                   "print Frm_debut.Lst_Per\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    attendreLignes(e, {"message: Abandonner le niveau en cours de « DUBOIS » ? Le personnage "
                       "redevient tel qu'il était enregistré au niveau 0.",
                       "fenêtres affichées: Frm_debut",
                       "Frm_debut.Lbl_inf: Niveau abandonné : DUBOIS reste au niveau 0"});
    // The whole database as it was (a plain comparison: the print is the whole file).
    EXPECT_TRUE(EmpreinteBase(chemin) == empreinte) << "la base a changé";
    Base base;
    ASSERT_TRUE(base.ouvrirFichier(chemin));
    const ResultatEchange r = ExporterPersonnage(base, 1);
    ASSERT_TRUE(r.reussi) << r.texte;
    EXPECT_EQ(r.texte, document);
}
