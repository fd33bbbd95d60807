// A character's rows, copied and put back.
#include "core/instantane_perso.h"

namespace {

// One table holding a character's rows, given by its name and the column that holds the
// character's id.
struct TableDuPersonnage {
    const char* nom;
    const char* proprietaire;
};

// Every table holding rows of one character, with the column naming it.
constexpr TableDuPersonnage tablesDuPersonnage[] = {
    {"persos", "au_id"}, {"carac", "aut"}, {"equip_perso", "appartenance"}, {"objmag", "appart"}};

// Whether the table's declared key is its rowid (an INTEGER PRIMARY KEY): then that column
// carries the rowid and it is not read a second time.
bool cleEstLeRowid(Base& base, const std::string& table) {
    Recordset rs = base.ouvrir(
        "select count(*) from pragma_table_info(?) where pk = 1 and upper(type) = 'INTEGER'",
        {Valeur(table)});
    return rs.valide() && !rs.fin() && rs.champ(0).entier() == 1;
}

}  // namespace

std::optional<InstantanePersonnage> InstantanePersonnage::Prendre(Base& base, int32_t au_id) {
    InstantanePersonnage copie;
    copie.id_ = au_id;
    for (const TableDuPersonnage& t : tablesDuPersonnage) {
        // With "rowid, *" the rowid comes first as its own column. When the key already aliases
        // the rowid, `*` carries it, and adding rowid would name the same column twice in the
        // restoring insert.
        const std::string selection = cleEstLeRowid(base, t.nom) ? "*" : "rowid, *";
        Recordset rs = base.ouvrir("select " + selection + " from " + Guillemets(t.nom) +
                                       " where " + Guillemets(t.proprietaire) +
                                       " = ? order by rowid",
                                   {Valeur(au_id)});
        // A single failed read drops the whole snapshot, so a partial copy is never returned.
        if (!rs.valide()) return std::nullopt;
        Table table{t.nom, t.proprietaire, {}, {}};
        for (int i = 0; i < rs.nbChamps(); ++i) table.colonnes.push_back(rs.nomChamp(i));
        // Rows are kept in rowid order, the order in which `Remettre` writes them back.
        for (rs.premier(); !rs.fin(); rs.suivant()) {
            std::vector<Valeur> ligne;
            for (int i = 0; i < rs.nbChamps(); ++i) ligne.push_back(rs.champ(i));
            table.lignes.push_back(std::move(ligne));
        }
        copie.tables_.push_back(std::move(table));
    }
    return copie;
}

bool InstantanePersonnage::Remettre(Base& base) const {
    // Every early return below leaves this transaction uncommitted; only `valider()` at the end
    // commits.
    Transaction t(base);
    for (const Table& table : tables_) {
        // The rows the character owns now are deleted first, so rows added since the snapshot
        // disappear and the restored rowids find their places free.
        if (!base.executer("delete from " + Guillemets(table.nom) + " where " +
                               Guillemets(table.proprietaire) + " = ?",
                           {Valeur(id_)}))
            return false;
        std::string colonnes, marques;
        // The column list and the `?` markers are built from the names read, one marker per
        // column, in the same order as each stored row's values.
        for (const std::string& c : table.colonnes) {
            colonnes += (colonnes.empty() ? "" : ", ") + Guillemets(c);
            marques += marques.empty() ? "?" : ", ?";
        }
        const std::string insertion = "insert into " + Guillemets(table.nom) + " (" + colonnes +
                                      ") values (" + marques + ")";
        for (const std::vector<Valeur>& ligne : table.lignes)
            if (!base.executer(insertion, ligne)) return false;
    }
    return t.valider();
}
