// End to end: the character sheet of the real program, from "Imprimer" in automation mode and
// from the command line, read back with pdftotext.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/programme.h"
#include "commun/fixture.h"
#include "core/base.h"

namespace {

namespace fs = std::filesystem;

// A data folder `<dossier>/donnees` holding the shipped database with one character, whose
// au_id is returned.
int32_t preparerDonnees(const std::string& dossier) {
    fs::create_directories(dossier + "/donnees");
    fs::copy_file(KELVANDIR_BASE_LIVREE, dossier + "/donnees/kelvandir.db");
    Base b;
    EXPECT_TRUE(b.ouvrirFichier(dossier + "/donnees/kelvandir.db"));
    EXPECT_TRUE(b.executer(
        "insert into persos (nom, prenom, race, profession, niveau, sexe, notes) values "
        "('Dûrval', 'Aëlis', 'Vandrien', 'Guerrier', 3, -1, 'Une note.')"));
    return static_cast<int32_t>(b.dernierNumero());
}

std::string executer(const std::string& commande, int& code) {
    std::string sortie;
    FILE* p = popen((commande + " 2>&1").c_str(), "r");
    if (p == nullptr) return sortie;
    std::array<char, 4096> tampon;
    size_t n;
    while ((n = fread(tampon.data(), 1, tampon.size(), p)) > 0) sortie.append(tampon.data(), n);
    const int statut = pclose(p);
    code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    return sortie;
}

std::string texteDuPdf(const std::string& pdf) {
    int code = 0;
    return executer("pdftotext -layout -enc UTF-8 '" + pdf + "' -", code);
}

TEST(ProgrammeFiche, ImprimerEcritLesPdfEtAnnonceLesApercus) {
    DossierTemporaire d;
    const int32_t id = preparerDonnees(d.chemin());
    const std::string fiches = d.chemin() + "/donnees/fiches/";
    const Execution e = lancer(d.chemin(),
                               "click Frm_debut.Cmd_Opt\ncheck Frm_debut.Chk_opt(6) 1\n"
                               "click Frm_debut.Cmd_Opt\nclick Frm_debut.Cmd_Edi\n"
                               "click Frm_debut.Cmd_Imp\nstate Frm_debut.Cmd_Imp\n"
                               "state Frm_debut.Cmd_Has\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    const std::string n = std::to_string(id);
    for (const std::string& ligne :
         {"apercu: Aperçu avant impression feuille de personnage " + fiches + "fiche-" + n +
              ".pdf",
          "apercu: Aperçu avant impression listes de sorts détaillées " + fiches + "listes-" + n +
              ".pdf",
          std::string("Frm_debut.Cmd_Imp: enabled=1 visible=1 checked=- index=-"),
          std::string("Frm_debut.Cmd_Has: enabled=1 visible=1 checked=- index=-")})
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n" << e.sortie;
    EXPECT_NE(texteDuPdf(fiches + "fiche-" + n + ".pdf").find("Aëlis Dûrval"), std::string::npos);
    // The templates were copied into the data folder at start.
    EXPECT_TRUE(fs::exists(d.chemin() + "/donnees/kelvandir.rpt"));
    EXPECT_TRUE(fs::exists(d.chemin() + "/donnees/listkelvandir.rpt"));
}

TEST(ProgrammeFiche, ModeleCasseNommeSurLaLigneDeStatut) {
    DossierTemporaire d;
    preparerDonnees(d.chemin());
    std::ofstream(d.chemin() + "/donnees/kelvandir.rpt") << "{{#sections}}";
    const Execution e = lancer(d.chemin(),
                               "click Frm_debut.Cmd_Edi\nclick Frm_debut.Cmd_Imp\n"
                               "print Frm_debut.Lbl_inf\nstate Frm_debut.Cmd_Imp\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    EXPECT_NE(e.sortie.find("Frm_debut.Lbl_inf: Modèle illisible : " + d.chemin() +
                            "/donnees/kelvandir.rpt"),
              std::string::npos)
        << e.sortie;
    EXPECT_EQ(e.sortie.find("apercu:"), std::string::npos) << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "Frm_debut.Cmd_Imp: enabled=1 visible=1 checked=- index=-"));
}

TEST(ProgrammeFiche, LigneDeCommande) {
    DossierTemporaire d;
    const int32_t id = preparerDonnees(d.chemin());
    // Without a runtime folder, as on a machine without a session: Qt must not say so.
    const std::string programme =
        "env -u XDG_RUNTIME_DIR ASAN_OPTIONS=detect_leaks=0 '" KELVANDIR_PROGRAMME
        "' --dossier '" +
        d.chemin() + "/donnees' ";
    int code = -1;
    std::string sortie = executer(programme + "--fiche " + std::to_string(id), code);
    const std::string fiche = d.chemin() + "/donnees/fiches/fiche-" + std::to_string(id) + ".pdf";
    EXPECT_EQ(code, 0) << sortie;
    EXPECT_EQ(sortie, "fiche écrite : " + fiche + "\n");
    EXPECT_NE(texteDuPdf(fiche).find("page 1/"), std::string::npos);

    const std::string autre = d.chemin() + "/ailleurs/perso.pdf";
    sortie = executer(
        programme + "--fiche " + std::to_string(id) + " --sortie '" + autre + "' --listes", code);
    EXPECT_EQ(code, 0) << sortie;
    const std::string listes = d.chemin() + "/ailleurs/listes-" + std::to_string(id) + ".pdf";
    EXPECT_EQ(sortie, "fiche écrite : " + autre + "\nlistes de sorts écrites : " + listes + "\n");
    EXPECT_NE(texteDuPdf(listes).find("LISTES DE SORTS DÉTAILLÉES"), std::string::npos);

    sortie = executer(programme + "--fiche 999", code);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(contient(sortie, "Personnage introuvable : 999")) << sortie;
    executer(programme + "--fiche abc", code);
    EXPECT_EQ(code, 2);
}

}  // namespace
