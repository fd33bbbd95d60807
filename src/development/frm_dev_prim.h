// The development window, hub of the levels: the character named with its level above a grid
// of the skills of one category, whose ranks "+" and "−" (the keypad's keys, or the buttons
// beside the grid) buy and give back with the level's primary and secondary points, the background
// bonuses to place, the hit points, power points and defensive bonus, the buttons to the
// windows that spend the same points, and the two ends: "Ajouter un niveau" and "Fin". The
// grid's rows are numbers in memory (competences.h); a key never touches the database. The
// rules are in competences.h and niveaux.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"
#include "creation/sequence.h"
#include "development/competences.h"
#include "development/niveaux.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmDevPrim : public ui::Fenetre {
public:
    FrmDevPrim(Session& session, SequenceCreation& sequence);

    ui::Etiquette Label2{*this, "Label2"};
    ui::Etiquette lbl_niv{*this, "lbl_niv"};
    ui::Etiquette Label3{*this, "Label3"};
    ui::Etiquette Label1{*this, "Label1"};
    ui::Etiquette lbl_dev{*this, "lbl_dev"};
    ui::Etiquette Label4{*this, "Label4"};
    ui::Etiquette Label5{*this, "Label5"};
    ui::Etiquette lbl_sec{*this, "lbl_sec"};
    ui::Etiquette Label6{*this, "Label6"};
    ui::Etiquette Label7{*this, "Label7"};
    ui::Etiquette Lbl_Pdc{*this, "Lbl_Pdc"};
    ui::Etiquette Lbl_Mpdc{*this, "Lbl_Mpdc"};
    ui::Etiquette Label8{*this, "Label8"};
    ui::Etiquette Lbl_Pp{*this, "Lbl_Pp"};
    ui::Etiquette Label9{*this, "Label9"};
    ui::Etiquette Lbl_Bd{*this, "Lbl_Bd"};
    ui::Etiquette Lbl_P10{*this, "Lbl_P10"};
    ui::Etiquette Lbl_P15{*this, "Lbl_P15"};
    ui::Etiquette Lbl_Dm5{*this, "Lbl_Dm5"};
    ui::Bouton cmd_add{*this, "cmd_add"};
    ui::Bouton Cmd_Sui{*this, "Cmd_Sui"};
    ui::Bouton Cmd_quit{*this, "Cmd_quit"};

    ui::ListeDeroulante cbo_typcarac{*this, "cbo_typcarac"};
    ui::Grille grd_dev{*this, "grd_dev"};
    ui::Etiquette lbl_inf{*this, "lbl_inf"};
    // The mouse's way to the keys "+" and "−" of the grid, and who is being developed.
    ui::Bouton cmd_plus{*this, "cmd_plus"};
    ui::Bouton cmd_moins{*this, "cmd_moins"};
    ui::Etiquette lbl_perso{*this, "lbl_perso"};

    ui::Bouton Cmd_eq{*this, "Cmd_eq"};
    ui::Bouton cmd_sor{*this, "cmd_sor"};
    ui::Bouton cmd_lan{*this, "cmd_lan"};
    ui::Bouton Cmd_dir{*this, "Cmd_dir"};
    ui::Bouton Cmd_ins{*this, "Cmd_ins"};

    ui::Minuterie Timer1{*this, "Timer1"};

    // The next level: the level rises by one, the points of `PtsDev` are granted, shown and
    // spendable at once, and the grid shows "Primaires" afresh. frm_aug_car's "Suivant ->" may
    // call it before showing this window; otherwise the window calls it itself when it is
    // shown again after a level end.
    void NouveauNiveau();

    // Raises or lowers a rank of grid row `ligne` (1 to the last), as "+" and "−" do: true when
    // the rank was allowed and paid. Only the numbers in memory change.
    bool AugmenterRang(int ligne);
    void DiminuerRang(int ligne);

    // The automatic play of the window (random mode): body development, martial arts, the
    // cheapest weapons, the armour manoeuvre, random primary then random ranks anywhere; the
    // points still left are dropped.
    void DevAuto();

    // Fills the grid with category `code` from the database, dropping what the grid held.
    void RemplirGrille(std::string_view code);

    // The level end's settling of a spell list learnt by percentage, provided by the spell-lists
    // window; run by "Ajouter un niveau" after the hit-point roll and by "Fin" before it.
    ReglementApprentissageSort reglerApprentissageSort;

    // The window's state, for tests.
    const std::vector<LigneCompetence>& lignes() const { return lignes_; }
    const std::string& categorie() const { return categorie_; }
    int maxSec() const { return maxSec_; }
    int reference() const { return reference_; }
    int pdc() const { return pdc_; }

private:
    void initialiser();
    void initialiserCommun();
    void changerCategorie();
    // Shows the category named `nom` through the selector (the grid is refilled when it held
    // another category); falls back on 'p' when "Primaires" is not listed.
    void montrerCategorie(const std::string& nom);
    void afficherGrille();
    void afficherLigne(int ligne);
    void dimensionnerGrille();
    // Saves the grid's rows; true when there was nothing to save or the save was kept.
    bool sauverGrille();
    // Drops the grid's rows without saving them: the database holds newer data.
    void oublierGrille();
    void afficherPoints();
    void afficherPersonnage();
    void afficherFigures();
    void afficherEtiquettesHistorique();
    void clignoter();
    void placerHistorique(ui::Etiquette& etiquette);
    // The first refusal of a level end, or "" when the level may end.
    std::string refusFinNiveau() const;
    void ajouterNiveau();
    void fin();
    void ouvrirSousFenetre(const char* nom);
    void revenirDeSousFenetre();
    void toucheGrille(int& codeTouche);

    Reserves reserves() const;
    void appliquer(const Reserves& r);
    bool primaire() const;
    // Grid row (1-based) of the skill named `nom`, compared in capitals; 0 when none.
    int ligneNommee(std::string_view nom) const;
    bool presser(int ligne);
    void presserSeuils(std::string_view nom, int seuil1, int seuil2);
    void manoeuvreArmure();

    Session& session_;
    SequenceCreation& sequence_;
    std::vector<LigneCompetence> lignes_;
    // Category names and codes of `compet`, in table order.
    std::vector<std::pair<std::string, std::string>> categories_;
    std::string categorie_;         // code of the category on show
    std::string nomCategorie_;      // its name (txt_typcarac); empty when the grid holds nothing
    int maxSec_ = 0;                // txt_maxsec
    int reference_ = 0;             // Lbl_temp
    int pdc_ = 0;                   // the hit points shown in Lbl_Pdc
    std::string sousFenetre_;       // the window opened from here, until this one shows again
    bool niveauEnAttente_ = false;  // a level ended; the next one opens when this one shows
    bool clignote_ = false;
};
