// The character list as the campaign's home: campaign folders from "Campagne…", the search box,
// the delete that asks first and keeps the character in the bin, and "Restaurer…".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/echange.h"
#include "mainwindow/campagne.h"
#include "mainwindow/corbeille.h"
#include "mainwindow/dossier_campagne.h"
#include "mainwindow/fenetre_principale.h"
#include "mainwindow/liste_persos.h"
#include "mainwindow/portraits.h"

namespace fs = std::filesystem;

namespace {

// Fixture over the main-window test that adds helpers to write characters straight into the
// database and to read the database or the character list back. Tests can then set up a campaign
// without going through the window.
class ListeCampagneTest : public FenetrePrincipaleTest {
protected:
    // Inserts a level 7 Vandrien character, one carac row and one objmag row tied to its id, so
    // the delete tests have dependent rows to check. The folder defaults to "//", which the tests
    // treat as not active. The base is closed at the end.
    int32_t ajouter(const std::string& nom, const std::string& prenom,
                    const std::string& profession = "Guerrier", const std::string& rep = "//") {
        ExecuterSql(s,
                    "insert into persos (nom, prenom, race, profession, niveau, repertoire) "
                    "values (?, ?, 'Vandrien', ?, 7, ?)",
                    {Valeur(nom), Valeur(prenom), Valeur(profession), Valeur(rep)});
        // Read straight after the persos insert, before the carac and objmag inserts move the last
        // inserted number on.
        const auto id = static_cast<int32_t>(s.base.dernierNumero());
        ExecuterSql(s, "insert into carac (aut, lib, tot) values (?, 'Escalade', 12)", {Valeur(id)});
        ExecuterSql(s, "insert into objmag (appart, lib) values (?, 'Anneau')", {Valeur(id)});
        s.base.fermer();
        return id;
    }
    // Returns "<absent>" when no row matches, so a deleted character can't be mistaken for any
    // stored folder value.
    std::string repertoire(int32_t id) {
        BaseAuBesoin b(s);
        Recordset rs = s.base.ouvrir("select repertoire from persos where au_id = ?", {Valeur(id)});
        return rs.valide() && !rs.fin() ? rs.texte("repertoire") : "<absent>";
    }
    // Returns the first column of the first row as an integer, or -1 when the query fails or
    // returns no row. A missing row is then distinguishable from a count of 0.
    int64_t nombre(const std::string& sql, const Parametres& p = {}) {
        BaseAuBesoin b(s);
        Recordset rs = s.base.ouvrir(sql, p);
        return rs.valide() && !rs.fin() ? rs.champ(0).entier() : -1;
    }
    // Selects the line whose ItemData is the id. If a search has hidden that character, the test
    // fails instead of acting on another line.
    void choisir(int32_t id) {
        ui::Liste& l = debut.Pnl_lst.Lst_Per;
        for (int k = 0; k < l.ListCount(); ++k)
            if (l.ItemData(k) == id) return l.ListIndex(k);
        FAIL() << "personnage " << id << " absent de la liste";
    }
    // Ids in display order, so tests can check both sorting and filtering.
    std::vector<int32_t> montres() {
        std::vector<int32_t> v;
        for (int k = 0; k < debut.Pnl_lst.Lst_Per.ListCount(); ++k)
            v.push_back(debut.Pnl_lst.Lst_Per.ItemData(k));
        return v;
    }
};

}  // namespace

// Expected cases: outer spaces are trimmed, "/" and "\" are dropped, "x..y" becomes "x.y", a name
// of dots with an empty first name gives "", and a tab is removed.
TEST(NomDossierPropose, SansCaracteresDeChemin) {
    struct Cas {
        const char* nom;
        const char* prenom;
        const char* attendu;
    } cas[] = {
        {"DUPRÉ", "Éloïse", "DUPRÉ Éloïse"},
        {" Dubois ", "Anne ", "Dubois Anne"},
        {"a/b\\c", "x..y", "abc x.y"},
        {"...", "", ""},
        {"Nom\tTab", "", "NomTab"},
    };
    // Names the failing case in the output, since all cases share one loop.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(NomDossierPropose(c.nom, c.prenom), c.attendu);
    }
}

// Martin Lise already owns the folder "Lise", so the "LISE" request shows the clash test ignores
// case. Every refusal must leave Dubois at "//" and create nothing on disk.
TEST_F(ListeCampagneTest, RefusNommesEtRienDEcrit) {
    ajouter("Martin", "Lise", "Guerrier", "Lise");
    const int32_t id = ajouter("Dubois", "Anne");
    struct Cas {
        DemandeCampagne demande;
        const char* message;
    } cas[] = {
        {{"  ", "gentils", 0}, "Le nom du dossier est vide."},
        {{"a/b", "gentils", 0},
         "Le nom du dossier « a/b » ne peut pas contenir « / », « \\ » ni de caractère de "
         "contrôle."},
        {{"a\\b", "gentils", 0},
         "Le nom du dossier « a\\b » ne peut pas contenir « / », « \\ » ni de caractère de "
         "contrôle."},
        {{"..", "gentils", 0}, "Le nom du dossier « .. » ne peut pas être « . » ni contenir « .. »."},
        {{"x..", "gentils", 0}, "Le nom du dossier « x.. » ne peut pas être « . » ni contenir « .. »."},
        {{".", "gentils", 0}, "Le nom du dossier « . » ne peut pas être « . » ni contenir « .. »."},
        {{"Anne", "neutres", 0}, "Le côté « neutres » est inconnu : « gentils » ou « mechants »."},
        {{"Anne", "gentils", 10}, "Les enjeux vont de 0 à 9 (10 donné)."},
        {{"LISE", "gentils", 0}, "Le dossier « LISE » est déjà celui de Martin Lise."},
    };
    // The base is opened for each call, because ActiverPersonnage is called directly rather than
    // through the window.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.demande.repertoire);
        BaseAuBesoin b(s);
        EXPECT_EQ(ActiverPersonnage(s, id, c.demande).echec, c.message);
    }
    // After all nine refusals, the stored folder is unchanged and the teams folder was never
    // created.
    EXPECT_EQ(repertoire(id), "//");
    EXPECT_FALSE(fs::exists(s.chemins.dossierEquipes));
    // Its own folder again is no clash, and a missing character is named.
    BaseAuBesoin b(s);
    // id - 1 is Martin Lise, inserted just before Dubois. Asking for her own folder in another
    // case is not reported as a clash.
    EXPECT_EQ(RefusCampagne(s, id - 1, {"lise", "gentils", 0}), "");
    EXPECT_EQ(ActiverPersonnage(s, 9999, {"x", "gentils", 0}).echec,
              "Aucun personnage n'a l'identifiant 9999.");
}

// Full path through the list: Cmd_Edi shows it, Cmd_Campagne opens the form with the proposed
// folder name, side index 1 and stakes index 3 are chosen, and OK writes both the folder on disk
// and the stored value. The active count goes from 0 to 1.
TEST_F(ListeCampagneTest, CampagneDepuisLaListeCalendrierEtRapport) {
    ajouter("Martin", "Lise");
    const int32_t id = ajouter("DUPRÉ", "Éloïse");
    debut.Cmd_Edi.Click();
    EXPECT_EQ(debut.Pnl_lst.Lbl_Nbr.Caption(), "0 Actifs / 2 Personnages");
    choisir(id);
    debut.Pnl_lst.Cmd_Campagne.Click();
    FrmCampagne& f = debut.Pnl_lst.frm_campagne;
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(f.Txt_Rep.Text(), "DUPRÉ Éloïse");
    EXPECT_FALSE(f.Cmd_Desactiver.Enabled());
    f.Cbo_Cote.ListIndex(1);
    f.Cbo_Enjeux.ListIndex(3);
    f.Cmd_Ok.Click();
    EXPECT_FALSE(f.Visible());

    // Layout expected on disk: side, then "Enjeux" followed by the stakes number, then the
    // character's folder.
    const fs::path dossier = fs::path(s.chemins.dossierEquipes) / "mechants/Enjeux3/DUPRÉ Éloïse";
    EXPECT_TRUE(fs::is_directory(dossier));
    EXPECT_EQ(repertoire(id), "DUPRÉ Éloïse");
    EXPECT_EQ(debut.Pnl_lst.Lbl_Nbr.Caption(), "1 Actifs / 2 Personnages");
    EXPECT_EQ(debut.Lbl_inf.Caption(),
              "Personnage actif : DUPRÉ Éloïse, dossier « " + dossier.string() + " »");
    EXPECT_EQ(debut.Pnl_lst.Lst_Per.ItemData(debut.Pnl_lst.Lst_Per.ListIndex()), id);
    {
        BaseAuBesoin b(s);
        // The single active character gives one calendar line. Its last character is the level 7
        // set by ajouter.
        const std::vector<LigneCalendrier> calendrier = Calendrier(s, s.chemins.dossierEquipes);
        ASSERT_EQ(calendrier.size(), 1u);
        EXPECT_TRUE(calendrier[0].connu);
        EXPECT_EQ(calendrier[0].texte.substr(calendrier[0].texte.size() - 1), "7");
        const std::vector<std::string> rapport = LignesRapport(s);
        EXPECT_EQ(rapport.front(), "Niveau maximum : 7");
    }

    // Opened again, it shows where it is; "Désactiver" writes "//" and leaves the folder.
    debut.Pnl_lst.Cmd_Campagne.Click();
    // Reopening preselects the side and stakes read back from the stored folder, and enables
    // "Désactiver" only now that the character is active.
    EXPECT_EQ(f.Cbo_Cote.Text(), "mechants");
    EXPECT_EQ(f.Cbo_Enjeux.Text(), "3");
    EXPECT_TRUE(f.Cmd_Desactiver.Enabled());
    f.Cmd_Desactiver.Click();
    EXPECT_EQ(repertoire(id), "//");
    EXPECT_TRUE(fs::is_directory(dossier));
    EXPECT_EQ(debut.Pnl_lst.Lbl_Nbr.Caption(), "0 Actifs / 2 Personnages");
}

// A directory link placed at gentils/Enjeux2 points outside the teams folder. Activation must be
// refused with a message, write nothing into the target and keep "//".
TEST_F(ListeCampagneTest, UnLienSurLeCheminEstRefuseEtRienNEstCree) {
    const int32_t id = ajouter("Dubois", "Anne");
    const fs::path dehors = fs::path(t.dossier.chemin()) / "dehors";
    fs::create_directories(dehors);
    fs::create_directories(fs::path(s.chemins.dossierEquipes) / "gentils");
    fs::create_directory_symlink(dehors, fs::path(s.chemins.dossierEquipes) / "gentils/Enjeux2");
    BaseAuBesoin b(s);
    const ResultatCampagne r = ActiverPersonnage(s, id, {"Anne", "gentils", 2});
    EXPECT_NE(r.echec.find("est un lien symbolique : il n'est pas suivi"), std::string::npos)
        << r.echec;
    EXPECT_TRUE(fs::is_empty(dehors));
    EXPECT_EQ(repertoire(id), "//");
    // A side that did not exist and is made on the way is taken away again.
    const ResultatCampagne r2 = ActiverPersonnage(s, id, {"Anne", "mechants", 2});
    // This one succeeds: mechants/Enjeux2/Anne is made and "Anne" is stored.
    EXPECT_EQ(r2.echec, "");
    // The whole side folder is now replaced by a link, so the refusal must also catch a link one
    // level higher than in the first case.
    fs::remove_all(fs::path(s.chemins.dossierEquipes) / "mechants");
    fs::create_symlink(dehors, fs::path(s.chemins.dossierEquipes) / "mechants");
    EXPECT_NE(ActiverPersonnage(s, id, {"Anne2", "mechants", 1}).echec, "");
    // The failed request keeps the folder from the earlier success rather than clearing it.
    EXPECT_EQ(repertoire(id), "Anne");
    EXPECT_TRUE(fs::is_empty(dehors));
}

// The key is built from surname, first name, race and profession. The expected cases show case is
// ignored ("DUBOIS éloïse", "ÉLO") but accents are not ("elo" is not found), outer spaces are
// trimmed, empty input matches, and "bois Élo" matches.
TEST(RechercheListe, CasseIgnoreeAccentsComptes) {
    const std::string cle = CleRecherche("Dubois", "Éloïse", "Vandrien", "Guerrier");
    struct Cas {
        const char* saisie;
        bool trouve;
    } cas[] = {{"", true},        {"dub", true},      {"DUBOIS éloïse", true}, {"ÉLO", true},
               {"  guerr ", true}, {"vand", true},    {"elo", false},          {"bois Élo", true},
               {"sÉlo", false},    {"x", false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisie);
        EXPECT_EQ(CorrespondRecherche(cle, PreparerRecherche(c.saisie)), c.trouve);
    }
    // Fields are not run together: a surname's end and the race's start.
    EXPECT_FALSE(CorrespondRecherche(cle, PreparerRecherche("ïsevan")));
}

// The list is sorted by surname (Aubert, Dubois, Martin), whatever the insert order. "MAR" matches
// Martin's surname and Aubert's first name Marc.
TEST_F(ListeCampagneTest, RechercheFiltreEnTapantEtBoutonsSelonLaSelection) {
    const int32_t dubois = ajouter("Dubois", "Anne", "Guerrier");
    const int32_t martin = ajouter("Martin", "Éloïse", "Voleur");
    const int32_t aubert = ajouter("Aubert", "Marc", "Clerc");
    debut.Cmd_Edi.Click();
    PnlListe& p = debut.Pnl_lst;
    EXPECT_EQ(montres(), (std::vector<int32_t>{aubert, dubois, martin}));
    choisir(martin);
    p.Txt_Recherche.Text("MAR");  // Martin and Marc: the selection stays on Martin
    EXPECT_EQ(montres(), (std::vector<int32_t>{aubert, martin}));
    EXPECT_EQ(p.Lst_Per.ItemData(p.Lst_Per.ListIndex()), martin);
    // The count caption keeps counting every character, not only the lines the search leaves.
    EXPECT_EQ(p.Lbl_Nbr.Caption(), "0 Actifs / 3 Personnages");
    p.Txt_Recherche.Text("voleur");
    EXPECT_EQ(montres(), std::vector<int32_t>{martin});
    p.Txt_Recherche.Text("clerc");  // Martin gone: the first line is chosen
    EXPECT_EQ(p.Lst_Per.ListIndex(), 0);
    EXPECT_TRUE(p.Cmd_ConfSup.Enabled());

    p.Txt_Recherche.Text("personne");
    EXPECT_EQ(p.Lst_Per.ListCount(), 0);
    // Every button that acts on a selected character is disabled when the search shows no line.
    // Importing needs no selection and stays enabled.
    for (ui::Bouton* b : {&p.Cmd_ConfEd, &p.Cmd_Imp, &p.Cmd_ConfSup, &p.Cmd_Exporter,
                          &p.Cmd_Campagne}) {
        SCOPED_TRACE(b->Caption());
        EXPECT_FALSE(b->Enabled());
    }
    EXPECT_TRUE(p.Cmd_Importer.Enabled());
    p.Txt_Recherche.Text("");
    EXPECT_EQ(montres().size(), 3u);
    EXPECT_TRUE(p.Cmd_ConfEd.Enabled());
}

// Three wages: id employed by garde (10), garde employed by id (20), and garde with itself (30).
// Deletion must remove the two naming id and keep the 30, hence "2 salaires".
TEST_F(ListeCampagneTest, SupprimerDemandeNonParDefautPuisCorbeilleEtRestaurer) {
    const int32_t garde = ajouter("Martin", "Lise");
    const int32_t id = ajouter("DUPRÉ", "Éloïse");
    ExecuterSql(s,
                "insert into paye (\"employé\", employeur, montant) values (?, ?, 10), "
                "(?, ?, 20), (?, ?, 30)",
                {Valeur(id), Valeur(garde), Valeur(garde), Valeur(id), Valeur(garde),
                 Valeur(garde)});
    s.base.fermer();
    std::string avant;
    {
        BaseAuBesoin b(s);
        // Export taken before deletion, to compare with the restored character later.
        avant = ExporterPersonnage(s.base, id).texte;
    }
    debut.Cmd_Edi.Click();
    choisir(id);

    // Nobody answers: the default button is "Non", and nothing goes.
    debut.Pnl_lst.Cmd_ConfSup.Click();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].texte,
              "Supprimer le personnage « DUPRÉ Éloïse » ?\nIl sera gardé dans la corbeille : "
              "« Restaurer… » le rendra.");
    EXPECT_EQ(services.messages[0].boutons, ui::Boutons::OuiNonDefautNon);
    EXPECT_EQ(nombre("select count(*) from persos where au_id = ?", {Valeur(id)}), 1);
    EXPECT_TRUE(DocumentsCorbeille(s.chemins).empty());

    // Queues "Oui" for the next question only.
    services.reponses.push_back(ui::Reponse::Oui);
    debut.Pnl_lst.Cmd_ConfSup.Click();
    EXPECT_EQ(nombre("select count(*) from persos where au_id = ?", {Valeur(id)}), 0);
    EXPECT_EQ(nombre("select count(*) from carac where aut = ?", {Valeur(id)}), 0);
    EXPECT_EQ(nombre("select count(*) from paye"), 1);  // the wage between others stays
    EXPECT_EQ(debut.Lbl_inf.Caption(),
              "Personnage supprimé, gardé dans la corbeille : DUPRÉ Éloïse ; 2 salaires le "
              "nommant retirés");
    const std::vector<DocumentCorbeille> docs = DocumentsCorbeille(s.chemins);
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].nom, "DUPRÉ Éloïse");
    EXPECT_EQ(docs[0].au_id, id);
    // The bin document name starts with the deleted id and a hyphen.
    EXPECT_EQ(fs::path(docs[0].chemin).filename().string().substr(0, std::to_string(id).size() + 1),
              std::to_string(id) + "-");

    // "Restaurer…": the same sheet under a new id, and the document leaves the bin.
    debut.Pnl_lst.Cmd_Restaurer.Click();
    FrmCorbeille& c = debut.Pnl_lst.frm_corbeille;
    ASSERT_TRUE(c.Visible());
    ASSERT_EQ(c.Lst_Doc.ListCount(), 1);
    EXPECT_EQ(c.Lst_Doc.List(0), "DUPRÉ Éloïse — " + docs[0].date);
    c.Cmd_Restaurer.Click();
    EXPECT_FALSE(c.Visible());
    const int64_t nouveau = nombre("select max(au_id) from persos where nom = 'DUPRÉ'");
    ASSERT_GT(nouveau, 0);
    {
        BaseAuBesoin b(s);
        EXPECT_EQ(ExporterPersonnage(s.base, nouveau).texte, avant);
    }
    EXPECT_TRUE(DocumentsCorbeille(s.chemins).empty());
    EXPECT_EQ(debut.Pnl_lst.Lst_Per.ItemData(debut.Pnl_lst.Lst_Per.ListIndex()), nouveau);
    EXPECT_EQ(debut.Lbl_inf.Caption(),
              "Personnage restauré : DUPRÉ Éloïse, identifiant " + std::to_string(nouveau));

    // An empty bin says so and opens nothing.
    debut.Pnl_lst.Cmd_Restaurer.Click();
    EXPECT_FALSE(c.Visible());
    EXPECT_EQ(services.messages.back().texte,
              "La corbeille est vide : aucun personnage supprimé à restaurer.");
}

// A regular file sits where the bin folder should be, so the document can't be written. With "Oui"
// queued, the deletion must still be refused and the character kept in both the base and the list.
TEST_F(ListeCampagneTest, SansDocumentEcritRienNEstSupprime) {
    const int32_t id = ajouter("Dubois", "Anne");
    std::ofstream(DossierCorbeille(s.chemins)) << "un fichier à la place du dossier";
    debut.Cmd_Edi.Click();
    services.reponses.push_back(ui::Reponse::Oui);
    debut.Pnl_lst.Cmd_ConfSup.Click();
    EXPECT_EQ(nombre("select count(*) from persos where au_id = ?", {Valeur(id)}), 1);
    EXPECT_EQ(debut.Lbl_inf.Caption().rfind("La suppression est refusée : le document « ", 0), 0u)
        << debut.Lbl_inf.Caption();
    EXPECT_EQ(debut.Pnl_lst.Lst_Per.ListCount(), 1);
}

// Aubert is deleted with a later stamp than Bernard, so it must come first. Two stray files whose
// names don't fit the id-stamp-name pattern must not be listed.
TEST_F(ListeCampagneTest, CorbeilleDuPlusRecentAuPlusAncienEtDocumentsEnDouble) {
    const int32_t a = ajouter("Aubert", "Marc");
    const int32_t b = ajouter("Bernard", "Paul");
    {
        BaseAuBesoin base(s);
        ASSERT_EQ(SupprimerVersCorbeille(s, a, "20240305-142501").echec, "");
        ASSERT_EQ(SupprimerVersCorbeille(s, b, "20231231-235959").echec, "");
    }
    std::ofstream(fs::path(DossierCorbeille(s.chemins)) / "notes.json") << "{}";
    std::ofstream(fs::path(DossierCorbeille(s.chemins)) / "3-2024xx05-000000-x.json") << "{}";
    std::vector<DocumentCorbeille> docs = DocumentsCorbeille(s.chemins);
    ASSERT_EQ(docs.size(), 2u);
    // The stamp "20240305-142501" is shown as "2024/03/05 14:25": the seconds are dropped.
    EXPECT_EQ(LigneCorbeille(docs[0]), "Aubert Marc — 2024/03/05 14:25");
    EXPECT_EQ(LigneCorbeille(docs[1]), "Bernard Paul — 2023/12/31 23:59");
    EXPECT_EQ(fs::path(docs[0].chemin).filename(),
              std::to_string(a) + "-20240305-142501-Aubert Marc.json");
    // Restored, its id taken again and deleted in the same second: the first document stays.
    BaseAuBesoin base(s);
    // The restore takes a new id and removes Aubert's document. A copy of Bernard's document is
    // then placed under the exact name a same-second deletion of that id would use, forcing a
    // clash.
    const ResultatEchange r = RestaurerDocument(s, docs[0]);
    ASSERT_TRUE(r.reussi) << r.texte;
    const fs::path pris = fs::path(DossierCorbeille(s.chemins)) /
                          NomDocumentCorbeille(r.id, "Aubert", "Marc", "20240305-142501");
    fs::copy_file(docs[1].chemin, pris);  // a document already of that name
    // The clash is resolved by naming the new document with "Marc (2)". The copy is kept, giving 3
    // listed documents: Bernard's, the copy and the new one.
    ASSERT_EQ(SupprimerVersCorbeille(s, static_cast<int32_t>(r.id), "20240305-142501").echec, "");
    EXPECT_EQ(DocumentsCorbeille(s.chemins).size(), 3u);
    EXPECT_TRUE(fs::exists(fs::path(DossierCorbeille(s.chemins)) /
                           NomDocumentCorbeille(r.id, "Aubert", "Marc (2)", "20240305-142501")));
}

// The portrait goes into the bin with its character and comes back with it, under the new id.
TEST_F(ListeCampagneTest, LePortraitPasseParLaCorbeille) {
    const int32_t id = ajouter("DUPRÉ", "Éloïse");
    const fs::path portraits = s.chemins.dossierPortraits;
    const fs::path image = fs::path(s.chemins.dossier) / "photo.PNG";
    std::ofstream(image, std::ios::binary) << "octets de l'image";
    // The ".PNG" source extension is kept in lower case, as the ".png" check on the kept file
    // below shows.
    ASSERT_TRUE(EnregistrerPortrait(portraits, id, image).reussi);
    ASSERT_TRUE(PortraitChoisi(portraits, id));

    ResultatSuppression r;
    {
        BaseAuBesoin b(s);
        r = SupprimerVersCorbeille(s, id);
    }
    ASSERT_EQ(r.echec, "");
    // Moves the portrait beside the document under the same stem. The character then has no
    // portrait until it is restored.
    GarderPortraitDansCorbeille(portraits, id, r.document);
    EXPECT_FALSE(PortraitChoisi(portraits, id));
    fs::path garde = r.document;
    garde.replace_extension("png");
    EXPECT_TRUE(fs::is_regular_file(garde));
    // Only the document is listed: the image beside it is no document.
    const std::vector<DocumentCorbeille> docs = DocumentsCorbeille(s.chemins);
    ASSERT_EQ(docs.size(), 1u);

    // An image left behind under the id the restore takes is not its portrait: a JPEG would be
    // found before the PNG.
    const int64_t suivant =
        nombre("select seq from sqlite_sequence where name = 'persos'") + 1;
    // A leftover image under that id, which must not be taken as the restored character's
    // portrait.
    std::ofstream(portraits / (std::to_string(suivant) + ".jpg"), std::ios::binary) << "ancienne";
    ResultatEchange rendu;
    {
        BaseAuBesoin b(s);
        rendu = RestaurerDocument(s, docs[0]);
    }
    ASSERT_TRUE(rendu.reussi) << rendu.texte;
    EXPECT_EQ(rendu.id, suivant);
    const std::optional<fs::path> p = PortraitChoisi(portraits, static_cast<int32_t>(rendu.id));
    ASSERT_TRUE(p);
    std::ifstream f(*p, std::ios::binary);
    // Reading back the original bytes shows the restored portrait is the one kept in the bin, not
    // the leftover. The kept copy then leaves the bin.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "octets de l'image");
    EXPECT_FALSE(fs::exists(garde));
}

// "Supprimer" in the list takes the portrait into the bin, beside the document; a character
// without one leaves only its document.
TEST_F(ListeCampagneTest, SupprimerDepuisLaListeGardeLePortrait) {
    const int32_t avec = ajouter("DUPRÉ", "Éloïse");
    const int32_t sans = ajouter("Martin", "Lise");
    const fs::path portraits = s.chemins.dossierPortraits;
    const fs::path image = fs::path(s.chemins.dossier) / "photo.webp";
    std::ofstream(image, std::ios::binary) << "octets";
    ASSERT_TRUE(EnregistrerPortrait(portraits, avec, image).reussi);
    debut.Cmd_Edi.Click();
    for (const int32_t id : {avec, sans}) {
        choisir(id);
        services.reponses.push_back(ui::Reponse::Oui);
        debut.Pnl_lst.Cmd_ConfSup.Click();
    }
    EXPECT_FALSE(PortraitChoisi(portraits, avec));
    std::vector<std::string> fichiers;
    for (const auto& e : fs::directory_iterator(DossierCorbeille(s.chemins)))
        fichiers.push_back(e.path().filename().string());
    ASSERT_EQ(fichiers.size(), 3u);
    // The trailing hyphen keeps an id such as 1 from matching names that start with 12.
    auto commencePar = [](const std::string& f, int32_t id) {
        return f.rfind(std::to_string(id) + "-", 0) == 0;
    };
    std::vector<std::string> deAvec, deSans;
    for (const std::string& f : fichiers) (commencePar(f, avec) ? deAvec : deSans).push_back(f);
    std::sort(deAvec.begin(), deAvec.end());
    ASSERT_EQ(deAvec.size(), 2u);
    ASSERT_EQ(deSans.size(), 1u);
    const std::string& document = deAvec[0];  // ".json" sorts before ".webp"
    ASSERT_EQ(document.substr(document.size() - 5), ".json");
    EXPECT_EQ(deAvec[1], document.substr(0, document.size() - 5) + ".webp");
    EXPECT_TRUE(commencePar(deSans[0], sans));
}
