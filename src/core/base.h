// The database layer: one connection (`Base`) and in-memory record sets with the operations the
// windows use (fields by name or position, moves, add/edit/update/delete).
//
// Values always travel as bound parameters. Every connection gets the FR collation (letter case
// ignored, accents kept) and a `like` that accepts `*` and `?` besides `%` and `_`.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/valeur.h"

struct sqlite3;
struct sqlite3_stmt;

using Parametres = std::vector<Valeur>;

class Base;

// A snapshot of the rows of a query with a current position. A record set opened over one
// table with `Base::ouvrirTable` can also add, edit and delete rows of that table.
class Recordset {
public:
    Recordset() = default;

    // False when the query failed; `erreur()` then says why and the set has no rows.
    bool valide() const { return valide_; }
    const std::string& erreur() const { return erreur_; }

    // Moves. `fin()` is true past the last row (and at once when there are no rows).
    bool fin() const { return pos_ < 0 || pos_ >= nombre(); }
    bool debut() const { return pos_ < 0; }
    void premier() { pos_ = 0; }
    void dernier() { pos_ = nombre() - 1; }
    void suivant() {
        if (pos_ < nombre()) ++pos_;
    }
    void precedent() {
        if (pos_ >= 0) --pos_;
    }
    void deplacer(int n);
    int position() const { return pos_; }
    int nombre() const { return lignes_ ? static_cast<int>(lignes_->size()) : 0; }

    // Fields of the current row. A missing field, or no current row, gives a null value;
    // `aChamp` tells whether the column exists.
    int nbChamps() const { return colonnes_ ? static_cast<int>(colonnes_->size()) : 0; }
    const std::string& nomChamp(int i) const { return colonnes_->at(static_cast<size_t>(i)); }
    bool aChamp(std::string_view nom) const { return indexChamp(nom) >= 0; }
    int indexChamp(std::string_view nom) const;
    Valeur champ(std::string_view nom) const;
    Valeur champ(int position) const;
    std::string texte(std::string_view nom) const { return champ(nom).texte(); }
    int64_t entier(std::string_view nom) const { return champ(nom).entier(); }

    // Changes (record sets from `ouvrirTable` only). `ajouter` starts a new row, `modifier`
    // edits the current one; `fixer` sets a field of the row being changed; `enregistrer`
    // writes it and makes it the current row (an added row is read back, so its
    // auto-numbered key is readable at once). Each returns false on failure, leaving the
    // database unchanged and `erreur()` set.
    bool ajouter();
    bool modifier();
    bool fixer(std::string_view nom, const Valeur& v);
    bool fixer(int position, const Valeur& v);
    bool enregistrer();
    void annuler() { edition_ = Edition::aucune; }
    bool supprimer();
    bool enEdition() const { return edition_ != Edition::aucune; }

private:
    friend class Base;
    enum class Edition { aucune, modification, ajout };

    Base* base_ = nullptr;
    std::string table_;  // empty for a read-only set
    bool valide_ = false;
    std::string erreur_;
    // The names and rows are shared by the copies of a set (a copy of the rules' rows kept by
    // `ouvrirRegles` costs no copy of them) until one of them changes its rows.
    using Lignes = std::vector<std::vector<Valeur>>;
    std::shared_ptr<const std::vector<std::string>> colonnes_;
    mutable std::vector<std::string> colonnesPliees_;  // folded on the first inexact lookup
    std::shared_ptr<Lignes> lignes_;
    std::vector<int64_t> rowids_;
    // The columns' affinities as the table declares them (sets from `ouvrirTable` only): they
    // tell which values the database stores exactly as they were written.
    std::shared_ptr<const std::vector<char>> affinites_;
    int pos_ = 0;
    Edition edition_ = Edition::aucune;
    std::vector<Valeur> tampon_;
    std::vector<bool> modifies_;

    bool relireLigne(int64_t rowid, std::vector<Valeur>& ligne);
    // The rows, made this set's own first when a copy shares them.
    Lignes& lignesPropres();
};

// The connection to one database file. At most one file is open; opening again replaces it.
class Base {
public:
    Base();
    ~Base();
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    // Opens an existing database file for reading and writing. Returns false (with
    // `derniereErreur()`) when it is missing, locked or not a database.
    bool ouvrirFichier(const std::string& chemin);
    // Creates (or opens) a database file; used by the database builder and tests.
    bool creer(const std::string& chemin);
    // Ends the use of the file: what the action committed is moved into the file and synced
    // (a checkpoint that waits for no one), and the connection is kept aside, holding no lock,
    // with its prepared statements and the rules it read. Opening the same file again takes it
    // back when the file is still the one it was kept on (same place, size and time of change):
    // a file replaced or written by another program meanwhile gets a new connection. A
    // connection inside a transaction, or whose checkpoint is deferred, closes for real, as
    // does the one kept when this object ends. While a connection is kept, "<file>-wal" and
    // "<file>-shm" stay beside the file; `LacherConnexionsGardees` closes them before the file
    // is replaced.
    void fermer();
    bool estOuverte() const { return db_ != nullptr; }
    // Whether a connection is kept aside by the last closing.
    bool connexionGardee() const { return gardee_ != nullptr; }
    // While on, closing leaves the WAL beside the file for the next opening to read instead of
    // moving it into the file: one action that opens the database several times (a team of six
    // characters) syncs the disk once at its end rather than at each closing. Turned off, the
    // WAL left behind goes into the file and nothing remains beside it (unless another
    // connection holds the file then: its own last closing does it); the same when this object
    // ends or opens another file. A kill loses nothing (SQLite reads the WAL at the next
    // opening); a power cut during the action may lose what the action committed, never the
    // file's soundness. The connection open when it changes keeps the setting it had.
    void differerPointDeControle(bool oui);
    const std::string& chemin() const { return chemin_; }
    const std::string& derniereErreur() const { return erreur_; }

    // Runs a statement for its effect ("delete * from" is read as "delete from").
    bool executer(std::string_view sql, const Parametres& p = {});
    // How many writes the database refused on this connection since it was made: statements
    // run for their effect (transaction control aside) and commits. An action compares it before
    // and after to tell a write refused by the database from a refusal of its own rules.
    int echecsEcriture() const { return echecsEcriture_; }
    // Runs a query and returns its rows; an invalid set on failure (or when closed).
    Recordset ouvrir(std::string_view sql, const Parametres& p = {});
    // The same for a query on the rules tables (races, professions, skills, costs, bonus
    // tables, names), which a creation reads again and again: the rows of a text with its values
    // are kept for this connection and given again without asking the database, until a
    // statement on it writes a table other than a character's own (persos, carac, equip_perso,
    // objmag) or undoes a transaction. The set stays valid until the next call; copy it to move
    // through its rows.
    const Recordset& ouvrirRegles(std::string_view sql, const Parametres& p = {});
    // The rows `ouvrirRegles(sql)` gives, on the first whose text column `colonne` equals
    // `valeur` as the FR collation compares them: over a query in rowid order, the row
    // "… where colonne = ? order by rowid" finds first. Past the end (`fin()`) when no row has
    // it or the query fails. The rows are indexed by that column once, and kept as they are.
    Recordset ligneRegles(std::string_view sql, std::string_view colonne, std::string_view valeur);
    // Rows of one table that can be changed: "select * from <table> " + suite (the table name
    // quoted by `Guillemets`; the rows' keys are kept for the changes).
    Recordset ouvrirTable(std::string_view table, std::string_view suite = {},
                          const Parametres& p = {});

    // The key numbered by the last insertion.
    int64_t dernierNumero() const;
    // Columns of a table in declared order (empty when the table does not exist).
    std::vector<std::string> colonnes(std::string_view table);
    // The real spelling of a column named without regard to case, if the table has it.
    std::optional<std::string> colonneReelle(std::string_view table, std::string_view nom);
    // True when the table exists.
    bool tableExiste(std::string_view table);

    sqlite3* connexion() { return db_; }

    // Counts the statements that may have changed what a read returns: every statement run on
    // this connection that is not a plain query (writes, and the opening, keeping or undoing of
    // a transaction; a savepoint opened or released changes no row and does not count), and
    // each opening or closing. What is remembered from a read stays true
    // while it does not move and the connection is inside a transaction (no other program can
    // then change what this one sees).
    uint64_t generation() const { return generation_; }
    // Counts what may have changed the skill rows (carac) since this object was made: a
    // statement of this connection that writes carac, an undo, a change of the schema, an opening
    // or closing, and another program's commit, seen by this call. Rows read or written when it
    // had a value are still the database's while it keeps it.
    uint64_t versionCompetences();
    bool dansTransaction() const;

private:
    friend class Recordset;
    friend class Instruction;
    sqlite3* db_ = nullptr;
    uint64_t generation_ = 0;
    uint64_t transactionsFinies_ = 0;  // transactions ended by a statement, openings, closings
    uint64_t ouvertures_ = 0;  // tells a statement whether its connection is still the one open
    // Prepared statements kept for reuse, by their text. A statement in use is taken out of
    // the cache, so a text run again while it is still stepping (a read within a read) gets a
    // statement of its own.
    struct Cache;
    std::unique_ptr<Cache> cache_;
    // What the statement being prepared does to the rows kept by `ouvrirRegles` and to the skill
    // rows (`versionCompetences`), set by the connection's authorizer; null outside a preparation
    // by `Instruction`, when the authorizer counts the change at once.
    int* effetsPreparation_ = nullptr;
    static constexpr int ChangeLesRegles = 1;
    static constexpr int SansEffetSurLesLignes = 2;
    static constexpr int ChangeLesCompetences = 4;
    uint64_t versionRegles_ = 0;
    uint64_t versionCompetences_ = 0;
    int64_t versionDonnees_ = -1;  // the file's data version when last checked
    // Moves both versions above when another program has committed since the last check.
    void voirAutresProgrammes();
    struct Regles;
    std::unique_ptr<Regles> regles_;
    static int autoriser(void* base, int action, const char* a, const char* b, const char*,
                         const char*);
    std::string chemin_;
    std::string erreur_;
    bool pointDeControleDiffere_ = false;
    std::string walLaisse_;  // the file whose WAL the last closing left beside it
    struct Gardee;
    std::unique_ptr<Gardee> gardee_;  // the connection the last closing kept aside
    int drapeaux_ = 0;                 // how the open connection was opened
    friend void LacherConnexionsGardees();
    // Closes the connection kept aside, if any (the caller holds the keepers' lock).
    void lacherGardee();
    void fermerConnexion(bool garder);
    // The connection kept aside when it is on `chemin`, opened with `drapeaux`, and the file is
    // still the one it was kept on; otherwise closes it and gives nothing.
    std::unique_ptr<Gardee> prendreGardee(const std::string& chemin, int drapeaux);
    // An opening or a closing: nothing remembered from reads is known to be true any more.
    void oublierLectures();
    int transactions_ = 0;  // names the nested savepoints
    int echecsEcriture_ = 0;
    bool verrouRefuse_ = false;  // the outermost guard could not have the write lock
    friend class Transaction;

    bool ouvrirAvecDrapeaux(const std::string& chemin, int drapeaux);
    Recordset requete(std::string_view sql, const Parametres& p, bool avecRowid,
                      std::string_view table);
};

// A prepared statement with its values bound, finalised on every path. Used by the record sets
// and by the maintenance code, which works on connections of its own.
class Instruction {
public:
    // Prepares `sql` on `db` and binds `p`; `valide()` is false (and `erreur()` says why) when
    // the text does not prepare or the number of values does not match its markers.
    Instruction(sqlite3* db, std::string_view sql, const Parametres& p = {});
    // The same on the connection of `base`, the statement taken from its cache and given back
    // to it, reset and without its values, when this object ends.
    Instruction(Base& base, std::string_view sql, const Parametres& p = {});
    ~Instruction();
    Instruction(const Instruction&) = delete;
    Instruction& operator=(const Instruction&) = delete;

    bool valide() const { return st_ != nullptr && erreur_.empty(); }
    const std::string& erreur() const { return erreur_; }
    // Steps once: true when a row is ready to read. At the end, or on an error (then
    // `erreur()` is set), false.
    bool ligne();
    // Steps to the end; true when the statement completed.
    bool executer();
    // Makes the statement ready to run again with the values `p` (a statement prepared once and
    // run for many rows); false, with `erreur()` set, when they cannot be bound.
    bool relier(const Parametres& p);
    // Whether the statement leaves the database as it is (a query, or transaction control).
    bool lectureSeule() const;
    int nbColonnes() const;
    std::string nomColonne(int i) const;
    Valeur colonne(int i) const;
    sqlite3_stmt* brut() { return st_; }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    Base* base_ = nullptr;  // the cache the statement goes back to
    int effets_ = 0;        // what running it does to the rows kept by `ouvrirRegles`
    uint64_t ouverture_ = 0;
    std::string texte_;  // its key there
    std::string erreur_;
    bool demarree_ = false;  // stepped since it was prepared or bound again
    bool lierTout(const Parametres& p);
};

// Groups the statements of one user action or one level: the changes are kept by `valider()`
// and undone when the guard leaves its scope without it (an early return, a failure), so a
// half-done action never stays in the database. A write that failed since the guard was made
// makes `valider()` undo everything instead, whether or not its caller looked at it: an action
// is kept whole or not at all. Guards nest: an inner one undoes only its own part, and nothing
// is kept until the outermost one is validated. A closed database makes an idle guard. When
// the outermost guard's changes are undone, or cannot be written (another program holds the
// file), the connection's transaction ends with them: the next action starts afresh and commits
// on its own. The outermost guard takes the write lock at once ("begin immediate"), waiting up
// to `AttenteVerrouMs` for another program that writes; when it still cannot have it, the
// whole action fails at once: until the guard ends, every write on the connection is refused
// without being tried or waiting again (reads go on), and `valider()` keeps nothing and says the
// database is busy ("database is locked").
class Transaction {
public:
    explicit Transaction(Base& base);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Keeps the changes; false, with everything since the guard was made undone and
    // `derniereErreur()` saying why, when a write failed meanwhile or the changes could not be
    // written.
    bool valider();

private:
    Base& base_;
    std::string nom_;
    bool active_ = false;
    bool exterieure_ = false;  // no transaction was open: this guard's end is the commit
    int echecsAuDebut_ = 0;
    std::string refus_;  // why the write lock was refused; nothing is then kept

    void annuler();
};

// Failure injection for the tests that prove every action all or nothing. Inert until a test
// arms it: then the n-th write counted from the arming (a statement that changes the database,
// or the commit of an outermost transaction) fails once as a real error would — the statement
// changes nothing and reports `MessageEchecProvoque` — and the counting goes on. Writes are
// counted on every connection of the process; reads and the opening or undoing of a transaction
// are not writes.
namespace injection {
inline constexpr const char* MessageEchecProvoque = "échec d'écriture provoqué";
// Counts the writes from now on without failing any.
void Compter();
// Counts from now on and makes the n-th write fail (n ≥ 1).
void Armer(int n);
// Stops counting and failing.
void Desarmer();
// The writes counted since `Compter` or `Armer`.
int Ecritures();
// Whether the armed failure has happened.
bool Declenchee();
}  // namespace injection

// How long a connection waits for another program's lock before it gives up, in time elapsed
// (see core/verrou.h for the wait and the turn-taking between programs).
inline constexpr int AttenteVerrouMs = 10000;

// Gives a raw connection the FR collation, the wildcard `like`, the wait for locks, the WAL
// journal and synchronous = NORMAL (every connection of the program, including the maintenance
// ones, goes through here). A WAL file keeps its last commits in "<file>-wal" beside it until a
// checkpoint: code that copies or replaces the file checkpoints it first (see maintenance.h).
void PreparerConnexion(sqlite3* db);
// How many pages a WAL left between openings (`Base::differerPointDeControle`) may hold before
// a commit moves them into the file: every opening reads the whole WAL again.
inline constexpr int PagesWalDifferees = 256;

// Closes every connection kept aside by a closing in this process (see `Base::fermer`), so that
// nothing of this program holds the file: before it is compacted, repaired or replaced.
void LacherConnexionsGardees();

// Gives a connection back the wait for locks `PreparerConnexion` set, after a test cut it short.
void AttendreVerrous(sqlite3* db);

// The reason of a failure of the database layer, in French, for the person at the screen: the
// usual SQLite failures by name ("database is locked" → "la base est occupée par un autre
// programme"), any other message after "erreur de la base : ".
std::string ExpliquerErreurBase(std::string_view message);

// Quotes an identifier for SQL text between double quotes, doubling any inside
// ("bonus niv" → "\"bonus niv\""). Only for names checked against the real schema or written in
// the code.
std::string Guillemets(std::string_view nom);
