// The characteristic increase window.
#include "development/frm_aug_car.h"

#include <string>

#include "core/perso.h"
#include "development/niveaux.h"

namespace {

// Colour 12 of the 16-colour palette marks a value the increase changed.
constexpr ui::Couleur change = ui::couleurs::Rouge;
constexpr ui::Couleur inchange = ui::couleurs::Noir;

// Row i of the ten sits at premiereLigne + (i − 1) · hauteurLigne, so row 1 is at 36 and row 10 at
// 252, just above the points label at 287.
constexpr int hauteurLigne = 24;
constexpr int premiereLigne = 36;

// A column's heading, left edge and width, shared by the six headers and every row's value labels
// so that they line up.
struct Colonne {
    const char* titre;
    int x;
    int largeur;
};
constexpr std::array<Colonne, 6> colonnes{{{"Caractéristiques", 12, 120},
                                           {"jet", 140, 50},
                                           {"Temp Avant", 198, 80},
                                           {"Pot Avant", 286, 80},
                                           {"Temp Après", 374, 80},
                                           {"Pot Après", 462, 80}}};

// Places a bordered, centred value box of column `colonne` at height `y`; the caption defaults to
// empty, so the cells stay blank until `afficher` fills them.
void valeur(ui::Etiquette& e, int colonne, int y, const std::string& texte = {}) {
    const Colonne& c = colonnes[static_cast<size_t>(colonne)];
    e.Move(c.x, y, c.largeur, 20);
    e.BorderStyle(1);
    e.Alignment(ui::Alignement::Centre);
    e.Caption(texte);
}

// The colour is set on every call, so a label shown again for a later level does not keep the
// previous level's red on a value that did not change.
void nouvelle(ui::Etiquette& e, int16_t apres, int16_t avant) {
    e.Caption(std::to_string(apres));
    e.ForeColor(apres != avant ? change : inchange);
}

}  // namespace

FrmAugCar::FrmAugCar(Session& session, SequenceCreation& sequence, FrmDevPrim& hub)
    : ui::Fenetre("frm_aug_car"), session_(session), sequence_(sequence), hub_(hub) {
    Caption("Augmentation des caractéristiques");
    BorderStyle(ui::StyleBordure::DialogueFixe);
    MinButton(false);
    MaxButton(false);
    Move(0, 0, 556, 326);

    // The headers take the columns in order; only the first, the names, is left-aligned.
    ui::Etiquette* entetes[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
    for (size_t c = 0; c < colonnes.size(); ++c) {
        entetes[c]->Caption(colonnes[c].titre);
        entetes[c]->Move(colonnes[c].x, 12, colonnes[c].largeur, 18);
        entetes[c]->Alignment(c == 0 ? ui::Alignement::Gauche : ui::Alignement::Centre);
    }
    // The arrays are indexed 1 to 10 and the names come from `LignesAugmentation[i − 1]`; a name
    // sits 2 pixels lower than its value boxes because it is 18 high against their 20.
    for (int i = 1; i <= 10; ++i) {
        const int y = premiereLigne + (i - 1) * hauteurLigne;
        Lbl_comp(i).Caption(LignesAugmentation[static_cast<size_t>(i - 1)].nom);
        Lbl_comp(i).Move(colonnes[0].x, y + 2, colonnes[0].largeur, 18);
        valeur(Lbl_jet(i), 1, y);
        valeur(lbl_oldtmp(i), 2, y);
        valeur(lbl_oldpot(i), 3, y);
        valeur(Lbl_newtmp(i), 4, y);
        valeur(Lbl_newpot(i), 5, y);
    }
    Lbl_dev.Caption("Points de Développement");
    Lbl_dev.Move(12, 290, 180, 18);
    // The points box reuses column 2's position and width.
    valeur(Lbl_pdev, 2, 287);
    Cmd_sui.Caption("Suivant ->");
    Cmd_sui.Move(422, 284, 120, 30);
    // Enter presses "Suivant ->" and Escape presses "Quitter".
    Cmd_sui.Default(true);
    Cmd_quit.Caption("Quitter");
    Cmd_quit.Move(12, 360, 80, 24);  // out of view: only Escape reaches it
    Cmd_quit.Cancel(true);

    Cmd_sui.onClick = [this] { suivant(); };
    Cmd_quit.onClick = [this] { sequence_.Quitter(); };
    onInitialize = [this] { ui::CentrerFenetre(*this); };
    // An abandoned level puts the stored values back: its increase is not pending any more.
    sequence_.apresAbandon([this] {
        enAttente_ = false;
        augmentation_.reset();
    });
    // Once per level: shown again before "Suivant ->" it keeps the increase it stored.
    onActivate = [this] {
        // A new increase is rolled when none is pending or when the session's character is not the
        // one it was prepared for, so another character never gets this one's rolls.
        if (!enAttente_ || persoPrepare_ != session_.PersoId) PreparerAugmentation();
    };
}

void FrmAugCar::PreparerAugmentation() {
    ui::Sablier sablier;
    Session& s = session_;
    // The rolls are drawn before anything is stored and kept here, so they still show when the
    // increase could not be stored.
    const std::array<int, 10> jets = TirerJets(s);
    augmentation_ = ::PreparerAugmentation(s, jets);
    // Pending even when nothing was stored: "Suivant ->" must still open the next level.
    enAttente_ = true;
    persoPrepare_ = s.PersoId;
    afficher(jets);
    // Nothing was stored: the level still opens without the increase, but the user is told.
    if (!augmentation_)
        ui::MsgBox("L'augmentation des caractéristiques n'a pas pu être enregistrée : " +
                       ExpliquerErreurBase(s.base.derniereErreur()) +
                       ".\nLe niveau suivant s'ouvrira sans elle.",
                   ui::Boutons::OK, Caption(), ui::Icone::Erreur);
}

void FrmAugCar::afficher(const std::array<int, 10>& jets) {
    for (int i = 1; i <= 10; ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        Lbl_jet(i).Caption(std::to_string(jets[k]));
        // Without a stored increase the four value columns are emptied, so a previous level's
        // values do not stay on screen.
        if (!augmentation_) {
            for (ui::Etiquette* e :
                 {&lbl_oldtmp(i), &lbl_oldpot(i), &Lbl_newtmp(i), &Lbl_newpot(i)})
                e->Caption("");
            continue;
        }
        const LigneAugmentation& l = augmentation_->lignes[k];
        lbl_oldtmp(i).Caption(std::to_string(l.avant.temp));
        lbl_oldpot(i).Caption(std::to_string(l.avant.pot));
        nouvelle(Lbl_newtmp(i), l.apres.temp, l.avant.temp);
        nouvelle(Lbl_newpot(i), l.apres.pot, l.avant.pot);
    }
    Lbl_pdev.Caption(std::to_string(session_.PtsDev));
}

void FrmAugCar::suivant() {
    ui::Sablier sablier;
    Session& s = session_;
    // Once per prepared level: a second press must not open two levels.
    if (!enAttente_) return;
    if (augmentation_) {
        // The bonuses and hit points first: the hub's next level shows the skills' bonuses.
        s.BonusCarac = BonusCaracApres(s, *augmentation_);
        // The hit points are rebased on the new temporary value of the constitution row, the
        // stored "pdc", the base and the first of the new bonuses.
        const PointsDeCoupsAugmentation pdc = RebaserPointsDeCoups(
            augmentation_->lignes[LigneConstitutionAug].apres.temp,
            static_cast<int>(LirePerso(s, "pdc").entier()), s.PdcBase, s.BonusCarac[0]);
        s.PdcBase = pdc.base;
        Transaction t(s.base);
        EcrirePdc(s, pdc.pdc, pdc.pdcm);
        t.valider();
    }
    // The pending mark is cleared before the hub is called: `NouveauNiveau` also clears the hub's
    // `niveauEnAttente_`, so the hub's activation after `Ouvrir` adds no second level.
    enAttente_ = false;
    augmentation_.reset();
    s.ApprSortEnCours = true;
    hub_.NouveauNiveau();
    sequence_.Ouvrir(*this, "frm_dev_prim");
}
