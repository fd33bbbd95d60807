// The writing actions of the character list are all or nothing: "Campagne…" saved, a delete into
// the bin (with the wages naming the character and its document) and a restore from the bin.
// Each write fails in turn; the database and the shared state must be as they were, the bin and
// the campaign tree too, the user told, and pressing again must work.
#include <gtest/gtest.h>

#include <filesystem>

#include "commun/injection.h"
#include "mainwindow/corbeille.h"
#include "mainwindow/fenetre_principale.h"

namespace fs = std::filesystem;

namespace {

struct MondeListe;

struct ActionListe {
    const char* nom;
    bool corbeillePleine;  // the world starts with "Visé" deleted into the bin
    std::function<void(MondeListe&)> agir;
    std::function<bool(MondeListe&)> reussie;
};

struct MondeListe : ActionEprouvee {
    explicit MondeListe(const ActionListe& a) : action(a) {
        debut.Show();
        for (const char* nom : {"Gardé", "Visé"}) {
            ExecuterSql(s,
                        "insert into persos (nom, prenom, race, profession, niveau, repertoire) "
                        "values (?, 'Jean', 'Vandrien', 'Guerrier', 3, '//')",
                        {Valeur(nom)});
            ids.push_back(s.base.dernierNumero());
            ExecuterSql(s, "insert into carac (aut, lib) values (?, 'Escalade')",
                        {Valeur(ids.back())});
            ExecuterSql(s, "insert into equip_perso (produit, appartenance) values ('Corde', ?)",
                        {Valeur(ids.back())});
            ExecuterSql(s, "insert into objmag (appart, lib) values (?, 'Anneau')",
                        {Valeur(ids.back())});
        }
        ExecuterSql(s, "insert into paye (\"employé\", employeur, montant) values (?, ?, 5)",
                    {Valeur(ids[1]), Valeur(ids[0])});
        if (action.corbeillePleine) SupprimerVersCorbeille(s, static_cast<int32_t>(ids[1]));
        s.base.fermer();
        debut.Cmd_Edi.Click();
        selectionner(ids[1]);
    }

    ui::ServicesSansEcran services;
    SessionDeTest t{SessionDeTest::Contenu::baseLivree};
    Session& s = t.session;
    FrmQuit quit{s};
    FrmDebut debut{s, quit};
    const ActionListe& action;
    std::vector<int64_t> ids;
    size_t messagesAvant = 0;

    Session& session() override { return s; }
    void agir() override {
        messagesAvant = services.messages.size();
        debut.Lbl_inf.Caption("");
        action.agir(*this);
        if (!action.reussie(*this)) {
            EXPECT_TRUE(horsBaseIntact()) << "fichiers changés";
        }
    }
    bool reussie() override { return action.reussie(*this); }
    // The status line when the run wrote there (the delete's question is no answer), else a
    // message box it showed.
    std::string message() override {
        if (!debut.Lbl_inf.Caption().empty()) return debut.Lbl_inf.Caption();
        if (services.messages.size() > messagesAvant) return services.messages.back().texte;
        return {};
    }

    int64_t nombre(const std::string& sql, const Parametres& p = {}) {
        BaseAuBesoin base(s);
        Recordset rs = s.base.ouvrir(sql, p);
        return rs.valide() && !rs.fin() ? rs.champ(0).entier() : -1;
    }
    void selectionner(int64_t id) {
        ui::Liste& l = debut.Pnl_lst.Lst_Per;
        for (int k = 0; k < l.ListCount(); ++k)
            if (l.ItemData(k) == id) l.ListIndex(k);
    }
    size_t documents() { return DocumentsCorbeille(s.chemins).size(); }
    fs::path dossierVise() const {
        return fs::path(s.chemins.dossierEquipes) / "gentils/Enjeux1/Visé";
    }
    // Besides the database, the files of a failed run are as they were: no campaign tree, and
    // the bin as the world began.
    bool horsBaseIntact() {
        return !fs::exists(s.chemins.dossierEquipes) &&
               documents() == (action.corbeillePleine ? 1u : 0u);
    }
};

const ActionListe actionsListe[] = {
    {"Campagne… enregistré", false,
     [](MondeListe& m) {
         m.debut.Pnl_lst.Cmd_Campagne.Click();
         m.debut.Pnl_lst.frm_campagne.Txt_Rep.Text("Visé");
         m.debut.Pnl_lst.frm_campagne.Cbo_Enjeux.ListIndex(1);
         m.debut.Pnl_lst.frm_campagne.Cmd_Ok.Click();
     },
     [](MondeListe& m) {
         return fs::is_directory(m.dossierVise()) &&
                m.nombre("select count(*) from persos where repertoire = 'Visé'") == 1 &&
                m.debut.Pnl_lst.Lbl_Nbr.Caption() == "1 Actifs / 2 Personnages";
     }},
    {"suppression vers la corbeille", false,
     [](MondeListe& m) {
         m.selectionner(m.ids[1]);
         m.services.reponses.push_back(ui::Reponse::Oui);
         m.debut.Pnl_lst.Cmd_ConfSup.Click();
     },
     [](MondeListe& m) {
         int64_t restes = 0, gardes = 0;
         for (const char* sql : {"select count(*) from persos where au_id = ?",
                                 "select count(*) from carac where aut = ?",
                                 "select count(*) from equip_perso where appartenance = ?",
                                 "select count(*) from objmag where appart = ?"}) {
             restes += m.nombre(sql, {Valeur(m.ids[1])});
             gardes += m.nombre(sql, {Valeur(m.ids[0])});
         }
         return restes == 0 && gardes == 4 && m.s.PersoId == m.ids[1] &&
                m.nombre("select count(*) from paye") == 0 && m.documents() == 1 &&
                m.debut.Lbl_inf.Caption().ends_with("1 salaire le nommant retiré");
     }},
    {"restauration depuis la corbeille", true,
     [](MondeListe& m) {
         m.debut.Pnl_lst.Cmd_Restaurer.Click();
         m.debut.Pnl_lst.frm_corbeille.Cmd_Restaurer.Click();
     },
     [](MondeListe& m) {
         return m.documents() == 0 &&
                m.nombre("select count(*) from persos where nom = 'Visé'") == 1 &&
                m.debut.Lbl_inf.Caption().starts_with("Personnage restauré : Visé Jean");
     }},
};

}  // namespace

class ToutOuRienListe : public ::testing::TestWithParam<const ActionListe*> {};

TEST_P(ToutOuRienListe, ChaqueEcritureEnEchecNeLaisseRien) {
    const ActionListe& a = *GetParam();
    const BilanInjection b = EprouverToutOuRien(
        a.nom, [&a] { return std::make_unique<MondeListe>(a); }, DitUnEchec);
    EXPECT_EQ(b.etatsPartiels, 0);
    EXPECT_GT(b.ecritures, 0);
}

INSTANTIATE_TEST_SUITE_P(Actions, ToutOuRienListe,
                         ::testing::ValuesIn(AdressesActions(actionsListe)));
