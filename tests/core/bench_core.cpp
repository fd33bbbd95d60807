// Benchmarks of the core paths a user waits on: filling the character list and typing in its
// search box, creating a new character's skill rows, the 100 000 open-ended rolls, and reading a
// character field.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "commun/fixture.h"
#include "core/hasard.h"
#include "core/perso.h"
#include "mainwindow/frm_debut.h"
#include "mainwindow/liste_persos.h"
#include "ui/sans_ecran.h"

namespace {

void remplir(Session& s, int personnages) {
    std::string sql = "begin;";
    for (int i = 0; i < personnages; ++i)
        sql +=
            "insert into persos (nom, prenom, race, profession, niveau, repertoire) values "
            "('NOM" +
            std::to_string(i) + "', 'Prénom', 'Korrim', 'Clerc', 5, 'gentils');";
    sql += "commit;";
    sqlite3_exec(s.base.connexion(), sql.c_str(), nullptr, nullptr, nullptr);
}

void BM_ListePersonnages(benchmark::State& etat) {
    SessionDeTest t(SessionDeTest::Contenu::baseLivree);
    t.session.OuvrirBase();
    remplir(t.session, static_cast<int>(etat.range(0)));
    for (auto _ : etat) benchmark::DoNotOptimize(LignesPersonnages(t.session));
    etat.SetItemsProcessed(etat.iterations() * etat.range(0));
}
BENCHMARK(BM_ListePersonnages)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// One keystroke in the list's search box, on the list held in memory: the lines that match
// handed to the list box in one change (headless: the widget's own redraw is not counted). The
// keystrokes type "nom12" letter by letter then clear the box, so the lists shown range from
// every character to a few.
void BM_RechercheListe(benchmark::State& etat) {
    kelvandir::ui::ServicesSansEcran services;
    SessionDeTest t(SessionDeTest::Contenu::baseLivree);
    t.session.OuvrirBase();
    remplir(t.session, static_cast<int>(etat.range(0)));
    t.session.base.fermer();
    FrmQuit quit(t.session);
    FrmDebut debut(t.session, quit);
    debut.Show();
    debut.Cmd_Edi.Click();
    const char* frappes[] = {"n", "no", "nom", "nom1", "nom12", ""};
    size_t k = 0;
    for (auto _ : etat) {
        debut.Pnl_lst.Txt_Recherche.Text(frappes[k++ % std::size(frappes)]);
        benchmark::DoNotOptimize(debut.Pnl_lst.Lst_Per.ListCount());
    }
    etat.SetItemsProcessed(etat.iterations() * etat.range(0));
}
BENCHMARK(BM_RechercheListe)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CreerLignesCarac(benchmark::State& etat) {
    SessionDeTest t(SessionDeTest::Contenu::baseLivree);
    Session& s = t.session;
    s.OuvrirBase();
    s.ProfCourante = "Magicien";
    for (auto _ : etat) {
        s.base.executer("insert into persos (nom) values ('Essai')");
        s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
        CreerLignesCarac(s);
    }
}
BENCHMARK(BM_CreerLignesCarac)->Unit(benchmark::kMillisecond);

void BM_CentMilleJetsSansLimite(benchmark::State& etat) {
    Hasard h;
    for (auto _ : etat) {
        int total = 0;
        for (int i = 0; i < 100000; ++i) total += h.JetSansLimite();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CentMilleJetsSansLimite)->Unit(benchmark::kMillisecond);

void BM_LirePerso(benchmark::State& etat) {
    SessionDeTest t(SessionDeTest::Contenu::baseLivree);
    Session& s = t.session;
    s.OuvrirBase();
    remplir(s, 500);
    s.PersoId = 250;
    for (auto _ : etat) benchmark::DoNotOptimize(LirePerso(s, "profession"));
}
BENCHMARK(BM_LirePerso)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
