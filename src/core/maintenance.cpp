// Deletion, compaction and repair.
#include "core/maintenance.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/base.h"
#include "core/conversions.h"

namespace fs = std::filesystem;

void SupprimerLignes(Base& base, int32_t valeur, std::string_view table, std::string_view champ,
                     bool texte) {
    // The names come from the code; still, refuse any that the schema does not have.
    std::vector<std::string> colonnes = base.colonnes(table);
    if (colonnes.empty()) return;
    if (champ.empty()) {
        base.executer("delete from " + Crochets(table));
        return;
    }
    auto reel = base.colonneReelle(table, champ);
    if (!reel) return;
    Valeur v = texte ? Valeur(std::to_string(valeur)) : Valeur(valeur);
    base.executer("delete from " + Crochets(table) + " where " + Crochets(*reel) + " = ?", {v});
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
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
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

}  // namespace

std::string Compacter(const std::string& cheminBase, const std::string& cheminTemporaire,
                      bool baseOuverte) {
    const std::string echec = "Base non Compactée";
    effacer(cheminTemporaire);
    const double ancienne = static_cast<double>(CInt(tailleKo(cheminBase)));
    bool reussi = false;
    if (!baseOuverte && fs::exists(cheminBase)) {
        Connexion c;
        if (c.ouvrir(cheminBase, SQLITE_OPEN_READONLY) &&
            c.exec("select count(*) from sqlite_master")) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(c.db, "vacuum into ?", -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, cheminTemporaire.c_str(), -1, SQLITE_TRANSIENT);
                reussi = sqlite3_step(st) == SQLITE_DONE;
            }
            sqlite3_finalize(st);
        }
    }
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
    sqlite3_stmt* st = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(c.db, "pragma integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        ok = t != nullptr && std::string(t) == "ok";
    }
    sqlite3_finalize(st);
    return ok;
}

// Copies the schema and every readable row of `source` into a fresh file `cible`.
bool recuperer(Connexion& source, const std::string& cible) {
    Connexion neuve;
    if (!neuve.ouvrir(cible, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return false;
    std::vector<std::pair<std::string, std::string>> objets;  // (type/name, sql)
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(source.db,
                           "select type, name, sql from sqlite_master where sql is not null "
                           "and name not like 'sqlite_%' order by type = 'table' desc",
                           -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string nom = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        objets.emplace_back(type, sql);
        if (type == "table") tables.push_back(nom);
    }
    sqlite3_finalize(st);
    if (tables.empty()) return false;
    for (auto& [type, sql] : objets)
        if (type == "table") neuve.exec(sql);
    sqlite3_stmt* att = nullptr;
    bool attache = false;
    if (sqlite3_prepare_v2(neuve.db, "attach database ? as ancienne", -1, &att, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(att, 1, sqlite3_db_filename(source.db, "main"), -1, SQLITE_TRANSIENT);
        attache = sqlite3_step(att) == SQLITE_DONE;
    }
    sqlite3_finalize(att);
    if (!attache) return false;
    for (const std::string& t : tables) {
        // Row by row would salvage more of a damaged table; a whole-table copy keeps this
        // simple and still saves every table that reads.
        neuve.exec("insert into main." + Crochets(t) + " select * from ancienne." + Crochets(t));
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
    Connexion c;
    if (!c.ouvrir(cheminBase, SQLITE_OPEN_READWRITE)) return ko;
    if (!c.exec("select count(*) from sqlite_master")) return ko;
    if (integre(c)) return c.exec("reindex") ? ok : ko;
    if (baseOuverte) return ko;
    // Damaged: rebuild what reads into a new file and swap it in.
    const std::string cible = cheminBase + ".reparation";
    effacer(cible);
    bool reussi = recuperer(c, cible);
    sqlite3_close_v2(c.db);
    c.db = nullptr;
    if (reussi) {
        std::error_code ec;
        fs::rename(cible, cheminBase, ec);
        reussi = !ec;
    }
    effacer(cible);
    return reussi ? ok : ko;
}
