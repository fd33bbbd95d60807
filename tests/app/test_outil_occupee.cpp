// The tool beside another program that holds the database: a batch waits for the lock once,
// then stops, saying why in French once, with nothing kept.
#include <gtest/gtest.h>

#include <string>

#include "app/outil.h"
#include "commun/fixture.h"
#include "commun/verrou.h"

TEST(OutilBaseOccupee, LotArreteAvecLaRaisonEnFrancaisUneFois) {
    DossierTemporaire d;
    const Resultat premier = outil(d, "pnj --nombre 1 --niveau 0");  // the folder prepared
    ASSERT_EQ(premier.code, 0) << premier.erreurs;
    const std::string base = d.chemin() + "/donnees/kelvandir.db";
    Resultat r;
    {
        AutreProgramme autre(base, AutreProgramme::Verrou::Ecriture);
        r = outil(d, "pnj --nombre 5 --niveau 3");
    }
    EXPECT_EQ(r.code, 1) << r.erreurs;
    const std::string raison = "la base est occupée par un autre programme";
    EXPECT_NE(r.erreurs.find("la création du personnage n°1 a échoué (" + raison + ")"),
              std::string::npos)
        << r.erreurs;
    EXPECT_EQ(r.erreurs.find(raison), r.erreurs.rfind(raison)) << r.erreurs;
    EXPECT_EQ(r.sortie, "");
    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base));
    EXPECT_EQ(b.ouvrir("select count(*) from persos").champ(0).entier(), 1);
}
