// The summary window.
#include "equipment/frm_bilan.h"

#include <limits>
#include <string>

#include "core/conversions.h"
#include "core/perso.h"
#include "equipment/argent.h"

namespace {

// Row 0 headings of Grd_car, one per column. The constructor builds the grid with exactly eight
// columns and loops over eight entries here, so this count, Cols(8) and both loops must change
// together.
constexpr const char* Entetes[8] = {"Caractéristiques", "temp", "pot", "dév",
                                    "normal",           "race", "div", "total"};

}  // namespace

FrmBilan::FrmBilan(Session& session, SequenceCreation& sequence)
    : ui::Fenetre("frm_bilan"), session_(session), sequence_(sequence) {
    Caption("bilan");
    BorderStyle(ui::StyleBordure::Fixe);
    MinButton(false);
    MaxButton(false);
    ControlBox(false);
    ShowInTaskbar(false);
    Move(0, 0, 580, 492);

    // champ lays out one label and its text box on a row. The label sits 3 pixels lower than the
    // 22-high box so their text lines up, and the box starts 88 pixels to the right (the 84-wide
    // label plus 4). Locked boxes show figures the user cannot edit.
    auto champ = [](ui::Etiquette& l, const char* texte, ui::ZoneTexte& z, int x, int y,
                    int largeur) {
        l.Caption(texte);
        l.Move(x, y + 3, 84, 20);
        z.Move(x + 88, y, largeur, 22);
        z.Locked(true);
    };
    // unite places a unit label right after a box that is already placed (left = box left + width
    // + 6), so it must run after the champ call for that box. For example, txt_tai at x 388 (300 +
    // 88) and 70 wide puts "m" at 464.
    auto unite = [](ui::Etiquette& l, const char* texte, const ui::ZoneTexte& z) {
        l.Caption(texte);
        l.Move(z.Left() + z.Width() + 6, z.Top() + 3, 110, 20);
    };
    champ(Lbl_nom, "Nom", Txt_nom, 12, 12, 176);
    champ(Lbl_pre, "Prénom", txt_pre, 12, 40, 176);
    champ(Lbl_sex, "Sexe", txt_sex, 12, 68, 176);
    champ(Lbl_aga, "Age", txt_aga, 12, 96, 60);
    champ(Lbl_agr, "Age Réel", txt_agr, 12, 124, 60);
    champ(Lbl_rac, "Race", txt_rac, 12, 152, 176);
    champ(Lbl_pro, "Profession", txt_pro, 12, 180, 176);
    champ(Lbl_tai, "Taille", txt_tai, 300, 12, 70);
    unite(Lbl_m, "m", txt_tai);
    champ(Lbl_poi, "Poids", txt_poi, 300, 40, 70);
    unite(Lbl_kgs, "kgs", txt_poi);
    champ(Lbl_che, "Cheveux", txt_che, 300, 68, 180);
    champ(Lbl_yeu, "Yeux", txt_yeu, 300, 96, 180);
    champ(Lbl_app, "Apparence", txt_app, 300, 124, 70);
    champ(Lbl_Or, "Fortune", Txt_Or, 300, 152, 70);
    unite(Lbl_pa, "Pièces d'Argent", Txt_Or);
    champ(Lbl_chg, "Charge", txt_chg, 300, 180, 110);
    // Hidden until afficherCharge finds the load carried above what the character can carry.
    Lbl_Surcharge.Caption("Surcharge");
    Lbl_Surcharge.Move(504, 183, 64, 20);
    Lbl_Surcharge.FontBold(true);
    Lbl_Surcharge.ForeColor(ui::couleurs::Rouge);
    Lbl_Surcharge.Visible(false);

    // Eleven rows: the heading row plus one row for each of the ten entries of lignes_, which
    // remplirGrille fills from row 1.
    Grd_car.Move(12, 214, 556, 226);
    Grd_car.Rows(11);
    Grd_car.Cols(8);
    Grd_car.RowHeight(20);
    Grd_car.ScrollBars(ui::Defilement::Aucun);
    Grd_car.ColWidth(0, 130);
    for (int c = 1; c < 8; ++c) {
        Grd_car.ColWidth(c, 60);
        Grd_car.ColAlignment(c, ui::Alignement::Centre);
    }
    for (int c = 0; c < 8; ++c) Grd_car.TextMatrix(0, c, Entetes[c]);

    Lbl_dev.Caption("Total  points de développement");
    Lbl_dev.Move(12, 457, 210, 20);
    txt_dev.Move(226, 454, 50, 22);
    txt_dev.Locked(true);
    cmd_ok.Caption("Suivant ->");
    cmd_ok.Move(448, 450, 120, 30);
    cmd_ok.Default(true);
    Cmd_quit.Caption("Quitter");
    Cmd_quit.Move(12, 520, 80, 24);  // out of view: only Escape reaches it
    Cmd_quit.Cancel(true);

    cmd_ok.onClick = [this] { ValiderBilan(); };
    Cmd_quit.onClick = [this] { sequence_.Quitter(); };
    onInitialize = [this] { ui::CentrerFenetre(*this); };
    // Once per character: shown again (after the quit window's "Non") it keeps its draws.
    onActivate = [this] {
        // PremFoisBilan is lowered only after the load, so later activations keep the drawn
        // fortune and size instead of drawing again. While ModeHasard is set, the window is also
        // refreshed on every activation.
        if (session_.PremFoisBilan) {
            ChargerBilan();
            session_.PremFoisBilan = false;
        }
        if (session_.ModeHasard) Refresh();
    };
}

void FrmBilan::ChargerBilan() {
    ui::Sablier sablier;
    Session& s = session_;
    edition_ = s.ModeEdition;
    // fiche_ may be empty when no record is read. f then falls back to a default FicheBilan, so
    // the boxes show its default values and loading goes on.
    fiche_ = LireFicheBilan(s);
    const FicheBilan f = fiche_.value_or(FicheBilan{});

    // In an edition the fortune is the stored orFer amount divided by the value of Pieces[2],
    // through CInt. If that value were 100, 12300 would give 123. A new character's fortune is
    // drawn by TirerFortune instead.
    fortune_ = edition_ ? CInt(static_cast<double>(f.orFer) / Pieces[2].valeur) : TirerFortune(s);
    Txt_Or.Text(std::to_string(fortune_));
    Txt_nom.Text(f.nom);
    txt_pre.Text(f.prenom);
    txt_aga.Text(f.ageApparent);
    txt_agr.Text(f.ageReel);
    // Only an edition with a stored record replaces the session's current race and profession.
    // Otherwise the boxes show what the session already holds.
    if (edition_ && fiche_) {
        s.RaceCourante = f.race;
        s.ProfCourante = f.profession;
    }
    txt_rac.Text(s.RaceCourante);
    txt_che.Text(f.cheveux);
    txt_yeu.Text(f.yeux);
    txt_pro.Text(s.ProfCourante);
    txt_sex.Text(f.masculin ? "masculin" : "feminin");

    const std::optional<RaceBilan> race = LireRaceBilan(s, s.RaceCourante);
    // When FixerFiguresRace reports failure, the main window's status shows RaceInconnue's text.
    // Loading still goes on, with race possibly empty.
    if (!FixerFiguresRace(s, race, static_cast<int>(LirePerso(s, "pdc").entier())))
        sequence_.principale().Statut(RaceInconnue(s.RaceCourante), false);
    // lignes_ must be computed before the grid, the development points, the size, the appearance
    // and the load, since all of them read it.
    lignes_ = CalculerLignes(s, f, race);
    remplirGrille();
    // The development points go through CInt and then VersInt16 to fit the int16 field that
    // ValiderBilan copies into PtsDev.
    pointsDev_ = VersInt16(CInt(PointsDevBilan(lignes_, VarianteBilan::Fenetre)));
    txt_dev.Text(std::to_string(pointsDev_));

    // Starts from the stored height, weight and appearance. For a new character these are replaced
    // just below.
    gabarit_ = {f.taille, f.poids};
    apparence_ = f.app;
    // For a new character, height and weight come from CalculerGabarit with the Constitution row's
    // total, but only when LireTaille finds a base for RangTaille. If it finds none, the stored
    // values stay. Appearance is the stored value plus the Presence row's total.
    if (!edition_) {
        const std::optional<TailleDeBase> base = LireTaille(s, RangTaille(s));
        if (base)
            gabarit_ = CalculerGabarit(*base, race.value_or(RaceBilan{}), f.masculin,
                                       lignes_[LigneConstitution].total, VarianteBilan::Fenetre);
        apparence_ = VersInt16(f.app + lignes_[LignePresence].total);
    }
    txt_tai.Text(Format(gabarit_.taille, "#.##"));
    txt_poi.Text(Format(gabarit_.poids, "#.#"));
    txt_app.Text(std::to_string(apparence_));
    // afficherCharge reads gabarit_.poids and lignes_, so it must run after both are set.
    afficherCharge();
}

// The load carried against what this weight and this strength can carry.
void FrmBilan::afficherCharge() {
    // The load is computed from the weight in gabarit_ and the Force row's total. Surcharge(c)
    // decides both the red text and whether the label shows.
    const Charges c =
        CalculCharge(session_, gabarit_.poids, lignes_[static_cast<size_t>(LigneForce)].total);
    txt_chg.Text(Format(c.ChargePerso, "###0.00") + " / " + Format(c.ChargeMaxPerso, "###0.00") +
                 " kg");
    const bool surcharge = Surcharge(c);
    txt_chg.ForeColor(surcharge ? ui::couleurs::Rouge : ui::couleurs::Systeme);
    Lbl_Surcharge.Visible(surcharge);
}

void FrmBilan::remplirGrille() {
    // Grid row r is index i + 1 because row 0 holds the headings. Columns 3 and 5 stay empty when
    // the row has no development points or no race value.
    for (size_t i = 0; i < lignes_.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const LigneCalculee& l = lignes_[i];
        Grd_car.TextMatrix(r, 0, LignesBilan[i].nom);
        Grd_car.TextMatrix(r, 1, std::to_string(l.temp));
        Grd_car.TextMatrix(r, 2, std::to_string(l.pot));
        Grd_car.TextMatrix(r, 3, l.pointsDev ? FormatGeneral(*l.pointsDev) : "");
        Grd_car.TextMatrix(r, 4, std::to_string(l.normal));
        Grd_car.TextMatrix(r, 5, l.race ? std::to_string(*l.race) : "");
        Grd_car.TextMatrix(r, 6, std::to_string(l.div));
        Grd_car.TextMatrix(r, 7, std::to_string(l.total));
    }
}

void FrmBilan::ValiderBilan() {
    Session& s = session_;
    const FicheBilan f = fiche_.value_or(FicheBilan{});
    // In an edition nothing is written to the base. The purse and points come from the stored
    // record and the loaded figures.
    if (edition_) {
        // A stored amount beyond 32 bits is no purse: the money is left as it was.
        if (f.orFer >= std::numeric_limits<int32_t>::min() &&
            f.orFer <= std::numeric_limits<int32_t>::max())
            s.Bourse = static_cast<int32_t>(f.orFer);
        s.PtsDev = pointsDev_;
    } else {
        // ArgentEnFer turns the fortune in Argent into Fer. An empty result means it does not fit
        // the 32-bit purse, so nothing is written and the window stays open.
        const std::optional<int32_t> bourse = ArgentEnFer(fortune_);
        if (!bourse) {
            ui::MsgBox("Cette fortune ne tient pas dans la bourse : elle est refusée.",
                       ui::Boutons::OK, "", ui::Icone::Attention);
            return;
        }
        // The purse and points in the session change only after both EcrireBilan and t.valider()
        // succeed. A failed save shows the base's error and leaves them and the window as they
        // were.
        Transaction t(s.base);
        if (!EcrireBilan(s, gabarit_, apparence_, *bourse, PdcDeBase(f.temp[LigneConstitution])) ||
            !t.valider()) {
            ui::MsgBox("Le bilan n'a pas pu être enregistré dans la base (" +
                           ExpliquerErreurBase(s.base.derniereErreur()) + ").",
                       ui::Boutons::OK, "", ui::Icone::Erreur);
            return;
        }
        s.Bourse = *bourse;
        s.PtsDev = pointsDev_;
    }
    // Both paths end here: the characteristic bonuses from lignes_, the base hit points from the
    // Constitution temp value, then the next window.
    FixerBonusCarac(s, lignes_);
    s.PdcBase = PdcDeBase(f.temp[LigneConstitution]);
    sequence_.Suivant(*this);
}
