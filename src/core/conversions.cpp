// Rounding, number reading and number formats.
#include "core/conversions.h"

#include <cmath>
#include <cstdio>
#include <limits>

// NaN gives 0. Other values are rounded by std::nearbyint, which honours the current
// floating-point rounding mode, and are then clamped. Infinities fall into the clamps, as any
// double outside the int64 range does.
int64_t CInt(double x) {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(x);  // default rounding mode: half to even
    // The bounds sit just below 2^63 (about 9.223e18), so every r that passes the two tests
    // converts exactly. Anything at or beyond ±9.2e18 saturates instead of reaching a cast whose
    // result the language leaves undefined.
    if (r >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (r <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

// floor already yields a whole number, so CInt only adds the NaN-to-0 case and the saturation. For
// example, -2.5 floors to -3 and comes back as -3.
int64_t Int(double x) { return CInt(std::floor(x)); }

// Builds in `nombre` a cleaned copy holding only an optional sign, digits, at most one '.' and an
// exponent, then hands it to strtod. A comma is stored as a point, and blanks are dropped wherever
// they fall, so "- 1 2,5" becomes "-12.5".
double Val(std::string_view texte) {
    std::string nombre;
    size_t i = 0;
    auto sauterBlancs = [&] {
        while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) ++i;
    };
    sauterBlancs();
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) nombre += texte[i++];
    bool chiffres = false, point = false, exposant = false;
    while (i < texte.size()) {
        char c = texte[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c >= '0' && c <= '9') {
            nombre += c;
            chiffres = true;
        } else if ((c == '.' || c == ',') && !point && !exposant) {
            nombre += '.';
            point = true;
        } else if ((c == 'e' || c == 'E') && chiffres && !exposant) {
            // Only an exponent followed by digits counts.
            size_t j = i + 1;
            // The "e" and its sign are held aside and only join `nombre` when a digit follows at
            // once. "2e+x" and "1e 5" therefore read 2 and 1. After the jump to j, that first
            // exponent digit is consumed by the next loop turn.
            std::string suite = "e";
            if (j < texte.size() && (texte[j] == '+' || texte[j] == '-')) suite += texte[j++];
            if (j < texte.size() && texte[j] >= '0' && texte[j] <= '9') {
                nombre += suite;
                exposant = true;
                i = j;
                continue;
            }
            break;
        } else {
            break;
        }
        ++i;
    }
    // No digit at all, as in "-", "." or "e5", reads 0. strtod is not asked about such strings.
    if (!chiffres) return 0.0;
    // `nombre` always has a form strtod reads completely. A huge exponent such as "1e999" gives
    // strtod's overflow value, ±HUGE_VAL.
    return std::strtod(nombre.c_str(), nullptr);
}

// "0" + "12" reads 12, "0" + "2.5" reads 2.5 and rounds half to even to 2, and "0" + ".5" reads
// 0.5 and rounds to 0. An empty text reads as the lone "0".
int32_t ValZero(std::string_view texte) {
    std::string avecZero = "0";
    avecZero.append(texte);
    // "0-3" stops at the sign: the leading zero is what makes an empty box read 0.
    double v = Val(avecZero);
    // A non-empty text whose first non-blank character is a sign always gives 0, including "0 -3",
    // whose blank Val skips.
    if (avecZero.size() > 1) {
        size_t i = 1;
        while (i < avecZero.size() && (avecZero[i] == ' ' || avecZero[i] == '\t')) ++i;
        if (i < avecZero.size() && (avecZero[i] == '-' || avecZero[i] == '+')) v = 0;
    }
    int64_t n = CInt(v);
    // CInt may return up to the int64 range. For example, "9999999999" saturates to 2147483647
    // here instead of wrapping.
    if (n > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (n < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(n);
}

std::optional<double> LireNombre(std::string_view texte) {
    size_t debut = texte.find_first_not_of(" \t");
    if (debut == std::string_view::npos) return std::nullopt;
    size_t fin = texte.find_last_not_of(" \t");
    std::string s(texte.substr(debut, fin - debut + 1));
    for (char& c : s)
        if (c == ',') c = '.';
    if (s.empty()) return std::nullopt;
    char* reste = nullptr;
    double v = std::strtod(s.c_str(), &reste);
    // The number must start at the first character and consume the whole trimmed text. "1,2,3"
    // becomes "1.2.3", strtod stops at the second point, and the text is rejected.
    if (reste == s.c_str() || *reste != '\0') return std::nullopt;
    // strtod also accepts "inf", "nan" and hexadecimal: a box never holds those.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    return v;
}

int16_t VersInt16(int64_t x) {
    // For example, 40000 gives 32767 and -40000 gives -32768.
    if (x > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (x < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(x);
}

namespace {

// Fixed-point text with a decimal comma, half away from zero as display formats round.
std::string fixe(double x, int decimales, int chiffresEntiers, bool couperZeros) {
    // Scales by 10^decimales, rounds with std::round (halves go away from zero) and scales back.
    // For example, 0.125 with 2 decimals gives 12.5, then 13, then 0.13.
    double echelle = std::pow(10.0, decimales);
    double arrondi = std::round(x * echelle) / echelle;
    // -0.0 compares equal to 0, so this assignment replaces it with +0.0. A value such as -0.001
    // at 2 decimals then prints without a sign.
    if (arrondi == 0) arrondi = 0;  // no "-0"
    char tampon[64];
    // Only the magnitude is printed, so the sign is added once, after the zero padding. -5 with 2
    // integer digits gives "05", then "-05", never "0-5".
    std::snprintf(tampon, sizeof tampon, "%.*f", decimales, std::fabs(arrondi));
    std::string s = tampon;
    // Trailing zeros are cut only when a point exists, so "100" keeps its zeros. "2.50" becomes
    // "2.5", and "3.00" loses its point too and becomes "3".
    if (couperZeros && s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    size_t point = s.find('.');
    size_t entiers = point == std::string::npos ? s.size() : point;
    // Pads the integer part on the left to the minimum count. For example, 5 with 3 digits gives
    // "005".
    if (static_cast<int>(entiers) < chiffresEntiers)
        s.insert(0, static_cast<size_t>(chiffresEntiers) - entiers, '0');
    for (char& c : s)
        if (c == '.') c = ',';
    // The test uses the rounded value, so anything that rounded to zero gets no sign.
    return arrondi < 0 ? "-" + s : s;
}

}  // namespace

// Each '0' before the point counts as one minimum integer digit. Every character after the point
// counts as one decimal, and a '#' among them makes trailing zeros optional. For example,
// "###0.00" shows 3.5 as "3,50", "#.##" shows 3.5 as "3,5" and 2 as "2", and "00" shows 7 as "07".
std::string Format(double x, std::string_view motif) {
    size_t point = motif.find('.');
    std::string_view partieEntiere = motif.substr(0, point);
    int chiffresEntiers = 0;
    for (char c : partieEntiere)
        if (c == '0') ++chiffresEntiers;
    if (chiffresEntiers == 0) chiffresEntiers = 1;  // "0,5" reads better than ",5"
    // A pattern without a point has 0 decimals, and halves still round away from zero, so 2.5 with
    // "0" gives "3".
    if (point == std::string_view::npos) return fixe(x, 0, chiffresEntiers, false);
    std::string_view decimales = motif.substr(point + 1);
    bool optionnelles = decimales.find('#') != std::string_view::npos;
    return fixe(x, static_cast<int>(decimales.size()), chiffresEntiers, optionnelles);
}

std::string FormatGeneral(double x) {
    if (std::isnan(x)) return "0";
    char tampon[64];
    // %.15g keeps at most 15 significant digits and drops trailing zeros. Very large or small
    // magnitudes switch to exponent form: 1e20 prints as "1e+20", shown as "1e+20" with no comma
    // to change.
    std::snprintf(tampon, sizeof tampon, "%.15g", x);
    std::string s = tampon;
    // snprintf writes -0.0 as "-0", and this maps it to "0".
    if (s == "-0") s = "0";
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}
