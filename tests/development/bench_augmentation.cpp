// Benchmark of the characteristic increase of one level without windows: the rolls, the row and
// the table read, the increase stored in one update, the log off; alone (its own commit) and
// inside the level's transaction the random creation holds. Reports the statements SQLite ran
// per level (through its trace hook).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <optional>

#include "commun/fixture.h"
#include "development/augmentation.h"

namespace {

int compterInstruction(unsigned, void* compteur, void*, void*) {
    ++*static_cast<int64_t*>(compteur);
    return 0;
}

void mesurer(benchmark::State& etat, bool dansUnNiveau) {
    SessionDeTest t{SessionDeTest::Contenu::baseLivree};
    Session& s = t.session;
    s.OuvrirBase();
    s.base.executer(
        "insert into persos (nom, race, profession, cont, conp, agit, agip, autt, autp, memt, "
        "memp, rait, raip, fort, forp, rapt, rapp, pret, prep, empt, empp, intt, intp, app, pdc) "
        "values ('Essai', 'Vandrien', 'Guerrier', 60, 90, 55, 80, 40, 70, 45, 60, 70, 90, 80, "
        "95, 50, 75, 65, 85, 35, 60, 75, 90, 50, 30)");
    s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
    s.PdcBase = 6;
    // The driver's level transaction, never committed here.
    std::optional<Transaction> niveau;
    if (dansUnNiveau) niveau.emplace(s.base);
    int64_t instructions = 0;
    sqlite3_trace_v2(s.base.connexion(), SQLITE_TRACE_STMT, compterInstruction, &instructions);
    for (auto _ : etat) benchmark::DoNotOptimize(AugmentationAuto(s, 10));
    sqlite3_trace_v2(s.base.connexion(), 0, nullptr, nullptr);
    etat.counters["instructions/niveau"] = benchmark::Counter(
        static_cast<double>(instructions) / static_cast<double>(etat.iterations()));
}

void BM_AugmentationAuto(benchmark::State& etat) { mesurer(etat, false); }
void BM_AugmentationAutoDansUnNiveau(benchmark::State& etat) { mesurer(etat, true); }
BENCHMARK(BM_AugmentationAuto)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AugmentationAutoDansUnNiveau)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
