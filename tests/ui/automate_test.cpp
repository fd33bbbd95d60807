// The script runner through the real binding: every verb, the output it prints, errors with
// their line number, a wait of the program driven by the script, the end of the program.
#include "ui/qt/automate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <sstream>

#include "commun/application_qt.h"
#include "fenetre_essai.h"
#include "ui/qt/liaison_qt.h"
#include "ui/qt/services_qt.h"

namespace kelvandir::ui::qt {
namespace {

using essai::FrmEssai;
using Journal = std::vector<std::string>;

// Fixture that registers the sample window with a Formulaires registry and runs scripts through an
// Automate that writes to a string stream. The members are declared in the order they depend on
// each other: the binding takes the registry's address, the services take the binding's, and the
// automate takes all three plus the stream, so reordering them would hand over objects not yet
// constructed.
class AutomateTest : public ::testing::Test {
protected:
    AutomateTest() { essai::applicationQt(); }

    void SetUp() override {
        // Both lists are Sorted, so the entries end up in the order Elfe, Humain, Nain. The
        // scripts rely on this order when they use indexes such as #2 for Nain.
        for (const char* t : {"Elfe", "Humain", "Nain"}) {
            frm.Lst_Per.AjouterEntree(t, 10);
            frm.cbo_rac.AddItem(t);
        }
        formulaires.enregistrer(frm);
        // Events are processed after Show so the window is really displayed. The journal is then
        // cleared so that anything logged while showing it (focus changes, for instance) stays out
        // of every expected list.
        frm.Show();
        QCoreApplication::processEvents();
        frm.journal.clear();
    }

    // The stream is emptied first, so each comparison sees only the output of this one run. The
    // result is the automate's exit code: the tests expect 0 when every line succeeded and 1 at
    // the first error.
    int lancer(const std::string& script) {
        sortie.str("");
        return automate.executerTexte(script);
    }

    FrmEssai frm;
    Formulaires formulaires;
    LiaisonQt liaison{&formulaires};
    ServicesQt services{&liaison};
    std::ostringstream sortie;
    Automate automate{formulaires, liaison, services, sortie};
};

TEST_F(AutomateTest, ChaqueVerbe) {
    std::vector<int> des;
    // The dice verb hands its values to surDes; this test keeps them to compare with the `dice 3 5
    // 100` line.
    automate.surDes = [&](const std::vector<int>& faces, const std::string&) { des = faces; };
    // The handler opens a two-button box. The earlier `answer Non` makes it return Non without a
    // real dialog, and the runner prints the box text as "message: …".
    frm.Cmd_Jet(0).onClick = [&] {
        const Reponse r = MsgBox("Relancer ?", Boutons::OuiNon);
        frm.journal.push_back(r == Reponse::Non ? "réponse Non" : "réponse Oui");
    };
    // Traced against the window's handlers: "1a5" logs Change at "1" and "15" because the KeyPress
    // filter drops 'a'. Selecting "humain" lands on Humain. The second check logs nothing. The
    // mouse move rewrites Lbl_inf, and {Plus} bumps the Dev cell of grid row 2.
    const int code = lancer(R"(# the sample window, verb by verb
text Frm_essai.txt_aga "1a5"
select Frm_essai.Lst_Per "humain"
select Frm_essai.cbo_rac #2
check Frm_essai.Chk_maG 1
check Frm_essai.Chk_maG 1   # already checked: nothing
check Frm_essai.opt_sex(1) 1
click Frm_essai.Cmd_Jet(11)
mousemove Frm_essai.Cmd_Jet(1)
select Frm_essai.Grd_dev #2
key Frm_essai.Grd_dev {Plus}
dblclick Frm_essai.Lst_Per
key Frm_essai.Lst_Per {Delete}
key Frm_essai.txt_aga {Escape}
key Frm_essai {Enter}
dice 3 5 100
answer Non
click Frm_essai.Cmd_Jet(0)
print Frm_essai.Lbl_inf
print Frm_essai.Lst_Per
print Frm_essai.txt_aga
state Frm_essai.Chk_maG
state Frm_essai.cbo_rac
state Frm_essai.Cmd_Jet(1)
)");
    EXPECT_EQ(code, 0) << sortie.str();
    // The Escape on txt_aga first gives it focus (GotFocus) and then clicks the cancel button
    // Cmd_quit. Enter on the window clicks the default button cmd_sui. The closing "réponse Non"
    // comes from the Cmd_Jet(0) handler.
    EXPECT_EQ(frm.journal,
              (Journal{"Change txt_aga:1", "Change txt_aga:15", "LostFocus txt_aga",
                       "Click Lst_Per:Humain", "Click cbo_rac:Nain", "Click Chk_maG:1",
                       "Click opt_sex(1)", "Click Cmd_Jet(11)", "Change Lbl_inf",
                       "Click Grd_dev:2", "DblClick Lst_Per", "Suppr Lst_Per", "GotFocus txt_aga",
                       "Click Cmd_quit", "Click cmd_sui", "LostFocus txt_aga", "réponse Non"}));
    // `select Grd_dev #2` made row 2 current, so the {Plus} key raised its Dev column from "0" to
    // "1".
    EXPECT_EQ(frm.Grd_dev.TextMatrix(2, 2), "1");
    EXPECT_EQ(des, (std::vector<int>{3, 5, 100}));
    // print writes one line per entry, with its index, and marks the selected entry with '*'.
    // state writes '-' for any property that does not apply to that kind of control.
    EXPECT_EQ(sortie.str(),
              "message: Relancer ?\n"
              "Frm_essai.Lbl_inf: Dé numéro 1\n"
              "Frm_essai.Lst_Per[0]: Elfe\n"
              "Frm_essai.Lst_Per[1]*: Humain\n"
              "Frm_essai.Lst_Per[2]: Nain\n"
              "Frm_essai.txt_aga: 15\n"
              "Frm_essai.Chk_maG: enabled=1 visible=1 checked=1 index=-\n"
              "Frm_essai.cbo_rac: enabled=1 visible=1 checked=- index=2\n"
              "Frm_essai.Cmd_Jet(1): enabled=1 visible=1 checked=- index=-\n");
}

TEST_F(AutomateTest, TexteQuitteLeChampEtGrillesImprimees) {
    // The grid is cut to 2×2 so that print lists only four cells. Row 1 is the current row and
    // carries the '*'.
    frm.Grd_dev.Rows(2);
    frm.Grd_dev.Cols(2);
    // Inside a quoted value a doubled quote stands for one literal quote, so `"dit ""non"""`
    // becomes `dit "non"`.
    ASSERT_EQ(lancer("text Frm_essai.txt_aga \"\"\nprint Frm_essai.txt_aga\n"
                     "text Frm_essai.txt_des \"dit \"\"non\"\"\"\nprint Frm_essai.txt_des\n"
                     "print Frm_essai.Grd_dev\nprint Frm_essai\n"),
              0)
        << sortie.str();
    // Leaving the empty box put "20" in it (the window's LostFocus rule).
    EXPECT_EQ(sortie.str(),
              "Frm_essai.txt_aga: 20\n"
              "Frm_essai.txt_des: dit \"non\"\n"
              "Frm_essai.Grd_dev[0,0]: Compétences\n"
              "Frm_essai.Grd_dev[0,1]: coût\n"
              "Frm_essai.Grd_dev[1,0]*: Compétence 1\n"
              "Frm_essai.Grd_dev[1,1]: 2/5\n"
              "Frm_essai: Fenêtre d'essai\n");
}

// The bar's Max is 10 in the sample window, so 7 is accepted and 11 is rejected. The rejected
// value leaves 7 in place, as the last check shows.
TEST_F(AutomateTest, ValueFixeLaBarreDeDefilement) {
    EXPECT_EQ(lancer("value Frm_essai.Hsb_val 7\n"), 0) << sortie.str();
    EXPECT_EQ(frm.Hsb_val.Value(), 7);
    ASSERT_FALSE(frm.journal.empty());
    EXPECT_EQ(frm.journal.back(), "Change Hsb_val:7");  // after the focus moved to the bar
    // Exactly one Change: setting the value from the script must not come back a second time from
    // the widget.
    EXPECT_EQ(std::ranges::count(frm.journal, std::string("Change Hsb_val:7")), 1);
    EXPECT_EQ(lancer("value Frm_essai.Hsb_val 11\n"), 1);
    EXPECT_EQ(sortie.str(), "ligne 1 : value : 11 hors de 0..10\n");
    // value works on scroll bars only, so a check box is refused with its full name in the
    // message.
    EXPECT_EQ(lancer("value Frm_essai.Chk_maG 1\n"), 1);
    EXPECT_EQ(sortie.str(),
              "ligne 1 : value : Frm_essai.Chk_maG n'est pas une barre de défilement\n");
    EXPECT_EQ(frm.Hsb_val.Value(), 7);
}

TEST_F(AutomateTest, ErreursAvecNumeroDeLigne) {
    struct Cas {
        const char* script;
        const char* message;
    };
    // Each case shows the message expected from the first failing line. The line number counts
    // blank lines and comment lines, as in the "ligne 3" case.
    const Cas cas[] = {
        {"print Frm_essai.Lbl_inf\nclick Frm_essai.Cmd_Inconnu\n",
         "ligne 2 : contrôle inconnu « Frm_essai.Cmd_Inconnu »"},
        {"\n# rien\nsauter Frm_essai.cmd_sui\n", "ligne 3 : commande inconnue « sauter »"},
        {"text Frm_essai.txt_aga \"12\n", "ligne 1 : guillemet non fermé ou mal placé"},
        {"click\n", "ligne 1 : syntaxe : click X"},
        {"dice\n", "ligne 1 : syntaxe : dice v1 v2 …"},
        {"text Frm_essai.txt_aga\n", "ligne 1 : syntaxe : text X \"valeur\""},
        {"select Frm_essai.Lst_Per #1 #2\n",
         "ligne 1 : syntaxe : select X \"entrée\" ou select X #n"},
        {"answer\n", "ligne 1 : syntaxe : answer Oui|Non|OK|Annuler"},
        {"answer Peut-être\n", "ligne 1 : answer : réponse inconnue « Peut-être »"},
        {"click Frm_essai.Cmd_Jet(\n", "ligne 1 : référence invalide « Frm_essai.Cmd_Jet( »"},
        {"select Frm_essai.Lst_Per \"Orque\"\n",
         "ligne 1 : select : pas d'entrée « Orque » dans Frm_essai.Lst_Per"},
        {"check Frm_essai.opt_sex(0) 0\n",
         "ligne 1 : check : un bouton d'option ne se décoche qu'en cochant un autre"},
        {"click Frm_essai.Lst_Per\n", "ligne 1 : click : une liste se choisit avec select"},
        {"key Frm_essai.txt_aga {F13}\n", "ligne 1 : key : touche inconnue « {F13} »"},
        {"dice 4 x\n", "ligne 1 : dice : « x » n'est pas un nombre"},
        {"text Frm_essai.Lbl_inf \"a\"\n",
         "ligne 1 : text : Frm_essai.Lbl_inf n'est pas une zone de texte"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.script);
        // A click on cmd_sui follows every bad script. Exit code 1 together with a zero count of
        // that click proves the run stopped at the bad line.
        EXPECT_EQ(lancer(std::string(c.script) + "click Frm_essai.cmd_sui\n"), 1);
        const std::string sortieTexte = sortie.str();
        EXPECT_NE(sortieTexte.find(std::string(c.message) + "\n"), std::string::npos)
            << sortieTexte;
        EXPECT_EQ(frm.compte("Click cmd_sui"), 0) << "the script stopped at the error";
    }

    frm.cmd_sui.Enabled(false);
    EXPECT_EQ(lancer("click Frm_essai.cmd_sui\n"), 1);
    EXPECT_EQ(sortie.str(), "ligne 1 : Frm_essai.cmd_sui est désactivé\n");
    // Hiding the panel makes its child Cmd_Jet(1) not visible, so the click on it is refused.
    frm.Pnl_JetDe.Visible(false);
    EXPECT_EQ(lancer("\nclick Frm_essai.Cmd_Jet(1)\n"), 1);
    EXPECT_EQ(sortie.str(), "ligne 2 : Frm_essai.Cmd_Jet(1) n'est pas visible\n");
    // This fixture never sets surDes, so the dice verb has nothing to feed and fails.
    EXPECT_EQ(lancer("dice 1\n"), 1);
    EXPECT_EQ(sortie.str(), "ligne 1 : dice : le programme ne fournit pas de dés programmables\n");
    // A script file that cannot be read also returns 1.
    EXPECT_EQ(automate.executerFichier("/inexistant/script.txt"), 1);
}

TEST_F(AutomateTest, UneReponseSansBoutonLaisseLaReponseParDefaut) {
    frm.Cmd_Jet(0).onClick = [&] {
        frm.journal.push_back(MsgBox("Relancer ?", Boutons::OuiNon) == Reponse::Oui ? "Oui"
                                                                                    : "Non");
    };
    // Annuler is not among the Oui/Non buttons. The box therefore gives back Oui, and its text is
    // still printed.
    ASSERT_EQ(lancer("answer Annuler\nclick Frm_essai.Cmd_Jet(0)\n"), 0) << sortie.str();
    EXPECT_EQ(frm.journal.back(), "Oui");
    EXPECT_EQ(sortie.str(), "message: Relancer ?\n");
}

TEST_F(AutomateTest, LaPauseDuProgrammeExecuteLesLignesSuivantes) {
    bool attenteGo = false;
    // The handler raises the flag and blocks in AttendreTantQue. While it waits, the runner goes
    // on with the next script lines: Cmd_Jet(11) is logged during the pause, then Cmd_Jet(1)
    // clears the flag. The wait therefore ends with true ("reprise") before cmd_sui is clicked.
    frm.Cmd_Jet(0).onClick = [&] {
        attenteGo = true;
        frm.journal.push_back("pause");
        const bool libere = AttendreTantQue([&] { return attenteGo; });
        frm.journal.push_back(libere ? "reprise" : "abandon");
    };
    frm.Cmd_Jet(1).onClick = [&] { attenteGo = false; };
    // Focus is moved before the journal is cleared, so the focus entries of this move stay out of
    // the expected list.
    frm.cmd_sui.SetFocus();
    frm.journal.clear();

    ASSERT_EQ(lancer("click Frm_essai.Cmd_Jet(0)\nclick Frm_essai.Cmd_Jet(11)\n"
                     "click Frm_essai.Cmd_Jet(1)\nclick Frm_essai.cmd_sui\n"),
              0)
        << sortie.str();
    EXPECT_EQ(frm.journal, (Journal{"pause", "Click Cmd_Jet(11)", "reprise", "Click cmd_sui"}));

    frm.journal.clear();
    // When the script ends while the handler is still waiting, AttendreTantQue returns false
    // ("abandon"), and the run still counts as a success.
    EXPECT_EQ(lancer("click Frm_essai.Cmd_Jet(0)\n"), 0) << "a script may end in a pause";
    EXPECT_EQ(frm.journal, (Journal{"pause", "abandon"}));
}

TEST_F(AutomateTest, WaitLaisseTournerLesMinuteries) {
    // With a 5 ms interval, a 60 ms wait that keeps the event loop running lets the timer fire at
    // least twice.
    frm.Timer1.Interval(5);
    ASSERT_EQ(lancer("wait 60\n"), 0) << sortie.str();
    EXPECT_GE(frm.tops, 2);
    EXPECT_EQ(lancer("wait -3\n"), 1);
    EXPECT_EQ(sortie.str(), "ligne 1 : wait : durée invalide\n");
}

TEST_F(AutomateTest, FinDuProgrammeEtCapture) {
    QTemporaryDir dossier;
    const std::string chemin = dossier.path().toStdString();
    // capture writes a PNG and a JSON file named after the window into the given folder, and
    // prints the PNG path.
    ASSERT_EQ(lancer("capture " + chemin + "\n"), 0);
    EXPECT_EQ(sortie.str(), "capture: " + chemin + "/Frm_essai.png\n");
    EXPECT_TRUE(QFileInfo(dossier.filePath("Frm_essai.png")).size() > 0);
    EXPECT_TRUE(QFileInfo(dossier.filePath("Frm_essai.json")).size() > 0);

    // Escape clicks the cancel button Cmd_quit, which now ends the application. After that the
    // services report the end and the next script line never runs.
    frm.Cmd_quit.onClick = [] { TerminerApplication(); };
    EXPECT_EQ(lancer("key Frm_essai {Escape}\nclick Frm_essai.cmd_sui\n"), 0);
    EXPECT_TRUE(services.termine());
    EXPECT_EQ(frm.compte("Click cmd_sui"), 0) << "nothing runs after the end";
}

}  // namespace
}  // namespace kelvandir::ui::qt
