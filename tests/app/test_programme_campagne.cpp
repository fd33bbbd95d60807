// End to end on the real program: the race editor with a character of the new race, a renamed
// race taking its characters along, the dice panel's chart and campaign tools (debts kept from
// week to week, nothing changed when the database cannot be written), the custom die's limits,
// and the team of six.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/programme.h"
#include "commun/fixture.h"
#include "commun/verrou.h"

namespace fs = std::filesystem;

namespace {

// Reads one character's gold by `au_id`; the column name is quoted because `or` is an SQL keyword.
int64_t argent(Base& b, int64_t id) {
    return b.ouvrir("select \"or\" from persos where au_id = ?", {Valeur(id)}).champ(0).entier();
}

// The data folder made by a first run of the program, with `sql` run on its database.
void preparer(const DossierTemporaire& d, const std::vector<std::string>& sql) {
    // A run with nothing but a `state` command is enough for the program to create the data folder
    // and its database, so the SQL below has tables to work on. The ASSERTs in this void helper
    // only end the helper, so a test still goes on after a failed preparation.
    const Execution e = lancer(d.chemin(), "state Frm_debut\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    // Each statement must succeed; on failure the statement and the database's last error are
    // printed together.
    for (const std::string& s : sql) ASSERT_TRUE(b.executer(s)) << s << b.derniereErreur();
}

}  // namespace

TEST(ProgrammeCampagne, RaceRenommeeSuivieDeSesPersonnagesSuppressionConfirmee) {
    DossierTemporaire d;
    // Two Gravelin characters and one Korrim: the rename message must count 2 followers, and the
    // deletion question must count 1 character keeping the name.
    preparer(d, {"insert into persos (nom, race) values ('Roc', 'Gravelin'), ('Pic', 'Gravelin')",
                 "insert into persos (nom, race) values ('Mab', 'Korrim')"});
    // "answer Non" sets the reply to the next confirmation, so the first Cmd_RacSup is refused and
    // the list still prints Korrim at entry 3. "answer Oui" then lets the second Cmd_RacSup delete
    // it.
    Execution e = lancer(d.chemin(),
                         "click Frm_debut.Cmd_Opt\n"
                         "click Frm_debut.Cmd_RacAdd\n"
                         "select Frm_debut.Cbo_Rac \"Gravelin\"\n"
                         "text Frm_debut.Txt_Rac(0) \"Gravelins\"\n"
                         "click Frm_debut.Cmd_RacSav\n"
                         "print Frm_debut.Lbl_inf\n"
                         "select Frm_debut.Cbo_Rac \"Korrim\"\n"
                         "answer Non\n"
                         "click Frm_debut.Cmd_RacSup\n"
                         "print Frm_debut.Cbo_Rac\n"
                         "answer Oui\n"
                         "click Frm_debut.Cmd_RacSup\n"
                         "print Frm_debut.Lbl_inf\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    const std::string question =
        "message: Supprimer la race « Korrim » ? 1 personnage de cette race gardera ce nom de "
        "race.";
    for (const std::string& ligne :
         {std::string("Frm_debut.Lbl_inf: Race « Gravelin » renommée « Gravelins » : "
                      "2 personnages suivent"),
          question, std::string("Frm_debut.Cbo_Rac[3]*: Korrim"),
          std::string("Frm_debut.Lbl_inf: Race « Korrim » supprimée")})
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n" << e.sortie;
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    EXPECT_EQ(b.ouvrir("select count(*) from persos where race = 'Gravelins'").champ(0).entier(),
              2);
    EXPECT_EQ(b.ouvrir("select count(*) from races where race = 'Korrim'").champ(0).entier(), 0);
    // Deleting a race leaves the race text of its characters as it was.
    EXPECT_EQ(b.ouvrir("select race from persos where nom = 'Mab'").champ(0).texte(), "Korrim");
}

TEST(ProgrammeCampagne, RaceAjouteeRenommeePuisChoisieAussitot) {
    DossierTemporaire d;
    // "1,1" is typed with a decimal comma and must be stored as the real 1.1 in column 11.
    // Renaming to "Vandrien" must be refused with "existe déjà". The final rename to "Sylvanien"
    // must be offered at once in the creation window without restarting.
    Execution e = lancer(d.chemin(),
                         "click Frm_debut.Cmd_Opt\n"
                         "click Frm_debut.Cmd_RacAdd\n"
                         "text Frm_debut.Txt_Rac(0) \"Sylvain d'Ambre\"\n"
                         "text Frm_debut.Txt_Rac(11) \"1,1\"\n"
                         "click Frm_debut.Cmd_RacSav\n"
                         "print Frm_debut.Lbl_inf\n"
                         "print Frm_debut.Txt_Rac(13)\n"
                         "text Frm_debut.Txt_Rac(0) \"Vandrien\"\n"
                         "click Frm_debut.Cmd_RacSav\n"
                         "print Frm_debut.Lbl_inf\n"
                         "text Frm_debut.Txt_Rac(0) \"Sylvanien\"\n"
                         "click Frm_debut.Cmd_RacSav\n"
                         "print Frm_debut.Cbo_Rac\n"
                         "capture " +
                             d.chemin() +
                             "/captures\n"
                             "click Frm_debut.Cmd_RacPre\n"
                             "click Frm_debut.Cmd_Opt\n"
                             "click Frm_debut.cmd_Cre\n"
                             "select frm_diaperso.cbo_rac \"Sylvanien\"\n"
                             "text frm_diaperso.txt_nom \"Lerouge\"\n"
                             "text frm_diaperso.txt_pre \"Ysa\"\n"
                             "click frm_diaperso.cmd_sui\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    for (const char* ligne : {"Frm_debut.Lbl_inf: Race « Sylvain d'Ambre » enregistrée",
                              "Frm_debut.Txt_Rac(13): Sylvain d'Ambre",
                              "Frm_debut.Lbl_inf: La race « Vandrien » existe déjà",
                              "Frm_debut.Cbo_Rac[17]*: Sylvanien"})
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n" << e.sortie;
    EXPECT_TRUE(fs::exists(d.chemin() + "/captures/Frm_debut.png"));
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    EXPECT_EQ(b.ouvrir("select race from persos where nom = 'Lerouge'").champ(0).texte(),
              "Sylvanien");
    Recordset r = b.ouvrir("select * from races where race = 'Sylvanien'");
    ASSERT_FALSE(r.fin());
    EXPECT_DOUBLE_EQ(r.champ(11).reel(), 1.1);
    EXPECT_EQ(b.ouvrir("select count(*) from races where race like 'Sylvain*'").champ(0).entier(),
              0);  // renamed, not copied
}

TEST(ProgrammeCampagne, HistogrammeEtOutilsDeCampagne) {
    DossierTemporaire d;
    // The first run sets option 13 and makes two random characters with two Cmd_Has clicks; the
    // second run works on those two.
    Execution e = lancer(d.chemin(),
                         "click Frm_debut.Cmd_Opt\ncheck Frm_debut.Chk_opt(13) 1\n"
                         "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_Has\n"
                         "click Frm_debut.Cmd_Has\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    int64_t aldric = 0, patron = 0, avantAldric = 0, avantPatron = 0;
    {
        Base b;
        ASSERT_TRUE(b.ouvrirFichier(base(d)));
        // Ordered by `au_id`, so the first row is the employee and the second the employer.
        Recordset p = b.ouvrir("select au_id from persos order by au_id");
        ASSERT_EQ(p.nombre(), 2);
        aldric = p.champ(0).entier();
        p.suivant();
        patron = p.champ(0).entier();
        // The employee's folder name matches the "Aldric" folder made under Enjeux1 below, so only
        // "Inconnu" has no character.
        ASSERT_TRUE(b.executer("update persos set repertoire = 'Aldric' where au_id = ?",
                               {Valeur(aldric)}));
        // The balances expected below treat this employer, with folder "//", as paying no cost of
        // living.
        ASSERT_TRUE(
            b.executer("update persos set repertoire = '//' where au_id = ?", {Valeur(patron)}));
        // The `paye` row is (paid, payer, wage): the employee gains 1000 and the employer loses
        // 1000 at each payroll.
        ASSERT_TRUE(
            b.executer("insert into paye values (?, ?, 1000)", {Valeur(aldric), Valeur(patron)}));
        avantAldric = argent(b, aldric);
        avantPatron = argent(b, patron);
    }
    // Enjeux1 holds one folder with a picture for a known character and one empty folder with an
    // unknown name; the run must report "Inconnu" in a message.
    const fs::path enjeux = d.chemin() + "/donnees/equipes/gentils/Enjeux1";
    fs::create_directories(enjeux / "Aldric");
    std::ofstream(enjeux / "Aldric" / "persp001.tif") << "x";
    fs::create_directories(enjeux / "Inconnu");

    // Cmd_Paye pays once and must then be disabled. "dice 10000" sets the roll used by Cmd_sem,
    // which runs the payroll again. Cmd_JetDePre closes the dice panel at the end.
    e = lancer(d.chemin(),
               "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_JetDe\n"
               "click Frm_debut.Cmd_Jet(2)\n"
               "print Frm_debut.Lbl_Histo\nstate Frm_debut.Pic_Histo\n"
               "capture " +
                   d.chemin() +
                   "/histogramme\n"
                   "click Frm_debut.Cmd_Niv\nstate Frm_debut.Lst_Niv\n"
                   "capture " +
                   d.chemin() +
                   "/calendrier\n"
                   "click Frm_debut.Cmd_Paye\nprint Frm_debut.Lbl_inf\n"
                   "state Frm_debut.Cmd_Paye\n"
                   "dice 10000\n"
                   "click Frm_debut.Cmd_sem\nprint Frm_debut.Lbl_inf\n"
                   "click Frm_debut.Cmd_Rapports\n"
                   "click Frm_debut.Cmd_JetDePre\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    for (const char* ligne :
         {"Frm_debut.Pic_Histo: enabled=1 visible=1 checked=- index=-", "message: Inconnu",
          "Frm_debut.Lst_Niv: enabled=1 visible=1 checked=- index=-1",
          "Frm_debut.Lbl_inf: Paye : 1 virement",
          "Frm_debut.Cmd_Paye: enabled=0 visible=1 checked=- index=-",
          "Frm_debut.Lbl_inf: Semaine passée, paye : 1 virement"})
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n" << e.sortie;
    EXPECT_NE(e.sortie.find("Frm_debut.Lbl_Histo: Moyenne : "), std::string::npos) << e.sortie;
    EXPECT_TRUE(fs::exists(d.chemin() + "/histogramme/Frm_debut.png"));

    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    // Paid twice (the week runs the payroll again); the week's cost in between.
    const int64_t apresPaye = avantAldric + 1000;
    // Worked example: with 20000 before, the payroll gives 21000, the week's cost of 15000 leaves
    // 6000 (never below 0), and the second payroll gives 7000.
    EXPECT_EQ(argent(b, aldric), std::max<int64_t>(0, apresPaye - 15000) + 1000);
    EXPECT_EQ(argent(b, patron), avantPatron - 2000);  // inactive: no cost of living
    std::ifstream f(d.chemin() + "/donnees/rapport.txt", std::ios::binary);
    std::stringstream rapport;
    rapport << f.rdbuf();
    // `rfind(prefix, 0) == 0` checks that the report starts with this text, with Windows line
    // endings.
    EXPECT_EQ(rapport.str().rfind("Niveau maximum : 0\r\nConstitution minimum : ", 0), 0u)
        << rapport.str();
}

TEST(ProgrammeCampagne, TroisSemainesSansCreerDArgent) {
    DossierTemporaire d;
    // The employer holds nothing and pays 50 000 a week: his debt grows by the whole wage.
    preparer(d, {"insert into persos (au_id, nom, repertoire, \"or\") values "
                 "(1, 'Patron', 'p', 0), (2, 'Commis', 'c', 0)",
                 "insert into paye values (2, 1, 50000)"});
    // Each week sets two dice values before Cmd_sem, so every week's cost is the same.
    std::string script = "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_JetDe\n";
    for (int semaine = 0; semaine < 3; ++semaine)
        script += "dice 1 1\nclick Frm_debut.Cmd_sem\nprint Frm_debut.Lbl_inf\n";
    Execution e = lancer(d.chemin(), script + "click Frm_debut.Cmd_JetDePre\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "Frm_debut.Lbl_inf: Semaine passée, paye : 1 virement"))
        << e.sortie;
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    EXPECT_EQ(argent(b, 1), -150000);
    // The employee's expected value traces a 5001 cost taken before each wage and floored at 0.
    // Week 1: max(0, 0-5001)+50000 = 50000. Week 2: 94999. Week 3: 139998, which is 50000 + 2 ×
    // 44999.
    EXPECT_EQ(argent(b, 2), 50000 + 2 * (50000 - 5001));
}

TEST(ProgrammeCampagne, SemaineEtPayeRefuseesQuandLaBaseEstOccupee) {
    DossierTemporaire d;
    preparer(d, {"insert into persos (au_id, nom, repertoire, \"or\") values "
                 "(1, 'Patron', 'p', 90000), (2, 'Commis', 'c', 10)",
                 "insert into paye values (2, 1, 500)"});
    Execution e;
    {
        // The other process holds a write lock until the end of this block. The database is
        // reopened only after the block, once the lock is gone.
        AutreProgramme autre(base(d), AutreProgramme::Verrou::Ecriture);
        // The refusal is what counts here, not the whole wait for the lock (OutilBaseOccupee
        // keeps that).
        setenv("KELVANDIR_ATTENTE_VERROU_MS", "200", 1);
        e = lancer(d.chemin(),
                   "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_JetDe\n"
                   "click Frm_debut.Cmd_sem\nprint Frm_debut.Lbl_inf\n"
                   "state Frm_debut.Cmd_Paye\n"
                   "click Frm_debut.Cmd_Paye\nprint Frm_debut.Lbl_inf\n"
                   "state Frm_debut.Cmd_Paye\n");
        unsetenv("KELVANDIR_ATTENTE_VERROU_MS");
    }
    ASSERT_EQ(e.code, 0) << e.sortie;
    const std::string raison = "la base est occupée par un autre programme ; rien n'a été changé";
    // Both the week and the payroll must be refused with the same reason, and Cmd_Paye must stay
    // enabled because no payroll was made.
    for (const std::string& ligne :
         {"Frm_debut.Lbl_inf: Semaine passée impossible : " + raison,
          "Frm_debut.Lbl_inf: Paye impossible : " + raison,
          std::string("Frm_debut.Cmd_Paye: enabled=1 visible=1 checked=- index=-")})
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n" << e.sortie;
    EXPECT_FALSE(contient(e.sortie, "Frm_debut.Cmd_Paye: enabled=0 visible=1 checked=- index=-"))
        << e.sortie;
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    // Both balances are exactly the prepared ones: nothing was written while the lock was held.
    EXPECT_EQ(argent(b, 1), 90000);
    EXPECT_EQ(argent(b, 2), 10);
}

TEST(ProgrammeCampagne, DePersonnaliseHorsLimitesNeLanceRien) {
    DossierTemporaire d;
    // A modifier of 40000 is above 32767, so nothing is rolled and Lbl_Res(19) prints empty. A
    // face count of 99999 is above 32767; it is refused, yet the text field keeps what was typed.
    Execution e = lancer(d.chemin(),
                         "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_JetDe\n"
                         "text Frm_debut.Txt_DeFac \"6\"\ntext Frm_debut.Txt_DeMod \"40000\"\n"
                         "click Frm_debut.Cmd_Jet(19)\n"
                         "print Frm_debut.Lbl_Res(19)\nprint Frm_debut.Lbl_inf\n"
                         "text Frm_debut.Txt_DeFac \"99999\"\ntext Frm_debut.Txt_DeMod \"0\"\n"
                         "click Frm_debut.Cmd_Jet(19)\nprint Frm_debut.Lbl_inf\n"
                         "print Frm_debut.Txt_DeFac\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    for (const char* ligne : {"Frm_debut.Lbl_Res(19): ",
                              "Frm_debut.Lbl_inf: Modificateur hors limites (-32768 à 32767)",
                              "Frm_debut.Lbl_inf: Nombre de faces hors limites (1 à 32767)",
                              "Frm_debut.Txt_DeFac: 99999"})
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n" << e.sortie;
}

TEST(ProgrammeCampagne, EquipeDeSixSansToucherAuxOptionsNiAuPanneauDesDes) {
    DossierTemporaire d;
    // The team of six must leave the options (level 7, maximum 50, option 13 checked) as they
    // were. The five queued dice values, 99+96+99+100+5, sum to the 399 printed in Lbl_Res(2).
    Execution e = lancer(d.chemin(),
                         "click Frm_debut.Cmd_Opt\n"
                         "check Frm_debut.Chk_opt(13) 1\n"
                         "text Frm_debut.Txt_OptNiv \"7\"\n"
                         "click Frm_debut.Cmd_JetDe\n"
                         "dice 99 96 99 100 5\n"
                         "click Frm_debut.Cmd_Jet(0)\n"
                         "click Frm_debut.Cmd_Equ\n"
                         "print Frm_debut.Txt_OptNivMax\n"
                         "print Frm_debut.Txt_OptNiv\n"
                         "state Frm_debut.Chk_opt(13)\n"
                         "print Frm_debut.Lbl_Res(2)\n"
                         "click Frm_debut.Cmd_JetDePre\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    for (const char* ligne : {"Frm_debut.Txt_OptNivMax: 50", "Frm_debut.Txt_OptNiv: 7",
                              "Frm_debut.Chk_opt(13): enabled=1 visible=1 checked=1 index=-",
                              "Frm_debut.Lbl_Res(2): 399"})
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n" << e.sortie;
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    Recordset p = b.ouvrir("select niveau from persos order by au_id");
    ASSERT_EQ(p.nombre(), 6);
    // Upper bound of each character's level, in `au_id` order: the first member may reach 10, the
    // second 5, the other four 3.
    const int maxima[] = {10, 5, 3, 3, 3, 3};
    // `p.suivant()` moves the recordset along with `i`, so row `i` is checked against `maxima[i]`.
    for (int i = 0; i < 6; ++i, p.suivant()) {
        EXPECT_GE(p.champ(0).entier(), 0) << i;
        EXPECT_LE(p.champ(0).entier(), maxima[i]) << i;
    }
    // The dice panel kept its connection and its record through the six creations.
    EXPECT_EQ(b.ouvrir("select Max from maxde").champ(0).entier(), 399);
}

TEST(ProgrammeCampagne, EditionHasardMonteDUnNiveauFenetresRemplies) {
    DossierTemporaire d;
    // A level 2 character, then "Hasard" beside "Edition": the summary, the hub, the increase
    // and the end each fill themselves; the person only moves on.
    Execution e = lancer(d.chemin(),
                         "click Frm_debut.Cmd_Opt\ncheck Frm_debut.Chk_opt(13) 1\n"
                         "text Frm_debut.Txt_OptNiv \"2\"\nclick Frm_debut.Cmd_Opt\n"
                         "click Frm_debut.Cmd_Has\n"
                         "click Frm_debut.Cmd_EdHas\nclick Frm_debut.Cmd_ConfEd\n"
                         "click frm_bilan.cmd_ok\nprint frm_dev_prim.lbl_niv\n"
                         "click frm_dev_prim.cmd_add\nclick frm_aug_car.Cmd_sui\n"
                         "print frm_dev_prim.lbl_niv\nclick frm_dev_prim.Cmd_Sui\n"
                         "state Frm_debut\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    for (const char* ligne : {"frm_dev_prim.lbl_niv: 2", "frm_dev_prim.lbl_niv: 3",
                              "Frm_debut: enabled=1 visible=1 checked=- index=-"})
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n" << e.sortie;
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base(d)));
    Recordset p = b.ouvrir("select niveau, devpri, devsec from persos");
    ASSERT_EQ(p.nombre(), 1);
    EXPECT_EQ(p.champ(0).entier(), 3);
    // Both remaining point counts are 0 after the edit, so the random edit spent every point of
    // the new level.
    EXPECT_EQ(p.champ(1).entier(), 0);  // every point of the new level spent at random
    EXPECT_EQ(p.champ(2).entier(), 0);
}
