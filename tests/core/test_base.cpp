// The database layer: record sets, case-insensitive text, wildcards and bound values, and
// transactions when another program holds the file.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <optional>

#include "commun/fixture.h"
#include "commun/verrou.h"
#include "core/base.h"

// Each test gets its own temporary folder with an empty database built from the schema, opened
// before the test body runs.
class BaseTest : public ::testing::Test {
protected:
    SessionDeTest t;
    Session& s = t.session;
    void SetUp() override { ASSERT_TRUE(s.OuvrirBase()) << s.base.derniereErreur(); }
};

TEST_F(BaseTest, ComparaisonsSansCasseMaisAvecAccents) {
    ExecuterSql(s,
                "insert into prenoms values ('Élodie', 'F'), ('elodie', 'F'), ('Elodie', 'F'),"
                " ('Œdipe', 'M'), ('zoé', 'F'), ('Zacharie', 'M');");
    struct Cas {
        const char* sql;
        Valeur v;
        int lignes;
    };
    // Equality ignores letter case but not accents: "ELODIE" finds elodie and Elodie, "élodie"
    // only Élodie. In like, "*" matches any run and "?" one letter, so "*lodie" finds all three,
    // "z?" nothing, and "Z*" finds zoé and Zacharie.
    const Cas cas[] = {
        {"select * from prenoms where nom = ?", Valeur("élodie"), 1},
        {"select * from prenoms where nom = ?", Valeur("ÉLODIE"), 1},
        {"select * from prenoms where nom = ?", Valeur("ELODIE"), 2},
        {"select * from prenoms where nom like ?", Valeur("*lodie"), 3},
        {"select * from prenoms where nom like ?", Valeur("?lodie"), 3},
        {"select * from prenoms where nom like ?", Valeur("é*"), 1},
        {"select * from prenoms where nom like ?", Valeur("z?"), 0},
        {"select * from prenoms where nom like ?", Valeur("Z*"), 2},
        {"select * from prenoms where sexe = ?", Valeur("f"), 4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.sql) + " " + c.v.texte());
        Recordset rs = s.base.ouvrir(c.sql, {c.v});
        ASSERT_TRUE(rs.valide()) << rs.erreur();
        EXPECT_EQ(rs.nombre(), c.lignes);
    }
    // The lowercase pattern still finds both z names, and the case-blind order puts Zacharie
    // before zoé.
    Recordset tri = s.base.ouvrir("select nom from prenoms where nom like 'z*' order by nom");
    ASSERT_EQ(tri.nombre(), 2);
    EXPECT_EQ(tri.champ(0).texte(), "Zacharie");
    Recordset groupes =
        s.base.ouvrir("select nom, count(*) from prenoms group by nom order by nom");
    EXPECT_EQ(groupes.nombre(), 5);  // elodie and Elodie group together; Élodie stays apart
}

TEST_F(BaseTest, ValeursAvecApostropheOuSqlLuesTellesQuelles) {
    // Quotes, brackets and SQL fragments go in through the record set and come back through a
    // bound value unchanged.
    for (const char* nom : {"L'Ombre", "x' or '1'='1", "a\"b]c[", "; drop table persos; --"}) {
        SCOPED_TRACE(nom);
        // "where 0" opens the table with no rows, only to add one.
        Recordset rs = s.base.ouvrirTable("persos", "where 0");
        ASSERT_TRUE(rs.ajouter());
        ASSERT_TRUE(rs.fixer("nom", Valeur(nom)));
        ASSERT_TRUE(rs.enregistrer()) << rs.erreur();
        int64_t id = rs.entier("au_id");
        Recordset lu = s.base.ouvrir("select * from persos where nom = ?", {Valeur(nom)});
        ASSERT_EQ(lu.nombre(), 1);
        EXPECT_EQ(lu.texte("nom"), nom);
        EXPECT_EQ(lu.entier("au_id"), id);
    }
    // All four rows are there and the table still exists, so the drop fragment was stored as plain
    // data.
    EXPECT_EQ(s.base.ouvrir("select * from persos").nombre(), 4);
}

TEST_F(BaseTest, ChampsParNomEtParPosition) {
    ExecuterSql(s,
                "insert into persos (nom, prenom, [Age réel], taille) "
                "values ('Dubois', 'Anne', 120, 1.75);");
    Recordset rs = s.base.ouvrir("select * from persos");
    ASSERT_EQ(rs.nombre(), 1);
    // A field's name is found whatever its case, accented capitals included.
    EXPECT_EQ(rs.texte("NOM"), "Dubois");
    EXPECT_EQ(rs.texte("Nom"), "Dubois");
    EXPECT_EQ(rs.entier("AGE RÉEL"), 120);
    // Positions follow the column order of data/schema.sql: 1 nom, 2 prenom, 4 Age réel, 32
    // taille.
    EXPECT_EQ(rs.champ(1).texte(), "Dubois");
    EXPECT_EQ(rs.champ(2).texte(), "Anne");
    EXPECT_EQ(rs.champ(4).entier(), 120);
    EXPECT_DOUBLE_EQ(rs.champ(32).reel(), 1.75);
    // An unknown name or an out-of-range position reads as null rather than failing.
    EXPECT_TRUE(rs.champ("inexistant").estNul());
    EXPECT_FALSE(rs.aChamp("inexistant"));
    EXPECT_TRUE(rs.champ(999).estNul());
}

TEST_F(BaseTest, DeplacementsEtFin) {
    ExecuterSql(s, "insert into noms values ('a'), ('b'), ('c'), ('d');");
    Recordset rs = s.base.ouvrir("select * from noms order by syllabe");
    EXPECT_EQ(rs.nombre(), 4);
    rs.premier();
    // deplacer(2) from the first row moves two rows on: from a to c.
    rs.deplacer(2);
    EXPECT_EQ(rs.texte("syllabe"), "c");
    rs.dernier();
    EXPECT_EQ(rs.texte("syllabe"), "d");
    // Stepping past the last row sets fin(), and fields then read as null.
    rs.suivant();
    EXPECT_TRUE(rs.fin());
    EXPECT_TRUE(rs.champ(0).estNul());
    Recordset vide = s.base.ouvrir("select * from noms where syllabe = 'zz'");
    EXPECT_TRUE(vide.fin());
    EXPECT_EQ(vide.nombre(), 0);
}

TEST_F(BaseTest, AjoutModificationSuppression) {
    Recordset rs = s.base.ouvrirTable("persos", "where 0");
    ASSERT_TRUE(rs.ajouter());
    rs.fixer("nom", Valeur("Martin"));
    ASSERT_TRUE(rs.enregistrer());
    int64_t premier = rs.entier("au_id");
    // The new row's au_id is the connection's last inserted number, and the next row's is one
    // higher.
    EXPECT_EQ(premier, s.base.dernierNumero());
    ASSERT_TRUE(rs.ajouter());
    rs.fixer("nom", Valeur("Durand"));
    ASSERT_TRUE(rs.enregistrer());
    EXPECT_EQ(rs.entier("au_id"), premier + 1);

    Recordset m = s.base.ouvrirTable("persos", "where au_id = ?", {Valeur(premier)});
    ASSERT_TRUE(m.modifier());
    m.fixer("prenom", Valeur("Jeanne"));
    m.fixer("sexe", Valeur(false));
    ASSERT_TRUE(m.enregistrer());
    Recordset lu = s.base.ouvrir("select * from persos where au_id = ?", {Valeur(premier)});
    EXPECT_EQ(lu.texte("prenom"), "Jeanne");
    EXPECT_EQ(lu.texte("nom"), "Martin");
    // Valeur(false) is stored as 0.
    EXPECT_EQ(lu.entier("sexe"), 0);

    ASSERT_TRUE(m.supprimer());
    EXPECT_EQ(s.base.ouvrir("select * from persos").nombre(), 1);
    Recordset lecture = s.base.ouvrir("select * from persos");
    EXPECT_FALSE(lecture.ajouter());            // a query's rows cannot be changed
    EXPECT_FALSE(m.fixer("nom", Valeur("x")));  // no edit under way
}

TEST_F(BaseTest, DeleteEtoileEtBooleens) {
    ExecuterSql(s, "insert into options values ('a', -1), ('b', 0);");
    Recordset rs = s.base.ouvrir("select * from options order by rowid");
    // A stored -1 reads as true and keeps its value -1.
    EXPECT_TRUE(rs.champ("valeur").vrai());
    EXPECT_EQ(rs.entier("valeur"), -1);
    // The "delete *" form is accepted, with bound values and, below, with odd spacing and no space
    // before the bracket.
    EXPECT_TRUE(s.base.executer("delete * from [options] where option = ?", {Valeur("a")}));
    EXPECT_EQ(s.base.ouvrir("select * from options").nombre(), 1);
    EXPECT_TRUE(s.base.executer(" DELETE\t*\n FROM[options]")) << s.base.derniereErreur();
    EXPECT_EQ(s.base.ouvrir("select * from options").nombre(), 0);
    EXPECT_FALSE(s.base.executer("delete from tableinconnue"));
    // A failed statement leaves its reason in derniereErreur().
    EXPECT_FALSE(s.base.derniereErreur().empty());
}

TEST_F(BaseTest, RequeteSurBaseFermeeEchoueSansPlanter) {
    // On a closed base, queries come back invalid and at their end, and executer returns false.
    s.base.fermer();
    Recordset rs = s.base.ouvrir("select * from persos");
    EXPECT_FALSE(rs.valide());
    EXPECT_TRUE(rs.fin());
    EXPECT_FALSE(s.base.executer("delete from persos"));
}

TEST(BaseOuverture, FichierAbsentOuEndommageRefuse) {
    DossierTemporaire d;
    Base b;
    // A missing file is refused and the base stays closed.
    EXPECT_FALSE(b.ouvrirFichier(d.fichier("absent.db")));
    EXPECT_FALSE(b.estOuverte());
    // A text long enough to fill a header must be refused as not a database, with a reason given.
    std::ofstream(d.fichier("texte.db")) << "ceci n'est pas une base de données, mais un texte "
                                            "assez long pour occuper un en-tête entier…";
    EXPECT_FALSE(b.ouvrirFichier(d.fichier("texte.db")));
    EXPECT_FALSE(b.derniereErreur().empty());
}

TEST_F(BaseTest, ColonnesReelles) {
    // The column's spelling in the schema is returned from any letter case; a name that is no
    // column gives nothing.
    EXPECT_EQ(s.base.colonneReelle("types", "LINGUISTIQUE"), "Linguistique");
    EXPECT_EQ(s.base.colonneReelle("PERSOS", "age RÉEL"), "Age réel");
    EXPECT_FALSE(s.base.colonneReelle("persos", "nom; drop table persos"));
    EXPECT_TRUE(s.base.colonnes("pas_de_table").empty());
}

TEST_F(BaseTest, TransactionAnnuleeSansValiderGardeeAvec) {
    auto nombre = [&] { return s.base.ouvrir("select * from noms").nombre(); };
    {
        Transaction t(s.base);
        ASSERT_TRUE(s.base.executer("insert into noms values ('a')"));
        {
            // The inner guard is left without valider(), so only its row 'b' is undone and the
            // outer row 'a' remains visible.
            Transaction interieure(s.base);
            ASSERT_TRUE(s.base.executer("insert into noms values ('b')"));
        }  // the inner part alone is undone
        EXPECT_EQ(nombre(), 1);
    }  // left without valider(): nothing stays
    EXPECT_EQ(nombre(), 0);
    {
        Transaction t(s.base);
        ASSERT_TRUE(s.base.executer("insert into noms values ('c')"));
        // Validating the inner guard, then the outer one, keeps both rows.
        Transaction interieure(s.base);
        ASSERT_TRUE(s.base.executer("insert into noms values ('d')"));
        EXPECT_TRUE(interieure.valider());
        EXPECT_TRUE(t.valider());
    }
    EXPECT_EQ(nombre(), 2);
    // Kept on disk: another connection sees the rows.
    Base autre;
    ASSERT_TRUE(autre.ouvrirFichier(s.chemins.CheminBase));
    EXPECT_EQ(autre.ouvrir("select * from noms").nombre(), 2);
    s.base.fermer();
    // A transaction begun on a closed base cannot be validated.
    Transaction inactive(s.base);
    EXPECT_FALSE(inactive.valider());
}

// The injected failure behaves as a real one: the n-th write fails once, reads and transaction
// control are not counted, the commit of an outermost transaction is, and an action that checks
// its writes leaves nothing behind.
TEST_F(BaseTest, EchecProvoqueALaNiemeEcriture) {
    auto nombre = [&] { return s.base.ouvrir("select * from noms").nombre(); };
    auto action = [&] {
        Transaction t(s.base);
        s.base.ouvrir("select * from noms");
        for (const char* n : {"a", "b"}) {
            Transaction interieure(s.base);
            if (!s.base.executer("insert into noms values (?)", {Valeur(n)})) return false;
            if (!interieure.valider()) return false;
        }
        Instruction ins(s.base.connexion(), "insert into noms values (?)", {Valeur("c")});
        if (!ins.executer() || !ins.relier({Valeur("d")}) || !ins.executer()) return false;
        return t.valider();
    };
    injection::Compter();
    ASSERT_TRUE(action());
    // The read and the inner guards' own validations are not counted; the two executer inserts,
    // the two runs of the prepared statement and the outer commit are.
    EXPECT_EQ(injection::Ecritures(), 5);  // four inserts and the commit
    EXPECT_FALSE(injection::Declenchee());
    injection::Desarmer();
    ASSERT_TRUE(s.base.executer("delete from noms"));
    // n = 1 and 2 fail the executer inserts, 3 and 4 the prepared statement's two runs, 5 the
    // outer commit.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        injection::Armer(n);
        EXPECT_FALSE(action());
        EXPECT_TRUE(injection::Declenchee());
        EXPECT_EQ(injection::Ecritures(), n);
        injection::Desarmer();
        // The statements run through the connection say why (the prepared one says it itself).
        if (n != 3 && n != 4) {
            EXPECT_EQ(s.base.derniereErreur(), injection::MessageEchecProvoque);
        }
        // Whichever write failed, the outer guard undoes everything.
        EXPECT_EQ(nombre(), 0);
    }
    // Disarmed, it is inert.
    ASSERT_TRUE(action());
    EXPECT_EQ(nombre(), 4);
    // Once disarmed, no writes are counted.
    EXPECT_EQ(injection::Ecritures(), 0);
}

// A write its caller did not check still keeps the whole transaction from being kept, even when
// it failed inside an inner guard that was abandoned; queries and transaction control are not
// counted as failed writes.
TEST_F(BaseTest, EcritureEchoueeNonVerifieeAnnuleLaTransaction) {
    auto nombre = [&] { return s.base.ouvrir("select * from noms").nombre(); };
    // Only failed writes raise this counter; the failed query just below must leave it unchanged.
    const int echecs = s.base.echecsEcriture();
    EXPECT_FALSE(s.base.ouvrir("select * from absente").valide());
    EXPECT_EQ(s.base.echecsEcriture(), echecs);
    // The failure is tried once directly inside the transaction and once inside an inner guard
    // that is then abandoned.
    for (bool interieure : {false, true}) {
        SCOPED_TRACE(interieure ? "dans une garde intérieure" : "à même la transaction");
        Transaction t(s.base);
        s.base.executer("insert into noms values ('a')");
        {
            std::optional<Transaction> dedans;
            if (interieure) dedans.emplace(s.base);
            injection::Armer(1);
            s.base.executer("insert into noms values ('b')");  // not checked
            injection::Desarmer();
        }
        s.base.executer("insert into noms values ('c')");
        // Because an earlier write failed, validation is refused with the injected reason, and the
        // rows written before and after are undone too.
        EXPECT_FALSE(t.valider());
        EXPECT_EQ(s.base.derniereErreur(), injection::MessageEchecProvoque);
        EXPECT_EQ(nombre(), 0);
    }
    // One failed write counted for each of the two passes.
    EXPECT_EQ(s.base.echecsEcriture(), echecs + 2);
    {
        Transaction t(s.base);
        s.base.executer("insert into noms values ('a')");
        // Armed after the insert, the first counted write from here is the commit itself.
        injection::Armer(1);  // the commit
        EXPECT_FALSE(t.valider());
        injection::Desarmer();
    }
    EXPECT_EQ(s.base.echecsEcriture(), echecs + 3);
    // A later action starts afresh.
    Transaction t(s.base);
    ASSERT_TRUE(s.base.executer("insert into noms values ('d')"));
    EXPECT_TRUE(t.valider());
    EXPECT_EQ(nombre(), 1);
}

// Another program holds the file: the outermost guard's changes cannot be committed, or cannot
// even be written. Either way they are undone and the connection is out of any transaction, so
// the next action commits for good.
TEST_F(BaseTest, TransactionQuiNePeutEcrireNeLaissePasLaConnexionEnTransaction) {
    sqlite3_busy_timeout(s.base.connexion(), 20);  // the program waits ten seconds
    auto nombre = [](Base& b) { return b.ouvrir("select count(*) from noms").champ(0).entier(); };
    // Rows that should stay: only the read-lock pass with validation adds one.
    int64_t attendu = 0;
    for (AutreProgramme::Verrou verrou :
         {AutreProgramme::Verrou::Lecture, AutreProgramme::Verrou::Ecriture}) {
        const bool lecture = verrou == AutreProgramme::Verrou::Lecture;
        SCOPED_TRACE(lecture ? "lecture" : "écriture");
        for (bool valider : {true, false}) {
            {
                AutreProgramme autre(s.chemins.CheminBase, verrou);
                Transaction t(s.base);
                // In WAL a reader stops no writer; a writer keeps its lock past the wait.
                const bool ecrit = s.base.executer("insert into noms values ('a')");
                EXPECT_EQ(ecrit, lecture);
                if (valider) {
                    EXPECT_EQ(t.valider(), lecture);
                }
                if (!lecture) {
                    // Under the write lock, the connection's reason is the busy error in French.
                    EXPECT_EQ(ExpliquerErreurBase(s.base.derniereErreur()),
                              "la base est occupée par un autre programme");
                }
            }
            if (lecture && valider) ++attendu;
            // In all four cases the guard ends and the connection is back in autocommit mode.
            EXPECT_NE(sqlite3_get_autocommit(s.base.connexion()), 0) << valider;
            EXPECT_EQ(nombre(s.base), attendu) << valider;
        }
    }
    Transaction t(s.base);
    ASSERT_TRUE(s.base.executer("insert into noms values ('b')"));
    EXPECT_TRUE(t.valider());
    Base autre;
    ASSERT_TRUE(autre.ouvrirFichier(s.chemins.CheminBase));
    // The read-lock pass kept one row; the final commit makes it two, as a separate connection
    // sees.
    EXPECT_EQ(nombre(autre), attendu + 1);
}

TEST(ExpliquerErreurBase, EnFrancais) {
    // Known SQLite messages get a French sentence; any other is passed on after a French prefix.
    for (auto [message, texte] :
         {std::pair{"database is locked", "la base est occupée par un autre programme"},
          {"attempt to write a readonly database", "la base est en lecture seule"},
          {"database or disk is full", "le disque est plein"},
          {"disk I/O error", "erreur de lecture ou d'écriture sur le disque"},
          {"base fermée", "la base est fermée"},
          {"no such table: x", "erreur de la base : no such table: x"}})
        EXPECT_EQ(ExpliquerErreurBase(message), texte) << message;
}

// A transaction refused the write lock, whether validated or left, ends: the connection is not
// left inside it, nothing of it is kept, and the next action is.
TEST_F(BaseTest, TransactionSansVerrouDEcritureTermineSansRienGarder) {
    auto nombre = [&] { return s.base.ouvrir("select count(*) from noms").champ(0).entier(); };
    for (const bool valider : {true, false}) {
        SCOPED_TRACE(valider ? "validation refusée" : "garde quittée");
        {
            // While the other connection holds the write lock, every insert fails, in the outer
            // guard and in the inner one alike.
            EcritureConcurrente ecriture(s);
            Transaction t(s.base);
            EXPECT_FALSE(s.base.executer("insert into noms values ('a')"));
            {
                Transaction interieure(s.base);
                EXPECT_FALSE(s.base.executer("insert into noms values ('b')"));
                EXPECT_FALSE(interieure.valider());
            }
            if (valider) { EXPECT_FALSE(t.valider()); }
        }
        // Validated or merely left, the transaction is over and nothing of it was kept.
        EXPECT_NE(sqlite3_get_autocommit(s.base.connexion()), 0);
        EXPECT_EQ(nombre(), 0);
    }
    {
        Transaction t(s.base);
        ASSERT_TRUE(s.base.executer("insert into noms values ('c')"));
        EXPECT_TRUE(t.valider());
    }
    Base autre;
    ASSERT_TRUE(autre.ouvrirFichier(s.chemins.CheminBase));
    // Only row 'c', committed after the lock was gone, is on disk.
    EXPECT_EQ(autre.ouvrir("select * from noms").nombre(), 1);
}
