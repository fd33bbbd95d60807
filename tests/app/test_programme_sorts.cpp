// End to end: a Magicien made by hand learns a list portion by portion, develops a bolt and
// plays a harp; the spell dictionary is browsed and one description edited.
#include <gtest/gtest.h>

#include <string>

#include "app/programme.h"
#include "commun/fixture.h"

namespace {

// Eight Savoirs skills at 1 rank per level spend the Magicien's secondary points; the ninth press
// is refused.
std::string neufSavoirs() {
    std::string script = "select frm_dev_prim.cbo_typcarac \"Savoirs\"\n";
    for (const char* c :
         {"Héraldique", "Histoire", "Géographie", "Théologie", "Savoir des monstres",
          "Savoir des peuples", "Architecture", "Mathématiques", "Astronomie"})
        script += std::string("select frm_dev_prim.grd_dev \"") + c +
                  "\"\nkey frm_dev_prim.grd_dev {Plus}\n";
    return script;
}

// Twenty DM at 1 each on the element list: the portion is acquired at the twentieth.
std::string portion() {
    std::string script =
        "click frm_dev_prim.cmd_sor\n"
        "select Frm_sorts.Cbo_Typ \"Base Magicien\"\n"
        "select Frm_sorts.Cbo_Lst \"Lois des éléments\"\n"
        "print Frm_sorts.Lbl_Por\n";
    for (int i = 0; i < 20; ++i) script += "click Frm_sorts.Cmd_plus\n";
    return script + "print Frm_sorts.Lst_por\nclick Frm_sorts.Cmd_q\n";
}

std::string creationMagicien() {
    return creationALaMain("Merlin", "Magicien") + portion() + neufSavoirs() +
           "click frm_dev_prim.Cmd_Sui\nstate Frm_debut\n";
}

// The known list's portion shown after a purchase, whether the row is selected or not.
bool portionConnue(const std::string& sortie, const std::string& portion) {
    return contient(sortie, "Frm_sorts.Lst_por[0]: " + portion) ||
           contient(sortie, "Frm_sorts.Lst_por[0]*: " + portion);
}

// "Ajouter un niveau" through the characteristic increase, its ten rolls in the middle band so
// the characteristics and the points stay as they are.
std::string niveauSuivant() {
    return "dice 50 50 50 50 50 50 50 50 50 50\nclick frm_dev_prim.cmd_add\n"
           "click frm_aug_car.Cmd_sui\n";
}

struct Magie {
    std::string sorts, portions, dirsorts, instr1, instruments, dminstr;
    int64_t niveau = -1;
};

Magie magie(const DossierTemporaire& d) {
    Base base;
    EXPECT_TRUE(base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db"));
    Recordset p = base.ouvrir("select * from persos");
    return {p.texte("sorts"),       p.texte("portions"), p.texte("dirsorts"), p.texte("instr1"),
            p.texte("instruments"), p.texte("dminstr"),  p.entier("niveau")};
}

}  // namespace

TEST(ProgrammeSorts, MagicienApprendUneListeUnEclairEtLaHarpe) {
    DossierTemporaire d;
    Execution e0 = lancer(d.chemin(), creationMagicien());
    ASSERT_EQ(e0.code, 0) << e0.sortie;
    for (const char* ligne :
         {"Frm_sorts.Lbl_Por: B", "Frm_debut: enabled=1 visible=1 checked=- index=-"})
        EXPECT_TRUE(contient(e0.sortie, ligne)) << ligne << "\n" << e0.sortie;
    EXPECT_TRUE(portionConnue(e0.sortie, "B")) << e0.sortie;
    Magie m = magie(d);
    EXPECT_EQ(m.sorts, "Lois des éléments!");
    EXPECT_EQ(m.portions, "B!");
    EXPECT_EQ(m.niveau, 0);

    // Levels 1 and 2 each buy the next portion; level 3 develops the first bolt, which the list
    // allows from the previous level 2 on, then a harp, and spends the rest on Runes.
    std::string edition =
        "click Frm_debut.Cmd_Edi\nclick Frm_debut.Cmd_ConfEd\nclick frm_bilan.cmd_ok\n";
    for (int n = 1; n <= 2; ++n) edition += niveauSuivant() + portion() + neufSavoirs();
    edition +=
        niveauSuivant() +
        "print frm_dev_prim.lbl_niv\n"
        "click frm_dev_prim.Cmd_dir\nprint frm_dirsort.Lbl_Cou\n"
        "click frm_dirsort.Cmd_Plus(1)\nclick frm_dirsort.Cmd_Plus(1)\n"
        "state frm_dirsort.Cmd_Plus(2)\n"
        "print frm_dirsort.Lbl_dm(1)\nprint frm_dirsort.Lbl_dm(2)\nclick frm_dirsort.Cmd_Sui(0)\n"
        "click frm_dev_prim.Cmd_ins\n"
        "select frm_instruments.Cbo_Typ \"cordes\"\nselect frm_instruments.Cbo_Ins \"Harpe\"\n"
        "click frm_instruments.cmd_plus(0)\nprint frm_instruments.lbl_dm(0)\n"
        "click frm_instruments.Command1\n"
        "select frm_dev_prim.cbo_typcarac \"Primaires\"\nselect frm_dev_prim.grd_dev \"Runes\"\n";
    for (int i = 0; i < 40; ++i) edition += "key frm_dev_prim.grd_dev {Plus}\n";
    edition += neufSavoirs() +
               "print frm_dev_prim.lbl_dev\nprint frm_dev_prim.lbl_sec\n"
               "click frm_dev_prim.Cmd_Sui\nstate Frm_debut\n";
    Execution e1 = lancer(d.chemin(), edition);
    ASSERT_EQ(e1.code, 0) << e1.sortie;
    for (const char* ligne :
         {"Frm_sorts.Lbl_Por: D", "Frm_sorts.Lbl_Por: E", "frm_dev_prim.lbl_niv: 3",
          "frm_dirsort.Lbl_Cou: 2/5", "frm_dirsort.Lbl_dm(1): 2", "frm_dirsort.Lbl_dm(2): 0",
          "frm_dirsort.Cmd_Plus(2): enabled=0 visible=1 checked=- index=-",
          "frm_instruments.lbl_dm(0): 1", "frm_dev_prim.lbl_dev: 0", "frm_dev_prim.lbl_sec: 0",
          "Frm_debut: enabled=1 visible=1 checked=- index=-"})
        EXPECT_TRUE(contient(e1.sortie, ligne)) << ligne << "\n" << e1.sortie;
    EXPECT_TRUE(portionConnue(e1.sortie, "D")) << e1.sortie;
    EXPECT_TRUE(portionConnue(e1.sortie, "E")) << e1.sortie;
    m = magie(d);
    EXPECT_EQ(m.sorts, "Lois des éléments!");
    EXPECT_EQ(m.portions, "E!");
    EXPECT_EQ(m.dirsorts, "2/0/0/0/0/0/0/0/0/0/0!");
    EXPECT_EQ(m.instr1, "c");
    EXPECT_EQ(m.instruments, "Harpe///////////////////!");
    EXPECT_EQ(m.dminstr, "1///////////////////!");
    EXPECT_EQ(m.niveau, 3);
}

TEST(ProgrammeSorts, DictionnaireParcouruEtDescriptionEnregistree) {
    DossierTemporaire d;
    const std::string ouvrir =
        "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_Dic\n"
        "select Frm_debut.Cbo_DicTyp \"Base Magicien\"\n"
        "select Frm_debut.Cbo_DicLst \"Lois des éléments\"\n"
        "select Frm_debut.Cbo_DicSorts \"Eclair Choquant\"\n"
        "print Frm_debut.Lbl_DicNbSort\nprint Frm_debut.Lbl_DicDes\n";
    Execution e1 = lancer(d.chemin(), ouvrir +
                                          "text Frm_debut.Txt_DicDes \"Un trait d'éclair, "
                                          "portée 30 m.\"\n"
                                          "click Frm_debut.Cmd_DicEnr\n"
                                          "click Frm_debut.Cmd_DicPre\n"
                                          "state Frm_debut.Pnl_Dic\n");
    ASSERT_EQ(e1.code, 0) << e1.sortie;
    EXPECT_TRUE(contient(e1.sortie, "Frm_debut.Lbl_DicNbSort: 15")) << e1.sortie;
    EXPECT_NE(e1.sortie.find("Frm_debut.Lbl_DicDes: Lois des éléments Niv : 2"), std::string::npos)
        << e1.sortie;
    EXPECT_NE(e1.sortie.find("Frm_debut.Pnl_Dic: enabled=1 visible=0"), std::string::npos)
        << e1.sortie;

    // A second run reads the description back from the database.
    Execution e2 = lancer(d.chemin(), ouvrir + "print Frm_debut.Txt_DicDes\n");
    ASSERT_EQ(e2.code, 0) << e2.sortie;
    EXPECT_TRUE(contient(e2.sortie, "Frm_debut.Txt_DicDes: Un trait d'éclair, portée 30 m."))
        << e2.sortie;
}

TEST(ProgrammeSorts, HasardAvecListesChoisitUneListeDansLaFenetre) {
    DossierTemporaire d;
    Execution e = lancer(d.chemin(),
                         "click Frm_debut.Cmd_Opt\ncheck Frm_debut.Chk_opt(8) 1\n"
                         "check Frm_debut.Chk_opt(9) 1\nclick Frm_debut.Cmd_Opt\n"
                         "click Frm_debut.Cmd_Has\nclick frm_diaperso.cmd_sui\n"
                         "click frm_carac.Cmd_ok\nclick frm_bilan.cmd_ok\n"
                         "click frm_choixarmes.cmd_ok\nclick frm_dev_prim.cmd_sor\n"
                         "print Frm_sorts.Lbl_app\nprint Frm_sorts.Cbo_Lst\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    // The window drew a realm, a kind and a list by itself: the list shown is the one learnt.
    const std::string app = "Frm_sorts.Lbl_app: ";
    const size_t i = e.sortie.find(app);
    ASSERT_NE(i, std::string::npos) << e.sortie;
    const std::string liste =
        e.sortie.substr(i + app.size(), e.sortie.find('\n', i) - i - app.size());
    EXPECT_FALSE(liste.empty()) << e.sortie;
    EXPECT_NE(e.sortie.find("]*: " + liste + "\n"), std::string::npos) << e.sortie;
}
