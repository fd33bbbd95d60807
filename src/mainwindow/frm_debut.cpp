// The main window.
#include "mainwindow/frm_debut.h"

#include "core/maintenance.h"
#include "core/options.h"
#include "core/perso.h"

namespace {

constexpr int largeurFenetre = 800;
constexpr int zoneX = 10, zoneY = 100, zoneL = 780, zoneH = 418;
constexpr ui::Couleur couleurPanneau = ui::Couleur::rgb(0xf4, 0xee, 0xe0);

// Puts back, whatever happens, what a team creation changes for its duration: options 9, 13
// and 14, the maximum level box and the team flag. The six creations open and close the
// database each; the WAL goes into the file once, when the team is done.
class GardeEquipe {
public:
    GardeEquipe(Session& s, ui::ZoneTexte& niveauMax)
        : s_(s), niveauMax_(niveauMax), texte_(niveauMax.Text()), opt_(s.Opt) {
        s_.EquipeEnCours = true;
        s_.base.differerPointDeControle(true);
    }
    ~GardeEquipe() {
        s_.base.differerPointDeControle(false);
        for (int n : {9, 13, 14}) s_.Opt[static_cast<size_t>(n)] = opt_[static_cast<size_t>(n)];
        niveauMax_.Text(texte_);
        s_.EquipeEnCours = false;
    }
    GardeEquipe(const GardeEquipe&) = delete;
    GardeEquipe& operator=(const GardeEquipe&) = delete;

private:
    Session& s_;
    ui::ZoneTexte& niveauMax_;
    std::string texte_;
    std::array<bool, 15> opt_;
};

}  // namespace

FrmDebut::FrmDebut(Session& session, FrmQuit& quit)
    : ui::Fenetre("Frm_debut"), session_(session), quit_(quit) {
    Caption("Kelvandir générateur de personnages");
    BorderStyle(ui::StyleBordure::Fixe);
    MinButton(false);
    MaxButton(false);
    ShowInTaskbar(false);
    Move(0, 0, largeurFenetre, 566);

    Label1.Caption("Kelvandir générateur de personnages");
    Label1.Move(10, 6, 780, 40);
    Label1.FontSize(20);
    Label1.FontBold(true);
    Label1.Alignment(ui::Alignement::Centre);
    Label1.ForeColor(ui::Couleur::rgb(0x5a, 0x2d, 0x0c));

    Pic_Fond.Move(zoneX, zoneY, zoneL, zoneH);
    Pic_Fond.DispositionLibre(true);  // the background lies under the panels

    Pnl_But.Move(10, 50, 780, 44);
    Lbl_Base.Caption("Base : ");
    Lbl_Base.Move(10, 16, 50, 18);
    Cmd_Com.Caption("Compacter ");
    Cmd_Com.Move(62, 7, 100, 30);
    Cmd_Rep.Caption("Réparer");
    Cmd_Rep.Move(168, 7, 100, 30);
    Lbl_Personnage.Caption("Personnage :");
    Lbl_Personnage.Move(300, 16, 90, 18);
    cmd_Cre.Caption("Création ");
    cmd_Cre.Move(392, 7, 90, 30);
    Cmd_Has.Caption("Hasard");
    Cmd_Has.Move(486, 7, 80, 30);
    Cmd_Edi.Caption("Edition");
    Cmd_Edi.Move(590, 7, 90, 30);
    Cmd_EdHas.Caption("Hasard");
    Cmd_EdHas.Move(684, 7, 80, 30);

    Cmd_Opt.Caption("Options");
    Cmd_Opt.Move(10, 526, 100, 30);
    Lbl_inf.Move(120, 526, 560, 30);
    Lbl_inf.BorderStyle(1);
    Cmd_quit.Caption("Quitter");
    Cmd_quit.Move(690, 526, 100, 30);
    Cmd_quit.Cancel(true);

    // Panels share the central area, one shown at a time, stacked on purpose.
    for (ui::Panneau* p :
         {static_cast<ui::Panneau*>(&Pnl_lst), static_cast<ui::Panneau*>(&Pnl_Opt),
          static_cast<ui::Panneau*>(&Pnl_JetDe), static_cast<ui::Panneau*>(&Pnl_Rac),
          static_cast<ui::Panneau*>(&Pnl_Dic), static_cast<ui::Panneau*>(&Pnl_Combats),
          static_cast<ui::Panneau*>(&Pnl_Paye)}) {
        p->Move(zoneX, zoneY, zoneL, zoneH);
        p->BackColor(couleurPanneau);  // opaque: a panel hides the ones beneath
        p->Visible(false);
        p->DispositionLibre(true);
    }

    auto statut = [this](const std::string& t) { Statut(t); };
    Pnl_lst.surStatut = statut;
    Pnl_Opt.surStatut = statut;
    Pnl_JetDe.surStatut = statut;
    Pnl_Rac.surStatut = statut;
    Pnl_Paye.surStatut = statut;
    Pnl_lst.surEdition = [this](bool fermerBase) {
        if (surEdition) surEdition(fermerBase);
    };

    auto aide = [this](ui::Controle& c, const char* texte) {
        c.onMouseMove = [this, texte](int, int, int, int) { Statut(texte); };
    };
    aide(Cmd_Com, "Compacter la base");
    aide(Cmd_Rep, "Réparer la base");
    aide(cmd_Cre, "Création d'un personnage");
    aide(Cmd_Edi, "Edition d'un personnage");
    aide(Cmd_EdHas, "Edition d'un personnage et augmentation de niveau au hasard");
    aide(Cmd_Opt, "Options de création et d'impression");
    aide(Cmd_quit, "Quitter l'application");
    // The result of the last random creation stays readable.
    Cmd_Has.onMouseMove = [this](int, int, int, int) {
        if (Lbl_inf.Caption().rfind("Fin", 0) != 0) Statut("Création d'un personnage au hasard");
    };

    Cmd_Com.onClick = [this] { Compacter(); };
    Cmd_Rep.onClick = [this] { Reparer(); };
    cmd_Cre.onClick = [this] { Creation(false); };
    Cmd_Has.onClick = [this] { Creation(true); };
    Cmd_Edi.onClick = [this] { Edition(false); };
    Cmd_EdHas.onClick = [this] { Edition(true); };
    Cmd_Opt.onClick = [this] { BasculerOptions(); };
    Cmd_quit.onClick = [this] { DemanderQuitter(quit_); };
    Pnl_Opt.Cmd_JetDe.onClick = [this] { Pnl_JetDe.Ouvrir(); };
    Pnl_Opt.Cmd_Dic.onClick = [this] { Pnl_Dic.Ouvrir(); };
    Pnl_Opt.Cmd_Combat.onClick = [this] {
        session_.hasard.InitHasard();
        Pnl_Combats.Ouvrir();
    };
    // A fight keeps the other actions out of reach; quitting abandons it before the database
    // closes.
    Pnl_Combats.surCombat = [this](bool enCombat) {
        Pnl_But.Enabled(!enCombat);
        Cmd_Opt.Enabled(!enCombat);
    };
    quit_.cmd_q.onClick = [this, quitter = quit_.cmd_q.onClick] {
        Pnl_Combats.Abandonner();
        if (quitter) quitter();
    };
    Pnl_Opt.Cmd_RacAdd.onClick = [this] { Pnl_Rac.Ouvrir(); };
    Pnl_JetDe.Cmd_Salaires.onClick = [this] { Pnl_Paye.Ouvrir(); };
    Pnl_Opt.Cmd_Equ.onClick = [this] { Equipe(); };
    // The status line speaks of the panel it was written on: moving to another panel clears it
    // before the new one says anything.
    for (ui::Bouton* b :
         {&Cmd_Opt, &Cmd_Edi, &Cmd_EdHas, &Pnl_Opt.Cmd_JetDe, &Pnl_Opt.Cmd_Dic,
          &Pnl_Opt.Cmd_Combat, &Pnl_Opt.Cmd_RacAdd, &Pnl_lst.Cmd_Ann, &Pnl_JetDe.Cmd_JetDePre,
          &Pnl_Rac.Cmd_RacPre, &Pnl_Dic.Cmd_DicPre, &Pnl_Combats.Cmd_CombatPre,
          &Pnl_JetDe.Cmd_Salaires, &Pnl_Paye.Cmd_PayePre})
        b->onClick = [this, suite = b->onClick] {
            Statut("");
            if (suite) suite();
        };

    onInitialize = [this] {
        session_.EquipeEnCours = false;
        MarquerPremiereFois(session_, true);
        quit_.Load();
        Pnl_lst.Visible(false);
        session_.hasard.InitHasard();
        ui::CentrerFenetre(*this);
    };
    onActivate = [this] {
        Pnl_Opt.ChargerOptions();
        session_.Bourse = 0;
        session_.BonusDCP = 0;
    };
    // The window manager's close only asks the quit window.
    onQueryUnload = [this](int& annuler, int mode) {
        if (mode == ui::vbFormControlMenu) {
            annuler = 1;
            DemanderQuitter(quit_);
        }
    };
}

void FrmDebut::Statut(const std::string& texte) { Lbl_inf.Caption(texte); }

void FrmDebut::Compacter() {
    ui::Sablier sablier;
    Statut(::Compacter(session_.chemins.CheminBase, session_.chemins.temporaire,
                       session_.base.estOuverte()));
}

void FrmDebut::Reparer() {
    ui::Sablier sablier;
    Statut(::Reparer(session_.chemins.CheminBase, session_.base.estOuverte()));
}

void FrmDebut::Creation(bool hasard) {
    Session& s = session_;
    s.PreparerCreation(hasard);
    const auto& suite = hasard ? surCreationHasard : surCreation;
    // The database opens only when a step is there to use it: an open database with nothing
    // to close it would block the compaction.
    if (!suite) return;
    // Another panel may hold the database: then it stays that panel's to close.
    BaseAuBesoin base(s);
    if (!base.ouverte()) {
        Statut("Base inaccessible : " + s.base.derniereErreur());
        return;
    }
    suite(base.garder());
}

void FrmDebut::Edition(bool hasard) {
    Session& s = session_;
    if (hasard) s.hasard.InitHasard();
    s.NbListesNiv = 0;
    s.ApprSortEnCours = false;
    s.LanguesAChoisir = false;
    s.ModeHasard = hasard;
    if (!Pnl_lst.Ouvrir()) Statut("Base inaccessible : " + s.base.derniereErreur());
}

void FrmDebut::Equipe() {
    Session& s = session_;
    Statut("Création de l'équipe en cours...");
    GardeEquipe garde(s, Pnl_Opt.Txt_OptNivMax);
    // One of level at most 10, one at most 5, four at most 3: each the whole "Hasard" action,
    // which closes the database only when it opened it.
    for (const int16_t maximum : Session::NiveauxEquipe) {
        // Set before each one: an activation of this window in between reloads the options.
        s.Opt[13] = false;
        s.Opt[14] = true;
        s.Opt[9] = false;
        Pnl_Opt.Txt_OptNivMax.Text(std::to_string(maximum));
        Creation(true);
    }
}

void FrmDebut::BasculerOptions() {
    if (Pnl_Opt.Visible()) {
        // Left open when the save fails: the boxes keep the choices, and pressing again retries.
        if (!Pnl_Opt.EnregistrerOptions()) return;
        Pnl_Opt.ZOrder(1);
        Pnl_Opt.Visible(false);
    } else {
        Pnl_Opt.ChargerOptions();
        Pnl_Opt.ZOrder(0);
        Pnl_Opt.Visible(true);
    }
}
