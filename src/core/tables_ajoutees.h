// Tables the program added after databases were already in users' hands: each is created when
// missing, so an older data folder gets it at its next opening and a new one at its first.
#pragma once

#include "core/base.h"

// The money moves of the campaign tools: one row per character whose balance a week or a
// payroll changed, with the balance before and after, grouped by operation (a number growing
// by one per operation, its local date "yyyy-mm-dd hh:mm:ss" and its kind, "semaine" or
// "paye"). What "Annuler la dernière semaine" puts back.
inline constexpr const char* SchemaMouvements =
    "create table mouvements (operation INTEGER, date TEXT, nature TEXT, au_id INTEGER, "
    "avant INTEGER, apres INTEGER)";

// Creates every added table the open database lacks. False (the reason in `derniereErreur()`)
// when one could not be created; the tables already there are left as they are.
bool CreerTablesAjoutees(Base& base);
