// The sample window of the ui tests.
#include "fenetre_essai.h"

#include <algorithm>

namespace kelvandir::ui::essai {

// Every handler appends a line to the journal, so tests can compare the exact order of events.
// Closing records the mode it was asked with, and is refused by setting annuler while
// refuserFermeture holds, which is its initial value.
FrmEssai::FrmEssai() : Fenetre("Frm_essai") {
    Caption("Fenêtre d'essai");
    Move(0, 0, 400, 300);
    onInitialize = [this] { ++initialisations; };
    onActivate = [this] { ++activations; };
    onQueryUnload = [this](int& annuler, int mode) {
        modesFermeture.push_back(mode);
        if (refuserFermeture) annuler = 1;
    };

    Lbl_inf.Move(8, 270, 384, 22);
    Lbl_inf.BorderStyle(1);
    Lbl_inf.onChange = [this] { journal.push_back("Change Lbl_inf"); };

    txt_aga.Move(8, 8, 60, 22);
    txt_aga.MaxLength(3);
    // Any key that is neither a digit nor backspace is set to 0. The tests show this drops the
    // character: typing "1a5" leaves "15". MaxLength caps the box at three characters.
    txt_aga.onKeyPress = [this](int& c) {
        if (!(c >= '0' && c <= '9') && c != Touche::RetourArriere) c = 0;
    };
    txt_aga.onChange = [this] { journal.push_back("Change txt_aga:" + txt_aga.Text()); };
    // An empty box gets "20" when it loses focus. The automate and binding tests depend on this
    // rule, and on it running after the LostFocus entry is logged.
    txt_aga.onLostFocus = [this] {
        journal.push_back("LostFocus txt_aga");
        if (txt_aga.Text().empty()) txt_aga.Text("20");
    };
    txt_aga.onGotFocus = [this] { journal.push_back("GotFocus txt_aga"); };

    txt_des.Move(76, 8, 150, 50);
    txt_des.MultiLine(true);
    txt_des.ScrollBars(Defilement::Vertical);
    txt_des.onChange = [this] { journal.push_back("Change txt_des"); };

    Lst_Per.Move(8, 66, 150, 80);
    // Sorting ignores case, as the binding test shows: "Nain", "elfe", "Humain" end up ordered
    // elfe, Humain, Nain.
    Lst_Per.Sorted(true);
    Lst_Per.FontFixe(true);
    Lst_Per.onClick = [this] { journal.push_back("Click Lst_Per:" + Lst_Per.Text()); };
    Lst_Per.onDblClick = [this] { journal.push_back("DblClick Lst_Per"); };
    Lst_Per.onKeyDown = [this](int& code, int) {
        if (code == Touche::Suppr) journal.push_back("Suppr Lst_Per");
    };

    cbo_rac.Move(166, 66, 120, 22);
    cbo_rac.Sorted(true);
    cbo_rac.onClick = [this] { journal.push_back("Click cbo_rac:" + cbo_rac.Text()); };

    Fra_sexe.Move(234, 8, 158, 50);
    Fra_sexe.Caption("Sexe");
    opt_sex(0).Move(4, 18, 76, 24);
    opt_sex(0).Caption("Masculin");
    opt_sex(1).Move(80, 18, 76, 24);
    opt_sex(1).Caption("Feminin");
    // Each option captures its own pointer, so the journal names the button that was clicked, e.g.
    // "Click opt_sex(1)".
    for (BoutonOption* o : opt_sex.elements())
        o->onClick = [this, o] { journal.push_back("Click " + o->nomComplet()); };

    Chk_maG.Move(166, 96, 130, 22);
    Chk_maG.Caption("Objet spécial");
    Chk_maG.onClick = [this] {
        journal.push_back("Click Chk_maG:" + std::to_string(Chk_maG.Value()));
    };

    // Row 0 holds the headings, and rows 1 to 3 hold one skill each with cost "2/5" and Dev "0".
    // The binding shows row 0 as the header, so model row n is widget row n−1.
    Grd_dev.Move(8, 154, 220, 100);
    Grd_dev.Cols(3);
    Grd_dev.Rows(4);
    Grd_dev.TextMatrix(0, 0, "Compétences");
    Grd_dev.TextMatrix(0, 1, "coût");
    Grd_dev.TextMatrix(0, 2, "Dev");
    Grd_dev.ColWidth(0, 100);
    Grd_dev.ColAlignment(1, Alignement::Centre);
    for (int l = 1; l < 4; ++l) {
        Grd_dev.TextMatrix(l, 0, "Compétence " + std::to_string(l));
        Grd_dev.TextMatrix(l, 1, "2/5");
        Grd_dev.TextMatrix(l, 2, "0");
    }
    // After logging the row, the handler moves to column 2, the Dev column. The binding test
    // checks that the widget follows this move.
    Grd_dev.onClick = [this] {
        journal.push_back("Click Grd_dev:" + std::to_string(Grd_dev.Row()));
        Grd_dev.Col(2);
    };
    Grd_dev.onDblClick = [this] { journal.push_back("DblClick Grd_dev"); };
    Grd_dev.onKeyPress = [this](int& c) {
        if (c == '+') {
            // The "0" prefix lets an empty cell count as 0; a cell holding "3" reads as "03", i.e.
            // 3.
            const int dev = std::stoi("0" + Grd_dev.TextMatrix(Grd_dev.Row(), 2));
            Grd_dev.TextMatrix(Grd_dev.Row(), 2, std::to_string(dev + 1));
        }
    };

    Hsb_val.Move(236, 126, 150, 18);
    Hsb_val.Max(10);
    Hsb_val.onChange = [this] {
        journal.push_back("Change Hsb_val:" + std::to_string(Hsb_val.Value()));
    };

    Pnl_JetDe.Move(236, 154, 156, 100);
    // The indices 0, 1 and 11 take slots 0, 1 and 2. For 11 the top is 4 + 2·30 = 64, which is the
    // rectangle {4, 64, 80, 26} the tests expect. A click writes i·10 into the matching Lbl_Res,
    // and hovering names the die in Lbl_inf.
    for (int i : {0, 1, 11}) {
        const int rang = i == 11 ? 2 : i;
        Cmd_Jet(i).Move(4, 4 + rang * 30, 80, 26);
        Cmd_Jet(i).Caption("Dé " + std::to_string(i));
        Lbl_Res(i).Move(90, 4 + rang * 30, 60, 26);
        Cmd_Jet(i).onClick = [this, i] {
            journal.push_back("Click Cmd_Jet(" + std::to_string(i) + ")");
            Lbl_Res(i).Caption(std::to_string(i * 10));
        };
        Cmd_Jet(i).onMouseMove = [this, i](int, int, int, int) {
            Lbl_inf.Caption("Dé numéro " + std::to_string(i));
        };
    }

    // 400 ms by default; tests set 5 ms when they need the timer to fire quickly.
    Timer1.Interval(400);
    Timer1.onTimer = [this] { ++tops; };

    cmd_sui.Move(300, 96, 92, 26);
    cmd_sui.Caption("Suivant ->");
    // The default button receives Enter and the cancel button receives Escape. Cmd_quit sits at
    // 500,500, outside the 400×300 window, so Escape is the only way to reach it.
    cmd_sui.Default(true);
    cmd_sui.onClick = [this] { journal.push_back("Click cmd_sui"); };

    Cmd_quit.Move(500, 500, 80, 26);
    Cmd_quit.Caption("Quitter");
    Cmd_quit.Cancel(true);
    Cmd_quit.onClick = [this] { journal.push_back("Click Cmd_quit"); };
}

// Counts the journal entries that equal the argument exactly.
int FrmEssai::compte(const std::string& entree) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entree));
}

}  // namespace kelvandir::ui::essai
