// The main window: title, action bar (database maintenance and the ways into the creation
// sequence), the status line, and one panel at a time in the central area (character list,
// options, dice, and the panels of the other tools).
#pragma once

#include <functional>
#include <string>

#include "core/session.h"
#include "mainwindow/frm_quit.h"
#include "mainwindow/pnl_combats.h"
#include "mainwindow/pnl_dic.h"
#include "mainwindow/pnl_jetde.h"
#include "mainwindow/pnl_liste.h"
#include "mainwindow/pnl_options.h"
#include "mainwindow/pnl_paye.h"
#include "mainwindow/pnl_rac.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmDebut : public ui::Fenetre {
    // First: the panels below are built with them.
    Session& session_;
    FrmQuit& quit_;

public:
    FrmDebut(Session& session, FrmQuit& quit);

    ui::Etiquette Label1{*this, "Label1"};
    ui::Image Pic_Fond{*this, "Pic_Fond"};
    ui::Panneau Pnl_But{*this, "Pnl_But"};
    ui::Etiquette Lbl_Base{Pnl_But, "Lbl_Base"};
    ui::Bouton Cmd_Com{Pnl_But, "Cmd_Com"};
    ui::Bouton Cmd_Rep{Pnl_But, "Cmd_Rep"};
    ui::Etiquette Lbl_Personnage{Pnl_But, "Lbl_Personnage"};
    ui::Bouton cmd_Cre{Pnl_But, "cmd_Cre"};
    ui::Bouton Cmd_Has{Pnl_But, "Cmd_Has"};
    ui::Bouton Cmd_Edi{Pnl_But, "Cmd_Edi"};
    ui::Bouton Cmd_EdHas{Pnl_But, "Cmd_EdHas"};
    ui::Bouton Cmd_Opt{*this, "Cmd_Opt"};
    ui::Etiquette Lbl_inf{*this, "Lbl_inf"};
    ui::Bouton Cmd_quit{*this, "Cmd_quit"};

    PnlListe Pnl_lst{*this, session_};
    PnlOptions Pnl_Opt{*this, session_};
    PnlJetDe Pnl_JetDe{*this, session_};
    PnlRac Pnl_Rac{*this, session_};
    PnlDic Pnl_Dic{*this, session_};
    PnlCombats Pnl_Combats{*this, session_};
    PnlPaye Pnl_Paye{*this, session_};

    // Shows a text on the status line in black (red while a random creation runs).
    void Statut(const std::string& texte);

    // The creation sequence and the random creation join here: each is called after the button
    // has set the shared state it owns and opened the database, and is told whether the button
    // opened it (and so whether the creation closes it at its end).
    std::function<void(bool fermerBase)> surCreation;
    std::function<void(bool fermerBase)> surCreationHasard;
    // The edition receives whether it must close the database at its end (the list opened it).
    std::function<void(bool fermerBase)> surEdition;

private:
    void Compacter();
    void Reparer();
    void Creation(bool hasard);
    void Edition(bool hasard);
    void Equipe();
    void BasculerOptions();
};
