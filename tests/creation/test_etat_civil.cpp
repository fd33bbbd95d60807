// Civil status: the name generators, the random age, the age box and the insertion of a new
// character, by the window and by the random creation.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/perso.h"
#include "creation/etat_civil.h"
#include "creation/frm_diaperso.h"
#include "creation_test.h"

namespace {

class EtatCivilTest : public CreationTest {
protected:
    // Replaces the whole syllable table with the given list, in order; an empty list leaves it
    // empty.
    void syllabes(std::initializer_list<const char*> liste) {
        ExecuterSql(s, "delete from noms");
        for (const char* syl : liste) ExecuterSql(s, "insert into noms values (?)", {Valeur(syl)});
    }
};

}  // namespace

TEST_F(EtatCivilTest, TirerNomRefuseLaLettreRepeteeEtPerdParfoisLaDerniere) {
    syllabes({"ka", "ar", "ro", "on"});
    // A refused syllable still uses a die but does not count toward the syllable total. Three
    // syllable dice give "karo", and the last face 2 trims it to "kar".
    t.des->ajouterFaces({1, 1, 2, 3, 2});  // 2 syllables: ka, (ar refused), ro; last letter off
    EXPECT_EQ(TirerNom(s), "kar");
    t.des->ajouterFaces({2, 4, 1, 4, 1});  // 3 syllables: on, ka, on; kept whole
    EXPECT_EQ(TirerNom(s), "onkaon");
    syllabes({"éa", "âb", "Éc"});  // letters compared exactly: "a" ≠ "â", "é" ≠ "É"
    // Face 2 asks for three syllables: éa, âb, Éc, none refused. The closing 1 keeps the name
    // whole.
    t.des->ajouterFaces({2, 1, 2, 3, 1});
    EXPECT_EQ(TirerNom(s), "éaâbÉc");
    // Every queued face has been used across the three names.
    EXPECT_EQ(t.des->restantes(), 0u);
}

TEST_F(EtatCivilTest, TablesMaigresDonnentUnTexteVide) {
    // With "aa" the second syllable can never be accepted, so the draw gives up with an empty name
    // rather than looping.
    syllabes({"aa"});  // every second syllable starts with the letter the name ends with
    EXPECT_EQ(TirerNom(s), "");
    syllabes({});
    EXPECT_EQ(TirerNom(s), "");
    ExecuterSql(s, "delete from prenoms where sexe = 'F'");
    // true draws from the 'F' rows; with none left the result is empty, while the other sex still
    // draws.
    EXPECT_EQ(TirerPrenom(s, true), "");
    EXPECT_NE(TirerPrenom(s, false), "");
}

TEST_F(EtatCivilTest, AgeHasardParNiveau) {
    struct Cas {
        int niveau, face, faces, age;
    };
    // Each case gives the level, the face queued, the die size expected and the age. For example,
    // level 5 throws a 7-sided die, and faces 1 and 7 give 21 and 27; level 31 throws 76 sides,
    // giving 55 to 130.
    for (Cas c : {Cas{0, 1, 3, 15},
                  {0, 3, 3, 17},
                  {1, 4, 4, 19},
                  {5, 1, 7, 21},
                  {5, 7, 7, 27},
                  {6, 1, 16, 25},
                  {10, 16, 16, 40},
                  {20, 24, 24, 50},
                  {30, 31, 31, 70},
                  {31, 1, 76, 55},
                  {31, 76, 76, 130}}) {
        SCOPED_TRACE(c.niveau);
        t.des->ajouterFace(c.face);
        EXPECT_EQ(AgeHasard(s, c.niveau), c.age);
        // The die size is checked through the last throw recorded.
        EXPECT_EQ(t.des->desLances().back(), c.faces);
    }
    const size_t lances = t.des->desLances().size();
    // A negative level returns 0 and throws nothing.
    EXPECT_EQ(AgeHasard(s, -1), 0);
    EXPECT_EQ(t.des->desLances().size(), lances);
}

TEST_F(EtatCivilTest, EtatCivilHasardCreeLePersonnageEtOuvreLeJournal) {
    s.Opt[10] = true;
    const int64_t prenoms = nombre("select * from prenoms");
    // The expected race is the first row of type 2 or 3, picked by the first face 1.
    const std::string race =
        valeur("select race from races where typ = 2 or typ = 3 order by rowid").texte();
    syllabes({"ka", "ar"});
    // race, eyes, profession (Guerrier, realm "?"), hair, realm T, feminine, age 17, first name,
    // surname of 2 syllables: ka, (ar refused), ka, kept whole.
    t.des->ajouterFaces({1, 2, 1, 3, 3, 2, 3, 1, 1, 1, 2, 1, 1});
    ASSERT_TRUE(EtatCivilHasard(s, 0));
    ASSERT_GT(s.PersoId, 0);
    EXPECT_EQ(s.RaceCourante, race);
    EXPECT_EQ(s.ProfCourante, "Guerrier");
    Recordset p = s.base.ouvrir("select * from persos where au_id = ?", {Valeur(s.PersoId)});
    EXPECT_EQ(p.texte("royaume"), "T");
    EXPECT_EQ(p.entier("sexe"), 0);
    EXPECT_EQ(p.entier("Age apparent"), 17);
    // Random creation stores a notes field holding only a line break.
    EXPECT_EQ(p.texte("notes"), "\r\n");
    // Inserting a character also writes its 133 characteristic rows.
    EXPECT_EQ(nombre("select * from carac where aut = ?", {Valeur(s.PersoId)}), 133);
    EXPECT_EQ(nombre("select * from prenoms"), prenoms);  // nothing added by a random creation
    EXPECT_EQ(t.des->restantes(), 0u);

    const std::string nom = p.texte("nom");
    EXPECT_EQ(nom, "kaka");
    EXPECT_EQ(s.FichierLog, s.chemins.dossier + "/" + nom + ".txt");
    std::ifstream f(s.FichierLog, std::ios::binary);
    std::stringstream contenu;
    contenu << f.rdbuf();
    const std::string texte = contenu.str();
    ASSERT_TRUE(texte.starts_with("Création de personnage le ")) << texte;
    // The first log line carries the creation date and time, so only the rest is compared exactly.
    const std::string suite = texte.substr(texte.find("\r\n") + 2);
    EXPECT_EQ(suite,
              "                \r\n        --------\r\n        CIVILITE\r\n"
              "        --------\r\n                \r\n"
              "Nom : " +
                  nom + " Prénom : " + p.texte("prenom") + "\r\n" +
                  "Sexe : Féminin\r\nRoyaume de pouvoir : T\r\n" + "Race : " + race +
                  "  Profession : Guerrier\r\n" + "Yeux : " + p.texte("yeux") +
                  "  Cheveux : " + p.texte("cheveux") + "\r\n" + "Age apparent : 17 Age réel : " +
                  p.texte("Age réel") + "\r\n" + "Création des carac de base effectuée\r\n");
}

TEST_F(EtatCivilTest, InsertionRefuseeNeLaissePasDeLignesNiLAncienPersonnage) {
    ExecuterSql(s,
                "create trigger refus before insert on persos "
                "begin select raise(abort, 'refus'); end;");
    // A previous character id, which the failed insertion must reset to 0.
    s.PersoId = 7;
    EtatCivil e;
    e.nom = "Dubois";
    e.prenom = "Léa";
    const int64_t carac = nombre("select * from carac");
    EXPECT_FALSE(InsererPersonnage(s, e, true));
    EXPECT_EQ(s.PersoId, 0);
    // Neither characteristic rows nor the first name survive the failed insertion.
    EXPECT_EQ(nombre("select * from carac"), carac);
    EXPECT_EQ(nombre("select * from prenoms where nom = 'Léa'"), 0);
    // Enough faces for the random draws, so EtatCivilHasard reaches the refused insertion and
    // reports it.
    t.des->ajouterFaces({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_FALSE(EtatCivilHasard(s, 0));
}

// The window ----------------------------------------------------------------------------------

namespace {

class FrmDiapersoTest : public EtatCivilTest {
protected:
    FrmDiaperso frm{s, sequence};
    void SetUp() override {
        EtatCivilTest::SetUp();
        MarquerPremiereFois(s, true);
        // The window is registered in the sequence only after the marking, so each test starts
        // from that state.
        sequence.enregistrer(frm);
    }
};

}  // namespace

TEST_F(FrmDiapersoTest, BoiteDAgeChiffresEtBornes) {
    frm.Show();
    // A new form shows 18 as the apparent age.
    EXPECT_EQ(frm.txt_aga.Text(), "18");
    struct Cas {
        const char* tape;
        const char* apres;
    };
    // Only digits are kept. An empty result becomes 20, and other values are clamped to 12..120:
    // "7" gives 12, "300" gives 120.
    for (Cas c : {Cas{"4a5", "45"}, {"", "20"}, {"7", "12"}, {"300", "120"}, {"abc", "20"}}) {
        SCOPED_TRACE(c.tape);
        frm.Saisir(frm.txt_aga, c.tape);
        EXPECT_EQ(frm.txt_aga.Text(), c.apres);
    }
}

TEST_F(FrmDiapersoTest, AgeReelEtRoyaumeSuiventLesListes) {
    ExecuterSql(s, "insert into races (race, MODAGE, typ) values ('Aaron', 1.5, 2)");
    ExecuterSql(s, "update types set royaume = 'm' where [type de personnage] = 'Voleur'");
    frm.Show();
    frm.cbo_rac.Text("Aaron");
    frm.txt_aga.Text("25");
    // Real age is apparent age times the race's MODAGE, rounded half to even: 25 × 1.5 = 37.5
    // gives 38, while 27 × 1.5 = 40.5 gives 40.
    EXPECT_EQ(frm.txt_agr.Text(), "38");  // 37.5 rounded half to even
    frm.txt_aga.Text("27");
    EXPECT_EQ(frm.txt_agr.Text(), "40");  // 40.5
    frm.cbo_pro.Text("Guerrier");
    EXPECT_TRUE(frm.Cbo_roy.Visible());
    EXPECT_EQ(frm.Cbo_roy.Text(), "Essence");
    EXPECT_EQ(frm.etatCivil().royaume, "E");
    frm.cbo_pro.Text("Voleur");
    // When the profession's type fixes a realm, the list and its label are hidden and the stored
    // realm is upper-cased.
    EXPECT_FALSE(frm.Cbo_roy.Visible() || frm.Lbl_roy.Visible());
    EXPECT_EQ(frm.etatCivil().royaume, "M");
}

TEST_F(FrmDiapersoTest, SuivantCreeLePersonnageEtAjouteLePrenom) {
    frm.Show();
    frm.txt_nom.Text("L'Ombre");
    frm.txt_pre.Text("Iléna");
    frm.opt_sex(1).Value(true);
    // The clamp to 12 is applied on Suivant even though the box never lost focus.
    frm.txt_aga.Text("7");  // Enter without leaving the box
    frm.txt_des.Text("Grande");
    frm.cmd_sui.Click();
    ASSERT_GT(s.PersoId, 0);
    Recordset p = s.base.ouvrir("select * from persos where au_id = ?", {Valeur(s.PersoId)});
    EXPECT_EQ(p.texte("nom"), "L'Ombre");
    EXPECT_EQ(p.entier("Age apparent"), 12);
    EXPECT_EQ(p.texte("notes"), "Grande\r\n");
    EXPECT_EQ(p.texte("race"), frm.cbo_rac.List(0));
    EXPECT_EQ(s.RaceCourante, frm.cbo_rac.List(0));
    // The typed first name is added under the chosen sex, once.
    EXPECT_EQ(nombre("select * from prenoms where nom = 'Iléna' and sexe = 'F'"), 1);
    EXPECT_EQ(nombre("select * from carac where aut = ?", {Valeur(s.PersoId)}), 133);
    // Numbers, not nulls: the special bonuses start at 0.
    for (const char* champ : {"speco", "spead", "spera", "speme", "speag", "spefo", "sperp",
                              "spepr", "speem", "speit"}) {
        EXPECT_TRUE(p.champ(champ).estEntier()) << champ;
        EXPECT_EQ(p.entier(champ), 0) << champ;
    }
    // No further step yet: the sequence ends, the main window comes back.
    EXPECT_FALSE(frm.Visible());
    EXPECT_TRUE(principale.visible);

    // Blank first names are not added.
    const int64_t prenoms = nombre("select * from prenoms");
    // The form is marked again so the second Show starts a fresh character.
    MarquerPremiereFois(s, true);
    frm.Show();
    frm.txt_pre.Text("  ");
    frm.cmd_sui.Click();
    EXPECT_EQ(nombre("select * from prenoms"), prenoms);
}

TEST_F(FrmDiapersoTest, InsertionRefuseeLaFenetreResteOuverte) {
    ExecuterSql(s,
                "create trigger refus before insert on persos "
                "begin select raise(abort, 'refus'); end;");
    // The sequence is started without any field filled, straight to Suivant.
    sequence.Commencer(false);
    frm.cmd_sui.Click();
    EXPECT_TRUE(frm.Visible());
    EXPECT_FALSE(principale.visible);
    // Exactly one message is shown, and it reports that the character could not be saved.
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].texte.find("n'a pas pu être enregistré"), std::string::npos);
    EXPECT_EQ(s.PersoId, 0);
}

TEST_F(FrmDiapersoTest, HasardRempliUneSeuleFoisParPersonnage) {
    s.ModeHasard = true;
    // race, eyes, profession, hair, (realm list when shown), sex, age, first name, surname.
    frm.Show();
    EXPECT_TRUE(frm.Cmd_Has.Visible());
    const size_t lances = t.des->desLances().size();
    EXPECT_GE(lances, 9u);
    // The age's die comes seventh when the realm list is shown and sixth otherwise; it has 40
    // faces.
    EXPECT_EQ(t.des->desLances()[6 - (frm.Cbo_roy.Visible() ? 0 : 1)], 40);  // the age's die
    const std::string nom = frm.txt_nom.Text();
    frm.txt_des.Text("tapé");
    frm.Hide();
    // The second Show throws no die and keeps both the drawn name and the typed description.
    frm.Show();  // back from the quit window: nothing drawn again, nothing lost
    EXPECT_EQ(t.des->desLances().size(), lances);
    EXPECT_EQ(frm.txt_nom.Text(), nom);
    EXPECT_EQ(frm.txt_des.Text(), "tapé");
}

TEST_F(FrmDiapersoTest, EchapDemandeDeQuitter) {
    int demandes = 0;
    sequence.demanderQuitter = [&] { ++demandes; };
    frm.Show();
    // Escape only calls the sequence's quit request, once.
    frm.Touche(ui::Touche::Echap);
    EXPECT_EQ(demandes, 1);
}
