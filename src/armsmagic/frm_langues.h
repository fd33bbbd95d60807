// The languages window, opened from the development window: the character's known languages
// (the first ten rows of its language string) with their spoken and written ranks, the
// placeholders "X" to name from the available languages, new languages at 0/0 and ranks bought
// with primary development points. Every change is stored at once; "<- Précédent" returns to
// the development window. It initialises once per character, on its first activation while
// `PremFoisLangues` is raised, and then fills itself when `ModeHasard` is set. The rules are in
// langues.h.
#pragma once

#include <functional>
#include <optional>

#include "armsmagic/langues.h"
#include "core/session.h"
#include "creation/sequence.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmLangues : public ui::Fenetre {
public:
    FrmLangues(Session& session, SequenceCreation& sequence);

    ui::Etiquette Label1{*this, "Label1"};
    ui::Etiquette Lbl_glan{*this, "Lbl_glan"};
    ui::Etiquette Label2{*this, "Label2"};
    ui::Etiquette Lbl_Cou{*this, "Lbl_Cou"};
    ui::Etiquette Label3{*this, "Label3"};
    ui::Etiquette lbl_pdev{*this, "lbl_pdev"};
    ui::Etiquette Label4{*this, "Label4"};
    ui::Etiquette Label5{*this, "Label5"};
    ui::Etiquette Label6{*this, "Label6"};
    ui::Tableau<ui::Etiquette> Lbl_LanC{*this, "Lbl_LanC", 0, 9};
    ui::Tableau<ui::Etiquette> Lbl_LanVal{*this, "Lbl_LanVal", 0, 9};
    ui::Tableau<ui::Bouton> Cmd_Plus{*this, "Cmd_Plus", 0, 19};
    ui::Etiquette Label7{*this, "Label7"};
    ui::Liste Lst_landis{*this, "Lst_landis"};
    ui::Bouton Cmd_new{*this, "Cmd_new"};
    ui::Bouton Command2{*this, "Command2"};

private:
    void initialiser();
    void remplirAuHasard();
    // Shows rows 0 to 9 from the stored string and the count of placeholders among them.
    void afficherLignes();
    void afficherPoints();
    void choisir(int k);
    void nouvelle();
    void plus(int index);
    // Takes the language just used out of the list and selects the first one left.
    void retirerDeLaListe();
    void precedent();
    // Runs `ecrire`, one change of the languages; when the database refused its write a message
    // box says that `action` failed. Returns what `ecrire` returned.
    bool ecrit(const char* action, const std::function<bool()>& ecrire);

    Session& session_;
    SequenceCreation& sequence_;
    // The price of one rank; nothing when the profession is unknown (no rank can be bought).
    std::optional<int> cout_;
    // Rows showing a language (at most ten).
    int lignes_ = 0;
};
