// End to end: a Voleur made by hand is edited and raised one level by hand; the characteristic
// increase window shows the rolls and values it stored, and the hub opens the next level with
// the points it computed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/programme.h"
#include "commun/fixture.h"

namespace {

// A Voleur made by hand, every point spent, ended with "Fin".
std::string creationVoleur() {
    return creationALaMain("Dubois", "Voleur") + toutDepenser() + "click frm_dev_prim.Cmd_Sui\n";
}

// The ten stored pairs in the window's row order.
std::vector<std::pair<int64_t, int64_t>> paires(const DossierTemporaire& d) {
    Base base;
    EXPECT_TRUE(base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db"));
    Recordset p = base.ouvrir("select * from persos");
    std::vector<std::pair<int64_t, int64_t>> r;
    for (const char* c : {"con", "agi", "aut", "mem", "rai", "for", "rap", "pre", "emp", "int"})
        r.emplace_back(p.entier(std::string(c) + "t"), p.entier(std::string(c) + "p"));
    return r;
}

// The value the run printed for `controle`, or "" when it printed none.
std::string imprime(const std::string& sortie, const std::string& controle) {
    const std::string debut = controle + ": ";
    const size_t i = sortie.find(debut);
    if (i == std::string::npos) return {};
    const size_t fin = sortie.find('\n', i);
    return sortie.substr(i + debut.size(), fin - i - debut.size());
}

}  // namespace

TEST(Programme, EditionAugmentationDesCaracteristiquesALaMain) {
    DossierTemporaire d;
    Execution e1 = lancer(d.chemin(), creationVoleur());
    ASSERT_EQ(e1.code, 0) << e1.sortie;
    const std::vector<std::pair<int64_t, int64_t>> avant = paires(d);

    // Falls of 2, 4, 6, 8 and 2 on the first five rows; the other five rolls of 50.
    const int jets[10] = {1, 2, 3, 4, 1, 50, 50, 50, 50, 50};
    std::string script =
        "click Frm_debut.Cmd_Edi\nclick Frm_debut.Cmd_ConfEd\n"
        "click frm_bilan.cmd_ok\ndice";
    for (int j : jets) script += " " + std::to_string(j);
    script += "\nclick frm_dev_prim.cmd_add\nstate frm_dev_prim\n";
    for (int i = 1; i <= 10; ++i)
        for (const char* l : {"Lbl_jet", "lbl_oldtmp", "lbl_oldpot", "Lbl_newtmp", "Lbl_newpot"})
            script += std::string("print frm_aug_car.") + l + "(" + std::to_string(i) + ")\n";
    script += "print frm_aug_car.Lbl_pdev\ncapture " + d.chemin() +
              "/captures\n"
              "click frm_aug_car.Cmd_sui\nstate frm_aug_car\n"
              "print frm_dev_prim.lbl_niv\nprint frm_dev_prim.lbl_dev\n" +
              toutDepenser() + "click frm_dev_prim.Cmd_Sui\nstate Frm_debut\n";
    Execution e2 = lancer(d.chemin(), script);
    ASSERT_EQ(e2.code, 0) << e2.sortie;
    const std::vector<std::pair<int64_t, int64_t>> apres = paires(d);

    for (const char* ligne :
         {"frm_dev_prim: enabled=1 visible=0 checked=- index=-",
          "frm_aug_car: enabled=1 visible=0 checked=- index=-", "frm_dev_prim.lbl_niv: 1",
          "Frm_debut: enabled=1 visible=1 checked=- index=-"})
        EXPECT_TRUE(contient(e2.sortie, ligne)) << ligne << "\n" << e2.sortie;
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i + 1);
        const std::string n = "(" + std::to_string(i + 1) + ")";
        EXPECT_EQ(imprime(e2.sortie, "frm_aug_car.Lbl_jet" + n), std::to_string(jets[i]));
        EXPECT_EQ(imprime(e2.sortie, "frm_aug_car.lbl_oldtmp" + n),
                  std::to_string(avant[i].first));
        EXPECT_EQ(imprime(e2.sortie, "frm_aug_car.lbl_oldpot" + n),
                  std::to_string(avant[i].second));
        EXPECT_EQ(imprime(e2.sortie, "frm_aug_car.Lbl_newtmp" + n),
                  std::to_string(apres[i].first));
        EXPECT_EQ(imprime(e2.sortie, "frm_aug_car.Lbl_newpot" + n),
                  std::to_string(apres[i].second));
        if (jets[i] <= 4) { EXPECT_EQ(apres[i].first, avant[i].first - 2 * jets[i]); }
        EXPECT_EQ(apres[i].second, avant[i].second);
    }
    // The hub's new level grants the points the increase computed.
    EXPECT_FALSE(imprime(e2.sortie, "frm_aug_car.Lbl_pdev").empty());
    EXPECT_EQ(imprime(e2.sortie, "frm_dev_prim.lbl_dev"),
              imprime(e2.sortie, "frm_aug_car.Lbl_pdev"));
    EXPECT_TRUE(std::filesystem::exists(d.chemin() + "/captures/frm_aug_car.png"));

    Base base;
    ASSERT_TRUE(base.ouvrirFichier(d.chemin() + "/donnees/kelvandir.db"));
    EXPECT_EQ(base.ouvrir("select niveau from persos").champ(0).entier(), 1);
}
