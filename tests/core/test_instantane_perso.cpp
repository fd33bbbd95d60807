// A character's rows put back exactly: values of every kind, rowids with gaps, the rows the
// edition added gone, and another character's rows untouched.
#include <gtest/gtest.h>

#include "commun/fixture.h"
#include "commun/injection.h"
#include "core/instantane_perso.h"

TEST(InstantanePersonnage, RemetLesLignesDuPersonnageExactement) {
    SessionDeTest t;
    Session& s = t.session;
    ExecuterSql(s,
                "insert into persos (au_id, nom, prenom, niveau, taille, notes, \"or\") values "
                "(7, 'DUPRÉ', 'Éloïse', 3, 1.62, null, 1250), (9, 'Autre', 'Jean', 1, 1.8, "
                "'x', 10);"
                "insert into carac (aut, lib, DM, dev, tot) values (7, 'Runes', 2, 0, 15), "
                "(9, 'Runes', 1, 0, 5), (7, 'Chant', null, 1, 0), (7, 'Pistage', 4, 0, 20);"
                "delete from carac where aut = 9;"  // a gap among the rowids
                "insert into carac (aut, lib, DM) values (9, 'Runes', 1);"
                "insert into equip_perso (produit, appartenance, \"quantité\", poids) values "
                "('Corde', 7, 2, 0.5), ('Lanterne', 9, 1, 1);"
                "insert into objmag (appart, lib) values (7, 'Anneau'), (9, 'Bâton');");
    const std::string avant = EmpreinteBase(s.chemins.CheminBase);
    const std::optional<InstantanePersonnage> copie = InstantanePersonnage::Prendre(s.base, 7);
    ASSERT_TRUE(copie) << s.base.derniereErreur();

    // What a level does: figures changed, rows added, changed and removed.
    ExecuterSql(s,
                "update persos set niveau = 4, \"or\" = 3, notes = 'nouveau' where au_id = 7;"
                "update carac set DM = 9 where aut = 7 and lib = 'Runes';"
                "delete from carac where aut = 7 and lib = 'Chant';"
                "insert into carac (aut, lib, DM) values (7, 'Escalade', 1);"
                "insert into equip_perso (produit, appartenance) values ('Épée', 7);"
                "delete from objmag where appart = 7;");
    ASSERT_NE(EmpreinteBase(s.chemins.CheminBase), avant);

    ASSERT_TRUE(copie->Remettre(s.base)) << s.base.derniereErreur();
    EXPECT_EQ(EmpreinteBase(s.chemins.CheminBase), avant);
}
