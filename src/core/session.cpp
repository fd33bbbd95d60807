// Paths and the on-demand opening of the database.
#include "core/session.h"

#include <filesystem>

#include "core/tables_ajoutees.h"

Chemins Chemins::depuis(const std::string& dossier) {
    namespace fs = std::filesystem;
    fs::path d(dossier);
    Chemins c;
    c.dossier = dossier;
    c.CheminBase = (d / "kelvandir.db").string();
    c.CheminRpt = (d / "kelvandir.rpt").string();
    c.CheminListeRpt = (d / "listkelvandir.rpt").string();
    c.CheminJeuRpt = (d / "jeu.rpt").string();
    c.dossierPortraits = (d / "portraits").string();
    c.temporaire = (d / "Tmpkelvandirx1.db").string();
    c.dossierSorts = (d / "sorts").string();
    c.dossierEquipes = (d / "equipes").string();
    c.rapport = (d / "rapport.txt").string();
    return c;
}

bool Session::OuvrirBase() {
    if (!base.ouvrirFichier(chemins.CheminBase)) return false;
    CreerTablesAjoutees(base);
    return true;
}

BaseAuBesoin::BaseAuBesoin(Session& s) : session_(s) {
    if (!s.base.estOuverte()) aOuvert_ = s.OuvrirBase();
}

BaseAuBesoin::~BaseAuBesoin() {
    if (aOuvert_) session_.base.fermer();
}

void Session::PreparerCreation(bool auHasard) {
    if (auHasard) hasard.InitHasard();
    ModeHasard = auHasard;
    ModeEdition = false;
    LanguesChoisies = false;
    LanguesAChoisir = true;
    ApprSortEnCours = false;
    NbLangues = 0;
    BonusDCP = 0;
    // A new character starts with an empty purse, whatever the previous one left in it (the
    // main window is not activated again between two creations).
    Bourse = 0;
    NbListesNiv = 0;
}
