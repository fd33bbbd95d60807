// The fixed tables of the combat simulator.
#include "combat/regles_combat.h"

#include <array>
#include <initializer_list>

#include "core/conversions.h"
#include "core/texte.h"

namespace {

// One range row: every name in `noms` shares the same modifiers, and element d of `parDistance` is
// the modifier at distance d, so a distance past the end of the list is out of reach.
struct Portee {
    std::initializer_list<const char*> noms;
    std::initializer_list<int> parDistance;  // from distance 0
};

// Worked example: "Arc court" at distance 3 reads its fourth value, -40; at distance 6 its six
// values have no entry, so ModificateurPortee returns HorsDePortee. Only four bolts have a row,
// and all four share one.
const Portee portees[] = {
    {{"Eclair Choquant", "Eclair de Glace", "Eclair Foudroyant", "Eclair de Feu"},
     {35, 0, -25, -40, -55, -75}},
    {{"Arbalète légère"}, {15, 0, 0, -35, -35, -50, -50, -75}},
    {{"Arbalète lourde"}, {30, 0, 0, -25, -25, -40, -40, -55}},
    {{"Arc composite"}, {25, 0, 0, -35, -35, -60}},
    {{"Arc court"}, {10, 0, 0, -40, -40, -70}},
    {{"Arc long"}, {20, 0, 0, -30, -30, -40, -40, -50}},
    {{"Bolas"}, {0, 0, -20, -40}},
    {{"Dague de jet"}, {-10, -30}},
    {{"Fronde"}, {15, 0, -40, -65, -65}},
    {{"Hache de jet"}, {-15, -45}},
    {{"Shuriken"}, {0, -20}},
    {{"Javelot"}, {0, -20, -40}},
};

struct CodeCreature {
    const char* code;
    const char* table;
};

// The codes tableCreature compares after taking off any size prefix; the comparison is exact, so
// the name must already be in capitals.
constexpr CodeCreature codesCreatures[] = {
    {"MO", "Morsures"}, {"BE", "Pinces/Bec"},     {"BO", "Boutoir"}, {"CH", "Chute/Ecrasement"},
    {"CO", "Cornes"},   {"DA", "dard"},           {"GR", "Griffes"}, {"PI", "Piétinement"},
    {"SA", "Saisie"},   {"TP", "Petits animaux"},
};

// The size a prefix letter gives, 0 for a letter that is no size.
int taillePrefixe(char c) {
    switch (c) {
        case 'P':
            return 1;
        case 'M':
            return 2;
        case 'G':
            return 3;
        case 'E':
            return 4;
        default:
            return 0;
    }
}

// The creature table of a name in capitals ("GMO" → Morsures, size 3), if it is one.
std::optional<TableAttaque> tableCreature(const std::string& nom) {
    std::string code = nom;
    // A bare two-letter code is read at size 4; a three-letter name must start with P, M, G or E,
    // so "XMO" gives no table.
    int taille = 4;
    if (nom.size() == 3) {
        taille = taillePrefixe(nom[0]);
        if (taille == 0) return std::nullopt;
        code = nom.substr(1);
    } else if (nom.size() != 2) {
        return std::nullopt;
    }
    for (const CodeCreature& c : codesCreatures)
        if (code == c.code) return TableAttaque{c.table, taille};
    return std::nullopt;
}

struct Expansion {
    const char* code;
    std::initializer_list<const char*> critiques;
};

// Each multiple-critical code with the single criticals it expands to, in order; CritiquesDuCode
// only looks here for codes whose first letter comes after 'E'.
const Expansion expansions[] = {
    {"FP", {"EP", "CT"}},       {"FS", {"ES", "CS"}},       {"FQ", {"EP", "CQ"}},
    {"FB", {"EQ", "CK"}},       {"FK", {"EK", "CK"}},       {"FF", {"EI", "AF"}},
    {"GF", {"EI", "CF"}},       {"FE", {"EE", "AI"}},       {"GE", {"EE", "BI"}},
    {"HE", {"EE", "CI", "AC"}}, {"IE", {"EE", "DI", "BC"}}, {"JE", {"EE", "DI", "CC"}},
};

struct TablesGenre {
    char genre;
    const char* classes[3];
};

constexpr const char* grandes = "Grandes Créatures";
constexpr const char* tresGrandes = "Très Grandes Créatures";
constexpr const char* magGrandes = "Mag Grandes Créatures";
constexpr const char* magTresGrandes = "Mag Très Grandes Créatures";

// Element 0 of `classes` is the table for a normal target, 1 for a large one and 2 for a very
// large one; the empty strings of 'S' make TableCritique return "" for large targets.
constexpr TablesGenre tablesCritiques[] = {
    {'P', {"Perforation", grandes, tresGrandes}},
    {'K', {"Contusion", grandes, tresGrandes}},
    {'T', {"Taille", grandes, tresGrandes}},
    {'S', {"Saisie", "", ""}},
    {'F', {"frappe Arts/martiaux", grandes, tresGrandes}},
    {'A', {"Projection Arts/martiaux", grandes, tresGrandes}},
    {'M', {"Petits Animaux", grandes, tresGrandes}},
    {'Q', {"Desequilibre", grandes, tresGrandes}},
    {'E', {"Electricité", magGrandes, magTresGrandes}},
    {'C', {"Chaleur", magGrandes, magTresGrandes}},
    {'I', {"Impact", magGrandes, magTresGrandes}},
};

}  // namespace

int ModificateurPortee(std::string_view attaque, int distance) {
    const std::string nom = Trim(attaque);
    for (const Portee& p : portees) {
        for (const char* n : p.noms) {
            // The first row holding the name decides: once the name is found, the search ends
            // whether or not the distance is in range.
            if (!EgauxSansCasse(nom, n)) continue;
            if (distance < 0 || distance >= static_cast<int>(p.parDistance.size()))
                return HorsDePortee;
            // An initializer_list has no operator[], so the value is read through begin(); the
            // bounds check above keeps the index inside the list.
            return p.parDistance.begin()[distance];
        }
    }
    // A name absent from the table reaches only at distance 0, with no modifier.
    return distance == 0 ? 0 : HorsDePortee;
}

TableAttaque TableEtTaille(std::string_view attaque) {
    const std::string nom = Majuscules(Trim(attaque));
    if (nom == "AMF") return {"Frappe Arts/martiaux", 4};
    if (nom == "AMPB") return {"Projections Arts/martiaux", 4};
    // "RO" has two letters but is not in codesCreatures, so it needs its own case before the
    // creature lookup.
    if (nom == "RO") return {"Chute/Ecrasement", 3};
    if (auto t = tableCreature(nom)) return *t;
    // The fallback keeps the name's own letter case; the capitals in `nom` serve only to match the
    // codes.
    return {Trim(attaque), 4};
}

int PlafondJet(int taille) {
    switch (taille) {
        case 1:
            return 105;
        case 2:
            return 120;
        case 3:
            return 135;
        case 4:
            return 150;
        default:
            return 0;
    }
}

const std::vector<std::string>& NomsEclairs() {
    static const std::vector<std::string> noms = {
        "Eclair Choquant",    "Eclair de Feu",    "Eclair de Glace", "Eclair d Eau",
        "Eclair Foudroyant",  "Eclair de Metal",  "Eclair Lunaire",  "Eclair Noir",
        "Eclair de Feu Noir", "Eclair de Néther", "Eclair de Plasma"};
    return noms;
}

std::optional<int> CategorieSansArme(std::string_view attaque) {
    const std::string nom = Majuscules(Trim(attaque));
    // Here tableCreature serves only as a test: every creature code is category 6, whatever its
    // size prefix.
    if (nom == "AMF" || nom == "AMPB" || tableCreature(nom)) return 6;
    if (nom == "RO") return 5;
    // Every bolt a character can learn is a bolt, not only the four the range table knows:
    // an unknown category would stop the fight with a message at every initiative roll.
    for (const std::string& eclair : NomsEclairs())
        if (EgauxSansCasse(nom, eclair)) return 7;
    return std::nullopt;
}

std::string TableCritique(char genre, int classe) {
    if (classe < 0 || classe > 2) classe = 0;
    for (const TablesGenre& t : tablesCritiques)
        if (t.genre == genre) return t.classes[classe];
    return "";
}

std::vector<std::string> CritiquesDuCode(std::string_view code) {
    // A code whose first letter is 'E' or earlier is returned unchanged without a table lookup; an
    // empty code gives a list holding one empty string.
    if (code.empty() || code[0] <= 'E') return {std::string(code)};
    for (const Expansion& e : expansions)
        if (code == e.code) return {e.critiques.begin(), e.critiques.end()};
    return {};
}

Coup LireCase(std::string_view cellule) {
    const std::string texte = Trim(cellule);
    if (texte.empty()) return {};
    // When the whole text reads as a number, the cell holds hits and no critical.
    if (const auto n = LireNombre(texte)) return {static_cast<int>(CInt(*n)), ""};
    // The last two characters are the critical code: "9CP" splits at 1 into "9" and "CP". A
    // one-character text gives a cut of 0, so the whole text becomes the code and the hits are
    // read from an empty prefix.
    const size_t coupure = texte.size() >= 2 ? texte.size() - 2 : 0;
    return {static_cast<int>(CInt(Val(texte.substr(0, coupure)))),
            Majuscules(texte.substr(coupure))};
}
