// Loading and saving the options.
#include <gtest/gtest.h>

#include "commun/fixture.h"
#include "core/options.h"

// Fourteen rows, with -1 for every third: ChargerOptions must open the closed base, return one
// entry per row in table order, and close it again.
TEST(Options, ChargerOuvreEtFermeLaBaseAuBesoin) {
    SessionDeTest t;
    Session& s = t.session;
    std::string sql;
    for (int n = 1; n <= 14; ++n)
        sql += "insert into options values ('Option " + std::to_string(n) + "', " +
               (n % 3 == 0 ? "-1" : "0") + ");";
    ExecuterSql(s, sql);
    s.base.fermer();
    auto lignes = ChargerOptions(s);
    EXPECT_FALSE(s.base.estOuverte());
    ASSERT_EQ(lignes.size(), 14u);
    EXPECT_EQ(lignes[2].libelle, "Option 3");
    // Opt is indexed from 1, so row n sets Opt[n]: true only for rows 3, 6, 9 and 12, whose value
    // is -1.
    for (int n = 1; n <= 14; ++n) EXPECT_EQ(s.Opt[static_cast<size_t>(n)], n % 3 == 0) << n;

    ASSERT_TRUE(s.OuvrirBase());
    ChargerOptions(s);
    EXPECT_TRUE(s.base.estOuverte());  // it did not open it, so it leaves it open
}

TEST(Options, EnregistrerPuisRecharger) {
    SessionDeTest t;
    Session& s = t.session;
    std::string sql;
    for (int n = 1; n <= 14; ++n)
        sql += "insert into options values ('O" + std::to_string(n) + "', 0);";
    ExecuterSql(s, sql);
    s.base.fermer();
    // Index 0 is unused; entries 1 to 14 map to the option rows in order.
    std::array<bool, 15> coches{};
    coches[1] = coches[9] = coches[14] = true;
    const OptionsEnregistrees r = EnregistrerOptions(s, coches);
    EXPECT_EQ(r.lignes.size(), 14u);
    EXPECT_EQ(r.erreur, "");
    EXPECT_FALSE(s.base.estOuverte());
    // Cleared so that the checks below can only pass through values read back from the table.
    s.Opt = {};
    ChargerOptions(s);
    EXPECT_TRUE(s.Opt[1] && s.Opt[9] && s.Opt[14]);
    EXPECT_FALSE(s.Opt[2] || s.Opt[13]);
    ASSERT_TRUE(s.OuvrirBase());
    Recordset rs = s.base.ouvrir("select valeur from options order by rowid");
    EXPECT_EQ(rs.champ(0).entier(), -1);  // true is stored as −1
}

TEST(Options, TableCourteLaisseLesAutresFausses) {
    SessionDeTest t;
    Session& s = t.session;
    ExecuterSql(s, "insert into options values ('A', -1), ('B', -1);");
    s.base.fermer();
    // Only two rows exist, so entries 3 to 14 must be reset to false rather than keep these
    // values.
    s.Opt.fill(true);  // stale values from an earlier, longer table
    auto lignes = ChargerOptions(s);
    EXPECT_EQ(lignes.size(), 2u);
    EXPECT_TRUE(s.Opt[1] && s.Opt[2]);
    for (int n = 3; n <= 14; ++n) EXPECT_FALSE(s.Opt[static_cast<size_t>(n)]) << n;
}
