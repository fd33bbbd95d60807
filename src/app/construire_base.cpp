// The rules database builder.
#include "app/construire_base.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "armsmagic/texte_sorts.h"
#include "core/base.h"
#include "core/conversions.h"
#include "core/csv.h"
#include "core/fichiers.h"
#include "core/texte.h"

namespace fs = std::filesystem;

namespace {

// A table column as read from the schema; the declared type is upper-cased so the numeric checks
// in chargerCsv compare plain text.
struct Colonne {
    std::string nom;
    std::string type;  // declared type, upper case
};

std::vector<Colonne> colonnesDeclarees(Base& base, const std::string& table) {
    std::vector<Colonne> out;
    Recordset rs = base.ouvrir("select name, type from pragma_table_info(?)", {Valeur(table)});
    for (rs.premier(); !rs.fin(); rs.suivant())
        out.push_back({rs.champ(0).texte(), Majuscules(rs.champ(1).texte())});
    return out;
}

// Tables whose data file may add columns: the skill costs and the category level bonuses.
std::optional<std::string> typeColonneAjoutee(const std::string& table) {
    // The comparison ignores case, so "Types" or "BONUS NIV" also accept new columns, and every
    // column added to one table gets that table's single type.
    if (EgauxSansCasse(table, "types")) return "TEXT COLLATE FR";
    if (EgauxSansCasse(table, "bonus niv")) return "INTEGER";
    return std::nullopt;
}

// Loads one CSV file into the table named by the file name up to its first dot: "bonus niv.csv"
// goes to "bonus niv" and "a.b.csv" to "a". The first row is the header and each later row is one
// insert. At the first error a message is added to r.erreurs and false is returned; rows already
// inserted stay in the caller's transaction.
bool chargerCsv(Base& base, const fs::path& fichier, RapportConstruction& r) {
    const std::string nomFichier = fichier.filename().string();
    const std::string table = nomFichier.substr(0, nomFichier.find('.'));
    auto texte = LireFichier(fichier);
    if (!texte) {
        r.erreurs.push_back(nomFichier + " : fichier illisible");
        return false;
    }
    std::string erreur;
    auto lignes = LireCsv(*texte, erreur);
    if (!lignes) {
        r.erreurs.push_back(nomFichier + " : " + erreur);
        return false;
    }
    // An empty file inserts nothing and is not counted in r.tables.
    if (lignes->empty()) return true;
    std::vector<Colonne> declarees = colonnesDeclarees(base, table);
    if (declarees.empty()) {
        r.erreurs.push_back(nomFichier + " : la table « " + table + " » n'existe pas");
        return false;
    }
    // Map the header to the real columns, adding the open-ended ones.
    std::vector<Colonne> cibles;
    for (const ChampCsv& entete : lignes->front()) {
        const std::string nom = Trim(entete.texte);
        auto trouvee = std::find_if(declarees.begin(), declarees.end(),
                                    [&](const Colonne& c) { return EgauxSansCasse(c.nom, nom); });
        if (trouvee != declarees.end()) {
            cibles.push_back(*trouvee);
            continue;
        }
        auto type = typeColonneAjoutee(table);
        // An empty header name is refused even for tables that accept new columns.
        if (!type || nom.empty()) {
            r.erreurs.push_back(nomFichier + " : colonne inconnue « " + nom + " »");
            return false;
        }
        if (!base.executer("alter table " + Guillemets(table) + " add column " + Guillemets(nom) +
                           " " + *type)) {
            r.erreurs.push_back(nomFichier + " : " + base.derniereErreur());
            return false;
        }
        // The columns are reread so that a later header of the same name matches the added column
        // instead of adding it a second time.
        declarees = colonnesDeclarees(base, table);
        // Upper-casing gives "INTEGER", which passes the INT prefix test below; "TEXT COLLATE FR"
        // is then bound as text.
        cibles.push_back({nom, Majuscules(*type)});
    }
    std::string noms, marques;
    for (const Colonne& c : cibles) {
        noms += (noms.empty() ? "" : ", ") + Guillemets(c.nom);
        marques += marques.empty() ? "?" : ", ?";
    }
    const std::string sql =
        "insert into " + Guillemets(table) + " (" + noms + ") values (" + marques + ")";
    for (size_t n = 1; n < lignes->size(); ++n) {
        const LigneCsv& l = (*lignes)[n];
        const std::string ou = nomFichier + " ligne " + std::to_string(n + 1);
        if (l.size() != cibles.size()) {
            r.erreurs.push_back(ou + " : " + std::to_string(l.size()) + " champs au lieu de " +
                                std::to_string(cibles.size()));
            return false;
        }
        Parametres p;
        for (size_t i = 0; i < l.size(); ++i) {
            const ChampCsv& champ = l[i];
            const Colonne& c = cibles[i];
            // An unquoted empty field binds NULL; a quoted empty field is not NULL: it binds empty
            // text, or goes to LireNombre in a numeric column.
            if (champ.texte.empty() && !champ.cite) {
                p.emplace_back();
            } else if (c.type.rfind("INT", 0) == 0 || c.type == "REAL") {
                auto nombre = LireNombre(champ.texte);
                if (!nombre) {
                    r.erreurs.push_back(ou + " : « " + champ.texte + " » n'est pas un nombre (" +
                                        c.nom + ")");
                    return false;
                }
                if (c.type == "REAL")
                    p.emplace_back(*nombre);
                else
                    p.emplace_back(static_cast<long long>(CInt(*nombre)));
            } else {
                p.emplace_back(champ.texte);
            }
        }
        if (!base.executer(sql, p)) {
            r.erreurs.push_back(ou + " : " + base.derniereErreur());
            return false;
        }
        // r.lignes counts the rows of all files together.
        ++r.lignes;
    }
    ++r.tables;
    return true;
}

// Reads each file given by FichiersSorts. A file with read errors has all of them copied, then
// stops the whole load. A list name absent from the listes table only adds a warning, and its
// spells are still inserted.
bool chargerSorts(Base& base, const fs::path& dossier, RapportConstruction& r) {
    for (const std::string& chemin : FichiersSorts(dossier.string())) {
        FichierSorts f = LireFichierSorts(chemin);
        const std::string nom = fs::path(chemin).filename().string();
        for (const std::string& e : f.erreurs) r.erreurs.push_back(nom + " " + e);
        if (!f.erreurs.empty()) return false;
        Recordset liste =
            base.ouvrir("select intit from listes where intit = ?", {Valeur(f.liste)});
        if (liste.nombre() == 0)
            r.avertissements.push_back(nom + " : liste « " + f.liste + " » absente de listes");
        for (const SortLu& s : f.sorts) {
            if (!base.executer(
                    "insert into sorts (liste, Niv, Lib, Description) values (?, ?, ?, ?)",
                    {Valeur(s.liste), Valeur(s.Niv), Valeur(s.Lib), Valeur(s.Description)})) {
                r.erreurs.push_back(nom + " : " + base.derniereErreur());
                return false;
            }
            ++r.sorts;
        }
    }
    return true;
}

}  // namespace

RapportConstruction ConstruireBase(const std::string& sortie, const std::string& dossierDonnees,
                                   const std::vector<std::string>& dossiersCsv) {
    RapportConstruction r;
    std::error_code ec;
    LacherConnexionsGardees();
    // Errors from remove go into ec and are ignored, so missing files are not a failure.
    for (const char* suffixe : {"", "-wal", "-shm"}) fs::remove(sortie + suffixe, ec);
    Base base;
    if (!base.creer(sortie)) {
        r.erreurs.push_back(sortie + " : " + base.derniereErreur());
        return r;
    }
    const fs::path donnees(dossierDonnees);
    // schema.sql is always first; when it is absent, LireFichier fails and the build stops with
    // "fichier illisible".
    std::vector<fs::path> schemas{donnees / "schema.sql"};
    for (const fs::path& p : FichiersDuDossier(donnees, ".sql"))
        if (p.filename().string().starts_with("schema_")) schemas.push_back(p);
    for (const fs::path& p : schemas) {
        auto sql = LireFichier(p);
        char* message = nullptr;
        // sqlite3_exec runs every statement of the file in turn; the message it allocates is
        // released with sqlite3_free, which also accepts null.
        if (!sql || sqlite3_exec(base.connexion(), sql->c_str(), nullptr, nullptr, &message) !=
                        SQLITE_OK) {
            r.erreurs.push_back(p.filename().string() + " : " +
                                (message ? message : "fichier illisible"));
            sqlite3_free(message);
            return r;
        }
    }
    // All CSV and spell inserts happen inside this one transaction, committed by valider.
    Transaction t(base);
    std::vector<fs::path> csv = FichiersDuDossier(donnees / "tables", ".csv");
    for (const std::string& d : dossiersCsv)
        for (const fs::path& p : FichiersDuDossier(d, ".csv")) csv.push_back(p);
    // Files of the data folder's tables/ load before the generated ones, and the first failing
    // file stops the build.
    for (const fs::path& p : csv)
        if (!chargerCsv(base, p, r)) return r;
    if (!chargerSorts(base, donnees / "sorts", r)) return r;
    if (!t.valider()) {
        r.erreurs.push_back(base.derniereErreur());
        return r;
    }
    // The result of vacuum is not checked; it runs after the commit because SQLite refuses VACUUM
    // inside a transaction.
    base.executer("vacuum");
    // The shipped file stays one file in the rollback journal: copied or installed alone, it
    // carries everything. Connections put it in WAL when they open it.
    if (!base.executer("pragma journal_mode = delete")) {
        r.erreurs.push_back(base.derniereErreur());
        return r;
    }
    r.reussi = true;
    return r;
}
