// End to end: actions the database refuses change nothing, in the database or in what the
// program remembers, so that doing them again behaves as the first time; new rows hold numbers;
// an edition reads the race of the character it loads, or a new race's defaults when the race is
// gone. The refusals come from triggers put in the user's database between two runs.
#include <gtest/gtest.h>

#include <string>

#include "app/programme.h"
#include "commun/fixture.h"
#include "core/texte.h"

namespace {

// Runs the statements on the user's database.
void executer(const DossierTemporaire& d, std::initializer_list<const char*> sql) {
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d))) << b.derniereErreur();
    for (const char* s : sql) ASSERT_TRUE(b.executer(s)) << b.derniereErreur() << "\n" << s;
}

// The data folder made by a first run, then the statements run on its database.
void preparer(const DossierTemporaire& d, std::initializer_list<const char*> sql) {
    const Execution e = lancer(d.chemin(), "state Frm_debut\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    executer(d, sql);
}

std::string repeter(const std::string& ligne, int fois) {
    std::string texte;
    for (int i = 0; i < fois; ++i) texte += ligne;
    return texte;
}

// Eight Savoirs skills at 1 rank: the Magicien's secondary points.
std::string savoirs() {
    std::string script = "select frm_dev_prim.cbo_typcarac \"Savoirs\"\n";
    for (const char* c : {"Héraldique", "Histoire", "Géographie", "Théologie", "Savoir des monstres",
                          "Savoir des peuples", "Architecture", "Mathématiques"})
        script += std::string("select frm_dev_prim.grd_dev \"") + c +
                  "\"\nkey frm_dev_prim.grd_dev {Plus}\n";
    return script;
}

std::string listeDesElements(int dm) {
    return "click frm_dev_prim.cmd_sor\n"
           "select Frm_sorts.Cbo_Typ \"Base Magicien\"\n"
           "select Frm_sorts.Cbo_Lst \"Lois des éléments\"\n" +
           repeter("click Frm_sorts.Cmd_plus\n", dm);
}

}  // namespace

// The level end fails once (the rank of Runes cannot be stored); the player gives it back,
// takes a rank elsewhere and ends the level again: the list being learnt is rolled for again and
// acquired, and only what the second press stored is kept.
TEST(ProgrammeIntegrite, FinDeNiveauRefuseeRejoueLeJetDeLaListe) {
    DossierTemporaire d;
    preparer(d, {"create trigger refus before update on carac when new.lib = 'Runes' and "
                 "new.dev > 0 begin select raise(abort, 'refus'); end"});
    const std::string script =
        creationALaMain("Merlin", "Magicien") + listeDesElements(19) +
        "click Frm_sorts.Cmd_q\n" + savoirs() +
        "select frm_dev_prim.cbo_typcarac \"Primaires\"\n"
        "select frm_dev_prim.grd_dev \"Runes\"\nkey frm_dev_prim.grd_dev {Plus}\n"
        "print frm_dev_prim.lbl_dev\nprint frm_dev_prim.lbl_sec\n"
        "dice 100\nclick frm_dev_prim.cmd_add\nprint frm_dev_prim.lbl_inf\n"
        "print frm_dev_prim.lbl_niv\n"
        "select frm_dev_prim.grd_dev \"Runes\"\nkey frm_dev_prim.grd_dev {Minus}\n"
        "select frm_dev_prim.grd_dev \"Baton/baguette magique\"\n"
        "key frm_dev_prim.grd_dev {Plus}\n"
        // The list's roll, then the ten rolls of the characteristic increase.
        "dice 100" +
        repeter(" 50", 10) +
        "\nclick frm_dev_prim.cmd_add\nclick frm_aug_car.Cmd_sui\n"
        "print frm_dev_prim.lbl_niv\n";
    const Execution e = lancer(d.chemin(), script);
    ASSERT_EQ(e.code, 0) << e.sortie;
    for (const char* ligne :
         {"frm_dev_prim.lbl_dev: 0", "frm_dev_prim.lbl_sec: 0",
          "frm_dev_prim.lbl_inf: Impossible d'enregistrer le niveau dans la base",
          "frm_dev_prim.lbl_niv: 0", "frm_dev_prim.lbl_niv: 1"})
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n" << e.sortie;

    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    Recordset p = b.ouvrir("select * from persos");
    EXPECT_EQ(p.texte("sorts"), "Lois des éléments!");
    EXPECT_EQ(p.texte("portions"), "B!");
    EXPECT_EQ(p.texte("sort actuel"), " ");
    auto rangs = [&](const char* lib) {
        return b.ouvrir("select DM from carac where lib = ?", {Valeur(lib)}).champ(0).entier();
    };
    EXPECT_EQ(rangs("Runes"), 0);
    EXPECT_EQ(rangs("Baton/baguette magique"), 1);
}

// The spell lists and the instruments fail to store on "<- Précédent": a message, the hub gets
// its points back, and the same window then spends them again and keeps what it bought.
TEST(ProgrammeIntegrite, SousFenetresRefuseesRendentLesPoints) {
    DossierTemporaire d;
    preparer(d, {"create trigger refus_sorts before update of [sort actuel] on persos when "
                 "new.[sort actuel] like '%/3' begin select raise(abort, 'refus'); end",
                 "create trigger refus_instruments before update of dminstr on persos when "
                 "new.dminstr like '1/%' begin select raise(abort, 'refus'); end"});
    const std::string script =
        creationALaMain("Merlin", "Magicien") + listeDesElements(3) +
        "answer OK\nclick Frm_sorts.Cmd_q\nprint frm_dev_prim.lbl_dev\n"
        "click frm_dev_prim.Cmd_ins\n"
        "select frm_instruments.Cbo_Typ \"cordes\"\nselect frm_instruments.Cbo_Ins \"Harpe\"\n"
        "click frm_instruments.cmd_plus(0)\nprint frm_instruments.Lbl_PdevSec\n"
        "answer OK\nclick frm_instruments.Command1\nprint frm_dev_prim.lbl_sec\n" +
        listeDesElements(2) + "click Frm_sorts.Cmd_q\nprint frm_dev_prim.lbl_dev\n";
    const Execution e = lancer(d.chemin(), script);
    ASSERT_EQ(e.code, 0) << e.sortie;
    const std::string sortie = e.sortie;
    const size_t sorts = sortie.find("frm_dev_prim.lbl_dev: 20\n");
    const size_t achat = sortie.find("frm_instruments.Lbl_PdevSec: 4\n");
    const size_t instruments = sortie.find("frm_dev_prim.lbl_sec: 8\n");
    const size_t encore = sortie.find("frm_dev_prim.lbl_dev: 18\n");
    EXPECT_NE(sorts, std::string::npos) << sortie;
    EXPECT_NE(achat, std::string::npos) << sortie;
    EXPECT_NE(instruments, std::string::npos) << sortie;
    EXPECT_NE(encore, std::string::npos) << sortie;
    EXPECT_TRUE(sorts < achat && achat < instruments && instruments < encore) << sortie;

    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    Recordset p = b.ouvrir("select * from persos");
    EXPECT_EQ(p.texte("sort actuel"), "Lois des éléments/2");
    EXPECT_EQ(Trim(p.texte("dminstr")), "");
}

// A magic weapon whose bonus cannot be written is not bought: no item, the purse as it was. The
// new character's special bonuses are numbers, 0 where the background raised none.
TEST(ProgrammeIntegrite, ArmeDontLeBonusEstRefuseNEstPasAchetee) {
    DossierTemporaire d;
    preparer(d, {"create trigger refus before update of obj on carac when new.obj <> old.obj "
                 "begin select raise(abort, 'refus'); end"});
    const std::string script = creationALaMain("Dubois", "Voleur") +
                               "click frm_dev_prim.Cmd_eq\n"
                               "key Frm_equ.Grd_Pro M\n"
                               "select Frm_equ.Cbo_Cat \"Armes\"\n"
                               "select Frm_equ.Grd_Pro \"Arbalète légère\"\n"
                               "check Frm_equ.Chk_maG 1\n"
                               "click Frm_equ.Cmd_Acq\n"
                               "select Frm_equ.Cbo_Poi \"120% (+5)\"\n"
                               "print Frm_equ.Lbl_MiNbr\nprint Frm_equ.Lbl_OrNbr\n"
                               "click Frm_equ.Cmd_ok\n"
                               "print Frm_equ.Lbl_MiNbr\nprint Frm_equ.Lbl_OrNbr\n";
    const Execution e = lancer(d.chemin(), script);
    ASSERT_EQ(e.code, 0) << e.sortie;
    for (const char* etiquette : {"Frm_equ.Lbl_MiNbr: ", "Frm_equ.Lbl_OrNbr: "}) {
        const size_t avant = e.sortie.find(etiquette);
        ASSERT_NE(avant, std::string::npos) << e.sortie;
        const size_t apres = e.sortie.find(etiquette, avant + 1);
        ASSERT_NE(apres, std::string::npos) << e.sortie;
        auto ligne = [&](size_t debut) {
            return e.sortie.substr(debut, e.sortie.find('\n', debut) - debut);
        };
        EXPECT_EQ(ligne(apres), ligne(avant));
    }

    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    // The weapon the character chose, so its skill row takes the bonus.
    EXPECT_EQ(b.ouvrir("select count(*) from equip_perso where produit = 'Arbalète légère'")
                  .champ(0)
                  .entier(),
              0);
    EXPECT_EQ(b.ouvrir("select obj from carac where lib = 'Arbalète légère'").champ(0).entier(),
              0);
    Recordset p = b.ouvrir("select * from persos");
    for (const char* champ : {"speco", "spead", "spera", "speme", "speag", "spefo", "sperp",
                              "spepr", "speem", "speit"})
        EXPECT_TRUE(p.champ(champ).estEntier()) << champ << " : " << p.texte(champ);
}

// Editions to "Fin" in one session: a character whose race is gone first, in a fresh session,
// then races with a low and a high maximum, the low one again, then the first again. Each keeps
// its hit points: the figures of the race are those of the character loaded, and a missing race
// takes a new race's defaults without cutting what is stored.
TEST(ProgrammeIntegrite, EditionsSuccessivesGardentLesPointsDeCoups) {
    DossierTemporaire d;
    {
        const Execution e = lancer(d.chemin(),
                                   "click Frm_debut.Cmd_Opt\ncheck Frm_debut.Chk_opt(13) 1\n"
                                   "click Frm_debut.Cmd_Opt\n" +
                                       repeter("click Frm_debut.Cmd_Has\n", 3));
        ASSERT_EQ(e.code, 0) << e.sortie;
    }
    executer(d, {"insert into races select 'Basse', co, ad, ag, me, ra, fo, rp, pr, it, em, "
                 "[multiplicateur taille], [multiplicateur poids], [LANGUE 1], MODAGE, pthisto, "
                 "5, dedevie, typ from races where race = 'Vandrien'",
                 "insert into races select 'Haute', co, ad, ag, me, ra, fo, rp, pr, it, em, "
                 "[multiplicateur taille], [multiplicateur poids], [LANGUE 1], MODAGE, pthisto, "
                 "300, dedevie, typ from races where race = 'Vandrien'",
                 "update persos set nom = 'Aaa', race = 'Disparue', pdc = 150 where au_id = 1",
                 "update persos set nom = 'Bbb', race = 'Basse', pdc = 4 where au_id = 2",
                 "update persos set nom = 'Ccc', race = 'Haute', pdc = 200 where au_id = 3",
                 "update persos set devpri = 0, devsec = 0"});
    std::string script;
    for (const int ligne : {0, 1, 2, 1, 0}) {
        script += "click Frm_debut.Cmd_Edi\nselect Frm_debut.Lst_Per #" + std::to_string(ligne) +
                  "\nclick Frm_debut.Cmd_ConfEd\nclick frm_bilan.cmd_ok\n"
                  "print Frm_debut.Lbl_inf\nclick frm_dev_prim.Cmd_Sui\n";
    }
    const Execution e = lancer(d.chemin(), script);
    ASSERT_EQ(e.code, 0) << e.sortie;
    EXPECT_TRUE(contient(e.sortie,
                         "Frm_debut.Lbl_inf: Race inconnue : Disparue — valeurs par défaut"))
        << e.sortie;

    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    Recordset p = b.ouvrir("select nom, pdc, pdcm from persos order by nom");
    const std::pair<const char*, int64_t> attendus[] = {{"Aaa", 150}, {"Bbb", 4}, {"Ccc", 200}};
    for (const auto& [nom, pdc] : attendus) {
        SCOPED_TRACE(nom);
        ASSERT_FALSE(p.fin());
        EXPECT_EQ(p.texte("nom"), nom);
        EXPECT_EQ(p.entier("pdc"), pdc);
        EXPECT_GE(p.entier("pdcm"), pdc * 3 / 4);
        p.suivant();
    }
}
