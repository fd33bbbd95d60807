// French collation through ICU: one collator for the process, opened on first use.
#include "ui/collation.h"

#include <unicode/ucol.h>

#include <memory>

namespace kelvandir::ui {

namespace {
struct FermerCollateur {
    void operator()(UCollator* c) const { ucol_close(c); }
};

UCollator* collateur() {
    static const std::unique_ptr<UCollator, FermerCollateur> c = [] {
        UErrorCode statut = U_ZERO_ERROR;
        UCollator* ouvert = ucol_open("fr", &statut);
        if (U_FAILURE(statut)) return std::unique_ptr<UCollator, FermerCollateur>();
        // Secondary strength: accents count, case does not.
        ucol_setStrength(ouvert, UCOL_SECONDARY);
        return std::unique_ptr<UCollator, FermerCollateur>(ouvert);
    }();
    return c.get();
}
}  // namespace

int comparerTexte(std::string_view a, std::string_view b) {
    UCollator* c = collateur();
    if (c == nullptr) return a.compare(b);  // no ICU data: byte order rather than nothing
    UErrorCode statut = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(c, a.data(), static_cast<int32_t>(a.size()),
                                                b.data(), static_cast<int32_t>(b.size()), &statut);
    if (U_FAILURE(statut)) return a.compare(b);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

}  // namespace kelvandir::ui
