// Benchmarks of the development hub: filling its grid with each category of a character, and
// "Fin" of a level-20 character (the grid saved, the hit points rolled, every skill row
// recomputed, the figures stored, in one transaction).
#include <benchmark/benchmark.h>

#include "commun/fixture.h"
#include "core/perso.h"
#include "creation/sequence.h"
#include "development/frm_dev_prim.h"
#include "ui/sans_ecran.h"

namespace {

struct PrincipaleMuette : PrincipaleCreation {
    void Montrer() override {}
    void Cacher() override {}
    void Activer(bool) override {}
    void Statut(const std::string&, bool) override {}
};

// A Guerrier of level 20 with ranks in every skill and seven weapons, and the hub open on it.
struct Hub {
    ui::ServicesSansEcran services;
    SessionDeTest t{SessionDeTest::Contenu::baseLivree};
    Session& s = t.session;
    PrincipaleMuette principale;
    SequenceCreation sequence{s, principale};
    FrmDevPrim frm{s, sequence};

    Hub() {
        s.OuvrirBase();
        s.base.executer(
            "insert into persos (nom, race, profession, royaume, empt) values "
            "('Essai', 'Vandrien', 'Guerrier', 'E', 90)");
        s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
        s.RaceCourante = "Vandrien";
        s.ProfCourante = "Guerrier";
        CreerLignesCarac(s);
        for (const char* arme : {"Epée", "Dague", "Arc", "Lance", "Hache", "Fléau", "Masse"})
            s.base.executer(
                "insert into carac (aut, lib, cou, DM, dev, typ, typ2, car1, car2, "
                "car3) values (?, ?, '2/5', 30, 0, 'arm', 'com', 5, 4, 10)",
                {Valeur(s.PersoId), Valeur(arme)});
        s.base.executer("update carac set DM = 12, obj = 5, div = 10 where aut = ?",
                        {Valeur(s.PersoId)});
        s.PtsDev = 40;
        s.PdcBase = 8;
        s.PdcMax = 150;
        s.DeDeVie = 10;
        s.BonusCarac = {5, 10, 5, 0, 15, 10, 5, 0, 5, 10};
        s.ModeEdition = true;
        s.base.executer("update persos set niveau = 20 where au_id = ?", {Valeur(s.PersoId)});
        s.PremFoisDev = true;
        sequence.enregistrer(frm);
        frm.Show();
    }
};

const char* const codes[] = {"p",   "arm", "ath", "adr", "sub", "soc", "sav",
                             "mag", "nat", "art", "met", "soi", "tac"};

void BM_RemplirGrille(benchmark::State& etat) {
    Hub hub;
    const char* code = codes[etat.range(0)];
    etat.SetLabel(code);
    for (auto _ : etat) hub.frm.RemplirGrille(code);
    etat.SetItemsProcessed(etat.iterations() * static_cast<int64_t>(hub.frm.lignes().size()));
}
BENCHMARK(BM_RemplirGrille)->DenseRange(0, 12)->Unit(benchmark::kMicrosecond);

void BM_FinNiveau20(benchmark::State& etat) {
    Hub hub;
    Session& s = hub.s;
    for (auto _ : etat) {
        etat.PauseTiming();
        // Ranks of this level on the grid, as a player leaves them.
        hub.frm.RemplirGrille("p");
        s.PdevPrim = 40;
        s.PdevSec = 0;
        for (int ligne = 1; ligne <= 3; ++ligne) hub.frm.AugmenterRang(ligne);
        s.PdevPrim = 0;
        hub.frm.lbl_inf.Caption("");
        etat.ResumeTiming();
        hub.frm.Cmd_Sui.Click();
        if (!hub.frm.lbl_inf.Caption().empty()) etat.SkipWithError("Fin refusée");
    }
}
BENCHMARK(BM_FinNiveau20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
