// The sheet on paper: characters printed with the shipped templates to PDF and read back with
// pdftotext, page by page: every page numbered "page n/N" under the character's name, the
// texts that must be there all there, table headings repeated, fonts embedded; and the preview
// window.
#include <QPrintPreviewWidget>
#include <QTimer>
#include <array>
#include <cstdio>
#include <functional>
#include <sstream>

#include "commun/application_qt.h"
#include "fiche_test.h"
#include "printing/qt/pdf_fiche.h"

namespace {

// The standard output of a command.
std::string sortieDe(const std::string& commande) {
    std::string sortie;
    FILE* p = popen(commande.c_str(), "r");
    if (p == nullptr) return sortie;
    std::array<char, 4096> tampon;
    size_t n;
    while ((n = fread(tampon.data(), 1, tampon.size(), p)) > 0) sortie.append(tampon.data(), n);
    pclose(p);
    return sortie;
}

// The pages of a PDF as text, blanks and line ends made single spaces.
std::vector<std::string> pages(const std::string& pdf) {
    const std::string texte = sortieDe("pdftotext -layout -enc UTF-8 '" + pdf + "' -");
    std::vector<std::string> v(1);
    bool blanc = false;
    for (char c : texte) {
        if (c == '\f') {
            v.emplace_back();
            blanc = false;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            blanc = true;
        } else {
            if (blanc && !v.back().empty()) v.back() += ' ';
            v.back() += c;
            blanc = false;
        }
    }
    if (v.back().empty()) v.pop_back();
    return v;
}

struct Cas {
    const char* nom;
    std::function<void(FicheTest&, Session&)> preparer;
    std::vector<std::string> textes;        // on the sheet, in any page
    std::vector<std::string> textesListes;  // on the detailed lists (option 6)
    size_t pagesMin = 1;
};

}  // namespace

class PdfFicheTest : public FicheTest, public ::testing::WithParamInterface<Cas> {
protected:
    void SetUp() override {
        kelvandir::ui::essai::applicationQt();
        FicheTest::SetUp();
        ASSERT_TRUE(PreparerModeles(s.chemins.dossier, {KELVANDIR_SOURCES "/data"}).empty());
    }
};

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
};

}  // namespace

TEST_P(PdfFicheTest, ChaquePageNumeroteeRienNeManque) {
    const Cas& c = GetParam();
    ExecuterSql(s, "update persos set sorts = ?, portions = 'B!' where au_id = ?",
                {Valeur("Détection de l'essence!"), Valeur(s.PersoId)});
    if (c.preparer) c.preparer(*this, s);
    const PreparationImpression p = PreparerImpression(s, s.Opt[6]);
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
}

INSTANTIATE_TEST_SUITE_P(Fiches, PdfFicheTest, ::testing::ValuesIn(cas),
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
