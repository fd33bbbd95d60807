// The database in WAL beside another program: every connection opens it in WAL, a transaction
// waits for another writer instead of failing, and the compaction carries the commits the WAL
// holds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "commun/fixture.h"
#include "core/base.h"
#include "core/maintenance.h"

namespace fs = std::filesystem;

namespace {

int64_t nombre(Base& b, const std::string& sql) { return b.ouvrir(sql).champ(0).entier(); }

// A copy of the database as a crash would leave it: the file and its WAL, the last commits only
// in the WAL. `lignes` rows of `noms` are committed after the checkpointed schema.
void imageApresArret(const std::string& source, const std::string& cible, int lignes) {
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(source)) << b.derniereErreur();
    ASSERT_TRUE(b.executer("pragma wal_checkpoint(truncate)"));
    ASSERT_TRUE(b.executer("pragma wal_autocheckpoint = 0"));
    for (int i = 0; i < lignes; ++i)
        ASSERT_TRUE(b.executer("insert into noms values (?)", {Valeur("n" + std::to_string(i))}));
    ASSERT_GT(fs::file_size(source + "-wal"), 0u);
    fs::copy_file(source, cible);
    fs::copy_file(source + "-wal", cible + "-wal");
}

}  // namespace

TEST(Wal, ChaqueOuvertureEnWalEtNormalLaBaseLivreeEnUnFichier) {
    SessionDeTest t(SessionDeTest::Contenu::baseLivree);
    // Byte 18 of the header: 1 for the rollback journal, 2 for WAL. The shipped file is whole.
    std::ifstream livree(KELVANDIR_BASE_LIVREE, std::ios::binary);
    char entete[20] = {};
    livree.read(entete, sizeof entete);
    EXPECT_EQ(entete[18], 1);
    EXPECT_FALSE(fs::exists(std::string(KELVANDIR_BASE_LIVREE) + "-wal"));

    ASSERT_TRUE(t.session.OuvrirBase());
    EXPECT_EQ(t.session.base.ouvrir("pragma journal_mode").champ(0).texte(), "wal");
    EXPECT_EQ(nombre(t.session.base, "pragma synchronous"), 1);  // NORMAL
}

// A transaction that reads, then writes, while another program is writing: it waits for the
// other to commit, then goes on, instead of being refused at once.
TEST(Wal, TransactionAttendLAutreEcrivain) {
    SessionDeTest t;
    Session& s = t.session;
    ASSERT_TRUE(s.OuvrirBase());
    ExecuterSql(s, "insert into noms values ('avant')");
    std::promise<void> verrouille;
    std::thread autre([&] {
        Base b;
        ASSERT_TRUE(b.ouvrirFichier(s.chemins.CheminBase));
        ASSERT_TRUE(b.executer("begin immediate"));
        ASSERT_TRUE(b.executer("insert into noms values ('autre')"));
        verrouille.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(b.executer("commit"));
    });
    verrouille.get_future().wait();
    {
        Transaction tr(s.base);
        const int64_t lues = nombre(s.base, "select count(*) from noms");
        EXPECT_EQ(lues, 2);  // it started after the other's commit
        EXPECT_TRUE(s.base.executer("insert into noms values (?)", {Valeur(lues)}))
            << s.base.derniereErreur();
        EXPECT_TRUE(tr.valider()) << s.base.derniereErreur();
    }
    autre.join();
    EXPECT_EQ(nombre(s.base, "select count(*) from noms"), 3);
}

TEST(Wal, CompactionGardeLesValidationsDuWal) {
    SessionDeTest t;
    const std::string image = t.dossier.fichier("image.db");
    imageApresArret(t.session.chemins.CheminBase, image, 50);
    const std::string statut = Compacter(image, t.dossier.fichier("tmp.db"), false);
    EXPECT_EQ(statut.rfind("Base Compactée", 0), 0u) << statut;
    // The WAL went into the file: nothing beside it could be replayed over the new file.
    EXPECT_FALSE(fs::exists(image + "-wal"));
    EXPECT_FALSE(fs::exists(image + "-shm"));
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(image));
    EXPECT_EQ(b.ouvrir("pragma integrity_check").champ(0).texte(), "ok");
    EXPECT_EQ(nombre(b, "select count(*) from noms"), 50);
}

TEST(Wal, CompactionRefuseeQuandUnAutreProgrammeTientLaBase) {
    SessionDeTest t;
    const std::string chemin = t.session.chemins.CheminBase;
    Base autre;
    ASSERT_TRUE(autre.ouvrirFichier(chemin));
    ASSERT_TRUE(autre.executer("insert into noms values ('gardé')"));
    EXPECT_EQ(Compacter(chemin, t.dossier.fichier("tmp.db"), false), "Base non Compactée");
    EXPECT_FALSE(fs::exists(t.dossier.fichier("tmp.db")));
    EXPECT_TRUE(autre.executer("insert into noms values ('encore')"));
    autre.fermer();
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(chemin));
    EXPECT_EQ(nombre(b, "select count(*) from noms"), 2);
}

// Each closing moves the WAL into the file, unless an action that opens the database several
// times defers it: then the next opening reads the WAL, a compaction in between carries it, and
// when the deferral ends the WAL goes into the file and nothing stays beside it — unless another
// program still holds the file.
TEST(Wal, LeWalDiffereRejointLaBaseQuandLActionSeTermine) {
    SessionDeTest t;
    const std::string chemin = t.session.chemins.CheminBase;
    auto session = std::make_unique<Session>();
    session->chemins = t.session.chemins;
    ASSERT_TRUE(session->OuvrirBase());
    ASSERT_TRUE(session->base.executer("insert into noms values ('zéro')"));
    session->base.fermer();
    EXPECT_FALSE(fs::exists(chemin + "-wal"));

    session->base.differerPointDeControle(true);
    ASSERT_TRUE(session->OuvrirBase());
    ASSERT_TRUE(session->base.executer("insert into noms values ('première')"));
    session->base.fermer();
    ASSERT_TRUE(fs::exists(chemin + "-wal"));
    EXPECT_GT(fs::file_size(chemin + "-wal"), 0u);

    ASSERT_TRUE(session->OuvrirBase());
    EXPECT_EQ(nombre(session->base, "select count(*) from noms"), 2);
    ASSERT_TRUE(session->base.executer("insert into noms values ('seconde')"));
    session->base.fermer();
    session->base.differerPointDeControle(false);
    EXPECT_FALSE(fs::exists(chemin + "-wal"));
    EXPECT_FALSE(fs::exists(chemin + "-shm"));
    // The file alone holds the three rows.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    {
        Instruction n(db, "select count(*) from noms");
        EXPECT_TRUE(n.ligne()) << n.erreur();
        EXPECT_EQ(n.colonne(0).entier(), 3);
    }
    sqlite3_close(db);

    // A compaction within the deferral; then another program still holding the file when the
    // deferral ends keeps the WAL, which its own last closing moves.
    session->base.differerPointDeControle(true);
    ASSERT_TRUE(session->OuvrirBase());
    ASSERT_TRUE(session->base.executer("insert into noms values ('troisième')"));
    session->base.fermer();
    const std::string statut = Compacter(chemin, t.dossier.fichier("tmp.db"), false);
    EXPECT_EQ(statut.rfind("Base Compactée", 0), 0u) << statut;
    ASSERT_TRUE(session->OuvrirBase());
    ASSERT_TRUE(session->base.executer("insert into noms values ('quatrième')"));
    session->base.fermer();
    auto autre = std::make_unique<Base>();
    ASSERT_TRUE(autre->ouvrirFichier(chemin));
    session->base.differerPointDeControle(false);
    EXPECT_TRUE(fs::exists(chemin + "-wal"));
    EXPECT_EQ(nombre(*autre, "select count(*) from noms"), 5);
    autre.reset();
    EXPECT_FALSE(fs::exists(chemin + "-wal"));
    EXPECT_FALSE(fs::exists(chemin + "-shm"));

    // The deferral ended while the database is open: its closing moves the WAL.
    session->base.differerPointDeControle(true);
    ASSERT_TRUE(session->OuvrirBase());
    ASSERT_TRUE(session->base.executer("insert into noms values ('cinquième')"));
    session->base.differerPointDeControle(false);
    session->base.fermer();
    EXPECT_FALSE(fs::exists(chemin + "-wal"));
}
