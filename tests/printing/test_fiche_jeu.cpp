// The play sheet's keys: its layout rules (boxes, two columns, the portrait's box, a trained
// skill), then what a character's print gives them: the weapons block, the trained skills and
// the count of the others, the overload, the figures shared with the full sheet.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/texte.h"
#include "fiche_test.h"
#include "printing/fiche_jeu.h"

namespace {

const std::string V = "☐";
const std::string X = "☒";

std::string fois(const std::string& c, int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += c;
    return t;
}

TEST(GroupesDeCases, DixParGroupeLesPerdusCochesALaFin) {
    struct Cas {
        int total, perdus;
        std::vector<std::string> groupes;
    };
    for (const Cas& c : {
             Cas{12, 3, {fois(V, 9) + X, fois(X, 2)}},
             Cas{10, 0, {fois(V, 10)}},
             Cas{3, 9, {fois(X, 3)}},    // more lost than there are: all ticked
             Cas{3, -4, {fois(V, 3)}},   // hit points above the maximum: none ticked
             Cas{0, 0, {}},
             Cas{-5, 0, {}},
             Cas{CasesMax + 1, 0, {}},  // no boxes rather than pages of them
         }) {
        SCOPED_TRACE(std::to_string(c.total) + " " + std::to_string(c.perdus));
        EXPECT_EQ(GroupesDeCases(c.total, c.perdus), c.groupes);
    }
    EXPECT_EQ(GroupesDeCases(CasesMax, 0).size(), static_cast<size_t>(CasesMax / 10));
}

TEST(DeuxColonnes, CoupeAuMilieuSansTitreOrphelin) {
    // Each case: the category of each skill in order, then the two columns written as
    // "#Cat" for a heading ("#Cat+" when it goes on), the skill's index otherwise.
    struct Cas {
        const char* nom;
        std::vector<std::string> categories;
        std::string gauche, droite;
    };
    auto ecrire = [](const std::vector<EntreeColonne>& c) {
        std::string t;
        for (const EntreeColonne& e : c)
            t += e.categorie ? "#" + e.nom + (e.suite ? "+" : "") + " "
                             : std::to_string(e.competence) + " ";
        return t;
    };
    for (const Cas& c : {
             Cas{"vide", {}, "", ""},
             Cas{"une seule", {"A"}, "#A 0 ", ""},
             Cas{"categorie coupee", {"A", "A", "A", "A"}, "#A 0 1 ", "#A+ 2 3 "},
             Cas{"titre en pied garde sa ligne", {"A", "B", "B", "B"}, "#A 0 #B 1 ", "#B+ 2 3 "},
             Cas{"coupe entre deux", {"A", "A", "B", "B"}, "#A 0 1 ", "#B 2 3 "},
         }) {
        SCOPED_TRACE(c.nom);
        std::vector<CompetenceFiche> competences(c.categories.size());
        std::vector<const CompetenceFiche*> pointeurs;
        for (size_t i = 0; i < c.categories.size(); ++i) {
            competences[i].categorie = c.categories[i];
            pointeurs.push_back(&competences[i]);
        }
        const auto colonnes = DeuxColonnes(pointeurs);
        EXPECT_EQ(ecrire(colonnes[0]), c.gauche);
        EXPECT_EQ(ecrire(colonnes[1]), c.droite);
    }
}

TEST(AjusterAuCadre, ProportionsGardeesDansLaBoite) {
    struct Cas {
        const char* nom;
        int l, h;
        std::pair<int, int> taille;
    };
    for (const Cas& c : {
             Cas{"haute", 300, 600, {87, 174}},
             Cas{"large", 800, 200, {136, 34}},
             Cas{"petite grandie", 10, 10, {136, 136}},
             Cas{"proportions du cadre", 68, 87, {136, 174}},
             Cas{"fil", 100000, 1, {136, 1}},
             Cas{"geante", 2000000000, 2000000000, {136, 136}},
             Cas{"vide", 0, 50, {0, 0}},
         }) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(AjusterAuCadre(c.l, c.h, LargeurCadrePortrait, HauteurCadrePortrait), c.taille);
    }
}

TEST(CompetenceDeveloppee, RangBonusOuValeurAuDessusDeSansRang) {
    struct Cas {
        const char* nom;
        int16_t rangs, valeur, obj, div;
        bool developpee;
    };
    for (const Cas& c : {
             Cas{"sans rang", 0, -25, 0, 0, false},
             Cas{"un rang", 1, 5, 0, 0, true},
             Cas{"bonus d'objet", 0, -25, 5, 0, true},
             Cas{"bonus special ou d'historique", 0, -25, 0, -10, true},
             Cas{"valeur de rang sans rang compte", 0, 10, 0, 0, true},
         }) {
        SCOPED_TRACE(c.nom);
        CompetenceFiche f;
        f.rangs = c.rangs;
        f.valeur = c.valeur;
        f.obj = c.obj;
        f.div = c.div;
        f.car = 40;  // a characteristic bonus alone trains nothing
        f.niveau = 30;
        EXPECT_EQ(CompetenceDeveloppee(f), c.developpee);
    }
}

TEST(ModeleDuNom, CompletOuJeu) {
    EXPECT_EQ(ModeleDuNom("complet"), ModeleFiche::complet);
    EXPECT_EQ(ModeleDuNom("jeu"), ModeleFiche::jeu);
    EXPECT_EQ(ModeleDuNom("Jeu"), std::nullopt);
    EXPECT_EQ(ModeleDuNom(""), std::nullopt);
}

// A print of the play sheet through a small template of its keys.
class FicheJeuTest : public FicheTest {
protected:
    void SetUp() override {
        FicheTest::SetUp();
        EXPECT_TRUE(PreparerModeles(s.chemins.dossier, {KELVANDIR_SOURCES "/data"}).empty());
        // Totals are the rank value and the special bonus alone.
        ExecuterSql(s, "update carac set car = 0, niv = 0, obj = 0, div = 0 where aut = ?",
                    {Valeur(s.PersoId)});
        ExecuterSql(s,
                    "update carac set DM = 3, nor = 15 where aut = ? and lib = 'Escalade'",
                    {Valeur(s.PersoId)});
        ExecuterSql(s, "update carac set div = 10 where aut = ? and lib = 'Chant'",
                    {Valeur(s.PersoId)});
        ExecuterSql(s,
                    "insert into carac (aut, lib, typ, DM, nor, car, niv, obj, div) values "
                    "(?, 'Dague', 'arm', 5, 25, 7, 0, 0, 0), "
                    "(?, 'Arc long', 'arm', 0, -25, 0, 0, 0, 0)",
                    {Valeur(s.PersoId), Valeur(s.PersoId)});
        ExecuterSql(s,
                    "insert into equip_perso values ('Dague', ?, 1, ' ', 1, 0.5, 0), "
                    "('Epée longue', ?, 1, ' ', 1, 1.5, 0), ('Corde', ?, 2, 'Chanvre ', 0, 3, 0)",
                    {Valeur(s.PersoId), Valeur(s.PersoId), Valeur(s.PersoId)});
        ExecuterSql(s, "update persos set sorts = ?, portions = 'B!' where au_id = ?",
                    {Valeur("Détection de l'essence!"), Valeur(s.PersoId)});
    }

    // The play sheet rendered with `modele` as its template.
    std::string rendre(const std::string& modele) {
        std::ofstream(s.chemins.CheminJeuRpt, std::ios::trunc) << modele;
        const PreparationImpression p = PreparerImpression(s, DemandeImpression{ModeleFiche::jeu});
        EXPECT_EQ(p.erreur, "");
        return p.documents.empty() ? std::string() : p.documents[0].html;
    }

    int nombreCompetences() {
        return static_cast<int>(
            s.base.ouvrir("select count(*) from carac where aut = ?", {Valeur(s.PersoId)})
                .champ(0)
                .entier());
    }

    // The total column of the full sheet's row of a skill.
    std::string totalEqprt(const std::string& lib) {
        Recordset rs = s.base.ouvrir("select * from EQPRT where trim(c1) = ?", {Valeur(lib)});
        return rs.fin() ? std::string("absent") : Trim(rs.champ(9).texte());
    }
};

TEST_F(FicheJeuTest, ArmesPossedeesOuAvecRangsPuisEclairs) {
    ExecuterSql(s, "update persos set dirsorts = '0/2/0/0/0/0/0/0/0/0/0!' where au_id = ?",
                {Valeur(s.PersoId)});
    // Dague: a rank and owned; Epée longue: owned, no skill; Arc long: neither, left out.
    const std::string html = rendre(
        "{{#armes}}{{nom}}/{{categorie}}/{{rangs}}/{{total}}/{{#possedee}}P{{/possedee}};"
        "{{/armes}}|{{#eclairs}}{{nom}} {{rangs}} {{total}}{{/eclairs}}");
    // The same figures as the full sheet's rows.
    EXPECT_EQ(totalEqprt("Dague"), "32");
    EXPECT_EQ(html, "Dague/Tranchante 1 Main/5/32/P;Epée longue/Tranchante 1 Main/—/—/P;|"
                    "Eclair de Feu 2 " + totalEqprt("Eclair de Feu"));
}

TEST_F(FicheJeuTest, CompetencesDeveloppeesEnDeuxColonnesLesAutresComptees) {
    const std::string modele =
        "{{#colonnes_competences}}[{{#entrees}}{{#est_categorie}}#{{categorie}} "
        "{{/est_categorie}}{{^est_categorie}}{{lib}}={{rangs}}/{{total}} {{/est_categorie}}"
        "{{/entrees}}]{{/colonnes_competences}}|{{competences_omises}}|"
        "{{#avec_masquees}}{{competences_masquees}}{{/avec_masquees}}";
    // Escalade has ranks, Chant a special bonus; the trained weapon is in the weapons block;
    // every other skill, the untrained weapon too, is counted.
    const std::string omises = std::to_string(nombreCompetences() - 3);
    EXPECT_EQ(rendre(modele), "[#ARTS Chant=0/-15 ][#PRIMAIRES Escalade=3/15 ]|" + omises + "|");
    EXPECT_EQ(totalEqprt("Chant"), "-15");
    // Option 2 leaves the trained Chant (total below 1) out of both sheets: counted apart.
    s.Opt[2] = true;
    EXPECT_EQ(rendre(modele), "[#PRIMAIRES Escalade=3/15 ][]|" + omises + "|1");
    EXPECT_EQ(totalEqprt("Chant"), "absent");
}

TEST_F(FicheJeuTest, CaracteristiquesPointsChargeEtListes) {
    const std::string modele =
        "{{#caracs}}{{nom}} {{temporaire}} {{potentiel}} {{bonus}};{{/caracs}}|{{pdc}}/{{pdc_max}} "
        "{{#cases_pdc}}{{groupe}}{{/cases_pdc}}|{{pp_max}}|{{charge}}/{{charge_max}} "
        "{{#surcharge}}SURCHARGE{{/surcharge}}|{{#listes_sorts}}{{nom}} {{portion}} "
        "{{niveau}}{{/listes_sorts}}|{{#objets}}{{produit}} {{quantite}} {{poids}}"
        "{{#avec_special}} ({{special}}){{/avec_special}};{{/objets}}";
    const std::string html = rendre(modele);
    // The totals of the PRINT lines (" CO  95  98  9,0 +15 +01  00  +16"), named in French.
    const std::string caracs = html.substr(0, html.find('|'));
    EXPECT_EQ(caracs.substr(0, caracs.find(';', caracs.find("Agilité"))),
              "Constitution 95 98 +16;Autodiscipline 50 60 +07;Agilité 90 95 +18");
    EXPECT_NE(caracs.find("Rapidité 60 70 +07;"), std::string::npos);
    EXPECT_NE(caracs.find("Empathie 20 40 +05;"), std::string::npos);
    // 120 of 150 hit points: 30 boxes ticked; 3 power points.
    const size_t pdc = html.find("|120/150 ");
    ASSERT_NE(pdc, std::string::npos) << html;
    EXPECT_EQ(html.substr(pdc + 9, html.find('|', pdc + 1) - pdc - 9),
              fois(V, 120) + fois(X, 30));
    // 3 kg of rope and the units of the code-1 rows against 41,6 kg; level 25, portion B: 10.
    EXPECT_NE(html.find("|3|5/41,6 |Détection de l&apos;essence B 10|"), std::string::npos)
        << html;
    EXPECT_NE(html.find("Corde 2 3 (Chanvre);Dague 1 0,5;"), std::string::npos) << html;
    // 40 kg more to carry: overloaded.
    ExecuterSql(s, "insert into equip_perso values ('Enclume', ?, 1, ' ', 0, 40, 0)",
                {Valeur(s.PersoId)});
    EXPECT_NE(rendre(modele).find("|45/41,6 SURCHARGE|"), std::string::npos);
}

TEST_F(FicheJeuTest, DocumentJeuAvecSesListesCourtesMemeAvecLOptionSix) {
    s.Opt[6] = true;
    PreparationImpression p =
        PreparerImpression(s, DemandeImpression{ModeleFiche::jeu, true, std::nullopt});
    ASSERT_EQ(p.erreur, "");
    ASSERT_EQ(p.documents.size(), 2u);
    EXPECT_EQ(p.documents[0].titre, "Aperçu avant impression fiche de jeu");
    EXPECT_EQ(p.documents[0].fichier,
              s.chemins.dossier + "/fiches/jeu-" + std::to_string(s.PersoId) + ".pdf");
    EXPECT_NE(p.documents[0].html.find("Détection de l&apos;essence"), std::string::npos);
    EXPECT_EQ(p.documents[1].titre, TitreApercuListes);
    // The full sheet keeps option 6: its lists are in the second document only.
    p = PreparerImpression(s, true);
    ASSERT_EQ(p.documents.size(), 2u);
    EXPECT_EQ(p.documents[0].html.find("Détection de l&apos;essence"), std::string::npos);
    // Its template read afresh, and named when missing.
    std::filesystem::remove(s.chemins.CheminJeuRpt);
    p = PreparerImpression(s, DemandeImpression{ModeleFiche::jeu});
    EXPECT_TRUE(p.documents.empty());
    EXPECT_EQ(p.erreur, "Modèle introuvable : " + s.chemins.CheminJeuRpt);
}

TEST_F(FicheJeuTest, PortraitAjusteOuAbsent) {
    const std::string modele =
        "{{#avec_portrait}}<img src=\"portrait\" width=\"{{portrait_largeur}}\" "
        "height=\"{{portrait_hauteur}}\">{{/avec_portrait}}";
    EXPECT_EQ(rendre(modele), "");
    std::ofstream(s.chemins.CheminJeuRpt, std::ios::trunc) << modele;
    const PreparationImpression p = PreparerImpression(
        s, DemandeImpression{ModeleFiche::jeu, false, PortraitFiche{"/p/portrait.png", 800, 200}});
    ASSERT_EQ(p.documents.size(), 1u);
    EXPECT_EQ(p.documents[0].html, "<img src=\"portrait\" width=\"136\" height=\"34\">");
    EXPECT_EQ(p.documents[0].portrait, "/p/portrait.png");
}

}  // namespace
