// The sheet's templates and the documents of one print.
#include "printing/fiche.h"

#include <filesystem>
#include <kainjow/mustache.hpp>

#include "core/base.h"
#include "core/conversions.h"
#include "core/fichiers.h"
#include "core/maintenance.h"
#include "core/perso.h"
#include "core/regles.h"
#include "core/texte.h"
#include "printing/fiche_jeu.h"
#include "printing/tables_impression.h"

namespace fs = std::filesystem;
using kainjow::mustache::data;
using kainjow::mustache::mustache;

namespace {

// The file names PreparerModeles copies from the shipped folders into the data folder.
const std::array<const char*, 3> Modeles = {"kelvandir.rpt", "jeu.rpt", "listkelvandir.rpt"};

// data::set and data::push_back copy all that a list or an object holds: a sheet's hundreds of
// rows are moved into place instead (the containers belong to the data, which is not const).
void poser(data& objet, const std::string& cle, data&& valeur) {
    // The key is first created with a throwaway false value so that get finds it. The moved value
    // then replaces it through the returned pointer, with no copy of its contents.
    objet.set(cle, data(false));
    *const_cast<data*>(objet.get(cle)) = std::move(valeur);
}

void ajouter(data& liste, data&& element) {
    // Appends by move into the list's own storage. `liste` must already be of type list, as every
    // caller builds it.
    const_cast<kainjow::mustache::list&>(liste.list_value()).push_back(std::move(element));
}

// Splits a text at its line ends (CRLF, LF or CR); trailing empty lines are dropped.
std::vector<std::string> lignesDe(std::string_view texte) {
    std::vector<std::string> lignes;
    std::string courante;
    // Example: "a\r\nb\rc\n\n" splits into "a", "b", "c", "", "". The trailing empties are
    // dropped, leaving three lines. Empty lines in the middle are kept, and each line is trimmed
    // on both sides.
    for (size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '\r' || c == '\n') {
            lignes.push_back(Trim(courante));
            courante.clear();
            if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
        } else {
            courante += c;
        }
    }
    // The text after the last line end is pushed even when empty. An empty text therefore gives
    // one "", which the loop below removes, giving no lines.
    lignes.push_back(Trim(courante));
    while (!lignes.empty() && lignes.back().empty()) lignes.pop_back();
    return lignes;
}

// Example: "a\nb" gives [{ligne "a", suite false}, {ligne "b", suite true}].
data listeLignes(std::string_view texte) {
    data liste{data::type::list};
    bool suite = false;
    for (const std::string& l : lignesDe(texte)) {
        data d;
        d.set("ligne", l);
        d.set("suite", data(suite));  // every line but the first: where a break goes
        ajouter(liste, std::move(d));
        suite = true;
    }
    return liste;
}

// Right-trims only: the characteristic lines keep their alignment.
std::string sansFin(std::string texte) {
    while (!texte.empty() && (texte.back() == ' ' || texte.back() == '\t')) texte.pop_back();
    return texte;
}

// Column 0 goes under "code" and columns 1–10 under c1..c10, with avec_ck true when the column is
// non-empty. An empty LigneEqprt thus sets every key to "" or false, which headless sections rely
// on.
data colonnesDe(const LigneEqprt& l) {
    data d;
    d.set("code", l[0]);
    for (size_t k = 1; k < l.size(); ++k) {
        d.set("c" + std::to_string(k), l[k]);
        d.set("avec_c" + std::to_string(k), data(!l[k].empty()));
    }
    return d;
}

// Exactly one of the four kind flags is true. Column 10 is also split into lines so a template can
// break a multi-line cell.
data ligneDe(const LigneEqprt& l) {
    data d = colonnesDe(l);
    const GenreLigne g = GenreLigneEqprt(l);
    d.set("vide", data(g == GenreLigne::vide));
    d.set("titre", data(g == GenreLigne::titre));
    d.set("entete", data(g == GenreLigne::entete));
    d.set("donnee", data(g == GenreLigne::donnee));
    poser(d, "c10_lignes", listeLignes(l[10]));
    return d;
}

// Every section gets one est_ flag for each of these kinds.
const std::array<const char*, 8> GenresSections = {"competences",   "equipement", "instruments",
                                                   "sorts_diriges", "poids",      "bd_armures",
                                                   "manoeuvres",    "listes"};

// The kind of a section, from its heading row.
const char* genreSection(const LigneEqprt& entete) {
    // Matches column 1 exactly, case included. Any other heading text falls to "competences".
    const std::string& t = entete[1];
    if (t == "EQUIPEMENT") return "equipement";
    if (t == "INSTRUMENTS") return "instruments";
    if (t == "SORTS DIRIGES") return "sorts_diriges";
    if (t == "POIDS") return "poids";
    if (t == "BD ARMURES") return "bd_armures";
    if (t == "MANOEUVRES EN ARMURE") return "manoeuvres";
    if (t == "LISTES DE SORTS") return "listes";
    return "competences";
}

// The rows grouped under their headings; blank rows separate sections and, inside one (the
// detailed lists), become spacer rows.
data sectionsDe(const std::vector<LigneEqprt>& lignes) {
    struct Section {
        bool titre = false;
        const LigneEqprt* entete = nullptr;
        std::vector<const LigneEqprt*> lignes;
        std::string intitule;
    };
    std::vector<Section> sections;
    // A title or heading row opens a section. A data row after nothing or after a title opens a
    // section with no heading. A blank row is kept only inside a section that already has rows.
    // Example: title, data, blank, heading "EQUIPEMENT", data gives three sections: the title,
    // [data, blank], and [heading with data].
    for (const LigneEqprt& l : lignes) {
        switch (GenreLigneEqprt(l)) {
            case GenreLigne::titre:
                sections.push_back({true, nullptr, {}, l[1]});
                break;
            case GenreLigne::entete:
                sections.push_back({false, &l, {}, l[1]});
                break;
            case GenreLigne::vide:
                if (!sections.empty() && !sections.back().titre && !sections.back().lignes.empty())
                    sections.back().lignes.push_back(&l);
                break;
            case GenreLigne::donnee:
                if (sections.empty() || sections.back().titre) sections.push_back({});
                sections.back().lignes.push_back(&l);
                break;
        }
    }
    data liste{data::type::list};
    for (Section& s : sections) {
        // Trailing blank rows are dropped so a section ends on data: [data, blank] becomes [data].
        // The pointers refer to rows of `lignes`, which outlives the loop.
        while (!s.lignes.empty() && GenreLigneEqprt(*s.lignes.back()) == GenreLigne::vide)
            s.lignes.pop_back();
        data d;
        d.set("titre", data(s.titre));
        d.set("intitule", s.intitule);
        // Every flag is set on every section: a missing key would be looked up in the sheet's
        // own fields ("poids" is one).
        const std::string genre = s.entete ? genreSection(*s.entete) : "";
        for (const char* g : GenresSections) d.set(std::string("est_") + g, data(genre == g));
        d.set("est_tableau_competences", data(genre == "competences" || genre == "instruments" ||
                                              genre == "sorts_diriges" || genre == "manoeuvres"));
        d.set("avec_entete", data(s.entete != nullptr));
        // A headless section still gets an `entete` object with every column key empty, for the
        // same lookup reason.
        poser(d, "entete", s.entete ? colonnesDe(*s.entete) : colonnesDe(LigneEqprt{}));
        data rangs{data::type::list};
        for (const LigneEqprt* l : s.lignes) ajouter(rangs, ligneDe(*l));
        poser(d, "lignes", std::move(rangs));
        d.set("avec_lignes", data(!s.lignes.empty()));
        ajouter(liste, std::move(d));
    }
    return liste;
}

data donneesModele(const DonneesFiche& f) {
    data racine;
    for (const auto& [colonne, valeur] : f.champs) racine.set(CleModele(colonne), valeur);
    racine.set("nom_complet", Trim(f.champ("prénom") + " " + f.champ("nom")));
    poser(racine, "notes_lignes", listeLignes(f.champ("notes")));
    // The notes are split a second time so that notes that are blank or only line ends give
    // avec_notes false.
    racine.set("avec_notes", data(!lignesDe(f.champ("notes")).empty()));
    data caracs{data::type::list};
    // Columns are matched by exact name, case included, unlike DonneesFiche::champ. The last match
    // wins, and a missing column gives "". The values kept their left spaces when read.
    for (const CaracFiche& c : CaracteristiquesFiche) {
        data d;
        // Read untrimmed on the left so the columns stay aligned.
        std::string ligne;
        for (const auto& [colonne, valeur] : f.champs)
            if (colonne == c.champPrint) ligne = valeur;
        d.set("ligne", ligne);
        ajouter(caracs, std::move(d));
    }
    poser(racine, "caracteristiques", std::move(caracs));
    data langues{data::type::list};
    for (const auto& l : f.langues) ajouter(langues, DonneesLangue(l));
    poser(racine, "langues", std::move(langues));
    racine.set("avec_langues", data(!f.langues.empty()));
    data lignes{data::type::list};
    for (const LigneEqprt& l : f.lignes) ajouter(lignes, ligneDe(l));
    poser(racine, "lignes", std::move(lignes));
    poser(racine, "sections", sectionsDe(f.lignes));
    // The play-sheet keys are added last, from the figures in `entete` and `corps`.
    AjouterClesJeu(racine, f);
    return racine;
}

}  // namespace

// The first column matching without regard to case wins. Its value is trimmed again, so a
// characteristic line loses its left spaces here.
std::string DonneesFiche::champ(std::string_view colonne) const {
    for (const auto& [c, v] : champs)
        if (EgauxSansCasse(c, colonne)) return Trim(v);
    return {};
}

DonneesFiche LireTablesImpression(Session& s) {
    DonneesFiche f;
    // Only the first PRINT row is read, column by column.
    Recordset print = s.base.ouvrir("select * from PRINT");
    if (print.valide() && !print.fin())
        for (int i = 0; i < print.nbChamps(); ++i) {
            // The characteristic lines keep their leading spaces (sansFin only).
            const bool carac =
                std::any_of(CaracteristiquesFiche.begin(), CaracteristiquesFiche.end(),
                            [&](const CaracFiche& c) {
                                return EgauxSansCasse(c.champPrint, print.nomChamp(i));
                            });
            const std::string t = print.champ(i).texte();
            // Characteristic columns are right-trimmed only, and every other column is trimmed on
            // both sides.
            f.champs.emplace_back(print.nomChamp(i), carac ? sansFin(t) : Trim(t));
        }
    Recordset eqprt = s.base.ouvrir("select * from EQPRT order by rowid");
    if (eqprt.valide())
        for (eqprt.premier(); !eqprt.fin(); eqprt.suivant()) {
            LigneEqprt l;
            // Only the first 11 columns are read: the code, then c1..c10.
            for (int k = 0; k < 11; ++k) l[static_cast<size_t>(k)] = Trim(eqprt.champ(k).texte());
            f.lignes.push_back(std::move(l));
        }
    // The character is the one whose id is in PRINT's "au" column, read as a number by ValZero.
    Recordset perso = s.base.ouvrir("select langues, nblan from persos where au_id = ?",
                                    {Valeur(ValZero(f.champ("au")))});
    if (perso.valide() && !perso.fin()) {
        const std::string langues = perso.texte("langues");
        const int64_t nombre = perso.champ("nblan").entier();
        // Reads up to `nblan` entries and skips empty ones, so a gap adds no blank language. Each
        // entry gives a name (part 1) and ranks (part 2), and the ranks give spoken and written.
        for (int k = 0; k < nombre; ++k) {
            const std::string entree = EntreeLangue(langues, k);
            if (entree.empty()) continue;
            const std::string rangs = CoutPartie(entree, 2).texte();
            f.langues.push_back({Trim(CoutPartie(entree, 1).texte()),
                                 Trim(CoutPartie(rangs, 1).texte()),
                                 Trim(CoutPartie(rangs, 2).texte())});
        }
    }
    return f;
}

std::string CleModele(std::string_view colonne) {
    std::string cle;
    // Works byte by byte on UTF-8: spaces become '_', and ASCII capitals are lowered. Accented
    // capitals other than the E family are left as they are, so "Âge" keeps its "Â".
    for (size_t i = 0; i < colonne.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(colonne[i]);
        if (c == 0xC3 && i + 1 < colonne.size()) {
            // é è ê ë É È Ê Ë → e; other accented letters are kept as they are.
            const unsigned char d = static_cast<unsigned char>(colonne[i + 1]);
            if ((d >= 0xA8 && d <= 0xAB) || (d >= 0x88 && d <= 0x8B)) {
                cle += 'e';
                ++i;
                continue;
            }
        }
        if (c == ' ')
            cle += '_';
        else if (c >= 'A' && c <= 'Z')
            cle += static_cast<char>(c - 'A' + 'a');
        else
            cle += static_cast<char>(c);
    }
    return cle;
}

GenreLigne GenreLigneEqprt(const LigneEqprt& l) {
    // A row is blank when columns 1–10 are all empty, whatever its code. This test comes first, so
    // a row with code "a" and nothing else counts as blank, not as a title.
    if (std::all_of(l.begin() + 1, l.end(), [](const std::string& c) { return c.empty(); }))
        return GenreLigne::vide;
    if (l[0] == "a") return GenreLigne::titre;
    static const std::array<const char*, 5> entetes = {"Coût", "Quantite", "Valeur", "Base",
                                                       "Portion"};
    // Codes bb, cc, dd and gg are always data, even when column 2 reads like a heading. Any other
    // row whose column 2 is exactly one of the heading words is a heading.
    const bool codeDonnee = l[0] == "bb" || l[0] == "cc" || l[0] == "dd" || l[0] == "gg";
    if (!codeDonnee && std::find(entetes.begin(), entetes.end(), l[2]) != entetes.end())
        return GenreLigne::entete;
    return GenreLigne::donnee;
}

Rendu RendreModele(std::string_view modele, const DonneesFiche& donnees) {
    mustache m{std::string(modele)};
    // A parse error returns before rendering. A render error is checked separately afterwards, and
    // either way the HTML is empty.
    if (!m.is_valid()) return {{}, m.error_message()};
    std::string html = m.render(donneesModele(donnees));
    if (!m.error_message().empty()) return {{}, m.error_message()};
    return {std::move(html), {}};
}

std::string FichierFiche(const std::string& dossier, int32_t auId) {
    // Example: dossier "/d" and id 7 give "/d/fiches/fiche-7.pdf". The fiches folder is not
    // created here.
    return (fs::path(dossier) / "fiches" / ("fiche-" + std::to_string(auId) + ".pdf")).string();
}

std::string FichierJeu(const std::string& dossier, int32_t auId) {
    return (fs::path(dossier) / "fiches" / ("jeu-" + std::to_string(auId) + ".pdf")).string();
}

std::optional<ModeleFiche> ModeleDuNom(std::string_view nom) {
    if (nom == "complet") return ModeleFiche::complet;
    if (nom == "jeu") return ModeleFiche::jeu;
    return std::nullopt;
}

std::string FichierListes(const std::string& dossier, int32_t auId) {
    return (fs::path(dossier) / "fiches" / ("listes-" + std::to_string(auId) + ".pdf")).string();
}

namespace {

// Renders the template at `chemin` with the tables and the fill's figures into a document, or
// says why it cannot.
std::optional<DocumentFiche> document(Session& s, const std::string& chemin, const char* titre,
                                      const std::string& fichier, DonneesFiche donnees,
                                      std::string& erreur) {
    // The template is read from disk at each call, so an edit shows on the next print.
    const std::optional<std::string> modele = LireFichier(chemin);
    if (!modele) {
        erreur = "Modèle introuvable : " + chemin;
        return std::nullopt;
    }
    // The tables just written are read back. Only champs, lignes and langues are replaced; the
    // caller's entete, corps and portrait are kept.
    DonneesFiche tables = LireTablesImpression(s);
    donnees.champs = std::move(tables.champs);
    donnees.lignes = std::move(tables.lignes);
    donnees.langues = std::move(tables.langues);
    Rendu r = RendreModele(*modele, donnees);
    if (!r.erreur.empty()) {
        erreur = "Modèle illisible : " + chemin + " (" + r.erreur + ")";
        return std::nullopt;
    }
    // The footer name comes from the PRINT columns just read, not from `entete`.
    return DocumentFiche{titre, std::move(r.html),
                         Trim(donnees.champ("prénom") + " " + donnees.champ("nom")), fichier,
                         donnees.portrait ? donnees.portrait->fichier : std::string()};
}

}  // namespace

PreparationImpression PreparerImpression(Session& s, bool listes) {
    return PreparerImpression(s, DemandeImpression{ModeleFiche::complet, listes, std::nullopt});
}

PreparationImpression PreparerImpression(Session& s, const DemandeImpression& demande) {
    PreparationImpression p;
    // Emptying, filling and reading the tables all happen inside this one transaction.
    Transaction t(s.base);
    SupprimerLignes(s.base, 0, "PRINT", "", true);
    SupprimerLignes(s.base, 0, "EQPRT", "", true);
    DonneesFiche donnees;
    donnees.entete = RemplirPrint(s);
    const EnTeteFiche& entete = donnees.entete;
    // This return skips t.valider(). The caller gets the error and no documents.
    if (!entete.trouve) {
        p.erreur = "Personnage introuvable : " + std::to_string(s.PersoId);
        return p;
    }
    const int16_t niveau = entete.niveau;
    const bool jeu = demande.modele == ModeleFiche::jeu;
    // The last argument asks for the short spell lists: always for the play sheet, otherwise only
    // when option 6 is off.
    donnees.corps = RemplirEqprt(s, entete.armures, entete.bd, niveau, jeu || !s.Opt[6]);
    donnees.portrait = demande.portrait;
    const std::string& dossier = s.chemins.dossier;
    // On failure, document writes straight into p.erreur. The lists below are still prepared.
    if (auto d = document(s, jeu ? s.chemins.CheminJeuRpt : s.chemins.CheminRpt,
                          jeu ? TitreApercuJeu : TitreApercuFiche,
                          jeu ? FichierJeu(dossier, s.PersoId) : FichierFiche(dossier, s.PersoId),
                          std::move(donnees), p.erreur))
        p.documents.push_back(std::move(*d));
    if (demande.listes) {
        SupprimerLignes(s.base, 0, "EQPRT", "", true);
        ListesSorts(s, true, niveau);
        std::string erreur;
        // The lists get an empty DonneesFiche, so their play-sheet keys are built from empty
        // figures and no portrait.
        if (auto d = document(s, s.chemins.CheminListeRpt, TitreApercuListes,
                              FichierListes(dossier, s.PersoId), DonneesFiche{}, erreur))
            p.documents.push_back(std::move(*d));
        // Only one message is reported, and the sheet's error takes precedence over the lists'
        // error.
        if (p.erreur.empty()) p.erreur = erreur;
    }
    // The transaction is committed even when a template failed, since the tables were filled
    // either way.
    t.valider();
    return p;
}

std::vector<std::string> PreparerModeles(const std::string& dossier,
                                         const std::vector<std::string>& dossiersLivres) {
    std::vector<std::string> manquants;
    for (const char* nom : Modeles) {
        const fs::path cible = fs::path(dossier) / nom;
        std::error_code ec;
        // An existing target is never overwritten. An error while checking it reads as absent, so
        // a copy is attempted.
        if (fs::exists(cible, ec)) continue;
        bool copie = false;
        // Folders are tried in order, and only the first one that has the file is used. A failed
        // copy from it does not fall back to the next folder.
        for (const std::string& d : dossiersLivres) {
            const fs::path source = fs::path(d) / nom;
            if (!fs::exists(source, ec)) continue;
            copie = fs::copy_file(source, cible, ec) && !ec;
            break;
        }
        // The returned names are bare file names, not paths.
        if (!copie) manquants.push_back(nom);
    }
    return manquants;
}
