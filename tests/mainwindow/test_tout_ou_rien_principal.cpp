// Every action of the main window and of the exchanges that writes is all or nothing: each of its
// writes fails in turn, and the database and the shared state must be found as they were, the
// user told, and pressing again must work. One world per run: the main window on a copy of the
// shipped database, set up to the moment before the action.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "armsmagic/import_sorts.h"
#include "commun/injection.h"
#include "mainwindow/fenetre_principale.h"

namespace {

struct Monde;

struct Action {
    const char* nom;
    std::function<void(Monde&)> preparer;
    std::function<void(Monde&)> agir;
    std::function<bool(Monde&)> reussie;
};

struct Monde : ActionEprouvee {
    explicit Monde(const Action& a) : action(a) {
        debut.Show();
        action.preparer(*this);
    }

    ui::ServicesSansEcran services;
    SessionDeTest t{SessionDeTest::Contenu::baseLivree};
    Session& s = t.session;
    FrmQuit quit{s};
    FrmDebut debut{s, quit};
    const Action& action;
    // Characters of the world, and figures noted before each run to judge it.
    std::vector<int64_t> ids;
    std::vector<int64_t> avant;
    size_t messagesAvant = 0;

    Session& session() override { return s; }
    void agir() override {
        messagesAvant = services.messages.size();
        debut.Lbl_inf.Caption("");
        action.agir(*this);
    }
    bool reussie() override { return action.reussie(*this); }
    // A message box shown by the run, else the status line; a question asked before the action
    // (Oui/Non) is no report of it.
    std::string message() override {
        if (services.messages.size() > messagesAvant &&
            services.messages.back().boutons != ui::Boutons::OuiNon)
            return services.messages.back().texte;
        return debut.Lbl_inf.Caption();
    }

    // The first column of the first row, -1 when there is none; the database opened for the
    // read when a panel does not hold it.
    int64_t nombre(const std::string& sql, const Parametres& p = {}) {
        BaseAuBesoin base(s);
        Recordset rs = s.base.ouvrir(sql, p);
        return rs.valide() && !rs.fin() ? rs.champ(0).entier() : -1;
    }
    int64_t argent(size_t i) {
        return nombre("select \"or\" from persos where au_id = ?", {Valeur(ids.at(i))});
    }
    int64_t perso(const std::string& nom, const std::string& race, const std::string& repertoire,
                  int64_t argent) {
        ExecuterSql(s,
                    "insert into persos (nom, prenom, race, profession, niveau, repertoire, "
                    "\"or\") values (?, 'Jean', ?, 'Guerrier', 0, ?, ?)",
                    {Valeur(nom), Valeur(race), Valeur(repertoire), Valeur(argent)});
        ids.push_back(s.base.dernierNumero());
        return ids.back();
    }
    bool statutCommence(const std::string& debutAttendu) {
        return debut.Lbl_inf.Caption().rfind(debutAttendu, 0) == 0;
    }
    // "Enregistrer" on the race editor, entry `choix` chosen and box `boite` holding `texte`.
    void enregistrerRace(const std::string& choix, int boite, const std::string& texte) {
        debut.Pnl_Rac.Cbo_Rac.Text(choix);
        debut.Pnl_Rac.Txt_Rac(boite).Text(texte);
        debut.Pnl_Rac.Cmd_RacSav.Click();
    }
    // The list shown with its line of character `id` selected.
    void selectionner(int64_t id) {
        ui::Liste& l = debut.Pnl_lst.Lst_Per;
        for (int k = 0; k < l.ListCount(); ++k)
            if (l.ItemData(k) == id) l.ListIndex(k);
    }
};

void fichierTexte(const std::filesystem::path& chemin, const std::string& texte) {
    std::filesystem::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary) << texte;
}

// Two active characters paying each other a wage both ways: a payroll stopped half-way shows.
void preparerCampagne(Monde& m) {
    const int64_t a = m.perso("Albert", "Vandrien", "a", 40000);
    const int64_t b = m.perso("Bernard", "Vandrien", "b", 30000);
    for (auto [employe, employeur, montant] : {std::tuple{b, a, 1000}, {a, b, 300}})
        ExecuterSql(m.s, "insert into paye values (?, ?, ?)",
                    {Valeur(employe), Valeur(employeur), Valeur(montant)});
    m.s.base.fermer();
    m.debut.Pnl_Opt.Cmd_JetDe.Click();
}

void noterArgent(Monde& m) { m.avant = {m.argent(0), m.argent(1)}; }

// Whether each character's money moved by its change since the run began.
bool argentMoins(Monde& m, int64_t coutA, int64_t coutB) {
    return m.argent(0) == m.avant[0] - coutA && m.argent(1) == m.avant[1] - coutB;
}

const std::string documentImporte = R"({
  "format": "kelvandir-personnage", "version": 1,
  "persos": {"nom": "Importé", "prenom": "Paul", "race": "Vandrien", "niveau": 0},
  "carac": [{"lib": "Escalade", "tot": 5}, {"lib": "Natation"}],
  "equip_perso": [{"produit": "Corde", "quantité": 1}],
  "objmag": [{"lib": "Anneau"}]
})";

const Action actions[] = {
    {"race nouvelle", [](Monde& m) { m.debut.Pnl_Opt.Cmd_RacAdd.Click(); },
     [](Monde& m) { m.enregistrerRace(NouvelleRace, 0, "Sylvain"); },
     [](Monde& m) {
         return m.nombre("select count(*) from races where race = 'Sylvain'") == 1 &&
                m.statutCommence("Race « Sylvain » enregistrée");
     }},
    {"race modifiée", [](Monde& m) { m.debut.Pnl_Opt.Cmd_RacAdd.Click(); },
     [](Monde& m) { m.enregistrerRace("Vandrien", 1, "13"); },
     [](Monde& m) {
         return m.nombre("select co from races where race = 'Vandrien'") == 13 &&
                m.statutCommence("Race « Vandrien » enregistrée");
     }},
    {"race renommée avec ses personnages",
     [](Monde& m) {
         m.perso("Gris", "Gravelin", "", 0);
         m.perso("Galet", "Gravelin", "", 0);
         m.perso("Autre", "Vandrien", "", 0);
         m.s.base.fermer();
         m.debut.Pnl_Opt.Cmd_RacAdd.Click();
     },
     [](Monde& m) { m.enregistrerRace("Gravelin", 0, "Gravelins"); },
     [](Monde& m) {
         return m.nombre("select count(*) from races where race = 'Gravelin'") == 0 &&
                m.nombre("select count(*) from races where race = 'Gravelins'") == 1 &&
                m.nombre("select count(*) from persos where race = 'Gravelins'") == 2 &&
                m.nombre("select count(*) from persos where race = 'Vandrien'") == 1 &&
                m.debut.Lbl_inf.Caption() ==
                    "Race « Gravelin » renommée « Gravelins » : 2 personnages suivent";
     }},
    {"race supprimée", [](Monde& m) { m.debut.Pnl_Opt.Cmd_RacAdd.Click(); },
     [](Monde& m) {
         m.debut.Pnl_Rac.Cbo_Rac.Text("Vandrien");
         m.debut.Pnl_Rac.Cmd_RacSup.Click();
     },
     [](Monde& m) {
         return m.nombre("select count(*) from races where race = 'Vandrien'") == 0 &&
                m.debut.Pnl_Rac.Cbo_Rac.ListIndex() == 0 &&
                m.debut.Lbl_inf.Caption() == "Race « Vandrien » supprimée";
     }},
    {"Semaine Passée", preparerCampagne,
     [](Monde& m) {
         noterArgent(m);
         // The same face for both: a run stopped after one die leaves the next run aligned.
         m.t.des->ajouterFaces({1, 1});
         m.debut.Pnl_JetDe.Cmd_sem.Click();
     },
     [](Monde& m) {
         return argentMoins(m, 5001 + 1000 - 300, 5001 - 1000 + 300) &&
                !m.debut.Pnl_JetDe.Cmd_Paye.Enabled() &&
                m.debut.Lbl_inf.Caption() == "Semaine passée, paye : 2 virements";
     }},
    {"Paye", preparerCampagne,
     [](Monde& m) {
         noterArgent(m);
         m.debut.Pnl_JetDe.Cmd_Paye.Click();
     },
     [](Monde& m) {
         return argentMoins(m, 1000 - 300, 300 - 1000) && !m.debut.Pnl_JetDe.Cmd_Paye.Enabled() &&
                m.debut.Lbl_inf.Caption() == "Paye : 2 virements";
     }},
    // The delete from the list, into the bin, is in test_tout_ou_rien_liste.cpp.
    {"import JSON d'un personnage",
     [](Monde& m) {
         fichierTexte(m.t.dossier.fichier("perso.json"), documentImporte);
         m.debut.Cmd_Edi.Click();
     },
     [](Monde& m) {
         m.avant = {m.nombre("select count(*) from persos where nom = 'Importé'")};
         m.services.fichiers.push_back(m.t.dossier.fichier("perso.json"));
         m.debut.Pnl_lst.Cmd_Importer.Click();
     },
     [](Monde& m) {
         const int64_t id = m.nombre("select max(au_id) from persos where nom = 'Importé'");
         return m.nombre("select count(*) from persos where nom = 'Importé'") == m.avant[0] + 1 &&
                m.nombre("select count(*) from carac where aut = ?", {Valeur(id)}) == 2 &&
                m.nombre("select count(*) from objmag where appart = ?", {Valeur(id)}) == 1 &&
                m.statutCommence("Personnage importé : identifiant " + std::to_string(id));
     }},
    // What "MAJ" and `kelvandir --importer-sorts` run, its message shown as "MAJ" shows it.
    {"import des sorts",
     [](Monde& m) {
         fichierTexte(std::filesystem::path(m.s.chemins.dossierSorts) / "aurores.txt",
                      "Aurores\n01 Lueur (une lueur)\n03 Halo (un halo)\n");
     },
     [](Monde& m) { ui::MsgBox(ImporterSorts(m.s, m.s.chemins.dossierSorts)); },
     [](Monde& m) {
         return m.nombre("select count(*) from sorts") == 2 &&
                m.message() == "Import des sorts terminé : 2 sorts lus dans 1 fichier.";
     }},
    // The dice panel closed after records beaten: they are written back.
    {"fermeture des jets de dés",
     [](Monde& m) {
         m.debut.Cmd_Opt.Click();
         m.debut.Pnl_Opt.Cmd_JetDe.Click();
         m.s.DeMax = 250;
         m.s.DeMin = -80;
     },
     [](Monde& m) { m.debut.Pnl_JetDe.Cmd_JetDePre.Click(); },
     [](Monde& m) {
         return !m.debut.Pnl_JetDe.Visible() && m.nombre("select Max from maxde") == 250 &&
                m.nombre("select Min from maxde") == -80;
     }},
    // Options 2 and 7 turned over, the panel closed.
    {"enregistrement des options",
     [](Monde& m) {
         m.debut.Cmd_Opt.Click();
         m.avant = {m.s.Opt[2], m.s.Opt[7]};
     },
     [](Monde& m) {
         m.debut.Pnl_Opt.Chk_opt(2).Value(m.avant[0] ? 0 : 1);
         m.debut.Pnl_Opt.Chk_opt(7).Value(m.avant[1] ? 0 : 1);
         m.debut.Cmd_Opt.Click();
     },
     [](Monde& m) {
         auto stockee = [&](int n) {
             return m.nombre("select valeur from options order by rowid limit 1 offset ?",
                             {Valeur(n - 1)}) != 0;
         };
         return !m.debut.Pnl_Opt.Visible() && stockee(2) == !m.avant[0] &&
                stockee(7) == !m.avant[1] && m.s.Opt[2] == !m.avant[0] &&
                m.s.Opt[7] == !m.avant[1];
     }},
};

}  // namespace

class ToutOuRienPrincipal : public ::testing::TestWithParam<const Action*> {};

TEST_P(ToutOuRienPrincipal, ChaqueEcritureEnEchecNeLaisseRien) {
    const Action& a = *GetParam();
    const BilanInjection b = EprouverToutOuRien(
        a.nom, [&a] { return std::make_unique<Monde>(a); }, DitUnEchec);
    EXPECT_EQ(b.etatsPartiels, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ToutOuRienPrincipal, ::testing::ValuesIn(AdressesActions(actions)),
    [](const auto& info) { return NomDeTestAscii(info.param->nom); });
