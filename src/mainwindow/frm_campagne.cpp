// The "Campagne…" window.
#include "mainwindow/frm_campagne.h"

#include <filesystem>

#include "core/perso.h"
#include "core/texte.h"
#include "mainwindow/campagne.h"
#include "mainwindow/dossier_campagne.h"

namespace fs = std::filesystem;

// The stakes combo gets 0–9 in order, so its ListIndex equals the digit that demandeDe reads.
FrmCampagne::FrmCampagne(Session& session) : ui::Fenetre("frm_campagne"), session_(session) {
    Caption("Campagne");
    MinButton(false);
    MaxButton(false);
    ShowInTaskbar(false);
    BorderStyle(ui::StyleBordure::DialogueFixe);
    Move(0, 0, 480, 250);

    Lbl_Perso.Move(16, 12, 448, 20);
    Lbl_Perso.FontBold(true);
    Lbl_Rep.Caption("Dossier :");
    Lbl_Rep.Move(16, 46, 90, 20);
    Txt_Rep.Move(110, 42, 354, 24);
    Lbl_Cote.Caption("Côté :");
    Lbl_Cote.Move(16, 80, 90, 20);
    Cbo_Cote.Move(110, 76, 140, 24);
    // gentils is index 0 and mechants index 1, the indexes Ouvrir selects from the side.
    Cbo_Cote.AddItem(CoteGentils);
    Cbo_Cote.AddItem(CoteMechants);
    Lbl_Enjeux.Caption("Enjeux :");
    Lbl_Enjeux.Move(270, 80, 70, 20);
    Cbo_Enjeux.Move(344, 76, 60, 24);
    for (int d = 0; d <= 9; ++d) Cbo_Enjeux.AddItem(std::to_string(d));
    Lbl_Chemin.Move(16, 112, 448, 36);
    Lbl_inf.Move(16, 150, 448, 36);
    Lbl_inf.ForeColor(ui::couleurs::Rouge);

    Cmd_Ok.Caption("Enregistrer");
    Cmd_Ok.Move(16, 196, 140, 36);
    Cmd_Ok.Default(true);
    Cmd_Desactiver.Caption("Désactiver");
    Cmd_Desactiver.Move(170, 196, 140, 36);
    Cmd_Desactiver.ToolTipText("Rendre le personnage inactif (« // ») ; son dossier reste");
    Cmd_Ann.Caption("Annuler");
    Cmd_Ann.Move(324, 196, 140, 36);
    Cmd_Ann.Cancel(true);

    // Every edit of name, side or stakes refreshes the shown path.
    onInitialize = [this] { ui::CentrerFenetre(*this); };
    Txt_Rep.onChange = [this] { montrerChemin(); };
    Cbo_Cote.onClick = [this] { montrerChemin(); };
    Cbo_Enjeux.onClick = [this] { montrerChemin(); };
    Cmd_Ok.onClick = [this] { Enregistrer(); };
    Cmd_Desactiver.onClick = [this] { Desactiver(); };
    Cmd_Ann.onClick = [this] { Hide(); };
}

// An id without a row leaves the name empty, the side "gentils", the stakes 0 and the folder field
// empty.
void FrmCampagne::Ouvrir(int32_t au_id) {
    id_ = au_id;
    Recordset rs = session_.base.ouvrir(
        "select nom, prenom, repertoire from persos where au_id = ?", {Valeur(au_id)});
    const bool trouve = rs.valide() && !rs.fin();
    nom_ = trouve ? Trim(Trim(rs.texte("nom")) + " " + Trim(rs.texte("prenom"))) : std::string();
    const std::string repertoire = trouve ? Trim(rs.texte("repertoire")) : std::string();
    std::string cote = CoteGentils;
    int enjeux = 0;
    std::string dossier;
    if (EstActif(repertoire)) {
        dossier = repertoire;
        // Where the calendar finds it, when it is there already.
        for (const DossierPersonnage& d : DossiersPersonnages(session_.chemins.dossierEquipes)) {
            if (!EgauxSansCasse(d.nom, repertoire)) continue;
            const fs::path enjeuxDossier = d.chemin.parent_path();
            cote = enjeuxDossier.parent_path().filename().string();
            // An Enjeux folder ends in exactly one digit, so this gives 0–9, e.g. "Enjeux3" gives
            // 3.
            enjeux = enjeuxDossier.filename().string().back() - '0';
            break;
        }
    } else if (trouve) {
        // An inactive character gets a proposed name built from its surname and first name.
        dossier = NomDossierPropose(rs.texte("nom"), rs.texte("prenom"));
    }
    Lbl_Perso.Caption(nom_ + (EstActif(repertoire) ? " — actif" : " — inactif"));
    Lbl_inf.Caption("");
    Txt_Rep.Text(dossier);
    Cbo_Cote.ListIndex(cote == CoteMechants ? 1 : 0);
    Cbo_Enjeux.ListIndex(enjeux);
    // Only an active character can be made inactive.
    Cmd_Desactiver.Enabled(EstActif(repertoire));
    montrerChemin();
    Show();
    Activer();
    Txt_Rep.SetFocus();
}

namespace {

// The side is the combo's text. The stakes are its index, which equals the digit; −1, when nothing
// is selected, is refused by RefusCampagne as outside 0–9.
DemandeCampagne demandeDe(const FrmCampagne& f) {
    return {.repertoire = f.Txt_Rep.Text(),
            .cote = f.Cbo_Cote.Text(),
            .enjeux = f.Cbo_Enjeux.ListIndex()};
}

}  // namespace

// Only a preview: nothing is checked, and the line is blank while the trimmed name is empty.
void FrmCampagne::montrerChemin() {
    const DemandeCampagne d = demandeDe(*this);
    Lbl_Chemin.Caption(Trim(d.repertoire).empty()
                           ? std::string()
                           : "Dossier : " + CheminDossierCampagne(session_.chemins, d));
}

// The reason goes both to the red label and to a message box; the window stays open for a
// correction.
void FrmCampagne::refuser(const std::string& message) {
    Lbl_inf.Caption(message);
    ui::MsgBox(message, ui::Boutons::OK, "Campagne", ui::Icone::Erreur);
}

// On success the window hides before the caller is told, with the folder path that was made.
void FrmCampagne::Enregistrer() {
    const ResultatCampagne r = ActiverPersonnage(session_, id_, demandeDe(*this));
    if (!r.echec.empty()) return refuser(r.echec);
    Hide();
    if (surEnregistrement)
        surEnregistrement("Personnage actif : " + nom_ + ", dossier « " + r.dossier + " »");
}

void FrmCampagne::Desactiver() {
    const std::string echec = DesactiverPersonnage(session_, id_);
    if (!echec.empty()) return refuser(echec);
    Hide();
    if (surEnregistrement) surEnregistrement("Personnage inactif : " + nom_);
}
