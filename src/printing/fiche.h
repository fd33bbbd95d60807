// The sheet's templates: `kelvandir.rpt` (the full character sheet), `jeu.rpt` (the play
// sheet: two pages to play from) and `listkelvandir.rpt` (the detailed spell lists) are
// Mustache HTML files in the data folder, which the user may edit. They are shipped in data/,
// copied to the data folder when absent (never overwritten) and read afresh at each print.
// This file reads the print tables back, gives them to a template and prepares the documents
// of one print; their PDF and preview are in printing/qt. Every template sees every key below.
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
//
// The play sheet's keys, from the figures of the same fill (tables_impression.h); a "bonus" is
// written as FormatBonus writes it ("+15"), a weight as "1,5" (kilograms, two decimals at most).
// A text is true in a section even when empty, so an optional text has its `avec_` flag:
//   avec_royaume;
//   caracs [{nom (Constitution…), abreviation, temporaire, potentiel, bonus (the total bonus)}];
//   pdc, pdc_max, pp_max (hit points now and at most, power points); cases_pdc, cases_pp
//     [{groupe}]: a box to tick per point, ten to a group, the hit points already lost ticked
//     ("☐☐☐☒☒"); avec_cases_pdc, avec_cases_pp (no boxes beyond 500 points);
//   armes [{nom, categorie, rangs, total, possedee}], avec_armes: each weapon the character
//     has a rank or a bonus in, then each it owns, with its skill's total ("—" without one);
//   eclairs [{nom, rangs, total}], avec_eclairs: the bolt spells with a rank;
//   armures_jeu [{nom, bd, manoeuvre, portee}], avec_armures_jeu: each armour type with the
//     defensive bonus and the manoeuvre total in it, the worn one (the first) `portee`;
//   defense_adrenale: the total of "Défense adrènale" ("" without the skill);
//   colonnes_competences [{entrees [{est_categorie, categorie, suite, lib, rangs, total}]}]: the
//     trained skills (CompetenceDeveloppee) but the weapons', in the order of the full sheet,
//     cut in two columns of about the same height; a category cut by the columns starts the
//     second again with its heading, `suite` set; avec_competences;
//   competences_omises, avec_omises: how many skills are left out untrained;
//     competences_masquees, avec_masquees: trained ones left out by options 2 and 3;
//   listes_sorts [{nom, portion, niveau, genre}], avec_listes_sorts (niveau: NiveauListe);
//   rangees_langues [{langues [{nom, parle, ecrit}]}]: the languages three to a row;
//   objets [{produit, quantite, special, avec_special, poids}], rangees_objets [{objets […]}]
//     two to a row, avec_objets;
//   charge, charge_max, surcharge (what the character carries above what it can),
//     transport, transport_max, avec_transport;
//   avec_portrait, portrait_largeur, portrait_hauteur: the portrait fitted in its box (pixels
//     at 96 dpi), drawn by <img src="portrait" width=… height=…>.
// Inside a list every key is set on every item: a missing one would be read from the sheet's
// own fields (`nom` is one).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/session.h"
#include "printing/tables_impression.h"

using LigneEqprt = std::array<std::string, 11>;

// A portrait handed to a print: its file and its size in pixels, as the caller's image reader
// found them.
struct PortraitFiche {
    std::string fichier;
    int largeur = 0;
    int hauteur = 0;
};

// The portrait's box on the sheets, in pixels at 96 dpi (36 × 46 mm).
inline constexpr int LargeurCadrePortrait = 136;
inline constexpr int HauteurCadrePortrait = 174;

// The print tables as the templates see them.
struct DonneesFiche {
    std::vector<std::pair<std::string, std::string>> champs;  // PRINT column → trimmed text
    std::vector<LigneEqprt> lignes;                           // EQPRT in row order, trimmed
    std::vector<std::array<std::string, 3>> langues;          // name, spoken, written
    // The figures the tables were written with (empty when they were only read back).
    EnTeteFiche entete;
    CorpsFiche corps;
    std::optional<PortraitFiche> portrait;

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
    std::string titre;     // the preview window's title
    std::string html;      // the rendered template
    std::string pied;      // the character's name, on every page's footer
    std::string fichier;   // <dossier>/fiches/fiche-<au_id>.pdf, jeu-… or listes-<au_id>.pdf
    std::string portrait;  // the image file of <img src="portrait">, empty for none
};

struct PreparationImpression {
    std::vector<DocumentFiche> documents;
    std::string erreur;  // the status line's text when a template is missing or broken
};

inline constexpr const char* TitreApercuFiche = "Aperçu avant impression feuille de personnage";
inline constexpr const char* TitreApercuJeu = "Aperçu avant impression fiche de jeu";
inline constexpr const char* TitreApercuListes =
    "Aperçu avant impression listes de sorts détaillées";

// Which sheet a print makes: the full sheet (`kelvandir.rpt`) or the play sheet (`jeu.rpt`).
enum class ModeleFiche { complet, jeu };
// The model a command line names: "complet" or "jeu"; nothing for any other text.
std::optional<ModeleFiche> ModeleDuNom(std::string_view nom);

struct DemandeImpression {
    ModeleFiche modele = ModeleFiche::complet;
    bool listes = false;  // the detailed spell lists as a second document
    std::optional<PortraitFiche> portrait;  // on the sheet, not on the lists
};

// The print of `PersoId`, without its output: empties PRINT and EQPRT, fills them and renders
// the sheet (the play sheet always with the short spell lists, the full one unless option 6);
// with `listes`, then empties EQPRT, fills it with the detailed spell lists alone and renders
// their template. A template that is missing or broken gives no document and a message naming
// the file; the other document is still prepared. Runs in one transaction.
PreparationImpression PreparerImpression(Session& s, const DemandeImpression& demande);
// The full sheet without a portrait.
PreparationImpression PreparerImpression(Session& s, bool listes);

// The PDF paths of a character: `dossier`/fiches/fiche-<au_id>.pdf, jeu-<au_id>.pdf and
// listes-<au_id>.pdf.
std::string FichierFiche(const std::string& dossier, int32_t auId);
std::string FichierJeu(const std::string& dossier, int32_t auId);
std::string FichierListes(const std::string& dossier, int32_t auId);

// Copies each template of `dossierLivre` (the shipped ones) into `dossier` when it has none
// there; an existing template is never overwritten. Returns the templates it could not copy.
std::vector<std::string> PreparerModeles(const std::string& dossier,
                                         const std::vector<std::string>& dossiersLivres);
