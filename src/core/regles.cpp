// Conversion tables and derived figures.
#include "core/regles.h"

#include <array>
#include <vector>

#include "core/conversions.h"
#include "core/hasard.h"
#include "core/perso.h"
#include "core/texte.h"

namespace {

// One band of a step table: a value belongs to the first band, in array order, whose `jusqua` is
// at least the value, so each table lists its bands by increasing upper bound.
struct Palier {
    int jusqua;  // last value of the band
    double resultat;
};

// Linear scan that returns the result of the first band covering `valeur`; any value below the
// first bound falls in the first band, and only a value above the last bound gets `auDela`.
// Example: 50 in `bonusGrossier` passes 1, 2, 4, 9 and 24, then stops at 74 and gives 0.
template <size_t N>
double chercher(const std::array<Palier, N>& table, int valeur, double auDela) {
    for (const Palier& p : table)
        if (valeur <= p.jusqua) return p.resultat;
    return auDela;
}

// Covers values up to 99 only, because `BonusCaracteristique` handles 100 and above with a formula
// before it reaches this table.
constexpr std::array<Palier, 10> bonusGrossier{{{1, -25},
                                                {2, -20},
                                                {4, -15},
                                                {9, -10},
                                                {24, -5},
                                                {74, 0},
                                                {89, 5},
                                                {94, 10},
                                                {97, 15},
                                                {99, 20}}};

// Covers values up to 118; 119 and above are handled by the caller before the lookup.
constexpr std::array<Palier, 59> bonusFin{
    {{1, -25},  {2, -23},  {3, -21},  {4, -19},  {5, -17},  {6, -15},  {7, -14},  {8, -13},
     {9, -12},  {10, -11}, {11, -10}, {15, -9},  {18, -8},  {21, -7},  {24, -6},  {27, -5},
     {30, -4},  {32, -3},  {36, -2},  {40, -1},  {59, 0},   {63, 1},   {67, 2},   {71, 3},
     {74, 4},   {77, 5},   {80, 6},   {83, 7},   {86, 8},   {89, 9},   {90, 10},  {91, 11},
     {92, 12},  {93, 13},  {94, 14},  {95, 15},  {96, 17},  {97, 19},  {98, 21},  {99, 23},
     {100, 25}, {101, 30}, {102, 35}, {103, 40}, {104, 45}, {105, 49}, {106, 53}, {107, 57},
     {108, 61}, {109, 65}, {110, 68}, {111, 71}, {112, 74}, {113, 77}, {114, 80}, {115, 82},
     {116, 84}, {117, 86}, {118, 88}}};

// The last bound of 32767 catches every int16 value, so the fallback of 11 only applies to larger
// ints.
constexpr std::array<Palier, 11> pointsGrossiers{{{4, 1},
                                                  {14, 2},
                                                  {24, 3},
                                                  {39, 4},
                                                  {59, 5},
                                                  {74, 6},
                                                  {84, 7},
                                                  {94, 8},
                                                  {99, 9},
                                                  {101, 10},
                                                  {32767, 11}}};

constexpr std::array<Palier, 42> pointsFins{
    {{1, 1},    {2, 1.3},  {3, 1.6},  {4, 1.8},  {5, 2},    {6, 2.2},  {7, 2.4},
     {8, 2.6},  {9, 2.7},  {10, 2.8}, {11, 2.9}, {15, 3},   {18, 3.3}, {21, 3.6},
     {24, 3.8}, {27, 4},   {30, 4.3}, {32, 4.6}, {36, 4.8}, {40, 5},   {59, 5.5},
     {63, 6},   {67, 6.3}, {71, 6.6}, {74, 6.8}, {77, 7},   {80, 7.4}, {83, 7.7},
     {86, 8},   {89, 8.2}, {90, 8.4}, {91, 8.6}, {92, 8.7}, {93, 8.8}, {94, 8.9},
     {95, 9},   {96, 9.2}, {97, 9.4}, {98, 9.6}, {99, 9.8}, {100, 10}, {32767, 11}}};

}  // namespace

// Coarse values of 100 and above follow 5 per point: 100 gives 25 and 101 gives 30. Fine values
// continue past the table at one per point: 118 gives 88, 119 gives 90 and 120 gives 91.
int16_t BonusCaracteristique(int valeur, bool fine) {
    if (!fine) {
        if (valeur >= 100) return VersInt16(5LL * valeur - 475);
        return static_cast<int16_t>(chercher(bonusGrossier, valeur, 0));
    }
    if (valeur == 119) return 90;
    if (valeur >= 120) return VersInt16(valeur - 29LL);
    return static_cast<int16_t>(chercher(bonusFin, valeur, 90));
}

double PointsDevCarac(int valeur, bool fine) {
    return fine ? chercher(pointsFins, valeur, 11) : chercher(pointsGrossiers, valeur, 11);
}

// Negative ranks cost 5 each, so −2 gives −10, while exactly 0 ranks gives −25. The slope falls
// from 5 per rank up to 10, to 2 up to 20 (11 gives 52), to 1 up to 25, then to half a rank,
// rounded by `CInt` (27 gives 1 + 75 = 76).
int16_t BonusRangs(int rangs) {
    if (rangs < 0) return VersInt16(5LL * rangs);
    if (rangs == 0) return -25;
    if (rangs <= 10) return static_cast<int16_t>(5 * rangs);
    if (rangs <= 20) return static_cast<int16_t>(2 * rangs + 30);
    if (rangs <= 25) return static_cast<int16_t>(rangs + 50);
    return VersInt16(CInt((rangs - 25) * 0.5) + 75);
}

// Past level 20 the bonus stays at 20 × v, except that a per-level value of 3 still gains one a
// level. With v = 3 at level 23 this gives 60 + 3 = 63; with v = 2 at level 23 it gives 40.
int16_t BonusNiveauValeur(int v, int niveau) {
    if (niveau > 20) return VersInt16(20LL * v + (v == 3 ? niveau - 20 : 0));
    return VersInt16(static_cast<int64_t>(niveau) * v);
}

// Reads the profession from the persos row rather than from `ProfCourante`, and uses `categorie`
// as a column name of `bonus niv`. It gives 0 when the profession has no row or the category has
// no column.
int16_t BonusNiveau(Session& s, std::string_view categorie, int niveau) {
    std::string profession = LirePerso(s, "profession").texte();
    Recordset rs = s.base.ouvrirRegles("select * from [bonus niv] where type = ?", {Valeur(profession)});
    if (!rs.valide() || rs.fin() || !rs.aChamp(categorie)) return 0;
    return BonusNiveauValeur(static_cast<int>(rs.champ(categorie).entier()), niveau);
}

// Any armour type not listed takes nothing off.
int16_t MalusArmureBD(int typeArmure) {
    switch (typeArmure) {
        case 10:
        case 13:
            return 5;
        case 7:
        case 14:
        case 17:
            return 10;
        case 8:
        case 11:
        case 12:
            return 15;
        case 15:
        case 16:
        case 18:
            return 20;
        case 19:
            return 30;
        case 20:
            return 40;
        default:
            return 0;
    }
}

Valeur CoutPartie(std::string_view texte, int partie) {
    size_t barre = texte.find('/');
    if (barre != std::string_view::npos) {
        if (partie == 1) return Valeur(texte.substr(0, barre));
        std::string_view apres = texte.substr(barre + 1);
        if (Trim(apres) == "*") return Valeur(200);
        return Valeur(apres);
    }
    if (partie == 1) return Valeur(ValZero(texte));
    return Valeur(400);
}

// Passes none when the character has no "Défense adrènale" row or the read fails.
int16_t BonusDefensif(Session& s) {
    Recordset rs = s.base.ouvrir("select * from carac where lib = ? and aut = ?",
                                 {Valeur("Défense adrènale"), Valeur(s.PersoId)});
    std::optional<int> dm;
    if (rs.valide() && !rs.fin()) dm = static_cast<int>(rs.champ("DM").entier());
    return BonusDefensif(s, dm);
}

// The race's field 7, `sperp` and the characteristic bonus of `rapt` count only when all three are
// numeric; otherwise that part is 0. The ranks bonus is floored at 0, so zero ranks (−25) take
// nothing off. Example with the coarse table: race 5, sperp 0, rapt 90 (band 94, so 10) and DM 3
// (15) give 30.
int16_t BonusDefensif(Session& s, std::optional<int> dmDefenseAdrenale) {
    Valeur rapt = LirePerso(s, "rapt");
    Valeur sperp = LirePerso(s, "sperp");
    Valeur race = ChampRace(s, s.RaceCourante, 7);
    int64_t somme = 0;
    if (rapt.estNumerique() && sperp.estNumerique() && race.estNumerique())
        somme = race.entier() + sperp.entier() +
                BonusCaracteristique(s, static_cast<int>(rapt.entier()));
    int64_t rangs = 0;
    if (dmDefenseAdrenale) rangs = PlusGrand<int64_t>(0, BonusRangs(*dmDefenseAdrenale));
    return VersInt16(somme + rangs);
}

// Builds all five names on every call.
std::string ArmeMoinsChere(Session& s, int rang) {
    if (rang < 0 || rang >= 5) return {};
    return ArmesMoinsCheres(s)[static_cast<size_t>(rang)];
}

// Keeps five slots ordered by the numeric first part of the cost, which can differ from the
// query's text order. The slots start as unnamed placeholders costing 100 to 104, so weapons
// costing under 100 take the leading ranks. Example: weapons costing 2 and 3 fill ranks 0 and 1,
// and ranks 2 to 4 stay empty.
std::array<std::string, 5> ArmesMoinsCheres(Session& s) {
    struct Case {
        int64_t cout;
        std::string nom;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 5; ++i) cases.push_back({100 + i, ""});
    Recordset rs = s.base.ouvrir(
        "select * from carac where aut = ? and typ = 'arm' order by cou asc", {Valeur(s.PersoId)});
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant()) {
        int64_t cout = CoutPartie(rs.texte("cou"), 1).entier();
        size_t i = 0;
        while (i < cases.size() && cases[i].cout <= cout) ++i;  // after equal costs
        // Costs at least as much as all five current slots, so it does not enter.
        if (i >= cases.size()) continue;
        cases.insert(cases.begin() + static_cast<long>(i), {cout, rs.texte("lib")});
        // Drops the dearest slot so exactly five remain.
        cases.pop_back();
    }
    std::array<std::string, 5> noms;  // an initial slot has no name
    for (size_t i = 0; i < noms.size(); ++i) noms[i] = std::move(cases[i].nom);
    return noms;
}
