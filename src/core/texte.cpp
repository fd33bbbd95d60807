// ICU-backed comparison and folding of UTF-8 texts.
#include "core/texte.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/utf8.h"

namespace {

// Deleter that lets the per-thread `unique_ptr` close the collator when its thread ends.
struct FermeCollateur {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// French rules at secondary strength: accents count but case does not. The lambda runs once per
// thread, so a failed opening stays null for that thread, and every caller then falls back to
// plain byte order.
UCollator* collateur() {
    // One collator per thread: ucol_strcoll is not safe to share across threads.
    thread_local std::unique_ptr<UCollator, FermeCollateur> c = [] {
        UErrorCode err = U_ZERO_ERROR;
        UCollator* col = ucol_open("fr", &err);
        if (U_FAILURE(err)) return std::unique_ptr<UCollator, FermeCollateur>();
        ucol_setStrength(col, UCOL_SECONDARY);
        return std::unique_ptr<UCollator, FermeCollateur>(col);
    }();
    return c.get();
}

// `utf8::suivant` advances `i` past each decoded code point. The byte count reserved is an upper
// bound on the number of code points.
std::vector<UChar32> pointsPlies(std::string_view s) {
    std::vector<UChar32> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
        out.push_back(u_foldCase(utf8::suivant(s, i), U_FOLD_CASE_DEFAULT));
    return out;
}

}  // namespace

// Gives −1, 0 or 1, so "Élan" and "élan" compare equal but "elan" and "élan" do not. Byte order is
// used when no collator exists or ICU reports an error.
int ComparerTextes(std::string_view a, std::string_view b) {
    UCollator* c = collateur();
    if (c == nullptr) return a.compare(b);
    UErrorCode err = U_ZERO_ERROR;
    UCollationResult r = ucol_strcollUTF8(c, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                          static_cast<int32_t>(b.size()), &err);
    if (U_FAILURE(err)) return a.compare(b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

namespace {

// A UTF-16 buffer of one unit per input byte is always enough. Byte-wise order of the keys follows
// the collator, and the fallback of the raw text matches the byte-order fallback of
// `ComparerTextes`.
std::string calculerCle(std::string_view texte) {
    UCollator* c = collateur();
    if (c == nullptr) return std::string(texte);
    // Ill-formed UTF-8 reads as U+FFFD, as the comparison reads it.
    UErrorCode err = U_ZERO_ERROR;
    int32_t longueur = 0;
    std::u16string utf16(texte.size(), u'\0');
    u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &longueur, texte.data(),
                         static_cast<int32_t>(texte.size()), 0xFFFD, nullptr, &err);
    if (U_FAILURE(err)) return std::string(texte);
    std::string cle(64, '\0');
    // When the key does not fit, ICU returns its full length, so the buffer is grown to that
    // length and the second pass fits.
    for (;;) {
        const int32_t n =
            ucol_getSortKey(c, utf16.data(), longueur, reinterpret_cast<uint8_t*>(cle.data()),
                            static_cast<int32_t>(cle.size()));
        if (n <= static_cast<int32_t>(cle.size())) {
            cle.resize(static_cast<size_t>(n));
            return cle;
        }
        cle.resize(static_cast<size_t>(n));
    }
}

}  // namespace

// Looks up the exact text. When 8192 keys are held, the whole map is cleared before the next
// insertion instead of evicting one entry.
std::string CleDeComparaison(std::string_view texte) {
    // The same names come back at every creation (products, skills): their keys are kept, per
    // thread as the collator is, up to a bound that a long run of new texts only clears.
    constexpr size_t Maximum = 8192;
    thread_local std::unordered_map<std::string, std::string> cles;
    const std::string t(texte);
    if (const auto it = cles.find(t); it != cles.end()) return it->second;
    if (cles.size() >= Maximum) cles.clear();
    return cles.emplace(t, calculerCle(texte)).first->second;
}

// Folds case only, with accents still significant: "É" equals "é", but "e" does not equal "é".
bool EgauxSansCasse(std::string_view a, std::string_view b) {
    if (a == b) return true;
    return pointsPlies(a) == pointsPlies(b);
}

// Maps each code point on its own: `u_toupper` for capitals, default case folding otherwise.
static std::string convertir(std::string_view texte, bool majuscules) {
    std::string out;
    out.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        const UChar32 c = utf8::suivant(texte, i);
        utf8::ajouter(out, majuscules ? u_toupper(c) : u_foldCase(c, U_FOLD_CASE_DEFAULT));
    }
    return out;
}

std::string PlierCasse(std::string_view texte) { return convertir(texte, false); }

std::string Majuscules(std::string_view texte) { return convertir(texte, true); }

// Strips only spaces and tabs; a text made only of them becomes empty.
std::string Trim(std::string_view texte) {
    size_t debut = texte.find_first_not_of(" \t");
    if (debut == std::string_view::npos) return {};
    size_t fin = texte.find_last_not_of(" \t");
    return std::string(texte.substr(debut, fin - debut + 1));
}

// Both sides are case-folded. "?" or "_" matches one code point, and "*" or "%" matches any run,
// even an empty one; no escape exists, so these signs are never literal. Example: "ép*e" matches
// "ÉPÉE".
bool CorrespondMotif(std::string_view texte, std::string_view motif) {
    const std::vector<UChar32> t = pointsPlies(texte);
    const std::vector<UChar32> m = pointsPlies(motif);
    // Iterative wildcard match with one backtrack point: linear in practice.
    size_t ti = 0, mi = 0, etoile = std::string::npos, reprise = 0;
    while (ti < t.size()) {
        if (mi < m.size() && (m[mi] == '?' || m[mi] == '_' || m[mi] == t[ti])) {
            ++ti;
            ++mi;
        } else if (mi < m.size() && (m[mi] == '*' || m[mi] == '%')) {
            etoile = mi++;
            reprise = ti;
        } else if (etoile != std::string::npos) {
            mi = etoile + 1;
            ti = ++reprise;
        } else {
            return false;
        }
    }
    while (mi < m.size() && (m[mi] == '*' || m[mi] == '%')) ++mi;
    return mi == m.size();
}
