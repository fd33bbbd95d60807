// The sheet's templates: `kelvandir.rpt` (the character sheet) and `listkelvandir.rpt` (the
// detailed spell lists) are Mustache HTML files in the data folder, which the user may edit.
// They are shipped in data/, copied to the data folder when absent and read afresh at each
// print. This file reads the print tables back, gives them to a template and prepares the
// documents of one print; their PDF and preview are in printing/qt.
//
// What a template sees (every text trimmed):
//   each PRINT column by a plain key: nom, prenom, niveau, age_apparent, age_reel, pdec_base,
//     cap_pdec, 1lan … 20lan, co … em (the characteristic lines, fixed-width);
//   nom_complet; notes_lignes [{ligne, suite}] (suite: not the first line), avec_notes;
//   caracteristiques [{ligne}] (spaces kept on the left); langues [{nom, parle, ecrit}],
//   avec_langues (the whole list, also past the 20 PRINT fields); lignes: EQPRT in row order
//   [{code, c1..c10, avec_c1..avec_c10, vide, titre, entete,
//     donnee, c10_lignes [{ligne, suite}]}];
//   sections: the same rows grouped under their heading [{titre, intitule, avec_entete,
//     entete {c1..c10}, lignes […], avec_lignes, the kind est_competences | est_equipement |
//     est_instruments | est_sorts_diriges | est_poids | est_bd_armures | est_manoeuvres |
//     est_listes, and est_tableau_competences for the four with the skill columns}].
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/session.h"

using LigneEqprt = std::array<std::string, 11>;

// The print tables as the templates see them.
struct DonneesFiche {
    std::vector<std::pair<std::string, std::string>> champs;  // PRINT column → trimmed text
    std::vector<LigneEqprt> lignes;                           // EQPRT in row order, trimmed
    std::vector<std::array<std::string, 3>> langues;          // name, spoken, written

    // The trimmed value of a PRINT column (named without regard to case); "" when absent.
    std::string champ(std::string_view colonne) const;
};

// Reads the PRINT row and the EQPRT rows (in the order they were written), and the whole
// language list of the character the PRINT row names (up to its `nblan`).
DonneesFiche LireTablesImpression(Session& s);

// The template key of a PRINT column: lower case, accents and spaces made plain
// ("Age réel" → "age_reel", "prénom" → "prenom").
std::string CleModele(std::string_view colonne);

enum class GenreLigne { vide, titre, entete, donnee };
// What an EQPRT row (trimmed) is: a blank row holds only its code; the skills title is code
// "a"; headings carry the column headings ("Coût", "Quantite", "Valeur", "Base", "Portion").
GenreLigne GenreLigneEqprt(const LigneEqprt& ligne);

struct Rendu {
    std::string html;
    std::string erreur;  // the template's own error, empty when it rendered
};

// Renders a template with the print tables; a template that does not parse gives its error.
Rendu RendreModele(std::string_view modele, const DonneesFiche& donnees);

// One document of a print, ready for its PDF and its preview.
struct DocumentFiche {
    std::string titre;    // the preview window's title
    std::string html;     // the rendered template
    std::string pied;     // the character's name, on every page's footer
    std::string fichier;  // <dossier>/fiches/fiche-<au_id>.pdf or listes-<au_id>.pdf
};

struct PreparationImpression {
    std::vector<DocumentFiche> documents;
    std::string erreur;  // the status line's text when a template is missing or broken
};

inline constexpr const char* TitreApercuFiche = "Aperçu avant impression feuille de personnage";
inline constexpr const char* TitreApercuListes =
    "Aperçu avant impression listes de sorts détaillées";

// The print of `PersoId`, without its output: empties PRINT and EQPRT, fills them and renders
// the sheet; with `listes`, then empties EQPRT, fills it with the detailed spell lists alone
// and renders their template. A template that is missing or broken gives no document and a
// message naming the file; the other document is still prepared. Runs in one transaction.
PreparationImpression PreparerImpression(Session& s, bool listes);

// The PDF paths of a character: `dossier`/fiches/fiche-<au_id>.pdf and listes-<au_id>.pdf.
std::string FichierFiche(const std::string& dossier, int32_t auId);
std::string FichierListes(const std::string& dossier, int32_t auId);

// Copies each template of `dossierLivre` (the shipped ones) into `dossier` when it has none
// there; an existing template is never overwritten. Returns the templates it could not copy.
std::vector<std::string> PreparerModeles(const std::string& dossier,
                                         const std::vector<std::string>& dossiersLivres);
