// Magic and special items: price and special text of the panel's choices.
#include "equipment/objet_magique.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/conversions.h"

namespace {

struct MontantsType {
    const char* nom;
    int niveauMax;
    std::array<int32_t, 10> montants;
};
constexpr MontantsType TypesObjets[] = {
    {"Parchemin runique", 10, {3, 10, 20, 30, 40, 60, 80, 100, 125, 150}},
    {"Potion", 10, {5, 15, 30, 45, 60, 90, 120, 150, 200, 225}},
    {"Objet quotidien", 10, {15, 50, 100, 150, 200, 300, 400, 500, 600, 750}},
    {"Baguette", 2, {10, 20}},
    {"Bâtonnet", 5, {40, 80, 120, 150, 200}},
    {"Bâton", 10, {100, 150, 200, 250, 300, 400, 500, 600, 700, 800}},
    {"Anneau", 10, {300, 450, 600, 750, 900, 1200, 1500, 1800, 2100, 2400}},
    {"Rien", 10, {}},
};

// Linear search by exact, case-sensitive name; nullptr for a type outside the table, which
// `NiveauMaxType` turns into 10 and `MontantSortsImplantes` into 0.
const MontantsType* montantsType(std::string_view type) {
    for (const MontantsType& t : TypesObjets)
        if (type == t.nom) return &t;
    return nullptr;
}

// Keeps `i` only when it indexes the table, else gives the fallback: with a table of 10 rows, 10
// or -1 both give `parDefaut`.
template <class Table>
int indexValide(const Table& table, int i, int parDefaut) {
    return i >= 0 && i < static_cast<int>(table.size()) ? i : parDefaut;
}

// Fer per Or: every Or amount of the tables is multiplied by this to join `prixBase`, which is
// already in Fer.
constexpr double OrEnFer = 100'000;

}  // namespace

int MultiplicateurTaille(std::string_view taille) {
    // Exact, case-sensitive match, so "Bâton" with a capital gives 0, and a 0 here cancels the
    // whole spell-bonus part of the price.
    constexpr std::pair<const char*, int> tailles[] = {
        {"bâton", 1}, {"bâtonnet", 2}, {"baguette", 3}, {"portable", 4}, {"anneau", 5}};
    for (const auto& [nom, m] : tailles)
        if (taille == nom) return m;
    return 0;
}

std::string TypeObjet(std::string_view categorie, std::string_view produit) {
    // Case-sensitive search for "Obj": a category without it, such as one containing only "Arm",
    // always gives "Objet quotidien".
    return categorie.find("Obj") != std::string_view::npos ? std::string(produit)
                                                           : "Objet quotidien";
}

int NiveauMaxType(std::string_view type) {
    const MontantsType* t = montantsType(type);
    return t ? t->niveauMax : 10;
}

int32_t MontantSortsImplantes(std::string_view type, int niveau) {
    const MontantsType* t = montantsType(type);
    if (!t || niveau <= 0) return 0;
    // Example: "Baguette" at level 7 is brought down to its maximum 2 and reads `montants[1]`, 20
    // Or.
    niveau = std::min(niveau, t->niveauMax);
    return t->montants[static_cast<size_t>(niveau - 1)];
}

bool CategorieSpeciale(std::string_view c) {
    // All three tests are case-sensitive substring or exact tests, so a category named with "obj"
    // in lower case is not special.
    return c.find("Obj") != std::string_view::npos || c.find("Arm") != std::string_view::npos ||
           c == "Accessoires";
}
bool CategorieAMetaux(std::string_view c) { return c.find("Arm") != std::string_view::npos; }
bool CategorieABonusSort(std::string_view c) { return c.find("Obj") == std::string_view::npos; }

ChoixMagiques ChoixValides(const ObjetMagique& objet, ChoixMagiques c) {
    // Without metals the metal is forced to Fer whatever the control says, so the price and bonus
    // read the ×1, +0 row.
    c.metal = objet.metaux ? indexValide(Metaux, c.metal, MetalFer) : MetalFer;
    c.poids = indexValide(PoidsObjets, c.poids, PoidsNormal);
    c.bonusSort = objet.bonusSort ? indexValide(BonusSorts, c.bonusSort, 0) : 0;
    // Runs after the bonus index is checked, so an out-of-range bonus, reset to 0, also clears the
    // profession tie and the realm.
    if (c.bonusSort == 0) {
        c.lieProfession = false;
        c.royaume = RoyaumeObjet::Essence;
    }
    c.affinite = indexValide(Affinites, c.affinite, 0);
    // Clamped to 0 up to the type's maximum, so a negative level becomes 0 and adds no implanted
    // spell.
    c.niveau = std::clamp(c.niveau, 0, NiveauMaxType(objet.type));
    return c;
}

// Example: base 1000 Fer, "Acier Doux I" (×5), weight Normal: 5000; Potion level 3: 30 × 100 000 ×
// 1 = 3 000 000; "Add+1" Essence untied on size "anneau": 50 × 100 000 × 1 × 5 = 25 000 000; total
// 28 005 000.
std::optional<int64_t> PrixObjetMagique(const ObjetMagique& objet, const ChoixMagiques& choix) {
    const ChoixMagiques c = ChoixValides(objet, choix);
    const double metal = objet.metaux ? Metaux[static_cast<size_t>(c.metal)].multiplicateur : 1;
    const double partObjet = static_cast<double>(objet.prixBase) * metal *
                             PoidsObjets[static_cast<size_t>(c.poids)].multiplicateur;
    const double implants = MontantSortsImplantes(objet.type, c.niveau) * OrEnFer *
                            Affinites[static_cast<size_t>(c.affinite)].multiplicateur;
    // Essence 1, the other two realms 2, doubled when tied to the profession, so the factor is 1,
    // 2 or 4.
    const int royaume = (c.royaume == RoyaumeObjet::Essence ? 1 : 2) * (c.lieProfession ? 2 : 1);
    const double bonus = BonusSorts[static_cast<size_t>(c.bonusSort)].montantOr * OrEnFer *
                         royaume * MultiplicateurTaille(objet.taille);
    const double total = partObjet + implants + bonus;
    // Written as a negated test so that a NaN total is refused as well as one above the 32-bit
    // maximum.
    if (!(total <= std::numeric_limits<int32_t>::max())) return std::nullopt;
    return CInt(total);
}

int16_t BonusObjetMetal(const ObjetMagique& objet, const ChoixMagiques& choix) {
    const ChoixMagiques c = ChoixValides(objet, choix);
    return objet.metaux ? Metaux[static_cast<size_t>(c.metal)].bonus : int16_t{0};
}

int16_t BonusObjetPoids(const ChoixMagiques& choix) {
    // Checks the weight index alone, with no object needed, so it agrees with the index
    // `ChoixValides` would keep.
    return PoidsObjets[static_cast<size_t>(indexValide(PoidsObjets, choix.poids, PoidsNormal))]
        .bonus;
}

double FacteurPoidsObjet(const ChoixMagiques& choix) {
    return PoidsObjets[static_cast<size_t>(indexValide(PoidsObjets, choix.poids, PoidsNormal))]
        .facteur;
}

std::string TexteObjetMagique(const ObjetMagique& objet, const ChoixMagiques& choix,
                              std::string_view profession) {
    const ChoixMagiques c = ChoixValides(objet, choix);
    std::string texte;
    // Joins pieces with a bare ",", adding it only once the text already holds something.
    auto ajouter = [&texte](const std::string& piece) {
        if (!texte.empty()) texte += ",";
        texte += piece;
    };
    // Fer is the start value and adds no piece; a metal chosen on an item without metals is
    // ignored as well.
    if (objet.metaux && c.metal != MetalFer)
        ajouter(std::string("Objet en ") + Metaux[static_cast<size_t>(c.metal)].nom);
    if (c.poids != PoidsNormal)
        ajouter(std::string(PoidsObjets[static_cast<size_t>(c.poids)].nom) + " du poids total");
    if (objet.bonusSort && c.bonusSort != 0) {
        std::string piece = BonusSorts[static_cast<size_t>(c.bonusSort)].nom;
        if (c.lieProfession) piece += " lié à la profession " + std::string(profession);
        constexpr const char* royaumes[] = {" lié au royaume de l'Essence",
                                            " lié au royaume du Mentalisme",
                                            " lié au royaume de la Théurgie"};
        // Indexes by the enum's value, so the order of this array must stay Essence, Mentalisme,
        // Théurgie.
        piece += royaumes[static_cast<int>(c.royaume)];
        ajouter(piece);
    }
    if (c.niveau != 0) {
        // The piece starts with a space, so after a comma it reads ", Potion Contenant…" and,
        // alone, the text begins with that space.
        std::string piece =
            " " + objet.type + " Contenant un sort de niveau " + std::to_string(c.niveau);
        if (c.affinite != 0)
            piece +=
                std::string(" d'affinité : ") + Affinites[static_cast<size_t>(c.affinite)].nom;
        ajouter(piece);
    }
    return texte;
}
