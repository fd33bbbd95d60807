// The development window.
#include "development/frm_dev_prim.h"

#include <array>

#include "core/conversions.h"
#include "core/perso.h"
#include "core/regles.h"
#include "core/restauration.h"
#include "core/texte.h"

namespace {

// The two colours the background-bonus labels alternate between while `clignoter` runs.
constexpr ui::Couleur jauneClair = ui::Couleur::vb(0x00C0FFFF);
constexpr ui::Couleur rouge = ui::couleurs::Rouge;

// A row is 18 pixels high and at most 19 rows show, the header included; column 3, "Dev", is where
// the cursor is always put back.
constexpr int hauteurLigne = 18;
constexpr int lignesVisibles = 19;
constexpr int colonneDev = 3;

// Widths are in twips and converted by `ui::twips` wherever a pixel width is needed.
struct Colonne {
    const char* titre;
    int twips;
};
// "DM", "Nor" and "Niv" as wide as "Carac" and "Total": high levels give them three digits.
constexpr std::array<Colonne, 10> colonnes{{{"Compétences", 2300},
                                            {"coût", 400},
                                            {"DM", 500},
                                            {"Dev", 400},
                                            {"Nor", 500},
                                            {"Carac", 500},
                                            {"Niv", 500},
                                            {"Obj", 400},
                                            {"Div", 400},
                                            {"Total", 500}}};

// Computed at compile time; the grid adds 2 pixels of border to it, and a scroll bar's width when
// it scrolls.
constexpr int largeurColonnes = [] {
    int somme = 0;
    for (const Colonne& c : colonnes) somme += ui::twips(c.twips);
    return somme;
}();
constexpr int largeurDefilement = 18;

constexpr const char* aideGrille =
    "Appuyez les touches (+) ou (-) du pavé numérique pour développer";
constexpr const char* plusPossible = "Il n'est plus possible de développer cette caractéristique";
constexpr const char* pasAssez = "Impossible vous n'avez plus assez de points de développement";
constexpr const char* pasDeveloppee = "vous n'avez pas encore développé cette compétence";
constexpr const char* echecEcriture = "Impossible d'enregistrer le niveau dans la base";
constexpr const char* echecFigures =
    "Impossible d'enregistrer les points de coups, de pouvoir et la BD dans la base";

constexpr const char* developpementCorporel = "Développement corporel";

// Secondary points of a level: 4/10 of the development points (never a half).
int pointsSecondaires(int ptsDev) { return static_cast<int>(CInt(ptsDev * 4 / 10.0)); }

std::string nombre(int n) { return std::to_string(n); }

// What a level end changes besides the database: the hit dice to roll, the spell list being
// learnt, the spell-direction purchases and the grid's marks of what is stored. A level end that
// cannot be stored puts them back, so the next press rolls and writes exactly as the first.
auto etatFinNiveau(Session& s, std::vector<LigneCompetence>& lignes) {
    return Restauration(s.RangsDC, s.ApprSortEnCours, s.ApprSortChance, s.ApprSortListe,
                        s.ApprSortPct, s.DirSortChoix, lignes);
}

}  // namespace

FrmDevPrim::FrmDevPrim(Session& session, SequenceCreation& sequence)
    : ui::Fenetre("frm_dev_prim"), session_(session), sequence_(sequence) {
    Caption("Développement des Caractéristiques ");
    BorderStyle(ui::StyleBordure::DialogueFixe);
    MinButton(false);
    MaxButton(false);
    Move(0, 0, 718, 464);

    // A bordered, centred box 22 pixels high, for the figures on the left.
    auto valeur = [](ui::Etiquette& e, int x, int y, int largeur) {
        e.Move(x, y, largeur, 22);
        e.BorderStyle(1);
        e.Alignment(ui::Alignement::Centre);
    };
    Label2.Caption("Niveau");
    Label2.Move(10, 12, 90, 18);
    valeur(lbl_niv, 110, 8, 60);
    Label3.Caption("Points de développement Primaires");
    Label3.Move(10, 38, 190, 30);
    Label1.Caption("Il reste");
    Label1.Move(10, 74, 90, 18);
    valeur(lbl_dev, 110, 70, 60);
    Label4.Caption("Points de développement Secondaires");
    Label4.Move(10, 100, 190, 30);
    Label5.Caption("Il reste");
    Label5.Move(10, 136, 90, 18);
    valeur(lbl_sec, 110, 132, 60);
    Label6.Caption("Points de coups de Base");
    Label6.Move(10, 162, 190, 18);
    valeur(Lbl_Pdc, 10, 182, 60);
    Label7.Caption("Modifiés");
    Label7.Move(76, 186, 60, 18);
    valeur(Lbl_Mpdc, 140, 182, 60);
    Label8.Caption("Points de pouvoir");
    Label8.Move(10, 216, 96, 18);
    valeur(Lbl_Pp, 110, 212, 60);
    Label9.Caption("BD en TA 1");
    Label9.Move(10, 242, 96, 18);
    valeur(Lbl_Bd, 110, 238, 60);
    struct Historique {
        ui::Etiquette* etiquette;
        const char* libelle;
        int y;
    };
    // The three labels start red and hidden; `afficherEtiquettesHistorique` shows them, and a
    // click spends one bonus on the selected row through `placerHistorique`.
    for (const Historique& h :
         {Historique{&Lbl_P10, "Historique +10", 270}, Historique{&Lbl_P15, "Historique +15", 296},
          Historique{&Lbl_Dm5, "Historique DM 5", 322}}) {
        h.etiquette->Caption(h.libelle);
        valeur(*h.etiquette, 10, h.y, 190);
        h.etiquette->BackColor(rouge);
        h.etiquette->Visible(false);
        h.etiquette->onClick = [this, e = h.etiquette] { placerHistorique(*e); };
    }
    cmd_add.Caption("Ajouter un niveau");
    cmd_add.Move(10, 352, 190, 28);
    Cmd_Sui.Caption("Fin");
    Cmd_Sui.Move(10, 386, 190, 28);
    Cmd_quit.Caption("Quitter");
    Cmd_quit.Move(10, 500, 92, 28);  // out of view: only Escape reaches it
    Cmd_quit.Cancel(true);

    // The list is sorted while `categories_` keeps the table order, which is why a category's code
    // is looked up by its name.
    cbo_typcarac.Sorted(true);
    cbo_typcarac.Move(212, 8, 220, 22);
    // The grid starts with its header row alone; `dimensionnerGrille` sets its final height and
    // width.
    grd_dev.Move(212, 36, largeurColonnes + 2, hauteurLigne + 2);
    grd_dev.Cols(static_cast<int>(colonnes.size()));
    grd_dev.Rows(1);
    grd_dev.FixedRows(1);
    grd_dev.RowHeight(hauteurLigne);
    for (int c = 0; c < grd_dev.Cols(); ++c) {
        grd_dev.ColWidth(c, ui::twips(colonnes[static_cast<size_t>(c)].twips));
        grd_dev.ColAlignment(c, c == 0 ? ui::Alignement::Gauche : ui::Alignement::Centre);
        grd_dev.TextMatrix(0, c, colonnes[static_cast<size_t>(c)].titre);
    }
    dimensionnerGrille();
    lbl_inf.Move(212, 388, 450, 26);
    // Two lines beside the category list: a long name wraps before the level.
    lbl_perso.Move(440, 2, 268, 32);
    lbl_perso.FontBold(true);
    cmd_plus.Caption("+");
    cmd_plus.Move(668, 36, 40, 32);
    cmd_moins.Caption("−");
    cmd_moins.Move(668, 74, 40, 32);
    for (ui::Bouton* b : {&cmd_plus, &cmd_moins}) b->FontBold(true);

    struct SousFenetre {
        ui::Bouton* bouton;
        const char* libelle;
        const char* fenetre;
    };
    int x = 10;
    // The five sub-window buttons are laid out left to right, 126 pixels apart: x = 10, 136, 262,
    // 388, 514.
    for (const SousFenetre& f : {SousFenetre{&Cmd_eq, "Equipement", "Frm_equ"},
                                 SousFenetre{&cmd_sor, "Sorts", "Frm_sorts"},
                                 SousFenetre{&cmd_lan, "Langues", "Frm_langues"},
                                 SousFenetre{&Cmd_dir, "Direction de Sorts", "frm_dirsort"},
                                 SousFenetre{&Cmd_ins, "Instruments", "frm_instruments"}}) {
        f.bouton->Caption(f.libelle);
        f.bouton->Move(x, 426, 120, 28);
        f.bouton->onClick = [this, nom = f.fenetre] { ouvrirSousFenetre(nom); };
        x += 126;
    }

    // Each tick swaps the labels' colour, so a full blink takes 800 ms.
    Timer1.Interval(400);
    Timer1.onTimer = [this] { clignoter(); };

    cbo_typcarac.onClick = [this] { changerCategorie(); };
    grd_dev.onGotFocus = [this] { lbl_inf.Caption(aideGrille); };
    // A click always brings the column back to "Dev": only the selected row matters to the keys
    // and buttons.
    grd_dev.onClick = [this] { grd_dev.Col(colonneDev); };
    grd_dev.onKeyDown = [this](int& codeTouche, int) { toucheGrille(codeTouche); };
    // The keys are handled on KeyDown: their characters must not count a second time.
    grd_dev.onKeyPress = [](int& caractere) {
        if (caractere == '+' || caractere == '-' || caractere == '=') caractere = 0;
    };
    // The buttons act on the selected row exactly as the keys do.
    cmd_plus.onClick = [this] { AugmenterRang(grd_dev.Row()); };
    cmd_moins.onClick = [this] { DiminuerRang(grd_dev.Row()); };
    cmd_add.onClick = [this] { ajouterNiveau(); };
    Cmd_Sui.onClick = [this] { fin(); };
    Cmd_quit.onClick = [this] { sequence_.Quitter(); };

    onInitialize = [this] { ui::CentrerFenetre(*this); };
    // The figures an opening stores are kept together. When they cannot be, a first opening
    // leaves the session as it found it (the next one initialises again); a later one keeps
    // the level or the category it opened, which store nothing.
    onActivate = [this] {
        Session& s = session_;
        GardeEtat garde(s);
        Transaction t(s.base);
        // Taken before `initialiser`, because the first-opening mark is cleared right after it.
        const bool premiere = s.PremFoisDev;
        if (premiere) {
            initialiser();
            s.PremFoisDev = false;
        } else if (niveauEnAttente_) {
            NouveauNiveau();
        } else if (!sousFenetre_.empty()) {
            revenirDeSousFenetre();
        }
        afficherFigures();
        if (!t.valider()) {
            lbl_inf.Caption(std::string(echecFigures) + " : " +
                            ExpliquerErreurBase(s.base.derniereErreur()));
            // Returning before `garde.garder()` is what leaves the session as the first opening
            // found it.
            if (premiere) return;
        } else if (lbl_inf.Caption().starts_with(echecFigures)) {
            lbl_inf.Caption("");
        }
        garde.garder();
    };
}

// Initialisation ------------------------------------------------------------------------------

void FrmDevPrim::initialiser() {
    Session& s = session_;
    ui::Sablier sablier;
    s.InstruChoix = {};
    s.RangsDC = 0;
    sousFenetre_.clear();
    niveauEnAttente_ = false;
    // A new creation starts at level 0 with the full points: PtsDev 25 gives 25 primary and
    // CInt(10.0) = 10 secondary points, which are also the ceiling `maxSec_`.
    if (!s.ModeEdition) {
        s.NivCourant = 0;
        s.PdevPrim = s.PtsDev;
        s.PdevSec = static_cast<int16_t>(pointsSecondaires(s.PtsDev));
        maxSec_ = s.PdevSec;
        lbl_niv.Caption("0");
        pdc_ = s.PdcBase;
        Lbl_Pdc.Caption(nombre(pdc_));
        // The modified hit points are derived from the base and the first bonus and stored at
        // once.
        const int pdcm = PdcModifiesAffiches(s.PdcBase, s.BonusCarac[0]);
        Lbl_Mpdc.Caption(nombre(pdcm));
        Transaction t(s.base);
        EcrirePdc(s, s.PdcBase, pdcm);
        t.valider();
    } else {
        s.NivCourant = VersInt16(LirePerso(s, "niveau").entier());
        s.BonusDCP = VersInt16(LirePerso(s, "modpdc").entier());
        s.PdevPrim = VersInt16(LirePerso(s, "devpri").entier());
        s.PdevSec = VersInt16(LirePerso(s, "devsec").entier());
        // In editing the ceiling is the level's full secondary points, whatever part of them the
        // stored "devsec" says is left.
        maxSec_ = pointsSecondaires(s.PtsDev);
        lbl_niv.Caption(s.NivCourant == 0 ? "ADO" : nombre(s.NivCourant));
    }
    initialiserCommun();
}

void FrmDevPrim::initialiserCommun() {
    Session& s = session_;
    lbl_inf.Caption("");
    categories_.clear();
    cbo_typcarac.Clear();
    // Field 1 is the name listed and field 0 the code given to `LireCategorie`; a failed query
    // leaves the list empty.
    Recordset rs = s.base.ouvrir("select * from compet order by rowid");
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant()) {
        categories_.emplace_back(rs.champ(1).texte(), rs.champ(0).texte());
        cbo_typcarac.AddItem(rs.champ(1).texte());
    }
    for (ui::Etiquette* e : {&Lbl_P10, &Lbl_P15, &Lbl_Dm5}) e->Visible(false);
    // The grid may still hold the previous character's rows: they are dropped, never saved.
    oublierGrille();
    montrerCategorie("Primaires");
    afficherPoints();
    afficherPersonnage();
}

void FrmDevPrim::NouveauNiveau() {
    Session& s = session_;
    ui::Sablier sablier;
    niveauEnAttente_ = false;
    ++s.NivCourant;
    s.InstruChoix = {};
    s.PdevPrim = s.PtsDev;
    s.PdevSec = static_cast<int16_t>(pointsSecondaires(s.PtsDev));
    maxSec_ = s.PdevSec;
    lbl_niv.Caption(nombre(s.NivCourant));
    // The points are granted before the category is chosen, so they are the reference.
    oublierGrille();
    montrerCategorie("Primaires");
    afficherPoints();
    afficherPersonnage();
}

// Categories and grid -------------------------------------------------------------------------

void FrmDevPrim::montrerCategorie(const std::string& nom) {
    // When the list accepts the name nothing more is done here; otherwise only "Primaires" is
    // filled directly, with code "p", and any other name leaves the grid as it is.
    if (cbo_typcarac.Text(nom)) return;
    if (nom != "Primaires") return;
    ui::Sablier sablier;
    // Callers empty the grid first, so this save writes nothing and no stale rows reach the
    // database.
    sauverGrille();
    RemplirGrille("p");
    nomCategorie_ = nom;
    // The reference given to `Payer` and `Rembourser` is the primary points at the moment a
    // category is chosen.
    reference_ = session_.PdevPrim;
    afficherEtiquettesHistorique();
}

void FrmDevPrim::changerCategorie() {
    ui::Sablier sablier;
    const std::string nom = cbo_typcarac.Text();
    // A name not in the table leaves the code empty, which keeps the background labels hidden;
    // with two equal names the last code wins.
    std::string code;
    for (const auto& [n, c] : categories_)
        if (n == nom) code = c;
    // Choosing the same category again keeps the grid as edited, but the code and the reference
    // are set again.
    if (nom != nomCategorie_) {
        // A message spoke of the category left.
        lbl_inf.Caption("");
        sauverGrille();
        RemplirGrille(code);
        nomCategorie_ = nom;
    }
    categorie_ = code;
    reference_ = session_.PdevPrim;
    afficherEtiquettesHistorique();
}

void FrmDevPrim::RemplirGrille(std::string_view code) {
    lignes_ = LireCategorie(session_, code);
    categorie_ = std::string(code);
    afficherGrille();
}

void FrmDevPrim::afficherGrille() {
    // Columns 0, 1, 5, 6 and 7 are written once per fill; `afficherLigne` writes the columns that
    // ranks and bonuses change.
    grd_dev.Rows(1 + static_cast<int>(lignes_.size()));
    for (int i = 1; i <= static_cast<int>(lignes_.size()); ++i) {
        const LigneCompetence& l = lignes_[static_cast<size_t>(i - 1)];
        grd_dev.TextMatrix(i, 0, l.lib);
        grd_dev.TextMatrix(i, 1, l.cou);
        grd_dev.TextMatrix(i, 5, nombre(l.car));
        grd_dev.TextMatrix(i, 6, nombre(BonusNiveauCompetence(l.niv, session_.NivCourant)));
        grd_dev.TextMatrix(i, 7, nombre(l.obj));
        afficherLigne(i);
    }
    grd_dev.Row(1);
    grd_dev.Col(colonneDev);
    dimensionnerGrille();
}

void FrmDevPrim::afficherLigne(int i) {
    LigneCompetence& l = lignes_[static_cast<size_t>(i - 1)];
    // The total is stored in the row too, so a later save writes the value shown.
    l.tot = TotalLigne(l, session_.NivCourant);
    grd_dev.TextMatrix(i, 2, nombre(l.DM));
    grd_dev.TextMatrix(i, 3, nombre(l.dev));
    grd_dev.TextMatrix(i, 4, nombre(l.nor));
    grd_dev.TextMatrix(i, 8, nombre(l.div));
    grd_dev.TextMatrix(i, 9, nombre(l.tot));
}

void FrmDevPrim::dimensionnerGrille() {
    // For example 25 skills make 26 grid rows: 19 show, the height is 19 · 18 + 2 = 344, and the
    // width gains the 18-pixel scroll bar.
    const bool defile = grd_dev.Rows() > lignesVisibles;
    const int lignes = defile ? lignesVisibles : grd_dev.Rows();
    grd_dev.Height(lignes * hauteurLigne + 2);
    grd_dev.Width(largeurColonnes + 2 + (defile ? largeurDefilement : 0));
    grd_dev.ScrollBars(defile ? ui::Defilement::Vertical : ui::Defilement::Aucun);
}

bool FrmDevPrim::sauverGrille() {
    // An emptied grid counts as saved, which lets callers save unconditionally.
    if (lignes_.empty()) return true;
    return SauverLignes(session_, lignes_, session_.NivCourant);
}

// The rows are dropped without being saved; the header row stays.
void FrmDevPrim::oublierGrille() {
    lignes_.clear();
    categorie_.clear();
    nomCategorie_.clear();
    grd_dev.Rows(1);
    dimensionnerGrille();
}

// Ranks ---------------------------------------------------------------------------------------

Reserves FrmDevPrim::reserves() const {
    // Payments work on this copy: `appliquer` writes it back only on success, so a refused payment
    // leaves the session's points untouched.
    return {session_.PdevPrim, session_.PdevSec, maxSec_, reference_};
}

void FrmDevPrim::appliquer(const Reserves& r) {
    session_.PdevPrim = VersInt16(r.prim);
    session_.PdevSec = VersInt16(r.sec);
    afficherPoints();
}

bool FrmDevPrim::primaire() const { return CategoriePrimaire(categorie_); }

void FrmDevPrim::toucheGrille(int& codeTouche) {
    // Both the keypad and the main keyboard keys count; a handled key is set to 0 so the grid does
    // nothing more with it, and any other key goes through untouched.
    const bool plus = codeTouche == ui::Touche::Plus || codeTouche == ui::Touche::PlusClavier;
    const bool moins = codeTouche == ui::Touche::Moins || codeTouche == ui::Touche::MoinsClavier;
    if (!plus && !moins) return;
    if (plus)
        AugmenterRang(grd_dev.Row());
    else
        DiminuerRang(grd_dev.Row());
    codeTouche = 0;
}

bool FrmDevPrim::AugmenterRang(int ligne) {
    // `ligne` is a grid row: 0 is the header, so rows 1 to the number of skills are accepted.
    if (ligne < 1 || ligne > static_cast<int>(lignes_.size())) return false;
    LigneCompetence& l = lignes_[static_cast<size_t>(ligne - 1)];
    // The price depends on the cost text and the ranks already bought; `permis` false means no
    // further rank exists.
    const PrixRang prix = PrixProchainRang(l.cou, l.dev);
    if (!prix.permis) {
        lbl_inf.Caption(plusPossible);
        return false;
    }
    Reserves r = reserves();
    if (!Payer(r, primaire(), prix.prix)) {
        lbl_inf.Caption(pasAssez);
        return false;
    }
    appliquer(r);
    ++l.dev;
    // The rank bonus counts the DM ranks with the developed ones.
    l.nor = BonusRangs(l.DM + l.dev);
    // The session follows the body development ranks, compared on the trimmed name.
    if (Trim(l.lib) == developpementCorporel) session_.RangsDC = VersInt16(l.dev);
    afficherLigne(ligne);
    grd_dev.Col(colonneDev);
    return true;
}

void FrmDevPrim::DiminuerRang(int ligne) {
    if (ligne < 1 || ligne > static_cast<int>(lignes_.size())) return;
    LigneCompetence& l = lignes_[static_cast<size_t>(ligne - 1)];
    Reserves r = reserves();
    if (l.dev == 0) {
        lbl_inf.Caption(pasDeveloppee);
        Rembourser(r, primaire(), 0, 0);  // only the ceiling of the secondary points
    } else {
        // The refund is computed from the current rank count, before it falls, so it is the price
        // of the rank being removed.
        Rembourser(r, primaire(), l.dev, RemboursementRang(l.cou, l.dev));
        --l.dev;
    }
    appliquer(r);
    // Recomputed in both branches, so even a refused decrease redisplays the row.
    l.nor = BonusRangs(l.DM + l.dev);
    if (Trim(l.lib) == developpementCorporel) session_.RangsDC = VersInt16(l.dev);
    afficherLigne(ligne);
}

// Background bonuses --------------------------------------------------------------------------

void FrmDevPrim::afficherEtiquettesHistorique() {
    const Session& s = session_;
    // With no category nothing shows; "+10" is offered only in a primary category and "+15" and
    // "DM 5" only outside one, each while its counter is above 0.
    const bool affichee = !categorie_.empty();
    Lbl_P10.Visible(affichee && primaire() && s.OptHistP10 > 0);
    Lbl_P15.Visible(affichee && !primaire() && s.OptHistP15 > 0);
    Lbl_Dm5.Visible(affichee && !primaire() && s.OptHistDm5 > 0);
}

void FrmDevPrim::clignoter() {
    // Refreshing at each tick hides a label whose counter reached 0 or whose category no longer
    // fits.
    afficherEtiquettesHistorique();
    clignote_ = !clignote_;
    for (ui::Etiquette* e : {&Lbl_P10, &Lbl_P15, &Lbl_Dm5})
        if (e->Visible()) e->BackColor(clignote_ ? jauneClair : rouge);
}

void FrmDevPrim::placerHistorique(ui::Etiquette& etiquette) {
    Session& s = session_;
    const int ligne = grd_dev.Row();
    // No skill under the label, or a label that should not be there: nothing is spent.
    if (ligne < 1 || ligne > static_cast<int>(lignes_.size())) return;
    // Visibility is checked again before spending, so a label that should be hidden spends
    // nothing.
    afficherEtiquettesHistorique();
    if (!etiquette.Visible()) return;
    LigneCompetence& l = lignes_[static_cast<size_t>(ligne - 1)];
    if (&etiquette == &Lbl_P15) {
        // A row whose div is 15 takes no second "+15".
        if (l.div == 15) return;
        l.div += 15;
        --s.OptHistP15;
        // The bonus is also recorded by the skill's trimmed name for the current character.
        AjouterBonusCarac(s, Trim(l.lib), s.PersoId, 15);
    } else if (&etiquette == &Lbl_P10) {
        // Body development is refused by the substring "corporel" in its name.
        if (l.div == 10 || l.lib.find("corporel") != std::string::npos) return;
        l.div += 10;
        --s.OptHistP10;
        AjouterBonusCarac(s, Trim(l.lib), s.PersoId, 10);
    } else {
        if (l.DM == 5) return;
        l.DM += 5;
        // The DM counts in the rank bonus, so the bonus is recomputed; unlike the other two this
        // bonus records nothing by name.
        l.nor = BonusRangs(l.DM + l.dev);
        --s.OptHistDm5;
    }
    afficherLigne(ligne);
    // Refreshed after spending, so a counter falling to 0 hides its label at once.
    afficherEtiquettesHistorique();
}

// Figures -------------------------------------------------------------------------------------

void FrmDevPrim::afficherPoints() {
    lbl_dev.Caption(nombre(session_.PdevPrim));
    lbl_sec.Caption(nombre(session_.PdevSec));
}

void FrmDevPrim::afficherPersonnage() {
    const std::string nom = NomPersonnage(session_);
    const std::string niveau = "niveau " + nombre(session_.NivCourant);
    // Without a name only the level shows, for example "niveau 3"; otherwise "Name — niveau 3".
    lbl_perso.Caption(nom.empty() ? niveau : nom + " — " + niveau);
}

void FrmDevPrim::afficherFigures() {
    Session& s = session_;
    // The hit points shown are the stored ones, not the base computed in the session.
    pdc_ = static_cast<int>(LirePerso(s, "pdc").entier());
    Lbl_Pdc.Caption(nombre(pdc_));
    Lbl_Mpdc.Caption(nombre(static_cast<int>(LirePerso(s, "pdcm").entier())));
    const int pp = PointsPouvoir(s);
    const int bd = BonusDefensif(s);
    Lbl_Pp.Caption(nombre(pp));
    Lbl_Bd.Caption(nombre(bd));
    Transaction t(s.base);
    EcrirePpBd(s, pp, bd);
    t.valider();
}

// Sub-windows ---------------------------------------------------------------------------------

void FrmDevPrim::ouvrirSousFenetre(const char* nom) {
    // An unknown window: nothing is saved and nothing opens.
    if (sequence_.fenetre(nom) == nullptr) return;
    // The window may change the skill rows (equipment bonuses): the grid is saved now and
    // read again on the way back, never saved over what the window wrote.
    if (!sauverGrille()) {
        lbl_inf.Caption(echecEcriture);
        return;
    }
    // Remembered so that the activation on return calls `revenirDeSousFenetre`.
    sousFenetre_ = nom;
    sequence_.Ouvrir(*this, nom);
}

void FrmDevPrim::revenirDeSousFenetre() {
    // Moved out and cleared, so a later activation does not take itself for a return.
    const std::string depuis = std::move(sousFenetre_);
    sousFenetre_.clear();
    // Back from the equipment, or with no category shown, "Primaires" is shown; otherwise the
    // category that was left, read again from the database.
    const std::string nom =
        depuis == "Frm_equ" || nomCategorie_.empty() ? "Primaires" : nomCategorie_;
    oublierGrille();
    montrerCategorie(nom);
    afficherPoints();
}

// Level ends ----------------------------------------------------------------------------------

std::string FrmDevPrim::refusFinNiveau() const {
    const Session& s = session_;
    // The first missing item found is the one reported: primary points, secondary points, the
    // secondary bonuses ("DM 5", "+15"), then the primary "+10".
    if (s.PdevPrim != 0) return "Il reste des points de développement primaires";
    if (s.PdevSec != 0) return "Il reste des points de développement secondaires";
    if (s.OptHistDm5 != 0 || s.OptHistP15 != 0)
        return "Il reste des options d'historique secondaires";
    if (s.OptHistP10 != 0) return "Il reste des options d'historique primaires";
    return {};
}

void FrmDevPrim::ajouterNiveau() {
    Session& s = session_;
    // In random mode the points left are spent automatically before the checks.
    if (s.ModeHasard && (s.PdevPrim != 0 || s.PdevSec != 0)) DevAuto();
    if (const std::string refus = refusFinNiveau(); !refus.empty()) {
        lbl_inf.Caption(refus);
        return;
    }
    ui::Sablier sablier;
    // Taken before any write, and kept only once the transaction is validated.
    auto etat = etatFinNiveau(s, lignes_);
    Transaction t(s.base);
    bool ecrit = sauverGrille();
    // The call comes first in each `&&`, so every step runs even after an earlier one failed; the
    // failure then stops the transaction from being validated.
    ecrit = JetPointsDeCoups(s) && ecrit;
    if (reglerApprentissageSort) ecrit = reglerApprentissageSort(s) && ecrit;
    s.DirSortChoix = {};
    ecrit = ConsoliderNiveau(s) && ecrit;
    if (!ecrit || !t.valider()) {
        lbl_inf.Caption(echecEcriture);
        return;
    }
    etat.garder();
    // The stored rows are newer than the grid now.
    oublierGrille();
    // Reached only once the level is stored.
    s.NbListesNiv = 0;
    // With the increase window the next level opens from its "Suivant ->"; without it, at once.
    if (sequence_.fenetre("frm_aug_car") != nullptr) {
        niveauEnAttente_ = true;
        sequence_.Ouvrir(*this, "frm_aug_car");
    } else {
        NouveauNiveau();
    }
}

void FrmDevPrim::fin() {
    Session& s = session_;
    // Languages are required before the rest is checked or written.
    if (s.LanguesAChoisir) {
        lbl_inf.Caption("Vous devez choisir vos langages");
        return;
    }
    if (s.ModeHasard && (s.PdevPrim != 0 || s.PdevSec != 0)) DevAuto();
    if (const std::string refus = refusFinNiveau(); !refus.empty()) {
        lbl_inf.Caption(refus);
        return;
    }
    ui::Sablier sablier;
    auto etat = etatFinNiveau(s, lignes_);
    Transaction t(s.base);
    // Without a spell-learning step this counts as written.
    bool ecrit = !reglerApprentissageSort || reglerApprentissageSort(s);
    ecrit = sauverGrille() && ecrit;
    ecrit = JetPointsDeCoups(s) && ecrit;
    s.DirSortChoix = {};
    // The figures the sheet and the combat read: every row recomputed, power points and
    // defensive bonus with the ranks of this level.
    ecrit = RecalculerLignes(s, s.NivCourant) && ecrit;
    // The number of languages is written only when they were chosen.
    if (s.LanguesChoisies) ecrit = EcrirePerso(s, "nblan", Valeur(s.NbLangues)) && ecrit;
    ecrit = EcrirePerso(s, "modpdc", Valeur(s.BonusDCP)) && ecrit;
    ecrit = EcrirePerso(s, "devpri", Valeur(s.PdevPrim)) && ecrit;
    ecrit = EcrirePerso(s, "devsec", Valeur(s.PdevSec)) && ecrit;
    ecrit = EcrirePerso(s, "niveau", Valeur(s.NivCourant)) && ecrit;
    ecrit = EcrirePerso(s, "or", Valeur(s.Bourse)) && ecrit;
    ecrit = EcrirePpBd(s, PointsPouvoir(s), BonusDefensif(s)) && ecrit;
    if (!ecrit || !t.valider()) {
        lbl_inf.Caption(echecEcriture);
        return;
    }
    etat.garder();
    oublierGrille();
    // Reached only when everything was stored; the grid was dropped before leaving.
    sequence_.Terminer(this);
}
