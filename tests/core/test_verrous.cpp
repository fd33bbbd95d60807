// Waiting for another program's lock: the wait is bounded by the time elapsed, a lock still
// refused fails the whole action at once, a writer lets a registered waiter in after its commit
// however late the waiter comes, and no mark file stays beside the database once nobody waits.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <unistd.h>

#include "commun/fixture.h"
#include "commun/verrou.h"
#include "core/base.h"
#include "core/verrou.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string Occupee = "la base est occupée par un autre programme";

// A clock that sleeps no real time: each sleep moves it on by `facteur` times what was asked
// (above 1 a coarse sleep of a loaded machine, below 1 a sleep cut short), then runs
// `pendantSommeil`.
class HorlogeSimulee : public HorlogeVerrou {
public:
    explicit HorlogeSimulee(double facteur = 1.0) : facteur_(facteur) {
        avant_ = ChangerHorlogeVerrou(this);
    }
    ~HorlogeSimulee() override { ChangerHorlogeVerrou(avant_); }
    std::chrono::steady_clock::time_point maintenant() override { return debut_ + ecoule; }
    void dormir(std::chrono::microseconds duree) override {
        // Rounded up: time passes during any real sleep.
        ecoule += std::chrono::ceil<std::chrono::microseconds>(
            std::chrono::duration<double, std::micro>(duree) * facteur_);
        ++sommeils;
        if (pendantSommeil) pendantSommeil();
    }

    std::chrono::microseconds ecoule{0};
    int sommeils = 0;
    std::function<void()> pendantSommeil;

private:
    double facteur_;
    HorlogeVerrou* avant_ = nullptr;
    std::chrono::steady_clock::time_point debut_ = std::chrono::steady_clock::now();
};

class Verrous : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(s.OuvrirBase()) << s.base.derniereErreur(); }
    int64_t nombre() { return s.base.ouvrir("select count(*) from noms").champ(0).entier(); }
    std::string base() { return sqlite3_db_filename(s.base.connexion(), "main"); }
    bool ecrire(const std::string& nom) {
        Transaction t(s.base);
        return s.base.executer("insert into noms values (?)", {Valeur(nom)}) && t.valider();
    }

    SessionDeTest test;
    Session& s = test.session;
};

}  // namespace

// However long a sleep really lasts, the wait ends once AttenteVerrouMs have passed, not after
// as many sleeps as it has milliseconds; and the waiter's mark goes with it.
TEST_F(Verrous, AttenteBorneeParLeTempsEcoule) {
    for (double facteur : {5.0, 1.0, 0.25}) {
        SCOPED_TRACE(facteur);
        HorlogeSimulee h(facteur);
        {
            AutreProgramme autre(base(), AutreProgramme::Verrou::Ecriture);
            Transaction t(s.base);
            EXPECT_FALSE(t.valider());
        }
        EXPECT_GE(h.ecoule, std::chrono::milliseconds(AttenteVerrouMs));
        EXPECT_LE(h.ecoule, std::chrono::milliseconds(AttenteVerrouMs) + 10ms);
        EXPECT_FALSE(fs::exists(FichierAttente(base())));
    }
}

// A begin refused after the wait fails the whole action at once: no write of it reaches the
// database or waits again, inner guards included, and the one reason is the busy database.
TEST_F(Verrous, VerrouRefuseEchoueToutLActionDUnCoup) {
    HorlogeSimulee h;
    {
        AutreProgramme autre(base(), AutreProgramme::Verrou::Ecriture);
        Transaction t(s.base);
        const auto apresDebut = h.ecoule;
        injection::Compter();
        for (int i = 0; i < 20; ++i) {
            EXPECT_FALSE(s.base.executer("insert into noms values (?)", {Valeur(i)}));
            EXPECT_EQ(ExpliquerErreurBase(s.base.derniereErreur()), Occupee);
        }
        {
            Transaction interieure(s.base);
            EXPECT_FALSE(s.base.executer("insert into noms values ('b')"));
            EXPECT_FALSE(interieure.valider());
        }
        EXPECT_EQ(s.base.ouvrir("select count(*) from noms").nombre(), 1) << "reads go on";
        EXPECT_FALSE(t.valider());
        EXPECT_EQ(ExpliquerErreurBase(s.base.derniereErreur()), Occupee);
        EXPECT_EQ(injection::Ecritures(), 0) << "a write was tried";
        injection::Desarmer();
        EXPECT_EQ(h.ecoule, apresDebut) << "a write waited again";
    }
    EXPECT_NE(sqlite3_get_autocommit(s.base.connexion()), 0);
    EXPECT_EQ(nombre(), 0);
    EXPECT_TRUE(ecrire("après")) << "the next action starts afresh";
    EXPECT_EQ(nombre(), 1);
}

// A waiter late to take the lock (a loaded machine) still gets it: the writer that has just
// committed waits for it, up to PassageVerrouMs. A waiter that lets that bound pass (a program
// stopped while it waited) is not waited for again until it goes.
TEST_F(Verrous, LEcrivainLaissePasserLAttenteMemeEnRetard) {
    HorlogeSimulee h;
    auto attente = std::make_unique<MarqueAttente>(base());
    ASSERT_TRUE(attente->levee());
    h.pendantSommeil = [&] {
        if (h.ecoule >= 200ms) attente.reset();
    };
    EXPECT_TRUE(ecrire("a"));
    EXPECT_EQ(attente, nullptr) << "the writer went on before the waiter had its turn";
    EXPECT_GE(h.ecoule, 200ms);

    attente = std::make_unique<MarqueAttente>(base());
    h.pendantSommeil = nullptr;
    auto avant = h.ecoule;
    EXPECT_TRUE(ecrire("b"));
    EXPECT_GE(h.ecoule - avant, std::chrono::milliseconds(PassageVerrouMs));
    EXPECT_LE(h.ecoule - avant, std::chrono::milliseconds(PassageVerrouMs) + 2ms);
    const int sommeils = h.sommeils;
    EXPECT_TRUE(ecrire("c"));
    EXPECT_EQ(h.sommeils, sommeils) << "the stuck waiter was waited for again";

    // Once it has gone, a new waiter gets its turn again.
    attente = std::make_unique<MarqueAttente>(base());
    attente.reset();
    attente = std::make_unique<MarqueAttente>(base());
    h.pendantSommeil = [&] {
        if (h.sommeils == sommeils + 5) attente.reset();
    };
    EXPECT_TRUE(ecrire("d"));
    EXPECT_EQ(attente, nullptr);
    EXPECT_EQ(nombre(), 4);
}

// Nobody waiting: a writer never sleeps after its commits, and leaves no file beside the base.
TEST_F(Verrous, EcrivainSeulSansSommeilNiFichier) {
    HorlogeSimulee h;
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(ecrire(std::to_string(i)));
    EXPECT_EQ(h.sommeils, 0);
    EXPECT_FALSE(fs::exists(FichierAttente(base())));
}

// The mark file is there while a connection waits, and gone when its wait ends; one left by an
// older version goes at the next commit.
TEST_F(Verrous, FichierDAttenteSeulementPendantLAttente) {
    HorlogeSimulee h;
    auto autre = std::make_unique<AutreProgramme>(base(), AutreProgramme::Verrou::Ecriture);
    bool vuPendant = false;
    h.pendantSommeil = [&] {
        vuPendant = vuPendant || fs::exists(FichierAttente(base()));
        if (h.sommeils == 30) autre.reset();
    };
    EXPECT_TRUE(ecrire("a")) << s.base.derniereErreur();
    EXPECT_TRUE(vuPendant) << h.sommeils;
    EXPECT_FALSE(fs::exists(FichierAttente(base())));

    std::ofstream(FichierAttente(base())).put('\n');
    EXPECT_TRUE(ecrire("b"));
    EXPECT_FALSE(fs::exists(FichierAttente(base())));
}

// Two waiters coming and going at once, as two programs would: whenever one holds its mark, the
// file under the mark's name is the one it locked, so a writer opening it sees the waiter; and
// the last one out removes it.
TEST_F(Verrous, MarquesQuiSeCroisentRestentVisibles) {
    const std::string b = base();
    auto attendre = [&] {
        for (int i = 0; i < 1000; ++i) {
            MarqueAttente m(b);
            ASSERT_TRUE(m.levee());
            const int fd = open(FichierAttente(b).c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0) << "the file of a raised mark was removed";
            EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0) << "a raised mark on another file";
            close(fd);
        }
    };
    std::thread premier(attendre), second(attendre);
    premier.join();
    second.join();
    EXPECT_FALSE(fs::exists(FichierAttente(b)));
}
