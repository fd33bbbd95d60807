// The real program killed (SIGKILL) at random moments of random creations: each time the
// database must pass SQLite's integrity check, the characters finished before must be exactly
// as they were, and the program must start normally afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "app/programme.h"
#include "commun/fixture.h"

namespace {

constexpr int nombreArrets = 20;

// Every stored row of the characters that exist now, in a comparable text.
std::string contenuPersonnages(Base& base, int64_t jusquA) {
    std::string t;
    auto table = [&](const std::string& sql) {
        Recordset rs = base.ouvrir(sql, {Valeur(jusquA)});
        EXPECT_TRUE(rs.valide()) << rs.erreur();
        for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant()) {
            for (int i = 0; i < rs.nbChamps(); ++i) t += rs.champ(i).texte() + "|";
            t += "\n";
        }
    };
    table("select * from persos where au_id <= ? order by au_id");
    table("select * from carac where aut <= ? order by rowid");
    table("select * from equip_perso where appartenance <= ? order by rowid");
    table("select * from objmag where appart <= ? order by rowid");
    return t;
}

// Starts the program on a script and kills it after `attente`; true when it was still running.
bool lancerPuisTuer(const std::string& dossier, const std::string& script,
                    std::chrono::milliseconds attente) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int nul = open("/dev/null", O_WRONLY);
        dup2(nul, 1);
        dup2(nul, 2);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        const std::string donnees = dossier + "/donnees";
        execl(KELVANDIR_PROGRAMME, KELVANDIR_PROGRAMME, "--dossier", donnees.c_str(), "--script",
              script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(attente);
    const bool enCours = kill(pid, SIGKILL) == 0;
    int statut = 0;
    waitpid(pid, &statut, 0);
    return enCours && WIFSIGNALED(statut);
}

}  // namespace

TEST(ArretBrutal, BaseIntacteEtPersonnagesTerminesInchanges) {
    using horloge = std::chrono::steady_clock;
    DossierTemporaire d;
    // How long the program takes to start and to make one character here, so the kills fall
    // inside creations whatever the machine's speed.
    auto debut = horloge::now();
    Execution e = lancer(d.chemin(), "");
    ASSERT_EQ(e.code, 0) << e.sortie;
    const auto demarrage = horloge::now() - debut;
    // Two characters of level 1 (two levels, two transactions each) made to their end.
    const std::string options =
        "click Frm_debut.Cmd_Opt\ncheck Frm_debut.Chk_opt(13) 1\n"
        "text Frm_debut.Txt_OptNiv \"1\"\nclick Frm_debut.Cmd_Opt\n";
    debut = horloge::now();
    e = lancer(d.chemin(), options + "click Frm_debut.Cmd_Has\nclick Frm_debut.Cmd_Has\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    const auto parCreation = (horloge::now() - debut - demarrage) / 2;
    const std::string base = d.chemin() + "/donnees/kelvandir.db";
    int64_t derniers = 0;
    std::string avant;
    {
        Base b;
        ASSERT_TRUE(b.ouvrirFichier(base));
        derniers = b.ouvrir("select max(au_id) from persos").champ(0).entier();
        ASSERT_EQ(derniers, 2);
        avant = contenuPersonnages(b, derniers);
    }

    // Then creations one after another, killed at random moments.
    std::string script = options;
    for (int i = 0; i < 1000; ++i) script += "click Frm_debut.Cmd_Has\n";
    const std::string fichierScript = d.chemin() + "/tuer.txt";
    std::ofstream(fichierScript) << script;
    std::mt19937 alea(std::random_device{}());
    // Up to one and a half creations after start-up: most kills fall after a kept level.
    const int64_t etendue = std::max<int64_t>(
        1, 3 * std::chrono::duration_cast<std::chrono::milliseconds>(parCreation).count() / 2);
    std::uniform_int_distribution<int64_t> delai(0, etendue);
    int tues = 0;
    for (int i = 0; i < nombreArrets; ++i) {
        const auto attente = std::chrono::duration_cast<std::chrono::milliseconds>(demarrage) +
                             std::chrono::milliseconds(delai(alea));
        SCOPED_TRACE("arrêt " + std::to_string(i) + " après " + std::to_string(attente.count()) +
                     " ms");
        tues += lancerPuisTuer(d.chemin(), fichierScript, attente) ? 1 : 0;
        Base b;
        ASSERT_TRUE(b.ouvrirFichier(base)) << b.derniereErreur();
        EXPECT_EQ(b.ouvrir("pragma integrity_check").champ(0).texte(), "ok");
        EXPECT_EQ(contenuPersonnages(b, derniers), avant);
    }
    EXPECT_EQ(tues, nombreArrets);  // each run was still going when killed
    {
        // Kills fell inside creations, after some of their levels were kept.
        Base b;
        ASSERT_TRUE(b.ouvrirFichier(base));
        EXPECT_GT(b.ouvrir("select count(*) from persos where au_id > ?", {Valeur(derniers)})
                      .champ(0)
                      .entier(),
                  0);
    }

    e = lancer(d.chemin(), "click Frm_debut.Cmd_Edi\nprint Frm_debut.Lbl_Nbr\n");
    EXPECT_EQ(e.code, 0) << e.sortie;
    EXPECT_NE(e.sortie.find("Frm_debut.Lbl_Nbr: "), std::string::npos) << e.sortie;
    EXPECT_EQ(e.sortie.find("Aucun personnage"), std::string::npos) << e.sortie;
}
