// What a record set holds after it writes, without reading back what the database stores as
// given; copies of a set that share its rows; several fields of the character in one write; the
// rules rows checked against another program at each new transaction.
#include <gtest/gtest.h>

#include "commun/fixture.h"
#include "core/base.h"
#include "core/perso.h"

namespace {

class EcrituresBase : public ::testing::Test {
protected:
    SessionDeTest t;
    Session& s = t.session;
    void SetUp() override {
        ExecuterSql(s, "create table essai (i INTEGER, t TEXT, r REAL, n NUMERIC, x, "
                       "c VARCHAR(10), d DOUBLE PRECISION, b BLOB);"
                       "insert into essai default values;"
                       "insert into races (race, co) values ('Elfe', 5);"
                       "insert into persos (nom, niveau) values ('Dubois', 3);");
        s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
    }
    Valeur stocke(const std::string& colonne) {
        return s.base.ouvrir("select " + Guillemets(colonne) + " from essai").champ(0);
    }
};

}  // namespace

// Whether the value is kept as written or converted by the column's affinity, the set holds what
// the database holds.
TEST_F(EcrituresBase, LeJeuTientCeQueLaBaseStocke) {
    struct Cas {
        const char* colonne;
        Valeur ecrite;
        Valeur attendue;
    };
    const Cas cas[] = {
        {"i", Valeur(5), Valeur(5)},          {"i", Valeur("12"), Valeur(12)},
        {"i", Valeur(2.0), Valeur(2)},        {"i", Valeur(2.5), Valeur(2.5)},
        {"i", Valeur("abc"), Valeur("abc")},  {"i", Valeur(), Valeur()},
        {"t", Valeur("12"), Valeur("12")},    {"t", Valeur(5), Valeur("5")},
        {"t", Valeur(1.5), Valeur("1.5")},    {"r", Valeur(1.5), Valeur(1.5)},
        {"r", Valeur(5), Valeur(5.0)},        {"r", Valeur("1.5"), Valeur(1.5)},
        {"n", Valeur(5), Valeur(5)},          {"n", Valeur(3.0), Valeur(3)},
        {"n", Valeur("7"), Valeur(7)},        {"x", Valeur("12"), Valeur("12")},
        {"x", Valeur(2.0), Valeur(2.0)},      {"c", Valeur(8), Valeur("8")},
        {"d", Valeur(4), Valeur(4.0)},        {"b", Valeur("9"), Valeur("9")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.colonne) + " ← " + c.ecrite.texte());
        Recordset rs = s.base.ouvrirTable("essai");
        ASSERT_TRUE(rs.modifier());
        ASSERT_TRUE(rs.fixer(c.colonne, c.ecrite));
        ASSERT_TRUE(rs.enregistrer()) << rs.erreur();
        EXPECT_EQ(stocke(c.colonne), c.attendue);
        EXPECT_EQ(rs.champ(c.colonne), c.attendue);
    }
}

// A copy shares the rows until one of them changes: neither sees the other's changes.
TEST_F(EcrituresBase, CopiesIndependantes) {
    Recordset a = s.base.ouvrirTable("essai");
    Recordset b = a;
    ASSERT_TRUE(b.modifier());
    ASSERT_TRUE(b.fixer("t", Valeur("b")));
    ASSERT_TRUE(b.enregistrer());
    EXPECT_TRUE(a.champ("t").estNul());
    EXPECT_EQ(b.texte("t"), "b");
    ASSERT_TRUE(b.ajouter());
    ASSERT_TRUE(b.enregistrer());
    EXPECT_EQ(a.nombre(), 1);
    EXPECT_EQ(b.nombre(), 2);
    Recordset c = a;
    ASSERT_TRUE(a.supprimer());
    EXPECT_EQ(a.nombre(), 0);
    EXPECT_EQ(c.nombre(), 1);
    EXPECT_EQ(b.nombre(), 2);
    // The rules rows kept by the connection do not move with a copy.
    const char* sql = "select race from races order by rowid";
    Recordset regles = s.base.ouvrirRegles(sql);
    regles.suivant();
    EXPECT_EQ(s.base.ouvrirRegles(sql).position(), 0);
}

// Several fields in one write, or none when one of them is missing.
TEST_F(EcrituresBase, PlusieursChampsDuPersonnage) {
    Transaction action(s.base);
    ASSERT_TRUE(EcrirePerso(s, {{"niveau", Valeur(4)}, {"nom", Valeur("")}, {"pdc", Valeur("9")}}));
    EXPECT_EQ(LirePerso(s, "niveau"), Valeur(4));
    EXPECT_EQ(LirePerso(s, "pdc"), Valeur(9));
    EXPECT_FALSE(EcrirePerso(s, {{"niveau", Valeur(5)}, {"absent", Valeur(1)}}));
    EXPECT_EQ(LirePerso(s, "niveau"), Valeur(4));
    ASSERT_TRUE(action.valider());
    Recordset rs = s.base.ouvrir("select niveau, nom, pdc from persos");
    EXPECT_EQ(rs.champ(0), Valeur(4));
    EXPECT_EQ(rs.champ(1), Valeur(" "));  // an empty text is stored as one space
    EXPECT_EQ(rs.champ(2), Valeur(9));
}

// Rules rows checked within one transaction are checked again in the next one: another program
// may have committed between the two.
TEST_F(EcrituresBase, ReglesVerifieesAChaqueTransaction) {
    auto co = [&] {
        return s.base.ouvrirRegles("select co from races where race = ?", {Valeur("Elfe")})
            .champ(0)
            .entier();
    };
    {
        Transaction premiere(s.base);
        EXPECT_EQ(co(), 5);
        ASSERT_TRUE(EcrirePerso(s, "niveau", Valeur(4)));
        EXPECT_EQ(co(), 5);
        ASSERT_TRUE(premiere.valider());
    }
    Base autre;
    ASSERT_TRUE(autre.ouvrirFichier(s.base.chemin())) << autre.derniereErreur();
    ASSERT_TRUE(autre.executer("update races set co = 6"));
    Transaction seconde(s.base);
    EXPECT_EQ(co(), 6);
}
