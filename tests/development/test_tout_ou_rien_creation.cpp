// Every action of the creation windows, and one level of the random creation, is kept whole or
// not at all: each of its writes is made to fail in turn, and the database, the shared state, the
// message the user reads and a second try are checked. An action that hands over to a window
// whose opening writes is proved in two parts, its own transaction (the next window replaced by
// a stand-in that writes nothing) and the opening of the next window.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "armsmagic/armsmagic.h"
#include "armsmagic/direction_instruments.h"
#include "armsmagic/langues.h"
#include "armsmagic/listes_sorts.h"
#include "armsmagic/sorts.h"
#include "chaine_test.h"
#include "commun/fixture.h"
#include "commun/injection.h"
#include "core/perso.h"
#include "creation/creation.h"
#include "creation/creation_hasard.h"
#include "development/developpement.h"
#include "equipment/equipement.h"
#include "etapes/etapes.h"
#include "ui/sans_ecran.h"

namespace {

// The skill rows a new character takes, cut down to a few of each kind (body development,
// martial arts, armour manoeuvres, general, magic, one secondary of a few categories): each row
// is a write of the civil status and of every level's end, and every world is rebuilt for each
// write.
void garderPeuDeCompetences(Session& s) {
    ExecuterSql(s,
                "delete from caracb where lib not in ('Développement corporel', "
                "'Défense adrènale', 'Frappe 1', 'Manoeuvre en cuir souple', "
                "'Manoeuvre en mailles', 'Perception', 'Runes', 'Baton/baguette magique', "
                "'Acrobatie', 'Canalisation', 'Premiers soins', 'Chant')");
}

// A world of its own for each run: the shipped database, headless services, and the creation
// sequence with every window and automatic step the program joins to it; the main window only
// records what it is asked.
struct Monde : PrincipaleCreation, ChaineDeTest {
    // Stands in for the window an action hands over to, when that window's opening is proved
    // apart: it writes nothing.
    std::unique_ptr<ui::Fenetre> relais;
    bool principaleVisible = true;
    std::vector<std::string> statuts;
    // What a case notes before the action, to tell afterwards what it changed.
    int64_t repere = 0;

    Monde() : ChaineDeTest(static_cast<PrincipaleCreation&>(*this)) {
        garderPeuDeCompetences(s);
        EnregistrerEtapesAuto(sequence);
        developpement.frm_dev_prim.reglerApprentissageSort = ReglerApprentissageSort;
        EXPECT_TRUE(s.OuvrirBase()) << s.base.derniereErreur();
    }
    void Montrer() override { principaleVisible = true; }
    void Cacher() override { principaleVisible = false; }
    void Activer(bool) override {}
    void Statut(const std::string& texte, bool) override { statuts.push_back(texte); }

    FrmDevPrim& hub() { return developpement.frm_dev_prim; }
    // `relais` takes the place of the window named `nom`, or the window takes it back.
    void remplacer(const std::string& nom) {
        relais = std::make_unique<ui::Fenetre>(nom);
        sequence.enregistrer(*relais);
    }
    void retablir(ui::Fenetre& fenetre) { sequence.enregistrer(fenetre); }

    // The last message box, or "".
    std::string boite() const {
        return services.messages.empty() ? "" : services.messages.back().texte;
    }
    std::string champ(const std::string& nom) { return LirePerso(s, nom).texte(); }
    // Languages still to be named.
    int64_t languesAChoisir() {
        int64_t n = 0;
        for (const Langue& l : LanguesPerso(s)) n += l.aChoisir() ? 1 : 0;
        return n;
    }
    int64_t nombre(const std::string& sql) {
        return s.base.ouvrir("select count(*) from (" + sql + ")", {}).champ(0).entier();
    }
};

// The user's path, step by step, for a Vandrien Magicien made by hand.
void commencer(Monde& m) {
    m.s.PreparerCreation(false);
    MarquerPremiereFois(m.s, true);
    m.sequence.Commencer(false);
    FrmDiaperso& f = m.creation.frm_diaperso;
    f.txt_nom.Text("Essai");
    f.txt_pre.Text("Aline");
    EXPECT_TRUE(f.cbo_rac.Text("Vandrien"));
    EXPECT_TRUE(f.cbo_pro.Text("Magicien"));
}
void placerCaracteristiques(Monde& m) {
    for (int i = 0; i < 10; ++i) m.creation.frm_carac.Check1(i).Value(1);
}
void vers(Monde& m, const char* fenetre) {
    const std::string cible = fenetre;
    commencer(m);
    if (cible == "frm_diaperso") return;
    m.creation.frm_diaperso.cmd_sui.Click();
    if (cible == "frm_carac") return;
    placerCaracteristiques(m);
    m.creation.frm_carac.Cmd_ok.Click();
    if (cible == "frm_bilan") return;
    m.equipement.frm_bilan.cmd_ok.Click();
    FrmChoixarmes& a = m.armes.frm_choixarmes;
    for (int i = 0; i < 6; ++i) a.lst_cat.ListIndex(0);
    a.lst_arm.ListIndex(0);
    a.cmd_add.Click();
    a.Lst_armu.ListIndex(0);
    a.Cmd_ArmuAdd.Click();
    if (cible == "frm_choixarmes") return;
    a.cmd_ok.Click();
    EXPECT_TRUE(m.hub().Visible());
}
// At the hub with the languages chosen (the level may end).
void auHub(Monde& m) {
    vers(m, "frm_dev_prim");
    m.hub().cmd_lan.Click();
    m.armes.Frm_langues.Command2.Click();
}
// At the hub, which a stand-in replaces for the windows it opens to return to.
void auHubRelaye(Monde& m) {
    auHub(m);
    m.remplacer("frm_dev_prim");
}
// What is left of the level's points given up, as once the player has placed them all.
void toutDepenser(Monde& m) {
    m.s.PdevPrim = m.s.PdevSec = 0;
    m.s.OptHistP10 = m.s.OptHistP15 = m.s.OptHistDm5 = 0;
}
// The hub's grid row of skill `lib`.
int ligneDuHub(Monde& m, const std::string& lib) {
    for (int i = 1; i < m.hub().grd_dev.Rows(); ++i)
        if (m.hub().grd_dev.TextMatrix(i, 0) == lib) return i;
    ADD_FAILURE() << lib << " n'est pas dans la grille";
    return 0;
}
// At the hub with a spell list being learnt at 15 DM; the level end's roll of 100 acquires it
// (scripted for the action and for its second try).
void listeEnApprentissage(Monde& m) {
    auHub(m);
    m.hub().cmd_sor.Click();
    for (int i = 0; i < 15; ++i) m.sorts.Frm_sorts.Cmd_plus.Click();
    m.sorts.Frm_sorts.Cmd_q.Click();
    EXPECT_TRUE(m.s.ApprSortEnCours);
    // A rank bought, so the level end has a row of the grid to store.
    EXPECT_TRUE(m.hub().AugmenterRang(ligneDuHub(m, "Perception")));
    toutDepenser(m);
    m.t.des->ajouterFaces({100, 100});
}
// A purse that buys anything of the catalogue.
void bourseGarnie(Monde& m) {
    ExecuterSql(m.s, "update persos set [or] = 100000000 where au_id = ?", {Valeur(m.s.PersoId)});
}
// The equipment window open on the category `categorie`, its first product current.
void equipement(Monde& m, const std::string& categorie) {
    auHub(m);
    bourseGarnie(m);
    m.hub().Cmd_eq.Click();
    FrmEqu& e = m.equipement.Frm_equ;
    EXPECT_TRUE(e.Cbo_Cat.Text(categorie));
    e.Grd_Pro.Row(1);
}
// The stored character of a windowless level-0 creation, opened for edition.
void edition(Monde& m) {
    m.s.PreparerCreation(true);
    m.s.Opt[13] = true;
    EXPECT_TRUE(CreationHasard(m.s, m.sequence, 0, 0));
    m.s.Opt[13] = false;
    m.s.PreparerCreation(false);
    m.s.ModeEdition = true;
    MarquerPremiereFois(m.s, true);
    m.sequence.CommencerEdition(false);
}

struct Cas {
    std::string nom;
    std::function<void(Monde&)> preparer;  // up to the moment before the action
    std::function<void(Monde&)> agir;
    std::function<bool(Monde&)> reussie;
    std::function<std::string(Monde&)> message;
};

class ActionDuMonde : public ActionEprouvee {
public:
    explicit ActionDuMonde(const Cas& c) : cas_(c), monde_(std::make_unique<Monde>()) {
        cas_.preparer(*monde_);
    }
    Session& session() override { return monde_->s; }
    void agir() override { cas_.agir(*monde_); }
    bool reussie() override { return cas_.reussie(*monde_); }
    std::string message() override { return cas_.message(*monde_); }

private:
    const Cas& cas_;
    std::unique_ptr<Monde> monde_;
};

std::string boite(Monde& m) { return m.boite(); }
std::string infoCarac(Monde& m) { return m.creation.frm_carac.lbl_inf.Caption(); }
std::string infoEqu(Monde& m) { return m.equipement.Frm_equ.lbl_inf.Caption(); }

// A background option bought once the characteristics are placed, the dice its table reads
// scripted; the window's panel tells the result.
Cas historique(const char* nom, ui::Bouton FrmCarac::*bouton, std::vector<int> faces,
               std::function<bool(Monde&)> reussie) {
    return {nom,
            [faces](Monde& m) {
                vers(m, "frm_carac");
                placerCaracteristiques(m);
                for (int f : faces) m.t.des->ajouterFace(f);
            },
            [bouton](Monde& m) { (m.creation.frm_carac.*bouton).Click(); }, std::move(reussie),
            infoCarac};
}
std::string infoHub(Monde& m) { return m.hub().lbl_inf.Caption(); }

// Runs the action `agir` on a window the test shows anew (its opening is the action).
void rouvrir(ui::Fenetre& f, const std::function<void()>& montrer) {
    f.Hide();
    montrer();
}

const std::vector<Cas>& cas() {
    static const std::vector<Cas> tous = {
        {"état civil : Suivant",
         [](Monde& m) {
             commencer(m);
             m.remplacer("frm_carac");
         },
         [](Monde& m) { m.creation.frm_diaperso.cmd_sui.Click(); },
         [](Monde& m) { return m.relais->Visible() && m.champ("nom") == "Essai"; }, boite},
        {"caractéristiques : ouverture",
         [](Monde& m) {
             commencer(m);
             m.remplacer("frm_carac");
             m.creation.frm_diaperso.cmd_sui.Click();
             m.retablir(m.creation.frm_carac);
         },
         [](Monde& m) {
             rouvrir(m.creation.frm_carac, [&] { m.sequence.Suivant(m.creation.frm_diaperso); });
         },
         [](Monde& m) { return m.creation.frm_carac.Visible() && !m.champ("langues").empty(); },
         infoCarac},
        {"caractéristiques : Suivant",
         [](Monde& m) {
             vers(m, "frm_carac");
             placerCaracteristiques(m);
         },
         [](Monde& m) { m.creation.frm_carac.Cmd_ok.Click(); },
         [](Monde& m) { return m.equipement.frm_bilan.Visible() && !m.champ("cont").empty(); },
         infoCarac},
        // Weapon ability 100, then Force on the d5: a special bonus and the notes.
        historique("historique : capacité d'arme", &FrmCarac::Cmd_Arm, {100, 2},
                   [](Monde& m) { return !m.champ("notes").empty(); }),
        // Special status 45 and 1 on the d2: two more languages and the notes.
        historique("historique : statut", &FrmCarac::Cmd_sta, {45, 1},
                   [](Monde& m) { return !m.champ("notes").empty(); }),
        historique(
            "historique : additionneur", &FrmCarac::Cmd_add, {},
            [](Monde& m) { return m.nombre("select * from objmag where lib = 'Add +1'") > 0; }),
        {"bilan : OK (création)", [](Monde& m) { vers(m, "frm_bilan"); },
         [](Monde& m) { m.equipement.frm_bilan.cmd_ok.Click(); },
         [](Monde& m) { return m.armes.frm_choixarmes.Visible() && !m.champ("taille").empty(); },
         boite},
        // The summary of an edition writes nothing itself: its only transaction is the hub's
        // opening, which takes up the summary's figures.
        {"bilan : OK (édition), ouverture du hub",
         [](Monde& m) {
             edition(m);
             m.remplacer("frm_dev_prim");
             m.equipement.frm_bilan.cmd_ok.Click();
             m.retablir(m.hub());
         },
         [](Monde& m) { rouvrir(m.hub(), [&] { m.sequence.Suivant(m.equipement.frm_bilan); }); },
         [](Monde& m) { return m.hub().Visible() && infoHub(m).empty(); }, infoHub},
        {"armes : Suivant",
         [](Monde& m) {
             vers(m, "frm_choixarmes");
             m.remplacer("frm_dev_prim");
         },
         [](Monde& m) { m.armes.frm_choixarmes.cmd_ok.Click(); },
         [](Monde& m) {
             return m.relais->Visible() && m.nombre("select * from carac where typ = 'arm'") > 0;
         },
         [](Monde& m) { return m.armes.frm_choixarmes.lbl_inf.Caption(); }},
        {"hub : ouverture (création)",
         [](Monde& m) {
             vers(m, "frm_choixarmes");
             m.remplacer("frm_dev_prim");
             m.armes.frm_choixarmes.cmd_ok.Click();
             m.retablir(m.hub());
         },
         [](Monde& m) { rouvrir(m.hub(), [&] { m.sequence.Suivant(m.armes.frm_choixarmes); }); },
         [](Monde& m) {
             return m.hub().Visible() && infoHub(m).empty() && !m.champ("pdcm").empty();
         },
         infoHub},
        {"hub : retour d'une fenêtre",
         [](Monde& m) {
             vers(m, "frm_dev_prim");
             m.hub().cmd_lan.Click();
         },
         [](Monde& m) {
             rouvrir(m.hub(), [&] { m.sequence.Ouvrir(m.armes.Frm_langues, "frm_dev_prim"); });
         },
         [](Monde& m) { return m.hub().Visible() && infoHub(m).empty(); }, infoHub},
        {"langues : choisir",
         [](Monde& m) {
             vers(m, "frm_dev_prim");
             m.hub().cmd_lan.Click();
             m.repere = m.languesAChoisir();
         },
         [](Monde& m) { m.armes.Frm_langues.Lbl_LanC(2).Click(); },
         [](Monde& m) { return m.languesAChoisir() == m.repere - 1; }, boite},
        {"langues : nouvelle",
         [](Monde& m) {
             vers(m, "frm_dev_prim");
             m.hub().cmd_lan.Click();
             m.repere = m.s.NbLangues;
         },
         [](Monde& m) { m.armes.Frm_langues.Cmd_new.Click(); },
         [](Monde& m) { return m.s.NbLangues == m.repere + 1; }, boite},
        {"langues : rang",
         [](Monde& m) {
             vers(m, "frm_dev_prim");
             m.hub().cmd_lan.Click();
         },
         [](Monde& m) { m.armes.Frm_langues.Cmd_Plus(1).Click(); },
         [](Monde& m) { return m.champ("langues").find("Commun/9/") != std::string::npos; },
         boite},
        // The increase window's opening, which stores the increase, is a transaction of its own.
        {"hub : fin de niveau",
         [](Monde& m) {
             listeEnApprentissage(m);
             m.remplacer("frm_aug_car");
         },
         [](Monde& m) { m.hub().cmd_add.Click(); },
         [](Monde& m) { return m.relais->Visible() && !m.champ("sorts").empty(); }, infoHub},
        {"hub : Fin", listeEnApprentissage, [](Monde& m) { m.hub().Cmd_Sui.Click(); },
         [](Monde& m) { return m.principaleVisible && !m.champ("sorts").empty(); }, infoHub},
        // Opening a window from the hub first stores the grid.
        {"hub : ouverture d'une fenêtre",
         [](Monde& m) {
             auHub(m);
             m.remplacer("Frm_sorts");
         },
         [](Monde& m) { m.hub().cmd_sor.Click(); }, [](Monde& m) { return m.relais->Visible(); },
         infoHub},
        // The hub's points are taken when a purchase window opens and given back when its
        // "<- Précédent" cannot store what was bought: a visit, from the window's opening (the
        // hub's storing of its grid proved above), is the action.
        {"sorts : visite", auHubRelaye,
         [](Monde& m) {
             m.sequence.Ouvrir(m.hub(), "Frm_sorts");
             for (int i = 0; i < 3; ++i) m.sorts.Frm_sorts.Cmd_plus.Click();
             m.sorts.Frm_sorts.Cmd_q.Click();
         },
         [](Monde& m) { return m.relais->Visible() && !m.champ("sort actuel").empty(); }, boite},
        // The window opened once before, which stored the empty ranks.
        {"direction de sorts : visite",
         [](Monde& m) {
             auHub(m);
             m.hub().Cmd_dir.Click();
             m.direction.frm_dirsort.Cmd_Sui(0).Click();
             m.remplacer("frm_dev_prim");
         },
         [](Monde& m) {
             m.sequence.Ouvrir(m.hub(), "frm_dirsort");
             m.direction.frm_dirsort.Cmd_Sui(0).Click();
         },
         [](Monde& m) { return m.relais->Visible() && !m.champ("dirsorts").empty(); }, boite},
        // An instrument chosen and stored at rank 0 on an earlier visit.
        {"instruments : visite",
         [](Monde& m) {
             auHub(m);
             m.hub().Cmd_ins.Click();
             m.direction.frm_instruments.Cbo_Ins.ListIndex(1);
             m.direction.frm_instruments.Command1.Click();
             m.remplacer("frm_dev_prim");
         },
         [](Monde& m) {
             m.sequence.Ouvrir(m.hub(), "frm_instruments");
             m.direction.frm_instruments.cmd_plus(0).Click();
             m.direction.frm_instruments.Command1.Click();
         },
         [](Monde& m) { return m.relais->Visible() && m.champ("dminstr").starts_with("1"); },
         boite},
        {"équipement : achat", [](Monde& m) { equipement(m, "Armes"); },
         [](Monde& m) { m.equipement.Frm_equ.Cmd_Acq.Click(); },
         [](Monde& m) { return m.nombre("select * from equip_perso") > 0; }, infoEqu},
        {"équipement : vente",
         [](Monde& m) {
             equipement(m, "Armes");
             m.equipement.Frm_equ.Cmd_Acq.Click();
             m.equipement.Frm_equ.Grd_Pos.Row(1);
         },
         [](Monde& m) { m.equipement.Frm_equ.Grd_Pos.DblClick(); },
         [](Monde& m) { return m.nombre("select * from equip_perso") == 0; }, infoEqu},
        // An Alliage Noir weapon the character has a skill row for: a bonus on the row.
        {"équipement : objet magique",
         [](Monde& m) {
             equipement(m, "Armes");
             FrmEqu& e = m.equipement.Frm_equ;
             e.Chk_maG.Value(1);
             e.Cmd_Acq.Click();
             e.Cbo_Met.ListIndex(8);
         },
         [](Monde& m) { m.equipement.Frm_equ.Cmd_ok.Click(); },
         [](Monde& m) {
             return m.nombre("select * from carac where typ = 'arm' and obj > 0") > 0;
         },
         infoEqu},
    };
    return tous;
}

}  // namespace

// "état civil : Suivant" → "etatcivilSuivant": letters and digits only, accents dropped.
std::string nomDeTest(const std::string& nom) {
    std::string r;
    for (size_t i = 0; i < nom.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(nom[i]);
        if (std::isalnum(c)) {
            r += nom[i];
        } else if (c == 0xC3 && i + 1 < nom.size()) {
            // é è ê → e, à â → a, É → E, ç → c, ô → o, î → i
            const unsigned char d = static_cast<unsigned char>(nom[++i]);
            const char* lettre = d >= 0xA8 && d <= 0xAB   ? "e"
                                 : d >= 0xA0 && d <= 0xA2 ? "a"
                                 : d == 0x89              ? "E"
                                 : d == 0xA7              ? "c"
                                 : d == 0xB4              ? "o"
                                 : d == 0xAE              ? "i"
                                                          : "";
            r += lettre;
        }
    }
    return r;
}

class ToutOuRienCreation : public ::testing::TestWithParam<size_t> {};

TEST_P(ToutOuRienCreation, ChaqueEcritureEnEchecNeLaisseRien) {
    const Cas& c = cas()[GetParam()];
    EprouverToutOuRien(
        c.nom, [&c] { return std::make_unique<ActionDuMonde>(c); }, DitUnEchec);
}

// One test an action, named after it, so that each can be run alone and in parallel.
INSTANTIATE_TEST_SUITE_P(Fenetres, ToutOuRienCreation, ::testing::Range<size_t>(0, cas().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::to_string(info.param) + "_" +
                                    nomDeTest(cas()[info.param].nom);
                         });

namespace {

// The windowless driver with every automatic step, a character at level 0 made by it, and level
// 1 of a run whose target is 1 to come.
class NiveauDuHasard : public ActionEprouvee, public PrincipaleCreation {
public:
    NiveauDuHasard() {
        EXPECT_TRUE(s.OuvrirBase()) << s.base.derniereErreur();
        garderPeuDeCompetences(s);
        EnregistrerEtapesAuto(sequence);
        s.PreparerCreation(true);
        s.Opt[13] = true;
        EXPECT_TRUE(CreationHasard(s, sequence, 0, 0)) << statuts.back();
    }
    Session& session() override { return s; }
    void agir() override { reussi_ = NiveauHasard(s, sequence, 1, 1); }
    bool reussie() override { return reussi_ && LirePerso(s, "niveau").entier() == 1; }
    std::string message() override { return statuts.empty() ? "" : statuts.back(); }

    void Montrer() override {}
    void Cacher() override {}
    void Activer(bool) override {}
    void Statut(const std::string& texte, bool) override { statuts.push_back(texte); }

private:
    ui::ServicesSansEcran services;
    SessionDeTest t{SessionDeTest::Contenu::baseLivree};
    Session& s = t.session;
    SequenceCreation sequence{s, *this};
    std::vector<std::string> statuts;
    bool reussi_ = false;
};

}  // namespace

// The increase window's opening stores the increase in a transaction of its own: refused, the
// window says so and shows no new values, and "Suivant ->" opens the next level all the same.
TEST(AugmentationDesCaracteristiques, RefuseeLeDit) {
    int ecritures = 0;
    {
        Monde m;
        listeEnApprentissage(m);
        injection::Compter();
        m.hub().cmd_add.Click();
        ecritures = injection::Ecritures();
        injection::Desarmer();
        ASSERT_TRUE(m.developpement.frm_aug_car.Visible());
    }
    Monde m;
    listeEnApprentissage(m);
    FrmAugCar& aug = m.developpement.frm_aug_car;
    const size_t boites = m.services.messages.size();
    const int16_t points = m.s.PtsDev;
    injection::Armer(ecritures);  // the last write: the increase's
    m.hub().cmd_add.Click();
    ASSERT_TRUE(injection::Declenchee());
    injection::Desarmer();
    ASSERT_TRUE(aug.Visible());
    ASSERT_EQ(m.services.messages.size(), boites + 1);
    EXPECT_TRUE(m.boite().starts_with(
        "L'augmentation des caractéristiques n'a pas pu être enregistrée : "))
        << m.boite();
    EXPECT_EQ(aug.Lbl_newtmp(1).Caption(), "");
    EXPECT_EQ(m.s.PtsDev, points);

    const int niveau = m.s.NivCourant;
    aug.Cmd_sui.Click();
    EXPECT_FALSE(aug.Visible());
    EXPECT_TRUE(m.hub().Visible());
    EXPECT_EQ(m.s.NivCourant, niveau + 1);
}

TEST(ToutOuRienCreationAuHasard, UnNiveauEstDefaitEntier) {
    const BilanInjection b = EprouverToutOuRien(
        "création au hasard : niveau 1", [] { return std::make_unique<NiveauDuHasard>(); },
        DitUnEchec);
    EXPECT_GT(b.ecritures, 1);
}
