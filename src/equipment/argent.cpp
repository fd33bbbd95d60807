// Money and load.
#include "equipment/argent.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/conversions.h"
#include "core/texte.h"
#include "core/utf8.h"

namespace {

constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t Int32Min = std::numeric_limits<int32_t>::min();

std::optional<int32_t> dans32Bits(int64_t v) {
    if (v > Int32Max || v < Int32Min) return std::nullopt;
    return static_cast<int32_t>(v);
}

// A whole number of decimal digits with blanks around it; nothing otherwise or beyond 32 bits.
std::optional<int64_t> nombreEntier(std::string_view texte) {
    const std::string t = Trim(texte);
    if (t.empty()) return std::nullopt;
    int64_t n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
        if (n > Int32Max) return std::nullopt;
    }
    return n;
}

// One value of a query with the character's id bound; 0 when the query fails or sums no row.
double somme(Session& s, const std::string& sql) {
    Recordset rs = s.base.ouvrir(sql, {Valeur(s.PersoId)});
    if (!rs.valide() || rs.fin()) return 0;
    return rs.champ(0).reel();
}

}  // namespace

// Scans `Pieces` in order and stops at the first exact letter match. An unknown letter gives 0,
// which `PrixEnFer` turns into a price of 0 rather than into nothing.
int32_t ValeurPiece(char lettre) {
    for (const Piece& p : Pieces)
        if (p.lettre == lettre) return p.valeur;
    return 0;
}

std::string PrixAffiche(std::string_view prix) {
    // The length is counted in characters, so the cut falls before the last character even when it
    // takes several bytes, and " p" lands between the number and the letter ("12o" → "12" + " p" +
    // "o").
    const int n = utf8::longueur(prix);
    if (n == 0) return {};
    const size_t coupe = utf8::octet(prix, n - 1);
    return std::string(prix.substr(0, coupe)) + " p" + std::string(prix.substr(coupe));
}

std::optional<int32_t> PrixEnFer(std::string_view prix, FormePrix forme) {
    const std::string t = Trim(prix);
    if (t.empty()) return std::nullopt;
    // The letter is one byte: a multi-byte last character is no coin letter, and its bytes
    // are no digits either, so the number part below refuses it.
    const char lettre = t.back();
    std::string_view nombre(t.data(), t.size() - 1);
    if (forme == FormePrix::Grille) {
        // In the grid form "12 po" the letter is already gone, leaving "12 p"; the trailing " p"
        // must be there and is dropped, so both forms hand the same digits to `nombreEntier`.
        if (nombre.size() < 2 || nombre.substr(nombre.size() - 2) != " p") return std::nullopt;
        nombre.remove_suffix(2);
    }
    const std::optional<int64_t> n = nombreEntier(nombre);
    if (!n) return std::nullopt;
    // The product is taken in 64 bits: the number is at most 2^31 − 1 and a coin at most 10^7, so
    // it cannot wrap ("300o" → 30 000 000 fits; "30000m" → 3·10^11 gives nothing).
    return dans32Bits(*n * ValeurPiece(lettre));
}

std::string TexteArgent(int64_t fer) {
    if (fer < 0) return "-" + TexteArgent(-fer);
    std::string t;
    for (const Piece& p : Pieces) {
        // Greedy split from the largest coin (25 000: Argent takes 2, leaving 5 000; Bronze takes
        // 5, leaving 0).
        const int64_t n = fer / p.valeur;
        if (n == 0) continue;
        fer -= n * p.valeur;
        t += (t.empty() ? "" : " ") + std::to_string(n) + " p" + p.lettre;
    }
    return t.empty() ? "0 pf" : t;
}

std::optional<int64_t> MontantEnFer(std::string_view texte) {
    constexpr int64_t plafond = 1'000'000'000'000'000;
    const std::string t = Trim(texte);
    if (t.empty()) return std::nullopt;
    int64_t total = 0;
    size_t i = 0;
    // A whole number alone counts Fer.
    const bool fer = t.find_first_not_of("0123456789") == std::string::npos;
    auto blancs = [&] {
        while (i < t.size() && t[i] == ' ') ++i;
    };
    while (i < t.size()) {
        // Each coin must start with a digit, so a leading sign, letter or decimal point refuses
        // the whole text.
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        int64_t n = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
            n = std::min(plafond, n * 10 + (t[i] - '0'));
        // A text of digits only ends after its one number: "25000" → 25 000 Fer.
        if (fer) return n;
        blancs();
        // "pa" in the grid's form, "a" in the catalogue's; a lone "p" is no coin.
        const auto lettre = [&](size_t k) {
            return std::isalpha(static_cast<unsigned char>(t[k])) != 0;
        };
        // 'p' is skipped only when another letter follows it ("5 pb" reads b). "5p" and "5 p a"
        // look up 'p' itself, which is worth 0, and are refused below.
        if (i + 1 < t.size() && (t[i] == 'p' || t[i] == 'P') && lettre(i + 1)) ++i;
        // A number with no letter after it, as the 3 in "5a 3", is refused.
        if (i >= t.size()) return std::nullopt;
        const int32_t valeur =
            ValeurPiece(static_cast<char>(std::tolower(static_cast<unsigned char>(t[i]))));
        if (valeur == 0) return std::nullopt;
        ++i;
        blancs();
        // n is capped at plafond / valeur before multiplying, so the product is at most 10^15, and
        // the sum is at most 2·10^15 before the clamp ("2 pa 5 pb" → 20 000 + 5 000 = 25 000).
        total = std::min(plafond, total + std::min(plafond / valeur, n) * valeur);
    }
    return total;
}

int32_t Remboursement(int32_t prixRural) {
    const int64_t n = static_cast<int64_t>(prixRural) * 70;
    int64_t q = n / 100;
    const int64_t r = n % 100;  // carries the sign of n
    // Half to even on the hundredths: 5 → 350, q 3, r 50, q odd so 4; 15 → 1 050, q 10, r 50, q
    // even so 10; 1 → 70, r above 50 so 1.
    if (r > 50 || (r == 50 && q % 2 != 0)) ++q;
    // The negative mirror: −5 → −350, q −3, r −50, q odd so −4.
    if (r < -50 || (r == -50 && q % 2 != 0)) --q;
    return static_cast<int32_t>(q);
}

std::optional<int32_t> BourseApres(int32_t bourse, int64_t variation) {
    // No larger variation can land in the range; refusing it first keeps the sum from wrapping.
    constexpr int64_t ecartMax = Int32Max - Int32Min;
    if (variation > ecartMax || variation < -ecartMax) return std::nullopt;
    return dans32Bits(static_cast<int64_t>(bourse) + variation);
}

bool ChangerBourse(Session& s, int64_t variation) {
    const std::optional<int32_t> nouvelle = BourseApres(s.Bourse, variation);
    if (!nouvelle) return false;
    s.Bourse = *nouvelle;
    return true;
}

std::optional<int32_t> ArgentEnFer(int64_t pieces) {
    constexpr int64_t valeurArgent = Pieces[2].valeur;
    // The bounds are found by division so the check cannot overflow: 214 748 pieces → 2 147 480
    // 000 Fer fits, 214 749 is refused.
    if (pieces > Int32Max / valeurArgent || pieces < Int32Min / valeurArgent) return std::nullopt;
    return static_cast<int32_t>(pieces * valeurArgent);
}

std::array<int16_t, 7> DecomposerBourse(int32_t montant) {
    std::array<int16_t, 7> comptes{};
    int64_t reste = montant;
    for (size_t i = 0; i < Pieces.size(); ++i) {
        // Integer division truncates toward zero and the rest keeps the sign of the amount.
        comptes[i] = static_cast<int16_t>(reste / Pieces[i].valeur);
        reste %= Pieces[i].valeur;
    }
    return comptes;
}

double FacteurForce(int b) {
    if (b < -25) return 0.25;
    if (b <= -21) return 0.3;
    // The pieces meet loosely: −21 gives 0.3, −20 gives 0.33, −11 gives 0.48, −10 gives 0.5.
    if (b <= -11) return 0.5 + (b + 10) / 60.0;
    if (b <= -1) return 1 + 0.05 * b;
    if (b <= 20) return 1 + 0.1 * b;
    return 3 + 0.2 * (b - 20);
}

Charges CalculCharge(Session& s) {
    // The body weight is read from the persos row; index 5 of `BonusCarac` is the one
    // `LignesBilan` gives the Force row.
    return CalculCharge(s, somme(s, "select poids from persos where au_id = ?"), s.BonusCarac[5]);
}

Charges CalculCharge(Session& s, double poidsCorps, int bonusForce) {
    Charges c;
    c.CapaciteTransport = somme(
        s, "select sum(capa * [quantité]) from equip_perso where appartenance = ? and capa > 3");
    double charge =
        somme(s, "select sum(poids) from equip_perso where appartenance = ? and capa = 0");
    // The units beyond the first of each code-1 row; 1.0 keeps the division real.
    charge += somme(s,
                    "select sum(1.0 * poids * ([quantité] - 1) / [quantité]) from equip_perso "
                    "where appartenance = ? and capa = 1 and [quantité] > 1");
    // Load beyond the transport's capacity falls on the person, and the transport keeps at most
    // its capacity.
    const double surplus = PlusGrand(charge - c.CapaciteTransport, 0.0);
    c.ChargeTransport = PlusPetit(c.CapaciteTransport, charge);
    // For a code-1 row weighing 6 kg with 3 units, 2 kg go on the person here and 4 kg were
    // counted as load above.
    c.ChargePerso = somme(s,
                          "select sum(1.0 * poids / [quantité]) from equip_perso "
                          "where appartenance = ? and capa = 1") +
                    surplus;
    // A 70 kg body with bonus 0 can carry 7 kg, and with bonus 10 it can carry 14 kg.
    c.ChargeMaxPerso = poidsCorps * 0.1 * FacteurForce(bonusForce);
    return c;
}

bool Surcharge(const Charges& c) {
    // Both figures are rounded to hundredths before comparing, so 14.004 → 1 400 against 1 400 is
    // no overload.
    return std::llround(c.ChargePerso * 100) > std::llround(c.ChargeMaxPerso * 100);
}

std::array<std::string, 4> TextesCharge(const Charges& c) {
    auto kgs = [](double x) { return Format(x, "###0.00") + " Kgs"; };
    return {"Capacité Max. transportable par perso : " + kgs(c.ChargeMaxPerso),
            "-----> Masse Actuellement transportée : " + kgs(c.ChargePerso),
            "Capacité Max. des moyens de transport : " + kgs(c.CapaciteTransport),
            "-----> Masse Actuellement transportée : " + kgs(c.ChargeTransport)};
}
