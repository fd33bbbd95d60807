// The options panel.
#include "mainwindow/pnl_options.h"

#include "core/options.h"

PnlOptions::PnlOptions(ui::Conteneur& parent, Session& session)
    : ui::Panneau(parent, "Pnl_Opt"), session_(session) {
    // Boxes 1 to 14 are stacked 27 px apart, so box 14 sits at y = 10 + 13 × 27 = 361. Each click
    // reruns the visibility rules.
    for (int n = 1; n <= 14; ++n) {
        ui::CaseACocher& c = Chk_opt(n);
        c.Move(12, 10 + (n - 1) * 27, 390, 24);
        c.onClick = [this] { MajVisibiliteOptions(); };
    }
    // The level boxes sit beside the options they serve (13: fixed level, 14: maximum).
    Lbl_OptNiv.Caption("Niveau :");
    // Row 13 starts at 10 + 12 × 27 = 334. The 4 px offset lines the label's text up with the 22
    // px box beside it.
    Lbl_OptNiv.Move(410, 10 + 12 * 27 + 4, 84, 18);
    Lbl_OptNiv.Alignment(ui::Alignement::Droite);
    Txt_OptNiv.Text("0");
    Txt_OptNiv.Move(500, 10 + 12 * 27, 50, 22);
    Txt_OptNiv.MaxLength(3);
    Lbl_OptNivMax.Caption("Maximum :");
    Lbl_OptNivMax.Move(410, 10 + 13 * 27 + 4, 84, 18);
    Lbl_OptNivMax.Alignment(ui::Alignement::Droite);
    Txt_OptNivMax.Text("50");
    Txt_OptNivMax.Move(500, 10 + 13 * 27, 50, 22);
    Txt_OptNivMax.MaxLength(3);

    Fra_Outils.Caption("Outils");
    Fra_Outils.Move(572, 4, 196, 230);
    struct Outil {
        ui::Bouton& bouton;
        const char* libelle;
        const char* aide;
    };
    // The tool buttons are spaced 40 px apart from y = 24, so the fifth sits at 184 and ends at
    // 216, inside the 230 px frame.
    int y = 24;
    for (Outil o : {Outil{Cmd_RacAdd, "Ajouter une race", "Ajout/modification de race"},
                    {Cmd_Dic, "Dictionnaire des sorts", "Accès au dictionnaire des sorts"},
                    {Cmd_JetDe, "Jets de dés", "Jet de dés (4,6,8,10,12,20,30,100 faces etc...)"},
                    {Cmd_Equ, "Equipe de base", "Création d'une équipe de 6 jeunes personnages"},
                    {Cmd_Combat, "Combats", "Combat entre deux personnages ou monstres"}}) {
        o.bouton.Caption(o.libelle);
        o.bouton.Move(12, y, 172, 32);
        y += 40;
        // The help text is copied into a std::string captured by value, so each handler owns its
        // own text.
        std::string aide = o.aide;
        if (!aide.empty())
            o.bouton.onMouseMove = [this, aide](int, int, int, int) {
                if (surStatut) surStatut(aide);
            };
    }
    MajVisibiliteOptions();
}

// Option 9 hides 10. Option 13 shows the level box and hides option 14. The maximum box shows only
// when 14 is checked and 13 is not, so checking both hides 14 and its maximum.
void PnlOptions::MajVisibiliteOptions() {
    const bool opt9 = Chk_opt(9).Value() == 1;
    const bool opt13 = Chk_opt(13).Value() == 1;
    const bool opt14 = Chk_opt(14).Value() == 1;
    Chk_opt(10).Visible(!opt9);
    Txt_OptNiv.Visible(opt13);
    Lbl_OptNiv.Visible(opt13);
    Chk_opt(14).Visible(!opt13);
    Txt_OptNivMax.Visible(!opt13 && opt14);
    Lbl_OptNivMax.Visible(!opt13 && opt14);
}

void PnlOptions::ChargerOptions() {
    std::vector<LigneOption> lignes = ::ChargerOptions(session_);
    for (size_t i = 0; i < lignes.size(); ++i) {
        ui::CaseACocher& c = Chk_opt(static_cast<int>(i) + 1);
        c.Caption(lignes[i].libelle);
        c.Value(lignes[i].valeur ? 1 : 0);  // fires Click, hence the visibility rules
    }
    MajVisibiliteOptions();
}

bool PnlOptions::EnregistrerOptions() {
    // Index 0 is left unused so that coches[n] matches Chk_opt(n) for n from 1 to 14.
    std::array<bool, 15> coches{};
    for (int n = 1; n <= 14; ++n) coches[static_cast<size_t>(n)] = Chk_opt(n).Value() == 1;
    const OptionsEnregistrees r = ::EnregistrerOptions(session_, coches);
    // The captions are refreshed from the returned lines even when saving failed. A failure
    // returns false after putting the explained error on the status line.
    for (size_t i = 0; i < r.lignes.size(); ++i)
        Chk_opt(static_cast<int>(i) + 1).Caption(r.lignes[i].libelle);
    if (r.erreur.empty()) return true;
    if (surStatut)
        surStatut("L'enregistrement des options a échoué : " + ExpliquerErreurBase(r.erreur));
    return false;
}
