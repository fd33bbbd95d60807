// Magic and special items: the metals, weights, spell bonuses, affinities and implanted-spell
// amounts a bought item can take, its price and its special text. The panel `Pnl_ObjMag` of
// `Frm_equ` keeps the choices as indexes into these tables; nothing is read back from a label.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Metal {
    const char* nom;
    double multiplicateur;
    int16_t bonus;  // BonusObjet
};
inline constexpr std::array<Metal, 15> Metaux = {{
    {"Pierre -50", 0.1, -50},
    {"Bois -30", 0.1, -30},
    {"Os -20", 0.25, -20},
    {"Bronze -10", 0.5, -10},
    {"Fer 0", 1, 0},
    {"Acier Doux I +5", 5, 5},
    {"Acier Dur II +10", 20, 10},
    {"Alliage Blanc +15", 100, 15},
    {"Alliage Noir +20", 500, 20},
    {"Fer Enchanté +5 Mag", 10, 5},
    {"Acier Enchanté I +10 Mag", 40, 10},
    {"Acier Enchanté II +15 Mag", 200, 15},
    {"Alliage de Mithril +20 Mag", 1000, 20},
    {"Laen +25 Mag", 5000, 25},
    {"Eog +30 Mag", 10000, 30},
}};
inline constexpr int MetalFer = 4;

struct PoidsObjet {
    const char* nom;
    double multiplicateur;
    double facteur;  // FacteurPoids: times the catalogue weight
    int16_t bonus;   // BonusPoids
};
inline constexpr std::array<PoidsObjet, 10> PoidsObjets = {{
    {"5%", 500, 0.05, 0},
    {"20%", 100, 0.2, 0},
    {"40%", 20, 0.4, 0},
    {"60%", 8, 0.6, 0},
    {"80%", 4, 0.8, 0},
    {"95%", 1.5, 0.95, 0},
    {"Normal", 1, 1, 0},
    {"120% (+5)", 2, 1.2, 5},
    {"140% (+10)", 5, 1.4, 10},
    {"160% (+15)", 10, 1.6, 15},
}};
inline constexpr int PoidsNormal = 6;

struct BonusSort {
    const char* nom;
    int32_t montantOr;
};
inline constexpr std::array<BonusSort, 11> BonusSorts = {{
    {"Normal", 0},
    {"Add+1", 50},
    {"Add+2", 100},
    {"Add+3", 200},
    {"Add+4", 400},
    {"Add+5", 800},
    {"Add+6", 2000},
    {"Mult x2", 200},
    {"Mult x3", 400},
    {"Mult x4", 800},
    {"Mult x5", 2000},
}};

struct Affinite {
    const char* nom;
    int32_t multiplicateur;
};
inline constexpr std::array<Affinite, 8> Affinites = {{
    {"Normal", 1},
    {"Empathie", 2},
    {"Faible Intelligence", 5},
    {"Intelligence Moyenne", 20},
    {"Grande Intelligence", 50},
    {"Très grande Intelligence", 200},
    {"Sorts de Théurgie", 2},
    {"Sorts du mentalisme", 2},
}};

// Realm options, in the order of `Opt_Roy`.
enum class RoyaumeObjet { Essence = 0, Mentalisme = 1, Theurgie = 2 };

// The size multiplier of a catalogue size: "bâton" 1, "bâtonnet" 2, "baguette" 3, "portable" 4,
// "anneau" 5, compared exactly; 0 for any other text.
int MultiplicateurTaille(std::string_view taille);
// The object type: the product's name in a category containing "Obj", else "Objet quotidien".
std::string TypeObjet(std::string_view categorie, std::string_view produit);
// The highest spell level of a type: 2 for "Baguette", 5 for "Bâtonnet", 10 otherwise.
int NiveauMaxType(std::string_view type);
// The implanted-spell amount in Or of a type at `niveau` (0 gives 0; a level above the type's
// maximum counts as the maximum). A type outside the table costs 0.
int32_t MontantSortsImplantes(std::string_view type, int niveau);

// Whether a category takes magic items ("Obj" or "Arm" in its name, case kept, or "Accessoires"),
// offers metals ("Arm") and offers spell bonuses (no "Obj").
bool CategorieSpeciale(std::string_view categorie);
bool CategorieAMetaux(std::string_view categorie);
bool CategorieABonusSort(std::string_view categorie);

// The item being made: what the catalogue and the category fix.
struct ObjetMagique {
    int64_t prixBase = 0;  // Fer, at the chosen place
    bool metaux = false;
    bool bonusSort = false;
    std::string type;
    std::string taille;
};

// The player's choices, as indexes into the tables above. A default value is the panel's start.
struct ChoixMagiques {
    int metal = MetalFer;  // ignored without metals
    int poids = PoidsNormal;
    int bonusSort = 0;
    bool lieProfession = false;
    RoyaumeObjet royaume = RoyaumeObjet::Essence;
    int affinite = 0;
    int niveau = 0;
    bool operator==(const ChoixMagiques&) const = default;
};

// The choices with the level brought within the type's maximum and table indexes checked; an
// index out of its table becomes the start value.
ChoixMagiques ChoixValides(const ObjetMagique& objet, ChoixMagiques choix);

// The price in Fer: base × metal × weight + implanted Or × 100 000 × affinity + spell-bonus Or ×
// 100 000 × realm (1, or 2 for Mentalisme and Théurgie, doubled when tied to the profession) ×
// size, rounded half to even. Nothing when the total leaves the 32-bit range (no purse holds it).
std::optional<int64_t> PrixObjetMagique(const ObjetMagique& objet, const ChoixMagiques& choix);

// The item's bonus (metal + weight) and its weight factor.
int16_t BonusObjetMetal(const ObjetMagique& objet, const ChoixMagiques& choix);
int16_t BonusObjetPoids(const ChoixMagiques& choix);
double FacteurPoidsObjet(const ChoixMagiques& choix);

// The special text of the choices, pieces joined by "," with no space: the metal, the weight, the
// spell bonus with its profession and realm, the implanted spell with its affinity. Empty when
// every choice is at its start value.
std::string TexteObjetMagique(const ObjetMagique& objet, const ChoixMagiques& choix,
                              std::string_view profession);
