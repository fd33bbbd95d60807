// SQLite behind the program's record sets.
#include "core/base.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <cctype>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "core/fonctions_fr.h"
#include "core/texte.h"
#include "core/verrou.h"

namespace {

Valeur lireColonne(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return Valeur(static_cast<long long>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return Valeur(sqlite3_column_double(st, i));
        case SQLITE_NULL:
            return Valeur();
        default: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return Valeur(
                std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, i))));
        }
    }
}

int lier(sqlite3_stmt* st, int i, const Valeur& v) {
    const auto& b = v.brut();
    if (auto* n = std::get_if<int64_t>(&b)) return sqlite3_bind_int64(st, i, *n);
    if (auto* d = std::get_if<double>(&b)) return sqlite3_bind_double(st, i, *d);
    if (auto* s = std::get_if<std::string>(&b))
        return sqlite3_bind_text(st, i, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    return sqlite3_bind_null(st, i);
}

// A column's affinity from its declared type, by SQLite's rules: 'i'nteger, 't'ext, 'b'lob (none),
// 'r'eal, 'n'umeric.
char affinite(const char* declare) {
    if (declare == nullptr) return 'b';
    std::string type = declare;
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (type.find("int") != std::string::npos) return 'i';
    for (const char* t : {"char", "clob", "text"})
        if (type.find(t) != std::string::npos) return 't';
    if (type.empty() || type.find("blob") != std::string::npos) return 'b';
    for (const char* r : {"real", "floa", "doub"})
        if (type.find(r) != std::string::npos) return 'r';
    return 'n';
}

// Whether a column of affinity `a` stores `v` as it is, so that reading it back would give `v`:
// a text in a text column, an integer in an integer or numeric one, a real in a real one, null
// and anything in a column without affinity. Otherwise the database may convert it.
bool stockeTelQuel(char a, const Valeur& v) {
    if (v.estNul() || a == 'b') return true;
    if (v.estTexte()) return a == 't';
    if (v.estEntier()) return a == 'i' || a == 'n';
    return a == 'r';
}

// "delete * from …", in any letter case and with any blanks, read as "delete from …"; any other
// text as it is. Looked at by hand: every statement prepared passes here.
std::string normaliserSql(std::string_view sql) {
    size_t i = 0;
    auto blancs = [&] {
        const size_t debut = i;
        while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
        return i > debut;
    };
    auto mot = [&](std::string_view m) {
        if (sql.size() - i < m.size()) return false;
        for (size_t k = 0; k < m.size(); ++k)
            if (std::tolower(static_cast<unsigned char>(sql[i + k])) != m[k]) return false;
        i += m.size();
        return true;
    };
    blancs();
    if (!mot("delete") || !blancs() || i >= sql.size() || sql[i] != '*') return std::string(sql);
    ++i;
    if (!blancs() || !mot("from")) return std::string(sql);
    // "from" must end there: "delete * fromage" stays as it is.
    if (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_'))
        return std::string(sql);
    return "delete from" + std::string(sql.substr(i));
}

struct Injection {
    bool comptage = false;
    int rang = 0;  // the write that fails; 0 for none
    int ecritures = 0;
    bool declenchee = false;
};
Injection injectionCourante;

// Counts one write when the injection is on; true when this write must fail.
bool ecritureEchoue() {
    Injection& i = injectionCourante;
    if (!i.comptage) return false;
    if (++i.ecritures != i.rang) return false;
    i.declenchee = true;
    return true;
}

}  // namespace

namespace injection {
void Compter() { injectionCourante = Injection{true, 0, 0, false}; }
void Armer(int n) { injectionCourante = Injection{true, n, 0, false}; }
void Desarmer() { injectionCourante = Injection{}; }
int Ecritures() { return injectionCourante.ecritures; }
bool Declenchee() { return injectionCourante.declenchee; }
}  // namespace injection

void AttendreVerrous(sqlite3* db) { sqlite3_busy_handler(db, AttendreVerrou, db); }

void PreparerConnexion(sqlite3* db) {
    EnregistrerFonctionsFR(db);
    AttendreVerrous(db);
    // Readers never stop a writer in WAL, and NORMAL syncs at checkpoints only: a power cut can
    // lose the last commits, never the file. A read-only connection cannot change the journal
    // mode; it reads a WAL file all the same.
    sqlite3_exec(db, "pragma journal_mode = wal", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "pragma synchronous = normal", nullptr, nullptr, nullptr);
    FinAttenteVerrou();
}

std::string Guillemets(std::string_view nom) {
    std::string out = "\"";
    for (char c : nom) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The statement cache -------------------------------------------------------------------------

struct Base::Cache {
    // More texts than the program has would mean texts built from data: past this, statements
    // are no longer kept, so the cache cannot grow without end.
    static constexpr size_t maximum = 512;
    struct Libre {
        sqlite3_stmt* st;
        int effets;
    };
    std::unordered_map<std::string, std::vector<Libre>> libres;
    size_t nombre = 0;

    std::optional<Libre> prendre(const std::string& texte) {
        auto it = libres.find(texte);
        if (it == libres.end() || it->second.empty()) return std::nullopt;
        Libre l = it->second.back();
        it->second.pop_back();
        --nombre;
        return l;
    }
    void rendre(const std::string& texte, sqlite3_stmt* st, int effets) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (nombre >= maximum) {
            sqlite3_finalize(st);
            return;
        }
        libres[texte].push_back({st, effets});
        ++nombre;
    }
    void vider() {
        for (auto& [texte, ls] : libres)
            for (const Libre& l : ls) sqlite3_finalize(l.st);
        libres.clear();
        nombre = 0;
    }
};

// The rows kept by `ouvrirRegles`, for the version of the rules they were read in.
struct Base::Regles {
    static constexpr size_t maximum = 4096;
    uint64_t version = 0;
    // The last check was made inside the transaction that was open after this many had ended.
    bool verifieeDansTransaction = false;
    uint64_t transactionVue = 0;
    std::unordered_map<std::string, Recordset> lignes;
    // By query and column (`positionRegles`): the first position of each comparison key.
    std::unordered_map<std::string, std::unordered_map<std::string, int>> positions;
    Recordset echec;  // a query that failed is not kept
};

namespace {

// The tables a creation writes at every step: writing them leaves the rules as they were.
bool tablePersonnage(const char* table) {
    if (table == nullptr) return false;
    for (const char* t : {"persos", "carac", "equip_perso", "objmag"})
        if (EgauxSansCasse(table, t)) return true;
    return false;
}

}  // namespace

// Called by SQLite for each part of a statement it prepares: notes the statements after which
// the rows kept by `ouvrirRegles` may no longer be the database's. It never refuses anything.
int Base::autoriser(void* contexte, int action, const char* a, const char*, const char*,
                    const char*) {
    auto* base = static_cast<Base*>(contexte);
    // Opening or releasing a savepoint changes no row: what was read stays true.
    if (action == SQLITE_SAVEPOINT && a != nullptr && std::string_view(a) != "ROLLBACK" &&
        base->effetsPreparation_ != nullptr)
        *base->effetsPreparation_ |= Base::SansEffetSurLesLignes;
    int effets = 0;
    constexpr int Tout = Base::ChangeLesRegles | Base::ChangeLesCompetences;
    switch (action) {
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
            if (!tablePersonnage(a)) effets |= Base::ChangeLesRegles;
            if (a != nullptr && EgauxSansCasse(a, "carac")) effets |= Base::ChangeLesCompetences;
            break;
        case SQLITE_TRANSACTION:
        case SQLITE_SAVEPOINT:
            if (a != nullptr && std::string_view(a) == "ROLLBACK") effets = Tout;
            break;
        case SQLITE_CREATE_TABLE:
        case SQLITE_DROP_TABLE:
        case SQLITE_ALTER_TABLE:
        case SQLITE_CREATE_TEMP_TABLE:
        case SQLITE_DROP_TEMP_TABLE:
        case SQLITE_CREATE_VIEW:
        case SQLITE_DROP_VIEW:
            effets = Tout;
            break;
        default:
            break;
    }
    // Prepared for an `Instruction`: counted each time it runs. Otherwise (a statement run on
    // the raw connection) counted now, which is early enough: it runs right after.
    if (base->effetsPreparation_ != nullptr) {
        *base->effetsPreparation_ |= effets;
    } else {
        if ((effets & Base::ChangeLesRegles) != 0) ++base->versionRegles_;
        if ((effets & Base::ChangeLesCompetences) != 0) ++base->versionCompetences_;
    }
    return SQLITE_OK;
}

// Instruction ---------------------------------------------------------------------------------

Instruction::Instruction(Base& base, std::string_view sql, const Parametres& p)
    : db_(base.db_) {
    if (db_ == nullptr) {
        erreur_ = "base fermée";
        return;
    }
    if (!base.cache_) base.cache_ = std::make_unique<Base::Cache>();
    texte_ = std::string(sql);
    if (std::optional<Base::Cache::Libre> l = base.cache_->prendre(texte_)) {
        st_ = l->st;
        effets_ = l->effets;
    } else {
        std::string texte = normaliserSql(sql);
        base.effetsPreparation_ = &effets_;
        const int rc = sqlite3_prepare_v2(db_, texte.c_str(), static_cast<int>(texte.size()),
                                          &st_, nullptr);
        base.effetsPreparation_ = nullptr;
        if (rc != SQLITE_OK) {
            erreur_ = sqlite3_errmsg(db_);
            return;
        }
        if (st_ == nullptr) {
            erreur_ = "requête vide";
            return;
        }
    }
    base_ = &base;
    ouverture_ = base.ouvertures_;
    lierTout(p);
}

Instruction::Instruction(sqlite3* db, std::string_view sql, const Parametres& p) : db_(db) {
    if (db == nullptr) {
        erreur_ = "base fermée";
        return;
    }
    std::string texte = normaliserSql(sql);
    if (sqlite3_prepare_v2(db, texte.c_str(), static_cast<int>(texte.size()), &st_, nullptr) !=
        SQLITE_OK) {
        erreur_ = sqlite3_errmsg(db);
        return;
    }
    if (st_ == nullptr) {
        erreur_ = "requête vide";
        return;
    }
    lierTout(p);
}

bool Instruction::lierTout(const Parametres& p) {
    if (static_cast<int>(p.size()) != sqlite3_bind_parameter_count(st_)) {
        erreur_ = "nombre de paramètres incorrect";
        return false;
    }
    for (size_t i = 0; i < p.size(); ++i) {
        if (lier(st_, static_cast<int>(i + 1), p[i]) != SQLITE_OK) {
            erreur_ = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

bool Instruction::relier(const Parametres& p) {
    if (st_ == nullptr) return false;
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    erreur_.clear();
    demarree_ = false;
    return lierTout(p);
}

Instruction::~Instruction() {
    if (st_ == nullptr) return;
    if (base_ != nullptr && base_->db_ == db_ && base_->ouvertures_ == ouverture_)
        base_->cache_->rendre(texte_, st_, effets_);
    else
        sqlite3_finalize(st_);
}

bool Instruction::ligne() {
    if (!valide()) return false;
    if (!demarree_) {
        demarree_ = true;
        // Anything but a plain query may change what a read returns, an undo included.
        if (base_ != nullptr && !(sqlite3_stmt_readonly(st_) && sqlite3_column_count(st_) > 0) &&
            (effets_ & Base::SansEffetSurLesLignes) == 0)
            ++base_->generation_;
        if (base_ != nullptr && (effets_ & Base::ChangeLesRegles) != 0) ++base_->versionRegles_;
        if (base_ != nullptr && (effets_ & Base::ChangeLesCompetences) != 0)
            ++base_->versionCompetences_;
        // The action's write lock was refused: none of its writes is tried, nor waits again.
        if (base_ != nullptr && base_->verrouRefuse_ && !sqlite3_stmt_readonly(st_)) {
            erreur_ = sqlite3_errstr(SQLITE_BUSY);
            return false;
        }
        if (!sqlite3_stmt_readonly(st_) && ecritureEchoue()) {
            erreur_ = injection::MessageEchecProvoque;
            return false;
        }
    }
    const bool transactionOuverte = sqlite3_get_autocommit(db_) == 0;
    const int rc = sqlite3_step(st_);
    FinAttenteVerrou();
    if (base_ != nullptr && transactionOuverte && sqlite3_get_autocommit(db_) != 0)
        ++base_->transactionsFinies_;
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) erreur_ = sqlite3_errmsg(db_);
    return false;
}

bool Instruction::executer() {
    while (ligne()) {
    }
    return valide();
}

bool Instruction::lectureSeule() const { return st_ != nullptr && sqlite3_stmt_readonly(st_); }

int Instruction::nbColonnes() const { return st_ ? sqlite3_column_count(st_) : 0; }

std::string Instruction::nomColonne(int i) const {
    const char* nom = st_ ? sqlite3_column_name(st_, i) : nullptr;
    return nom ? nom : "";
}

Valeur Instruction::colonne(int i) const { return lireColonne(st_, i); }

// Transaction ---------------------------------------------------------------------------------

Transaction::Transaction(Base& base) : base_(base) {
    if (!base_.estOuverte()) return;
    exterieure_ = sqlite3_get_autocommit(base_.db_) != 0;
    echecsAuDebut_ = base_.echecsEcriture_;
    nom_ = "kelvandir_" + std::to_string(++base_.transactions_);
    if (exterieure_) {
        // Taking the write lock first lets the busy wait apply to another writer; a
        // transaction that read first could only be refused at once when it came to write.
        // Run on the raw connection, as SQLite counts "begin immediate" among writes and it is
        // not one; what was read before it may have changed since, so the generation moves.
        ++base_.generation_;
        const int rc = sqlite3_exec(base_.db_, "begin immediate", nullptr, nullptr, nullptr);
        FinAttenteVerrou();
        if (rc != SQLITE_OK) {
            // Still refused after the wait: the action fails whole at once. It may still read,
            // inside a transaction that is never kept; each of its writes is refused at once
            // with the same reason instead of waiting again for the lock.
            refus_ = sqlite3_errmsg(base_.db_);
            active_ = base_.executer("begin");
            base_.verrouRefuse_ = active_;
        } else {
            active_ = true;
        }
    } else {
        active_ = base_.executer("savepoint " + nom_);
    }
    if (!active_) --base_.transactions_;
}

Transaction::~Transaction() {
    if (!active_) return;
    annuler();
    --base_.transactions_;
}

bool Transaction::valider() {
    if (!active_) return false;
    active_ = false;
    --base_.transactions_;
    // A write refused meanwhile: nothing is kept, and the failure stays the one reported.
    if (base_.echecsEcriture_ != echecsAuDebut_) {
        annuler();
        return false;
    }
    if (!refus_.empty()) {
        base_.erreur_ = refus_;
        annuler();
        ++base_.echecsEcriture_;
        return false;
    }
    // Releasing the outermost savepoint is the commit, the last write of an action.
    if (base_.transactions_ == 0 && ecritureEchoue()) {
        base_.erreur_ = injection::MessageEchecProvoque;
        annuler();
        ++base_.echecsEcriture_;
        return false;
    }
    if (base_.executer(exterieure_ ? std::string("commit") : "release " + nom_)) {
        if (exterieure_) LaisserPasser(base_.db_);
        return true;
    }
    annuler();
    ++base_.echecsEcriture_;
    return false;
}

// Undoes this guard's part. The outermost guard rolls the whole transaction back, so that a
// commit that cannot get the file never leaves the connection inside a transaction that no
// later action ever commits.
void Transaction::annuler() {
    const std::string erreur = base_.derniereErreur();  // the failure stays the one reported
    if (exterieure_) {
        base_.executer("rollback");
        base_.verrouRefuse_ = false;
    } else {
        base_.executer("rollback to " + nom_);
        base_.executer("release " + nom_);
    }
    base_.erreur_ = erreur;
}

std::string ExpliquerErreurBase(std::string_view message) {
    struct Traduction {
        int code;
        const char* texte;
    };
    static constexpr Traduction traductions[] = {
        {SQLITE_BUSY, "la base est occupée par un autre programme"},
        {SQLITE_LOCKED, "une table de la base est occupée"},
        {SQLITE_READONLY, "la base est en lecture seule"},
        {SQLITE_FULL, "le disque est plein"},
        {SQLITE_IOERR, "erreur de lecture ou d'écriture sur le disque"},
        {SQLITE_CORRUPT, "la base est endommagée"},
        {SQLITE_NOTADB, "le fichier n'est pas une base de données"},
        {SQLITE_CANTOPEN, "le fichier de la base ne peut pas être ouvert"},
        {SQLITE_NOMEM, "mémoire insuffisante"},
    };
    // SQLite's message for these failures is its fixed text for the code.
    for (const Traduction& t : traductions)
        if (message == sqlite3_errstr(t.code)) return t.texte;
    if (message == "base fermée") return "la base est fermée";
    if (message.empty()) return "erreur inconnue de la base";
    return "erreur de la base : " + std::string(message);
}

// Base ----------------------------------------------------------------------------------------

namespace {

// Moves into `chemin` the WAL that closings left beside it, and removes the WAL, as the last
// connection to close does. Nothing happens while another connection holds the file, nor when
// it is busy: that connection's own last closing does it.
void reporterWal(const std::string& chemin) {
    sqlite3* db = nullptr;
    // Reading opens the WAL, which closing then moves.
    if (sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// What tells a file kept open from one written or replaced by someone else meanwhile: its
// place, its size and its times of change (both, since a copy can set the first back).
struct Empreinte {
    dev_t peripherique = 0;
    ino_t inode = 0;
    off_t taille = 0;
    int64_t modification = 0;
    int64_t changement = 0;
    bool operator==(const Empreinte&) const = default;
};

std::optional<Empreinte> empreinteFichier(const std::string& chemin) {
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) return std::nullopt;
    constexpr int64_t milliard = 1000000000;
    return Empreinte{st.st_dev, st.st_ino, st.st_size,
                     st.st_mtim.tv_sec * milliard + st.st_mtim.tv_nsec,
                     st.st_ctim.tv_sec * milliard + st.st_ctim.tv_nsec};
}

// The objects that keep a connection aside, for `LacherConnexionsGardees`. Never destroyed: a
// Base may end after the statics of this file.
std::mutex& verrouGardees() {
    static auto* m = new std::mutex;
    return *m;
}
std::unordered_set<Base*>& gardees() {
    static auto* g = new std::unordered_set<Base*>;
    return *g;
}

}  // namespace

struct Base::Gardee {
    sqlite3* db = nullptr;
    std::string chemin;
    int drapeaux = 0;
    Empreinte empreinte;
    bool reglesValides = false;  // the rules kept were still the database's
};

void LacherConnexionsGardees() {
    std::lock_guard l(verrouGardees());
    const std::vector<Base*> bases(gardees().begin(), gardees().end());
    for (Base* b : bases) b->lacherGardee();
}

void Base::lacherGardee() {
    if (!gardee_) return;
    if (cache_) cache_->vider();  // its statements are the kept connection's
    sqlite3_close_v2(gardee_->db);
    gardee_.reset();
    gardees().erase(this);
}

Base::Base() = default;

Base::~Base() {
    fermerConnexion(false);
    {
        std::lock_guard l(verrouGardees());
        lacherGardee();
    }
    // The last closing moves the WAL into the file, as it would without the deferral.
    differerPointDeControle(false);
}

void Base::differerPointDeControle(bool oui) {
    pointDeControleDiffere_ = oui;
    if (oui) return;
    if (db_ != nullptr) {
        // Its closing, still to come, moves the WAL into the file.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    } else if (!walLaisse_.empty()) {
        reporterWal(walLaisse_);
    }
    walLaisse_.clear();
}

bool Base::ouvrirAvecDrapeaux(const std::string& chemin, int drapeaux) {
    // SQLite's count of its memory takes a global lock at each allocation, and the program
    // never reads it. Only possible before the library's first use: later, it stays on.
    [[maybe_unused]] static const bool sansComptage =
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    fermer();
    erreur_.clear();
    const std::unique_ptr<Gardee> reprise = prendreGardee(chemin, drapeaux);
    sqlite3* db = reprise ? reprise->db : nullptr;
    if (!reprise) {
        if (sqlite3_open_v2(chemin.c_str(), &db, drapeaux, nullptr) != SQLITE_OK) {
            erreur_ = db ? sqlite3_errmsg(db) : "mémoire insuffisante";
            sqlite3_close(db);
            return false;
        }
        PreparerConnexion(db);
        // SQLite reads lazily: check now that the file really is a database.
        const int rc =
            sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
        FinAttenteVerrou();
        if (rc != SQLITE_OK) {
            erreur_ = sqlite3_errmsg(db);
            sqlite3_close(db);
            return false;
        }
        sqlite3_set_authorizer(db, &Base::autoriser, this);
    }
    if (pointDeControleDiffere_) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_wal_autocheckpoint(db, PagesWalDifferees);
    }
    if (!walLaisse_.empty() && walLaisse_ != chemin) {
        reporterWal(walLaisse_);
        walLaisse_.clear();
    }
    db_ = db;
    chemin_ = chemin;
    drapeaux_ = drapeaux;
    oublierLectures();
    // The rules kept with the connection stay: the data version checks them at their next read.
    if (reprise && reprise->reglesValides && regles_) regles_->version = versionRegles_;
    return true;
}

std::unique_ptr<Base::Gardee> Base::prendreGardee(const std::string& chemin, int drapeaux) {
    if (!gardee_) return nullptr;
    std::lock_guard l(verrouGardees());
    if (gardee_ && gardee_->chemin == chemin && gardee_->drapeaux == drapeaux &&
        empreinteFichier(chemin) == gardee_->empreinte) {
        gardees().erase(this);
        return std::move(gardee_);
    }
    lacherGardee();
    return nullptr;
}

void Base::oublierLectures() {
    ++ouvertures_;
    ++transactionsFinies_;
    ++generation_;
    ++versionRegles_;
    ++versionCompetences_;
}

// A connection is used by one thread at a time: SQLite need not lock it at each call.
bool Base::ouvrirFichier(const std::string& chemin) {
    return ouvrirAvecDrapeaux(chemin, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
}

bool Base::creer(const std::string& chemin) {
    return ouvrirAvecDrapeaux(chemin,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

void Base::fermer() { fermerConnexion(true); }

void Base::fermerConnexion(bool garder) {
    if (db_ != nullptr) {
        // What the action committed goes into the file and is synced now, even when another
        // connection holds the file and this closing is not the last: a checkpoint that waits
        // for nobody (the closing left alone does it too, and then finds it done).
        if (!pointDeControleDiffere_)
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // A transaction still open would be undone by a closing: it closes for real.
        garder = garder && !pointDeControleDiffere_ && sqlite3_get_autocommit(db_) != 0;
        const std::optional<Empreinte> e = garder ? empreinteFichier(chemin_) : std::nullopt;
        if (e) {
            std::lock_guard l(verrouGardees());
            lacherGardee();
            gardee_ = std::make_unique<Gardee>(
                Gardee{db_, chemin_, drapeaux_, *e, regles_ && regles_->version == versionRegles_});
            gardees().insert(this);
        } else {
            if (cache_) cache_->vider();
            sqlite3_close_v2(db_);
        }
        walLaisse_ = pointDeControleDiffere_ ? chemin_ : std::string();
    }
    oublierLectures();
    db_ = nullptr;
    chemin_.clear();
    verrouRefuse_ = false;
}

bool Base::executer(std::string_view sql, const Parametres& p) {
    if (db_ == nullptr) {
        erreur_ = "base fermée";
        return false;
    }
    Instruction ins(*this, sql, p);
    if (!ins.executer()) {
        erreur_ = ins.erreur();
        if (!ins.lectureSeule()) ++echecsEcriture_;
        return false;
    }
    return true;
}

Recordset Base::requete(std::string_view sql, const Parametres& p, bool avecRowid,
                        std::string_view table) {
    Recordset rs;
    rs.base_ = this;
    rs.table_ = std::string(table);
    if (db_ == nullptr) {
        rs.erreur_ = erreur_ = "base fermée";
        return rs;
    }
    Instruction ins(*this, sql, p);
    const int n = ins.nbColonnes();
    const int premiere = avecRowid ? 1 : 0;
    auto colonnes = std::make_shared<std::vector<std::string>>();
    colonnes->reserve(static_cast<size_t>(n));
    for (int i = premiere; i < n; ++i) colonnes->push_back(ins.nomColonne(i));
    rs.colonnes_ = std::move(colonnes);
    if (!table.empty()) {
        auto affinites = std::make_shared<std::vector<char>>();
        for (int i = premiere; i < n; ++i)
            affinites->push_back(affinite(sqlite3_column_decltype(ins.brut(), i)));
        rs.affinites_ = std::move(affinites);
    }
    auto lignes = std::make_shared<Recordset::Lignes>();
    while (ins.ligne()) {
        std::vector<Valeur> ligne;
        ligne.reserve(static_cast<size_t>(n - premiere));
        for (int i = premiere; i < n; ++i) ligne.push_back(ins.colonne(i));
        lignes->push_back(std::move(ligne));
        if (avecRowid) rs.rowids_.push_back(ins.colonne(0).entier());
    }
    if (!ins.valide()) {
        rs.erreur_ = erreur_ = ins.erreur();
        rs.rowids_.clear();
        return rs;
    }
    rs.lignes_ = std::move(lignes);
    rs.valide_ = true;
    return rs;
}

Recordset Base::ouvrir(std::string_view sql, const Parametres& p) {
    return requete(sql, p, false, {});
}

const Recordset& Base::ouvrirRegles(std::string_view sql, const Parametres& p) {
    if (!regles_) regles_ = std::make_unique<Regles>();
    Regles& r = *regles_;
    // Another program may have committed since the rows were read (a race edited beside a
    // batch): its commits move the data version, ours do not. Within a transaction nothing
    // else can commit, so the check is made once per transaction and outside them.
    const bool dedans = dansTransaction();
    if (!dedans || !r.verifieeDansTransaction || r.transactionVue != transactionsFinies_) {
        voirAutresProgrammes();
        r.verifieeDansTransaction = dedans;
        r.transactionVue = transactionsFinies_;
    }
    if (r.version != versionRegles_ || r.lignes.size() >= Regles::maximum) {
        r.lignes.clear();
        r.positions.clear();
        r.version = versionRegles_;
    }
    // The text, then each value with its kind and length: two different calls never share a key.
    std::string cle(sql);
    for (const Valeur& v : p) {
        const auto& b = v.brut();
        cle += '\0';
        cle += static_cast<char>('0' + b.index());
        if (auto* n = std::get_if<int64_t>(&b)) cle += std::to_string(*n);
        if (auto* d = std::get_if<double>(&b))
            cle.append(reinterpret_cast<const char*>(d), sizeof *d);
        if (auto* t = std::get_if<std::string>(&b)) cle += std::to_string(t->size()) + ':' + *t;
    }
    if (auto it = r.lignes.find(cle); it != r.lignes.end()) return it->second;
    Recordset rs = ouvrir(sql, p);
    if (!rs.valide()) {
        r.echec = std::move(rs);
        return r.echec;
    }
    return r.lignes.emplace(std::move(cle), std::move(rs)).first->second;
}

Recordset Base::ligneRegles(std::string_view sql, std::string_view colonne,
                            std::string_view valeur) {
    Recordset rs = ouvrirRegles(sql);
    rs.pos_ = rs.nombre();
    if (!rs.valide()) return rs;
    std::string cle(sql);
    cle += '\0';
    cle += colonne;
    auto it = regles_->positions.find(cle);
    if (it == regles_->positions.end()) {
        std::unordered_map<std::string, int> positions;
        const int c = rs.indexChamp(colonne);
        for (int i = 0; c >= 0 && i < rs.nombre(); ++i) {
            const Valeur& v = (*rs.lignes_)[static_cast<size_t>(i)][static_cast<size_t>(c)];
            // A null never equals anything; the first of equal texts stays.
            if (v.estTexte()) positions.emplace(CleDeComparaison(v.texte()), i);
        }
        it = regles_->positions.emplace(std::move(cle), std::move(positions)).first;
    }
    if (const auto p = it->second.find(CleDeComparaison(valeur)); p != it->second.end())
        rs.pos_ = p->second;
    return rs;
}

Recordset Base::ouvrirTable(std::string_view table, std::string_view suite, const Parametres& p) {
    std::string sql = "select rowid, * from " + Guillemets(table) + " " + std::string(suite);
    return requete(sql, p, true, table);
}

void Base::voirAutresProgrammes() {
    // Another program's commits move the data version, this connection's do not.
    Instruction v(*this, "pragma data_version");
    if (!v.ligne()) return;
    const int64_t version = v.colonne(0).entier();
    if (version != versionDonnees_) {
        ++versionRegles_;
        ++versionCompetences_;
    }
    versionDonnees_ = version;
}

uint64_t Base::versionCompetences() {
    if (db_ != nullptr) voirAutresProgrammes();
    return versionCompetences_;
}

bool Base::dansTransaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

int64_t Base::dernierNumero() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

std::vector<std::string> Base::colonnes(std::string_view table) {
    std::vector<std::string> out;
    Recordset rs = ouvrir("select name from pragma_table_info(?)", {Valeur(table)});
    for (rs.premier(); !rs.fin(); rs.suivant()) out.push_back(rs.champ(0).texte());
    if (out.empty()) {
        // Table names ignore case too.
        Recordset t = ouvrir("select name from sqlite_master where type = 'table'");
        for (t.premier(); !t.fin(); t.suivant()) {
            std::string nom = t.champ(0).texte();
            if (nom != table && EgauxSansCasse(nom, table)) return colonnes(nom);
        }
    }
    return out;
}

std::optional<std::string> Base::colonneReelle(std::string_view table, std::string_view nom) {
    for (const std::string& c : colonnes(table))
        if (EgauxSansCasse(c, nom)) return c;
    return std::nullopt;
}

bool Base::tableExiste(std::string_view table) {
    // Looked up by name first: a statement on a table's columns costs several times more to
    // prepare, and every opening asks.
    const Recordset rs = ouvrir(
        "select 1 from sqlite_master where type in ('table', 'view') and name = ? collate nocase",
        {Valeur(table)});
    return (rs.valide() && !rs.fin()) || !colonnes(table).empty();
}

// Recordset -----------------------------------------------------------------------------------

void Recordset::deplacer(int n) {
    pos_ += n;
    if (pos_ < -1) pos_ = -1;
    if (pos_ > nombre()) pos_ = nombre();
}

int Recordset::indexChamp(std::string_view nom) const {
    if (!colonnes_) return -1;
    const std::vector<std::string>& colonnes = *colonnes_;
    for (size_t i = 0; i < colonnes.size(); ++i)
        if (colonnes[i] == nom) return static_cast<int>(i);
    if (colonnesPliees_.size() != colonnes.size()) {
        colonnesPliees_.clear();
        for (const std::string& c : colonnes) colonnesPliees_.push_back(PlierCasse(c));
    }
    std::string plie = PlierCasse(nom);
    for (size_t i = 0; i < colonnesPliees_.size(); ++i)
        if (colonnesPliees_[i] == plie) return static_cast<int>(i);
    return -1;
}

Valeur Recordset::champ(std::string_view nom) const { return champ(indexChamp(nom)); }

Valeur Recordset::champ(int position) const {
    if (position < 0 || position >= nbChamps()) return {};
    if (edition_ != Edition::aucune) return tampon_[static_cast<size_t>(position)];
    if (fin()) return {};
    return (*lignes_)[static_cast<size_t>(pos_)][static_cast<size_t>(position)];
}

Recordset::Lignes& Recordset::lignesPropres() {
    if (!lignes_)
        lignes_ = std::make_shared<Lignes>();
    else if (lignes_.use_count() > 1)
        lignes_ = std::make_shared<Lignes>(*lignes_);
    return *lignes_;
}

bool Recordset::ajouter() {
    if (table_.empty() || !valide_) {
        erreur_ = "jeu d'enregistrements en lecture seule";
        return false;
    }
    edition_ = Edition::ajout;
    tampon_.assign(static_cast<size_t>(nbChamps()), Valeur());
    modifies_.assign(static_cast<size_t>(nbChamps()), false);
    return true;
}

bool Recordset::modifier() {
    if (table_.empty() || !valide_) {
        erreur_ = "jeu d'enregistrements en lecture seule";
        return false;
    }
    if (fin()) {
        erreur_ = "aucun enregistrement courant";
        return false;
    }
    edition_ = Edition::modification;
    tampon_ = (*lignes_)[static_cast<size_t>(pos_)];
    modifies_.assign(static_cast<size_t>(nbChamps()), false);
    return true;
}

bool Recordset::fixer(std::string_view nom, const Valeur& v) {
    int i = indexChamp(nom);
    if (i < 0) {
        erreur_ = "champ inconnu : " + std::string(nom);
        return false;
    }
    return fixer(i, v);
}

bool Recordset::fixer(int position, const Valeur& v) {
    if (edition_ == Edition::aucune) {
        erreur_ = "aucune modification en cours";
        return false;
    }
    if (position < 0 || position >= nbChamps()) {
        erreur_ = "position de champ hors limites";
        return false;
    }
    tampon_[static_cast<size_t>(position)] = v;
    modifies_[static_cast<size_t>(position)] = true;
    return true;
}

bool Recordset::relireLigne(int64_t rowid, std::vector<Valeur>& ligne) {
    Recordset r = base_->requete("select rowid, * from " + Guillemets(table_) + " where rowid = ?",
                                 {Valeur(static_cast<long long>(rowid))}, true, table_);
    if (!r.valide_ || r.nombre() == 0) return false;
    ligne = std::move(r.lignesPropres().front());
    return true;
}

bool Recordset::enregistrer() {
    if (edition_ == Edition::aucune) {
        erreur_ = "aucune modification en cours";
        return false;
    }
    if (base_ == nullptr || !base_->estOuverte()) {
        erreur_ = "base fermée";
        return false;
    }
    const std::vector<std::string>& colonnes = *colonnes_;
    std::string sql;
    Parametres p;
    if (edition_ == Edition::ajout) {
        std::string noms, marques;
        for (size_t i = 0; i < colonnes.size(); ++i) {
            if (!modifies_[i]) continue;
            if (!noms.empty()) {
                noms += ", ";
                marques += ", ";
            }
            noms += Guillemets(colonnes[i]);
            marques += "?";
            p.push_back(tampon_[i]);
        }
        sql = noms.empty() ? "insert into " + Guillemets(table_) + " default values"
                           : "insert into " + Guillemets(table_) + " (" + noms + ") values (" +
                                 marques + ")";
    } else {
        std::string affectations;
        for (size_t i = 0; i < colonnes.size(); ++i) {
            if (!modifies_[i]) continue;
            if (!affectations.empty()) affectations += ", ";
            affectations += Guillemets(colonnes[i]) + " = ?";
            p.push_back(tampon_[i]);
        }
        if (affectations.empty()) {
            edition_ = Edition::aucune;
            return true;
        }
        sql = "update " + Guillemets(table_) + " set " + affectations + " where rowid = ?";
        p.push_back(Valeur(static_cast<long long>(rowids_[static_cast<size_t>(pos_)])));
    }
    if (!base_->executer(sql, p)) {
        erreur_ = base_->derniereErreur();
        return false;
    }
    int64_t rowid =
        edition_ == Edition::ajout ? base_->dernierNumero() : rowids_[static_cast<size_t>(pos_)];
    std::vector<Valeur> ligne;
    if (edition_ == Edition::modification) {
        // Only the fields written can have changed (the schema has no triggers): read back
        // those the database may have converted, as it stored them.
        ligne = tampon_;
        std::vector<size_t> arelire;
        std::string noms;
        for (size_t i = 0; i < colonnes.size(); ++i) {
            if (!modifies_[i]) continue;
            if (affinites_ && stockeTelQuel((*affinites_)[i], tampon_[i])) continue;
            arelire.push_back(i);
            noms += (noms.empty() ? "" : ", ") + Guillemets(colonnes[i]);
        }
        if (!arelire.empty()) {
            Instruction relue(*base_,
                              "select " + noms + " from " + Guillemets(table_) + " where rowid = ?",
                              {Valeur(static_cast<long long>(rowid))});
            if (relue.ligne())
                for (size_t k = 0; k < arelire.size(); ++k)
                    ligne[arelire[k]] = relue.colonne(static_cast<int>(k));
        }
    } else if (!relireLigne(rowid, ligne)) {
        ligne = tampon_;
    }
    Lignes& lignes = lignesPropres();
    if (edition_ == Edition::ajout) {
        lignes.push_back(std::move(ligne));
        rowids_.push_back(rowid);
        pos_ = static_cast<int>(lignes.size()) - 1;
    } else {
        lignes[static_cast<size_t>(pos_)] = std::move(ligne);
    }
    edition_ = Edition::aucune;
    return true;
}

bool Recordset::supprimer() {
    if (table_.empty() || fin()) {
        erreur_ = "aucun enregistrement courant";
        return false;
    }
    if (base_ == nullptr ||
        !base_->executer("delete from " + Guillemets(table_) + " where rowid = ?",
                         {Valeur(static_cast<long long>(rowids_[static_cast<size_t>(pos_)]))})) {
        erreur_ = base_ ? base_->derniereErreur() : "base fermée";
        return false;
    }
    Lignes& lignes = lignesPropres();
    lignes.erase(lignes.begin() + pos_);
    rowids_.erase(rowids_.begin() + pos_);
    return true;
}
