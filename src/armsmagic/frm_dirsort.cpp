// The spell-direction window.
#include "armsmagic/frm_dirsort.h"

#include "core/perso.h"

namespace {

// Background of the offensive-bonus box of an available bolt. Unavailable rows use `rougeSombre`
// instead.
constexpr ui::Couleur cyanPale = ui::Couleur::vb(0x00FFFFC0);
constexpr ui::Couleur rougeSombre = ui::Couleur::vb(0x00000080);
// Bolts per column. Bolt i goes in column (i-1)/6 and row (i-1)%6, so bolt 7 opens the second
// column at x = 10 + 300 = 310, y = 146.
constexpr int lignesColonne = 6;

// Shown by `precedent` when the ranks cannot be stored.
constexpr const char* rangsPerdus =
    "La direction de sorts n'a pas pu être enregistrée dans la base : rien n'est acheté.";

}  // namespace

// Only lays out and wires the controls. Everything read from the character is done in `activer`,
// on each showing.
FrmDirsort::FrmDirsort(Session& session, SequenceCreation& sequence)
    : ui::Fenetre("frm_dirsort"), session_(session), sequence_(sequence) {
    Caption("Direction de sorts");
    BorderStyle(ui::StyleBordure::DialogueFixe);
    ControlBox(false);
    MinButton(false);
    MaxButton(false);
    Move(0, 0, 620, 370);

    struct Entete {
        ui::Etiquette* titre;
        const char* libelle;
        ui::Etiquette* valeur;
    };
    int y = 10;
    // Four header rows, 28 apart from y = 10. Each title sits 2 lower than its bordered value box
    // so the text lines up.
    for (const Entete& e : {Entete{&Label1, "Points de développement", &Lbl_Pdev},
                            Entete{&Label2, "Coût de développement", &Lbl_Cou},
                            Entete{&Label3, "Bonus de Carac", &Lbl_Car},
                            Entete{&Label4, "Bonus de Niveau", &Lbl_Niv}}) {
        e.titre->Caption(e.libelle);
        e.titre->Move(10, y + 2, 180, 18);
        e.valeur->Move(196, y, 64, 22);
        e.valeur->BorderStyle(1);
        e.valeur->Alignment(ui::Alignement::Centre);
        y += 28;
    }
    // One "BO" header over each column's bonus boxes, at the same x + 236 offset used for
    // `Lbl_Bo`: 246 and 546.
    for (int c = 0; c < 2; ++c) {
        Label5(c).Caption("BO");
        Label5(c).Alignment(ui::Alignement::Centre);
        Label5(c).Move(10 + 300 * c + 236, 124, 50, 18);
    }
    for (int i = 1; i <= NbEclairs; ++i) {
        const int x = 10 + 300 * ((i - 1) / lignesColonne);
        const int yl = 146 + 30 * ((i - 1) % lignesColonne);
        Lbl_sort(i).Caption(LibelleEclair(i));
        Lbl_sort(i).Move(x, yl, 146, 24);
        Lbl_sort(i).BorderStyle(1);
        Lbl_dm(i).Move(x + 150, yl, 40, 24);
        Lbl_dm(i).BorderStyle(1);
        Lbl_dm(i).Alignment(ui::Alignement::Centre);
        Cmd_Plus(i).Caption("+");
        Cmd_Plus(i).Move(x + 196, yl, 32, 24);
        Lbl_Bo(i).Move(x + 236, yl, 50, 24);
        Lbl_Bo(i).BorderStyle(1);
        Lbl_Bo(i).Alignment(ui::Alignement::Centre);
        // `i` is captured by value so each button buys its own bolt.
        Cmd_Plus(i).onClick = [this, i] { plus(i); };
    }
    // Kept hidden; `activer` refills it with the known list names on every showing.
    Lst_con.Visible(false);
    Lst_con.Move(330, 10, 280, 100);
    Cmd_Sui(0).Caption("<- Précédent");
    Cmd_Sui(0).Move(10, 328, 150, 32);
    Cmd_Sui(0).onClick = [this] { precedent(); };
    // Escape asks to quit, like every creation window; the button lies out of view.
    Cmd_quit.Caption("Quitter");
    Cmd_quit.Cancel(true);
    Cmd_quit.Move(10, 400, 92, 28);
    Cmd_quit.onClick = [this] { sequence_.Quitter(); };

    // Centring happens once. Activation reruns `activer` each time the window is shown.
    onInitialize = [this] { ui::CentrerFenetre(*this); };
    onActivate = [this] { activer(); };
}

void FrmDirsort::activer() {
    Session& s = session_;
    // Records the points, this level's purchases and the first-visit flag before this visit
    // changes them, so that `precedent` can put them back.
    confie_.prendre();
    const bool premiere = s.PremFoisDirSort;
    // The flag is lowered at once, so only the first showing per character initialises, and only
    // outside edit mode.
    if (premiere) {
        s.PremFoisDirSort = false;
        if (!s.ModeEdition) InitDirSorts(s);
    }
    // One below the current level: this is the level given to the availability and bonus rules.
    niveau_ = s.NivCourant - 1;
    cout_ = CoutDirectionSorts(s);
    Lbl_Pdev.Caption(std::to_string(s.PdevPrim));
    Lbl_Cou.Caption(cout_.texte);
    const std::vector<std::string> listes = NomsListesConnues(s);
    Lst_con.Clear();
    for (const std::string& l : listes) Lst_con.AddItem(l);
    InitDirSorts(s);
    // The ranks come from the stored `dirsorts` text, so each visit starts from what was last
    // written, not from purchases a failed visit made.
    rangs_ = RangsDirSorts(LirePerso(s, "dirsorts").texte());
    Lbl_Car.Caption(std::to_string(s.BonusCarac[4]));
    Lbl_Niv.Caption(std::to_string(BonusNiveauDirection(s, niveau_)));
    // Each bolt is checked against this level and the known lists. An unavailable bolt gets a
    // disabled "+" and dark red boxes with white text.
    for (int i = 1; i <= NbEclairs; ++i) {
        disponible_[static_cast<size_t>(i)] = DirSortDisponible(i, niveau_, listes);
        const bool d = disponible_[static_cast<size_t>(i)];
        Cmd_Plus(i).Enabled(d);
        Lbl_sort(i).BackColor(d ? ui::couleurs::Systeme : rougeSombre);
        Lbl_dm(i).BackColor(d ? ui::couleurs::Systeme : rougeSombre);
        Lbl_Bo(i).BackColor(d ? cyanPale : rougeSombre);
        for (ui::Etiquette* l : {&Lbl_sort(i), &Lbl_dm(i), &Lbl_Bo(i)})
            l->ForeColor(d ? ui::couleurs::Systeme : ui::couleurs::Blanc);
        afficherEclair(i);
    }
    // Only on the first showing: two passes over the bolts, clicking "+" on each available one
    // while more than 10 points are left. Each click goes through `plus`, so price and points
    // apply as for a user.
    if (premiere && s.ModeHasard) {
        for (int tour = 0; tour < 2; ++tour)
            for (int i = 1; i <= NbEclairs; ++i)
                if (disponible_[static_cast<size_t>(i)] && s.PdevPrim > 10) Cmd_Plus(i).Click();
    }
}

// `rangs_` is zero-based, so bolt i reads `rangs_[i-1]`, while `disponible_` is indexed by i
// directly.
void FrmDirsort::afficherEclair(int i) {
    const int rangs = rangs_[static_cast<size_t>(i - 1)];
    Lbl_dm(i).Caption(std::to_string(rangs));
    Lbl_Bo(i).Caption(std::to_string(BonusOffensifEclair(session_, rangs, niveau_)));
}

// The price depends on the cost and on the ranks already bought for this bolt at this level. No
// price, or a price above the points left, buys nothing. With 12 points and a price of 5, the
// purchase count goes up by one and 7 points remain.
void FrmDirsort::plus(int i) {
    Session& s = session_;
    if (i < 1 || i > NbEclairs || !disponible_[static_cast<size_t>(i)]) return;
    int16_t& achetes = s.DirSortChoix[static_cast<size_t>(i)];
    const std::optional<int> prix = PrixDirSort(cout_, achetes);
    if (prix && s.PdevPrim - *prix >= 0) {
        ++achetes;
        s.PdevPrim = static_cast<int16_t>(s.PdevPrim - *prix);
        Lbl_Pdev.Caption(std::to_string(s.PdevPrim));
        ++rangs_[static_cast<size_t>(i - 1)];
    }
    // Refreshed even when nothing was bought, so the row always matches `rangs_`.
    afficherEclair(i);
}

// Stores the ranks as text. Whether that succeeds or not, the window returns to the development
// window.
void FrmDirsort::precedent() {
    if (!EcrirePerso(session_, "dirsorts", Valeur(TexteDirSorts(rangs_)))) {
        // The hub gets its points back; the window shows the stored ranks when it opens again.
        confie_.remettre();
        ui::MsgBox(rangsPerdus, ui::Boutons::OK, "", ui::Icone::Attention);
    }
    sequence_.Ouvrir(*this, "frm_dev_prim");
}
