// Tables added after the first databases.
#include "core/tables_ajoutees.h"

bool CreerTablesAjoutees(Base& base) {
    struct Table {
        const char* nom;
        const char* schema;
    };
    static constexpr Table tables[] = {{"mouvements", SchemaMouvements}};
    bool reussi = true;
    for (const Table& t : tables)
        // Looked up first: a creation is a write even when the table is there.
        if (!base.tableExiste(t.nom) && !base.executer(t.schema)) reussi = false;
    return reussi;
}
