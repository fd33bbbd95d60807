// The sheet on paper: characters printed with the shipped templates, the full sheet and the
// play sheet, to PDF and read back with pdftotext, page by page: every page numbered "page n/N"
// under the character's name, the texts that must be there all there, the play sheet within its
// pages, table headings repeated, fonts embedded; portraits read back with pdfimages; and the
// preview window.
#include <QImage>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <fstream>
#include <functional>
#include <sstream>

#include "commun/application_qt.h"
#include "fiche_test.h"
#include "pdf_texte.h"
#include "printing/fiche_jeu.h"
#include "printing/qt/pdf_fiche.h"

namespace {

struct Cas {
    const char* nom;
    std::function<void(FicheTest&, Session&)> preparer;
    std::vector<std::string> textes;        // on the sheet, in any page
    std::vector<std::string> textesListes;  // on the detailed lists (option 6)
    size_t pagesMin = 1;
    ModeleFiche modele = ModeleFiche::complet;
    size_t pagesMax = 99;
};

// A failing case is named by its name, not its bytes.
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

}  // namespace

// The printing character with Qt running and the shipped templates in its data folder.
template <typename CasT>
class FicheQtTest : public FicheTest, public ::testing::WithParamInterface<CasT> {
protected:
    void SetUp() override {
        kelvandir::ui::essai::applicationQt();
        FicheTest::SetUp();
        ASSERT_TRUE(PreparerModeles(s.chemins.dossier, {KELVANDIR_SOURCES "/data"}).empty());
    }
};

using PdfFicheTest = FicheQtTest<Cas>;

namespace {

void notesLongues(FicheTest&, Session& s) {
    std::string notes;
    for (int i = 1; i <= 150; ++i) notes += "Note numéro " + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 120; ++i) notes += "mot" + std::to_string(i) + " ";
    ExecuterSql(s, "update persos set notes = ? where au_id = ?",
                {Valeur(notes), Valeur(s.PersoId)});
}

void vingtLangues(FicheTest&, Session& s) {
    std::string langues;
    for (int i = 1; i <= 20; ++i)
        langues += "Langue" + std::to_string(i) + "/" + std::to_string(i % 11) + "/3/";
    ExecuterSql(s, "update persos set nblan = 20, langues = ? where au_id = ?",
                {Valeur(langues), Valeur(s.PersoId)});
}

void personnageVide(FicheTest&, Session& s) {
    ExecuterSql(s, "insert into persos (nom, niveau) values ('Vide', 0)");
    s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
}

void lanceurNiveau50(FicheTest&, Session& s) {
    Recordset listes = s.base.ouvrir("select distinct liste from sorts order by liste limit 14");
    std::string sorts, portions;
    for (listes.premier(); !listes.fin(); listes.suivant()) {
        sorts += listes.texte("liste") + "/";
        portions += "E/";
    }
    sorts.back() = '!';
    portions.back() = '!';
    ExecuterSql(s,
                "update persos set niveau = 50, sorts = ?, portions = ?, profession = 'Magicien' "
                "where au_id = ?",
                {Valeur(sorts), Valeur(portions), Valeur(s.PersoId)});
    ExecuterSql(s, "update carac set DM = 30, nor = 78 where aut = ?", {Valeur(s.PersoId)});
    for (int i = 0; i < 40; ++i)
        ExecuterSql(s, "insert into equip_perso values (?, ?, 1, 'sac', 0, 1, 0)",
                    {Valeur("Objet " + std::to_string(i)), Valeur(s.PersoId)});
    s.Opt[6] = true;
}

// A fighter of `niveau` with ranks in `competences` skills and in seven weapons, owning
// `objets` items (three of them weapons) and speaking `langues` languages.
std::function<void(FicheTest&, Session&)> guerrier(int niveau, int competences, int objets,
                                                   int langues) {
    return [=](FicheTest&, Session& s) {
        const Valeur id(s.PersoId);
        ExecuterSql(s, "update persos set niveau = ?, sorts = '', portions = '' where au_id = ?",
                    {Valeur(niveau), id});
        ExecuterSql(s,
                    "update carac set DM = 4, nor = 20 where aut = ? and rowid in (select rowid "
                    "from carac where aut = ? order by rowid limit ?)",
                    {id, id, Valeur(competences)});
        for (const char* arme : {"Dague", "Epée longue", "Arc long", "Fronde", "Hallebarde",
                                 "Masse de guerre", "Epée à deux mains"})
            ExecuterSql(s,
                        "insert into carac (aut, lib, typ, DM, nor, car, niv) "
                        "values (?, ?, 'arm', ?, ?, 10, 3)",
                        {id, Valeur(arme), Valeur(niveau / 2 + 1), Valeur(30)});
        for (int i = 0; i < objets; ++i) {
            const std::string nom = i == 0   ? "Dague"
                                    : i == 1 ? "Arc long"
                                    : i == 2 ? "Cimeterre"
                                             : "Objet " + std::to_string(i);
            ExecuterSql(s, "insert into equip_perso values (?, ?, 1, ' ', 1, 1.5, 0)",
                        {Valeur(nom), id});
        }
        std::string texte;
        for (int i = 1; i <= langues; ++i) texte += "Langue" + std::to_string(i) + "/6/5/";
        ExecuterSql(s, "update persos set nblan = ?, langues = ? where au_id = ?",
                    {Valeur(langues), Valeur(texte), id});
    };
}

// The level-50 caster with every bolt, thirty languages and sixty items.
void lanceurJeu(FicheTest& f, Session& s) {
    lanceurNiveau50(f, s);
    std::string langues;
    for (int i = 1; i <= 30; ++i) langues += "Langue" + std::to_string(i) + "/6/5/";
    ExecuterSql(s,
                "update persos set nblan = 30, langues = ?, dirsorts = '5/5/5/5/5/5/5/5/5/5/5!' "
                "where au_id = ?",
                {Valeur(langues), Valeur(s.PersoId)});
    for (int i = 40; i < 60; ++i)
        ExecuterSql(s, "insert into equip_perso values (?, ?, 1, 'sac', 0, 1, 0)",
                    {Valeur("Objet " + std::to_string(i)), Valeur(s.PersoId)});
}

void surcharge(FicheTest&, Session& s) {
    ExecuterSql(s, "insert into equip_perso values ('Enclume', ?, 1, ' ', 0, 50, 0)",
                {Valeur(s.PersoId)});
}

const Cas cas[] = {
    {"PersonnageVideNiveau0",
     personnageVide,
     {"Vide", "COMPETENCES", "Capacité Max. transportable par perso 0 Kgs"},
     {}},
    {"NomsAccentues",
     nullptr,
     {"Aëlis Dûrval", "Essai", "Guerrier", "Essence", "CO 95 98 9,0 +15 +01 00 +16",
      "RP 60 70 X 00 +07 00 +07", "Née au col.", "Cherche son frère.", "Détection de l'essence",
      "MAÎTRISE DE SOI", "Chemise de mailles ( TA 13 )"},
     {}},
    {"NotesTresLongues",
     notesLongues,
     {"Note numéro 1 ", "Note numéro 150", "mot1 ", "mot120"},
     {},
     2},
    {"VingtLangues", vingtLangues, {"Langue1 ", "Langue19 8 3", "Langue20 9 3"}, {}},
    {"LanceurNiveau50",
     lanceurNiveau50,
     {"Objet 39", "COMPETENCES"},
     {"LISTES DE SORTS DÉTAILLÉES", "Sort"},
     3},
    // The play sheet: two pages at most for a fighter, three for a caster.
    {"JeuGuerrierNiveau1",
     guerrier(1, 12, 12, 3),
     {"FICHE DE JEU", "Aëlis Dûrval", "Essai · Guerrier · Essence · niveau 1",
      "Constitution (CO) 95 98 +16", "Empathie (EM) 20 40 +05", "120 / 150",
      "Arme Catégorie Rangs BO", "Dague Tranchante 1 Main 1 43 possédée",
      "Cimeterre Tranchante 1 Main — — possédée",
      "compétences non développées ne sont pas listées", "Langue3 6 5",
      "Charge 18 kg pour une capacité de 41,6 kg"},
     {},
     1,
     ModeleFiche::jeu,
     2},
    {"JeuGuerrierNiveau12",
     guerrier(12, 60, 40, 8),
     {"Arc long Arcs 7 76 possédée", "Epée à deux mains 2 Mains 7 76", "Objet 39",
      "Langue8 6 5"},
     {},
     1,
     ModeleFiche::jeu,
     2},
    {"JeuLanceurNiveau50",
     lanceurJeu,
     {"Objet 59", "Langue30 6 5", "Eclair de Plasma 5", "Listes de sorts", "E 50"},
     {"LISTES DE SORTS DÉTAILLÉES"},
     1,
     ModeleFiche::jeu,
     3},
    {"JeuPersonnageVideNiveau0",
     personnageVide,
     {"Vide", "niveau 0", "Constitution (CO) 0 0 -25", "Aucune compétence développée.",
      "Aucun objet.", "Charge 0 kg pour une capacité de 0 kg"},
     {},
     1,
     ModeleFiche::jeu,
     1},
    {"JeuSurcharge",
     surcharge,
     {"⚠ SURCHARGE : 50 kg portés pour 41,6 kg au plus"},
     {},
     1,
     ModeleFiche::jeu,
     2},
};

}  // namespace

TEST_P(PdfFicheTest, ChaquePageNumeroteeRienNeManque) {
    const Cas& c = GetParam();
    ExecuterSql(s, "update persos set sorts = ?, portions = 'B!' where au_id = ?",
                {Valeur("Détection de l'essence!"), Valeur(s.PersoId)});
    if (c.preparer) c.preparer(*this, s);
    const PreparationImpression p =
        PreparerImpression(s, DemandeImpression{c.modele, s.Opt[6], std::nullopt});
    ASSERT_EQ(p.erreur, "");
    ASSERT_EQ(p.documents.size(), s.Opt[6] ? 2u : 1u);
    size_t total = 0;
    for (const DocumentFiche& d : p.documents) {
        SCOPED_TRACE(d.fichier);
        ASSERT_EQ(fiche_qt::EcrirePdf(d), "");
        const std::vector<std::string> v = pages(d.fichier);
        ASSERT_FALSE(v.empty());
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string numero =
                "page " + std::to_string(i + 1) + "/" + std::to_string(v.size());
            EXPECT_NE(v[i].find(numero), std::string::npos) << v[i];
            EXPECT_NE(v[i].find(d.pied), std::string::npos) << v[i];
        }
        std::string tout;
        for (const std::string& page : v) tout += page + " ";
        const bool listes = d.titre == TitreApercuListes;
        for (const std::string& t : listes ? c.textesListes : c.textes)
            EXPECT_NE(tout.find(t), std::string::npos) << t << "\n" << tout;
        if (listes) {
            // The lists' heading is on every page of their table.
            for (const std::string& page : v)
                EXPECT_NE(page.find("Sort Description"), std::string::npos) << page;
        } else {
            total = v.size();
        }
        // Every font is embedded: pdffonts says "yes" in its "emb" column for each.
        std::istringstream polices(sortieDe("pdffonts '" + d.fichier + "'"));
        std::string ligne;
        int nombre = 0;
        for (int n = 0; std::getline(polices, ligne); ++n) {
            if (n < 2) continue;  // its two heading lines
            ++nombre;
            EXPECT_NE(ligne.find(" yes "), std::string::npos) << ligne;
        }
        EXPECT_GE(nombre, 2);
    }
    EXPECT_GE(total, c.pagesMin);
    EXPECT_LE(total, c.pagesMax);
}

INSTANTIATE_TEST_SUITE_P(Fiches, PdfFicheTest, ::testing::ValuesIn(cas),
                         [](const auto& info) { return std::string(info.param.nom); });

namespace {

struct CasPortrait {
    const char* nom;
    const char* fichier;  // made in the test's folder
    int largeur, hauteur;  // 0: a file that is no image
};

void PrintTo(const CasPortrait& c, std::ostream* os) { *os << c.nom; }

const CasPortrait casPortraits[] = {
    {"Haut", "haut.png", 300, 600},
    {"Large", "large.jpg", 800, 200},
    {"Tiff", "PERSP001.TIF", 400, 500},
    {"Casse", "casse.jpg", 0, 0},
};

}  // namespace

using PortraitTest = FicheQtTest<CasPortrait>;

// Both sheets draw a readable portrait once, on page 1, fitted in its box with its proportions
// kept (pdfimages gives its pixels and their density as drawn); an image that cannot be read is
// refused by the reader, and the sheet printed without it has no image.
TEST_P(PortraitTest, DansSonCadreSurLesDeuxFiches) {
    const CasPortrait& c = GetParam();
    const std::string fichier = t.dossier.fichier(c.fichier);
    if (c.largeur > 0) {
        QImage image(c.largeur, c.hauteur, QImage::Format_RGB32);
        image.fill(QColor(120, 80, 40));
        ASSERT_TRUE(image.save(QString::fromStdString(fichier)));
    } else {
        std::ofstream(fichier) << "pas une image";
    }
    const std::optional<PortraitFiche> portrait = fiche_qt::LirePortrait(fichier);
    ASSERT_EQ(portrait.has_value(), c.largeur > 0);
    for (ModeleFiche modele : {ModeleFiche::complet, ModeleFiche::jeu}) {
        SCOPED_TRACE(modele == ModeleFiche::jeu ? "jeu" : "complet");
        const PreparationImpression p =
            PreparerImpression(s, DemandeImpression{modele, false, portrait});
        ASSERT_EQ(p.documents.size(), 1u);
        ASSERT_EQ(fiche_qt::EcrirePdf(p.documents[0]), "");
        const std::vector<ImagePdf> images = imagesDuPdf(p.documents[0].fichier);
        if (!portrait) {
            EXPECT_TRUE(images.empty());
            continue;
        }
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].page, 1);
        const auto [l, h] = AjusterAuCadre(c.largeur, c.hauteur, LargeurCadrePortrait,
                                           HauteurCadrePortrait);
        // Drawn size in pixels at 96 dpi, within a pixel of the box's fit.
        EXPECT_NEAR(images[0].largeur / images[0].ppiX * 96, l, 1.5);
        EXPECT_NEAR(images[0].hauteur / images[0].ppiY * 96, h, 1.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Portraits, PortraitTest, ::testing::ValuesIn(casPortraits),
                         [](const auto& info) { return std::string(info.param.nom); });

// The preview window: its title, full screen, the document's pages in it; closed by the test as
// soon as it shows.
TEST(MontrerApercu, FenetreTitreeAvecLesPagesDuDocument) {
    kelvandir::ui::essai::applicationQt();
    std::string corps;
    for (int i = 0; i < 150; ++i) corps += "<p>Ligne " + std::to_string(i) + "</p>";
    const DocumentFiche d{TitreApercuListes, corps, "Aëlis Dûrval", ""};
    QString titre;
    int pages = 0;
    bool plein = false;
    QTimer attente;
    QObject::connect(&attente, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr) return;
        titre = w->windowTitle();
        plein = w->windowState().testFlag(Qt::WindowMaximized);
        if (auto* vue = w->findChild<QPrintPreviewWidget*>()) pages = vue->pageCount();
        w->close();
    });
    attente.start(20);
    fiche_qt::MontrerApercu(d);
    EXPECT_EQ(titre.toStdString(), "Aperçu avant impression listes de sorts détaillées");
    EXPECT_TRUE(plein);
    EXPECT_GE(pages, 2);
}
