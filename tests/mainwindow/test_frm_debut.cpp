// The main window, headless: list, deletion, options, status line, maintenance and quitting.
#include <gtest/gtest.h>

#include <filesystem>

#include "mainwindow/fenetre_principale.h"
#include "ui/disposition.h"

namespace {

// Every test starts with the main window shown and the database closed.
class FrmDebutTest : public FenetrePrincipaleTest {
protected:
    // Adds one character plus one row each in carac, objmag and equip_perso, so a deletion can be
    // checked across tables. It closes the database again, as the window expects it closed.
    int32_t ajouter(const std::string& nom, const std::string& prenom, const std::string& rep) {
        ExecuterSql(s,
                    "insert into persos (nom, prenom, race, profession, niveau, repertoire) "
                    "values (?, ?, 'Korrim', 'Clerc', 2, ?)",
                    {Valeur(nom), Valeur(prenom), Valeur(rep)});
        // The id is narrowed to int32_t so it compares directly with s.PersoId.
        int32_t id = static_cast<int32_t>(s.base.dernierNumero());
        ExecuterSql(s, "insert into carac (aut, lib) values (?, 'Chant')", {Valeur(id)});
        ExecuterSql(s, "insert into objmag values (?, 'Add +1')", {Valeur(id)});
        ExecuterSql(s, "insert into equip_perso (produit, appartenance) values ('Corde', ?)",
                    {Valeur(id)});
        s.base.fermer();
        return id;
    }
    int lignes(const std::string& table) {
        // Opens the database only for this count if it is not already open.
        BaseAuBesoin b(s);
        return s.base.ouvrir("select * from " + table).nombre();
    }
};

}  // namespace

TEST_F(FrmDebutTest, DemarrageEtActivation) {
    EXPECT_EQ(debut.Caption(), "Kelvandir générateur de personnages");
    EXPECT_FALSE(debut.Pnl_lst.Visible());
    EXPECT_FALSE(debut.Pnl_Opt.Visible());
    EXPECT_TRUE(s.PremFoisDiaperso && s.PremFoisInstru);
    EXPECT_TRUE(quit.charge());
    EXPECT_FALSE(quit.Visible());
    // The options are read at startup through an open-and-close, so nothing stays open.
    EXPECT_FALSE(s.base.estOuverte());  // the options were loaded on demand, then closed
    EXPECT_TRUE(debut.Pnl_Opt.Cmd_Combat.Enabled());  // the combat simulator is usable
    EXPECT_FALSE(debut.Pnl_Opt.Chk_opt(1).Caption().empty());
}

// With no line selected, the edit button does nothing and the list stays up.
TEST_F(FrmDebutTest, ListeVide) {
    debut.Cmd_Edi.Click();
    EXPECT_TRUE(debut.Pnl_lst.Visible());
    EXPECT_EQ(debut.Pnl_lst.Lbl_Nbr.Caption(), "Aucun personnage");
    EXPECT_EQ(debut.Pnl_lst.Lst_Per.ListCount(), 0);
    bool edite = false;
    debut.surEdition = [&](bool) { edite = true; };
    debut.Pnl_lst.Cmd_ConfEd.Click();
    EXPECT_FALSE(edite);
    EXPECT_TRUE(debut.Pnl_lst.Visible());
}

// Any folder other than "//" makes a character active. The active line is listed first even though
// Zénon was inserted first.
TEST_F(FrmDebutTest, ListeActifsDAbordPuisEdition) {
    ajouter("Zénon", "Aldo", "//");
    const int32_t actif = ajouter("Martin", "Lise", "gentils");
    debut.Cmd_Edi.Click();
    ui::Liste& l = debut.Pnl_lst.Lst_Per;
    ASSERT_EQ(l.ListCount(), 2);
    EXPECT_EQ(debut.Pnl_lst.Lbl_Nbr.Caption(), "1 Actifs / 2 Personnages");
    EXPECT_EQ(l.List(0).substr(0, 16), "ACT Martin Lise ");
    EXPECT_EQ(l.List(1).substr(0, 16), "N/A Zénon Aldo ");
    EXPECT_EQ(l.ListIndex(), 0);
    // The database stays open while the list panel is shown.
    EXPECT_TRUE(s.base.estOuverte());

    bool edite = false;
    debut.surEdition = [&](bool) { edite = true; };
    // Opening a character for editing resets BonusDCP to 0 and selects it through PersoId.
    s.BonusDCP = 4;
    l.DblClick();
    EXPECT_TRUE(edite);
    EXPECT_EQ(s.PersoId, actif);
    EXPECT_TRUE(s.ModeEdition);
    EXPECT_EQ(s.BonusDCP, 0);
    EXPECT_FALSE(debut.Pnl_lst.Visible());
}

TEST_F(FrmDebutTest, SuppressionEtSelection) {
    ajouter("Aubert", "A", "g");
    ajouter("Bernard", "B", "g");
    ajouter("Carré", "C", "g");
    debut.Cmd_Edi.Click();
    ui::Liste& l = debut.Pnl_lst.Lst_Per;
    // One "yes" is queued per deletion, since each one asks for confirmation.
    services.reponses = {ui::Reponse::Oui, ui::Reponse::Oui, ui::Reponse::Oui};
    l.ListIndex(2);
    debut.Pnl_lst.Cmd_ConfSup.Click();  // the last line: the new last line is selected
    ASSERT_EQ(l.ListCount(), 2);
    EXPECT_EQ(l.ListIndex(), 1);
    // Each table fell from 3 rows to 2, so the character's linked rows are deleted with it.
    EXPECT_EQ(lignes("carac"), 2);
    EXPECT_EQ(lignes("objmag"), 2);
    EXPECT_EQ(lignes("equip_perso"), 2);
    l.ListIndex(0);
    l.SetFocus();
    debut.Touche(ui::Touche::Suppr);  // the Delete key deletes too
    ASSERT_EQ(l.ListCount(), 1);
    EXPECT_EQ(l.ListIndex(), 0);
    EXPECT_EQ(l.List(0).substr(0, 11), "ACT Bernard");
    // Deleting the last line leaves no selection (−1) and the empty-list caption.
    debut.Pnl_lst.Cmd_ConfSup.Click();
    EXPECT_EQ(l.ListCount(), 0);
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(debut.Pnl_lst.Lbl_Nbr.Caption(), "Aucun personnage");
    EXPECT_EQ(lignes("persos"), 0);
    EXPECT_EQ(lignes("carac"), 0);
}

// While the list holds the database open, compacting is refused and leaves no temporary file
// behind.
TEST_F(FrmDebutTest, AnnulerFermeLaBaseEtCompacterAvecLaListeOuverte) {
    debut.Cmd_Edi.Click();
    ASSERT_TRUE(s.base.estOuverte());
    debut.Cmd_Com.Click();
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Base non Compactée");
    EXPECT_FALSE(std::filesystem::exists(s.chemins.temporaire));
    debut.Pnl_lst.Cmd_Ann.Click();
    EXPECT_FALSE(s.base.estOuverte());
    EXPECT_FALSE(debut.Pnl_lst.Visible());
    // Once Cmd_Ann has closed the database, compacting succeeds. The caption then carries a figure
    // after the colon.
    debut.Cmd_Com.Click();
    EXPECT_EQ(debut.Lbl_inf.Caption().rfind("Base Compactée : ", 0), 0u)
        << debut.Lbl_inf.Caption();
    debut.Cmd_Rep.Click();
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Base Réparée");
    // Compacting and repairing each show the hourglass.
    EXPECT_GE(services.sabliers, 2);
}

TEST_F(FrmDebutTest, VisibiliteDesOptions) {
    debut.Cmd_Opt.Click();
    PnlOptions& o = debut.Pnl_Opt;
    ASSERT_TRUE(o.Visible());
    struct Cas {
        int opt9, opt13, opt14;
        bool vu10, vuNiv, vu14, vuMax;
    };
    // Option 9 hides option 10. Option 13 shows the fixed-level box and hides option 14. The
    // maximum-level box appears only with 14 on and 13 off.
    for (Cas c : {Cas{0, 0, 0, true, false, true, false},
                  {1, 0, 0, false, false, true, false},
                  {0, 1, 0, true, true, false, false},
                  {0, 1, 1, true, true, false, false},
                  {0, 0, 1, true, false, true, true}}) {
        SCOPED_TRACE(std::to_string(c.opt9) + std::to_string(c.opt13) + std::to_string(c.opt14));
        o.Chk_opt(9).Value(c.opt9);
        o.Chk_opt(13).Value(c.opt13);
        o.Chk_opt(14).Value(c.opt14);
        EXPECT_EQ(o.Chk_opt(10).Visible(), c.vu10);
        EXPECT_EQ(o.Txt_OptNiv.Visible(), c.vuNiv);
        EXPECT_EQ(o.Chk_opt(14).Visible(), c.vu14);
        EXPECT_EQ(o.Txt_OptNivMax.Visible(), c.vuMax);
    }
    // Toggling the boxes never changed the default texts.
    EXPECT_EQ(o.Txt_OptNiv.Text(), "0");
    EXPECT_EQ(o.Txt_OptNivMax.Text(), "50");
}

TEST_F(FrmDebutTest, OptionsEnregistreesALaFermetureDuPanneau) {
    debut.Cmd_Opt.Click();
    PnlOptions& o = debut.Pnl_Opt;
    // Odd-numbered options are set and even ones cleared. The second Cmd_Opt click closes the
    // panel and stores them.
    for (int n = 1; n <= 14; ++n) o.Chk_opt(n).Value(n % 2);
    debut.Cmd_Opt.Click();
    EXPECT_FALSE(o.Visible());
    EXPECT_FALSE(s.base.estOuverte());
    for (int n = 1; n <= 14; ++n) EXPECT_EQ(s.Opt[static_cast<size_t>(n)], n % 2 == 1) << n;
    for (int n = 1; n <= 14; ++n) o.Chk_opt(n).Value(0);
    // Reopening the panel reloads the stored states over the zeros set while it was closed.
    debut.Cmd_Opt.Click();  // reopening reloads the stored states
    for (int n = 1; n <= 14; ++n) EXPECT_EQ(o.Chk_opt(n).Value(), n % 2) << n;
}

TEST_F(FrmDebutTest, LigneDEtat) {
    struct Cas {
        ui::Controle* c;
        const char* texte;
    };
    for (Cas c :
         {Cas{&debut.Cmd_Com, "Compacter la base"},
          {&debut.Cmd_Rep, "Réparer la base"},
          {&debut.cmd_Cre, "Création d'un personnage"},
          {&debut.Cmd_Has, "Création d'un personnage au hasard"},
          {&debut.Cmd_Edi, "Edition d'un personnage"},
          {&debut.Cmd_EdHas, "Edition d'un personnage et augmentation de niveau au hasard"},
          {&debut.Cmd_Opt, "Options de création et d'impression"},
          {&debut.Cmd_quit, "Quitter l'application"},
          {&debut.Pnl_lst.Lst_Per, "Liste des personnages existants"},
          {&debut.Pnl_lst.Cmd_ConfEd, "Edition d'un personnage"},
          {&debut.Pnl_lst.Cmd_ConfSup, "Supression d'un personnage"},
          {&debut.Pnl_lst.Cmd_Imp, "Aperçu avant impression"},
          {&debut.Pnl_lst.Cmd_Ann, "Annuler l'édition"},
          {&debut.Pnl_Opt.Cmd_RacAdd, "Ajout/modification de race"},
          {&debut.Pnl_Opt.Cmd_Dic, "Accès au dictionnaire des sorts"},
          {&debut.Pnl_Opt.Cmd_JetDe, "Jet de dés (4,6,8,10,12,20,30,100 faces etc...)"},
          {&debut.Pnl_Opt.Cmd_Equ, "Création d'une équipe de 6 jeunes personnages"}}) {
        // Hovering over a control puts its hint in the status line.
        c.c->MouseMove();
        EXPECT_EQ(debut.Lbl_inf.Caption(), c.texte) << c.c->nomComplet();
    }
    // A status set by Statut survives the next hover. It gives way only once the mouse has entered
    // another control.
    debut.Statut("Fin Clerc Korrim niveau 3 en 2 s");
    debut.Cmd_Has.MouseMove();
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Fin Clerc Korrim niveau 3 en 2 s");
    debut.Cmd_Edi.MouseMove();
    debut.Cmd_Has.MouseMove();
    EXPECT_EQ(debut.Lbl_inf.Caption(), "Création d'un personnage au hasard");
}

TEST_F(FrmDebutTest, UnMessageNeSurvitPasASonPanneau) {
    // The race editor refuses a name, then the user goes to the spell dictionary.
    debut.Cmd_Opt.Click();
    debut.Pnl_Opt.Cmd_RacAdd.Click();
    // "korrim" in lower case is refused as a duplicate, so the name check ignores letter case.
    debut.Pnl_Rac.Txt_Rac(0).Text("korrim");
    debut.Pnl_Rac.Cmd_RacSav.Click();
    ASSERT_EQ(debut.Lbl_inf.Caption(), "La race « korrim » existe déjà");
    debut.Pnl_Rac.Cmd_RacPre.Click();
    EXPECT_EQ(debut.Lbl_inf.Caption(), "");
    // Every way from one panel to another leaves the line to the new one.
    for (ui::Bouton* b :
         {&debut.Pnl_Opt.Cmd_Dic, &debut.Pnl_Dic.Cmd_DicPre, &debut.Pnl_Opt.Cmd_JetDe,
          &debut.Pnl_JetDe.Cmd_JetDePre, &debut.Pnl_Opt.Cmd_RacAdd, &debut.Pnl_Rac.Cmd_RacPre,
          &debut.Cmd_Opt, &debut.Cmd_Edi, &debut.Pnl_lst.Cmd_Ann}) {
        // The buttons run in a chain, each reachable from the panel the previous one opened. The
        // status is reset before each click.
        debut.Statut("Base non Compactée");
        b->Click();
        EXPECT_EQ(debut.Lbl_inf.Caption(), "") << b->nomComplet();
    }
}

TEST_F(FrmDebutTest, QuitterParLeGestionnaireOuEchap) {
    // Closing from the window menu is cancelled and opens the quit window instead.
    EXPECT_FALSE(debut.Fermer(ui::vbFormControlMenu));  // refused
    EXPECT_TRUE(debut.Visible());
    EXPECT_TRUE(quit.Visible());
    // Declining hides the quit window without ending the program.
    quit.cmd_und.Click();
    EXPECT_FALSE(quit.Visible());
    EXPECT_FALSE(services.termine);
    debut.Activer();
    debut.Touche(ui::Touche::Echap);
    EXPECT_TRUE(quit.Visible());
    EXPECT_EQ(quit.Lbl_Question.Caption(), "Voulez-vous vraiment quitter ? ");
    EXPECT_EQ(quit.Lbl_Perte.Caption(), "Vous perdrez les modifications en cours");
    debut.Cmd_Edi.Click();
    ASSERT_TRUE(s.base.estOuverte());
    // Quitting ends the program and closes the database the list had opened.
    quit.cmd_q.Click();
    EXPECT_TRUE(services.termine);
    EXPECT_FALSE(s.base.estOuverte());
}

// A random creation resets the language count and the purse, and leaves edit mode.
TEST_F(FrmDebutTest, CreationPrepareLEtatPartage) {
    s.NbLangues = 3;
    s.ModeEdition = true;
    s.Bourse = 1234567;        // left by a previous random creation
    std::vector<bool> appels;  // whether the button opened the database
    // The flag tells the creation whether it owns the database and must close it.
    debut.surCreationHasard = [&](bool fermerBase) { appels.push_back(fermerBase); };
    debut.Cmd_Has.Click();
    EXPECT_EQ(appels, std::vector<bool>{true});
    EXPECT_TRUE(s.ModeHasard);
    EXPECT_FALSE(s.ModeEdition);
    EXPECT_TRUE(s.LanguesAChoisir);
    EXPECT_EQ(s.NbLangues, 0);
    EXPECT_EQ(s.Bourse, 0);
    EXPECT_TRUE(s.base.estOuverte());
    debut.Cmd_Has.Click();  // open already (another panel's): not the creation's to close
    EXPECT_EQ(appels, (std::vector<bool>{true, false}));
    s.base.fermer();
    // cmd_Cre clears ModeHasard, and with nothing wired it leaves the database closed.
    debut.cmd_Cre.Click();  // no creation wired: nothing visible, database left closed
    EXPECT_FALSE(s.ModeHasard);
    EXPECT_FALSE(s.base.estOuverte());
}

TEST_F(FrmDebutTest, DispositionSansChevauchement) {
    for (ui::Panneau* p :
         {static_cast<ui::Panneau*>(&debut.Pnl_lst), static_cast<ui::Panneau*>(&debut.Pnl_Opt),
          static_cast<ui::Panneau*>(&debut.Pnl_JetDe)}) {
        p->Visible(true);
        // Option 14 is on so that the maximum-level box, only visible then, is checked too.
        for (int n = 1; n <= 14; ++n) debut.Pnl_Opt.Chk_opt(n).Value(n == 14 ? 1 : 0);
        auto problemes = ui::ProblemesDisposition(debut);
        // The message after << is built only on failure, so front() is never called on an empty
        // list.
        EXPECT_TRUE(problemes.empty()) << p->Name() << " : " << problemes.front();
        p->Visible(false);
    }
    auto problemes = ui::ProblemesDisposition(quit);
    EXPECT_TRUE(problemes.empty()) << problemes.front();
}
