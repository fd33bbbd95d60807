// The quit window.
#include "mainwindow/frm_quit.h"

namespace {

// The window grows by the abandon button's row when it shows.
constexpr int hauteurSansAbandon = 150;
// 192 leaves room for cmd_aba, which sits at y 140 with a height of 30 (bottom at 170), under the
// two buttons that end at 128.
constexpr int hauteurAvecAbandon = 192;

}  // namespace

FrmQuit::FrmQuit(Session& session) : ui::Fenetre("frm_quit"), session_(session) {
    Caption("Quitter");
    ControlBox(false);
    MinButton(false);
    MaxButton(false);
    ShowInTaskbar(false);
    BorderStyle(ui::StyleBordure::DialogueFixe);
    Move(0, 0, 340, hauteurSansAbandon);

    Lbl_Question.Caption("Voulez-vous vraiment quitter ? ");
    Lbl_Question.Move(20, 16, 300, 20);
    Lbl_Question.FontSize(10);
    Lbl_Question.FontBold(true);
    Lbl_Question.Alignment(ui::Alignement::Centre);
    Lbl_Perte.Caption("Vous perdrez les modifications en cours");
    Lbl_Perte.Move(20, 42, 300, 20);
    Lbl_Perte.Alignment(ui::Alignement::Centre);

    cmd_q.Caption("Quitter");
    cmd_q.ToolTipText("Fermer la base et quitter Kelvandir");
    cmd_q.Move(40, 84, 120, 44);
    cmd_und.Caption("Continuer");
    cmd_und.ToolTipText("Revenir où vous étiez");
    cmd_und.Move(180, 84, 120, 44);
    // Continuer is the default button, so pressing Enter keeps the program running instead of
    // quitting.
    cmd_und.Default(true);
    cmd_aba.Caption("Abandonner le personnage");
    cmd_aba.ToolTipText(
        "Défaire la création ou le niveau en cours et revenir à la fenêtre "
        "principale");
    cmd_aba.Move(40, 140, 260, 30);
    // The button stays hidden until DemanderQuitter is called with abandonPossible set.
    cmd_aba.Visible(false);

    onInitialize = [this] { ui::CentrerFenetre(*this); };
    cmd_q.onClick = [this] {
        // The database is closed before the program ends. The main window wraps this handler so
        // that a fight is abandoned first.
        session_.base.fermer();
        ui::services().terminaison->terminer();
    };
    cmd_und.onClick = [this] { Hide(); };
}

void DemanderQuitter(FrmQuit& quit, bool abandonPossible) {
    quit.cmd_aba.Visible(abandonPossible);
    // The height is set at every call because the window is reused: a call without the abandon
    // button after one with it shrinks the window back to 150.
    quit.Height(abandonPossible ? hauteurAvecAbandon : hauteurSansAbandon);
    quit.Show();
    quit.Activer();
}
