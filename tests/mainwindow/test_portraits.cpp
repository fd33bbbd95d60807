// Portraits: where a character's is found (the one set from the list, then its campaign
// folder), its copy into the data folder, and the list's "Portrait…" and "Fiche de jeu".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/fichiers.h"
#include "mainwindow/fenetre_principale.h"
#include "mainwindow/portraits.h"

namespace fs = std::filesystem;

namespace {

void ecrire(const fs::path& chemin, const std::string& contenu = "image") {
    fs::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary) << contenu;
}

class PortraitsTest : public FenetrePrincipaleTest {
protected:
    fs::path equipes, portraits;
    int32_t id = 0;

    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        equipes = s.chemins.dossierEquipes;
        portraits = s.chemins.dossierPortraits;
        ExecuterSql(s,
                    "insert into persos (nom, prenom, race, profession, niveau, repertoire) "
                    "values ('Dûrval', 'Aëlis', 'Korrim', 'Clerc', 2, ' aelis ')");
        id = static_cast<int32_t>(s.base.dernierNumero());
    }
    std::string portraitDe() {
        const std::optional<fs::path> p = PortraitPersonnage(s, id);
        return p ? fs::relative(*p, s.chemins.dossier).string() : "aucun";
    }
};

}  // namespace

TEST_F(PortraitsTest, ChoisiPuisDossierDeCampagneCasseIgnoree) {
    EXPECT_EQ(portraitDe(), "aucun");
    // A folder of another name, a link and a file of another name give nothing.
    ecrire(equipes / "gentils/Enjeux1/Autre/persp001.jpg");
    ecrire(equipes / "gentils/Enjeux1/Aelis/persp002.jpg");
    ecrire(s.chemins.dossier + "/ailleurs/persp001.jpg");
    fs::create_directories(equipes / "gentils/Enjeux0");
    fs::create_directory_symlink(s.chemins.dossier + "/ailleurs",
                                 equipes / "gentils/Enjeux0/Aelis");
    EXPECT_EQ(portraitDe(), "aucun");
    // In the folder named by `repertoire` (case and blanks ignored): jpg, then png, then tif.
    ecrire(equipes / "gentils/Enjeux1/Aelis/PERSP001.TIF");
    EXPECT_EQ(portraitDe(), "equipes/gentils/Enjeux1/Aelis/PERSP001.TIF");
    ecrire(equipes / "gentils/Enjeux1/Aelis/persp001.Png");
    EXPECT_EQ(portraitDe(), "equipes/gentils/Enjeux1/Aelis/persp001.Png");
    // The first folder of that name in the tree's order: "gentils" before "mechants".
    ecrire(equipes / "mechants/Enjeux0/aelis/persp001.jpg");
    EXPECT_EQ(portraitDe(), "equipes/gentils/Enjeux1/Aelis/persp001.Png");
    // The one set from the list comes first.
    ecrire(portraits / (std::to_string(id) + ".WEBP"));
    EXPECT_EQ(portraitDe(), "portraits/" + std::to_string(id) + ".WEBP");
    // Another character's does not count; an inactive character has no campaign folder.
    fs::remove(portraits / (std::to_string(id) + ".WEBP"));
    ecrire(portraits / (std::to_string(id + 1) + ".png"));
    ExecuterSql(s, "update persos set repertoire = '//' where au_id = ?", {Valeur(id)});
    EXPECT_EQ(portraitDe(), "aucun");
}

TEST_F(PortraitsTest, EnregistrerRemplaceLAncienEtRefuseCeQuiNEstPasUneImage) {
    const fs::path source = s.chemins.dossier + "/photos/Aëlis.JPG";
    ecrire(source, "premier");
    ResultatPortrait r = EnregistrerPortrait(portraits, id, source);
    const fs::path jpg = portraits / (std::to_string(id) + ".jpg");
    EXPECT_TRUE(r.reussi);
    EXPECT_EQ(r.texte, jpg.string());
    EXPECT_EQ(LireFichier(jpg.string()), "premier");
    // A new one replaces it, whatever its extension.
    ecrire(s.chemins.dossier + "/photos/b.png", "second");
    ASSERT_TRUE(EnregistrerPortrait(portraits, id, s.chemins.dossier + "/photos/b.png").reussi);
    const fs::path png = portraits / (std::to_string(id) + ".png");
    EXPECT_FALSE(fs::exists(jpg));
    EXPECT_EQ(LireFichier(png.string()), "second");
    // Choosing the portrait already set keeps it whole.
    ASSERT_TRUE(EnregistrerPortrait(portraits, id, png).reussi);
    EXPECT_EQ(LireFichier(png.string()), "second");
    // Refused, the portrait set stays.
    struct Cas {
        fs::path fichier;
        std::string message;
    };
    ecrire(s.chemins.dossier + "/photos/notes.txt");
    for (const Cas& c :
         {Cas{s.chemins.dossier + "/photos/notes.txt",
              "« notes.txt » n'est pas une image (jpg, jpeg, png, tif, tiff, bmp, gif, webp)."},
          Cas{s.chemins.dossier + "/photos/absente.png",
              "Le fichier « " + s.chemins.dossier + "/photos/absente.png » ne peut pas être lu."},
          Cas{s.chemins.dossier + "/photos", "« photos » n'est pas une image (jpg, jpeg, png, "
                                            "tif, tiff, bmp, gif, webp)."}}) {
        SCOPED_TRACE(c.fichier.string());
        r = EnregistrerPortrait(portraits, id, c.fichier);
        EXPECT_FALSE(r.reussi);
        EXPECT_EQ(r.texte, c.message);
        EXPECT_EQ(LireFichier(png.string()), "second");
    }
    SupprimerPortrait(portraits, id);
    EXPECT_FALSE(PortraitChoisi(portraits, id));
}

TEST_F(PortraitsTest, ListePortraitFicheDeJeuEtSuppression) {
    s.base.fermer();
    int fichesJeu = 0, impressions = 0;
    debut.Pnl_lst.surFicheJeu = [&] { ++fichesJeu; };
    debut.Pnl_lst.surImpression = [&] { ++impressions; };
    debut.Cmd_Edi.Click();
    ASSERT_EQ(debut.Pnl_lst.Lst_Per.ListIndex(), 0);
    debut.Pnl_lst.Cmd_Jeu.Click();
    EXPECT_EQ(fichesJeu, 1);
    EXPECT_EQ(impressions, 0);
    debut.Pnl_lst.Cmd_Jeu.MouseMove();
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Aperçu de la fiche de jeu, la feuille courte pour jouer");

    // A cancelled dialog sets nothing; an answered one copies the image.
    debut.Pnl_lst.Cmd_Portrait.Click();
    EXPECT_EQ(services.dialoguesFichier, (std::vector<std::string>{"Portrait du personnage"}));
    EXPECT_FALSE(PortraitChoisi(portraits, id));
    ecrire(s.chemins.dossier + "/photo.tif", "tif");
    services.fichiers.push_back(s.chemins.dossier + "/photo.tif");
    debut.Pnl_lst.Cmd_Portrait.Click();
    const fs::path copie = portraits / (std::to_string(id) + ".tif");
    EXPECT_EQ(LireFichier(copie.string()), "tif");
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Portrait enregistré : « " + copie.string() + " »");
    // A file that is no image: said in a message box, nothing changed.
    services.fichiers.push_back(s.chemins.dossier + "/notes.txt");
    debut.Pnl_lst.Cmd_Portrait.Click();
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back().texte,
              "« notes.txt » n'est pas une image (jpg, jpeg, png, tif, tiff, bmp, gif, webp).");
    EXPECT_EQ(LireFichier(copie.string()), "tif");

    // The character deleted, its portrait goes with it.
    services.reponses.push_back(ui::Reponse::Oui);
    debut.Pnl_lst.Cmd_ConfSup.Click();
    EXPECT_FALSE(fs::exists(copie));
}
