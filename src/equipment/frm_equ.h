// The equipment window: the catalogue one category at a time with its three price columns, the
// owned items, the money in seven coins and the four weight figures (the load carried in red
// beside "Surcharge" beyond what the character can carry, which the information line `lbl_inf`
// tells after the purchase causing it); purchase, sale, the money keys, the background objects
// (history panel) and the magic-item panel `Pnl_ObjMag`. It loads
// once per character, on its first activation while `PremFoisEqu` is raised. The rules are in
// achat.h and objet_magique.h; the window keeps its numbers beside what it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/session.h"
#include "creation/sequence.h"
#include "equipment/achat.h"
#include "equipment/argent.h"
#include "equipment/objet_magique.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmEqu : public ui::Fenetre {
public:
    FrmEqu(Session& session, SequenceCreation& sequence);

    ui::Panneau Pnl_Pri{*this, "Pnl_Pri"};
    ui::Etiquette Label3{Pnl_Pri, "Label3"};
    ui::ListeDeroulante Cbo_Cat{Pnl_Pri, "Cbo_Cat"};
    ui::Tableau<ui::BoutonOption> Opt_Lieu{Pnl_Pri, "Opt_Lieu", 0, 2};
    ui::CaseACocher Chk_maG{Pnl_Pri, "Chk_maG"};
    ui::Bouton Cmd_Acq{Pnl_Pri, "Cmd_Acq"};
    ui::Etiquette Cmd_his{Pnl_Pri, "Cmd_his"};
    ui::Bouton Command1{Pnl_Pri, "Command1"};
    ui::Cadre Fmr_for{Pnl_Pri, "Fmr_for"};
    ui::Tableau<ui::Etiquette> Lbl_Piece{Fmr_for, "Lbl_Piece", 0, 6};
    ui::Etiquette Lbl_MiNbr{Fmr_for, "Lbl_MiNbr"};
    ui::Etiquette Lbl_OrNbr{Fmr_for, "Lbl_OrNbr"};
    ui::Etiquette Lbl_ArNbr{Fmr_for, "Lbl_ArNbr"};
    ui::Etiquette Lbl_BrNbr{Fmr_for, "Lbl_BrNbr"};
    ui::Etiquette Lbl_CuNbr{Fmr_for, "Lbl_CuNbr"};
    ui::Etiquette Lbl_EtNbr{Fmr_for, "Lbl_EtNbr"};
    ui::Etiquette Lbl_FeNbr{Fmr_for, "Lbl_FeNbr"};

    ui::Etiquette Lbl_PoiMax{*this, "Lbl_PoiMax"};
    ui::Etiquette Lbl_PoiNow{*this, "Lbl_PoiNow"};
    ui::Etiquette Lbl_CapMax{*this, "Lbl_CapMax"};
    ui::Etiquette Lbl_CapNow{*this, "Lbl_CapNow"};
    // Shown beside the load carried, in red with it, while the person carries too much.
    ui::Etiquette Lbl_Surcharge{*this, "Lbl_Surcharge"};
    ui::Etiquette Label2{*this, "Label2"};
    ui::Grille Grd_Pro{*this, "Grd_Pro"};
    ui::Etiquette Label1{*this, "Label1"};
    ui::Grille Grd_Pos{*this, "Grd_Pos"};
    ui::Bouton Cmd_quit{*this, "Cmd_quit"};
    ui::Minuterie Tim_his{*this, "Tim_his"};
    // The information line: what the last purchase or sale led to.
    ui::Etiquette lbl_inf{*this, "lbl_inf"};

    ui::Panneau Pnl_His{*this, "Pnl_His"};
    ui::Liste Lst_His{Pnl_His, "Lst_His"};
    ui::Bouton Cmd_OkHis{Pnl_His, "Cmd_OkHis"};

    ui::Panneau Pnl_ObjMag{*this, "Pnl_ObjMag"};
    ui::Etiquette Lbl_TitMet{Pnl_ObjMag, "Lbl_TitMet"};
    ui::ListeDeroulante Cbo_Met{Pnl_ObjMag, "Cbo_Met"};
    ui::Etiquette Lbl_MetVal{Pnl_ObjMag, "Lbl_MetVal"};
    ui::Etiquette Lbl_TitPoi{Pnl_ObjMag, "Lbl_TitPoi"};
    ui::ListeDeroulante Cbo_Poi{Pnl_ObjMag, "Cbo_Poi"};
    ui::Etiquette Lbl_Poi{Pnl_ObjMag, "Lbl_Poi"};
    ui::Etiquette Lbl_TitTai{Pnl_ObjMag, "Lbl_TitTai"};
    ui::Etiquette Cbo_Tai{Pnl_ObjMag, "Cbo_Tai"};
    ui::Etiquette Lbl_Tai{Pnl_ObjMag, "Lbl_Tai"};
    ui::Cadre Fmr_AddMul{Pnl_ObjMag, "Fmr_AddMul"};
    ui::Etiquette Lbl_TitBso{Fmr_AddMul, "Lbl_TitBso"};
    ui::ListeDeroulante Cbo_Bso{Fmr_AddMul, "Cbo_Bso"};
    ui::Etiquette Lbl_BsortVal{Fmr_AddMul, "Lbl_BsortVal"};
    ui::CaseACocher opt_lie{Fmr_AddMul, "opt_lie"};
    ui::Tableau<ui::BoutonOption> Opt_Roy{Fmr_AddMul, "Opt_Roy", 0, 2};
    ui::Cadre Fmr_sort{Pnl_ObjMag, "Fmr_sort"};
    ui::Etiquette Lbl_TitAff{Fmr_sort, "Lbl_TitAff"};
    ui::ListeDeroulante Cbo_Aff{Fmr_sort, "Cbo_Aff"};
    ui::Etiquette lbl_Mpri{Fmr_sort, "lbl_Mpri"};
    ui::Etiquette Lbl_TitTyp{Fmr_sort, "Lbl_TitTyp"};
    ui::Etiquette Cbo_Typ{Fmr_sort, "Cbo_Typ"};
    ui::Etiquette Lbl_Typ{Fmr_sort, "Lbl_Typ"};
    ui::Etiquette Lbl_TitNiv{Fmr_sort, "Lbl_TitNiv"};
    ui::BarreDefilement Scr_Niv{Fmr_sort, "Scr_Niv"};
    ui::Etiquette Lbl_Niv{Fmr_sort, "Lbl_Niv"};
    ui::Tableau<ui::Etiquette> Lbl_PiecePnl{Pnl_ObjMag, "Lbl_PiecePnl", 0, 6};
    ui::Etiquette Lbl_MiPnl{Pnl_ObjMag, "Lbl_MiPnl"};
    ui::Etiquette Lbl_OrPnl{Pnl_ObjMag, "Lbl_OrPnl"};
    ui::Etiquette Lbl_ArPnl{Pnl_ObjMag, "Lbl_ArPnl"};
    ui::Etiquette Lbl_BrPnl{Pnl_ObjMag, "Lbl_BrPnl"};
    ui::Etiquette Lbl_CuPnl{Pnl_ObjMag, "Lbl_CuPnl"};
    ui::Etiquette Lbl_EtPnl{Pnl_ObjMag, "Lbl_EtPnl"};
    ui::Etiquette Lbl_FePnl{Pnl_ObjMag, "Lbl_FePnl"};
    ui::Bouton Cmd_ok{Pnl_ObjMag, "Cmd_ok"};

    // Loads the window for `PersoId`: purse from `or`, categories, owned rows, history objects.
    void ChargerAchat();
    // Fills `Grd_Pro` with the category's catalogue ("PRO") or `Grd_Pos` with the owned rows
    // ("POS"); any other mode does nothing.
    void RemplirGrille(const std::string& mode, const std::string& categorie = {});
    // "Acquérir l'objet" and a double click on `Grd_Pro`: buys the current row at the chosen
    // place, or opens the magic-item panel. An empty row does nothing.
    void Acquerir();
    // A double click on `Grd_Pos`: sells one unit of the current row.
    void VendreLigne();
    // "Ok" of the history panel.
    void ValiderHistorique();
    // Opens the magic-item panel on the current product at `prix` Fer.
    void OuvrirObjetMagique(int64_t prix);
    // "OK" of the panel: pays and records the item when the purse allows.
    void ValiderObjetMagique();

    // What the window holds, as numbers.
    int ColonnePrix() const { return colonnePrix_; }
    const ChoixMagiques& choixAcceptes() const { return accepte_; }
    std::optional<int64_t> prixObjetMagique() const { return PrixObjetMagique(objet_, accepte_); }

private:
    void afficherBourse();
    void afficherPrixPanneau(int64_t prix);
    // Shows the four weight figures, the overload marked, and returns them.
    Charges afficherCharges();
    // After a purchase: the information line says when the person now carries too much.
    void signalerAchat(const std::string& produit);
    void chargerHistorique();
    void clignoter();
    void fixerActifs(bool actif);
    void choisirCategorie();
    // Reads the panel's controls into a candidate, accepts it when affordable, else puts the
    // controls back on the accepted choices.
    void choixMagique();
    void montrerChoix(const ChoixMagiques& c);
    const Produit* produitCourant() const;
    const Possession* possessionCourante() const;
    // The information line says that `action` failed, when the database refused a write since
    // its count of refused writes was `echecs`; nothing when the refusal was a rule's (the purse).
    void signalerEchec(const char* action, int echecs);

    Session& session_;
    SequenceCreation& sequence_;
    bool ChargementEnCours = false;
    bool montrant_ = false;  // the panel's controls are being set from the code
    int colonnePrix_ = 1;
    std::vector<Produit> proposes_;
    std::vector<Possession> possedes_;
    ObjetMagique objet_;
    ChoixMagiques accepte_;
    Produit produitMagique_;
};
