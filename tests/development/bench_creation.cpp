// Benchmarks of the windowless random creation at levels 0, 10 and 50, log on, for a fixed seed:
// the wall time of a creation, the statements it runs and the commits it makes (SQLite's trace
// and commit hooks), its time against a bare replay of the same statements, with their values,
// on a fresh copy of the rules database, and against its floor: the finished character's rows
// written once per level, one transaction per level, with prepared statements.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commun/fixture.h"
#include "core/perso.h"
#include "creation/creation_hasard.h"
#include "creation_complete.h"
#include "ui/sans_ecran.h"

namespace {

namespace fs = std::filesystem;

struct PrincipaleMuette : PrincipaleCreation {
    void Montrer() override {}
    void Cacher() override {}
    void Activer(bool) override {}
    void Statut(const std::string&, bool) override {}
};

constexpr uint64_t graine = 4242;

// What SQLite saw of one creation.
struct Trace {
    std::vector<std::string> instructions;  // with their values written in
    int commits = 0;
};

int noterInstruction(unsigned type, void* contexte, void* p, void* x) {
    if (type != SQLITE_TRACE_STMT) return 0;
    const auto* texte = static_cast<const char*>(x);
    if (texte != nullptr && texte[0] == '-' && texte[1] == '-') return 0;  // a trigger
    char* etendu = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
    static_cast<Trace*>(contexte)->instructions.emplace_back(etendu ? etendu : texte);
    sqlite3_free(etendu);
    return 0;
}

int noterCommit(void* contexte) {
    ++static_cast<Trace*>(contexte)->commits;
    return 0;
}

// A random creation of level `niveau` on a fresh copy of the database in `dossier`, as the
// program's start leaves it: opened once, which puts it in WAL, and closed.
class Creation {
public:
    Creation(const DossierTemporaire& dossier, int16_t niveau) : niveau_(niveau) {
        const fs::path sous = fs::path(dossier.chemin()) / "creation";
        fs::remove_all(sous);
        fs::create_directories(sous);
        s_.chemins = Chemins::depuis(sous.string());
        fs::copy_file(KELVANDIR_BASE_LIVREE, s_.chemins.CheminBase);
        if (s_.OuvrirBase()) s_.base.fermer();
        s_.hasard.changerSource(std::make_unique<SourceScriptee>(graine));
        s_.Opt[10] = true;
        s_.Opt[13] = true;
        s_.ModeHasard = true;
        s_.LanguesAChoisir = true;
        EnregistrerEtapesAuto(sequence_);
    }
    bool lancer(Trace* trace = nullptr) {
        preparer();
        if (!s_.OuvrirBase()) return false;
        if (trace != nullptr) {
            sqlite3_trace_v2(s_.base.connexion(), SQLITE_TRACE_STMT, noterInstruction, trace);
            sqlite3_commit_hook(s_.base.connexion(), noterCommit, trace);
        }
        return LancerCreationHasard(s_, sequence_, niveau_, 0, true);
    }
    // One member of a team: a level drawn up to `maximum`.
    bool lancerEquipier(int16_t maximum, Trace* trace) {
        preparer();
        s_.EquipeEnCours = true;
        s_.Opt[13] = false;
        s_.Opt[14] = true;
        if (!s_.OuvrirBase()) return false;
        if (trace != nullptr) {
            sqlite3_trace_v2(s_.base.connexion(), SQLITE_TRACE_STMT, noterInstruction, trace);
            sqlite3_commit_hook(s_.base.connexion(), noterCommit, trace);
        }
        return LancerCreationHasard(s_, sequence_, 0, maximum, true);
    }
    const std::string& cheminBase() const { return s_.chemins.CheminBase; }
    void differerPointDeControle(bool oui) { s_.base.differerPointDeControle(oui); }

private:
    // What "Hasard" does before each creation (the purse emptied, the languages to choose), the
    // dice kept on their seeded course.
    void preparer() {
        s_.PreparerCreation(false);
        s_.ModeHasard = true;
    }

    ui::ServicesSansEcran services_;
    Session s_;
    PrincipaleMuette principale_;
    SequenceCreation sequence_{s_, principale_};
    int16_t niveau_;
};

// Processor seconds of this process so far: the disk's waits on a shared machine blur wall
// times, so both are reported.
double SecondesProcesseur() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Duree {
    double murale = 0;
    double processeur = 0;
};

// A connection on a fresh copy of the rules database, named `nom` in `dossier`.
sqlite3* CopieNeuve(const DossierTemporaire& dossier, const std::string& nom) {
    const std::string chemin = dossier.fichier(nom);
    fs::remove(chemin);
    fs::copy_file(KELVANDIR_BASE_LIVREE, chemin);
    sqlite3* db = nullptr;
    sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    PreparerConnexion(db);
    return db;
}

// Runs the statements one after the other on a fresh copy; returns the time taken.
Duree Rejouer(const DossierTemporaire& dossier, const std::vector<std::string>& instructions) {
    sqlite3* db = CopieNeuve(dossier, "rejeu.db");
    const double processeur = SecondesProcesseur();
    const auto debut = std::chrono::steady_clock::now();
    for (const std::string& sql : instructions) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
    }
    const Duree d{std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count(),
                  SecondesProcesseur() - processeur};
    sqlite3_close(db);
    return d;
}

// The rows a finished character owns, as stored: its persos row and the rows of the tables that
// hang from it, each with its rowid.
struct LignesPersonnage {
    struct Table {
        std::string nom;
        std::vector<std::string> colonnes;
        std::vector<std::pair<int64_t, std::vector<Valeur>>> lignes;
    };
    std::vector<Table> tables;
    int niveau = 0;
};

std::vector<LignesPersonnage> LirePersonnages(const std::string& chemin) {
    static const std::pair<const char*, const char*> tables[] = {
        {"persos", "au_id"}, {"carac", "aut"}, {"equip_perso", "appartenance"}, {"objmag", "appart"}};
    Base base;
    std::vector<LignesPersonnage> tous;
    if (!base.ouvrirFichier(chemin)) return tous;
    Recordset ids = base.ouvrir("select au_id, niveau from persos order by au_id");
    for (; !ids.fin(); ids.suivant()) {
        LignesPersonnage p;
        p.niveau = static_cast<int>(ids.champ(1).entier());
        for (auto [table, cle] : tables) {
            Instruction ins(base.connexion(),
                            "select rowid, * from " + Guillemets(table) + " where " +
                                Guillemets(cle) + " = ?",
                            {ids.champ(0)});
            LignesPersonnage::Table t{table, {}, {}};
            for (int i = 1; i < ins.nbColonnes(); ++i) t.colonnes.push_back(ins.nomColonne(i));
            while (ins.ligne()) {
                std::vector<Valeur> v;
                for (int i = 1; i < ins.nbColonnes(); ++i) v.push_back(ins.colonne(i));
                t.lignes.emplace_back(ins.colonne(0).entier(), std::move(v));
            }
            p.tables.push_back(std::move(t));
        }
        tous.push_back(std::move(p));
    }
    return tous;
}

// The floor of a creation: on a fresh copy of the database, the finished characters' rows
// written once per level, one transaction per level, each table's statement prepared once —
// what any creation must write to keep each of its levels durable.
Duree Plancher(const DossierTemporaire& dossier, const std::vector<LignesPersonnage>& persos) {
    sqlite3* db = CopieNeuve(dossier, "plancher.db");
    const double processeur = SecondesProcesseur();
    const auto debut = std::chrono::steady_clock::now();
    {
        std::vector<std::unique_ptr<Instruction>> ecritures;
        for (const LignesPersonnage::Table& t : persos.front().tables) {
            std::string noms = "rowid", marques = "?";
            for (const std::string& c : t.colonnes) {
                noms += ", " + Guillemets(c);
                marques += ", ?";
            }
            ecritures.push_back(std::make_unique<Instruction>(
                db, "insert or replace into " + Guillemets(t.nom) + " (" + noms + ") values (" +
                        marques + ")"));
        }
        Instruction debutTransaction(db, "begin"), fin(db, "commit");
        for (const LignesPersonnage& p : persos)
            for (int niveau = 0; niveau <= p.niveau; ++niveau) {
                debutTransaction.relier({});
                debutTransaction.executer();
                for (size_t i = 0; i < p.tables.size(); ++i)
                    for (const auto& [rowid, valeurs] : p.tables[i].lignes) {
                        Parametres v{Valeur(static_cast<long long>(rowid))};
                        v.insert(v.end(), valeurs.begin(), valeurs.end());
                        ecritures[i]->relier(v);
                        ecritures[i]->executer();
                    }
                fin.relier({});
                fin.executer();
            }
    }
    const Duree d{std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count(),
                  SecondesProcesseur() - processeur};
    sqlite3_close(db);
    return d;
}

void BM_CreationHasard(benchmark::State& state) {
    const auto niveau = static_cast<int16_t>(state.range(0));
    DossierTemporaire dossier;
    Trace trace;
    std::vector<LignesPersonnage> persos;
    {
        Creation c(dossier, niveau);
        if (!c.lancer(&trace)) state.SkipWithError("création interrompue");
        persos = LirePersonnages(c.cheminBase());
    }
    // KELVANDIR_TRACE=<dossier>: the statements of each creation, one per line, for profiling.
    if (const char* d = std::getenv("KELVANDIR_TRACE")) {
        std::ofstream f(std::string(d) + "/creation_" + std::to_string(niveau) + ".sql");
        for (const std::string& i : trace.instructions) f << i << "\n";
    }
    Duree creation, rejeu, plancher;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<Creation>(dossier, niveau);
        state.ResumeTiming();
        const double processeur = SecondesProcesseur();
        const auto debut = std::chrono::steady_clock::now();
        c->lancer();
        creation.murale +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        creation.processeur += SecondesProcesseur() - processeur;
        state.PauseTiming();
        const Duree r = Rejouer(dossier, trace.instructions);
        rejeu.murale += r.murale;
        rejeu.processeur += r.processeur;
        const Duree p = Plancher(dossier, persos);
        plancher.murale += p.murale;
        plancher.processeur += p.processeur;
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["instructions"] = static_cast<double>(trace.instructions.size());
    state.counters["instructions_par_niveau"] =
        static_cast<double>(trace.instructions.size()) / (niveau + 1);
    state.counters["plancher_ms"] = plancher.murale / n * 1000;
    state.counters["plancher_cpu_ms"] = plancher.processeur / n * 1000;
    state.counters["rapport_plancher"] = creation.murale / plancher.murale;
    state.counters["commits"] = trace.commits;
    state.counters["rejeu_ms"] = rejeu.murale / n * 1000;
    state.counters["rejeu_cpu_ms"] = rejeu.processeur / n * 1000;
    state.counters["rapport"] = creation.murale / rejeu.murale;
    state.counters["rapport_cpu"] = creation.processeur / rejeu.processeur;
}
BENCHMARK(BM_CreationHasard)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// Random creations one after the other in the same session, as a game master clicking "Hasard"
// again and again: the database grows, and each creation finds the connection, its prepared
// statements and the rules the previous one left.
void BM_CreationsSuccessives(benchmark::State& state) {
    const auto niveau = static_cast<int16_t>(state.range(0));
    DossierTemporaire dossier;
    Creation c(dossier, niveau);
    if (!c.lancer()) state.SkipWithError("création interrompue");  // the first of the session
    double processeur = 0;
    for (auto _ : state) {
        const double debut = SecondesProcesseur();
        if (!c.lancer()) state.SkipWithError("création interrompue");
        processeur += SecondesProcesseur() - debut;
    }
    state.counters["cpu_ms"] = processeur / static_cast<double>(state.iterations()) * 1000;
    // What stays beside the file while the connection is kept between creations.
    std::error_code e;
    state.counters["wal_ko"] =
        static_cast<double>(fs::file_size(c.cheminBase() + "-wal", e)) / 1024;
}
BENCHMARK(BM_CreationsSuccessives)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// The team of six as "Equipe de base" runs it, without the main window: options 13 off and 14
// on, maxima 10, 5, 3, 3, 3, 3, each creation opening and closing the database, the WAL moved
// into the file once at the end of the team.
void BM_EquipeDeSix(benchmark::State& state) {
    DossierTemporaire dossier;
    double creation = 0, plancher = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Creation c(dossier, 0);
        state.ResumeTiming();
        const auto debut = std::chrono::steady_clock::now();
        int commits = 0;
        size_t instructions = 0;
        c.differerPointDeControle(true);
        for (int16_t maximum : {10, 5, 3, 3, 3, 3}) {
            Trace trace;
            if (!c.lancerEquipier(maximum, state.iterations() == 0 ? &trace : nullptr))
                state.SkipWithError("création interrompue");
            commits += trace.commits;
            instructions += trace.instructions.size();
        }
        c.differerPointDeControle(false);
        creation += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        state.PauseTiming();
        plancher += Plancher(dossier, LirePersonnages(c.cheminBase())).murale;
        state.ResumeTiming();
        if (state.iterations() == 0) {
            state.counters["instructions"] = static_cast<double>(instructions);
            state.counters["commits"] = commits;
        }
    }
    state.counters["plancher_ms"] = plancher / static_cast<double>(state.iterations()) * 1000;
    state.counters["rapport_plancher"] = creation / plancher;
}
BENCHMARK(BM_EquipeDeSix)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
