// Many windowless random creations, each with its own seed and level, every character checked
// once it is done. KELVANDIR_SOAK sets the number of creations (200 by default). Each lot of
// creations is a test of its own, on its own copy of the database, so lots run side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>

#include "commun/fixture.h"
#include "core/perso.h"
#include "creation/creation_hasard.h"
#include "creation/creation_test.h"
#include "creation_complete.h"
#include "ui/sans_ecran.h"

namespace {

int nombreDeCreations() {
    const char* texte = std::getenv("KELVANDIR_SOAK");
    const int n = texte ? std::atoi(texte) : 0;
    return n > 0 ? n : 200;
}

// A fresh copy of the rules database every so many characters keeps each check quick.
constexpr int creationsParBase = 50;

int nombreDeLots() { return (nombreDeCreations() + creationsParBase - 1) / creationsParBase; }

class SoakCreation : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(SoakCreation, ChaquePersonnageEstSain) {
    ui::ServicesSansEcran services;
    const int total = nombreDeCreations();
    std::vector<std::string> defauts;
    std::map<std::string, int> depassements;
    int niveauMax = 0;
    long long niveaux = 0;
    int faites = 0;
    const auto debut = std::chrono::steady_clock::now();
    {
        const int lot = GetParam();
        SessionDeTest t{SessionDeTest::Contenu::baseLivree};
        Session& s = t.session;
        ASSERT_TRUE(s.OuvrirBase());
        // The checks are about what is written, not about surviving a power cut: no waiting for
        // the disk at each level's commit.
        ASSERT_TRUE(s.base.executer("pragma synchronous = off"));
        PrincipaleEssai principale;
        SequenceCreation sequence{s, principale};
        EnregistrerEtapesAuto(sequence);
        SuiviPoints suivi;
        SuivrePoints(sequence, suivi);
        for (int i = lot * creationsParBase; i < std::min(total, (lot + 1) * creationsParBase);
             ++i) {
            auto source = std::make_unique<SourceScriptee>(1000 + static_cast<uint64_t>(i));
            t.des = source.get();
            s.hasard.changerSource(std::move(source));
            // As the main window's "Hasard" leaves the shared state.
            s.ModeHasard = true;
            s.ModeEdition = false;
            s.LanguesChoisies = false;
            s.LanguesAChoisir = true;
            s.ApprSortEnCours = false;
            s.NbLangues = 0;
            s.BonusDCP = 0;
            s.Bourse = 0;
            s.NbListesNiv = 0;
            // Three in four at a fixed level from 0 to 12, the others drawn up to 20.
            s.Opt[13] = i % 4 != 0;
            s.Opt[14] = true;
            const auto niveau = static_cast<int16_t>((i * 7) % 13);
            const std::string ici = "création " + std::to_string(i) + " : ";
            if (!LancerCreationHasard(s, sequence, niveau, 20, false)) {
                defauts.push_back(ici + "interrompue");
                continue;
            }
            const int n = static_cast<int>(LirePerso(s, "niveau").entier());
            niveauMax = std::max(niveauMax, n);
            niveaux += n;
            for (const std::string& d : DefautsPersonnage(s)) defauts.push_back(ici + d);
            for (const std::string& d : suivi.defauts) defauts.push_back(ici + d);
            suivi.defauts.clear();
            ++faites;
            // Long runs say how far they got.
            if (faites % 1000 == 0)
                std::cout << faites << " créations, " << defauts.size() << " défauts" << std::endl;
            if (defauts.size() > 50) break;
        }
        for (const auto& [etape, nombre] : suivi.depassements) depassements[etape] += nombre;
    }
    const double secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::cout << faites << " créations en " << secondes << " s, niveau moyen "
              << static_cast<double>(niveaux) / std::max(faites, 1) << ", niveau maximum "
              << niveauMax << "\nniveaux où les étapes ont dépensé plus que l'octroi, par étape :";
    for (const auto& [etape, nombre] : depassements) std::cout << " " << etape << " " << nombre;
    std::cout << "\n";
    EXPECT_EQ(defauts, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Lots, SoakCreation, ::testing::Range(0, nombreDeLots()));
