// End to end: a fight on the combat panel of the real program, pause by pause on scripted
// dice, its log saved through the file dialog, then a second fight abandoned by "<- Précédent".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/programme.h"
#include "commun/fixture.h"

namespace {

// The script's own lines, without what the platform may print on the side.
std::string lignesDuScript(const std::string& sortie) {
    // Reads the output line by line and keeps only lines starting with one of the four prefixes,
    // each ending again in "\n", so a last line without a newline still counts; with no matching
    // line the result is empty.
    std::istringstream flux(sortie);
    std::string lignes;
    for (std::string l; std::getline(flux, l);)
        if (l.starts_with("Frm_debut.") || l.starts_with("fichier: ") ||
            l.starts_with("message: ") || l.starts_with("ligne "))
            lignes += l + "\n";
    return lignes;
}

}  // namespace

// Each Cmd_Go(1) click moves the fight on by one pause; the scripted dice are used in order.
// Initiative: 15 + 80 - 1 = 94 against 30 + 20 = 50, as both Lbl_Malus lines show. The bite's 96 +
// 14 = 110 gives 54 - 55 + 110 = 109.
TEST(ProgrammeCombat, UnCombatPauseParPauseEtSonJournal) {
    DossierTemporaire d;
    // The path given to the save dialog through the script's `answer` line.
    const std::string journal = d.fichier("combat.txt");
    // The raw string is cut open to splice in the quoted journal path. The `answer` comes before
    // the click on Cmd_Journal, so the reply is already queued when the dialog opens.
    const std::string script = R"(click Frm_debut.Cmd_Opt
click Frm_debut.Cmd_Combat
check Frm_debut.Chk_MonPer(0) 0
check Frm_debut.Chk_MonPer(1) 0
select Frm_debut.Cbo_NomRac(0) "Loup des brumes"
select Frm_debut.Cbo_NomRac(1) "Chauve-souris vampire"
text Frm_debut.Txt_Dis "0"
click Frm_debut.Cmd_BOBD(0)
print Frm_debut.Lbl_BoVal(0)
print Frm_debut.Lbl_BdVal(0)
# initiative 15 + 80 - 1 against 30 + 20; the bite rolls 96 + 14; the critical 100
dice 80 20 96 14 100
click Frm_debut.Cmd_Go(0)
print Frm_debut.Lbl_Malus(0)
print Frm_debut.Lbl_Malus(1)
state Frm_debut.Txt_Dis
state Frm_debut.Cmd_Go(0)
state Frm_debut.Cmd_Parer(0)
click Frm_debut.Cmd_Go(1)
print Frm_debut.Lbl_Malus(0)
click Frm_debut.Cmd_Go(1)
print Frm_debut.Lbl_Malus(0)
click Frm_debut.Cmd_Go(1)
print Frm_debut.Lbl_Malus(0)
print Frm_debut.Lbl_PdcVal(1)
click Frm_debut.Cmd_Go(1)
print Frm_debut.Lbl_Malus(0)
click Frm_debut.Cmd_Go(1)
click Frm_debut.Cmd_Go(1)
print Frm_debut.Lbl_Malus(0)
print Frm_debut.Lbl_Malus(1)
print Frm_debut.Lbl_PdcVal(1)
state Frm_debut.Cmd_Go(0)
answer ")" + journal + R"("
click Frm_debut.Cmd_Journal
text Frm_debut.Txt_Dis "2"
print Frm_debut.Lbl_PdcVal(1)
click Frm_debut.Cmd_Go(0)
click Frm_debut.Cmd_CombatPre
state Frm_debut.Pnl_Combats
state Frm_debut.Cmd_Opt
)";
    // The first test fails if the program exits with a nonzero code, and the full output is
    // printed for diagnosis.
    const Execution e = lancer(d.chemin(), script);
    ASSERT_EQ(e.code, 0) << e.sortie;
    // Cmd_Go(0) is hidden during the fight and shown again once it is won. The second fight, at
    // distance 2, starts with Lbl_PdcVal(1) at 12. "<- Précédent" then hides Pnl_Combats and
    // brings Cmd_Opt back. Two clicks on Cmd_Go(1) have no print between them, so one message
    // never appears here.
    const std::string attendu = R"(Frm_debut.Lbl_BoVal(0): 54
Frm_debut.Lbl_BdVal(0): 31
Frm_debut.Lbl_Malus(0): Initiative gagnée 94/50
Frm_debut.Lbl_Malus(1): Initiative perdue 50/94
Frm_debut.Txt_Dis: enabled=0 visible=1 checked=- index=-
Frm_debut.Cmd_Go(0): enabled=1 visible=0 checked=- index=-
Frm_debut.Cmd_Parer(0): enabled=1 visible=1 checked=- index=-
Frm_debut.Lbl_Malus(0): Appuyer sur Go pour que je frappe...
Frm_debut.Lbl_Malus(0): Bo: 54 - BD :55 + 110 = 109 Coup : 11CP
Frm_debut.Lbl_Malus(0): CC : CP jet : 100
Frm_debut.Lbl_PdcVal(1): 0
Frm_debut.Lbl_Malus(0): Coup à l'œil qui l'étend, inconscient. + 12Pdc
Frm_debut.Lbl_Malus(0): Gagné
Frm_debut.Lbl_Malus(1): Perdu
Frm_debut.Lbl_PdcVal(1): -11
Frm_debut.Cmd_Go(0): enabled=1 visible=1 checked=- index=-
fichier: Enregistrer le journal du combat
Frm_debut.Lbl_PdcVal(1): 12
Frm_debut.Pnl_Combats: enabled=1 visible=0 checked=- index=-
Frm_debut.Cmd_Opt: enabled=1 visible=1 checked=- index=-
)";
    EXPECT_EQ(lignesDuScript(e.sortie), attendu) << e.sortie;

    // Opened in binary mode so the "\r\n" endings are compared exactly as written.
    std::ifstream lu(journal, std::ios::binary);
    std::stringstream contenu;
    contenu << lu.rdbuf();
    // The file holds only the first fight: a header line with both names and the distance, a round
    // line, then each message prefixed by its fighter's name. It was saved before the second fight
    // began.
    EXPECT_EQ(contenu.str(),
              "Combat : Loup des brumes contre Chauve-souris vampire, distance 0\r\n"
              "Round 1, distance 0\r\n"
              "Loup des brumes : Initiative gagnée 94/50\r\n"
              "Chauve-souris vampire : Initiative perdue 50/94\r\n"
              "Loup des brumes : Appuyer sur Go pour que je frappe...\r\n"
              "Loup des brumes : Bo: 54 - BD :55 + 110 = 109 Coup : 11CP\r\n"
              "Loup des brumes : CC : CP jet : 100\r\n"
              "Loup des brumes : Coup à l'œil qui l'étend, inconscient. + 12Pdc\r\n"
              "Loup des brumes : Gagné\r\n"
              "Chauve-souris vampire : Perdu\r\n");
}
