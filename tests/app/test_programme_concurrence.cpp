// The program and the command-line tool on the same data folder at once: while the window makes
// characters at random, the tool makes its own batch. Both must finish, every character stored,
// and the database sound.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "app/programme.h"
#include "commun/fixture.h"

namespace {

int64_t nombrePersonnages(const std::string& base) {
    Base b;
    if (!b.ouvrirFichier(base)) return -1;
    return b.ouvrir("select count(*) from persos").champ(0).entier();
}

}  // namespace

TEST(ProgrammeEtOutil, CreentEnMemeTempsSurLeMemeDossier) {
    DossierTemporaire d;
    // The first start prepares the folder, so the two do not both copy the shipped database.
    Execution e = lancer(d.chemin(), "");
    ASSERT_EQ(e.code, 0) << e.sortie;
    const std::string base = d.chemin() + "/donnees/kelvandir.db";

    std::string script =
        "click Frm_debut.Cmd_Opt\ncheck Frm_debut.Chk_opt(13) 1\n"
        "text Frm_debut.Txt_OptNiv \"50\"\nclick Frm_debut.Cmd_Opt\n";
    for (int i = 0; i < 3; ++i) script += "click Frm_debut.Cmd_Has\nprint Frm_debut.Lbl_inf\n";
    std::future<Execution> programme =
        std::async(std::launch::async, [&] { return lancer(d.chemin(), script); });
    // The tool starts once the window's first character is under way.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (nombrePersonnages(base) < 1 && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    const std::string commande = "ASAN_OPTIONS=detect_leaks=0 '" KELVANDIR_OUTIL "' --dossier '" +
                                 d.chemin() + "/donnees' pnj --nombre 10 --niveau 20 2>&1";
    std::string sortieOutil;
    FILE* p = popen(commande.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char tampon[4096];
    size_t n;
    while ((n = fread(tampon, 1, sizeof tampon, p)) > 0) sortieOutil.append(tampon, n);
    const int statutOutil = pclose(p);

    const Execution fenetre = programme.get();
    EXPECT_EQ(fenetre.code, 0) << fenetre.sortie;
    // Each of the window's creations went to its end.
    EXPECT_EQ(fenetre.sortie.find("interrompue"), std::string::npos) << fenetre.sortie;
    EXPECT_TRUE(WIFEXITED(statutOutil) && WEXITSTATUS(statutOutil) == 0) << sortieOutil;

    Base b;
    ASSERT_TRUE(b.ouvrirFichier(base)) << b.derniereErreur();
    EXPECT_EQ(b.ouvrir("pragma integrity_check").champ(0).texte(), "ok");
    EXPECT_EQ(b.ouvrir("select count(*) from persos").champ(0).entier(), 13);
    EXPECT_EQ(b.ouvrir("select count(*) from persos where niveau = 50").champ(0).entier(), 3);
    EXPECT_EQ(b.ouvrir("select count(*) from persos where niveau = 20").champ(0).entier(), 10);
    // The two really wrote side by side: the tool began a character before the window began its
    // last one. Which of them ends first depends on the machine's load.
    std::string ordre;
    Recordset rs = b.ouvrir("select niveau from persos order by au_id");
    for (rs.premier(); !rs.fin(); rs.suivant()) ordre += rs.texte("niveau") + " ";
    EXPECT_GT(b.ouvrir("select count(*) from persos where niveau = 20 and au_id < "
                       "(select max(au_id) from persos where niveau = 50)")
                  .champ(0)
                  .entier(),
              0)
        << ordre;
}
