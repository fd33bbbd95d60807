// Benchmark of the character sheet: a level-50 Magicien with ranks in every skill, fourteen
// spell lists, thirty languages, sixty items, instruments and bolts, printed to PDF (the tables
// filled, the template rendered, the pages laid out and written); then the same with the
// detailed spell lists as a second document; and the two halves of the sheet apart. The play
// sheet of the same character beside it, without and with a photograph for its portrait. A
// batch of sheets in one PDF on one thread and on two.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>

#include "commun/application_qt.h"
#include "commun/fixture.h"
#include "core/perso.h"
#include "printing/fiche.h"
#include "printing/qt/pdf_fiche.h"

#include <optional>

namespace {

struct Lanceur {
    SessionDeTest t{SessionDeTest::Contenu::baseLivree};
    Session& s = t.session;

    Lanceur() {
        kelvandir::ui::essai::applicationQt();
        PreparerModeles(s.chemins.dossier, {KELVANDIR_SOURCES "/data"});
        s.OuvrirBase();
        std::string langues;
        for (int i = 1; i <= 30; ++i) langues += "Langue" + std::to_string(i) + "/6/5/";
        std::string sorts, portions;
        Recordset listes =
            s.base.ouvrir("select distinct liste from sorts order by liste limit 14");
        for (listes.premier(); !listes.fin(); listes.suivant()) {
            sorts += listes.texte("liste") + "/";
            portions += "E/";
        }
        sorts.back() = portions.back() = '!';
        s.base.executer(
            "insert into persos (nom, prenom, race, profession, royaume, niveau, nblan, langues, "
            "sorts, portions, armures, instruments, dminstr, dirsorts, notes, [or], poids, "
            "cont, agit, memt, fort) values ('Essai', 'Mage', 'Vandrien', 'Magicien', 'E', 50, "
            "30, ?, ?, ?, '2/13/20', 'Luth/Harpe/Lyre!', '10/5/3!', '5/5/5/5/5/5/5/5/5/5/5!', "
            "'Une longue vie.', 123456789, 70, 90, 95, 98, 80)",
            {Valeur(langues), Valeur(sorts), Valeur(portions)});
        s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
        s.ProfCourante = "Magicien";
        CreerLignesCarac(s);
        s.base.executer("update carac set DM = 30, nor = 80, car = 15, obj = 5 where aut = ?",
                        {Valeur(s.PersoId)});
        for (int i = 0; i < 60; ++i)
            s.base.executer("insert into equip_perso values (?, ?, 1, 'note', 1, 2, 5)",
                            {Valeur("Objet (TA 13) " + std::to_string(i)), Valeur(s.PersoId)});
    }

    void imprimer(bool listes, ModeleFiche modele = ModeleFiche::complet,
                  const std::optional<PortraitFiche>& portrait = std::nullopt) {
        s.Opt[6] = listes;
        const PreparationImpression p =
            PreparerImpression(s, DemandeImpression{modele, listes, portrait});
        for (const DocumentFiche& d : p.documents) fiche_qt::EcrirePdf(d);
    }

    // A photograph of 2400 × 3200 pixels in JPEG.
    std::optional<PortraitFiche> photographie() {
        const std::string fichier = t.dossier.fichier("photo.jpg");
        QImage image(2400, 3200, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(x, y, QColor(x % 256, y % 256, (x + y) % 256));
        image.save(QString::fromStdString(fichier), "JPG");
        return fiche_qt::LirePortrait(fichier);
    }
};

void FicheNiveau50(benchmark::State& etat) {
    Lanceur l;
    for (auto _ : etat) l.imprimer(false);
}
BENCHMARK(FicheNiveau50)->Unit(benchmark::kMillisecond);

// The two halves of the sheet apart: the tables filled and the template rendered, then the
// pages laid out and written.
void FicheTablesEtModele(benchmark::State& etat) {
    Lanceur l;
    for (auto _ : etat) benchmark::DoNotOptimize(PreparerImpression(l.s, false));
}
BENCHMARK(FicheTablesEtModele)->Unit(benchmark::kMillisecond);

void FichePdf(benchmark::State& etat) {
    Lanceur l;
    const PreparationImpression p = PreparerImpression(l.s, false);
    for (auto _ : etat) fiche_qt::EcrirePdf(p.documents.at(0));
}
BENCHMARK(FichePdf)->Unit(benchmark::kMillisecond);

void FicheEtListesDetaillees(benchmark::State& etat) {
    Lanceur l;
    for (auto _ : etat) l.imprimer(true);
}
BENCHMARK(FicheEtListesDetaillees)->Unit(benchmark::kMillisecond);

void FicheDeJeuNiveau50(benchmark::State& etat) {
    Lanceur l;
    for (auto _ : etat) l.imprimer(false, ModeleFiche::jeu);
}
BENCHMARK(FicheDeJeuNiveau50)->Unit(benchmark::kMillisecond);

void FicheDeJeuTablesEtModele(benchmark::State& etat) {
    Lanceur l;
    for (auto _ : etat)
        benchmark::DoNotOptimize(PreparerImpression(l.s, DemandeImpression{ModeleFiche::jeu}));
}
BENCHMARK(FicheDeJeuTablesEtModele)->Unit(benchmark::kMillisecond);

// The photograph read and measured, then scaled down to its box in the PDF, at each print.
void FicheDeJeuAvecPortrait(benchmark::State& etat) {
    Lanceur l;
    const std::string fichier = l.photographie()->fichier;
    for (auto _ : etat) l.imprimer(false, ModeleFiche::jeu, fiche_qt::LirePortrait(fichier));
}
BENCHMARK(FicheDeJeuAvecPortrait)->Unit(benchmark::kMillisecond);

// Twelve full sheets of the level-50 character in one PDF, laid out on 1 or 2 threads.
void LotDeDouzeFiches(benchmark::State& etat) {
    Lanceur l;
    const PreparationImpression p = PreparerImpression(l.s, false);
    const std::vector<DocumentFiche> documents(12, p.documents.at(0));
    const std::string fichier = l.t.dossier.fichier("lot.pdf");
    for (auto _ : etat)
        fiche_qt::EcrirePdfLot(documents, fichier, static_cast<int>(etat.range(0)));
}
BENCHMARK(LotDeDouzeFiches)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
