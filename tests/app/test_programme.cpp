// End to end: the real program in automation mode, on the offscreen platform, against a
// temporary data folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commun/fixture.h"

namespace fs = std::filesystem;

namespace {

struct Execution {
    int code = -1;
    std::string sortie;
};

Execution lancer(const std::string& dossier, const std::string& script,
                 const std::string& extra = {}) {
    const std::string fichier = dossier + "/script.txt";
    std::ofstream(fichier) << script;
    const std::string commande =
        "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 '" KELVANDIR_PROGRAMME
        "' --dossier '" +
        dossier + "/donnees' --script '" + fichier + "' " + extra + " 2>&1";
    Execution e;
    FILE* p = popen(commande.c_str(), "r");
    if (p == nullptr) return e;
    std::array<char, 4096> tampon;
    size_t n;
    while ((n = fread(tampon.data(), 1, tampon.size(), p)) > 0) e.sortie.append(tampon.data(), n);
    int statut = pclose(p);
    e.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    return e;
}

bool contient(const std::string& sortie, const std::string& ligne) {
    return sortie.find(ligne + "\n") != std::string::npos;
}

// The record high and low of the open-ended rolls stored in the user's database.
std::pair<int64_t, int64_t> recordsDes(const DossierTemporaire& d) {
    Base base;
    if (!base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db")) return {0, 0};
    Recordset rs = base.ouvrir("select Max, Min from maxde");
    return {rs.champ(0).entier(), rs.champ(1).entier()};
}

}  // namespace

TEST(Programme, ParcoursDeLaFenetrePrincipale) {
    DossierTemporaire d;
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
    Execution e = lancer(d.chemin(), script);
    EXPECT_EQ(e.code, 0) << e.sortie;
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
    EXPECT_NE(contenu.str().find("Kelvandir générateur de personnages"), std::string::npos);
    // The panel's close wrote the record of the one open-ended roll, 99 + 96 + 5.
    EXPECT_EQ(recordsDes(d), std::make_pair(int64_t{200}, int64_t{200}));
}

TEST(Programme, RecordDesDesConserveEntreDeuxLancements) {
    DossierTemporaire d;
    Execution e1 = lancer(d.chemin(),
                          "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_JetDe\ndice 2 97 10\n"
                          "click Frm_debut.Cmd_Jet(0)\nclick Frm_debut.Cmd_JetDePre\n");
    ASSERT_EQ(e1.code, 0) << e1.sortie;
    Execution e2 = lancer(d.chemin(),
                          "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_JetDe\ndice 50\n"
                          "click Frm_debut.Cmd_Jet(0)\nprint Frm_debut.Lbl_Res(3)\n");
    EXPECT_TRUE(contient(e2.sortie, "Frm_debut.Lbl_Res(3): -105")) << e2.sortie;
}

TEST(Programme, LaListeNeFermePasLaBaseDuPanneauDesDes) {
    DossierTemporaire d;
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
    std::ofstream(d.chemin() + "/donnees/kelvandir.db") << std::string(4096, 'x');
    Execution e = lancer(d.chemin(), "click Frm_debut.Cmd_Opt\n");
    EXPECT_EQ(e.code, 1);
    EXPECT_NE(e.sortie.find("kelvandir.db"), std::string::npos) << e.sortie;
    EXPECT_NE(e.sortie.find("ne peut pas être ouverte"), std::string::npos) << e.sortie;
}
