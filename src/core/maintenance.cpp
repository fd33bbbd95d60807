// Deletion, compaction and repair.
#include "core/maintenance.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/base.h"
#include "core/conversions.h"
#include "core/verrou.h"

namespace fs = std::filesystem;

void SupprimerLignes(Base& base, int32_t valeur, std::string_view table, std::string_view champ,
                     bool texte) {
    // The names come from the code; still, refuse any that the schema does not have.
    std::vector<std::string> colonnes = base.colonnes(table);
    if (colonnes.empty()) return;
    if (champ.empty()) {
        base.executer("delete from " + Guillemets(table));
        return;
    }
    auto reel = base.colonneReelle(table, champ);
    if (!reel) return;
    Valeur v = texte ? Valeur(std::to_string(valeur)) : Valeur(valeur);
    base.executer("delete from " + Guillemets(table) + " where " + Guillemets(*reel) + " = ?",
                  {v});
}

namespace {

struct Connexion {
    sqlite3* db = nullptr;
    ~Connexion() { sqlite3_close_v2(db); }
    bool ouvrir(const std::string& chemin, int drapeaux) {
        if (sqlite3_open_v2(chemin.c_str(), &db, drapeaux, nullptr) != SQLITE_OK) return false;
        PreparerConnexion(db);
        return true;
    }
    bool exec(const std::string& sql) {
        const bool fait = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        FinAttenteVerrou();  // a wait for the lock ends with the statement
        return fait;
    }
};

double tailleKo(const std::string& chemin) {
    std::error_code ec;
    auto taille = fs::file_size(chemin, ec);
    return ec ? 0.0 : static_cast<double>(taille) / 1024.0;
}

void effacer(const std::string& chemin) {
    std::error_code ec;
    fs::remove(chemin, ec);
}

// Moves every commit kept in the WAL beside the file into the file itself and empties the WAL;
// false when another connection stops it (it is reading or writing).
bool pointDeControle(Connexion& c) {
    Instruction st(c.db, "pragma wal_checkpoint(truncate)");
    return st.ligne() && st.colonne(0).entier() == 0 && st.colonne(1).entier() <= 0;
}

// Whether the side files of a WAL database are still there: after our own last connection has
// closed, another program holds the file, and replacing it now would lose its commits or mix
// them with the new file.
bool fichiersAnnexes(const std::string& chemin) {
    std::error_code ec;
    return fs::exists(chemin + "-wal", ec) || fs::exists(chemin + "-shm", ec);
}

}  // namespace

std::string Compacter(const std::string& cheminBase, const std::string& cheminTemporaire,
                      bool baseOuverte) {
    const std::string echec = "Base non Compactée";
    // This program's own connections kept aside would otherwise count as another program's.
    LacherConnexionsGardees();
    effacer(cheminTemporaire);
    const double ancienne = static_cast<double>(CInt(tailleKo(cheminBase)));
    bool reussi = false;
    if (!baseOuverte && fs::exists(cheminBase)) {
        Connexion c;
        if (c.ouvrir(cheminBase, SQLITE_OPEN_READWRITE) &&
            c.exec("select count(*) from sqlite_master") && pointDeControle(c)) {
            reussi = Instruction(c.db, "vacuum into ?", {Valeur(cheminTemporaire)}).executer();
        }
    }
    // The copy replaces the file alone: the side files must have gone with our connection.
    if (reussi) reussi = !fichiersAnnexes(cheminBase) && !fichiersAnnexes(cheminTemporaire);
    if (reussi) {
        std::error_code ec;
        // rename() replaces the target in one step: the database is never missing.
        fs::rename(cheminTemporaire, cheminBase, ec);
        reussi = !ec;
    }
    if (!reussi) {
        effacer(cheminTemporaire);
        return echec;
    }
    const double nouvelle = tailleKo(cheminBase);
    return "Base Compactée : " + FormatGeneral(ancienne - nouvelle) +
           " Ko gagnés, Nouvelle taille : " + FormatGeneral(nouvelle) + " ko";
}

namespace {

bool integre(Connexion& c) {
    Instruction st(c.db, "pragma integrity_check");
    return st.ligne() && st.colonne(0).texte() == "ok";
}

// Copies the schema and every readable row of `source` into a fresh file `cible`.
bool recuperer(Connexion& source, const std::string& cible) {
    Connexion neuve;
    if (!neuve.ouvrir(cible, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return false;
    std::vector<std::pair<std::string, std::string>> objets;  // (type, sql)
    std::vector<std::string> tables;
    Instruction st(source.db,
                   "select type, name, sql from sqlite_master where sql is not null "
                   "and name not like 'sqlite_%' order by type = 'table' desc");
    while (st.ligne()) {
        std::string type = st.colonne(0).texte();
        objets.emplace_back(type, st.colonne(2).texte());
        if (type == "table") tables.push_back(st.colonne(1).texte());
    }
    if (tables.empty()) return false;
    for (auto& [type, sql] : objets)
        if (type == "table") neuve.exec(sql);
    const std::string fichierSource = sqlite3_db_filename(source.db, "main");
    if (!Instruction(neuve.db, "attach database ? as ancienne", {Valeur(fichierSource)})
             .executer())
        return false;
    for (const std::string& t : tables) {
        // Row by row would salvage more of a damaged table; a whole-table copy keeps this
        // simple and still saves every table that reads.
        neuve.exec("insert into main." + Guillemets(t) + " select * from ancienne." +
                   Guillemets(t));
    }
    neuve.exec("detach database ancienne");
    for (auto& [type, sql] : objets)
        if (type != "table") neuve.exec(sql);
    return integre(neuve);
}

}  // namespace

std::string Reparer(const std::string& cheminBase, bool baseOuverte) {
    const std::string ok = "Base Réparée", ko = "Base Irréparable";
    if (!fs::exists(cheminBase)) return ko;
    LacherConnexionsGardees();
    Connexion c;
    if (!c.ouvrir(cheminBase, SQLITE_OPEN_READWRITE)) return ko;
    if (!c.exec("select count(*) from sqlite_master")) return ko;
    if (integre(c)) return c.exec("reindex") ? ok : ko;
    if (baseOuverte) return ko;
    // What the WAL holds goes into the file first; what cannot is still read through it below.
    pointDeControle(c);
    // Damaged: rebuild what reads into a new file and swap it in.
    const std::string cible = cheminBase + ".reparation";
    effacer(cible);
    bool reussi = recuperer(c, cible);
    sqlite3_close_v2(c.db);
    c.db = nullptr;
    // A WAL left beside the damaged file would be replayed into the new one.
    if (reussi) reussi = !fichiersAnnexes(cheminBase) && !fichiersAnnexes(cible);
    if (reussi) {
        std::error_code ec;
        fs::rename(cible, cheminBase, ec);
        reussi = !ec;
    }
    effacer(cible);
    return reussi ? ok : ko;
}
