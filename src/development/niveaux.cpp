// Hit points and power points.
#include "development/niveaux.h"

#include <array>
#include <optional>
#include <string>

#include "core/conversions.h"
#include "core/hasard.h"
#include "core/perso.h"
#include "core/texte.h"

namespace {

// The constitution bonus is a percentage, taken in floating point: +10 gives 1.1 and −5 gives
// 0.95.
double facteurConstitution(int bonusCO) { return 1.0 + bonusCO / 100.0; }

// A characteristic of the current character, when it reads as a number.
std::optional<int64_t> caracteristique(Session& s, std::string_view champ) {
    // Returns nothing for a value that is not a number, so a realm that needs two values can tell
    // a missing one from a real 0.
    const Valeur v = LirePerso(s, champ);
    if (!v.estNumerique()) return std::nullopt;
    return v.entier();
}

// One step of the fine table: every value up to `jusqua` inclusive, above the previous step, gets
// `centiemes`.
struct Palier {
    int jusqua;
    int centiemes;
};

// Fine power factors up to 119, in hundredths.
constexpr std::array<Palier, 39> facteursFins{{
    {59, 0},    {63, 20},   {67, 40},   {71, 60},   {74, 80},   {77, 100},  {80, 110},  {83, 120},
    {86, 130},  {89, 140},  {90, 150},  {91, 160},  {92, 170},  {93, 180},  {94, 190},  {95, 200},
    {96, 220},  {97, 240},  {98, 260},  {99, 280},  {101, 300}, {102, 400}, {103, 450}, {104, 500},
    {105, 540}, {106, 570}, {107, 600}, {108, 625}, {109, 650}, {110, 675}, {111, 700}, {112, 725},
    {113, 750}, {114, 775}, {115, 800}, {116, 820}, {117, 840}, {118, 860}, {119, 880},
}};

}  // namespace

int16_t PdcModifiesAffiches(int pdc, int bonusCO) {
    return VersInt16(CInt(pdc * facteurConstitution(bonusCO)));
}

int16_t PdcModifiesStockes(int pdc, int bonusCO) {
    return VersInt16(Int(pdc * facteurConstitution(bonusCO)));
}

bool EcrirePdc(Session& s, int pdc, int pdcm) {
    return EcrirePerso(s, {{"pdc", Valeur(pdc)}, {"pdcm", Valeur(pdcm)}});
}

bool EcrirePpBd(Session& s, int pp, int bd) {
    return EcrirePerso(s, {{"pp", Valeur(pp)}, {"BD", Valeur(bd)}});
}

bool JetPointsDeCoups(Session& s) {
    // Starts from the stored hit points, so the rolls of each level add to those already earned.
    int64_t p = LirePerso(s, "pdc").entier();
    for (int i = 0; i < s.RangsDC; ++i) p += s.hasard.De(s.DeDeVie, s.BonusDCP);
    if (p > s.PdcMax) p = s.PdcMax;
    // The ranks are consumed here, so a second call adds no rolls.
    s.RangsDC = 0;
    const int pdc = VersInt16(p);
    // A character whose row is gone keeps no hit points: nothing to write is no failure.
    const Recordset& ligne = LignePersoCourant(s);
    // A failed read is a failure; an empty row means the character is gone, which needs no write.
    if (!ligne.valide()) return false;
    if (ligne.fin()) return true;
    return EcrirePdc(s, pdc, PdcModifiesStockes(pdc, s.BonusCarac[0]));
}

int FacteurPouvoir(int v, bool fine) {
    if (!fine) {
        // Coarse steps: 80 gives 100, that is a factor of 1; 100 gives 300.
        if (v <= 74) return 0;
        if (v <= 94) return 100;
        if (v <= 99) return 200;
        if (v <= 101) return 300;
        return 400;
    }
    // Beyond the table the factor grows linearly: 120 gives 900 and 125 gives 1000.
    if (v >= 120) return 900 + 20 * (v - 120);
    // The table is ascending, so the first step reaching `v` wins: 108 gives 625, and any value up
    // to 59, negatives included, gives 0.
    for (const Palier& p : facteursFins)
        if (v <= p.jusqua) return p.centiemes;
    return 880;
}

int FacteurMultiplicateur(std::string_view special) {
    constexpr std::string_view motif = "Mult x";
    const size_t pos = special.find(motif);
    // Only the first "Mult x" counts: "Mult x3" gives 3, while a trailing "Mult x" or "Mult xa"
    // gives 0.
    if (pos == std::string_view::npos) return 0;
    const size_t chiffre = pos + motif.size();
    if (chiffre >= special.size() || special[chiffre] < '0' || special[chiffre] > '9') return 0;
    return special[chiffre] - '0';
}

int ValeurRoyaume(Session& s) {
    // The realm is trimmed and put in capitals, so " te" matches "TE".
    const std::string r = Majuscules(Trim(LirePerso(s, "royaume").texte()));
    auto une = [&s](const char* champ) -> int {
        return static_cast<int>(caracteristique(s, champ).value_or(0));
    };
    auto moyenne = [&s](const char* a, const char* b) -> int {
        const auto va = caracteristique(s, a);
        const auto vb = caracteristique(s, b);
        if (!va || !vb) return 0;
        // The mean goes through CInt: 85 and 90 give 87.5, rounded to the even 88.
        return static_cast<int>(CInt(static_cast<double>(*va + *vb) / 2));
    };
    if (r == "E") return une("empt");
    if (r == "M") return une("pret");
    if (r == "T") return une("intt");
    if (r == "ET" || r == "TE") return moyenne("intt", "empt");
    if (r == "EM" || r == "ME") return moyenne("pret", "empt");
    if (r == "MT" || r == "TM") return moyenne("intt", "pret");
    return 0;
}

int MultiplicateurSorts(Session& s) {
    int m = 1;
    // The query's pattern matches any case, but FacteurMultiplicateur wants "Mult x" exactly, so a
    // row written "mult x3" yields 0 and leaves `m` unchanged.
    Recordset rs = s.base.ouvrir(
        "select [spécial] from equip_perso where appartenance = ? and [spécial] like '*mult x*'",
        {Valeur(s.PersoId)});
    // `m` starts at 1, so no matching item, or a failed query, gives 1.
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant())
        m = PlusGrand(m, FacteurMultiplicateur(rs.champ(0).texte()));
    return m;
}

int16_t PointsPouvoirDe(int v, bool fine, int niveau, int multiplicateur) {
    // Hundredths keep the ties of the table exact (6.25 × 2 = 12.5 rounds to 12).
    const int64_t centiemes = static_cast<int64_t>(FacteurPouvoir(v, fine)) * niveau;
    // Integer division truncates toward zero: 1875 hundredths gives 18, remainder 75, which rounds
    // up to 19.
    int64_t arrondi = centiemes / 100;
    const int64_t reste = centiemes % 100;
    if (reste > 50 || (reste == 50 && arrondi % 2 != 0)) ++arrondi;
    // A negative level gives a negative remainder and is mirrored: −1250 gives −12.
    if (reste < -50 || (reste == -50 && arrondi % 2 != 0)) --arrondi;
    // The multiplier applies after the rounding, so 12.5 × 2 gives 24, not 25.
    return VersInt16(arrondi * multiplicateur);
}

int16_t PointsPouvoir(Session& s) {
    // Option 5 chooses the fine table.
    return PointsPouvoirDe(ValeurRoyaume(s), s.Opt[5], s.NivCourant, MultiplicateurSorts(s));
}
