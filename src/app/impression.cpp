// The character sheet from the program.
#include "app/impression.h"

#include <filesystem>
#include <ostream>

#include "core/options.h"
#include "mainwindow/frm_debut.h"
#include "mainwindow/portraits.h"
#include "printing/fiche.h"
#include "printing/qt/pdf_fiche.h"

namespace fs = std::filesystem;

namespace {

// Disables the list panel and the action bar while it lives.
class PanneauxOccupes {
public:
    // The constructor disables both panels and the destructor enables them again, so every return
    // from ImprimerFiche gives them back. Copying is deleted so they are not re-enabled twice.
    explicit PanneauxOccupes(FrmDebut& f) : f_(f) {
        f_.Pnl_lst.Enabled(false);
        f_.Pnl_But.Enabled(false);
    }
    ~PanneauxOccupes() {
        f_.Pnl_lst.Enabled(true);
        f_.Pnl_But.Enabled(true);
    }
    PanneauxOccupes(const PanneauxOccupes&) = delete;
    PanneauxOccupes& operator=(const PanneauxOccupes&) = delete;

private:
    FrmDebut& f_;
};

}  // namespace

// Adds the character's portrait when PortraitPersonnage finds one. An unreadable portrait is left
// out and explained in note; otherwise note is left untouched.
PreparationImpression PreparerAvecPortrait(Session& s, ModeleFiche modele, bool listes,
                                           std::string& note) {
    DemandeImpression demande{modele, listes, std::nullopt};
    if (const std::optional<fs::path> image = PortraitPersonnage(s, s.PersoId)) {
        demande.portrait = fiche_qt::LirePortrait(image->string());
        if (!demande.portrait) note = "Portrait illisible, laissé de côté : " + image->string();
    }
    return PreparerImpression(s, demande);
}

void ImprimerFiche(Session& s, FrmDebut& frm, ModeleFiche modele, bool automatique,
                   std::ostream& sortie) {
    const int i = frm.Pnl_lst.Lst_Per.ListIndex();
    // With no character selected (index −1), nothing happens.
    if (i < 0) return;
    PanneauxOccupes occupes(frm);
    PreparationImpression p;
    std::string erreur;
    {
        // The hourglass covers only the preparation and the PDF writing; it is gone before the
        // previews open.
        ui::Sablier sablier;
        s.PersoId = static_cast<int32_t>(frm.Pnl_lst.Lst_Per.ItemData(i));
        BaseAuBesoin base(s);
        if (!base.ouverte()) {
            frm.Statut("Base non ouverte : " + s.chemins.CheminBase);
            return;
        }
        std::string note;
        p = PreparerAvecPortrait(s, modele, s.Opt[6], note);
        // The preparation's error wins over the portrait note, and a failed PDF write replaces
        // both; if several documents fail, the last failure is kept.
        erreur = p.erreur.empty() ? note : p.erreur;
        for (const DocumentFiche& d : p.documents) {
            const std::string e = fiche_qt::EcrirePdf(d);
            if (!e.empty()) erreur = e;
        }
    }
    if (!erreur.empty()) frm.Statut(erreur);
    // Every prepared document is previewed or listed, even after an error has been shown.
    for (const DocumentFiche& d : p.documents) {
        if (automatique)
            sortie << "apercu: " << d.titre << " " << d.fichier << std::endl;
        else
            fiche_qt::MontrerApercu(d);
    }
}

// Returns 0 on success and 1 on failure. The base is closed right after the preparation, before
// the PDFs are written. A portrait note goes to erreurs without making the result 1.
int FicheEnLigne(Session& s, int32_t auId, const std::string& fichier, bool listes,
                 ModeleFiche modele, std::ostream& sortie, std::ostream& erreurs) {
    if (!s.OuvrirBase()) {
        erreurs << "La base de données « " << s.chemins.CheminBase
                << " » ne peut pas être ouverte (" << s.base.derniereErreur() << ").\n";
        return 1;
    }
    ChargerOptions(s);
    s.PersoId = auId;
    std::string note;
    PreparationImpression p = PreparerAvecPortrait(s, modele, listes, note);
    s.base.fermer();
    int code = p.erreur.empty() ? 0 : 1;
    if (!p.erreur.empty()) erreurs << p.erreur << "\n";
    if (!note.empty()) erreurs << note << "\n";
    for (DocumentFiche& d : p.documents) {
        // The lists go beside a sheet written elsewhere, under their own name.
        if (!fichier.empty())
            d.fichier =
                d.titre != std::string(TitreApercuListes)
                    ? fichier
                    : (fs::path(fichier).parent_path() / fs::path(d.fichier).filename()).string();
        const std::string e = fiche_qt::EcrirePdf(d);
        if (!e.empty()) {
            erreurs << e << "\n";
            code = 1;
        } else {
            const bool listes = d.titre == std::string(TitreApercuListes);
            sortie << (listes ? "listes de sorts écrites : " : "fiche écrite : ") << d.fichier
                   << "\n";
        }
    }
    return code;
}

// Gives the parent folder of each shipped database path, in the same order, duplicates kept.
std::vector<std::string> DossiersModelesLivres(const std::vector<std::string>& basesLivrees) {
    std::vector<std::string> v;
    for (const std::string& b : basesLivrees) v.push_back(fs::path(b).parent_path().string());
    return v;
}
