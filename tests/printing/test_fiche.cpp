// The sheet's templates: what a template sees of the print tables, the documents of one print
// (option 6, a missing or broken template), and the shipped templates' copy at first start.
#include <filesystem>
#include <fstream>

#include "core/fichiers.h"
#include "fiche_test.h"

namespace {

namespace fs = std::filesystem;

// Column names become template keys: accents are dropped, letters lowered and spaces turned to
// underscores, so "Age réel" gives "age_reel"; names that are already plain, such as "1lan" or
// "or", pass through unchanged.
TEST(CleModele, ColonnesEnClesSimples) {
    struct Cas {
        const char* colonne;
        const char* cle;
    };
    for (Cas c : {Cas{"prénom", "prenom"},
                  {"Age réel", "age_reel"},
                  {"pdec base", "pdec_base"},
                  {"Armure", "armure"},
                  {"1lan", "1lan"},
                  {"or", "or"}}) {
        SCOPED_TRACE(c.colonne);
        EXPECT_EQ(CleModele(c.colonne), c.cle);
    }
}

// The cases show the rule. A row with only its code column is blank. Upper-case text alone in
// column 1 is a title, and with more columns it is a heading. Mixed case ("Liste"), or text only
// in a later column, makes a data row.
TEST(GenreLigneEqprt, BlancTitreEnteteDonnee) {
    struct Cas {
        LigneEqprt ligne;
        GenreLigne genre;
    };
    for (const Cas& c :
         {Cas{{"ab"}, GenreLigne::vide},
          {{"a", "COMPETENCES"}, GenreLigne::titre},
          {{"ab", "SAVOIRS", "Coût", "Dm"}, GenreLigne::entete},
          {{"ab", "Histoire", "2/5", "3"}, GenreLigne::donnee},
          {{"f", "BD ARMURES", "Base", "Malus"}, GenreLigne::entete},
          {{"f", "Cotte ( TA 13 )", "20", "5"}, GenreLigne::donnee},
          {{"gg", "Liste", "Portion"}, GenreLigne::donnee},
          {{"gg", "", "", "", "", "", "", "", "", "", "texte"}, GenreLigne::donnee}}) {
        SCOPED_TRACE(c.ligne[1]);
        EXPECT_EQ(GenreLigneEqprt(c.ligne), c.genre);
    }
}

// The template sees a character's fields and the EQPRT-style rows. One render exercises HTML
// escaping, notes lines, grouped sections and the per-row kind flags.
TEST(RendreModele, ValeursEchappeesSectionsEtErreur) {
    DonneesFiche d;
    // The notes hold "<b>" and a CR LF, so the render must escape the markup and split the notes
    // into two lines.
    d.champs = {{"prénom", "Aëlis"}, {"nom", "Dûrval"}, {"notes", "a <b>\r\nc"}};
    d.lignes = {{"a", "COMPETENCES"},           {"ab"}, {"ab", "SAVOIRS", "Coût", "Dm"},
                {"ab", "Histoire", "2/5", "3"}, {"f"},  {"f", "POIDS", "Valeur"},
                {"f", "Capacité", "41,6 Kgs"}};
    // The "/" shows only before the second note line, giving "[a &lt;b&gt;]/[c]". The rows then
    // read "T_ED_ED": a title, a blank, a heading and a data row, then the same again after the
    // second blank.
    const Rendu r = RendreModele(
        "{{nom_complet}}|{{#notes_lignes}}{{#suite}}/{{/suite}}[{{ligne}}]{{/notes_lignes}}|"
        "{{#sections}}{{#titre}}T:{{intitule}};{{/titre}}{{#est_competences}}C:{{entete.c1}}"
        "{{#lignes}}({{c1}}){{/lignes}};{{/est_competences}}{{#est_poids}}P{{#lignes}}({{c2}}){{/"
        "lignes}}"
        "{{/est_poids}}{{/sections}}|{{#lignes}}{{#vide}}_{{/vide}}{{#entete}}E{{/entete}}"
        "{{#donnee}}D{{/donnee}}{{#titre}}T{{/titre}}{{/lignes}}",
        d);
    EXPECT_EQ(r.erreur, "");
    EXPECT_EQ(r.html,
              "Aëlis Dûrval|[a &lt;b&gt;]/[c]|T:COMPETENCES;C:SAVOIRS(Histoire);P(41,6 Kgs)|"
              "T_ED_ED");
    // A section left open yields an error message instead of HTML.
    EXPECT_NE(RendreModele("{{#sections}}sans fin", d).erreur, "");
}

class ImpressionTest : public FicheTest {
protected:
    // The shipped templates are copied into the session's folder. The character gets one spell
    // list, whose apostrophe must come out of the HTML as &apos;.
    void SetUp() override {
        FicheTest::SetUp();
        EXPECT_TRUE(PreparerModeles(s.chemins.dossier, {KELVANDIR_SOURCES "/data"}).empty());
        ExecuterSql(s, "update persos set sorts = ?, portions = 'A!' where au_id = ?",
                    {Valeur("Détection de l'essence!"), Valeur(s.PersoId)});
    }
    // The lists' heading is stored with its trailing space, so it is matched as stored.
    int lignesListes() {
        return s.base.ouvrir("select * from EQPRT where c1 = 'LISTES DE SORTS '").nombre();
    }
};

TEST_F(ImpressionTest, OptionSixDonneDeuxDocumentsEtLaFicheSansListes) {
    PreparationImpression p = PreparerImpression(s, false);
    EXPECT_EQ(p.erreur, "");
    ASSERT_EQ(p.documents.size(), 1u);
    EXPECT_EQ(p.documents[0].titre, "Aperçu avant impression feuille de personnage");
    EXPECT_EQ(p.documents[0].pied, "Aëlis Dûrval");
    EXPECT_EQ(p.documents[0].fichier,
              s.chemins.dossier + "/fiches/fiche-" + std::to_string(s.PersoId) + ".pdf");
    EXPECT_NE(p.documents[0].html.find("Détection de l&apos;essence"), std::string::npos);
    // This count is kept to prove that a second print does not add to the rows of the first.
    const int lignes = s.base.ouvrir("select * from EQPRT").nombre();
    // Printing again empties the tables first.
    p = PreparerImpression(s, false);
    EXPECT_EQ(s.base.ouvrir("select * from EQPRT").nombre(), lignes);
    EXPECT_EQ(s.base.ouvrir("select * from PRINT").nombre(), 1);

    // Option 6 together with the lists request splits the print into two documents.
    s.Opt[6] = true;
    p = PreparerImpression(s, true);
    ASSERT_EQ(p.documents.size(), 2u);
    // The sheet was rendered before EQPRT was refilled with the lists alone.
    EXPECT_EQ(p.documents[0].html.find("Détection de l&apos;essence"), std::string::npos);
    EXPECT_NE(p.documents[0].html.find("COMPETENCES"), std::string::npos);
    EXPECT_EQ(p.documents[1].titre, "Aperçu avant impression listes de sorts détaillées");
    EXPECT_EQ(p.documents[1].fichier,
              s.chemins.dossier + "/fiches/listes-" + std::to_string(s.PersoId) + ".pdf");
    EXPECT_NE(p.documents[1].html.find("Détection de l&apos;essence"), std::string::npos);
    EXPECT_EQ(p.documents[1].html.find("COMPETENCES"), std::string::npos);
    // After the split print, EQPRT holds the lists alone, under one heading.
    EXPECT_EQ(lignesListes(), 1);
}

TEST_F(ImpressionTest, ModeleAbsentOuCasseNommeLeFichierSansDocument) {
    // The full sheet's template is left unclosed, and the lists' template is deleted.
    std::ofstream(s.chemins.CheminRpt) << "{{#sections}} jamais fermé";
    fs::remove(s.chemins.CheminListeRpt);
    const PreparationImpression p = PreparerImpression(s, true);
    EXPECT_TRUE(p.documents.empty());
    // rfind at position 0 checks that the error starts with the file's name; the parser's detail
    // follows in brackets.
    EXPECT_EQ(p.erreur.rfind("Modèle illisible : " + s.chemins.CheminRpt + " (", 0), 0u)
        << p.erreur;
    // Read afresh at each print: mended, the sheet comes back; the lists' file is still named.
    std::ofstream(s.chemins.CheminRpt) << "<p>{{nom_complet}}</p>";
    // Once the template is mended, the full sheet prints again. Only the missing lists' template
    // is still reported.
    const PreparationImpression q = PreparerImpression(s, true);
    ASSERT_EQ(q.documents.size(), 1u);
    EXPECT_EQ(q.documents[0].html, "<p>Aëlis Dûrval</p>");
    EXPECT_EQ(q.erreur, "Modèle introuvable : " + s.chemins.CheminListeRpt);
}

// Templates are copied from the first source folder that has them, and a missing folder is
// skipped. A template already in the data folder is never overwritten.
TEST(PreparerModeles, CopieLesAbsentsSansJamaisEcraser) {
    DossierTemporaire livre, donnees;
    for (const char* m : {"kelvandir.rpt", "jeu.rpt", "listkelvandir.rpt"})
        std::ofstream(livre.fichier(m)) << "livré";
    std::ofstream(donnees.fichier("kelvandir.rpt")) << "modifié";
    std::ofstream(donnees.fichier("jeu.rpt")) << "modifié";
    EXPECT_TRUE(PreparerModeles(donnees.chemin(), {"/nulle/part", livre.chemin()}).empty());
    EXPECT_EQ(LireFichier(donnees.fichier("kelvandir.rpt")), "modifié");
    EXPECT_EQ(LireFichier(donnees.fichier("jeu.rpt")), "modifié");
    EXPECT_EQ(LireFichier(donnees.fichier("listkelvandir.rpt")), "livré");
    DossierTemporaire vide;
    // The result names every template that no source folder had, in this order.
    EXPECT_EQ(PreparerModeles(vide.chemin(), {"/nulle/part"}),
              (std::vector<std::string>{"kelvandir.rpt", "jeu.rpt", "listkelvandir.rpt"}));
}

}  // namespace
