// A random creation while another program holds the database: it waits for the lock once, then
// stops at once with the reason on the status line, once, and nothing kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "commun/verrou.h"
#include "core/verrou.h"
#include "creation/creation_hasard.h"
#include "creation/creation_test.h"
#include "creation_complete.h"

namespace {

// Sleeps no real time: each sleep moves the clock on by what was asked.
class HorlogeSimulee : public HorlogeVerrou {
public:
    HorlogeSimulee() { avant_ = ChangerHorlogeVerrou(this); }
    ~HorlogeSimulee() override { ChangerHorlogeVerrou(avant_); }
    std::chrono::steady_clock::time_point maintenant() override { return debut_ + ecoule; }
    void dormir(std::chrono::microseconds duree) override { ecoule += duree; }
    std::chrono::microseconds ecoule{0};

private:
    HorlogeVerrou* avant_ = nullptr;
    std::chrono::steady_clock::time_point debut_ = std::chrono::steady_clock::now();
};

}  // namespace

TEST_F(CreationTest, BaseOccupeeArreteLaCreationDUnCoupEnLeDisantUneFois) {
    EnregistrerEtapesAuto(sequence);
    s.Opt[13] = true;
    HorlogeSimulee h;
    {
        AutreProgramme autre(sqlite3_db_filename(s.base.connexion(), "main"),
                             AutreProgramme::Verrou::Ecriture);
        EXPECT_FALSE(LancerCreationHasard(s, sequence, 10, 0, false));
    }
    const std::string raison = "la base est occupée par un autre programme";
    EXPECT_EQ(principale.statuts.back(), "Création interrompue (" + raison + ")");
    EXPECT_EQ(std::count_if(principale.statuts.begin(), principale.statuts.end(),
                            [&](const std::string& t) { return t.find(raison) != t.npos; }),
              1);
    EXPECT_EQ(h.ecoule, std::chrono::milliseconds(AttenteVerrouMs)) << "one wait, not one a write";
    EXPECT_EQ(s.base.ouvrir("select count(*) from persos").champ(0).entier(), 0);
    EXPECT_EQ(s.base.ouvrir("select count(*) from carac").champ(0).entier(), 0);
}
