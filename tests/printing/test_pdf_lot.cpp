// Sheets in one PDF laid out on several threads: the same pages with the same words in the same
// order as laid out one after the other on one thread, and as each sheet printed alone; the
// portrait drawn in both; a batch with no sheet refused.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <tuple>

#include "commun/application_qt.h"
#include "fiche_test.h"
#include "pdf_texte.h"
#include "printing/qt/pdf_fiche.h"

namespace {

class PdfLotTest : public FicheTest {
protected:
    void SetUp() override {
        kelvandir::ui::essai::applicationQt();
        FicheTest::SetUp();
        ASSERT_TRUE(PreparerModeles(s.chemins.dossier, {KELVANDIR_SOURCES "/data"}).empty());
    }

    // The sheet of the fixture's character, then of a second one with long notes (several
    // pages), the play sheet with a portrait, a character with almost nothing, and a page of
    // free HTML.
    std::vector<DocumentFiche> documents() {
        std::vector<DocumentFiche> v;
        auto ajouter = [&](ModeleFiche modele, std::optional<PortraitFiche> portrait) {
            PreparationImpression p =
                PreparerImpression(s, DemandeImpression{modele, false, portrait});
            EXPECT_EQ(p.erreur, "");
            if (!p.documents.empty()) v.push_back(std::move(p.documents.front()));
        };
        ajouter(ModeleFiche::complet, std::nullopt);
        std::string notes;
        for (int i = 1; i <= 200; ++i) notes += "Note numéro " + std::to_string(i) + "\r\n";
        ExecuterSql(s, "update persos set notes = ?, nom = 'Second' where au_id = ?",
                    {Valeur(notes), Valeur(s.PersoId)});
        ajouter(ModeleFiche::complet, std::nullopt);
        const std::string image = t.dossier.fichier("portrait.png");
        QImage portrait(300, 400, QImage::Format_RGB32);
        portrait.fill(QColor(40, 90, 160));
        EXPECT_TRUE(portrait.save(QString::fromStdString(image)));
        ajouter(ModeleFiche::jeu, fiche_qt::LirePortrait(image));
        ExecuterSql(s, "insert into persos (nom, niveau) values ('Vide', 0)");
        s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
        ajouter(ModeleFiche::complet, std::nullopt);
        // What a template edited by hand may hold: justified and underlined text, borders.
        std::string justifie;
        for (int i = 0; i < 40; ++i) justifie += "Un texte justifié sur toute la largeur. ";
        v.push_back({"Libre",
                     "<p align=\"justify\">" + justifie + "</p><p><u>souligné</u> <s>barré</s></p>"
                     "<table border=\"1\" cellpadding=\"3\"><tr><td bgcolor=\"#e0d0c0\">une"
                     "</td><td>case</td></tr></table>",
                     "Libre", t.dossier.fichier("libre.pdf"), ""});
        return v;
    }
};

// The words of a PDF with their boxes, as pdftotext -bbox gives them, in the order of their
// texts and places (the pages' texts are compared apart).
struct Mot {
    std::string texte;
    double xMin, yMin, xMax, yMax;
};

std::vector<Mot> mots(const std::string& pdf) {
    const std::string sortie = sortieDe("pdftotext -bbox -enc UTF-8 '" + pdf + "' -");
    static const std::regex mot(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<)re");
    std::vector<Mot> v;
    for (auto i = std::sregex_iterator(sortie.begin(), sortie.end(), mot);
         i != std::sregex_iterator(); ++i) {
        const std::smatch& m = *i;
        v.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    std::sort(v.begin(), v.end(), [](const Mot& a, const Mot& b) {
        return std::tie(a.texte, a.xMin, a.yMin) < std::tie(b.texte, b.xMin, b.yMin);
    });
    return v;
}

}  // namespace

TEST_F(PdfLotTest, PlusieursFilsMemesPagesQueSeulEtQueChaqueFiche) {
    const std::vector<DocumentFiche> docs = documents();
    ASSERT_EQ(docs.size(), 5u);
    std::vector<std::string> seules;
    for (const DocumentFiche& d : docs) {
        ASSERT_EQ(fiche_qt::EcrirePdf(d), "");
        for (const std::string& page : pages(d.fichier)) seules.push_back(page);
    }
    ASSERT_GT(seules.size(), docs.size());  // a sheet over several pages

    const std::string unFil = t.dossier.fichier("un.pdf");
    ASSERT_EQ(fiche_qt::EcrirePdfLot(docs, unFil, 1), "");
    EXPECT_EQ(pages(unFil), seules);
    const std::vector<Mot> reference = mots(unFil);
    ASSERT_FALSE(reference.empty());
    for (int fils : {2, 3}) {
        SCOPED_TRACE(fils);
        const std::string fichier = t.dossier.fichier(std::to_string(fils) + ".pdf");
        ASSERT_EQ(fiche_qt::EcrirePdfLot(docs, fichier, fils), "");
        EXPECT_EQ(pages(fichier), seules);
        // Each word where it was: the text is shaped again when the laid-out pages are painted,
        // from the baseline it was laid out on.
        const std::vector<Mot> v = mots(fichier);
        ASSERT_EQ(v.size(), reference.size());
        for (size_t i = 0; i < v.size(); ++i) {
            const Mot& a = reference[i];
            const Mot& b = v[i];
            ASSERT_EQ(b.texte, a.texte) << i;
            EXPECT_LT(std::abs(b.xMin - a.xMin) + std::abs(b.xMax - a.xMax), 0.01) << a.texte;
            EXPECT_LT(std::abs(b.yMin - a.yMin) + std::abs(b.yMax - a.yMax), 0.01) << a.texte;
        }
        // Every page drawn alike, to the pixel: backgrounds, rules, underlines, the portrait.
        EXPECT_EQ(sortieDe("pdftoppm -r 50 '" + fichier + "' | md5sum"),
                  sortieDe("pdftoppm -r 50 '" + unFil + "' | md5sum"));
        // The play sheet's portrait, drawn once at the same size.
        const std::vector<ImagePdf> images = imagesDuPdf(fichier);
        const std::vector<ImagePdf> attendues = imagesDuPdf(unFil);
        ASSERT_EQ(attendues.size(), 1u);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].page, attendues[0].page);
        EXPECT_EQ(images[0].largeur, attendues[0].largeur);
        EXPECT_NEAR(images[0].ppiX, attendues[0].ppiX, 0.5);
    }
}

// The sheets are given one at a time, each laid out while the next is prepared; none at all
// is refused without writing a file.
TEST_F(PdfLotTest, FichesDonneesUneAUneEtLotVide) {
    const std::vector<DocumentFiche> docs = documents();
    const std::string fichier = t.dossier.fichier("lot.pdf");
    {
        fiche_qt::LotPdf lot(2);
        for (const DocumentFiche& d : docs) lot.ajouter(d);
        ASSERT_EQ(lot.ecrire(fichier), "");
    }
    const std::string reference = t.dossier.fichier("reference.pdf");
    ASSERT_EQ(fiche_qt::EcrirePdfLot(docs, reference, 1), "");
    EXPECT_EQ(pages(fichier), pages(reference));

    for (int fils : {1, 2}) {
        const std::string vide = t.dossier.fichier("vide" + std::to_string(fils) + ".pdf");
        fiche_qt::LotPdf lot(fils);
        EXPECT_EQ(lot.ecrire(vide), "Impossible d'écrire les fiches : " + vide);
        EXPECT_FALSE(std::filesystem::exists(vide));
    }
}
