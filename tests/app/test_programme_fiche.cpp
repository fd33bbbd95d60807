// End to end: the character sheets of the real program, the full one and the play sheet, from
// "Imprimer" and "Fiche de jeu" in automation mode and from the command line, read back with
// pdftotext, their portraits with pdfimages.
#include <gtest/gtest.h>

#include <algorithm>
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
    // copy_file with default options fails if the destination already exists, so this is called
    // once for each fresh folder.
    fs::create_directories(dossier + "/donnees");
    fs::copy_file(KELVANDIR_BASE_LIVREE, dossier + "/donnees/kelvandir.db");
    Base b;
    // EXPECT, not ASSERT: gtest's ASSERT needs a void function, and this one returns the id.
    EXPECT_TRUE(b.ouvrirFichier(dossier + "/donnees/kelvandir.db"));
    // The accented names let the PDF checks test UTF-8. The sheet is expected to print them as
    // first name then surname, "Aëlis Dûrval".
    EXPECT_TRUE(b.executer(
        "insert into persos (nom, prenom, race, profession, niveau, sexe, notes) values "
        "('Dûrval', 'Aëlis', 'Vandrien', 'Guerrier', 3, -1, 'Une note.')"));
    // The tests build the file names fiche-<id>.pdf, listes-<id>.pdf and jeu-<id>.pdf from this
    // value.
    return static_cast<int32_t>(b.dernierNumero());
}

// Runs a shell command with standard error merged into the captured text. Reads in 4096-byte
// chunks until fread returns 0.
std::string executer(const std::string& commande, int& code) {
    std::string sortie;
    FILE* p = popen((commande + " 2>&1").c_str(), "r");
    // If popen fails, `code` is left untouched, so callers set it beforehand.
    if (p == nullptr) return sortie;
    std::array<char, 4096> tampon;
    size_t n;
    while ((n = fread(tampon.data(), 1, tampon.size(), p)) > 0) sortie.append(tampon.data(), n);
    const int statut = pclose(p);
    // A child ended by a signal is reported as -1 rather than an exit status.
    code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    return sortie;
}

std::string texteDuPdf(const std::string& pdf) {
    int code = 0;
    // "-" sends the text to standard output; the exit code is ignored. A missing or broken file
    // yields only the tool's merged error text, so the searches that follow fail.
    return executer("pdftotext -layout -enc UTF-8 '" + pdf + "' -", code);
}

// The image lines of `pdfimages -list` (its two heading lines left out).
int imagesDuPdf(const std::string& pdf) {
    int code = 0;
    const std::string liste = executer("pdfimages -list '" + pdf + "'", code);
    // For example, one image gives two heading lines plus one row, so 3 newlines - 2 = 1. If the
    // tool prints nothing, the result is -2.
    return static_cast<int>(std::count(liste.begin(), liste.end(), '\n')) - 2;
}

// A PNG of 2 × 4 pixels.
void ecrirePng(const std::string& chemin) {
    static const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04, 0x08, 0x02, 0x00, 0x00,
        0x00, 0x2b, 0x8d, 0x79, 0x6e, 0x00, 0x00, 0x00, 0x09, 0x70, 0x48, 0x59, 0x73, 0x00,
        0x00, 0x0e, 0xc4, 0x00, 0x00, 0x0e, 0xc4, 0x01, 0x95, 0x2b, 0x0e, 0x1b, 0x00, 0x00,
        0x00, 0x14, 0x49, 0x44, 0x41, 0x54, 0x08, 0x99, 0x63, 0xac, 0x08, 0xd0, 0x60, 0x60,
        0x60, 0x60, 0x62, 0x60, 0x60, 0xc0, 0xa0, 0x00, 0x19, 0x3c, 0x00, 0xf8, 0x13, 0xb0,
        0xc0, 0x33, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // Binary mode writes the bytes unchanged.
    std::ofstream(chemin, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
}

// Chk_opt(6) is set between two Cmd_Opt clicks, then the only stored character is edited and
// printed. Both previews are expected, named with the id, and Cmd_Imp and Cmd_Has are expected
// enabled again afterwards.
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
    // The broken template is written before the program starts. The test expects this file, not a
    // fresh copy, to be the one read.
    std::ofstream(d.chemin() + "/donnees/kelvandir.rpt") << "{{#sections}}";
    const Execution e = lancer(d.chemin(),
                               "click Frm_debut.Cmd_Edi\nclick Frm_debut.Cmd_Imp\n"
                               "print Frm_debut.Lbl_inf\nstate Frm_debut.Cmd_Imp\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    EXPECT_NE(e.sortie.find("Frm_debut.Lbl_inf: Modèle illisible : " + d.chemin() +
                            "/donnees/kelvandir.rpt"),
              std::string::npos)
        << e.sortie;
    // No preview is announced, and Cmd_Imp is expected enabled again.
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

    // The program must create the "ailleurs" folder itself. With --listes, the lists file is
    // written beside the --sortie file, as listes-<id>.pdf.
    const std::string autre = d.chemin() + "/ailleurs/perso.pdf";
    sortie = executer(
        programme + "--fiche " + std::to_string(id) + " --sortie '" + autre + "' --listes", code);
    EXPECT_EQ(code, 0) << sortie;
    const std::string listes = d.chemin() + "/ailleurs/listes-" + std::to_string(id) + ".pdf";
    EXPECT_EQ(sortie, "fiche écrite : " + autre + "\nlistes de sorts écrites : " + listes + "\n");
    EXPECT_NE(texteDuPdf(listes).find("LISTES DE SORTS DÉTAILLÉES"), std::string::npos);

    // An unknown id exits with 1; an id that is not a number exits with 2.
    sortie = executer(programme + "--fiche 999", code);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(contient(sortie, "Personnage introuvable : 999")) << sortie;
    executer(programme + "--fiche abc", code);
    EXPECT_EQ(code, 2);
}

}  // namespace

namespace {

// The queued answer feeds the portrait's file dialog; the image is then expected under
// portraits/<id>.png. Cmd_Jeu and then Cmd_Imp each announce a preview.
TEST(ProgrammeFiche, FicheDeJeuEtPortraitDepuisLaListe) {
    DossierTemporaire d;
    const int32_t id = preparerDonnees(d.chemin());
    const std::string n = std::to_string(id);
    const std::string image = d.chemin() + "/photo.png";
    ecrirePng(image);
    const std::string portrait = d.chemin() + "/donnees/portraits/" + n + ".png";
    const std::string jeu = d.chemin() + "/donnees/fiches/jeu-" + n + ".pdf";
    const Execution e =
        lancer(d.chemin(), "click Frm_debut.Cmd_Edi\nanswer \"" + image +
                               "\"\nclick Frm_debut.Cmd_Portrait\nprint Frm_debut.Lbl_inf\n"
                               "click Frm_debut.Cmd_Jeu\nstate Frm_debut.Cmd_Jeu\n"
                               "click Frm_debut.Cmd_Imp\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    for (const std::string& ligne :
         {std::string("fichier: Portrait du personnage"),
          "Frm_debut.Lbl_inf: Portrait enregistré : « " + portrait + " »",
          "apercu: Aperçu avant impression fiche de jeu " + jeu,
          std::string("Frm_debut.Cmd_Jeu: enabled=1 visible=1 checked=- index=-"),
          "apercu: Aperçu avant impression feuille de personnage " + d.chemin() +
              "/donnees/fiches/fiche-" + n + ".pdf"})
        EXPECT_TRUE(contient(e.sortie, ligne)) << ligne << "\n" << e.sortie;
    const std::string texte = texteDuPdf(jeu);
    EXPECT_NE(texte.find("FICHE DE JEU"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Aëlis Dûrval"), std::string::npos) << texte;
    // The portrait on both sheets, and the play sheet's template copied at start.
    EXPECT_EQ(imagesDuPdf(jeu), 1);
    EXPECT_EQ(imagesDuPdf(d.chemin() + "/donnees/fiches/fiche-" + n + ".pdf"), 1);
    EXPECT_TRUE(fs::exists(d.chemin() + "/donnees/jeu.rpt"));
}

TEST(ProgrammeFiche, PortraitIllisibleLaisseDeCoteLaFicheSImprime) {
    DossierTemporaire d;
    const int32_t id = preparerDonnees(d.chemin());
    const std::string n = std::to_string(id);
    {
        Base b;
        ASSERT_TRUE(b.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db"));
        ASSERT_TRUE(b.executer("update persos set repertoire = 'aelis' where au_id = ?",
                               {Valeur(id)}));
    }
    // The file the test expects the program to read for a character whose repertoire is "aelis".
    // It holds text, not an image.
    const std::string casse = d.chemin() + "/donnees/equipes/gentils/Enjeux1/aelis/persp001.jpg";
    fs::create_directories(fs::path(casse).parent_path());
    std::ofstream(casse) << "pas une image";
    const Execution e = lancer(d.chemin(),
                               "click Frm_debut.Cmd_Edi\nclick Frm_debut.Cmd_Jeu\n"
                               "print Frm_debut.Lbl_inf\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    const std::string jeu = d.chemin() + "/donnees/fiches/jeu-" + n + ".pdf";
    EXPECT_TRUE(contient(e.sortie, "Frm_debut.Lbl_inf: Portrait illisible, laissé de côté : " +
                                       casse))
        << e.sortie;
    EXPECT_TRUE(contient(e.sortie, "apercu: Aperçu avant impression fiche de jeu " + jeu))
        << e.sortie;
    // The unreadable portrait is left out, yet the play sheet is still written, with no image at
    // all.
    EXPECT_EQ(imagesDuPdf(jeu), 0);

    // The command line: the note on standard error, the sheet written all the same.
    const std::string programme = "ASAN_OPTIONS=detect_leaks=0 '" KELVANDIR_PROGRAMME
                                  "' --dossier '" +
                                  d.chemin() + "/donnees' --fiche " + n;
    int code = -1;
    // --modele jeu selects the play sheet. An unknown model name exits with 2.
    const std::string sortie = executer(programme + " --modele jeu", code);
    EXPECT_EQ(code, 0) << sortie;
    EXPECT_TRUE(contient(sortie, "Portrait illisible, laissé de côté : " + casse)) << sortie;
    EXPECT_TRUE(contient(sortie, jeu)) << sortie;
    EXPECT_NE(texteDuPdf(jeu).find("FICHE DE JEU"), std::string::npos);
    executer(programme + " --modele autre", code);
    EXPECT_EQ(code, 2);
}

}  // namespace
