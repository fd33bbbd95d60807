// What the connection keeps between statements: its prepared statements, the current
// character's row and the rows of the rules tables. Each must give what the database holds.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <vector>

#include "commun/fixture.h"
#include "core/base.h"
#include "core/perso.h"

namespace {

class MemoireBase : public ::testing::Test {
protected:
    SessionDeTest t;
    Session& s = t.session;
    void SetUp() override {
        ExecuterSql(s, "insert into noms values ('al'); insert into noms values ('bor');"
                       "insert into races (race, co) values ('Elfe', 5);"
                       "insert into persos (nom, niveau) values ('Dubois', 3);");
        s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
    }
    int64_t niveau() { return LirePerso(s, "niveau").entier(); }
    int64_t coElfe() { return s.base.ouvrirRegles("select co from races where race = ?",
                                                  {Valeur("Elfe")}).champ(0).entier(); }
};

}  // namespace

// A text read again while its first statement is still stepping gets a statement of its own,
// and a statement given back is reused with none of its old values.
TEST_F(MemoireBase, InstructionsGardeesParConnexion) {
    const char* sql = "select syllabe from noms where syllabe >= ? order by rowid";
    int lignes = 0;
    Instruction exterieure(s.base, sql, {Valeur("a")});
    while (exterieure.ligne()) {
        Instruction interieure(s.base, sql, {Valeur("b")});
        ASSERT_TRUE(interieure.ligne()) << interieure.erreur();
        EXPECT_EQ(interieure.colonne(0).texte(), "bor");
        EXPECT_FALSE(interieure.ligne());
        ++lignes;
    }
    EXPECT_EQ(lignes, 2);
    Instruction sansValeur(s.base, sql);
    EXPECT_FALSE(sansValeur.valide());  // one value missing: refused, not run with an old one
    // Closed under a statement still alive: it ends on its own afterwards.
    auto vivante = std::make_unique<Instruction>(s.base, sql, Parametres{Valeur("a")});
    ASSERT_TRUE(vivante->ligne());
    s.base.fermer();
    vivante.reset();
    ASSERT_TRUE(s.OuvrirBase());
    EXPECT_EQ(s.base.ouvrir(sql, {Valeur("a")}).nombre(), 2);
}

// The character's row is read again after any other write or undo, inside a transaction too.
TEST_F(MemoireBase, LignePersoSuitLaBase) {
    Transaction action(s.base);
    EXPECT_EQ(niveau(), 3);
    ASSERT_TRUE(EcrirePerso(s, "niveau", Valeur(4)));
    EXPECT_EQ(niveau(), 4);
    ASSERT_TRUE(s.base.executer("update persos set niveau = 5"));
    EXPECT_EQ(niveau(), 5);
    {
        Transaction etape(s.base);
        ASSERT_TRUE(EcrirePerso(s, "niveau", Valeur(6)));
        EXPECT_EQ(niveau(), 6);
    }  // undone
    EXPECT_EQ(niveau(), 5);
    ASSERT_TRUE(EcrirePerso(s, "niveau", Valeur("7")));  // stored as the column's number
    EXPECT_TRUE(LirePerso(s, "niveau").estNumerique());
    ASSERT_TRUE(action.valider());
    EXPECT_EQ(s.base.ouvrir("select niveau from persos").champ(0).entier(), 7);
}

// The rows kept from the rules tables are read again after a write to them, an undo or a
// statement run on the raw connection, and not after a write to a character's tables.
TEST_F(MemoireBase, ReglesReluesQuandEllesChangent) {
    EXPECT_EQ(coElfe(), 5);
    ASSERT_TRUE(s.base.executer("update races set co = 6"));
    EXPECT_EQ(coElfe(), 6);
    {
        Transaction essai(s.base);
        ASSERT_TRUE(s.base.executer("update races set co = 7"));
        EXPECT_EQ(coElfe(), 7);
    }
    EXPECT_EQ(coElfe(), 6);
    ASSERT_EQ(sqlite3_exec(s.base.connexion(), "update races set co = 8", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    EXPECT_EQ(coElfe(), 8);
    const Recordset* avant = &s.base.ouvrirRegles("select co from races where race = ?",
                                                  {Valeur("Elfe")});
    ASSERT_TRUE(EcrirePerso(s, "niveau", Valeur(9)));
    EXPECT_EQ(&s.base.ouvrirRegles("select co from races where race = ?", {Valeur("Elfe")}),
              avant);  // kept
    // Values of another kind are another query.
    EXPECT_EQ(s.base.ouvrirRegles("select ?", {Valeur(1)}).champ(0).texte(), "1");
    EXPECT_TRUE(s.base.ouvrirRegles("select ?", {Valeur("1")}).champ(0).estTexte());
    EXPECT_FALSE(s.base.ouvrirRegles("select * from table_absente").valide());
}

// Another program's commit on the same file (the race editor beside a batch of the tool) is seen
// at the next read, within a transaction begun after it too.
TEST_F(MemoireBase, ReglesReluesApresUnAutreProgramme) {
    EXPECT_EQ(coElfe(), 5);
    Base autre;
    ASSERT_TRUE(autre.ouvrirFichier(s.base.chemin())) << autre.derniereErreur();
    ASSERT_TRUE(autre.executer("update races set co = 6"));
    EXPECT_EQ(coElfe(), 6);
    ASSERT_TRUE(autre.executer("update races set co = 7"));
    {
        Transaction t(s.base);
        EXPECT_EQ(coElfe(), 7);
    }
}

// The skill rows' version moves with whatever may change a carac row, and only with that: a
// level's development keeps its rows for the next level while it stands still.
TEST_F(MemoireBase, VersionDesCompetences) {
    ExecuterSql(s, "insert into carac (aut, lib, DM) values (?, 'Saut', 0)", {Valeur(s.PersoId)});
    struct Cas {
        const char* quoi;
        std::function<bool()> faire;
        bool bouge;
    };
    Base autre;
    ASSERT_TRUE(autre.ouvrirFichier(s.base.chemin())) << autre.derniereErreur();
    const std::vector<Cas> cas = {
        {"lecture", [&] { return s.base.ouvrir("select * from carac").valide(); }, false},
        {"persos", [&] { return EcrirePerso(s, "niveau", Valeur(4)); }, false},
        {"règles", [&] { return s.base.executer("update races set co = 6"); }, false},
        {"transaction gardée",
         [&] {
             Transaction t(s.base);
             return s.base.executer("update persos set niveau = 5") && t.valider();
         },
         false},
        {"mise à jour", [&] { return s.base.executer("update CARAC set DM = 1"); }, true},
        {"ajout",
         [&] {
             return s.base.executer("insert into carac (aut, lib) values (?, 'Nage')",
                                    {Valeur(s.PersoId)});
         },
         true},
        {"suppression", [&] { return s.base.executer("delete from carac where lib = 'Nage'"); },
         true},
        {"connexion brute",
         [&] {
             return sqlite3_exec(s.base.connexion(), "update carac set DM = 2", nullptr, nullptr,
                                 nullptr) == SQLITE_OK;
         },
         true},
        {"annulation",
         [&] {
             Transaction t(s.base);
             return s.base.executer("update persos set niveau = 6");
         },
         true},
        {"autre programme", [&] { return autre.executer("update carac set DM = 3"); }, true},
        {"réouverture",
         [&] {
             s.base.fermer();
             return s.OuvrirBase();
         },
         true},
    };
    for (const Cas& c : cas) {
        const uint64_t avant = s.base.versionCompetences();
        ASSERT_TRUE(c.faire()) << c.quoi;
        EXPECT_EQ(s.base.versionCompetences() != avant, c.bouge) << c.quoi;
    }
}

// A row of the rules found by a text column finds what "where colonne = ? order by rowid" finds:
// the first of the texts equal under the FR collation (letter case ignored, accents kept), none
// for a text no row has; and it follows the rows when they change.
TEST_F(MemoireBase, LigneDesReglesParUnTexte) {
    ExecuterSql(s, "insert into races (race, co) values ('elfe', 6), (null, 7), ('Éclair', 8);");
    const char* sql = "select * from races order by rowid";
    struct Cas {
        const char* texte;
        int64_t co;  // 0: no row
    };
    for (const Cas& c : {Cas{"ELFE", 5}, Cas{"elfe", 5}, Cas{"éclair", 8}, Cas{"Eclair", 0},
                         Cas{"", 0}, Cas{"Nain", 0}}) {
        SCOPED_TRACE(c.texte);
        const Recordset ligne = s.base.ligneRegles(sql, "race", c.texte);
        const Recordset attendue =
            s.base.ouvrir("select * from races where race = ? order by rowid", {Valeur(c.texte)});
        EXPECT_EQ(ligne.fin(), attendue.fin());
        EXPECT_EQ(ligne.entier("co"), c.co);
        EXPECT_EQ(attendue.entier("co"), c.co);
    }
    ASSERT_TRUE(s.base.executer("update races set race = 'Nain' where co = 6"));
    ASSERT_TRUE(s.base.executer("delete from races where co = 5"));
    EXPECT_TRUE(s.base.ligneRegles(sql, "race", "elfe").fin());
    EXPECT_EQ(s.base.ligneRegles(sql, "race", "nain").entier("co"), 6);
    EXPECT_TRUE(s.base.ligneRegles(sql, "colonne_absente", "Nain").fin());
    EXPECT_TRUE(s.base.ligneRegles("select * from table_absente", "race", "Nain").fin());
}
