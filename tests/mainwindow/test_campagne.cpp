// The campaign tools: the calendar read from a temporary campaign tree, the payroll's refused
// transfers, the week's draw order and its debts, the week and the payroll when the database
// cannot be written, and the report file byte for byte.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "commun/verrou.h"
#include "core/fichiers.h"
#include "mainwindow/campagne.h"
#include "mainwindow/fenetre_principale.h"

namespace fs = std::filesystem;

namespace {

// Noon, local time, of a calendar day, as a file time.
fs::file_time_type midi(int annee, int mois, int jour) {
    // Every field starts at zero, so the time is exactly 12:00:00. tm_year counts from 1900 and
    // tm_mon from 0. With tm_isdst at -1, mktime works out daylight saving itself. Noon leaves
    // hours either side before a time shift could move the file to another calendar day.
    std::tm tm{};
    tm.tm_year = annee - 1900;
    tm.tm_mon = mois - 1;
    tm.tm_mday = jour;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    // mktime reads the fields as local time and returns a time_t. It goes through system_clock and
    // on to file_clock, which last_write_time takes.
    return std::chrono::file_clock::from_sys(
        std::chrono::system_clock::from_time_t(std::mktime(&tm)));
}

// Writes a one-byte file, creating its folders first, then sets its modification date.
void fichier(const fs::path& chemin, fs::file_time_type date) {
    fs::create_directories(chemin.parent_path());
    // The temporary stream is flushed and closed at the end of this statement. The date is set
    // only after that, so the closing write cannot change it.
    std::ofstream(chemin) << "x";
    fs::last_write_time(chemin, date);
}

// Shows the main window through the base fixture, then opens the database for the helpers below.
class CampagneTest : public FenetrePrincipaleTest {
protected:
    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        // perso and argent query s.base directly, so a failed open stops the test here.
        ASSERT_TRUE(s.OuvrirBase());
    }
    // A character with its folder and money; returns its au_id.
    int64_t perso(const std::string& nom, const Valeur& repertoire, const Valeur& argent,
                  int niveau = 1) {
        // The column name "or" is quoted because OR is an SQL keyword. The id returned is the
        // connection's last inserted row number.
        ExecuterSql(s, "insert into persos (nom, repertoire, \"or\", niveau) values (?, ?, ?, ?)",
                    {Valeur(nom), repertoire, argent, Valeur(niveau)});
        return s.base.dernierNumero();
    }
    Valeur argent(int64_t id) {
        // Returns the raw field, so a NULL amount compares equal to Valeur() rather than to 0.
        Recordset rs = s.base.ouvrir("select \"or\" from persos where au_id = ?", {Valeur(id)});
        return rs.champ(0);
    }
};

}  // namespace

// EstDossierEnjeux accepts "Enjeux" followed by exactly one digit, with either letter case at the
// start. A missing digit, two digits, a letter after the word or a prefix before it are all
// rejected.
TEST(Campagne, DossiersEnjeuxEtDelais) {
    for (auto [nom, pris] : {std::pair{"Enjeux1", true},
                             {"enjeux7", true},
                             {"Enjeux", false},
                             {"Enjeux12", false},
                             {"EnjeuxA", false},
                             {"XEnjeux1", false}})
        EXPECT_EQ(EstDossierEnjeux(nom), pris) << nom;
    // The bands are tested at both ends: 0–4 gives 45 days, 5–9 gives 75, 10–14 gives 105, 15–19
    // gives 183, and 20 or more gives 365.
    for (auto [niveau, jours] : {std::pair{0, 45},
                                 {4, 45},
                                 {5, 75},
                                 {9, 75},
                                 {10, 105},
                                 {14, 105},
                                 {15, 183},
                                 {19, 183},
                                 {20, 365},
                                 {55, 365}})
        EXPECT_EQ(DelaiNiveau(niveau), jours) << niveau;
}

TEST_F(CampagneTest, CalendrierDeLArborescence) {
    const fs::path equipes = s.chemins.dossierEquipes;
    // The tree is laid out as teams folder / side / EnjeuxN / one folder per character.
    const fs::path enjeux = equipes / "gentils" / "Enjeux1";
    // The portrait comes first, whatever the letter case of its name.
    fichier(enjeux / "Aldric" / "PERSP001.TIF", midi(2001, 1, 10));
    fichier(enjeux / "Aldric" / "kelvandir.rtf", midi(2003, 3, 3));
    // No portrait: the document, before the picture.
    fichier(enjeux / "Brune la Très Grande" / "kelvandir.rtf", midi(2001, 1, 10));
    fichier(enjeux / "Brune la Très Grande" / "persp001.jpg", midi(2004, 4, 4));
    // An empty character folder with no matching persos row gives a line with blank dates and
    // level 0, marked as not connu.
    fs::create_directories(equipes / "mechants" / "Enjeux2" / "L'Ombre");
    // Not campaign folders.
    fichier(equipes / "gentils" / "Enjeux12" / "Cache" / "persp001.tif", midi(2001, 1, 1));
    fichier(equipes / "gentils" / "Enjeux" / "Cache" / "persp001.tif", midi(2001, 1, 1));
    // Links lead outside the tree: never followed.
    const fs::path dehors = s.chemins.dossier + "/dehors";
    fichier(dehors / "Fuyard" / "persp001.tif", midi(2001, 1, 1));
    fs::create_directory_symlink(dehors, equipes / "mechants" / "Enjeux3");
    fs::create_directory_symlink(dehors / "Fuyard", equipes / "mechants" / "Enjeux2" / "Lien");
    // Characters are tied to folders through repertoire, not through nom: Brune's line shows her
    // folder's name, cut short.
    perso("Aldric", Valeur("Aldric"), Valeur(0), 4);
    perso("Brune", Valeur("Brune la Très Grande"), Valeur(0), 20);

    const std::vector<LigneCalendrier> lignes = Calendrier(s, equipes);
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[0].texte, "2001/02/24 Aldric          2001/01/10   4");
    EXPECT_EQ(lignes[1].texte, "2002/01/10 Brune la Très G 2001/01/10   20");
    EXPECT_EQ(lignes[2].texte, "           L'Ombre                      0");
    EXPECT_TRUE(lignes[0].connu);
    EXPECT_FALSE(lignes[2].connu);

    // The panel: the heading first, the unknown folder's name alone in a message box, and the
    // calendar in the chart's place until pressed again.
    PnlJetDe& d = debut.Pnl_JetDe;
    // The dice panel must be open before Cmd_Niv is pressed. The list then holds the three
    // calendar lines plus the EnteteNiveaux heading.
    debut.Pnl_Opt.Cmd_JetDe.Click();
    d.Cmd_Niv.Click();
    ASSERT_EQ(d.Lst_Niv.ListCount(), 4);
    EXPECT_TRUE(d.Lst_Niv.Visible());
    // Sorted: the undated line comes first, as the game master must see to it.
    EXPECT_EQ(d.Lst_Niv.List(0), lignes[2].texte);
    EXPECT_EQ(d.Lst_Niv.List(1), EnteteNiveaux);
    EXPECT_EQ(d.Lst_Niv.List(2), lignes[0].texte);
    // Only the folder with no character triggers a message. The two known characters add none.
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].texte, "L'Ombre");
    // Cmd_Niv toggles: the second press hides the calendar again.
    d.Cmd_Niv.Click();
    EXPECT_FALSE(d.Lst_Niv.Visible());
}

// Each paye row is (employee, employer, amount). The employee is credited and the employer
// debited, and a row is either applied on both sides or refused as a whole.
TEST_F(CampagneTest, PayeAtomiqueEtBornee) {
    const int64_t a = perso("A", Valeur("a"), Valeur(100));
    const int64_t b = perso("B", Valeur("b"), Valeur());  // NULL money counts as 0
    const int64_t c = perso("C", Valeur("c"), Valeur(2147483000));
    const int64_t d = perso("D", Valeur("d"), Valeur(-2147483000));
    struct Salaire {
        int64_t employe, employeur;
        Valeur montant;
    };
    for (const Salaire& p : {Salaire{a, b, Valeur(50)},    // paid: B goes below zero
                             Salaire{999, a, Valeur(10)},  // no such employee: refused
                             Salaire{a, 998, Valeur(10)},  // no such employer: refused
                             Salaire{c, a, Valeur(1000)},  // C past 2^31 - 1: refused
                             Salaire{a, d, Valeur(1000)},  // D below -2^31: refused
                             Salaire{b, b, Valeur(7)},     // paying oneself changes nothing
                             Salaire{a, c, Valeur()}})     // a NULL wage moves nothing
        ExecuterSql(s, "insert into paye values (?, ?, ?)",
                    {Valeur(p.employe), Valeur(p.employeur), p.montant});
    // Three rows count as transfers: B to A, B to itself, and C's NULL wage. Four are refused: the
    // two unknown ids and the two that would overflow. C would reach 2147484000 and D would reach
    // −2147484000, both outside the 32-bit range.
    const ResultatPaye r = Paye(s);
    EXPECT_EQ(r.virements, 3);
    EXPECT_EQ(r.refuses, 4);
    // A ends at 100 + 50 only. Its refused rows, as payer to C and as payee of D, left it
    // untouched.
    EXPECT_EQ(argent(a), Valeur(150));
    EXPECT_EQ(argent(b), Valeur(-50));
    EXPECT_EQ(argent(c), Valeur(2147483000));
    EXPECT_EQ(argent(d), Valeur(-2147483000));
}

// Only characters with a real folder take part. The five inactive ones keep their 500, because
// their repertoire is "//", NULL or only blanks and slashes. " n ", which has a letter, counts as
// active.
TEST_F(CampagneTest, SemaineUnDeParActifDansLOrdreDesNumeros) {
    const int64_t x = perso("Xavier", Valeur("x"), Valeur(3000));
    const int64_t inactifs[] = {
        perso("Y", Valeur("//"), Valeur(500)), perso("Z", Valeur(), Valeur(500)),
        perso("W", Valeur("  "), Valeur(500)), perso("T", Valeur("\t"), Valeur(500)),
        perso("U", Valeur(" \t//\t"), Valeur(500))};
    // Albert is inserted after Xavier, so it has the larger au_id. The dice are drawn in au_id
    // order whatever the names.
    const int64_t a = perso("Albert", Valeur("a"), Valeur(40000));  // sorts first by name
    const int64_t n = perso("Nul", Valeur(" n "), Valeur());
    ExecuterSql(s, "insert into paye values (?, ?, ?)", {Valeur(a), Valeur(x), Valeur(100)});
    PnlJetDe& d = debut.Pnl_JetDe;
    debut.Pnl_Opt.Cmd_JetDe.Click();
    // Each active character's cost is its face plus 5000. x pays 5001, a pays 30000, n pays 5002.
    t.des->ajouterFaces({1, 25000, 2});  // x, then a, then n: au_id order
    d.Cmd_sem.Click();
    // The payroll runs after the week's costs, so Xavier pays 100 from a floor of 0. Albert is
    // credited the same 100.
    EXPECT_EQ(argent(x), Valeur(-100));  // 3000 − 5001 stops at 0, then pays 100
    EXPECT_EQ(argent(a), Valeur(40000 - 30000 + 100));
    // NULL money is treated as 0, and 0 minus 5002 stops at 0.
    EXPECT_EQ(argent(n), Valeur(0));
    for (int64_t i : inactifs) EXPECT_EQ(argent(i), Valeur(500));
    // After a week that ran the payroll, the separate Paye button is disabled and the status gives
    // the transfer count.
    EXPECT_FALSE(d.Cmd_Paye.Enabled());
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Semaine passée, paye : 1 virement");
    // The week still runs the payroll once "Paye" is disabled.
    t.des->ajouterFaces({25000, 25000, 25000});
    d.Cmd_sem.Click();
    EXPECT_EQ(argent(a), Valeur(100));
}

TEST_F(CampagneTest, SemaineNeRemonteJamaisUnSolde) {
    struct Cas {
        Valeur avant;
        int face;  // the cost of living is the face + 5000
        Valeur apres;
    };
    // A balance is floored at zero by the cost, but one already below zero is left as it is. For
    // example, 40000 − (25000 + 5000) = 10000 and 3000 − 5001 stops at 0.
    const Cas cas[] = {{Valeur(-700), 1, Valeur(-700)},  // a debt stays as it was
                       {Valeur(0), 1, Valeur(0)},
                       {Valeur(3000), 1, Valeur(0)},
                       {Valeur(40000), 25000, Valeur(10000)},
                       {Valeur(), 1, Valeur(0)}};
    std::vector<int64_t> ids;
    for (const Cas& c : cas) {
        ids.push_back(perso("P", Valeur("p"), c.avant));
        // One face is queued per character in insertion order, which is also the au_id order
        // SemainePassee draws in.
        t.des->ajouterFace(c.face);
    }
    SemainePassee(s);
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(argent(ids[i]), cas[i].apres) << i;
}

TEST_F(CampagneTest, SemaineEtPayeSansEcritureNeChangentRien) {
    const int64_t a = perso("A", Valeur("a"), Valeur(40000));
    const int64_t b = perso("B", Valeur("b"), Valeur(-100));
    ExecuterSql(s, "insert into paye values (?, ?, ?)", {Valeur(a), Valeur(b), Valeur(100)});
    PnlJetDe& d = debut.Pnl_JetDe;
    debut.Pnl_Opt.Cmd_JetDe.Click();
    // With a 20 ms wait, each attempt on the locked file gives up almost at once.
    sqlite3_busy_timeout(s.base.connexion(), 20);  // the program waits ten seconds
    const std::string raison = "la base est occupée par un autre programme";
    struct Cas {
        ui::Bouton& bouton;
        AutreProgramme::Verrou verrou;
        std::string statut;
    };
    const Cas cas[] = {
        {d.Cmd_sem, AutreProgramme::Verrou::Ecriture,
         "Semaine passée impossible : " + raison + " ; rien n'a été changé"},
        {d.Cmd_Paye, AutreProgramme::Verrou::Ecriture,
         "Paye impossible : " + raison + " ; rien n'a été changé"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.statut);
        {
            // Another connection holds a write lock on the database file until the end of this
            // block.
            AutreProgramme autre(s.chemins.CheminBase, c.verrou);
            c.bouton.Click();
            EXPECT_EQ(debut.Lbl_inf.Caption(), c.statut);
            // The failed week ran no payroll, so Paye stays available.
            EXPECT_TRUE(d.Cmd_Paye.Enabled());
        }
        // Nothing written, and nothing left pending on the connection.
        EXPECT_EQ(argent(a), Valeur(40000));
        EXPECT_EQ(argent(b), Valeur(-100));
        // A nonzero autocommit means no transaction was left open after the failure.
        EXPECT_NE(sqlite3_get_autocommit(s.base.connexion()), 0);
    }
    // Pressed again once the other program let go: done, and on disk.
    t.des->ajouterFaces({1, 1});
    d.Cmd_sem.Click();
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Semaine passée, paye : 1 virement");
    EXPECT_FALSE(d.Cmd_Paye.Enabled());
    // A second connection checks that the result was committed to the file, not only visible
    // through s.base.
    Base autre;
    ASSERT_TRUE(autre.ouvrirFichier(s.chemins.CheminBase));
    EXPECT_EQ(
        autre.ouvrir("select \"or\" from persos where au_id = ?", {Valeur(a)}).champ(0).entier(),
        40000 - 5001 + 100);
}

// Only A and B are active. Each figure comes from the base value: the level is base / 10, and the
// thirteen statistics are base + 1 to base + 13. So every minimum comes from A and every maximum
// from B.
TEST_F(CampagneTest, RapportOctetParOctet) {
    struct P {
        const char* nom;
        Valeur repertoire;
        const char* profession;
        const char* race;
        int base;  // every figure of the row derives from it
    };
    for (const P& p : {P{"A", Valeur("a"), "Guerrier", "Korrim", 10},
                       P{"B", Valeur("b"), "Mage", "Vandrien", 20},
                       P{"I", Valeur("//"), "Guerrier", "Vandrien", 90},
                       P{"J", Valeur(), "Barde", "Marchelin", 95}}) {
        ExecuterSql(
            s,
            "insert into persos (nom, repertoire, profession, race, niveau, cont, agit, "
            "autt, memt, rait, fort, rapt, empt, pret, intt, app, pp, pdcm) values "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {Valeur(p.nom), p.repertoire, Valeur(p.profession), Valeur(p.race),
             Valeur(p.base / 10), Valeur(p.base + 1), Valeur(p.base + 2), Valeur(p.base + 3),
             Valeur(p.base + 4), Valeur(p.base + 5), Valeur(p.base + 6), Valeur(p.base + 7),
             Valeur(p.base + 8), Valeur(p.base + 9), Valeur(p.base + 10), Valeur(p.base + 11),
             Valeur(p.base + 12), Valeur(p.base + 13)});
        const int64_t id = s.base.dernierNumero();
        // Each character gets three carac rows: an arm total of three times its base, an arm total
        // of −5, and a mag total of 500. "Bo maximum : 60" is B's 20 × 3, so the mag row and the
        // negative row do not count.
        for (auto [typ, tot] : {std::pair{"arm", p.base * 3}, {"arm", -5}, {"mag", 500}})
            ExecuterSql(s, "insert into carac (aut, lib, typ, tot) values (?, 'x', ?, ?)",
                        {Valeur(id), Valeur(typ), Valeur(tot)});
    }
    PnlJetDe& d = debut.Pnl_JetDe;
    debut.Pnl_Opt.Cmd_JetDe.Click();
    // The old file is longer than the new report. Byte-for-byte equality shows the file is
    // truncated, with no old tail left over.
    std::ofstream(s.chemins.rapport) << "ancien rapport, plus long que le nouveau ....";
    d.Cmd_Rapports.Click();
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Rapport écrit dans " + s.chemins.rapport);
    EXPECT_EQ(LireFichier(s.chemins.rapport),
              "Niveau maximum : 2\r\n"
              "Constitution minimum : 11\r\nConstitution maximum : 21\r\n"
              "Agilité minimum : 12\r\nAgilité maximum : 22\r\n"
              "Autodiscipline minimum : 13\r\nAutodiscipline maximum : 23\r\n"
              "Memoire minimum : 14\r\nMemoire maximum : 24\r\n"
              "Raisonement minimum : 15\r\nRaisonement maximum : 25\r\n"
              "Force minimum : 16\r\nForce maximum : 26\r\n"
              "Rapidité minimum : 17\r\nRapidité maximum : 27\r\n"
              "Empathie minimum : 18\r\nEmpathie maximum : 28\r\n"
              "Présence minimum : 19\r\nPrésence maximum : 29\r\n"
              "Intuition minimum : 20\r\nIntuition maximum : 30\r\n"
              "Apparence minimum : 21\r\nApparence maximum : 31\r\n"
              "Points de pouvoir maximum : 32\r\n"
              "Points de coups minimum : 23\r\nPoints de coups maximum : 33\r\n"
              "Bo maximum : 60\r\n"
              "Métiers\r\nBarde : 1\r\nMage : 1\r\nGuerrier : 2\r\n"
              "Races\r\nKorrim : 1\r\nMarchelin : 1\r\nVandrien : 2\r\n");

    // No active character: the figures are left out, the counts stay.
    ExecuterSql(s, "update persos set repertoire = '//'", {});
    // The profession and race counts include inactive characters: Guerrier 2 is A and I, and
    // Vandrien 2 is B and I. They are listed by count, then by name.
    d.Cmd_Rapports.Click();
    EXPECT_EQ(LireFichier(s.chemins.rapport),
              "Métiers\r\nBarde : 1\r\nMage : 1\r\nGuerrier : 2\r\n"
              "Races\r\nKorrim : 1\r\nMarchelin : 1\r\nVandrien : 2\r\n");
}

// The report's folder does not exist and is not created. The failure is shown in the status line
// instead.
TEST_F(CampagneTest, RapportSansDossier) {
    s.chemins.rapport = s.chemins.dossier + "/absent/rapport.txt";
    debut.Pnl_Opt.Cmd_JetDe.Click();
    debut.Pnl_JetDe.Cmd_Rapports.Click();
    EXPECT_FALSE(fs::exists(s.chemins.rapport));
    EXPECT_EQ(debut.Lbl_inf.Caption(),
              "Le rapport n'a pas pu être écrit dans " + s.chemins.rapport);
}
