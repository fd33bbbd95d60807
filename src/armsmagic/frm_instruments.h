// The instruments window, opened from the development window: the three families and their
// ties to the profession's cost categories, the instruments of the selected family, up to twenty
// chosen instruments with their ranks and totals, a "+" on each, and the primary and secondary
// points left. A family is tied (and written) when its first instrument is chosen; the
// instruments and ranks are written on "<- précédent"; when they cannot be, it says so and hands
// the hub back the points it was shown with. It resets once per character and fills
// itself when `ModeHasard` is set. The rules are in instruments.h.
#pragma once

#include "armsmagic/instruments.h"
#include "core/restauration.h"
#include "core/session.h"
#include "creation/sequence.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class FrmInstruments : public ui::Fenetre {
public:
    FrmInstruments(Session& session, SequenceCreation& sequence);

    ui::Etiquette Label1{*this, "Label1"};
    ui::Etiquette Lbl_Car{*this, "Lbl_Car"};
    ui::Etiquette Label2{*this, "Label2"};
    ui::Etiquette Lbl_niv{*this, "Lbl_niv"};
    ui::Etiquette Label3{*this, "Label3"};
    ui::Etiquette Lbl_Pdev{*this, "Lbl_Pdev"};
    ui::Etiquette Label4{*this, "Label4"};
    ui::Etiquette Lbl_PdevSec{*this, "Lbl_PdevSec"};
    ui::ListeDeroulante Cbo_Typ{*this, "Cbo_Typ"};
    ui::ListeDeroulante Cbo_Ins{*this, "Cbo_Ins"};
    ui::Etiquette Label5{*this, "Label5"};
    ui::Tableau<ui::Etiquette> Lbl_CatIns{*this, "Lbl_CatIns", 0, 2};
    ui::Tableau<ui::Etiquette> Lbl_IntIns{*this, "Lbl_IntIns", 0, 2};
    ui::Tableau<ui::Etiquette> Lbl_CouIns{*this, "Lbl_CouIns", 0, 2};
    ui::Etiquette Label6{*this, "Label6"};
    ui::Tableau<ui::Etiquette> Lbl_InsCho{*this, "Lbl_InsCho", 0, InstrumentsMax - 1};
    ui::Tableau<ui::Etiquette> lbl_dm{*this, "lbl_dm", 0, InstrumentsMax - 1};
    ui::Tableau<ui::Etiquette> Lbl_tot{*this, "Lbl_tot", 0, InstrumentsMax - 1};
    ui::Tableau<ui::Bouton> cmd_plus{*this, "cmd_plus", 0, InstrumentsMax - 1};
    ui::Bouton Command1{*this, "Command1"};
    ui::Bouton Cmd_quit{*this, "Cmd_quit"};

private:
    void reinitialiser();
    void activer();
    void afficherLiens();
    void afficherPoints();
    void afficherLigne(int i);
    void choisirFamille();
    void choisirInstrument();
    void plus(int i);
    void precedent();

    Session& session_;
    SequenceCreation& sequence_;
    // The hub's points, this level's purchases and the window's first-activation flag as the
    // window was shown with them: a visit that stores nothing is as if it had not been.
    Instantane<int16_t, int16_t, std::array<int16_t, 64>, bool> confie_{
        session_.PdevPrim, session_.PdevSec, session_.InstruChoix, session_.PremFoisInstru};
    std::vector<InstrumentChoisi> lignes_ = std::vector<InstrumentChoisi>(InstrumentsMax);
    LiensFamilles liens_{};
    std::array<std::string, 3> couts_;
    // Set while a family change selects the first instrument: that selection adds nothing.
    bool remplissage_ = false;
};
