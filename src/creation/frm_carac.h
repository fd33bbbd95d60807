// The characteristics and background window: three draws of ten value pairs, their placement
// on the ten characteristics (the profession's two primes raised to 90), the background
// options once everything is placed, and "Suivant ->", which stores the characteristics and
// the appearance (or says on the information line `lbl_inf` how many are left to place, as it
// says when a pair was placed without a selection). It initialises once per character, on its first activation while
// `PremFoisCarac` is raised, and then fills itself when `ModeHasard` is set. The rules are in
// caracteristiques.h and historique.h.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/session.h"
#include "creation/caracteristiques.h"
#include "creation/sequence.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmCarac : public ui::Fenetre {
public:
    FrmCarac(Session& session, SequenceCreation& sequence);

    ui::Etiquette Label4{*this, "Label4"};
    ui::Tableau<ui::BoutonOption> opt_tir{*this, "opt_tir", 1, 3};
    ui::Etiquette Label1{*this, "Label1"};
    ui::Etiquette Label2{*this, "Label2"};
    ui::Etiquette Label3{*this, "Label3"};
    ui::Etiquette Label5{*this, "Label5"};
    ui::Etiquette Label6{*this, "Label6"};
    ui::Etiquette Label7{*this, "Label7"};
    ui::Tableau<ui::ZoneTexte> txt_app{*this, "txt_app", 1, 3};
    ui::Tableau<ui::Liste> lst_car{*this, "lst_car", 1, 3};
    ui::ZoneTexte Txt_Bil{*this, "Txt_Bil"};
    ui::Panneau pnl_inf{*this, "pnl_inf"};
    ui::ZoneTexte Txt_Pnl{pnl_inf, "Txt_Pnl"};
    ui::Tableau<ui::CaseACocher> Check1{*this, "Check1", 0, 9};
    ui::Tableau<ui::ZoneTexte> txt_car{*this, "txt_car", 0, 9};
    ui::Tableau<ui::Bouton> cmd_plus{*this, "cmd_plus", 0, 9};

    ui::Panneau Pnl_His{*this, "Pnl_His"};
    ui::Etiquette Label8{Pnl_His, "Label8"};
    ui::Etiquette Lbl_His{Pnl_His, "Lbl_His"};
    ui::Bouton cmd_ca1{Pnl_His, "cmd_ca1"};
    ui::Bouton Cmd_ca2{Pnl_His, "Cmd_ca2"};
    ui::Bouton Cmd_add{Pnl_His, "Cmd_add"};
    ui::Bouton Cmd_Lan{Pnl_His, "Cmd_Lan"};
    ui::Bouton Cmd_sec5{Pnl_His, "Cmd_sec5"};
    ui::Bouton Cmd_plus15{Pnl_His, "Cmd_plus15"};
    ui::Bouton Cmd_plus10{Pnl_His, "Cmd_plus10"};
    ui::Bouton Cmd_cp{Pnl_His, "Cmd_cp"};
    ui::Bouton cmd_obj{Pnl_His, "cmd_obj"};
    ui::Bouton Cmd_Ric{Pnl_His, "Cmd_Ric"};
    ui::Bouton Cmd_sta{Pnl_His, "Cmd_sta"};
    ui::Bouton Cmd_Arm{Pnl_His, "Cmd_Arm"};
    ui::Bouton Cmd_Mag{Pnl_His, "Cmd_Mag"};

    ui::Bouton cmd_und{*this, "cmd_und"};
    ui::Bouton Cmd_ok{*this, "Cmd_ok"};
    ui::Bouton Cmd_quit{*this, "Cmd_quit"};
    // What to do, in one line, and why the window did what it did (or did nothing).
    ui::Etiquette lbl_aide{*this, "lbl_aide"};
    ui::Etiquette lbl_inf{*this, "lbl_inf"};

    // The window's state, for the sequence and for tests.
    const std::array<Tirage, 3>& tirages() const { return tirages_; }
    // The pair placed on characteristic i, if any (after its prime raise and bonuses).
    const std::optional<Paire>& paire(int i) const { return paires_.at(static_cast<size_t>(i)); }
    // The primes of the profession, −1 for none.
    int P1() const { return p1_; }
    int P2() const { return p2_; }
    int pointsHistorique() const { return points_; }
    int plus1EnAttente() const { return plus1_; }
    bool plus2EnAttente() const { return plus2_; }

private:
    void initialiser();
    void remplirAuHasard();
    int tirageChoisi() const;
    bool toutPlace() const;
    bool optionsDisponibles() const;
    void choisirTirage();
    void basculerCaracteristique(int i);
    void recommencer();
    void suivant();
    void appliquerBonus(int i);
    // Buys an option of `cout` points when it is available and carries out `effet`, in one
    // transaction; when it cannot be stored the points and the session are left as they were
    // and the information line says so.
    void acheter(int cout, const std::function<void()>& effet);
    // Shows a table's result and appends it to the notes.
    void resultat(const std::string& texte);
    void montrer(const std::string& texte);
    // A click elsewhere: the background result and the information line are put away.
    void oublierInfos();
    void afficherPoints();

    Session& session_;
    SequenceCreation& sequence_;
    std::array<Tirage, 3> tirages_{};
    std::array<std::optional<Paire>, 10> paires_{};
    // Rank in its draw of the pair placed on each characteristic: taking it back returns the
    // pair as it was drawn, before any prime raise.
    std::array<int, 10> origines_{};
    int p1_ = -1;
    int p2_ = -1;
    int points_ = 0;
    int plus1_ = 0;
    bool plus2_ = false;
};
