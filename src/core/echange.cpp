// The character's JSON document, written and read back.
#include "core/echange.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "core/texte.h"

using Json = nlohmann::ordered_json;

namespace {

// How a stored field is checked: the integer columns are 16-bit unless named as 32-bit below.
enum class Genre { Texte, Reel, Entier16, Entier32, Booleen };

struct Colonne {
    std::string nom;
    Genre genre;
};

// A table of the document: its owner column (the key on `persos`), never read from a document.
struct TableEchange {
    // Both the SQL table name and the key of the document's top-level object.
    const char* nom;
    // The column holding the owner's id. It is left out of exported objects and refused in
    // imported ones, and on import rows get the new character's id in it instead.
    const char* proprietaire;
    const char* obligatoire;  // a text field every row must give, empty-free; null for none
};

constexpr TableEchange tablePerso{"persos", "au_id", nullptr};
// ImporterPersonnage keeps its parsed rows in a vector indexed in this same order, and the insert
// loop relies on that.
constexpr TableEchange tablesLignes[] = {
    {"carac", "aut", "lib"},
    {"equip_perso", "appartenance", "produit"},
    {"objmag", "appart", "lib"},
};

// Matches substrings of the upper-cased declared type, and "INT" is tested first. "INTEGER" or
// "BIGINT" gives an integer kind, "REAL", "FLOAT" or "DOUBLE" gives Reel, and any other type, an
// empty one included, gives Texte. Integer columns are 16-bit except the listed pairs (32-bit) and
// persos.sexe (boolean).
Genre genreDe(std::string_view table, std::string_view colonne, std::string_view type) {
    const std::string t = Majuscules(type);
    if (t.find("INT") != std::string::npos) {
        static const std::pair<const char*, const char*> longs[] = {
            {"persos", "au_id"}, {"persos", "Age réel"},          {"persos", "or"},
            {"carac", "aut"},    {"equip_perso", "appartenance"}, {"objmag", "appart"}};
        for (auto [tb, c] : longs)
            if (EgauxSansCasse(table, tb) && EgauxSansCasse(colonne, c)) return Genre::Entier32;
        if (EgauxSansCasse(table, "persos") && EgauxSansCasse(colonne, "sexe"))
            return Genre::Booleen;
        return Genre::Entier16;
    }
    if (t.find("REAL") != std::string::npos || t.find("FLOA") != std::string::npos ||
        t.find("DOUB") != std::string::npos)
        return Genre::Reel;
    return Genre::Texte;
}

std::vector<Colonne> colonnesDe(Base& base, const char* table) {
    std::vector<Colonne> v;
    // The table name is bound as a parameter. If the record set is not valid the list stays empty,
    // and every field of that table then reads as unknown.
    Recordset rs = base.ouvrir("select name, type from pragma_table_info(?)", {Valeur(table)});
    for (; rs.valide() && !rs.fin(); rs.suivant())
        v.push_back({rs.texte("name"), genreDe(table, rs.texte("name"), rs.texte("type"))});
    return v;
}

Json versJson(const Valeur& v) {
    if (v.estEntier()) return v.entier();
    if (v.estReel()) return v.reel();
    if (v.estTexte()) return v.texte();
    // Any value that is neither integer, real nor text becomes JSON null.
    return nullptr;
}

// The row under the record set's cursor, without its owner column.
Json ligneJson(const Recordset& rs, std::string_view proprietaire) {
    // ordered_json keeps insertion order, so keys come out in the record set's column order.
    Json o = Json::object();
    for (int i = 0; i < rs.nbChamps(); ++i)
        if (!EgauxSansCasse(rs.nomChamp(i), proprietaire))
            o[rs.nomChamp(i)] = versJson(rs.champ(i));
    return o;
}

ResultatEchange echec(std::string message) { return {false, std::move(message), 0}; }

// One field of the document checked against its column: the value to store, or the reason.
std::optional<Valeur> lireChamp(const Json& j, Genre genre, std::string& erreur) {
    // null is accepted for every kind and stored as an empty Valeur.
    if (j.is_null()) return Valeur();
    auto entier = [&](int64_t min, int64_t max) -> std::optional<Valeur> {
        if (!j.is_number_integer()) {
            erreur = "nombre entier attendu";
            return std::nullopt;
        }
        // Unsigned JSON numbers are compared as uint64, so one above the int64 range is refused
        // rather than wrapped. For example, 40000 in a 16-bit column gives "valeur hors limites
        // (-32768 à 32767)".
        const bool dedans = j.is_number_unsigned()
                                ? j.get<uint64_t>() <= static_cast<uint64_t>(max)
                                : j.get<int64_t>() >= min && j.get<int64_t>() <= max;
        if (!dedans) {
            erreur =
                "valeur hors limites (" + std::to_string(min) + " à " + std::to_string(max) + ")";
            return std::nullopt;
        }
        return Valeur(static_cast<int64_t>(j.get<int64_t>()));
    };
    switch (genre) {
        case Genre::Texte:
            if (j.is_string()) return Valeur(j.get<std::string>());
            erreur = "texte attendu";
            return std::nullopt;
        case Genre::Reel:
            if (j.is_number()) return Valeur(j.get<double>());
            erreur = "nombre attendu";
            return std::nullopt;
        case Genre::Entier16:
            return entier(std::numeric_limits<int16_t>::min(),
                          std::numeric_limits<int16_t>::max());
        case Genre::Entier32:
            return entier(std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max());
        case Genre::Booleen:
            if (j.is_boolean()) return Valeur(j.get<bool>());
            // Besides true and false, only -1 and 0 are accepted as integers, and they are stored
            // as given. 1 is refused.
            if (j.is_number_integer() && (j.get<int64_t>() == -1 || j.get<int64_t>() == 0))
                return Valeur(j.get<int64_t>());
            erreur = "booléen attendu (-1 ou 0)";
            return std::nullopt;
    }
    return std::nullopt;
}

// A row ready to be inserted: real column names and checked values.
struct Ligne {
    // Parallel vectors: colonnes[i] names the column that receives valeurs[i].
    std::vector<std::string> colonnes;
    std::vector<Valeur> valeurs;
};

// Checks one object of the document against the table's columns.
std::optional<Ligne> lireLigne(const Json& o, const TableEchange& t,
                               const std::vector<Colonne>& colonnes, const std::string& chemin,
                               std::string& erreur) {
    if (!o.is_object()) {
        erreur = "champ " + chemin + " : objet attendu";
        return std::nullopt;
    }
    Ligne l;
    // Keys match columns without regard to case, and the last matching column wins. Duplicates are
    // detected on the real column name, so "Lib" and "lib" in one object collide.
    for (const auto& [cle, valeur] : o.items()) {
        const Colonne* c = nullptr;
        for (const Colonne& x : colonnes)
            if (EgauxSansCasse(x.nom, cle)) c = &x;
        // The owner column is refused even though it exists, because the import sets it itself.
        if (c == nullptr || EgauxSansCasse(cle, t.proprietaire)) {
            erreur = "champ " + chemin + "." + cle + " : inconnu";
            return std::nullopt;
        }
        for (const std::string& deja : l.colonnes)
            if (deja == c->nom) {
                erreur = "champ " + chemin + "." + cle + " : donné deux fois";
                return std::nullopt;
            }
        std::string pourquoi;
        std::optional<Valeur> v = lireChamp(valeur, c->genre, pourquoi);
        if (!v) {
            erreur = "champ " + chemin + "." + cle + " : " + pourquoi;
            return std::nullopt;
        }
        l.colonnes.push_back(c->nom);
        l.valeurs.push_back(std::move(*v));
    }
    // A required field given only as blanks counts as absent, since its text is trimmed before the
    // test.
    if (t.obligatoire != nullptr) {
        bool present = false;
        for (size_t i = 0; i < l.colonnes.size(); ++i)
            if (EgauxSansCasse(l.colonnes[i], t.obligatoire))
                present = !Trim(l.valeurs[i].texte()).empty();
        if (!present) {
            erreur = "champ " + chemin + "." + t.obligatoire + " : absent ou vide";
            return std::nullopt;
        }
    }
    return l;
}

// An empty row is inserted with `default values`. Otherwise the names are quoted with Guillemets
// and every value is bound to a "?" in the same order.
bool inserer(Base& base, const char* table, const Ligne& l) {
    if (l.colonnes.empty())
        return base.executer("insert into " + Guillemets(table) + " default values");
    std::string noms, marques;
    for (size_t i = 0; i < l.colonnes.size(); ++i) {
        noms += (i ? ", " : "") + Guillemets(l.colonnes[i]);
        marques += i ? ", ?" : "?";
    }
    return base.executer(
        "insert into " + Guillemets(table) + " (" + noms + ") values (" + marques + ")",
        l.valeurs);
}

}  // namespace

// Writes the persos row, then each owned table's rows in rowid order, always without the owner
// column. Any failed read ends the export with a message instead of a partial document.
ResultatEchange ExporterPersonnage(Base& base, int64_t id) {
    Recordset p = base.ouvrir("select * from persos where au_id = ?", {Valeur(id)});
    if (!p.valide()) return echec("lecture impossible : " + p.erreur());
    if (p.fin()) return echec("aucun personnage n'a l'identifiant " + std::to_string(id));
    Json doc = Json::object();
    doc["format"] = FormatEchange;
    doc["version"] = VersionEchange;
    doc["persos"] = ligneJson(p, tablePerso.proprietaire);
    for (const TableEchange& t : tablesLignes) {
        Recordset rs = base.ouvrir("select * from " + Guillemets(t.nom) + " where " +
                                       Guillemets(t.proprietaire) + " = ? order by rowid",
                                   {Valeur(id)});
        if (!rs.valide()) return echec("lecture impossible de " + std::string(t.nom));
        Json lignes = Json::array();
        for (; !rs.fin(); rs.suivant()) lignes.push_back(ligneJson(rs, t.proprietaire));
        doc[t.nom] = std::move(lignes);
    }
    // Indented by 2, with a final line break, and carrying the requested id.
    return {true, doc.dump(2) + "\n", id};
}

// Parses, checks format, version and top-level keys, then checks every row of every table. Only
// after all of that does it open the transaction and insert the persos row, followed by the owned
// rows carrying the new id.
ResultatEchange ImporterPersonnage(Base& base, std::string_view document) {
    Json doc;
    try {
        doc = Json::parse(document.begin(), document.end());
    } catch (const Json::parse_error& e) {
        return echec("document JSON illisible (octet " + std::to_string(e.byte) + ")");
    }
    if (!doc.is_object()) return echec("document : objet JSON attendu");
    // A format that is not this exact string, or is not a string at all, fails the comparison.
    if (!doc.contains("format") || doc["format"] != FormatEchange)
        return echec(std::string("champ format : « ") + FormatEchange + " » attendu");
    if (!doc.contains("version") || !doc["version"].is_number_integer())
        return echec("champ version : nombre entier attendu");
    if (doc["version"] != VersionEchange)
        return echec("champ version : version " + doc["version"].dump() + " non prise en charge");
    // Unknown top-level keys are refused. The owned tables may be left out and then add no rows.
    for (const auto& [cle, valeur] : doc.items()) {
        bool connu = cle == "format" || cle == "version" || cle == tablePerso.nom;
        for (const TableEchange& t : tablesLignes) connu = connu || cle == t.nom;
        if (!connu) return echec("champ " + cle + " : inconnu");
    }
    if (!doc.contains(tablePerso.nom)) return echec("champ persos : absent");

    // Every field is checked before anything is written.
    std::string erreur;
    const std::optional<Ligne> perso = lireLigne(
        doc[tablePerso.nom], tablePerso, colonnesDe(base, tablePerso.nom), "persos", erreur);
    if (!perso) return echec(erreur);
    // One entry is added per table before the `continue`, so a table missing from the document
    // still keeps the indexes aligned with tablesLignes.
    std::vector<std::vector<Ligne>> lignes;
    for (const TableEchange& t : tablesLignes) {
        std::vector<Ligne>& v = lignes.emplace_back();
        if (!doc.contains(t.nom)) continue;
        const Json& tableau = doc[t.nom];
        if (!tableau.is_array())
            return echec("champ " + std::string(t.nom) + " : tableau attendu");
        const std::vector<Colonne> colonnes = colonnesDe(base, t.nom);
        std::set<std::string> libelles;
        for (size_t i = 0; i < tableau.size(); ++i) {
            const std::string chemin = std::string(t.nom) + "[" + std::to_string(i) + "]";
            std::optional<Ligne> l = lireLigne(tableau[i], t, colonnes, chemin, erreur);
            if (!l) return echec(erreur);
            // A skill is one row per character.
            if (std::string_view(t.nom) == "carac") {
                for (size_t k = 0; k < l->colonnes.size(); ++k)
                    if (EgauxSansCasse(l->colonnes[k], "lib") &&
                        !libelles.insert(PlierCasse(Trim(l->valeurs[k].texte()))).second)
                        return echec("champ " + chemin + ".lib : compétence en double");
            }
            v.push_back(std::move(*l));
        }
    }

    // All inserts below run inside `tr`, and success is reported only once tr.valider() succeeds.
    Transaction tr(base);
    if (!inserer(base, tablePerso.nom, *perso))
        return echec("écriture impossible : " + base.derniereErreur());
    // The id assigned to the new persos row. It becomes the owner value of every inserted row and
    // the id returned.
    const int64_t id = base.dernierNumero();
    for (size_t k = 0; k < lignes.size(); ++k) {
        const TableEchange& t = tablesLignes[k];
        // Each row is copied so the owner column can be appended without changing the checked
        // rows.
        for (Ligne l : lignes[k]) {
            l.colonnes.emplace_back(t.proprietaire);
            l.valeurs.emplace_back(id);
            if (!inserer(base, t.nom, l))
                return echec("écriture impossible dans " + std::string(t.nom) + " : " +
                             base.derniereErreur());
        }
    }
    if (!tr.valider()) return echec("écriture impossible : " + base.derniereErreur());
    return {true, "", id};
}
