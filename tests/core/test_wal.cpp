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
#include <string_view>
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

// Rows of `noms` in a copy of the file alone, as a copy made by hand while the program runs
// would have them: without the WAL beside it.
int64_t nombreDansLeFichierSeul(const std::string& chemin) {
    const std::string copie = chemin + ".copie";
    fs::remove(copie);
    fs::copy_file(chemin, copie);
    sqlite3* db = nullptr;
    int64_t n = -1;
    if (sqlite3_open_v2(copie.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        Instruction st(db, "select count(*) from noms");
        if (st.ligne()) n = st.colonne(0).entier();
    }
    sqlite3_close(db);
    fs::remove(copie);
    return n;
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
    EXPECT_EQ(nombreDansLeFichierSeul(chemin), 1);
    // The connection kept aside closes for real when the deferral starts to count.
    LacherConnexionsGardees();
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
    EXPECT_EQ(nombreDansLeFichierSeul(chemin), 6);
    session.reset();
    EXPECT_FALSE(fs::exists(chemin + "-wal"));
}

// A closing keeps the connection aside: the next opening of the same file takes it back, with
// the statements it prepared and the rules it read, while the file alone already holds every
// commit. Another program's commits meanwhile, rules included, are seen; a file written or
// replaced meanwhile gets a new connection; the object's end closes it and leaves nothing
// beside the file.
TEST(Wal, LaConnexionGardeeEstRepriseTantQueLeFichierEstLeMeme) {
    SessionDeTest t;
    const std::string chemin = t.session.chemins.CheminBase;
    auto b = std::make_unique<Base>();
    ASSERT_TRUE(b->ouvrirFichier(chemin));
    sqlite3* premiere = b->connexion();
    ASSERT_TRUE(b->executer("insert into noms values ('un')"));
    EXPECT_EQ(b->ouvrirRegles("select count(*) from noms").champ(0).entier(), 1);
    b->fermer();
    EXPECT_FALSE(b->estOuverte());
    EXPECT_TRUE(b->connexionGardee());
    EXPECT_EQ(nombreDansLeFichierSeul(chemin), 1);

    ASSERT_TRUE(b->ouvrirFichier(chemin));
    EXPECT_EQ(b->connexion(), premiere);
    EXPECT_FALSE(b->connexionGardee());
    // The kept rules are given again without asking the database.
    int lectures = 0;
    sqlite3_trace_v2(
        premiere, SQLITE_TRACE_STMT,
        [](unsigned, void* n, void*, void* x) {
            if (std::string_view(static_cast<const char*>(x)).find("noms") != std::string::npos)
                ++*static_cast<int*>(n);
            return 0;
        },
        &lectures);
    EXPECT_EQ(b->ouvrirRegles("select count(*) from noms").champ(0).entier(), 1);
    EXPECT_EQ(lectures, 0);
    sqlite3_trace_v2(premiere, 0, nullptr, nullptr);
    b->fermer();

    // Another connection commits while this one is kept: a new connection, which sees it.
    {
        Base autre;
        ASSERT_TRUE(autre.ouvrirFichier(chemin));
        ASSERT_TRUE(autre.executer("insert into noms values ('autre')"));
    }
    ASSERT_TRUE(b->ouvrirFichier(chemin));
    EXPECT_EQ(b->ouvrirRegles("select count(*) from noms").champ(0).entier(), 2);
    b->fermer();

    // The file replaced by another one while the connection is kept: the new file is read.
    {
        Base autre;
        ASSERT_TRUE(autre.creer(chemin + ".neuve"));
        ASSERT_TRUE(autre.executer("create table noms (nom text)"));
        ASSERT_TRUE(autre.executer("insert into noms values ('seul')"));
    }
    fs::rename(chemin + ".neuve", chemin);
    ASSERT_TRUE(b->ouvrirFichier(chemin));
    EXPECT_EQ(nombre(*b, "select count(*) from noms"), 1);
    EXPECT_EQ(b->ouvrirRegles("select count(*) from noms").champ(0).entier(), 1);
    b->fermer();

    // Still kept: a transaction left open is undone by a closing for real.
    ASSERT_TRUE(b->ouvrirFichier(chemin));
    ASSERT_TRUE(b->executer("begin"));
    ASSERT_TRUE(b->executer("insert into noms values ('jamais')"));
    b->fermer();
    EXPECT_FALSE(b->connexionGardee());
    ASSERT_TRUE(b->ouvrirFichier(chemin));
    EXPECT_EQ(nombre(*b, "select count(*) from noms"), 1);
    b->fermer();
    EXPECT_TRUE(fs::exists(chemin + "-wal"));
    b.reset();
    EXPECT_FALSE(fs::exists(chemin + "-wal"));
    EXPECT_FALSE(fs::exists(chemin + "-shm"));
}

// The program's own kept connection does not stop its compaction or repair, as another
// program's would.
TEST(Wal, LaConnexionGardeeNEmpechePasLaMaintenance) {
    SessionDeTest t;
    Session& s = t.session;
    ASSERT_TRUE(s.OuvrirBase());
    ASSERT_TRUE(s.base.executer("insert into noms values ('gardé')"));
    s.base.fermer();
    ASSERT_TRUE(s.base.connexionGardee());
    const std::string statut =
        Compacter(s.chemins.CheminBase, t.dossier.fichier("tmp.db"), s.base.estOuverte());
    EXPECT_EQ(statut.rfind("Base Compactée", 0), 0u) << statut;
    EXPECT_FALSE(s.base.connexionGardee());
    ASSERT_TRUE(s.OuvrirBase());
    EXPECT_EQ(nombre(s.base, "select count(*) from noms"), 1);
    s.base.fermer();
    EXPECT_EQ(Reparer(s.chemins.CheminBase, s.base.estOuverte()), "Base Réparée");
    EXPECT_FALSE(s.base.connexionGardee());
}
