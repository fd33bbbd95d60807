// Test fixtures shared by every test folder: a temporary data folder holding either an empty
// database made from the schema or a copy of the shipped rules database, and a session on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/hasard.h"
#include "core/session.h"

// A temporary folder removed with the object.
class DossierTemporaire {
public:
    DossierTemporaire();
    ~DossierTemporaire();
    const std::string& chemin() const { return chemin_; }
    std::string fichier(const std::string& nom) const { return chemin_ + "/" + nom; }

private:
    std::string chemin_;
};

// The database of the data folder "<d>/donnees" the program and the tool are run on.
inline std::string base(const DossierTemporaire& d) { return d.fichier("donnees/kelvandir.db"); }

// A session whose data folder is a temporary folder. `avecSchema` creates an empty database
// from data/schema.sql; otherwise the shipped rules database is copied there. The database
// is left closed; `OuvrirBase()` opens it.
struct SessionDeTest {
    enum class Contenu { schema, baseLivree };
    explicit SessionDeTest(Contenu contenu = Contenu::schema);
    // Every scripted face must have fit the die it was thrown on.
    ~SessionDeTest() { EXPECT_EQ(des->erreur(), "") << "dés programmés : " << des->erreur(); }

    DossierTemporaire dossier;
    Session session;
    // Scripted faces for the next dice.
    SourceScriptee* des = nullptr;
};

// Another connection writing to the session's database: while it lives the session cannot have
// the write lock, and its wait for the lock is cut to a few milliseconds so that the refusal
// comes at once.
class EcritureConcurrente {
public:
    explicit EcritureConcurrente(Session& s);
    ~EcritureConcurrente();
    EcritureConcurrente(const EcritureConcurrente&) = delete;
    EcritureConcurrente& operator=(const EcritureConcurrente&) = delete;

private:
    Session& session_;
    Base autre_;
};

// Runs a SQL script on the session's database (opened if needed); fails the test on error.
void ExecuterSql(Session& s, const std::string& sql);

// Runs one statement with bound values, as the program does (opened if needed); fails the test
// on error.
inline void ExecuterSql(Session& s, const std::string& sql, const Parametres& valeurs) {
    if (!s.base.estOuverte()) {
        ASSERT_TRUE(s.OuvrirBase()) << s.base.derniereErreur();
    }
    ASSERT_TRUE(s.base.executer(sql, valeurs)) << s.base.derniereErreur() << "\n" << sql;
}
