// The FR collation and the wildcard like(), on top of the ICU comparisons of texte.h. Built into
// the program, and a second time into the `kelvandir_fr` extension, where every SQLite call must
// go through the routines the loading tool hands over (sqlite3ext.h).
#include "core/fonctions_fr.h"

#ifdef KELVANDIR_EXTENSION_SQLITE
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

#include <string_view>

#include "core/texte.h"

namespace {

int comparerFR(void*, int la, const void* a, int lb, const void* b) {
    return ComparerTextes(std::string_view(static_cast<const char*>(a), static_cast<size_t>(la)),
                          std::string_view(static_cast<const char*>(b), static_cast<size_t>(lb)));
}

void fonctionLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // like(motif, texte[, échappement]): SQLite passes the pattern first.
    if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const char* motif = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const char* texte = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    sqlite3_result_int(ctx, CorrespondMotif(texte ? texte : "", motif ? motif : "") ? 1 : 0);
}

}  // namespace

int EnregistrerFonctionsFR(sqlite3* db) {
    int rc = sqlite3_create_collation(db, "FR", SQLITE_UTF8, nullptr, comparerFR);
    const int drapeaux = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (int arguments : {2, 3}) {
        if (rc != SQLITE_OK) break;
        rc = sqlite3_create_function(db, "like", arguments, drapeaux, nullptr, fonctionLike,
                                     nullptr, nullptr);
    }
    return rc;
}
