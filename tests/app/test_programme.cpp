// End to end: the real program in automation mode, on the offscreen platform, against a
// temporary data folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/programme.h"
#include "commun/fixture.h"
#include "commun/journal_creation.h"

namespace fs = std::filesystem;

namespace {

// The record high and low of the open-ended rolls stored in the user's database.
std::pair<int64_t, int64_t> recordsDes(const DossierTemporaire& d) {
    // Returns {0, 0} when the database cannot be opened, which no real record produces in these
    // tests.
    Base base;
    if (!base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db")) return {0, 0};
    // Only the first row of maxde is read: Max is the record high and Min the record low.
    Recordset rs = base.ouvrir("select Max, Min from maxde");
    return {rs.champ(0).entier(), rs.champ(1).entier()};
}

}  // namespace

TEST(Programme, ParcoursDeLaFenetrePrincipale) {
    DossierTemporaire d;
    // dice queues the faces that the next rolls will use, in order; state prints
    // enabled/visible/checked/index, with '-' where the control has no such property.
    const std::string script = R"(# the main window, its panels and the quit window
mousemove Frm_debut.Cmd_Has
print Frm_debut.Lbl_inf
click Frm_debut.Cmd_Edi
print Frm_debut.Lbl_Nbr
click Frm_debut.Cmd_Com
print Frm_debut.Lbl_inf
click Frm_debut.Cmd_Ann
click Frm_debut.Cmd_Opt
check Frm_debut.Chk_opt(13) 1
state Frm_debut.Txt_OptNiv
state Frm_debut.Chk_opt(14)
text Frm_debut.Txt_OptNiv "7"
click Frm_debut.Cmd_Opt
click Frm_debut.Cmd_Opt
state Frm_debut.Chk_opt(13)
print Frm_debut.Txt_OptNiv
click Frm_debut.Cmd_JetDe
dice 99 96 5
click Frm_debut.Cmd_Jet(0)
print Frm_debut.Lbl_Res(0)
text Frm_debut.Txt_DeFac "abc"
dice 3
click Frm_debut.Cmd_Jet(19)
print Frm_debut.Txt_DeFac
print Frm_debut.Lbl_Res(19)
click Frm_debut.Cmd_JetDePre
key Frm_debut.Cmd_Opt {Escape}
state frm_quit
click frm_quit.cmd_und
state frm_quit
capture )" + d.chemin() + R"(/captures
)";
    // lancer runs the program on this script with the temporary folder as its data folder and
    // returns its exit code and combined output.
    Execution e = lancer(d.chemin(), script);
    EXPECT_EQ(e.code, 0) << e.sortie;
    // Among the expected lines, the options panel keeps Chk_opt(13) checked and Txt_OptNiv at 7
    // after being closed and opened again, the text "abc" in Txt_DeFac becomes 10, Escape on the
    // main window shows frm_quit, and cmd_und hides it again.
    for (const char* ligne :
         {"Frm_debut.Lbl_inf: Création d'un personnage au hasard",
          "Frm_debut.Lbl_Nbr: Aucun personnage", "Frm_debut.Lbl_inf: Base non Compactée",
          "Frm_debut.Txt_OptNiv: enabled=1 visible=1 checked=- index=-",
          "Frm_debut.Chk_opt(14): enabled=1 visible=0 checked=0 index=-",
          "Frm_debut.Chk_opt(13): enabled=1 visible=1 checked=1 index=-",
          "Frm_debut.Txt_OptNiv: 7", "Frm_debut.Lbl_Res(0): 200", "Frm_debut.Txt_DeFac: 10",
          "Frm_debut.Lbl_Res(19): 3", "frm_quit: enabled=1 visible=1 checked=- index=-",
          "frm_quit: enabled=1 visible=0 checked=- index=-"})
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n--- sortie ---\n" << e.sortie;
    EXPECT_TRUE(fs::exists(d.chemin() + "/captures/Frm_debut.png"));
    std::ifstream json(d.chemin() + "/captures/Frm_debut.json");
    std::stringstream contenu;
    contenu << json.rdbuf();
    // The capture writes the window both as a PNG and as a JSON description that includes the
    // window's title.
    EXPECT_NE(contenu.str().find("Kelvandir générateur de personnages"), std::string::npos);
    // The panel's close wrote the record of the one open-ended roll, 99 + 96 + 5.
    EXPECT_EQ(recordsDes(d), std::make_pair(int64_t{200}, int64_t{200}));
}

// Between two actions the program keeps its connection to the file: two creations, then the
// compaction, which closes it first, then a third creation; nothing stays beside the file once
// the program has ended.
TEST(Programme, LaConnexionGardeeEntreLesActions) {
    DossierTemporaire d;
    Execution e = lancer(d.chemin(),
                         "click Frm_debut.Cmd_Has\nclick Frm_debut.Cmd_Has\n"
                         "click Frm_debut.Cmd_Com\nprint Frm_debut.Lbl_inf\n"
                         "click Frm_debut.Cmd_Has\nprint Frm_debut.Lbl_inf\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    // The compaction reports on Lbl_inf, and the third creation after it still ends with "Fin ",
    // so the connection is reopened after compaction.
    EXPECT_NE(e.sortie.find("Frm_debut.Lbl_inf: Base Compactée : "), std::string::npos)
        << e.sortie;
    EXPECT_NE(e.sortie.find("Frm_debut.Lbl_inf: Fin "), std::string::npos) << e.sortie;
    const std::string base = d.chemin() + "/donnees/kelvandir.db";
    // Neither the write-ahead log nor the shared-memory side file may outlive the program, so the
    // connection is fully closed when the program exits.
    EXPECT_FALSE(fs::exists(base + "-wal"));
    EXPECT_FALSE(fs::exists(base + "-shm"));
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base));
    // All three creations are stored: the two before the compaction and the one after it.
    EXPECT_EQ(b.ouvrir("select count(*) from persos").champ(0).entier(), 3);
}

TEST(Programme, RecordDesDesConserveEntreDeuxLancements) {
    DossierTemporaire d;
    // The first launch rolls 2, 97, 10 and closes the dice panel, which stores that roll as the
    // record (-105, as the next test shows).
    Execution e1 = lancer(d.chemin(),
                          "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_JetDe\ndice 2 97 10\n"
                          "click Frm_debut.Cmd_Jet(0)\nclick Frm_debut.Cmd_JetDePre\n");
    ASSERT_EQ(e1.code, 0) << e1.sortie;
    Execution e2 = lancer(d.chemin(),
                          "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_JetDe\ndice 50\n"
                          "click Frm_debut.Cmd_Jet(0)\nprint Frm_debut.Lbl_Res(3)\n");
    // The second launch rolls only 50, yet Lbl_Res(3) shows -105, read back from the database
    // written by the first launch.
    EXPECT_TRUE(contient(e2.sortie, "Frm_debut.Lbl_Res(3): -105")) << e2.sortie;
}

TEST(Programme, LaListeNeFermePasLaBaseDuPanneauDesDes) {
    DossierTemporaire d;
    // Opening and cancelling the character list between the roll and the panel's close must not
    // lose the panel's connection, since the record is written only at the close.
    Execution e = lancer(d.chemin(),
                         "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_JetDe\ndice 2 97 10\n"
                         "click Frm_debut.Cmd_Jet(0)\nclick Frm_debut.Cmd_Edi\n"
                         "click Frm_debut.Cmd_Ann\nclick Frm_debut.Cmd_JetDePre\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    EXPECT_EQ(recordsDes(d), std::make_pair(int64_t{-105}, int64_t{-105}));
}

TEST(Programme, FaceImpossiblePourLeDeArreteLeScript) {
    DossierTemporaire d;
    Execution e = lancer(d.chemin(),
                         "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_JetDe\n"
                         "text Frm_debut.Txt_DeFac \"6\"\ndice 7\nclick Frm_debut.Cmd_Jet(19)\n"
                         "print Frm_debut.Lbl_Res(19)\n");
    EXPECT_EQ(e.code, 1);
    EXPECT_TRUE(
        contient(e.sortie, "ligne 5 : dé n°1 (1 à 6) : face 7 impossible (dice de la ligne 4)"))
        << e.sortie;
    EXPECT_FALSE(contient(e.sortie, "Frm_debut.Lbl_Res(19): 6")) << e.sortie;
}

namespace {

// The ten characteristic pairs of the last stored character, in window order, and its appearance.
struct Stocke {
    // One (t, p) pair for each of the ten characteristics, read from the columns <name>t and
    // <name>p.
    std::vector<std::pair<int64_t, int64_t>> paires;
    int64_t app = 0;
    std::string nom;
    // Number of rows in carac whose aut is the character's au_id.
    int64_t carac = 0;
};

// Reads the first row in au_id order, descending for the most recent character and ascending for
// the oldest; if the database will not open, it returns an empty Stocke, which then fails the size
// check in verifierCaracteristiques.
Stocke personnage(const DossierTemporaire& d, bool dernier) {
    Stocke r;
    Base base;
    if (!base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db")) return r;
    Recordset p = base.ouvrir(dernier ? "select * from persos order by au_id desc"
                                      : "select * from persos order by au_id");
    // The order of this list is the window order, and the column names are built by appending "t"
    // and "p", for example "cont" and "conp".
    for (const char* c : {"con", "aut", "rai", "mem", "agi", "for", "rap", "pre", "emp", "int"})
        r.paires.emplace_back(p.entier(std::string(c) + "t"), p.entier(std::string(c) + "p"));
    r.app = p.entier("app");
    r.nom = p.texte("nom");
    // The character's au_id is passed as a bound parameter instead of being written into the SQL
    // text.
    r.carac = base.ouvrir("select count(*) from carac where aut = ?", {p.champ("au_id")})
                  .champ(0)
                  .entier();
    return r;
}

Stocke dernierPersonnage(const DossierTemporaire& d) { return personnage(d, true); }
Stocke premierPersonnage(const DossierTemporaire& d) { return personnage(d, false); }

void verifierCaracteristiques(const Stocke& p) {
    ASSERT_EQ(p.paires.size(), 10u);
    for (auto [t, pot] : p.paires) {
        // Each value t must lie between 21 and 101, and each p between t and 101.
        EXPECT_TRUE(t >= 21 && t <= 101 && pot >= t && pot <= 101) << t << "/" << pot;
    }
    EXPECT_GT(p.app, 0);      // the drawn appearance, moved by the Présence bonus
    EXPECT_GE(p.carac, 133);  // the skills, and one row per weapon
}

}  // namespace

// The program runs the automatic steps the tool and the tests run: a random creation of level 2
// writes every step's section, level by level.
TEST(Programme, HasardPasseParChaqueEtape) {
    DossierTemporaire d;
    Execution e = lancer(d.chemin(),
                         "click Frm_debut.Cmd_Opt\n"
                         "check Frm_debut.Chk_opt(10) 1\n"
                         "check Frm_debut.Chk_opt(13) 1\n"
                         "text Frm_debut.Txt_OptNiv \"2\"\n"
                         "click Frm_debut.Cmd_Opt\n"
                         "click Frm_debut.Cmd_Has\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    const std::string nom = premierPersonnage(d).nom;
    // The journal file is named after the character's nom in the data folder, and its sections
    // must match those expected for a level-2 creation.
    EXPECT_EQ(SectionsDuJournal(d.chemin() + "/donnees/" + nom + ".txt"), SectionsAttendues(2));
}

TEST(Programme, CreationParLesFenetresPuisAuHasard) {
    DossierTemporaire d;
    // One at random first (the main window stays), then one by hand through every window.
    std::string script =
        "click Frm_debut.Cmd_Opt\n"
        "check Frm_debut.Chk_opt(10) 1\n"
        "check Frm_debut.Chk_opt(13) 1\n"
        "text Frm_debut.Txt_OptNiv \"0\"\n"
        "click Frm_debut.Cmd_Opt\n"
        "click Frm_debut.Cmd_Has\n"
        "print Frm_debut.Lbl_inf\n"
        "click Frm_debut.cmd_Cre\n"
        "text frm_diaperso.txt_nom \"Dubois\"\n"
        "text frm_diaperso.txt_pre \"Léa\"\n"
        "click frm_diaperso.cmd_sui\n"
        "state frm_diaperso\n";
    // Ticking all ten Check1 boxes on frm_carac.
    for (int i = 0; i < 10; ++i) script += "check frm_carac.Check1(" + std::to_string(i) + ") 1\n";
    script +=
        "click frm_carac.Cmd_ok\n"
        "state frm_carac\n"
        "print frm_bilan.Txt_nom\n"
        "click frm_bilan.cmd_ok\n";
    // Six cost slots, one weapon and one armour.
    for (int i = 0; i < 6; ++i) script += "select frm_choixarmes.lst_cat #0\n";
    script +=
        "select frm_choixarmes.lst_arm #0\n"
        "click frm_choixarmes.cmd_add\n"
        "select frm_choixarmes.Lst_armu #0\n"
        "click frm_choixarmes.Cmd_ArmuAdd\n"
        "click frm_choixarmes.cmd_ok\n"
        // The hub refuses to end before the languages window has been visited, then while
        // development points are left.
        "click frm_dev_prim.Cmd_Sui\n"
        "print frm_dev_prim.lbl_inf\n"
        "click frm_dev_prim.cmd_lan\n"
        "click Frm_langues.Command2\n"
        "click frm_dev_prim.Cmd_Sui\n"
        "print frm_dev_prim.lbl_inf\n"
        "state frm_dev_prim\n";
    Execution e = lancer(d.chemin(), script);
    ASSERT_EQ(e.code, 0) << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "frm_diaperso: enabled=1 visible=0 checked=- index=-"))
        << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "frm_carac: enabled=1 visible=0 checked=- index=-"))
        << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "frm_bilan.Txt_nom: Dubois")) << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "frm_dev_prim.lbl_inf: Vous devez choisir vos langages"))
        << e.sortie;
    EXPECT_TRUE(contient(e.sortie,
                         "frm_dev_prim.lbl_inf: Il reste des points de développement "
                         "primaires"))
        << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "frm_dev_prim: enabled=1 visible=1 checked=- index=-"))
        << e.sortie;
    // The level and time of the random creation are searched only after the first "Fin " message,
    // so they must belong to that message's line or to later output.
    const size_t fin = e.sortie.find("Frm_debut.Lbl_inf: Fin ");
    ASSERT_NE(fin, std::string::npos) << e.sortie;
    EXPECT_NE(e.sortie.find(" Niv : 0 Temps : ", fin), std::string::npos) << e.sortie;

    // The random character was created first, so it has the lowest au_id.
    const Stocke hasard = premierPersonnage(d);
    verifierCaracteristiques(hasard);
    const std::string journal = d.chemin() + "/donnees/" + hasard.nom + ".txt";
    // Opened in binary mode so that the file's \r\n line ends reach the searches unchanged.
    std::ifstream f(journal, std::ios::binary);
    std::stringstream contenu;
    contenu << f.rdbuf();
    EXPECT_NE(contenu.str().find("CIVILITE\r\n"), std::string::npos) << journal;
    EXPECT_NE(contenu.str().find("CARACTERISTIQUES et HISTORIQUE\r\n"), std::string::npos);
    EXPECT_NE(contenu.str().find("Caractéristiques sauvegardées\r\n"), std::string::npos);

    Base base;
    ASSERT_TRUE(base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db"));
    Recordset p = base.ouvrir("select * from persos where nom = 'Dubois'");
    ASSERT_EQ(p.nombre(), 1);
    EXPECT_EQ(p.texte("prenom"), "Léa");
    // "cont" is the first characteristic's t column, and it must be at least the lowest value that
    // the checks above allow.
    EXPECT_GE(p.entier("cont"), 21);
}

TEST(Programme, FenetresQuiSeRemplissentSeules) {
    DossierTemporaire d;
    // Chk_opt(9) is checked before the random creation, and the script then only confirms each
    // window in turn.
    Execution e = lancer(d.chemin(),
                         "click Frm_debut.Cmd_Opt\ncheck Frm_debut.Chk_opt(9) 1\n"
                         "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_Has\n"
                         "state frm_diaperso.Cmd_Has\nclick frm_diaperso.cmd_sui\n"
                         "state frm_carac.pnl_inf\nclick frm_carac.Cmd_ok\n"
                         "click frm_bilan.cmd_ok\nclick frm_choixarmes.cmd_ok\n"
                         "click frm_dev_prim.cmd_lan\nclick Frm_langues.Command2\n"
                         "click frm_dev_prim.Cmd_Sui\nprint frm_dev_prim.lbl_inf\n"
                         "state Frm_debut\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "frm_diaperso.Cmd_Has: enabled=1 visible=1 checked=- index=-"))
        << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "frm_carac.pnl_inf: enabled=1 visible=1 checked=- index=-"))
        << e.sortie;
    // The hub spends the points by itself; background skill bonuses bought at random are left
    // for the person to place, and until then "Fin" says so.
    EXPECT_TRUE(
        contient(e.sortie, "Frm_debut: enabled=1 visible=1 checked=- index=-") ||
        contient(e.sortie,
                 "frm_dev_prim.lbl_inf: Il reste des options d'historique secondaires") ||
        contient(e.sortie, "frm_dev_prim.lbl_inf: Il reste des options d'historique primaires"))
        << e.sortie;
    const Stocke p = dernierPersonnage(d);
    EXPECT_FALSE(p.nom.empty());
    verifierCaracteristiques(p);
}

TEST(Programme, CreationEtEditionALaMainJusquALaFin) {
    DossierTemporaire d;
    // Every draw shows its lowest face: ten pairs 21/21 in each of the three draws.
    std::string faces;
    // Sixty-three faces of 1 are queued on the dice line, one for each die that the creation
    // draws.
    for (int i = 0; i < 63; ++i) faces += " 1";
    std::string creation =
        "click Frm_debut.cmd_Cre\n"
        "text frm_diaperso.txt_nom \"Dubois\"\n"
        "select frm_diaperso.cbo_pro \"Voleur\"\n"
        "dice" +
        faces +
        "\n"
        "click frm_diaperso.cmd_sui\n";
    for (int i = 0; i < 10; ++i)
        creation += "check frm_carac.Check1(" + std::to_string(i) + ") 1\n";
    // txt_car(0) is printed to confirm that the lowest faces gave 21/21.
    creation += "print frm_carac.txt_car(0)\nclick frm_carac.Cmd_ok\nclick frm_bilan.cmd_ok\n";
    for (int i = 0; i < 6; ++i) creation += "select frm_choixarmes.lst_cat #0\n";
    creation +=
        "select frm_choixarmes.lst_arm #0\nclick frm_choixarmes.cmd_add\n"
        "select frm_choixarmes.Lst_armu #0\nclick frm_choixarmes.Cmd_ArmuAdd\n"
        "click frm_choixarmes.cmd_ok\n"
        "click frm_dev_prim.cmd_lan\nclick Frm_langues.Command2\n" +
        toutDepenser() +
        "print frm_dev_prim.lbl_dev\nprint frm_dev_prim.lbl_sec\n"
        "click frm_dev_prim.Cmd_Sui\nstate Frm_debut\n";
    Execution e1 = lancer(d.chemin(), creation);
    ASSERT_EQ(e1.code, 0) << e1.sortie;
    for (const char* ligne :
         {"frm_carac.txt_car(0): 21/21", "frm_dev_prim.lbl_dev: 0", "frm_dev_prim.lbl_sec: 0",
          "Frm_debut: enabled=1 visible=1 checked=- index=-"})
        EXPECT_TRUE(contient(e1.sortie, ligne)) << ligne << "\n" << e1.sortie;

    // Reads the DM value of the first 'Vol à la tire' row in carac, opening a new connection on
    // each call, so it sees what each launch has saved.
    auto rangs = [&] {
        Base base;
        EXPECT_TRUE(base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db"));
        return base.ouvrir("select DM from carac where lib = 'Vol à la tire'").champ(0).entier();
    };
    const int64_t apresCreation = rangs();
    EXPECT_GT(apresCreation, 0);

    // The second launch edits the stored character: from the summary to the hub, where cmd_add
    // takes it from ADO to level 1, then spends everything again.
    Execution e2 = lancer(
        d.chemin(),
        "click Frm_debut.Cmd_Edi\nclick Frm_debut.Cmd_ConfEd\n"
        "click frm_bilan.cmd_ok\nprint frm_dev_prim.lbl_niv\n"
        "click frm_dev_prim.cmd_add\nclick frm_aug_car.Cmd_sui\nprint frm_dev_prim.lbl_niv\n" +
            toutDepenser() + "click frm_dev_prim.Cmd_Sui\nstate Frm_debut\n");
    ASSERT_EQ(e2.code, 0) << e2.sortie;
    for (const char* ligne : {"frm_dev_prim.lbl_niv: ADO", "frm_dev_prim.lbl_niv: 1",
                              "Frm_debut: enabled=1 visible=1 checked=- index=-"})
        EXPECT_TRUE(contient(e2.sortie, ligne)) << ligne << "\n" << e2.sortie;
    EXPECT_GT(rangs(), apresCreation);
    Base base;
    ASSERT_TRUE(base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db"));
    Recordset p = base.ouvrir("select * from persos");
    // Editing updates the existing row instead of adding a new character.
    ASSERT_EQ(p.nombre(), 1);
    EXPECT_EQ(p.texte("profession"), "Voleur");
    EXPECT_EQ(p.entier("niveau"), 1);
}

TEST(Programme, EditionMonteDUnNiveau) {
    DossierTemporaire d;
    // A random character of level 0 first, then its edition with random choices: summary, hub,
    // one more level, end.
    Execution e = lancer(
        d.chemin(),
        "click Frm_debut.Cmd_Opt\ncheck Frm_debut.Chk_opt(13) 1\n"
        "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_Has\n"
        "click Frm_debut.Cmd_EdHas\nclick Frm_debut.Cmd_ConfEd\n"
        "click frm_bilan.cmd_ok\nprint frm_dev_prim.lbl_niv\n"
        "click frm_dev_prim.cmd_add\nclick frm_aug_car.Cmd_sui\nprint frm_dev_prim.lbl_niv\n"
        "click frm_dev_prim.Cmd_Sui\nstate Frm_debut\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "frm_dev_prim.lbl_niv: ADO")) << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "frm_dev_prim.lbl_niv: 1")) << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "Frm_debut: enabled=1 visible=1 checked=- index=-"))
        << e.sortie;
    Base base;
    ASSERT_TRUE(base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db"));
    EXPECT_EQ(base.ouvrir("select niveau from persos").champ(0).entier(), 1);
}

TEST(Programme, ErreurDeScriptNommeLaLigne) {
    DossierTemporaire d;
    Execution e =
        lancer(d.chemin(), "click Frm_debut.Cmd_Opt\n# commentaire\nclick Frm_debut.Inconnu\n");
    EXPECT_NE(e.code, 0);
    EXPECT_NE(e.sortie.find("ligne 3"), std::string::npos) << e.sortie;
}

TEST(Programme, BaseIllisibleExpliquee) {
    DossierTemporaire d;
    fs::create_directories(d.chemin() + "/donnees");
    // 4096 bytes of 'x' are not a database the program can open; it must exit with code 1 and name
    // the file.
    std::ofstream(d.chemin() + "/donnees/kelvandir.db") << std::string(4096, 'x');
    Execution e = lancer(d.chemin(), "click Frm_debut.Cmd_Opt\n");
    EXPECT_EQ(e.code, 1);
    EXPECT_NE(e.sortie.find("kelvandir.db"), std::string::npos) << e.sortie;
    EXPECT_NE(e.sortie.find("ne peut pas être ouverte"), std::string::npos) << e.sortie;
}

TEST(Programme, EquipementAchatVenteEtObjetMagique) {
    DossierTemporaire d;
    std::string faces;
    for (int i = 0; i < 63; ++i) faces += " 1";
    std::string script =
        "click Frm_debut.cmd_Cre\ntext frm_diaperso.txt_nom \"Dubois\"\n"
        "select frm_diaperso.cbo_pro \"Voleur\"\ndice" +
        faces + "\nclick frm_diaperso.cmd_sui\n";
    for (int i = 0; i < 10; ++i) script += "check frm_carac.Check1(" + std::to_string(i) + ") 1\n";
    script += "click frm_carac.Cmd_ok\nclick frm_bilan.cmd_ok\n";
    for (int i = 0; i < 6; ++i) script += "select frm_choixarmes.lst_cat #0\n";
    script +=
        "select frm_choixarmes.lst_arm #0\nclick frm_choixarmes.cmd_add\n"
        "select frm_choixarmes.Lst_armu #0\nclick frm_choixarmes.Cmd_ArmuAdd\n"
        "click frm_choixarmes.cmd_ok\n"
        "click frm_dev_prim.Cmd_eq\n"
        "key Frm_equ.Grd_Pro M\n"
        "select Frm_equ.Cbo_Cat \"Armes\"\n"
        "select Frm_equ.Grd_Pro \"Dague\"\n"
        "click Frm_equ.Cmd_Acq\n"
        "dblclick Frm_equ.Grd_Pro\n"
        "select Frm_equ.Grd_Pos #1\n"
        "dblclick Frm_equ.Grd_Pos\n"
        "check Frm_equ.Chk_maG 1\n"
        "click Frm_equ.Cmd_Acq\n"
        "select Frm_equ.Cbo_Poi \"120% (+5)\"\n"
        "value Frm_equ.Scr_Niv 1\n"
        "print Frm_equ.Lbl_Typ\n"
        "click Frm_equ.Cmd_ok\n"
        "print Frm_equ.Lbl_MiNbr\n"
        "click Frm_equ.Command1\n";
    Execution e = lancer(d.chemin(), script);
    ASSERT_EQ(e.code, 0) << e.sortie;
    // Lbl_Typ is printed after the 120% (+5) weight option and level 1 are chosen for the magic
    // dagger.
    EXPECT_TRUE(contient(e.sortie, "Frm_equ.Lbl_Typ: + 15")) << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "Frm_equ.Lbl_MiNbr: 0")) << e.sortie;

    Base base;
    ASSERT_TRUE(base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db"));
    Recordset r = base.ouvrir(
        "select [quantité], [spécial], bonus, poids from equip_perso where produit = 'Dague' "
        "order by rowid");
    // The plain dagger and the magic one are separate rows, in the order they were bought.
    ASSERT_EQ(r.nombre(), 2);
    EXPECT_EQ(r.entier("quantité"), 1);  // two bought, one sold
    EXPECT_EQ(r.texte("spécial"), " ");
    r.suivant();
    EXPECT_EQ(r.texte("spécial"),
              "120% (+5) du poids total, Objet quotidien Contenant un sort de niveau 1 ");
    EXPECT_EQ(r.entier("bonus"), 5);
    // The magic dagger's stored weight is 0.6.
    EXPECT_DOUBLE_EQ(r.champ("poids").reel(), 0.6);
    // 10 000 000 added, then 6 500 twice, 4 550 back, 13 000 + 1 500 000 for the magic one.
    const int64_t stocke = base.ouvrir("select [or] from persos").champ(0).entier();
    // Only the remainder modulo 10 000 is compared: 10 000 000 − 13 000 + 4 550 − 1 513 000 = 8
    // 478 550, which leaves 8 550.
    EXPECT_EQ(stocke % 10'000, (10'000'000 - 6'500 * 2 + 4'550 - 1'513'000) % 10'000);
}

TEST(Programme, ImportDesSortsEnLigneDeCommande) {
    DossierTemporaire d;
    // No display at all: the import shows no window and needs none.
    auto importer = [&](const std::string& dossier) {
        // The display variables are removed so no window can be shown; leak detection is turned
        // off and stderr is merged into the output that is read back.
        const std::string commande =
            "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 "
            "'" KELVANDIR_PROGRAMME "' --dossier '" +
            d.chemin() + "/donnees' --importer-sorts '" + dossier + "' 2>&1";
        Execution e;
        FILE* p = popen(commande.c_str(), "r");
        // If popen fails, the default Execution is returned as it stands.
        if (p == nullptr) return e;
        std::array<char, 4096> tampon;
        size_t n;
        while ((n = fread(tampon.data(), 1, tampon.size(), p)) > 0)
            e.sortie.append(tampon.data(), n);
        int statut = pclose(p);
        // A process killed by a signal gives -1 instead of an exit status.
        e.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
        return e;
    };
    auto sorts = [&] {
        Base base;
        std::vector<std::string> out;
        if (!base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db")) return out;
        Recordset rs = base.ouvrir("select liste, Niv, Lib from sorts order by rowid");
        for (; !rs.fin(); rs.suivant())
            out.push_back(rs.texte("liste") + "|" + rs.texte("Niv") + "|" + rs.texte("Lib"));
        return out;
    };
    const std::string bon = d.chemin() + "/bon", mauvais = d.chemin() + "/mauvais";
    fs::create_directories(bon);
    fs::create_directories(mauvais);
    // The CRLF line ends and the leading space in " 2" are read without trouble; "01" is stored as
    // level 1 and each name keeps a trailing space.
    std::ofstream(bon + "/aurores.txt")
        << "Aurores\r\n01 Lueur (une lueur)\r\n 2 Halo (un halo)\r\n";
    std::ofstream(mauvais + "/a.txt") << "Brumes\n01 Voile (v)\n";
    std::ofstream(mauvais + "/b.txt") << "Ombres\n01 Nuit (n)\nzz Rien (r)\n";

    Execution e = importer(bon);
    EXPECT_EQ(e.code, 0) << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "Import des sorts terminé : 2 sorts lus dans 1 fichier."))
        << e.sortie;
    EXPECT_TRUE(fs::is_directory(d.chemin() + "/donnees/sorts"));  // made at first start
    const std::vector<std::string> attendus{"Aurores|1|Lueur ", "Aurores|2|Halo "};
    EXPECT_EQ(sorts(), attendus);

    e = importer(mauvais);
    EXPECT_EQ(e.code, 1) << e.sortie;
    EXPECT_TRUE(contient(e.sortie,
                         "Import des sorts impossible : b.txt, ligne 3 : niveau "
                         "illisible. La table des sorts n'a pas été modifiée."))
        << e.sortie;
    // The spells of the valid a.txt are not added either: the table is left exactly as the first
    // import wrote it.
    EXPECT_EQ(sorts(), attendus);
}
