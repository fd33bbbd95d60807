// The race editor: numbered new races, refused saves that change nothing, renaming, deleting,
// and a new race offered at once by every race filter.
#include <gtest/gtest.h>

#include "creation/etat_civil.h"
#include "mainwindow/fenetre_principale.h"
#include "ui/disposition.h"

namespace {

// Each test opens the race editor from the options; its first entry is the "Nouvelle Race"
// placeholder.
class RaceTest : public FenetrePrincipaleTest {
protected:
    PnlRac& r = debut.Pnl_Rac;

    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        debut.Pnl_Opt.Cmd_RacAdd.Click();
    }
    // First column of the first row as an integer, or -1 when the query is invalid or returns no
    // row.
    int64_t nombre(const std::string& sql, const Parametres& p = {}) {
        Recordset rs = s.base.ouvrir(sql, p);
        return rs.valide() && !rs.fin() ? rs.champ(0).entier() : -1;
    }
    int64_t races() { return nombre("select count(*) from races"); }
    // Every column of the races, to show that a refused save changed nothing.
    std::string contenu() {
        std::string t;
        Recordset rs = s.base.ouvrir("select * from races order by rowid");
        // Fields are joined with "|" row by row in rowid order, so any change of value, row or
        // order shows.
        for (rs.premier(); !rs.fin(); rs.suivant())
            for (int i = 0; i < rs.nbChamps(); ++i) t += rs.champ(i).texte() + "|";
        return t;
    }
    // Selects a race by typing its exact text into the combo.
    void choisir(const std::string& race) { r.Cbo_Rac.Text(race); }
};

}  // namespace

// A new name is "Nouvelle Race" plus the highest four-digit number already used, plus one. A name
// without a number, or in lower case, does not count: "nouvelle race0005" still gives 0001.
TEST(NomNouvelleRace, PlusGrandNumeroPlusUn) {
    struct Cas {
        std::vector<std::string> noms;
        const char* attendu;
    };
    for (const Cas& c :
         {Cas{{}, "Nouvelle Race0001"},
          {{"Vandrien", "Nouvelle Race0001"}, "Nouvelle Race0002"},
          {{"Nouvelle Race0007", "Nouvelle Race", "Nouvelle Race0002"}, "Nouvelle Race0008"},
          {{"nouvelle race0005"}, "Nouvelle Race0001"}}) {
        EXPECT_EQ(NomNouvelleRace(c.noms), c.attendu) << c.noms.size();
    }
}

// Saving the placeholder twice adds two numbered races, 0001 then 0002, with default values. Race
// 0002 must then pass FiltreRaces for all four settings of Opt[11] and Opt[12].
TEST_F(RaceTest, NouvelleRaceNumeroteeEtProposeeParChaqueFiltre) {
    ASSERT_EQ(r.Cbo_Rac.List(0), "Nouvelle Race");
    EXPECT_EQ(r.Cbo_Rac.List(1), "Vandrien");  // table order after the first entry
    EXPECT_EQ(r.Txt_Rac(16).Text(), "120");
    const int64_t avant = races();
    r.Cmd_RacSav.Click();
    // The placeholder is chosen again, so the second save also creates a race.
    r.Cbo_Rac.ListIndex(0);
    r.Cmd_RacSav.Click();
    EXPECT_EQ(races(), avant + 2);
    EXPECT_EQ(r.Cbo_Rac.Text(), "Nouvelle Race0002");
    EXPECT_EQ(r.Txt_Rac(13).Text(), "Nouvelle Race0002");  // its own mother tongue
    Recordset rs = s.base.ouvrir("select * from races where race = 'Nouvelle Race0001'");
    ASSERT_FALSE(rs.fin());
    EXPECT_EQ(rs.texte("LANGUE 1"), "Nouvelle Race0001");
    EXPECT_EQ(rs.entier("pthisto"), 6);
    EXPECT_EQ(rs.entier("dedevie"), 10);
    EXPECT_DOUBLE_EQ(rs.champ("MODAGE").reel(), 1.0);
    // FiltreRaces yields SQL that follows "from races", so it is wrapped in a subquery to count
    // the new race alone.
    for (bool o11 : {false, true})
        for (bool o12 : {false, true}) {
            s.Opt[11] = o11;
            s.Opt[12] = o12;
            EXPECT_EQ(nombre("select count(*) from (select * from races" + FiltreRaces(s) +
                             ") where race = 'Nouvelle Race0002'"),
                      1)
                << o11 << o12;
        }
}

// Each refused save puts a status line naming the problem and leaves every column of every race as
// it was.
TEST_F(RaceTest, EnregistrementsRefusesNeChangentRien) {
    struct Cas {
        const char* race;  // the entry to edit ("" for a new race)
        int boite;
        const char* texte;
        const char* statut;
    };
    // The name clash ignores case, so "korrim" clashes with Korrim. An empty number box is
    // refused, not read as 0.
    const Cas cas[] = {
        {"", 0, "  ", "Le nom de la race est vide"},
        {"", 0, "korrim", "La race « korrim » existe déjà"},
        {"Vandrien", 0, "Marchelin", "La race « Marchelin » existe déjà"},
        {"Vandrien", 6, "abc", "Bonus Force : « abc » n'est pas un nombre"},
        {"Vandrien", 16, "40000",
         "Points de coups maximum : « 40000 » est hors limites "
         "(-32768 à 32767)"},
        {"", 12, "", "Multiplicateur de poids : «  » n'est pas un nombre"},
    };
    // Taken once: every case is refused, so the table must match it after each one.
    const std::string avant = contenu();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.statut);
        choisir(*c.race ? c.race : "Nouvelle Race");
        r.Txt_Rac(c.boite).Text(c.texte);
        r.Cmd_RacSav.Click();
        EXPECT_EQ(debut.Lbl_inf.Caption(), c.statut);
        EXPECT_EQ(contenu(), avant);
    }
}

// Comma and point both read as a decimal mark, and -2,5 is stored as the integer -2. The rename
// keeps the row count and the language, and the box keeps the text as typed.
TEST_F(RaceTest, NombresAvecVirguleOuPointEtRenommage) {
    choisir("Korrim");
    r.Txt_Rac(0).Text("Korrim d'Ombre");  // an apostrophe reaches the database as a value
    r.Txt_Rac(11).Text("0,9");
    r.Txt_Rac(12).Text("1.25");
    r.Txt_Rac(1).Text("-2,5");  // rounded half to even
    const int64_t avant = races();
    r.Cmd_RacSav.Click();
    EXPECT_EQ(races(), avant);
    EXPECT_EQ(r.Cbo_Rac.Text(), "Korrim d'Ombre");
    EXPECT_EQ(nombre("select count(*) from races where race = 'Korrim'"), 0);
    // A bound parameter carries the apostrophe, which would end a quoted literal.
    Recordset rs = s.base.ouvrir("select * from races where race = ?", {Valeur("Korrim d'Ombre")});
    ASSERT_FALSE(rs.fin());
    EXPECT_DOUBLE_EQ(rs.champ(11).reel(), 0.9);
    EXPECT_DOUBLE_EQ(rs.champ(12).reel(), 1.25);
    EXPECT_TRUE(rs.champ(1).estEntier());
    EXPECT_EQ(rs.champ(1).entier(), -2);
    EXPECT_EQ(rs.texte("LANGUE 1"), "Korrique");  // an existing race keeps its language
    EXPECT_EQ(r.Txt_Rac(11).Text(), "0,9");

    // A change of letter case is the same race, not a clash with itself.
    r.Txt_Rac(0).Text("KORRIM D'OMBRE");
    r.Cmd_RacSav.Click();
    EXPECT_EQ(r.Cbo_Rac.Text(), "KORRIM D'OMBRE");
    // Still no new row: the rename that only changed case updated the same race.
    EXPECT_EQ(races(), avant);
}

// The language copies the name when the name box loses focus; once the language holds other text,
// renaming leaves it alone.
TEST_F(RaceTest, LangueSuitLeNomTantQuElleLitNouvelleRace) {
    r.Txt_Rac(0).Text("Sylvain");
    r.Txt_Rac(0).LostFocus();
    EXPECT_EQ(r.Txt_Rac(13).Text(), "Sylvain");
    r.Txt_Rac(13).Text("Sylvestre");
    r.Txt_Rac(0).Text("Sylvanien");
    r.Txt_Rac(0).LostFocus();
    EXPECT_EQ(r.Txt_Rac(13).Text(), "Sylvestre");
}

TEST_F(RaceTest, SuppressionEtFermeture) {
    const int64_t avant = races();
    r.Cmd_RacSup.Click();  // "Nouvelle Race" selected: nothing is deleted
    EXPECT_EQ(races(), avant);
    choisir("Marchelin");
    r.Cmd_RacSup.Click();
    EXPECT_EQ(races(), avant - 1);
    // After a deletion the placeholder is selected, and the deleted name is gone from the list.
    EXPECT_EQ(r.Cbo_Rac.ListIndex(), 0);
    EXPECT_LT(r.Cbo_Rac.chercherEntree("Marchelin"), 0);
    r.Cmd_RacPre.Click();
    EXPECT_FALSE(r.Visible());
    EXPECT_FALSE(s.base.estOuverte());  // the panel opened it
}

// The dice panel opened the base first, so closing the race editor must leave it open; closing the
// dice panel closes it.
TEST_F(RaceTest, UnPanneauDejaOuvertGardeLaBase) {
    r.Cmd_RacPre.Click();
    debut.Pnl_Opt.Cmd_JetDe.Click();
    debut.Pnl_Opt.Cmd_RacAdd.Click();
    r.Cmd_RacPre.Click();
    EXPECT_TRUE(s.base.estOuverte());  // still the dice panel's
    debut.Pnl_JetDe.Cmd_JetDePre.Click();
    EXPECT_FALSE(s.base.estOuverte());
}

TEST_F(RaceTest, Disposition) {
    for (const std::string& p : ui::ProblemesDisposition(debut)) ADD_FAILURE() << p;
}

TEST_F(RaceTest, RenommerEmmeneLesPersonnagesDeLaRace) {
    // Four characters: "Korrim" and "korrim" differ only in case, one is Vandrien, and one carries
    // a race name that no race row has.
    for (const char* race : {"Korrim", "korrim", "Vandrien", "Korrim d'Ombre"})
        ExecuterSql(s, "insert into persos (nom, race) values ('P', ?)", {Valeur(race)});
    auto deLaRace = [&](const char* race) {
        // collate binary counts only the exact spelling, telling "Korrim" apart from "korrim".
        return nombre("select count(*) from persos where race = ? collate binary", {Valeur(race)});
    };
    struct Cas {
        const char* race;
        const char* nom;
        const char* statut;
        const char* suivants;  // the characters' race text afterwards
        int64_t nombre;
    };
    // "Korrim d'Ombre" has a character but no race: a name free to take.
    for (const Cas& c :
         {Cas{"Korrim", "Korrim d'Ombre",
              "Race « Korrim » renommée « Korrim d'Ombre » : 2 personnages suivent",
              "Korrim d'Ombre", 3},
          {"Korrim d'Ombre", "KORRIM D'OMBRE",
           "Race « Korrim d'Ombre » renommée « KORRIM D'OMBRE » : 3 personnages suivent",
           "KORRIM D'OMBRE", 3},
          {"Vandrien", "Vandrienne",
           "Race « Vandrien » renommée « Vandrienne » : 1 personnage suit", "Vandrienne", 1},
          {"Marchelin", "Marchois",
           "Race « Marchelin » renommée « Marchois » : aucun personnage de cette race", "Marchois",
           0}}) {
        // Renaming Korrim moves both "Korrim" and "korrim": the status says 2, and with the
        // character already named "Korrim d'Ombre" that spelling now counts 3.
        SCOPED_TRACE(c.nom);
        choisir(c.race);
        r.Txt_Rac(0).Text(c.nom);
        r.Cmd_RacSav.Click();
        EXPECT_EQ(debut.Lbl_inf.Caption(), c.statut);
        EXPECT_EQ(deLaRace(c.suivants), c.nombre);
    }
    // Renames add and remove no character.
    EXPECT_EQ(nombre("select count(*) from persos"), 4);
    // Saved under its own name: a plain save.
    r.Cmd_RacSav.Click();
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Race « Marchois » enregistrée");
}

// Deleting a race that characters use asks yes or no first: no keeps the race, yes deletes it and
// the characters keep their race text.
TEST_F(RaceTest, SupprimerUneRacePorteeDemandeConfirmation) {
    for (int i = 0; i < 2; ++i)
        ExecuterSql(s, "insert into persos (nom, race) values ('P', 'Korrim')", {});
    ExecuterSql(s, "insert into persos (nom, race) values ('P', 'Vandrien')", {});
    const int64_t avant = races();
    const std::string question =
        "Supprimer la race « Korrim » ? 2 personnages de cette race garderont ce nom de race.";
    choisir("Korrim");
    // The answer is queued before the click and is given to the question it raises.
    services.reponses.push_back(ui::Reponse::Non);
    r.Cmd_RacSup.Click();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].texte, question);
    EXPECT_EQ(services.messages[0].boutons, ui::Boutons::OuiNon);
    EXPECT_EQ(races(), avant);
    EXPECT_EQ(r.Cbo_Rac.Text(), "Korrim");  // still chosen

    services.reponses.push_back(ui::Reponse::Oui);
    r.Cmd_RacSup.Click();
    EXPECT_EQ(races(), avant - 1);
    EXPECT_EQ(nombre("select count(*) from persos where race = 'Korrim'"), 2);  // kept
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Race « Korrim » supprimée");

    choisir("Vandrien");
    r.Cmd_RacSup.Click();  // the headless default answer is Oui
    EXPECT_EQ(services.messages.back().texte,
              "Supprimer la race « Vandrien » ? 1 personnage de cette race gardera ce nom de "
              "race.");
    EXPECT_EQ(races(), avant - 2);
    // A race nobody has goes without a question.
    choisir("Marchelin");
    r.Cmd_RacSup.Click();
    // Still three messages: the deletion of Marchelin asked nothing.
    EXPECT_EQ(services.messages.size(), 3u);
    EXPECT_EQ(races(), avant - 3);
}
