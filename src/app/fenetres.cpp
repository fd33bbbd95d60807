// How the windows meet.
#include "app/fenetres.h"

#include <chrono>
#include <iostream>

#include "app/impression.h"
#include "armsmagic/import_sorts.h"
#include "core/conversions.h"
#include "creation/creation_hasard.h"
#include "etapes/etapes.h"
#include "mainwindow/corbeille.h"
#include "ui/services.h"

namespace {

// A level box: the integer value of "0" + its text, within the 16-bit range.
int16_t niveau(const ui::ZoneTexte& boite) {
    const int64_t v = Val("0" + boite.Text());
    return static_cast<int16_t>(v > 32767 ? 32767 : v);
}

}  // namespace

Fenetres::Fenetres(Session& s)
    : session(s),
      frm_quit(s),
      frm_debut(s, frm_quit),
      sequence(s, *this),
      creation(s, sequence),
      equipement(s, sequence),
      armes(s, sequence),
      developpement(s, sequence),
      directionInstruments(s, sequence),
      sorts(s, sequence) {
    sequence.demanderQuitter = [this] { DemanderQuitter(frm_quit, sequence.enCours()); };
    sequence.supprimerPersonnage = [](Session& s, int32_t id) {
        return SupprimerLignesPersonnage(s, id);
    };
    // The confirmation takes the quit window's place; "Non" leaves the user where they were.
    frm_quit.cmd_aba.onClick = [this] {
        frm_quit.Hide();
        AbandonnerPersonnage(sequence);
    };
    EnregistrerEtapesAuto(sequence);
    frm_debut.surCreation = [this](bool fermerBase) { sequence.Commencer(fermerBase); };
    frm_debut.surCreationHasard = [this](bool fermerBase) {
        // With option 9 the windows play themselves; otherwise the driver runs without them,
        // under the hourglass, the main window repainting between steps.
        if (session.Opt[9]) return sequence.Commencer(fermerBase);
        ui::Sablier sablier;
        // The status line changes at every step, hundreds a second: repainting it some thirty
        // times a second shows as much and leaves the time to the creation.
        auto dernier = std::chrono::steady_clock::time_point{};
        auto repeindre = [&dernier] {
            const auto maintenant = std::chrono::steady_clock::now();
            if (maintenant - dernier < std::chrono::milliseconds(30)) return;
            ui::DoEvents();
            dernier = std::chrono::steady_clock::now();
        };
        LancerCreationHasard(session, sequence, niveau(frm_debut.Pnl_Opt.Txt_OptNiv),
                             niveau(frm_debut.Pnl_Opt.Txt_OptNivMax), fermerBase, repeindre);
    };
    frm_debut.surEdition = [this](bool fermerBase) { sequence.CommencerEdition(fermerBase); };
    frm_debut.Pnl_lst.surImpression = [this] {
        ImprimerFiche(session, frm_debut, ModeleFiche::complet, automatique, std::cout);
    };
    frm_debut.Pnl_lst.surFicheJeu = [this] {
        ImprimerFiche(session, frm_debut, ModeleFiche::jeu, automatique, std::cout);
    };
    developpement.frm_dev_prim.reglerApprentissageSort = ReglerApprentissageSort;
    // The spell texts of the import folder replace the spells; the result is said plainly.
    sorts.Frm_sorts.surMiseAJour = [this] {
        ui::MsgBox(ImporterSorts(session, session.chemins.dossierSorts));
    };
}

std::vector<ui::Fenetre*> Fenetres::toutes() {
    std::vector<ui::Fenetre*> v{&frm_debut, &frm_quit};
    v.push_back(&frm_debut.Pnl_lst.frm_campagne);
    v.push_back(&frm_debut.Pnl_lst.frm_corbeille);
    for (ui::Fenetre* f : creation.fenetres()) v.push_back(f);
    for (ui::Fenetre* f : equipement.fenetres()) v.push_back(f);
    for (ui::Fenetre* f : armes.fenetres()) v.push_back(f);
    for (ui::Fenetre* f : developpement.fenetres()) v.push_back(f);
    for (ui::Fenetre* f : directionInstruments.fenetres()) v.push_back(f);
    for (ui::Fenetre* f : sorts.fenetres()) v.push_back(f);
    return v;
}

void Fenetres::Montrer() { frm_debut.Show(); }

void Fenetres::Cacher() { frm_debut.Hide(); }

void Fenetres::Activer(bool actif) { frm_debut.Enabled(actif); }

void Fenetres::Statut(const std::string& texte, bool enCours) {
    frm_debut.Lbl_inf.ForeColor(enCours ? ui::couleurs::Rouge : ui::couleurs::Noir);
    frm_debut.Statut(texte);
}
