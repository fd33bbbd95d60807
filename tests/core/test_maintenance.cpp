// Row deletion, compaction and repair.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "commun/fixture.h"
#include "core/maintenance.h"

namespace fs = std::filesystem;

TEST(SupprimerLignes, TroisFormes) {
    SessionDeTest t;
    Session& s = t.session;
    ExecuterSql(
        s,
        "insert into objmag values (12, 'Add +1'), (12, 'Anneau'), (13, 'Potion');"
        "insert into equip_perso (produit, appartenance) values ('Corde', 12), ('Pain', 7);"
        "insert into cheveux values ('12'), ('Roux');");
    // With false the field is compared with the number 12, so both rows inserted with 12 go and
    // only 'Potion' stays.
    SupprimerLignes(s.base, 12, "objmag", "appart", false);
    EXPECT_EQ(s.base.ouvrir("select * from objmag").nombre(), 1);
    SupprimerLignes(s.base, 12, "cheveux", "cheveux", true);  // compared as the text '12'
    EXPECT_EQ(s.base.ouvrir("select * from cheveux").nombre(), 1);
    // The number 999 matches no row, so emptying equip_perso shows that the number is not
    // consulted at all.
    SupprimerLignes(s.base, 999, "equip_perso", "", true);  // empty field: the whole table
    EXPECT_EQ(s.base.ouvrir("select * from equip_perso").nombre(), 0);
    // Unknown table or field: nothing happens, nothing is reported.
    SupprimerLignes(s.base, 13, "objmag", "champ_inconnu", false);
    SupprimerLignes(s.base, 13, "table_inconnue", "appart", false);
    // A table name carrying a closing bracket and an extra clause must delete nothing either:
    // objmag still holds its one row afterwards.
    SupprimerLignes(s.base, 13, "objmag] where 1=1; --", "appart", false);
    EXPECT_EQ(s.base.ouvrir("select * from objmag").nombre(), 1);
}

// Refused while open: the status string says so, no temporary file is left and the file keeps its
// size.
TEST(Compacter, RefuseeQuandLaBaseEstOuverte) {
    SessionDeTest t;
    Session& s = t.session;
    ASSERT_TRUE(s.OuvrirBase());
    auto avant = fs::file_size(s.chemins.CheminBase);
    EXPECT_EQ(Compacter(s.chemins.CheminBase, s.chemins.temporaire, s.base.estOuverte()),
              "Base non Compactée");
    EXPECT_FALSE(fs::exists(s.chemins.temporaire));
    EXPECT_EQ(fs::file_size(s.chemins.CheminBase), avant);
}

TEST(Compacter, BaseFermeeCompacteeEtTailleAnnoncee) {
    SessionDeTest t;
    Session& s = t.session;
    std::string beaucoup;
    // 2000 rows of 200 characters each, about 400 000 bytes, are written and then deleted, which
    // leaves free pages for compaction to give back.
    for (int i = 0; i < 2000; ++i)
        beaucoup += "insert into noms values ('" + std::string(200, 'x') + "');";
    ExecuterSql(s, beaucoup);
    ExecuterSql(s, "delete from noms;");
    // Closed first, since Compacter refuses an open base.
    s.base.fermer();
    auto avant = fs::file_size(s.chemins.CheminBase);
    std::string statut = Compacter(s.chemins.CheminBase, s.chemins.temporaire, false);
    std::smatch m;
    // The gain may carry a minus sign; both figures are made of digits and commas only, and a
    // failure prints the whole status.
    ASSERT_TRUE(std::regex_match(
        statut, m,
        std::regex("Base Compactée : ([-0-9,]+) Ko gagnés, Nouvelle taille : ([0-9,]+) ko")))
        << statut;
    auto apres = fs::file_size(s.chemins.CheminBase);
    EXPECT_LT(apres, avant);
    EXPECT_FALSE(fs::exists(s.chemins.temporaire));
    // Reopening and finding persos shows that the compacted file is a working database that still
    // has its schema.
    EXPECT_TRUE(s.OuvrirBase());
    EXPECT_TRUE(s.base.tableExiste("persos"));
}

TEST(Compacter, FichierAbsentNonCompacte) {
    DossierTemporaire d;
    // A missing source gives the same refusal as an open base and creates no temporary file.
    EXPECT_EQ(Compacter(d.fichier("absent.db"), d.fichier("tmp.db"), false), "Base non Compactée");
    EXPECT_FALSE(fs::exists(d.fichier("tmp.db")));
}

TEST(Reparer, BaseSaineEtFichiersIrreparables) {
    SessionDeTest t;
    EXPECT_EQ(Reparer(t.session.chemins.CheminBase), "Base Réparée");
    DossierTemporaire d;
    EXPECT_EQ(Reparer(d.fichier("absent.db")), "Base Irréparable");
    // 5000 bytes of one letter are not a database file and cannot be repaired.
    std::ofstream(d.fichier("texte.db")) << std::string(5000, 'z');
    EXPECT_EQ(Reparer(d.fichier("texte.db")), "Base Irréparable");
}

TEST(Reparer, BaseEndommageeRecuperee) {
    SessionDeTest t;
    Session& s = t.session;
    std::string lignes;
    for (int i = 0; i < 3000; ++i)
        lignes += "insert into noms values ('syllabe" + std::to_string(i) + "');";
    // The index and 3000 rows spread over many pages, so the middle of the file falls among them;
    // the persos row is the one that must survive.
    ExecuterSql(s, "create index noms_idx on noms(syllabe);" + lignes +
                       "insert into persos (nom) values ('Gardé');");
    s.base.fermer();
    // Scribble over the middle of the file: pages of the index and of the table.
    {
        std::fstream f(s.chemins.CheminBase, std::ios::in | std::ios::out | std::ios::binary);
        auto taille = fs::file_size(s.chemins.CheminBase);
        // 8192 bytes are overwritten from the file's half-way point, inside this scope so the
        // stream is flushed and closed before Reparer opens the file.
        f.seekp(static_cast<std::streamoff>(taille / 2));
        std::string dechets(8192, '\x5a');
        f.write(dechets.data(), static_cast<std::streamsize>(dechets.size()));
    }
    std::string statut = Reparer(s.chemins.CheminBase);
    ASSERT_EQ(statut, "Base Réparée");
    ASSERT_TRUE(s.OuvrirBase());
    Recordset rs = s.base.ouvrir("pragma integrity_check");
    EXPECT_EQ(rs.champ(0).texte(), "ok");
    EXPECT_EQ(s.base.ouvrir("select * from persos").nombre(), 1);
}
