// The character list panel of the main window: a search box, one line per stored character
// that matches it, the count, and the buttons that delete (into the bin), print (the full sheet
// or the play sheet), edit or export the selected one, set its portrait or its campaign folder,
// import one or bring one back from the bin. Its rules are in liste_persos.h, portraits.h,
// corbeille.h and dossier_campagne.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/session.h"
#include "mainwindow/frm_campagne.h"
#include "mainwindow/frm_corbeille.h"
#include "mainwindow/liste_persos.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class PnlListe : public ui::Panneau {
public:
    PnlListe(ui::Conteneur& parent, Session& session);

    ui::Etiquette Lbl_Recherche{*this, "Lbl_Recherche"};
    ui::ZoneTexte Txt_Recherche{*this, "Txt_Recherche"};
    // Column headings over the list.
    ui::Etiquette Lbl_Nom{*this, "Lbl_Nom"};
    ui::Etiquette Lbl_Prenom{*this, "Lbl_Prenom"};
    ui::Etiquette Lbl_Race{*this, "Lbl_Race"};
    ui::Etiquette Lbl_Profession{*this, "Lbl_Profession"};
    ui::Etiquette Lbl_Niveau{*this, "Lbl_Niveau"};
    ui::Liste Lst_Per{*this, "Lst_Per"};
    ui::Etiquette Lbl_Nbr{*this, "Lbl_Nbr"};
    ui::Bouton Cmd_ConfSup{*this, "Cmd_ConfSup"};
    ui::Bouton Cmd_Imp{*this, "Cmd_Imp"};
    ui::Bouton Cmd_Jeu{*this, "Cmd_Jeu"};
    ui::Bouton Cmd_ConfEd{*this, "Cmd_ConfEd"};
    ui::Bouton Cmd_Ann{*this, "Cmd_Ann"};
    ui::Bouton Cmd_Exporter{*this, "Cmd_Exporter"};
    ui::Bouton Cmd_Importer{*this, "Cmd_Importer"};
    ui::Bouton Cmd_Portrait{*this, "Cmd_Portrait"};
    ui::Bouton Cmd_Restaurer{*this, "Cmd_Restaurer"};
    ui::Bouton Cmd_Campagne{*this, "Cmd_Campagne"};

    // The windows of "Campagne…" and "Restaurer…".
    FrmCampagne frm_campagne;
    FrmCorbeille frm_corbeille;

    // Opens the database unless it is open already, fills the list and shows the panel;
    // false when the database cannot be opened. "Annuler" closes the database only when
    // this call opened it.
    bool Ouvrir();
    // Fills the list from the open database and shows the panel: the lines that match the
    // search box, the first one selected.
    void RemplirListe();

    // What "Editer", "Imprimer" and "Fiche de jeu" go on to (the edition sequence, the
    // sheets), given the selected character. The edition receives whether the list opened the
    // database, and so whether it is the edition's to close.
    std::function<void(bool baseOuverteParLaListe)> surEdition;
    std::function<void()> surImpression;
    std::function<void()> surFicheJeu;
    // Shows a status text on the main window's status line (mouse-over help).
    std::function<void(const std::string&)> surStatut;

private:
    void Editer();
    // Asks first ("Non" by default), then puts the character into the bin and deletes it.
    void Supprimer();
    // The lines that match the search box, from those held in memory; the selection stays on
    // its character when it is still shown, else goes to the first line.
    void Filtrer();
    // Editer, Imprimer, Supprimer… only with a line selected.
    void majBoutons();
    // Fills the list again and selects character `id` when it is shown.
    void RemplirEtChoisir(int64_t id);
    // The selected character written to a JSON file, and a JSON file read back as a new one.
    void Exporter();
    void Importer();
    // "Portrait…": an image chosen in a file dialog becomes the selected character's portrait.
    void ChoisirPortrait();
    Session& session_;
    bool baseOuverteParLaListe_ = false;
    std::vector<LignePerso> lignes_;  // every character, in list order
};
