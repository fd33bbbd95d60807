// The French text functions of the database: the FR collation of its text columns (letter case
// ignored, accents kept, French order) and `like` with the `*` and `?` wildcards. One source for
// the program's connections and for the `kelvandir_fr` extension that standard SQLite tools
// load, so both sort and compare alike.
#pragma once

struct sqlite3;

// Registers the collation FR and like() (two and three arguments) on `db`. Returns SQLITE_OK,
// or the code of the first registration that failed.
int EnregistrerFonctionsFR(sqlite3* db);
