// Test fixtures.
#include "commun/fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "core/fichiers.h"
#include "core/hasard.h"

namespace fs = std::filesystem;

DossierTemporaire::DossierTemporaire() {
    // mkdtemp replaces the trailing six X of the template in place, so it is given the string's
    // own writable buffer rather than a copy.
    std::string modele = (fs::temp_directory_path() / "kelvandir-test-XXXXXX").string();
    char* c = mkdtemp(modele.data());
    // mkdtemp returns null on failure, and the path is then the template itself, with its X still
    // in it.
    chemin_ = c ? c : modele;
}

DossierTemporaire::~DossierTemporaire() {
    std::error_code ec;
    // The error_code overload of remove_all does not throw, which a destructor needs; a folder
    // that cannot be removed is simply left.
    fs::remove_all(chemin_, ec);
}

SessionDeTest::SessionDeTest(Contenu contenu) {
    // Every path of the session is derived from the temporary folder, so the database file lies
    // inside it and goes with it.
    session.chemins = Chemins::depuis(dossier.chemin());
    if (contenu == Contenu::baseLivree) {
        fs::copy_file(KELVANDIR_BASE_LIVREE, session.chemins.CheminBase);
    } else {
        const auto sql = LireFichier(std::string(KELVANDIR_SOURCES) + "/data/schema.sql");
        // If the script cannot be read, value_or("") runs an empty script, so the test goes on and
        // reports the failure instead of stopping here.
        EXPECT_TRUE(sql) << "data/schema.sql illisible";
        Base b;
        EXPECT_TRUE(b.creer(session.chemins.CheminBase));
        char* message = nullptr;
        EXPECT_EQ(
            sqlite3_exec(b.connexion(), sql.value_or("").c_str(), nullptr, nullptr, &message),
            SQLITE_OK)
            << (message ? message : "");
        // SQLite allocates the message only on error; sqlite3_free of a null pointer does nothing.
        sqlite3_free(message);
    }
    auto source = std::make_unique<SourceScriptee>();
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards; the
    // destructor reads the scripted source through it.
    des = source.get();
    session.hasard.changerSource(std::move(source));
}

void ExecuterSql(Session& s, const std::string& sql) {
    if (!s.base.estOuverte()) {
        // ASSERT in a void function returns at once, so a database that cannot be opened skips the
        // script.
        ASSERT_TRUE(s.OuvrirBase()) << s.base.derniereErreur();
    }
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(s.base.connexion(), sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "") << "\n"
        << sql;
    sqlite3_free(message);
}

EcritureConcurrente::EcritureConcurrente(Session& s) : session_(s) {
    EXPECT_TRUE(s.base.estOuverte());
    EXPECT_TRUE(autre_.ouvrirFichier(s.base.chemin())) << autre_.derniereErreur();
    // The write lock is held until the transaction ends; a mere reader stops nobody in WAL.
    EXPECT_TRUE(autre_.executer("begin immediate")) << autre_.derniereErreur();
    // The 10 ms wait on the session's own connection makes its attempts to write fail almost at
    // once while the other connection holds the lock.
    sqlite3_busy_timeout(s.base.connexion(), 10);
}

EcritureConcurrente::~EcritureConcurrente() {
    autre_.executer("rollback");
    AttendreVerrous(session_.base.connexion());
}
