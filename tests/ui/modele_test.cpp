// The control model without a toolkit: events fired by code, life cycle of windows, keys,
// focus, sorted French lists, TirerIndexListe, grids, timers, arrays, services, layout check.
#include <gtest/gtest.h>

#include "fenetre_essai.h"
#include "ui/collation.h"
#include "ui/disposition.h"
#include "ui/sans_ecran.h"

namespace kelvandir::ui {
namespace {

using essai::FrmEssai;
using Journal = std::vector<std::string>;

// Each test gets a fresh ServicesSansEcran and FrmEssai. Members are built in declaration order
// and destroyed in reverse, so services_ exists before frm is constructed and outlives it.
class Modele : public ::testing::Test {
protected:
    // The tests read this object to see the free services at work. MsgBox records into messages
    // and takes answers queued in reponses, Sablier sets sablierActif and counts sabliers, and
    // AttendreTantQue calls pendantAttente.
    ServicesSansEcran services_;
    FrmEssai frm;
};

// Activations go to 1 after the first Show and stay there on the second, while frm is already
// active. They reach 2 after Hide and Show, and 3 once another window has become active.
// Initialize stays at 1 throughout.
TEST_F(Modele, InitializeUneFoisActivateAChaqueAffichage) {
    frm.Load();
    EXPECT_EQ(frm.initialisations, 1);
    EXPECT_EQ(frm.activations, 0);
    EXPECT_FALSE(frm.Visible());

    frm.Show();
    frm.Show();  // already the active window: no second Activate
    EXPECT_EQ(frm.initialisations, 1);
    EXPECT_EQ(frm.activations, 1);
    EXPECT_EQ(Fenetre::ActiveForm(), &frm);

    frm.Hide();
    EXPECT_EQ(Fenetre::ActiveForm(), nullptr);
    frm.Show();
    EXPECT_EQ(frm.initialisations, 1);
    EXPECT_EQ(frm.activations, 2);

    Fenetre autre("frm_quit");
    autre.Show();
    frm.Show();  // visible but no longer active: Activate again
    EXPECT_EQ(frm.activations, 3);
}

// FrmEssai starts with refuserFermeture set, so the first close is refused and the window stays
// visible. Both attempts record their close mode: vbFormControlMenu as passed, and vbFormCode when
// Fermer gets no argument.
TEST_F(Modele, QueryUnloadPeutRefuserLaFermeture) {
    frm.Show();
    EXPECT_FALSE(frm.Fermer(vbFormControlMenu));
    EXPECT_TRUE(frm.Visible());
    frm.refuserFermeture = false;
    EXPECT_TRUE(frm.Fermer());
    EXPECT_FALSE(frm.Visible());
    EXPECT_EQ(frm.modesFermeture, (std::vector<int>{vbFormControlMenu, vbFormCode}));
}

// Setters fire only on a real change, and the scroll bar clamps before logging: Value(40) is
// logged as 10. Labels log Change without the new text.
TEST_F(Modele, ChangementsParCodeDeclenchentLesEvenements) {
    frm.Lbl_inf.Caption("Base Réparée");
    frm.Lbl_inf.Caption("Base Réparée");  // same caption: no Change
    frm.txt_aga.Text("18");
    frm.Chk_maG.Value(1);
    frm.Chk_maG.Value(1);  // same value: no Click
    frm.Chk_maG.Value(0);
    frm.Hsb_val.Value(4);
    frm.Hsb_val.Value(40);  // kept within Max
    EXPECT_EQ(frm.journal, (Journal{"Change Lbl_inf", "Change txt_aga:18", "Click Chk_maG:1",
                                    "Click Chk_maG:0", "Change Hsb_val:4", "Change Hsb_val:10"}));
}

// Choosing an option clears the others in its container and fires Click even when it is already
// chosen. ailleurs, parented straight to the form, keeps its value.
TEST_F(Modele, BoutonsOptionGroupesParConteneur) {
    BoutonOption ailleurs(frm, "opt_autre");
    ailleurs.Value(true);
    frm.opt_sex(0).Value(true);
    frm.opt_sex(1).Value(true);
    frm.opt_sex(1).Value(true);  // selecting again fires again
    EXPECT_FALSE(frm.opt_sex(0).Value());
    EXPECT_TRUE(frm.opt_sex(1).Value());
    EXPECT_TRUE(ailleurs.Value()) << "another container is another group";
    EXPECT_EQ(frm.journal, (Journal{"Click opt_sex(0)", "Click opt_sex(1)", "Click opt_sex(1)"}));
}

// The combo keeps its entries sorted, so index 0 is "Elfe" although "Humain" was added first.
// ListIndex set by code fires Click every time, even on the current entry. An index past the end
// changes and logs nothing.
TEST_F(Modele, ListIndexParCodeDeclencheClickMemeSurLaMemeEntree) {
    frm.cbo_rac.AddItem("Humain");
    frm.cbo_rac.AddItem("Elfe");
    frm.cbo_rac.ListIndex(0);
    frm.cbo_rac.ListIndex(0);
    frm.cbo_rac.ListIndex(7);  // out of range: ignored
    // Text(string) selects an entry regardless of case and logs it as stored ("Humain"). With no
    // match it returns false and fires nothing.
    EXPECT_TRUE(frm.cbo_rac.Text("HUMAIN"));
    EXPECT_FALSE(frm.cbo_rac.Text("Nain"));
    frm.cbo_rac.Clear();  // no event
    EXPECT_EQ(frm.cbo_rac.ListIndex(), -1);
    EXPECT_EQ(frm.journal,
              (Journal{"Click cbo_rac:Elfe", "Click cbo_rac:Elfe", "Click cbo_rac:Humain"}));
}

// ItemData holds insertion order: Zoé 1, élan 2, Elan 3, Émile 4, abeille 5, école 6, Ecole 7,
// elan 8. After sorting, ItemData(0) is abeille's 5 and ItemData(7) is Zoé's 1.
TEST_F(Modele, ListeTrieeALaFrancaise) {
    Liste& l = frm.Lst_Per;
    int id = 0;
    for (const char* t : {"Zoé", "élan", "Elan", "Émile", "abeille", "école", "Ecole", "elan"})
        l.AjouterEntree(t, ++id);
    std::vector<std::string> lignes;
    for (int i = 0; i < l.ListCount(); ++i) lignes.push_back(l.List(i));
    // Case does not count (Elan then elan keep their order), accents do (e before é).
    EXPECT_EQ(lignes, (std::vector<std::string>{"abeille", "Ecole", "école", "Elan", "elan",
                                                "élan", "Émile", "Zoé"}));
    EXPECT_EQ(l.ItemData(0), 5);
    EXPECT_EQ(l.ItemData(7), 1);
    // chercherEntree returns a position, not ItemData. "ÉLAN" matches "élan" at index 5 because
    // case is ignored but the accent must agree, so Elan and elan at 3 and 4 do not match.
    EXPECT_EQ(l.chercherEntree("ÉLAN"), 5);
    EXPECT_EQ(comparerTexte("œuf", "Œuf"), 0);

    // Inserting "Aaron" ahead shifts the selection from 1 to 2 along with its entry. RemoveItem(2)
    // then deletes the selected entry itself, leaving ListIndex at -1.
    l.ListIndex(1);  // "Ecole"
    const int nouveau = l.AddItem("Aaron");
    EXPECT_EQ(nouveau, 0);
    EXPECT_EQ(l.NewIndex(), 0);
    EXPECT_EQ(l.Text(), "Ecole") << "the selection follows its entry";
    l.RemoveItem(2);
    EXPECT_EQ(l.ListIndex(), -1);
}

// With MultiSelect(1), each Selected(i, v) call changes one entry independently and fires its own
// Click. Three calls give three clicks and leave only Dague selected.
TEST_F(Modele, ListeSelectionMultipleSimple) {
    Liste l(frm, "Lst_His");
    l.MultiSelect(1);
    int clics = 0;
    l.onClick = [&] { ++clics; };
    for (const char* t : {"Arc", "Corde", "Dague"}) l.AddItem(t);
    l.Selected(0, true);
    l.Selected(2, true);
    l.Selected(0, false);
    EXPECT_EQ(l.SelCount(), 1);
    EXPECT_TRUE(l.Selected(2));
    EXPECT_EQ(clics, 3);
}

// TirerIndexListe throws once with the entry count as faces and -1 as the addition, and uses the
// result directly as ListIndex. With three entries the call is (3, -1), and 3 + -1 = 2 selects
// "Nain".
TEST_F(Modele, TirerIndexListe) {
    std::vector<std::pair<int, int>> appels;
    TirageDe de = [&](int faces, int ajout) {
        appels.emplace_back(faces, ajout);
        return faces + ajout;  // the last index
    };
    TirerIndexListe(frm.cbo_rac, de);
    EXPECT_TRUE(appels.empty()) << "an empty list draws nothing";
    EXPECT_EQ(frm.cbo_rac.ListIndex(), -1);
    EXPECT_TRUE(frm.journal.empty());

    for (const char* t : {"Elfe", "Humain", "Nain"}) frm.cbo_rac.AddItem(t);
    TirerIndexListe(frm.cbo_rac, de);
    EXPECT_EQ(appels, (std::vector<std::pair<int, int>>{{3, -1}}));
    EXPECT_EQ(frm.journal, Journal{"Click cbo_rac:Nain"});

    // An object with a De(short, short) member also serves as the source; this one returns -1 + 1
    // = 0, the first entry.
    struct Source {
        short De(short, short ajout) { return static_cast<short>(ajout + 1); }
    } source;
    TirerIndexListe(frm.cbo_rac, source);
    EXPECT_EQ(frm.cbo_rac.Text(), "Elfe");
}

// Escape reaches Cmd_quit, the form's cancel button, and the key is not typed into the focused
// box.
TEST_F(Modele, EchapAtteintLeBoutonAnnulerHorsDeLaFenetre) {
    frm.Show();
    frm.txt_aga.SetFocus();
    frm.Touche(Touche::Echap);
    EXPECT_EQ(frm.compte("Click Cmd_quit"), 1);
    EXPECT_EQ(frm.txt_aga.Text(), "");
}

// From an ordinary box, Enter clicks the default button cmd_sui. A multi-line box inserts "\r\n"
// instead, a focused button clicks itself, and a disabled default button ignores Enter.
TEST_F(Modele, EntreeEtLeBoutonParDefaut) {
    frm.Show();
    frm.txt_aga.SetFocus();
    frm.Touche(Touche::Entree);
    EXPECT_EQ(frm.compte("Click cmd_sui"), 1);

    frm.txt_des.SetFocus();  // a multi-line box keeps Enter as a line break
    frm.Taper("a");
    frm.Touche(Touche::Entree);
    frm.Taper("b");
    EXPECT_EQ(frm.txt_des.Text(), "a\r\nb");
    EXPECT_EQ(frm.compte("Click cmd_sui"), 1);

    frm.Cmd_Jet(1).SetFocus();  // a focused button answers Enter itself
    frm.Touche(Touche::Entree);
    EXPECT_EQ(frm.compte("Click Cmd_Jet(1)"), 1);
    EXPECT_EQ(frm.compte("Click cmd_sui"), 1);

    frm.cmd_sui.Enabled(false);
    frm.txt_aga.SetFocus();
    frm.Touche(Touche::Entree);
    EXPECT_EQ(frm.compte("Click cmd_sui"), 1) << "a disabled default button stays still";
}

// Saisir focuses the box, types each character, then moves the focus away. txt_aga drops letters
// and stops at three characters, so "1a2b34" leaves "123", with one Change per accepted digit
// before LostFocus.
TEST_F(Modele, FiltrageDesTouchesEtPerteDuFocus) {
    frm.Show();
    frm.Saisir(frm.txt_aga, "1a2b34");
    // Letters are discarded, the fourth digit is past MaxLength; the focus then leaves.
    EXPECT_EQ(frm.txt_aga.Text(), "123");
    EXPECT_EQ(frm.journal, (Journal{"GotFocus txt_aga", "Change txt_aga:1", "Change txt_aga:12",
                                    "Change txt_aga:123", "LostFocus txt_aga"}));
    EXPECT_NE(frm.ActiveControl(), &frm.txt_aga);

    // When an empty box loses the focus, the form's LostFocus handler fills it with "20".
    // Backspace later trims that to "2".
    frm.journal.clear();
    frm.Saisir(frm.txt_aga, "");
    EXPECT_EQ(frm.txt_aga.Text(), "20") << "the LostFocus handler filled the empty box";

    frm.txt_aga.SetFocus();
    frm.Touche(Touche::RetourArriere);
    EXPECT_EQ(frm.txt_aga.Text(), "2");
}

// Delete on the list reaches the form's key handler, logged as "Suppr Lst_Per". On the grid, two
// Plus presses leave "2" in column 2 of row 2, and Down moves Row from 2 to 3.
TEST_F(Modele, KeyDownEtKeyPressSurUneListeEtUneGrille) {
    frm.Show();
    frm.Lst_Per.AddItem("Dupont");
    frm.Lst_Per.SetFocus();
    frm.Touche(Touche::Suppr);
    EXPECT_EQ(frm.compte("Suppr Lst_Per"), 1);

    frm.Grd_dev.SetFocus();
    frm.Grd_dev.Row(2);
    frm.Touche(Touche::Plus);
    frm.Touche(Touche::Plus);
    EXPECT_EQ(frm.Grd_dev.TextMatrix(2, 2), "2");
    frm.Touche(Touche::Bas);
    EXPECT_EQ(frm.Grd_dev.Row(), 3);
}

// The old control's LostFocus fires before the new one's GotFocus, even though the form is never
// shown here.
TEST_F(Modele, FocusLostFocusAvantGotFocus) {
    Journal ordre;
    frm.cbo_rac.onGotFocus = [&] { ordre.push_back("Got cbo"); };
    frm.txt_aga.onLostFocus = [&] { ordre.push_back("Lost aga"); };
    frm.txt_aga.SetFocus();
    frm.cbo_rac.SetFocus();
    EXPECT_EQ(ordre, (Journal{"Lost aga", "Got cbo"}));

    // A label, a hidden check box and a button inside a disabled panel all refuse the focus, so
    // ActiveControl stays on cbo_rac.
    frm.Lbl_inf.SetFocus();  // a label cannot take the focus
    frm.Chk_maG.Visible(false);
    frm.Chk_maG.SetFocus();
    frm.Pnl_JetDe.Enabled(false);
    frm.Cmd_Jet(0).SetFocus();  // its panel is disabled
    EXPECT_EQ(frm.ActiveControl(), &frm.cbo_rac);
}

// The grid starts with four rows, so AddItem appends row 4, splitting its text on tabs into
// columns. Shrinking to two rows pulls Row from 4 back to 1, the last row left. Kept cells such as
// "Compétence 1" and the "Dev" header keep their text, and widening to five columns adds empty
// cells.
TEST_F(Modele, GrilleGardeSesTextesEnChangeantDeTaille) {
    Grille& g = frm.Grd_dev;
    g.AddItem("Nager\t1/3\t2");
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(4, 1), "1/3");
    g.Row(4);
    g.Rows(2);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.TextMatrix(1, 0), "Compétence 1");
    EXPECT_EQ(g.TextMatrix(0, 2), "Dev");
    g.Cols(5);
    EXPECT_EQ(g.TextMatrix(1, 4), "");
    // Writes outside the grid are dropped, and reads there give an empty string.
    g.TextMatrix(9, 9, "hors");  // out of range: nothing
    EXPECT_EQ(g.TextMatrix(9, 9), "");
    EXPECT_EQ(twips(2200), 147);
}

// Timer1 ticks every 400 advanced units and carries leftover time across calls. 399 then 1 reach
// the first tick at 400. 1000 more bring the total to 1400, adding ticks at 800 and 1200 for 3.
TEST_F(Modele, MinuterieAvanceeALaMain) {
    AvancerMinuteries(frm, 399);
    EXPECT_EQ(frm.tops, 0);
    AvancerMinuteries(frm, 1);
    EXPECT_EQ(frm.tops, 1);
    AvancerMinuteries(frm, 1000);
    EXPECT_EQ(frm.tops, 3);
    // A handler that disables its timer stops further ticks within the same advance, so 5000 more
    // gives one tick and tops reaches 4.
    frm.Timer1.onTimer = [&] {
        ++frm.tops;
        frm.Timer1.Enabled(false);  // stops itself at the first tick
    };
    AvancerMinuteries(frm, 5000);
    EXPECT_EQ(frm.tops, 4);
}

// Cmd_Jet spans bounds 0 to 11, but 5 has no element and throws. Chercher ignores case in the name
// and needs the index for array elements. It finds an element added by Charger and misses it after
// Decharger.
TEST_F(Modele, TableauDeControles) {
    EXPECT_EQ(frm.Cmd_Jet(11).nomComplet(), "Cmd_Jet(11)");
    EXPECT_EQ(frm.Cmd_Jet(11).Parent(), &frm.Pnl_JetDe);
    EXPECT_EQ(frm.Chercher("cmd_jet", 11), &frm.Cmd_Jet(11));
    EXPECT_EQ(frm.Chercher("Cmd_Jet"), nullptr) << "an array element needs its index";
    EXPECT_EQ(frm.Chercher("Lbl_inf"), &frm.Lbl_inf);
    EXPECT_THROW(frm.Cmd_Jet(5), std::out_of_range);
    EXPECT_EQ(frm.Cmd_Jet.LBound(), 0);
    EXPECT_EQ(frm.Cmd_Jet.UBound(), 11);
    Bouton& charge = frm.Cmd_Jet.Charger(19);
    EXPECT_EQ(frm.Chercher("Cmd_Jet", 19), &charge);
    frm.Cmd_Jet.Decharger(19);
    EXPECT_EQ(frm.Chercher("Cmd_Jet", 19), nullptr);
}

// Destroying the panel first leaves its child with a null Parent. Destroying the child later still
// removes it from the form: it no longer serves as the cancel button and cannot be found by name.
TEST_F(Modele, ControlesDetruitsAvantOuApresLeurConteneur) {
    auto pnl = std::make_unique<Panneau>(frm, "Pnl_tmp");
    auto enfant = std::make_unique<Bouton>(*pnl, "Cmd_tmp");
    enfant->Cancel(true);
    pnl.reset();  // the child outlives its panel
    EXPECT_EQ(enfant->Parent(), nullptr);
    enfant.reset();
    EXPECT_EQ(frm.boutonAnnuler(), nullptr);
    EXPECT_EQ(frm.Chercher("Cmd_tmp"), nullptr);
}

TEST_F(Modele, Services) {
    // With no answer queued, MsgBox returns its buttons' default and uses "Kelvandir" as the title
    // when none is given. A queued answer is used up by the next call.
    EXPECT_EQ(MsgBox("Vous devez choisir vos langages"), Reponse::OK);
    services_.reponses.push_back(Reponse::Non);
    EXPECT_EQ(MsgBox("Sûr ?", Boutons::OuiNon, "Question"), Reponse::Non);
    ASSERT_EQ(services_.messages.size(), 2u);
    EXPECT_EQ(services_.messages[0].titre, "Kelvandir");
    EXPECT_EQ(services_.messages[1].boutons, Boutons::OuiNon);
    // With no answer waiting, each set of buttons gives its default one.
    const std::pair<Boutons, Reponse> parDefaut[] = {{Boutons::OK, Reponse::OK},
                                                     {Boutons::OKAnnuler, Reponse::OK},
                                                     {Boutons::OuiNon, Reponse::Oui},
                                                     {Boutons::OuiNonAnnuler, Reponse::Oui}};
    for (const auto& [boutons, reponse] : parDefaut) EXPECT_EQ(MsgBox("?", boutons), reponse);

    {
        // Nested Sablier objects share one hourglass. The inner one ending does not clear it; only
        // the outer one does, and the pair counts as one use.
        Sablier externe;
        { Sablier interne; }
        EXPECT_TRUE(services_.sablierActif) << "the outer use keeps the hourglass";
    }
    EXPECT_FALSE(services_.sablierActif);
    EXPECT_EQ(services_.sabliers, 1);

    // AttendreTantQue calls pendantAttente on each turn while the condition holds and returns true
    // once it turns false, here after the third turn. With no pendantAttente it returns false
    // instead of waiting.
    bool attenteGo = true;
    int tours = 0;
    services_.pendantAttente = [&] {
        if (++tours == 3) attenteGo = false;  // "GO" pressed at the third turn
    };
    EXPECT_TRUE(AttendreTantQue([&] { return attenteGo; }));
    EXPECT_EQ(tours, 3);
    attenteGo = true;
    services_.pendantAttente = nullptr;
    EXPECT_FALSE(AttendreTantQue([&] { return attenteGo; })) << "nobody to press GO";

    // Centring a 400 × 300 window on a 1024 × 768 area gives these offsets: (1024 − 400) / 2 = 312
    // and (768 − 300) / 2 = 234.
    frm.Move(0, 0, 400, 300);
    CentrerFenetre(frm);
    EXPECT_EQ(frm.rectangle(), (Rectangle{312, 234, 400, 300}));
}

// A reference is a window name, then optionally a dot and a control name, then optionally a
// numeric index in parentheses. Without an index the result is -1. A trailing dot, an empty,
// non-numeric or unclosed index, or a space makes the reference invalid, and the expected fields
// of invalid rows are never read.
TEST(References, Analyse) {
    struct Cas {
        const char* texte;
        bool valide;
        const char* fenetre;
        const char* controle;
        int index;
    };
    const Cas cas[] = {
        {"Frm_debut", true, "Frm_debut", "", -1},
        {"Frm_debut.Cmd_Has", true, "Frm_debut", "Cmd_Has", -1},
        {"Frm_debut.Cmd_Jet(19)", true, "Frm_debut", "Cmd_Jet", 19},
        {"Frm_debut.", false, "", "", 0},
        {"Frm_debut.Cmd_Jet()", false, "", "", 0},
        {"Frm_debut.Cmd_Jet(x)", false, "", "", 0},
        {"Frm_debut.Cmd_Jet(1", false, "", "", 0},
        {"Frm debut.Cmd", false, "", "", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const auto r = analyserReference(c.texte);
        ASSERT_EQ(r.has_value(), c.valide);
        if (!r) continue;
        EXPECT_EQ(r->fenetre, c.fenetre);
        EXPECT_EQ(r->controle, c.controle);
        EXPECT_EQ(r->index, c.index);
    }
}

// Every character is 7 pixels wide, a line 14 pixels high.
class MesureFixe : public MesureTexte {
public:
    // Fixed metrics make text fitting exact: n characters measure 7n pixels.
    int largeur(const std::string& texte, const Police&) const override {
        return 7 * static_cast<int>(texte.size());
    }
    int hauteurLigne(const Police&) const override { return 14; }
};

// The untouched form reports nothing, even with its cancel button wholly outside. Moving two
// controls yields the panel overflow first, then the overlap.
TEST_F(Modele, DispositionTrouveLesProblemes) {
    EXPECT_EQ(ProblemesDisposition(frm), std::vector<std::string>{})
        << "the cancel button may lie wholly outside";

    frm.Lbl_Res(1).Left(60);  // over Cmd_Jet(1)
    frm.Cmd_Jet(11).Top(80);  // out of its panel, at the bottom
    auto problemes = ProblemesDisposition(frm);
    ASSERT_EQ(problemes.size(), 2u);
    EXPECT_NE(problemes[0].find("Cmd_Jet(11)"), std::string::npos);
    EXPECT_NE(problemes[0].find("sort de Pnl_JetDe"), std::string::npos);
    EXPECT_NE(problemes[1].find("Cmd_Jet(1)"), std::string::npos);
    EXPECT_NE(problemes[1].find("Lbl_Res(1)"), std::string::npos);
    EXPECT_NE(problemes[1].find("se chevauchent"), std::string::npos);

    // Hiding the panel drops both problems, since its children are no longer checked either.
    frm.Pnl_JetDe.Visible(false);  // what is hidden is not checked
    EXPECT_TRUE(ProblemesDisposition(frm).empty());

    MesureFixe mesure;
    frm.Chk_maG.Caption("Un libellé bien trop long");
    frm.Lbl_inf.Caption("Court");
    problemes = ProblemesDisposition(frm, &mesure);
    ASSERT_EQ(problemes.size(), 1u) << ::testing::PrintToString(problemes);
    EXPECT_NE(problemes[0].find("Chk_maG"), std::string::npos);
    // At 7 px per character, 384 px holds 54 characters and 40 px holds two lines. The
    // 81-character caption breaks at its space into two lines of 40 and fits. Adding 21 more
    // cannot share a line with the 40 y's (61 > 54), so a third line needs 42 px, which exceeds
    // 40.
    frm.Lbl_inf.Move(8, 256, 384, 40);  // two lines of 14 px, each 54 characters wide
    const std::string x40(40, 'x'), y40(40, 'y'), z20(20, 'z');
    frm.Lbl_inf.Caption(x40 + " " + y40);
    EXPECT_EQ(ProblemesDisposition(frm, &mesure).size(), 1u) << "wraps onto two lines";
    frm.Lbl_inf.Caption(x40 + " " + y40 + " " + z20);
    EXPECT_EQ(ProblemesDisposition(frm, &mesure).size(), 2u) << "a third line does not fit";
}

// Overlaps among the form's direct children are reported pairwise in creation order, each with
// left, top, width × height. Lbl_inf meets both new labels, and the two labels meet each other.
TEST_F(Modele, DispositionCompareLesEnfantsDeLaFenetreEtDesPanneauxLibres) {
    Etiquette titre(frm, "Lbl_Titre");
    Etiquette sousTitre(frm, "Lbl_SousTitre");
    titre.Move(8, 260, 200, 20);
    sousTitre.Move(100, 270, 200, 20);  // over the title, and both over Lbl_inf
    const auto problemes = ProblemesDisposition(frm);
    ASSERT_EQ(problemes.size(), 3u) << ::testing::PrintToString(problemes);
    EXPECT_EQ(problemes[0],
              "Lbl_inf (8, 270, 384 × 22) et Lbl_Titre (8, 260, 200 × 20) se chevauchent");
    EXPECT_EQ(problemes[1],
              "Lbl_inf (8, 270, 384 × 22) et Lbl_SousTitre (100, 270, 200 × 20) se chevauchent");
    EXPECT_EQ(problemes[2],
              "Lbl_Titre (8, 260, 200 × 20) et Lbl_SousTitre (100, 270, 200 × 20) "
              "se chevauchent");

    // A freely placed control is left out of sibling comparisons, and a hidden one is skipped, so
    // no pair remains.
    sousTitre.DispositionLibre(true);
    titre.Visible(false);
    EXPECT_TRUE(ProblemesDisposition(frm).empty());

    // A panel placed freely still has its own children compared.
    frm.Pnl_JetDe.DispositionLibre(true);
    // Lbl_Res(1) now spans 60 to 120 across, over Cmd_Jet(1), which spans 4 to 84.
    frm.Lbl_Res(1).Left(60);
    EXPECT_EQ(ProblemesDisposition(frm),
              std::vector<std::string>{"Cmd_Jet(1) (4, 34, 80 × 26) et Lbl_Res(1) (60, 34, 60 × "
                                       "26) se chevauchent"});
}

}  // namespace
}  // namespace kelvandir::ui
