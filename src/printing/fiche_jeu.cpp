// The play sheet's keys.
#include "printing/fiche_jeu.h"

#include <algorithm>

#include "core/conversions.h"
#include "core/texte.h"

using kainjow::mustache::data;

namespace {

// Fills a mustache data tree with the play sheet's keys. AjouterClesJeu calls one helper per block
// of the sheet; each reads the header or body figures of a DonneesFiche and sets strings, booleans
// and lists of maps on the same root. Figures go in as text, and most lists have an avec_ flag
// beside them so a template can test for emptiness. The exported rules turn counts into ticked
// boxes, skills into balanced columns, and a portrait's sides into a frame size. The constants
// below are the empty and ticked box glyphs and the dash printed for a weapon with no skill.
const char* const CaseVide = "☐";
const char* const CaseCochee = "☒";
const char* const SansCompetence = "—";

// Every figure is set as its decimal text, so a template prints it as it is.
std::string n(int64_t v) { return std::to_string(v); }

// "1,5": kilograms with two decimals at most.
std::string kilos(double x) { return Format(x, "#0.##"); }

// push_back adds only to a list-typed value, which a default-constructed data is not.
data liste() { return data{data::type::list}; }

// Each string of up to ten boxes goes in its own map under "groupe"; the list is empty when
// GroupesDeCases returns nothing.
data casesDe(int total, int perdus) {
    data groupes = liste();
    for (const std::string& g : GroupesDeCases(total, perdus)) {
        data d;
        d.set("groupe", g);
        groupes.push_back(d);
    }
    return groupes;
}

// The items of `elements` in rows of `parRangee`, each row's items under `cle`.
data rangees(const std::vector<data>& elements, size_t parRangee, const std::string& cle) {
    // Example: 5 items in rows of 3 give items 0–2, then 3–4; the min keeps the last row short.
    // parRangee must be above 0, or i never advances.
    data r = liste();
    for (size_t i = 0; i < elements.size(); i += parRangee) {
        data items = liste();
        for (size_t k = i; k < std::min(elements.size(), i + parRangee); ++k)
            items.push_back(elements[k]);
        data d;
        d.set(cle, items);
        r.push_back(d);
    }
    return r;
}

void caracteristiques(data& racine, const EnTeteFiche& e) {
    data caracs = liste();
    // e.caracs is read at each index of CaracteristiquesFiche, so it must hold at least that many
    // entries.
    for (size_t i = 0; i < CaracteristiquesFiche.size(); ++i) {
        const ValeursCarac& v = e.caracs[i];
        data d;
        d.set("nom", CaracteristiquesFiche[i].nom);
        d.set("abreviation", CaracteristiquesFiche[i].abreviation);
        d.set("temporaire", n(v.temporaire));
        d.set("potentiel", n(v.potentiel));
        // Only the bonus goes through VersInt16 and FormatBonus; temporaire and potentiel are
        // printed as plain numbers.
        d.set("bonus", FormatBonus(VersInt16(v.total)));
        caracs.push_back(d);
    }
    racine.set("caracs", caracs);
}

void points(data& racine, const EnTeteFiche& e) {
    racine.set("pdc", n(e.pdc));
    racine.set("pdc_max", n(e.pdcm));
    racine.set("pp_max", n(e.pp));
    // Lost points are pdcm - pdc, ticked from the end: pdcm 12 and pdc 9 give 9 empty boxes, then
    // 3 ticked. GroupesDeCases clamps the count, so pdc above pdcm ticks none and a negative pdc
    // ticks all.
    const int pdcm = e.pdcm;
    racine.set("cases_pdc", casesDe(pdcm, pdcm - e.pdc));
    // The flag comes from a call with nothing lost, so it is false exactly when no boxes are
    // drawn: a total of 0 or less, or above CasesMax.
    racine.set("avec_cases_pdc", data(!GroupesDeCases(pdcm, 0).empty()));
    racine.set("cases_pp", casesDe(e.pp, 0));
    racine.set("avec_cases_pp", data(!GroupesDeCases(e.pp, 0).empty()));
}

void armes(data& racine, const CorpsFiche& c) {
    data armes = liste();
    for (const ArmeFiche& a : c.armes) {
        // A negative index means the weapon has no skill, and rangs and total show the dash; any
        // other index must lie within competences.
        const CompetenceFiche* comp =
            a.competence >= 0 ? &c.competences[static_cast<size_t>(a.competence)] : nullptr;
        data d;
        d.set("nom", a.nom);
        d.set("categorie", a.categorie);
        d.set("rangs", comp ? n(comp->rangs) : SansCompetence);
        d.set("total", comp ? n(comp->total) : SansCompetence);
        d.set("possedee", data(a.possedee));
        armes.push_back(d);
    }
    racine.set("armes", armes);
    racine.set("avec_armes", data(!c.armes.empty()));
    data eclairs = liste();
    for (const SortDirigeFiche& e : c.sortsDiriges) {
        data d;
        d.set("nom", e.nom);
        d.set("rangs", n(e.rangs));
        d.set("total", n(e.total));
        eclairs.push_back(d);
    }
    racine.set("eclairs", eclairs);
    racine.set("avec_eclairs", data(!c.sortsDiriges.empty()));
}

void defense(data& racine, const CorpsFiche& c) {
    data armures = liste();
    for (size_t i = 0; i < c.armures.size(); ++i) {
        data d;
        d.set("nom", c.armures[i].nom);
        d.set("bd", n(c.armures[i].bd));
        d.set("manoeuvre", n(c.armures[i].manoeuvre));
        // Only the first armour in the list gets portee true.
        d.set("portee", data(i == 0));
        armures.push_back(d);
    }
    racine.set("armures_jeu", armures);
    racine.set("avec_armures_jeu", data(!c.armures.empty()));
    // Every skill is scanned, and the total of the last one whose lib matches under EgauxSansCasse
    // is kept; with no match the key is an empty string.
    std::string adrenale;
    for (const CompetenceFiche& comp : c.competences)
        if (EgauxSansCasse(comp.lib, "Défense adrènale")) adrenale = n(comp.total);
    racine.set("defense_adrenale", adrenale);
}

void competences(data& racine, const CorpsFiche& c) {
    std::vector<const CompetenceFiche*> listees;
    int omises = 0, masquees = 0;
    for (const CompetenceFiche& comp : c.competences) {
        // Weapon skills never reach the columns. One counts as omitted only when no weapon's index
        // points at this very skill, compared by address.
        if (comp.typ == "arm") {
            // The weapons block shows the trained ones.
            const bool dansArmes = std::any_of(c.armes.begin(), c.armes.end(), [&](const auto& a) {
                return a.competence >= 0 && &c.competences[static_cast<size_t>(a.competence)] ==
                                                &comp;
            });
            if (!dansArmes) ++omises;
            continue;
        }
        // Other skills are counted as omitted when not developed, counted as hidden when developed
        // but not imprimee, and listed in their input order otherwise.
        if (!CompetenceDeveloppee(comp))
            ++omises;
        else if (!comp.imprimee)
            ++masquees;
        else
            listees.push_back(&comp);
    }
    data colonnes = liste();
    for (const std::vector<EntreeColonne>& colonne : DeuxColonnes(listees)) {
        data entrees = liste();
        for (const EntreeColonne& e : colonne) {
            // e.competence indexes listees, the vector given to DeuxColonnes, not c.competences;
            // headings carry -1 and get an empty lib, rangs and total.
            const CompetenceFiche* comp =
                e.competence >= 0 ? listees[static_cast<size_t>(e.competence)] : nullptr;
            data d;
            d.set("est_categorie", data(e.categorie));
            d.set("suite", data(e.suite));
            // On a heading this is the category's name; on a skill row nom is empty.
            d.set("categorie", e.nom);
            d.set("lib", comp ? comp->lib : std::string());
            d.set("rangs", comp ? n(comp->rangs) : std::string());
            d.set("total", comp ? n(comp->total) : std::string());
            entrees.push_back(d);
        }
        data d;
        d.set("entrees", entrees);
        colonnes.push_back(d);
    }
    racine.set("colonnes_competences", colonnes);
    racine.set("avec_competences", data(!listees.empty()));
    racine.set("competences_omises", n(omises));
    racine.set("avec_omises", data(omises > 0));
    racine.set("competences_masquees", n(masquees));
    racine.set("avec_masquees", data(masquees > 0));
}

void magieEtLangues(data& racine, const DonneesFiche& f) {
    data listes = liste();
    for (const ListeFiche& l : f.corps.listes) {
        data d;
        d.set("nom", l.nom);
        d.set("portion", l.portion);
        d.set("niveau", n(l.niveau));
        d.set("genre", l.genre);
        listes.push_back(d);
    }
    racine.set("listes_sorts", listes);
    racine.set("avec_listes_sorts", data(!f.corps.listes.empty()));
    std::vector<data> langues;
    for (const auto& l : f.langues) langues.push_back(DonneesLangue(l));
    // The languages become maps of nom, parle and ecrit, cut into rows of three.
    racine.set("rangees_langues", rangees(langues, 3, "langues"));
}

void equipement(data& racine, const CorpsFiche& c) {
    std::vector<data> objets;
    // The same maps go both into the flat objets list and, two to a row, into rangees_objets, so a
    // template can use either layout.
    data tous = liste();
    for (const ObjetFiche& o : c.objets) {
        data d;
        d.set("produit", o.produit);
        d.set("quantite", o.quantite);
        d.set("special", o.special);
        d.set("avec_special", data(!o.special.empty()));
        d.set("poids", kilos(o.poids));
        objets.push_back(d);
        tous.push_back(d);
    }
    racine.set("objets", tous);
    racine.set("rangees_objets", rangees(objets, 2, "objets"));
    racine.set("avec_objets", data(!objets.empty()));
    const Charges& ch = c.charges;
    racine.set("charge", kilos(ch.ChargePerso));
    racine.set("charge_max", kilos(ch.ChargeMaxPerso));
    // The comparison uses the unrounded kilograms, not the printed ones.
    racine.set("surcharge", data(ch.ChargePerso > ch.ChargeMaxPerso));
    racine.set("transport", kilos(ch.ChargeTransport));
    racine.set("transport_max", kilos(ch.CapaciteTransport));
    // The transport figures are always set; only their flag is false when the capacity is 0 or
    // less.
    racine.set("avec_transport", data(ch.CapaciteTransport > 0));
}

void portrait(data& racine, const std::optional<PortraitFiche>& p) {
    // No portrait gives 0 × 0. AjusterAuCadre also returns 0 × 0 for any side of 0 or less, and at
    // least 1 otherwise, so l > 0 marks a portrait that can be drawn.
    const auto [l, h] = p ? AjusterAuCadre(p->largeur, p->hauteur, LargeurCadrePortrait,
                                           HauteurCadrePortrait)
                          : std::pair<int, int>{0, 0};
    racine.set("avec_portrait", data(l > 0));
    racine.set("portrait_largeur", n(l));
    racine.set("portrait_hauteur", n(h));
}

}  // namespace

data DonneesLangue(const std::array<std::string, 3>& langue) {
    data d;
    d.set("nom", langue[0]);
    d.set("parle", langue[1]);
    d.set("ecrit", langue[2]);
    return d;
}

std::vector<std::string> GroupesDeCases(int total, int perdus) {
    std::vector<std::string> groupes;
    // Either limit gives an empty vector, which the avec_cases_ flags read as no boxes.
    if (total <= 0 || total > CasesMax) return groupes;
    perdus = std::clamp(perdus, 0, total);
    for (int i = 0; i < total; ++i) {
        // A new string starts at every tenth box: a total of 25 gives groups of 10, 10 and 5.
        if (i % 10 == 0) groupes.emplace_back();
        // The first total - perdus boxes are empty, so the ticked ones always end the last group.
        groupes.back() += i < total - perdus ? CaseVide : CaseCochee;
    }
    return groupes;
}

std::array<std::vector<EntreeColonne>, 2> DeuxColonnes(
    const std::vector<const CompetenceFiche*>& competences) {
    std::vector<EntreeColonne> lignes;
    for (size_t i = 0; i < competences.size(); ++i) {
        // A heading goes before the first skill and wherever the category differs from the one
        // before, so a category that comes back after another gets a second heading.
        if (i == 0 || competences[i]->categorie != competences[i - 1]->categorie)
            lignes.push_back({true, false, competences[i]->categorie, -1});
        lignes.push_back({false, false, {}, static_cast<int>(i)});
    }
    // The cut rounds up: 7 lines put 4 in the first column and 3 in the second; no lines give an
    // empty pair.
    size_t coupe = (lignes.size() + 1) / 2;
    // A heading never ends the first column: its first skill goes with it.
    if (coupe > 0 && lignes[coupe - 1].categorie) ++coupe;
    std::array<std::vector<EntreeColonne>, 2> colonnes;
    colonnes[0].assign(lignes.begin(), lignes.begin() + static_cast<std::ptrdiff_t>(coupe));
    // Lines H1 a b H2 c d e cut at 4 land on H2, move to 5, and the second column becomes H2
    // (suite), d, e. A cut that lands on a skill only repeats that skill's heading.
    if (coupe < lignes.size() && !lignes[coupe].categorie) {
        // The category goes on: its heading again, marked.
        const size_t i = static_cast<size_t>(lignes[coupe].competence);
        colonnes[1].push_back({true, true, competences[i]->categorie, -1});
    }
    colonnes[1].insert(colonnes[1].end(), lignes.begin() + static_cast<std::ptrdiff_t>(coupe),
                       lignes.end());
    return colonnes;
}

std::pair<int, int> AjusterAuCadre(int largeur, int hauteur, int cadreL, int cadreH) {
    if (largeur <= 0 || hauteur <= 0 || cadreL <= 0 || cadreH <= 0) return {0, 0};
    // Compared in 64 bits: the sides of a large image multiplied overflow 32.
    if (static_cast<int64_t>(largeur) * cadreH >= static_cast<int64_t>(hauteur) * cadreL) {
        const int64_t h = static_cast<int64_t>(hauteur) * cadreL / largeur;
        return {cadreL, static_cast<int>(std::max<int64_t>(h, 1))};
    }
    // Otherwise the height fills: 300×600 in 200×200 gives 100×200. The max keeps a very thin
    // image at 1.
    const int64_t l = static_cast<int64_t>(largeur) * cadreH / hauteur;
    return {static_cast<int>(std::max<int64_t>(l, 1)), cadreH};
}

void AjouterClesJeu(data& racine, const DonneesFiche& f) {
    // Only this key reads a field of the fill by name; each helper below sets keys that no other
    // helper sets.
    racine.set("avec_royaume", data(!f.champ("royaume").empty()));
    caracteristiques(racine, f.entete);
    points(racine, f.entete);
    armes(racine, f.corps);
    defense(racine, f.corps);
    competences(racine, f.corps);
    magieEtLangues(racine, f);
    equipement(racine, f.corps);
    portrait(racine, f.portrait);
}
