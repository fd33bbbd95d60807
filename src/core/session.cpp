// Paths and the on-demand opening of the database.
#include "core/session.h"

#include <filesystem>

Chemins Chemins::depuis(const std::string& dossier) {
    namespace fs = std::filesystem;
    fs::path d(dossier);
    Chemins c;
    c.dossier = dossier;
    c.CheminBase = (d / "kelvandir.db").string();
    c.CheminRpt = (d / "kelvandir.rpt").string();
    c.CheminListeRpt = (d / "listkelvandir.rpt").string();
    c.temporaire = (d / "Tmpkelvandirx1.db").string();
    c.dossierSorts = (d / "sorts").string();
    c.dossierEquipes = (d / "equipes").string();
    c.rapport = (d / "rapport.txt").string();
    return c;
}

BaseAuBesoin::BaseAuBesoin(Session& s) : session_(s) {
    if (!s.base.estOuverte()) aOuvert_ = s.OuvrirBase();
}

BaseAuBesoin::~BaseAuBesoin() {
    if (aOuvert_) session_.base.fermer();
}
