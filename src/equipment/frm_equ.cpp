// The equipment window and its magic-item panel.
#include "equipment/frm_equ.h"

#include <array>

#include "core/conversions.h"
#include "core/perso.h"
#include "core/restauration.h"
#include "core/texte.h"
#include "equipment/argent.h"

namespace {

constexpr ui::Couleur Rouge = ui::Couleur::rgb(255, 0, 0);
// Cmd_his blinks between this colour and Rouge. clignoter compares the current back colour with it
// to choose the next one.
constexpr ui::Couleur JauneClair = ui::Couleur::vb(0xC0FFFF);
// The panels over the grids are opaque: the disabled grids must not show through.
constexpr ui::Couleur FondPanneau = ui::Couleur::rgb(236, 236, 236);
// The grids are HauteurLigne * (LignesVisibles + 1) + 4 = 20 * 8 + 4 = 164 pixels high: the
// heading row plus seven rows.
constexpr int LignesVisibles = 7;  // rows under the heading each grid shows
constexpr int HauteurLigne = 20;

// The grid must already be moved, since its Width() is read. There is one column per heading, and
// it starts with the heading row plus one empty row. Each column gets an equal share of the width
// less 22: Grd_Pro at 804 with five headings gives (804 - 22) / 5 = 156, and Grd_Pos with four
// gives 195.
void preparerGrille(ui::Grille& g, std::initializer_list<const char*> entetes) {
    g.Cols(static_cast<int>(entetes.size()));
    g.Rows(2);
    g.RowHeight(HauteurLigne);
    g.ScrollBars(ui::Defilement::Vertical);
    const int largeur = (g.Width() - 22) / g.Cols();
    int c = 0;
    for (const char* e : entetes) {
        g.ColWidth(c, largeur);
        g.ColAlignment(c, ui::Alignement::Centre);
        g.TextMatrix(0, c++, e);
    }
}

// Empties the rows under the heading, keeping one empty row.
void viderGrille(ui::Grille& g, int lignes) {
    // Cutting back to the heading row first drops the old body rows. At least one body row is
    // always kept: an empty list gives 2 rows, three entries give 4. Row(1) then points at the
    // first body row.
    g.Rows(1);
    g.Rows(std::max(lignes, 1) + 1);
    g.Row(1);
}

}  // namespace

FrmEqu::FrmEqu(Session& session, SequenceCreation& sequence)
    : ui::Fenetre("Frm_equ"), session_(session), sequence_(sequence) {
    Caption("ACHAT DE L'EQUIPEMENT");
    BorderStyle(ui::StyleBordure::DialogueFixe);
    MinButton(false);
    MaxButton(false);
    ControlBox(false);
    ShowInTaskbar(false);
    Move(0, 0, 820, 650);

    Pnl_Pri.Move(8, 8, 804, 150);
    Label3.Caption("Catégorie d'équipement recherché");
    Label3.Move(8, 8, 240, 20);
    Cbo_Cat.Style(ui::StyleListe::Deroulante);
    Cbo_Cat.Move(8, 30, 240, 24);
    // colonnePrix_ counts from 1 (Rural 1, Ville 2, Cité 3), matching Grd_Pro's price columns 1 to
    // 3. Acquerir subtracts 1 to index the costs.
    const char* lieux[] = {"Rural", "Ville", "Cité"};
    for (int i = 0; i < 3; ++i) {
        Opt_Lieu[i].Caption(lieux[i]);
        Opt_Lieu[i].Move(8 + 80 * i, 64, 76, 22);
        Opt_Lieu[i].onClick = [this, i] { colonnePrix_ = i + 1; };
    }
    Opt_Lieu[0].Value(true);
    Chk_maG.Caption("Objet suivant Spécial");
    Chk_maG.Move(8, 98, 240, 22);
    Cmd_Acq.Caption("Acquérir l'objet");
    Cmd_Acq.Move(260, 8, 140, 30);
    Cmd_his.Caption("Historique");
    Cmd_his.Alignment(ui::Alignement::Centre);
    Cmd_his.BorderStyle(1);
    Cmd_his.BackColor(Rouge);
    Cmd_his.Move(260, 48, 140, 26);
    Command1.Caption("<- Précédent");
    Command1.Move(260, 84, 140, 30);

    Fmr_for.Caption("Bourse");
    Fmr_for.Move(410, 4, 386, 90);
    // Listed in the same order as Pieces, since one index i names a piece and its count label.
    // afficherBourse fills them from DecomposerBourse in this same order.
    ui::Etiquette* nombres[] = {&Lbl_MiNbr, &Lbl_OrNbr, &Lbl_ArNbr, &Lbl_BrNbr,
                                &Lbl_CuNbr, &Lbl_EtNbr, &Lbl_FeNbr};
    ui::Etiquette* nombresPnl[] = {&Lbl_MiPnl, &Lbl_OrPnl, &Lbl_ArPnl, &Lbl_BrPnl,
                                   &Lbl_CuPnl, &Lbl_EtPnl, &Lbl_FePnl};
    for (int i = 0; i < 7; ++i) {
        Lbl_Piece[i].Caption(Pieces[static_cast<size_t>(i)].nom);
        Lbl_Piece[i].Alignment(ui::Alignement::Centre);
        Lbl_Piece[i].Move(8 + 53 * i, 24, 52, 20);
        nombres[i]->Alignment(ui::Alignement::Centre);
        nombres[i]->BorderStyle(1);
        nombres[i]->Move(8 + 53 * i, 50, 50, 22);
        Lbl_PiecePnl[i].Caption(Pieces[static_cast<size_t>(i)].nom);
        Lbl_PiecePnl[i].Alignment(ui::Alignement::Centre);
        // A second row of piece labels, filled by afficherPrixPanneau with the magic item's price.
        Lbl_PiecePnl[i].Move(8 + 60 * i, 236, 58, 20);
        nombresPnl[i]->Alignment(ui::Alignement::Centre);
        nombresPnl[i]->BorderStyle(1);
        nombresPnl[i]->Move(8 + 60 * i, 258, 56, 22);
    }

    Lbl_PoiMax.Move(8, 164, 400, 20);
    Lbl_PoiNow.Move(8, 186, 318, 20);
    Lbl_Surcharge.Caption("Surcharge");
    Lbl_Surcharge.Move(330, 186, 78, 20);
    Lbl_Surcharge.FontBold(true);
    Lbl_Surcharge.ForeColor(Rouge);
    Lbl_Surcharge.Visible(false);
    Lbl_CapMax.Move(416, 164, 396, 20);
    Lbl_CapNow.Move(416, 186, 396, 20);
    Label2.Caption("Equipement Proposé");
    Label2.Move(8, 212, 300, 20);
    Grd_Pro.Move(8, 234, 804, HauteurLigne * (LignesVisibles + 1) + 4);
    preparerGrille(Grd_Pro, {"Produit", "Coût Rural", "Coût Ville", "Coût Cité", "Poids"});
    Label1.Caption("Equipement Possédé");
    Label1.Move(8, 408, 300, 20);
    Grd_Pos.Move(8, 430, 804, HauteurLigne * (LignesVisibles + 1) + 4);
    preparerGrille(Grd_Pos, {"Produit", "Spécial", "Quantité", "Poids"});
    Cmd_quit.Caption("Quitter");
    Cmd_quit.Move(8, 680, 80, 24);  // out of view: only Escape reaches it
    lbl_inf.Move(8, 620, 804, 24);
    lbl_inf.BorderStyle(1);
    Cmd_quit.Cancel(true);
    // The 5 ms interval only serves the first tick. clignoter moves it to 400 once the background
    // list has entries.
    Tim_his.Interval(5);

    // The two panels lie over the grids on purpose; their own controls are checked.
    Pnl_His.DispositionLibre(true);
    Pnl_His.BackColor(FondPanneau);
    Pnl_His.Move(8, 234, 400, 200);
    // Several background entries can be chosen at once. ValiderHistorique uses every selected
    // line.
    Lst_His.MultiSelect(1);
    Lst_His.Move(8, 8, 384, 146);
    Cmd_OkHis.Caption("Ok");
    Cmd_OkHis.Move(8, 162, 80, 28);
    Pnl_His.Visible(false);

    Pnl_ObjMag.DispositionLibre(true);
    Pnl_ObjMag.BackColor(FondPanneau);
    Pnl_ObjMag.Move(8, 212, 804, 300);
    auto titre = [](ui::Etiquette& l, const char* texte, int x, int y, int largeur) {
        l.Caption(texte);
        l.Move(x, y, largeur, 20);
    };
    auto valeur = [](ui::Etiquette& l, int x, int y, int largeur) {
        l.BorderStyle(1);
        l.Alignment(ui::Alignement::Centre);
        l.Move(x, y, largeur, 22);
    };
    titre(Lbl_TitMet, "Metal", 8, 8, 100);
    Cbo_Met.Style(ui::StyleListe::Deroulante);
    Cbo_Met.Move(8, 30, 220, 24);
    valeur(Lbl_MetVal, 234, 31, 76);
    titre(Lbl_TitPoi, "Poids", 324, 8, 100);
    Cbo_Poi.Style(ui::StyleListe::Deroulante);
    Cbo_Poi.Move(324, 30, 120, 24);
    valeur(Lbl_Poi, 450, 31, 60);
    titre(Lbl_TitTai, "Taille", 526, 8, 100);
    // Cbo_Tai and Cbo_Typ are set up as value labels, not lists. OuvrirObjetMagique writes their
    // captions from the item.
    valeur(Cbo_Tai, 526, 31, 110);
    valeur(Lbl_Tai, 642, 31, 50);

    Fmr_AddMul.Caption("Objet à Bonus de sort");
    Fmr_AddMul.Move(8, 64, 390, 160);
    titre(Lbl_TitBso, "Bonus de Sort", 8, 22, 120);
    Cbo_Bso.Style(ui::StyleListe::Deroulante);
    Cbo_Bso.Move(8, 44, 120, 24);
    valeur(Lbl_BsortVal, 134, 45, 80);
    opt_lie.Caption("Lié Profession x2");
    opt_lie.Move(222, 45, 160, 22);
    const char* royaumes[] = {"Essence  x1", "Mentalisme x2", "Théurgie x2"};
    for (int i = 0; i < 3; ++i) {
        Opt_Roy[i].Caption(royaumes[i]);
        Opt_Roy[i].Move(8 + 126 * i, 86, 122, 22);
        Opt_Roy[i].onClick = [this] { choixMagique(); };
    }
    Opt_Roy[0].Value(true);

    Fmr_sort.Caption("Objet à sorts Implantés");
    Fmr_sort.Move(406, 64, 390, 160);
    titre(Lbl_TitAff, "Affinité", 8, 22, 120);
    Cbo_Aff.Style(ui::StyleListe::Deroulante);
    Cbo_Aff.Move(8, 44, 200, 24);
    valeur(lbl_Mpri, 214, 45, 60);
    titre(Lbl_TitTyp, "Type d'objet", 8, 78, 140);
    valeur(Cbo_Typ, 8, 100, 160);
    valeur(Lbl_Typ, 174, 100, 70);
    titre(Lbl_TitNiv, "Niveau du Sort", 256, 78, 126);
    // Scr_Niv gives the spell level from 0 to 10. choixMagique reads it, and MontantSortsImplantes
    // prices it.
    Scr_Niv.Min(0);
    Scr_Niv.Max(10);
    Scr_Niv.Move(256, 100, 90, 20);
    valeur(Lbl_Niv, 350, 99, 32);
    Cmd_ok.Caption("OK");
    Cmd_ok.Move(704, 252, 90, 30);
    Pnl_ObjMag.Visible(false);

    onInitialize = [this] { ui::CentrerFenetre(*this); };
    onActivate = [this] {
        lbl_inf.Caption("");
        // The purchase window loads once per character. Later activations only clear the
        // information line, keeping the grids and purse as they were.
        if (session_.PremFoisEqu) {
            ChargerAchat();
            session_.PremFoisEqu = false;
        }
    };
    Cbo_Cat.onClick = [this] { choisirCategorie(); };
    Cmd_Acq.onClick = [this] { Acquerir(); };
    Grd_Pro.onDblClick = [this] { Acquerir(); };
    // Key presses in the offered grid go to AjouterMonnaie. The purse labels are redrawn only when
    // it reports a change.
    Grd_Pro.onKeyPress = [this](int& caractere) {
        if (AjouterMonnaie(session_, caractere)) afficherBourse();
    };
    Grd_Pos.onDblClick = [this] { VendreLigne(); };
    Cmd_his.onClick = [this] {
        // The button can be disabled by clignoter when the background list is empty. Remembering
        // the current product first lets ValiderHistorique's item carry it. The main controls stay
        // disabled until ValiderHistorique turns them back on.
        if (!Cmd_his.Enabled()) return;
        if (const Produit* p = produitCourant()) session_.ProduitCourant = p->produit;
        fixerActifs(false);
        Pnl_His.Visible(true);
    };
    Cmd_OkHis.onClick = [this] { ValiderHistorique(); };
    Tim_his.onTimer = [this] { clignoter(); };
    Command1.onClick = [this] { sequence_.Ouvrir(*this, "frm_dev_prim"); };
    Cmd_quit.onClick = [this] { sequence_.Quitter(); };

    // Every choice control on the magic panel goes through choixMagique. It ignores the events
    // raised while montrant_ is set.
    for (ui::ListeDeroulante* l : {&Cbo_Met, &Cbo_Poi, &Cbo_Bso, &Cbo_Aff})
        l->onClick = [this] { choixMagique(); };
    opt_lie.onClick = [this] { choixMagique(); };
    Scr_Niv.onChange = [this] { choixMagique(); };
    Cmd_ok.onClick = [this] { ValiderObjetMagique(); };
}

void FrmEqu::ChargerAchat() {
    Session& s = session_;
    afficherCharges();
    Chk_maG.Value(0);
    Chk_maG.Enabled(true);
    Pnl_ObjMag.Visible(false);
    Pnl_His.Visible(false);
    fixerActifs(true);
    const int64_t stocke = LirePerso(s, "or").entier();
    // A stored amount outside 32 bits gives an empty purse (0) rather than a cut-down number.
    s.Bourse = stocke >= INT32_MIN && stocke <= INT32_MAX ? static_cast<int32_t>(stocke) : 0;
    // While ChargementEnCours is raised, choisirCategorie leaves the offered grid alone. So
    // refilling Cbo_Cat does not load products, and the first category is selected only once the
    // flag is down.
    ChargementEnCours = true;
    colonnePrix_ = 1;
    Opt_Lieu[0].Value(true);
    afficherBourse();
    Cbo_Cat.Clear();
    for (const std::string& c : CategoriesEquipement(s)) Cbo_Cat.AddItem(c);
    RemplirGrille("POS");
    ChargementEnCours = false;
    if (Cbo_Cat.ListCount() > 0) Cbo_Cat.ListIndex(0);
    chargerHistorique();
}

void FrmEqu::choisirCategorie() {
    lbl_inf.Caption("");
    if (!ChargementEnCours) RemplirGrille("PRO", Cbo_Cat.Text());
    Grd_Pro.Row(1);
}

// "PRO" reloads proposes_ for the category and "POS" reloads possedes_; any other mode does
// nothing. Grid row i + 1 shows vector entry i, which produitCourant and possessionCourante rely
// on. A refill replaces the vector, so pointers they returned before it must not be kept.
void FrmEqu::RemplirGrille(const std::string& mode, const std::string& categorie) {
    if (mode == "PRO") {
        proposes_ = ProduitsDeCategorie(session_, categorie);
        viderGrille(Grd_Pro, static_cast<int>(proposes_.size()));
        for (size_t i = 0; i < proposes_.size(); ++i) {
            const Produit& p = proposes_[i];
            const int r = static_cast<int>(i) + 1;
            Grd_Pro.TextMatrix(r, 0, p.produit);
            for (int c = 0; c < 3; ++c)
                Grd_Pro.TextMatrix(r, c + 1, PrixAffiche(p.couts[static_cast<size_t>(c)]));
            Grd_Pro.TextMatrix(r, 4, FormatGeneral(p.poids));
        }
    } else if (mode == "POS") {
        possedes_ = LirePossessions(session_);
        viderGrille(Grd_Pos, static_cast<int>(possedes_.size()));
        for (size_t i = 0; i < possedes_.size(); ++i) {
            const Possession& p = possedes_[i];
            const int r = static_cast<int>(i) + 1;
            Grd_Pos.TextMatrix(r, 0, p.produit);
            Grd_Pos.TextMatrix(r, 1, p.special);
            Grd_Pos.TextMatrix(r, 2, std::to_string(p.quantite));
            Grd_Pos.TextMatrix(r, 3, FormatGeneral(p.poids));
        }
    }
}

const Produit* FrmEqu::produitCourant() const {
    const int r = Grd_Pro.Row();
    // The heading row and rows past the vector give nullptr. This includes the empty row
    // viderGrille keeps: an empty list has 2 rows, and row 1 is past size 0.
    if (r < 1 || r > static_cast<int>(proposes_.size())) return nullptr;
    return &proposes_[static_cast<size_t>(r - 1)];
}

const Possession* FrmEqu::possessionCourante() const {
    const int r = Grd_Pos.Row();
    if (r < 1 || r > static_cast<int>(possedes_.size())) return nullptr;
    return &possedes_[static_cast<size_t>(r - 1)];
}

void FrmEqu::Acquerir() {
    const Produit* p = produitCourant();
    if (!p) return;
    // A purchase that cannot be stored leaves the session as it was.
    GardeEtat garde(session_);
    // The write-failure count is taken before any write. That way signalerEchec can tell a failed
    // write from a refusal that wrote nothing.
    const int echecs = session_.base.echecsEcriture();
    session_.ProduitCourant = p->produit;
    // colonnePrix_ - 1 picks the cost for the chosen place. An empty price ends the purchase, and
    // garde restores the session.
    const std::optional<int32_t> prix = PrixProduit(*p, colonnePrix_ - 1);
    if (!prix) return;
    // With "Objet suivant Spécial" ticked and a category CategorieSpeciale accepts, nothing is
    // bought yet. The session is kept, Pnl_Pri is disabled and the magic panel opens. The purchase
    // happens in ValiderObjetMagique.
    if (Chk_maG.Value() == 1 && CategorieSpeciale(Cbo_Cat.Text())) {
        garde.garder();
        Pnl_Pri.Enabled(false);
        OuvrirObjetMagique(*prix);
        return;
    }
    const std::string produit = p->produit;
    if (!AcheterObjet(session_, *prix, produit, "", p->poids, 0)) {
        signalerEchec("L'achat", echecs);
        return;
    }
    garde.garder();
    afficherBourse();
    RemplirGrille("POS");
    signalerAchat(produit);
}

void FrmEqu::VendreLigne() {
    const Possession* p = possessionCourante();
    if (!p) return;
    // Same failure-count check as Acquerir. When VendreObjet fails without a new write failure,
    // the window stays silent.
    const int echecs = session_.base.echecsEcriture();
    if (!VendreObjet(session_, p->produit, p->special)) {
        signalerEchec("La vente", echecs);
        return;
    }
    afficherBourse();
    RemplirGrille("POS");
    lbl_inf.Caption("");
    afficherCharges();
}

void FrmEqu::signalerEchec(const char* action, int echecs) {
    // A count unchanged since the action began means no write failed, so lbl_inf is left as it is.
    if (session_.base.echecsEcriture() == echecs) return;
    lbl_inf.Caption(std::string(action) +
                    " a échoué : " + ExpliquerErreurBase(session_.base.derniereErreur()));
}

void FrmEqu::chargerHistorique() {
    Lst_His.Clear();
    for (const std::string& lib : ObjetsHistoriques(session_)) Lst_His.AddItem(lib);
}

void FrmEqu::ValiderHistorique() {
    Session& s = session_;
    std::string texte;
    int16_t bonus = 0;
    std::vector<std::string> choisis;
    for (int i = 0; i < Lst_His.ListCount(); ++i)
        if (Lst_His.Selected(i)) choisis.push_back(Lst_His.List(i));
    const Produit* p = produitCourant();
    // With nothing selected or no current product row, the panel just closes and the controls come
    // back.
    if (!choisis.empty() && p) {
        for (const std::string& lib : choisis) {
            // Selected names are joined with ", ". The bonus runs through BonusHistorique for each
            // entry, starting from 0.
            texte += texte.empty() ? lib : ", " + lib;
            bonus = BonusHistorique(lib, bonus);
        }
        // The item, the background entries it uses up and its bonus: all or nothing.
        Transaction t(s.base);
        bool ok = AjouterObjet(s, p->produit, texte, p->poids, bonus);
        // The && stops the remaining deletions once any step fails, and valider() is reached only
        // when all succeed. The lists and the load are refreshed either way.
        for (const std::string& lib : choisis) ok = ok && SupprimerObjetHisto(s, lib, s.PersoId);
        if (ok && Cbo_Cat.Text() == "Armes" && bonus > 0)
            ok = AjouterBonusCarac(s, p->produit, s.PersoId, VersInt16(bonus + 450));
        if (ok) t.valider();
        chargerHistorique();
        RemplirGrille("POS");
        signalerAchat(p->produit);
    }
    Pnl_His.Visible(false);
    fixerActifs(true);
}

void FrmEqu::fixerActifs(bool actif) {
    Pnl_Pri.Enabled(actif);
    Grd_Pro.Enabled(actif);
    Grd_Pos.Enabled(actif);
}

void FrmEqu::clignoter() {
    if (Lst_His.ListCount() > 0) {
        // Each tick swaps the colour. Once the list is empty, the button is disabled on one tick
        // and keeps whatever colour it had.
        Tim_his.Interval(400);
        Cmd_his.BackColor(Cmd_his.BackColor() == JauneClair ? Rouge : JauneClair);
        Cmd_his.Enabled(true);
    } else if (Cmd_his.Enabled()) {
        Cmd_his.Enabled(false);
    }
}

void FrmEqu::afficherBourse() {
    // DecomposerBourse splits the purse in Fer into seven counts in the same order as the labels.
    const std::array<int16_t, 7> n = DecomposerBourse(session_.Bourse);
    ui::Etiquette* l[] = {&Lbl_MiNbr, &Lbl_OrNbr, &Lbl_ArNbr, &Lbl_BrNbr,
                          &Lbl_CuNbr, &Lbl_EtNbr, &Lbl_FeNbr};
    for (size_t i = 0; i < 7; ++i) l[i]->Caption(std::to_string(n[i]));
}

void FrmEqu::afficherPrixPanneau(int64_t prix) {
    const std::array<int16_t, 7> n =
        DecomposerBourse(static_cast<int32_t>(std::clamp<int64_t>(prix, 0, INT32_MAX)));
    ui::Etiquette* l[] = {&Lbl_MiPnl, &Lbl_OrPnl, &Lbl_ArPnl, &Lbl_BrPnl,
                          &Lbl_CuPnl, &Lbl_EtPnl, &Lbl_FePnl};
    for (size_t i = 0; i < 7; ++i) l[i]->Caption(std::to_string(n[i]));
}

// Returns the computed Charges so that signalerAchat can test the overload without computing it
// again.
Charges FrmEqu::afficherCharges() {
    const Charges c = CalculCharge(session_);
    const std::array<std::string, 4> t = TextesCharge(c);
    Lbl_PoiMax.Caption(t[0]);
    Lbl_PoiNow.Caption(t[1]);
    Lbl_CapMax.Caption(t[2]);
    Lbl_CapNow.Caption(t[3]);
    const bool surcharge = Surcharge(c);
    Lbl_PoiNow.ForeColor(surcharge ? Rouge : ui::couleurs::Systeme);
    Lbl_Surcharge.Visible(surcharge);
    return c;
}

void FrmEqu::signalerAchat(const std::string& produit) {
    const Charges c = afficherCharges();
    // The line stays empty unless the purchase leaves the character overloaded. It then names the
    // item and both loads.
    lbl_inf.Caption(!Surcharge(c)
                        ? std::string()
                        : "Surcharge : avec « " + Trim(produit) + " », " +
                              Format(c.ChargePerso, "###0.00") + " kg portés pour " +
                              Format(c.ChargeMaxPerso, "###0.00") + " kg transportables");
}

void FrmEqu::OuvrirObjetMagique(int64_t prix) {
    const Produit* p = produitCourant();
    if (!p) return;
    // A copy of the product, so ValiderObjetMagique does not depend on proposes_ or the grid row.
    produitMagique_ = *p;
    const std::string categorie = Cbo_Cat.Text();
    objet_ = {prix, CategorieAMetaux(categorie), CategorieABonusSort(categorie),
              TypeObjet(categorie, p->produit), p->taille};
    Pnl_ObjMag.Visible(true);
    Grd_Pro.Enabled(false);
    Grd_Pos.Enabled(false);

    // montrant_ is raised while the lists are refilled so that choixMagique ignores the events
    // this raises. Items without metals or spell bonus get a single "Normal" entry, and that list
    // or frame is disabled.
    montrant_ = true;
    Cbo_Met.Clear();
    if (objet_.metaux)
        for (const Metal& m : Metaux) Cbo_Met.AddItem(m.nom);
    else
        Cbo_Met.AddItem("Normal");
    Cbo_Met.Enabled(objet_.metaux);
    Cbo_Poi.Clear();
    for (const PoidsObjet& w : PoidsObjets) Cbo_Poi.AddItem(w.nom);
    Cbo_Bso.Clear();
    if (objet_.bonusSort)
        for (const BonusSort& b : BonusSorts) Cbo_Bso.AddItem(b.nom);
    else
        Cbo_Bso.AddItem("Normal");
    Fmr_AddMul.Enabled(objet_.bonusSort);
    Cbo_Aff.Clear();
    for (const Affinite& a : Affinites) Cbo_Aff.AddItem(a.nom);
    Cbo_Tai.Caption(objet_.taille);
    Lbl_Tai.Caption("x " + std::to_string(MultiplicateurTaille(objet_.taille)));
    Cbo_Typ.Caption(objet_.type);
    montrant_ = false;
    // The start choices are the accepted ones, whatever the purse: "OK" decides.
    accepte_ = ChoixMagiques{};
    montrerChoix(accepte_);
}

void FrmEqu::montrerChoix(const ChoixMagiques& c) {
    montrant_ = true;
    // Without metals or spell bonus the list holds only "Normal", so index 0 is used whatever the
    // choice holds.
    Cbo_Met.ListIndex(objet_.metaux ? c.metal : 0);
    Cbo_Poi.ListIndex(c.poids);
    Cbo_Bso.ListIndex(objet_.bonusSort ? c.bonusSort : 0);
    opt_lie.Value(c.lieProfession ? 1 : 0);
    Opt_Roy[static_cast<int>(c.royaume)].Value(true);
    Cbo_Aff.ListIndex(c.affinite);
    Scr_Niv.Value(c.niveau);
    montrant_ = false;

    Lbl_MetVal.Caption(
        "x " +
        FormatGeneral(objet_.metaux ? Metaux[static_cast<size_t>(c.metal)].multiplicateur : 1.0));
    Lbl_Poi.Caption("x " +
                    FormatGeneral(PoidsObjets[static_cast<size_t>(c.poids)].multiplicateur));
    Lbl_BsortVal.Caption("+ " +
                         std::to_string(BonusSorts[static_cast<size_t>(c.bonusSort)].montantOr));
    lbl_Mpri.Caption("X " +
                     std::to_string(Affinites[static_cast<size_t>(c.affinite)].multiplicateur));
    Lbl_Typ.Caption("+ " + std::to_string(MontantSortsImplantes(objet_.type, c.niveau)));
    Lbl_Niv.Caption(std::to_string(c.niveau));
    // An empty price from PrixObjetMagique is shown as 0.
    afficherPrixPanneau(PrixObjetMagique(objet_, c).value_or(0));
}

void FrmEqu::choixMagique() {
    // Events raised while montrerChoix or OuvrirObjetMagique fill the controls, or while the panel
    // is hidden, are ignored.
    if (montrant_ || !Pnl_ObjMag.Visible()) return;
    // Starting from the accepted choices keeps the fields that are not read here, such as the
    // metal for items without metals.
    ChoixMagiques c = accepte_;
    if (objet_.metaux) c.metal = Cbo_Met.ListIndex();
    c.poids = Cbo_Poi.ListIndex();
    c.bonusSort = objet_.bonusSort ? Cbo_Bso.ListIndex() : 0;
    c.lieProfession = opt_lie.Value() == 1;
    for (int i = 0; i < 3; ++i)
        if (Opt_Roy[i].Value()) c.royaume = static_cast<RoyaumeObjet>(i);
    c.affinite = Cbo_Aff.ListIndex();
    c.niveau = Scr_Niv.Value();
    // ChoixValides adjusts the combination, and it is kept only if it has a price within Bourse.
    // Otherwise the controls return to accepte_: with a purse of 500, a change priced 800 is
    // undone.
    c = ChoixValides(objet_, c);
    const std::optional<int64_t> prix = PrixObjetMagique(objet_, c);
    if (prix && *prix <= session_.Bourse) accepte_ = c;
    montrerChoix(accepte_);
}

void FrmEqu::ValiderObjetMagique() {
    Session& s = session_;
    const std::optional<int64_t> prix = PrixObjetMagique(objet_, accepte_);
    const std::string texte = TexteObjetMagique(objet_, accepte_, s.ProfCourante);
    const int16_t bonus = VersInt16(BonusObjetMetal(objet_, accepte_) + BonusObjetPoids(accepte_));
    // The panel closes and the controls return before any write, whether or not the purchase goes
    // through.
    Pnl_ObjMag.Visible(false);
    fixerActifs(true);
    if (!prix) return;
    // The item, its price and its bonus: all or nothing, the purse included.
    Restauration bourse(s.Bourse);
    const int echecs = s.base.echecsEcriture();
    Transaction t(s.base);
    // The stored weight is the product's weight times FacteurPoidsObjet. The steps run in order:
    // purchase, then the weapon's characteristic bonus, then the commit. The first to fail stops
    // the rest.
    if (!AcheterObjet(s, *prix, produitMagique_.produit, texte,
                      produitMagique_.poids * FacteurPoidsObjet(accepte_), bonus) ||
        (Cbo_Cat.Text() == "Armes" && bonus > 0 &&
         !AjouterBonusCarac(s, produitMagique_.produit, s.PersoId, VersInt16(bonus + 450))) ||
        !t.valider()) {
        signalerEchec("L'achat de l'objet magique", echecs);
        return;
    }
    bourse.garder();
    afficherBourse();
    RemplirGrille("POS");
    signalerAchat(produitMagique_.produit);
}
