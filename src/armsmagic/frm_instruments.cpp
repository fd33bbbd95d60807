// The instruments window.
#include "armsmagic/frm_instruments.h"

#include <algorithm>

#include "core/perso.h"
#include "core/regles.h"
#include "core/texte.h"

namespace {

// The colours of categories 1, 2 and 3: pale green, pale orange, salmon.
constexpr std::array<ui::Couleur, 3> couleursCategories = {ui::Couleur::rgb(192, 255, 192),
                                                           ui::Couleur::rgb(255, 218, 170),
                                                           ui::Couleur::rgb(250, 160, 140)};

// Shown by `precedent` when the instruments or their ranks cannot be stored.
constexpr const char* rangsPerdus =
    "Les instruments n'ont pas pu être enregistrés dans la base : rien n'est acheté.";

}  // namespace

// Only lays out and wires the controls. `reinitialiser` runs once at initialisation, and `activer`
// runs on each showing.
FrmInstruments::FrmInstruments(Session& session, SequenceCreation& sequence)
    : ui::Fenetre("frm_instruments"), session_(session), sequence_(sequence) {
    Caption("Gestionnaire d'instruments");
    BorderStyle(ui::StyleBordure::DialogueFixe);
    ControlBox(false);
    MinButton(false);
    MaxButton(false);
    Move(0, 0, 600, 490);

    struct Entete {
        ui::Etiquette* titre;
        const char* libelle;
        ui::Etiquette* valeur;
        int y;
        int hauteur;
    };
    // Each header row has its own y and height, and the 22-high value box is centred on it. For a
    // 36-high label at y = 66, the box sits at 66 + (36 - 22) / 2 = 73.
    for (const Entete& e :
         {Entete{&Label1, "Bonus de Caractéristique", &Lbl_Car, 10, 22},
          Entete{&Label2, "Bonus de Niveau", &Lbl_niv, 38, 22},
          Entete{&Label3, "Points de développements Primaires restants", &Lbl_Pdev, 66, 36},
          Entete{&Label4, "Points de développements Secondaires restants", &Lbl_PdevSec, 108,
                 36}}) {
        e.titre->Caption(e.libelle);
        e.titre->Move(10, e.y, 200, e.hauteur);
        e.valeur->Move(216, e.y + (e.hauteur - 22) / 2, 56, 22);
        e.valeur->BorderStyle(1);
        e.valeur->Alignment(ui::Alignement::Centre);
    }
    // `Cbo_Typ` lists the three families. `Cbo_Ins`, which is sorted, lists the instruments of the
    // selected family.
    Cbo_Typ.Style(ui::StyleListe::Deroulante);
    Cbo_Typ.Move(10, 156, 262, 24);
    Cbo_Ins.Style(ui::StyleListe::Deroulante);
    Cbo_Ins.Sorted(true);
    Cbo_Ins.Move(10, 188, 262, 24);
    Label5.Caption("Catégories d'instruments");
    Label5.Move(10, 226, 262, 18);
    // Category rows 0 to 2 are captioned 1 to 3, in the category colours. `Lbl_IntIns` shows the
    // family tied to the category and `Lbl_CouIns` its cost text.
    for (int c = 0; c < 3; ++c) {
        const int y = 248 + 28 * c;
        Lbl_CatIns(c).Caption(std::to_string(c + 1));
        Lbl_CatIns(c).Move(10, y, 30, 22);
        Lbl_CatIns(c).BorderStyle(1);
        Lbl_CatIns(c).Alignment(ui::Alignement::Centre);
        Lbl_CatIns(c).BackColor(couleursCategories[static_cast<size_t>(c)]);
        Lbl_IntIns(c).Move(46, y, 140, 22);
        Lbl_IntIns(c).BorderStyle(1);
        Lbl_CouIns(c).Move(192, y, 80, 22);
        Lbl_CouIns(c).BorderStyle(1);
        Lbl_CouIns(c).Alignment(ui::Alignement::Centre);
    }
    Label6.Caption("Instruments Choisis");
    Label6.Move(290, 10, 190, 18);
    // One row per possible instrument, 22 apart from y = 32.
    for (int i = 0; i < InstrumentsMax; ++i) {
        const int y = 32 + 22 * i;
        Lbl_InsCho(i).Move(290, y, 180, 20);
        Lbl_InsCho(i).BorderStyle(1);
        lbl_dm(i).Move(474, y, 36, 20);
        lbl_dm(i).BorderStyle(1);
        lbl_dm(i).Alignment(ui::Alignement::Centre);
        Lbl_tot(i).Move(514, y, 40, 20);
        Lbl_tot(i).BorderStyle(1);
        Lbl_tot(i).Alignment(ui::Alignement::Centre);
        cmd_plus(i).Caption("+");
        cmd_plus(i).Move(558, y, 30, 20);
        // `i` is captured by value so each button raises its own row.
        cmd_plus(i).onClick = [this, i] { plus(i); };
    }
    Command1.Caption("<- précédent");
    Command1.Move(10, 448, 150, 32);
    Command1.onClick = [this] { precedent(); };
    // Escape asks to quit, like every creation window; the button lies out of view.
    Cmd_quit.Caption("Quitter");
    Cmd_quit.Cancel(true);
    Cmd_quit.Move(10, 520, 92, 28);
    Cmd_quit.onClick = [this] { sequence_.Quitter(); };

    // A family choice refills the instruments. An instrument choice puts it in the first free row.
    Cbo_Typ.onClick = [this] { choisirFamille(); };
    Cbo_Ins.onClick = [this] { choisirInstrument(); };

    onInitialize = [this] {
        ui::CentrerFenetre(*this);
        reinitialiser();
    };
    onActivate = [this] { activer(); };
}

// The ties are shown before the first family is selected, so the category labels are current when
// the instrument list fills.
void FrmInstruments::reinitialiser() {
    Cbo_Typ.Clear();
    for (int f = 1; f <= 3; ++f) Cbo_Typ.AddItem(NomFamille(f));
    afficherLiens();
    Cbo_Typ.ListIndex(0);
}

void FrmInstruments::afficherLiens() {
    // Read again from the stored character each time, so the labels follow what `LierFamille` has
    // written.
    liens_ = LirePersoLiens(session_);
    for (int c = 0; c < 3; ++c) Lbl_IntIns(c).Caption(NomFamille(liens_[static_cast<size_t>(c)]));
}

void FrmInstruments::activer() {
    Session& s = session_;
    // Records the points, this level's purchases and the first-visit flag, so that a failed
    // `precedent` can restore them.
    confie_.prendre();
    const bool premiere = s.PremFoisInstru;
    if (premiere) {
        s.PremFoisInstru = false;
        reinitialiser();
    }
    Lbl_Car.Caption(std::to_string(BonusCaracInstruments(s)));
    Lbl_niv.Caption(std::to_string(BonusNiveau(s, "g", s.NivCourant)));
    afficherPoints();
    afficherLiens();
    // Kept for `plus`, which prices an instrument from the cost text of its family's category.
    couts_ = CoutsCategories(s);
    for (int c = 0; c < 3; ++c) Lbl_CouIns(c).Caption(couts_[static_cast<size_t>(c)]);
    // The rows are rebuilt from the stored `instruments` and `dminstr` texts. Rows past the stored
    // ones are emptied, so choices a failed visit made do not come back.
    const std::vector<InstrumentChoisi> stockes =
        InstrumentsDe(LirePerso(s, "instruments").texte(), LirePerso(s, "dminstr").texte());
    for (int i = 0; i < InstrumentsMax; ++i) {
        const auto k = static_cast<size_t>(i);
        lignes_[k] = k < stockes.size() ? stockes[k] : InstrumentChoisi{};
        afficherLigne(i);
    }
    // First showing only. The family and instrument lists are drawn n + 1 times, where n is the
    // roll. Then "+" is clicked once per row, or twice for a profession that trims and uppercases
    // to "BARDE". This starts only when more than 10 secondary points remain and stops once 9 or
    // fewer are left. Empty rows return at once in `plus`.
    if (premiere && s.ModeHasard) {
        const int n = s.hasard.De(3, 0);
        for (int k = 0; k <= n; ++k) {
            ui::TirerIndexListe(Cbo_Typ, s.hasard);
            ui::TirerIndexListe(Cbo_Ins, s.hasard);
        }
        const int fois = Majuscules(Trim(s.ProfCourante)) == "BARDE" ? 2 : 1;
        if (s.PdevSec > 10) {
            for (int i = 0; i < InstrumentsMax && s.PdevSec > 9; ++i)
                for (int f = 0; f < fois; ++f) cmd_plus(i).Click();
        }
    }
}

void FrmInstruments::afficherPoints() {
    Lbl_Pdev.Caption(std::to_string(session_.PdevPrim));
    Lbl_PdevSec.Caption(std::to_string(session_.PdevSec));
}

// An empty name hides the whole row. A named row is coloured by the category its family is tied
// to, and category 0 gives the system colour.
void FrmInstruments::afficherLigne(int i) {
    const InstrumentChoisi& l = lignes_[static_cast<size_t>(i)];
    const bool plein = !l.nom.empty();
    Lbl_InsCho(i).Caption(l.nom);
    lbl_dm(i).Caption(plein ? std::to_string(l.rang) : "");
    Lbl_tot(i).Caption(plein ? std::to_string(TotalInstrument(session_, l.rang)) : "");
    const int c = plein ? CategorieDeFamille(liens_, FamilleInstrument(session_, l.nom)) : 0;
    Lbl_InsCho(i).BackColor(c ? couleursCategories[static_cast<size_t>(c - 1)]
                              : ui::couleurs::Systeme);
    for (ui::Controle* ctl : std::initializer_list<ui::Controle*>{&Lbl_InsCho(i), &lbl_dm(i),
                                                                  &Lbl_tot(i), &cmd_plus(i)})
        ctl->Visible(plein);
}

void FrmInstruments::choisirFamille() {
    // The combo is zero-based and families start at 1, so index 1 queries family 2.
    const int famille = Cbo_Typ.ListIndex() + 1;
    Cbo_Ins.Clear();
    Recordset rs = session_.base.ouvrir("select * from [instruments] where [type] = ?",
                                        {Valeur(LettreFamille(famille))});
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant()) Cbo_Ins.AddItem(rs.texte("nom"));
    if (Cbo_Ins.ListCount() == 0) return;
    // The flag makes `choisirInstrument` ignore this automatic selection of the first instrument.
    remplissage_ = true;
    Cbo_Ins.ListIndex(0);
    remplissage_ = false;
}

void FrmInstruments::choisirInstrument() {
    // Nothing is added while the list is being filled, without a selection in both combos, or when
    // every row is taken.
    if (remplissage_ || Cbo_Ins.ListIndex() < 0 || Cbo_Typ.ListIndex() < 0) return;
    auto vide = std::find_if(lignes_.begin(), lignes_.end(),
                             [](const InstrumentChoisi& l) { return l.nom.empty(); });
    if (vide == lignes_.end()) return;
    // The tie is written before the duplicate test, so picking an instrument already in a row
    // still ties its family.
    LierFamille(session_, Cbo_Typ.ListIndex() + 1);
    afficherLiens();
    const std::string nom = Trim(Cbo_Ins.Text());
    // The comparison ignores case, so "Luth" and "LUTH" count as the same instrument.
    for (const InstrumentChoisi& l : lignes_)
        if (EgauxSansCasse(l.nom, nom)) return;
    *vide = {nom, 0};
    afficherLigne(static_cast<int>(vide - lignes_.begin()));
}

void FrmInstruments::plus(int i) {
    Session& s = session_;
    InstrumentChoisi& l = lignes_[static_cast<size_t>(i)];
    if (l.nom.empty()) return;
    // This row's purchase state for the level. `PrixInstrument` turns it into a price and the
    // state that follows.
    int16_t& etat = s.InstruChoix[static_cast<size_t>(i)];
    // A family tied to no category has no price: its instruments take no rank.
    const int c = CategorieDeFamille(liens_, FamilleInstrument(s, l.nom));
    if (c == 0) return;
    const std::optional<AchatInstrument> achat =
        PrixInstrument(couts_[static_cast<size_t>(c - 1)], etat);
    // `PayerInstrument` may draw on both the secondary and the primary points. When it refuses,
    // neither the state nor the rank changes.
    if (!achat || !PayerInstrument(s.PdevSec, s.PdevPrim, achat->prix)) return;
    etat = achat->etatSuivant;
    ++l.rang;
    afficherPoints();
    afficherLigne(i);
}

// Names are trimmed, and an empty row stores an empty rank, so both fields keep one entry per row
// in the same order.
void FrmInstruments::precedent() {
    Session& s = session_;
    std::vector<std::string> noms, rangs;
    for (const InstrumentChoisi& l : lignes_) {
        noms.push_back(Trim(l.nom));
        rangs.push_back(l.nom.empty() ? "" : std::to_string(l.rang));
    }
    bool ecrit = false;
    {
        // Both writes share one transaction. `&&` skips the second write and the commit as soon as
        // one step fails.
        Transaction t(s.base);
        ecrit = EcrirePerso(s, "instruments", Valeur(JoindreChamps(noms))) &&
                EcrirePerso(s, "dminstr", Valeur(JoindreChamps(rangs))) && t.valider();
    }
    if (!ecrit) {
        // The hub gets its points back; the window shows the stored ranks when it opens again.
        confie_.remettre();
        ui::MsgBox(rangsPerdus, ui::Boutons::OK, "", ui::Icone::Attention);
    }
    sequence_.Ouvrir(*this, "frm_dev_prim");
}
