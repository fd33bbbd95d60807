// The `kelvandir_fr` SQLite extension: loaded by a standard SQLite tool (`.load
// <dossier>/kelvandir_fr` in the sqlite3 shell), it gives the connection the program's FR
// collation and like(), so every query of the program runs on kelvandir.db outside it.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "core/fonctions_fr.h"

// SQLite derives this name from the file name kelvandir_fr: no entry point needs naming.
extern "C" __attribute__((visibility("default"))) int sqlite3_kelvandirfr_init(
    sqlite3* db, char** erreur, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    const int rc = EnregistrerFonctionsFR(db);
    if (rc != SQLITE_OK && erreur != nullptr)
        *erreur = sqlite3_mprintf("kelvandir_fr : %s", sqlite3_errstr(rc));
    return rc;
}
