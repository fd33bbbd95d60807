// The fight on scripted dice: attack table lookups at the caps and row edges, criticals and
// their effects, the initiative rules, the lasting effects of a round, the start and the end of
// a fight, its log, and a soak of random fights.
#include <functional>

#include "combat/combat.h"
#include "combat/preparation.h"
#include "combat/regles_combat.h"
#include "combat_test.h"
#include "core/texte.h"

namespace {

class CombatRoundTest : public CombatTest {
protected:
    // Declared before a and b so that those references bind to a Combat already built, since
    // members are initialised in declaration order.
    Combat combat{s};
    // References into combat.c: assigning a fresh Combattant to a resets the fight's first
    // combatant itself.
    Combattant& a = combat.c[0];
    Combattant& b = combat.c[1];
    // Both commentaries at each pause, with b's hit points.
    std::vector<std::string> pauses;

    // The base fixture's set-up runs first; the SQL below then replaces the rows of these two
    // weapons and five critical tables, so each bound such as 99, 100 or 101 reads a known cell.
    void SetUp() override {
        CombatTest::SetUp();
        // Tables of our own, so each row edge is known.
        ExecuterSql(s, R"(
delete from attaques where arme in ('Epée longue', 'Morsures');
insert into attaques (arme, demin, demax, TA1, TA5) values
    ('Epée longue', 0, 50, '', ''), ('Epée longue', 51, 99, '3', '1'),
    ('Epée longue', 100, 100, '16DT', '10'), ('Epée longue', 101, 149, '8', '6'),
    ('Epée longue', 150, 150, '12', '9'),
    ('Morsures', 0, 104, '2', '2'), ('Morsures', 105, 150, '4', '4');
delete from cc where [table] in ('Taille', 'Grandes Créatures', 'Electricité', 'Impact',
    'Chaleur');
insert into cc values
    ('Taille', 'D', 1, 100, 'Entaille profonde au flanc.', 13, 2, 1, 0, 3, 1, -20, 0, 0),
    ('Taille', 'A', 1, 100, 'Estafilade.', 0, 0, 0, 2, 0, 0, 0, 0, 0),
    ('Grandes Créatures', 'E', 0, 10, 'Coup au cuir.', 1, 0, 0, 0, 0, 0, 0, 0, 0),
    ('Grandes Créatures', 'E', 11, 32767, 'Coup au coeur.', 5, 0, 0, 0, 0, 0, 0, 1, 0),
    ('Electricité', 'E', 1, 100, 'Foudroyé.', 2, 1, 0, 0, 0, 0, -10, 0, 0),
    ('Impact', 'C', 1, 100, 'Sonné.', 3, 0, 0, 0, 0, 2, 0, 0, 0),
    ('Chaleur', 'A', 1, 100, 'Roussi.', 1, 0, 0, 0, 0, 0, -5, 0, 0);
)");
        // Each pause appends "a's text | b's text | b's hit points" and answers true so the fight
        // goes on; tests that need an abandon or a side effect replace this hook.
        combat.pause = [this] {
            pauses.push_back(a.malus + " | " + b.malus + " | " + std::to_string(b.pdc));
            return true;
        };
    }

    // Sets boPlein and bo to the same value, so the combatant starts with nothing moved into
    // defence; fields it leaves alone, such as armure, mulDegats or the round counters, keep
    // whatever an earlier step left in them.
    static void preparer(Combattant& k, const char* nom, const char* attaque, int bo, int bd,
                         int init, int pdc) {
        k.nom = nom;
        k.attaque = attaque;
        k.boPlein = k.bo = bo;
        k.bdBase = bd;
        k.init = init;
        k.pdc = pdc;
    }
};

}  // namespace

// Each case feeds Attaque a known roll and checks the trace line, the hit points b loses and that
// every scripted face was used. The total is bo − bd + roll, held between 0 and the table's cap,
// and the cell's hits are multiplied by a's mulDegats.
TEST_F(CombatRoundTest, AttaqueLitLaTableAuxPlafondsEtAuxBords) {
    struct Cas {
        const char* nom;
        const char* attaque;
        int bo, bdDefense, armure, mul;
        std::initializer_list<int> des;
        const char* texte;
        int pdcPerdus;
    };
    // Worked cases: at mul 2 the cell 8 of row 101-149 costs 16; the open-ended faces 96, 99, 50
    // sum to 245 and 100 + 245 is held at 150; the low faces give 2 − 97 − 40 = −135 and 10 − 135
    // is held at 0, an empty cell worth nothing; PMO and MMO are held at 105 and 120 by their
    // size.
    for (Cas c : {
             Cas{"rangée 51-99",
                 "Epée longue",
                 60,
                 50,
                 1,
                 1,
                 {60},
                 "Bo: 60 - BD :50 + 60 = 70 Coup : 3",
                 3},
             {"bord haut 99",
              "Epée longue",
              60,
              50,
              1,
              1,
              {89},
              "Bo: 60 - BD :50 + 89 = 99 Coup : 3",
              3},
             {"bord bas 101",
              "Epée longue",
              61,
              50,
              1,
              2,
              {90},
              "Bo: 61 - BD :50 + 90 = 101 Coup : 8",
              16},
             {"colonne de l'armure 5",
              "Epée longue",
              60,
              50,
              5,
              1,
              {60},
              "Bo: 60 - BD :50 + 60 = 70 Coup : 1",
              1},
             {"armure hors table lue 1",
              "Epée longue",
              60,
              50,
              25,
              1,
              {60},
              "Bo: 60 - BD :50 + 60 = 70 Coup : 3",
              3},
             {"armure vide lue 1",
              "Epée longue",
              60,
              50,
              0,
              1,
              {60},
              "Bo: 60 - BD :50 + 60 = 70 Coup : 3",
              3},
             {"plafond 150",
              "Epée longue",
              100,
              0,
              1,
              1,
              {96, 99, 50},
              "Bo: 100 - BD :0 + 245 = 150 Coup : 12",
              12},
             {"plancher 0, case vide",
              "Epée longue",
              0,
              80,
              1,
              1,
              {30},
              "Bo: 0 - BD :80 + 30 = 0 Coup : 0",
              0},
             {"jet négatif",
              "Epée longue",
              10,
              0,
              1,
              1,
              {2, 97, 40},
              "Bo: 10 - BD :0 + -135 = 0 Coup : 0",
              0},
             {"petite morsure plafonnée à 105",
              "PMO",
              200,
              0,
              1,
              1,
              {50},
              "Bo: 200 - BD :0 + 50 = 105 Coup : 4",
              4},
             {"morsure moyenne, 120 lu 105-150",
              "MMO",
              200,
              0,
              1,
              1,
              {50},
              "Bo: 200 - BD :0 + 50 = 120 Coup : 4",
              4},
         }) {
        SCOPED_TRACE(c.nom);
        // b only defends here: its BO of 0 and its dagger play no part in the trace.
        preparer(a, "A", c.attaque, c.bo, 0, 0, 50);
        preparer(b, "B", "Dague", 0, c.bdDefense, 0, 50);
        a.mulDegats = c.mul;
        b.armure = c.armure;
        // Set again before every attack so each case starts from a fight in progress.
        combat.CombatFini = false;
        t.des->ajouterFaces(c.des);
        combat.Attaque(0, 1);
        EXPECT_EQ(a.malus, c.texte);
        EXPECT_EQ(b.pdc, 50 - c.pdcPerdus);
        // No face may be left over: the open-ended cases must use all three faces, the others
        // exactly one.
        EXPECT_EQ(t.des->restantes(), 0u);
    }
}

// Trace: a's total is 50 − 25 for range − 10 for activity = 15; b's defence is bdBase 20 + the 20
// points moved out of its attack (30 − 10) + shield 15 + defAdr 5 = 60; 15 − 60 + 80 = 35 falls in
// the empty row 0-50.
TEST_F(CombatRoundTest, TotauxOffensifEtDefensif) {
    preparer(a, "A", "Epée longue", 50, 0, 0, 50);
    a.malPor = -25;
    a.malusActivite = -10;
    preparer(b, "B", "Dague", 30, 20, 0, 50);
    b.bo = 10;  // 20 moved into defence
    b.bouclier = 15;
    b.defAdr = 5;
    combat.CombatFini = false;
    t.des->ajouterFaces({80});
    combat.Attaque(0, 1);
    EXPECT_EQ(a.malus, "Bo: 15 - BD :60 + 80 = 35 Coup : 0");
    // An empty cell gives only the pause before the roll, with b's text empty and its 50 hit
    // points whole.
    EXPECT_EQ(pauses, std::vector<std::string>{"Appuyer sur Go pour que je frappe... |  | 50"});
}

// 95 − 55 + 60 = 100 selects the one-value row 100 and its cell 16DT: 16 hits plus a critical DT,
// whose roll 42 reads the Taille row D.
TEST_F(CombatRoundTest, CritiqueAvantLesCoupsEtEffetsAvantLeTexte) {
    preparer(a, "A", "Epée longue", 95, 0, 0, 50);
    preparer(b, "B", "Dague", 0, 55, 0, 40);
    combat.CombatFini = false;
    t.des->ajouterFaces({60, 42});
    combat.Attaque(0, 1);
    // b shows 40 until the critical's own line, 27 once its 13 points are off, and only after that
    // do the cell's 16 hits land, as the check below confirms.
    EXPECT_EQ(pauses, (std::vector<std::string>{
                          "Appuyer sur Go pour que je frappe... |  | 40",
                          "Bo: 95 - BD :55 + 60 = 100 Coup : 16DT |  | 40",
                          // the critical's hits are off before its line shows
                          "CC : DT jet : 42 |  | 27",
                          "Entaille profonde au flanc. + 13Pdc Et: 2rd Pas de Parade 1rd Perd "
                          "l'initiative Adv à : 20 |  | 27"}));
    // The remaining 11 leave b standing, so the fight is not over.
    EXPECT_EQ(b.pdc, 40 - 13 - 16);
    // The counters and the malus come from the Taille D row's columns: 2 rounds stunned, 1 without
    // parry, 3 points a round, 1 round without the initiative, −20 activity.
    EXPECT_EQ(b.rdEtourdi, 2);
    EXPECT_EQ(b.rdSansParade, 1);
    EXPECT_EQ(b.rdDoitParer, 0);
    EXPECT_EQ(b.pdcParRd, 3);
    EXPECT_EQ(b.rdPerdInit, 1);
    EXPECT_EQ(b.malusActivite, -20);
    EXPECT_FALSE(combat.CombatFini);
}

TEST_F(CombatRoundTest, EffetsDesCritiques) {
    preparer(a, "A", "Epée longue", 0, 0, 0, 50);
    a.mulDegats = 2;
    preparer(b, "B", "Dague", 0, 0, 0, 40);
    b.rdEtourdi = 5;  // a longer stun stays
    b.pdcParRd = 1;   // bleeding adds up
    b.malusActivite = -30;
    combat.CombatFini = false;

    t.des->ajouterFaces({42});
    // The stun keeps the longer of 5 and 2, the bleeding adds 1 + 3 = 4, and the activity malus
    // takes the row's −20 in place of −30; a's multiplier doubles the critical's 13 hits to 26,
    // leaving b at 14.
    combat.Critique("DT", 1);
    EXPECT_EQ(b.pdc, 40 - 26);
    EXPECT_EQ(b.rdEtourdi, 5);
    EXPECT_EQ(b.pdcParRd, 4);
    EXPECT_EQ(b.malusActivite, -20);  // replaced, not added
    EXPECT_EQ(a.malus,
              "Entaille profonde au flanc. + 26Pdc Et: 2rd Pas de Parade 1rd Perd l'initiative "
              "Adv à : 20");

    t.des->ajouterFaces({7});
    // The Taille A row sets 2 rounds of forced parry and, with its 0 activity column, replaces −20
    // by 0; with no hits the text carries no "+ Pdc" part.
    combat.Critique("AT", 1);
    EXPECT_EQ(b.rdDoitParer, 2);
    EXPECT_EQ(b.malusActivite, 0);
    EXPECT_EQ(a.malus, "Estafilade. Doit parer 2rd");

    // Large target: the creature table on the open-ended roll, never below 0; "mort" leaves
    // the target at 0 hit points at most.
    b.classeCreat = 1;
    pauses.clear();
    // Faces 3 then 50 make an open-ended low roll, 3 − 50 = −47, shown and read as 0, which picks
    // the 0-10 row: 1 hit doubled to 2, b now at 12.
    t.des->ajouterFaces({3, 50});
    combat.Critique("EP", 1);
    // The trailing space in the sixteen characters checks that the roll shown is exactly 0.
    EXPECT_EQ(pauses.front().substr(0, 16), "CC : EP jet : 0 ");
    EXPECT_EQ(a.malus, "Coup au cuir. + 2Pdc");
    t.des->ajouterFaces({20});
    // Roll 20 reads the 11-32767 row: 5 hits doubled to 10 take b from 12 to 2, and its death
    // column brings b to 0.
    combat.Critique("EK", 1);
    EXPECT_EQ(b.pdc, 0);

    // No grapple table for a large target: a roll, no row, nothing applied.
    b.pdc = 10;
    t.des->ajouterFaces({50});
    // TableCritique gives no grapple table for class 1, yet the face 50 is still used.
    combat.Critique("CS", 1);
    EXPECT_EQ(b.pdc, 10);
    EXPECT_EQ(a.malus, "");
    EXPECT_EQ(t.des->restantes(), 0u);
}

// HE expands to three criticals, EE, CI and AC, rolled and applied in that order with faces 11, 22
// and 33 on the Electricité, Impact and Chaleur rows.
TEST_F(CombatRoundTest, CritiquesMultiples) {
    preparer(a, "A", "Epée longue", 0, 0, 0, 50);
    preparer(b, "B", "Dague", 0, 0, 0, 40);
    combat.CombatFini = false;
    t.des->ajouterFaces({11, 22, 33});
    combat.Critique("HE", 1);
    std::vector<std::string> lignes;
    // Keeps only a's text from each pause, cut before the first " |".
    for (const std::string& p : pauses) lignes.push_back(p.substr(0, p.find(" |")));
    EXPECT_EQ(lignes,
              (std::vector<std::string>{"CC : EE jet : 11", "Foudroyé. + 2Pdc Et: 1rd Adv à : 10",
                                        "CC : CI jet : 22", "Sonné. + 3Pdc Perd l'initiative",
                                        "CC : AC jet : 33", "Roussi. + 1Pdc Adv à : 5"}));
    // The hits add up, 2 + 3 + 1 = 6, while the activity malus ends at the last row's value: −10,
    // then 0, then −5, each replacing the one before.
    EXPECT_EQ(b.pdc, 40 - 6);
    EXPECT_EQ(b.malusActivite, -5);
    // A code beyond "E" that stands for nothing rolls nothing and applies nothing.
    pauses.clear();
    // KZ expands to no critical, so no face is asked for and no pause shown.
    combat.Critique("KZ", 1);
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(t.des->restantes(), 0u);
}

// Each case sets a state on a freshly prepared pair and checks who strikes first and both texts; a
// case decided without a roll shows 0/0 and uses no face.
TEST_F(CombatRoundTest, ReglesDInitiative) {
    struct Cas {
        const char* nom;
        std::function<void()> etat;
        std::initializer_list<int> des;
        int premier;
        const char* texte0;
        const char* texte1;
    };
    // The cases fix the order of the rules: losing the initiative weighs before a stun, a stun
    // before lacking a parry, and a combatant whose bo is 0 or below strikes second.
    const Cas cas[] = {
        {"0 perd l'initiative avant tout",
         [&] { a.rdPerdInit = 1, b.rdEtourdi = 1; },
         {},
         1,
         "Initiative perdue 0/0",
         "Initiative gagnée 0/0"},
        {"1 perd l'initiative",
         [&] { b.rdPerdInit = 2; },
         {},
         0,
         "Initiative gagnée 0/0",
         "Initiative perdue 0/0"},
        {"0 étourdi",
         [&] { a.rdEtourdi = 1, b.rdSansParade = 1; },
         {},
         1,
         "Initiative perdue 0/0",
         "Initiative gagnée 0/0"},
        {"1 sans parade",
         [&] { b.rdSansParade = 1; },
         {},
         0,
         "Initiative gagnée 0/0",
         "Initiative perdue 0/0"},
        {"0 doit parer",
         [&] { a.rdDoitParer = 1; },
         {},
         1,
         "Initiative perdue 0/0",
         "Initiative gagnée 0/0"},
        {"0 ne garde aucune attaque",
         [&] { a.bo = 0; },
         {},
         1,
         "Initiative perdue 0/0",
         "Initiative gagnée 0/0"},
        {"1 ne garde aucune attaque",
         [&] { b.bo = -5; },
         {},
         0,
         "Initiative gagnée 0/0",
         "Initiative perdue 0/0"},
        // 10 + 50 − 10 against 0 + 60 − (0 + 10 two-handed) − 5.
        {"jet",
         [&] { a.bo = 40, b.malusActivite = -5; },
         {50, 60},
         0,
         "Initiative gagnée 50/45",
         "Initiative perdue 45/50"},
        {"égalité rejouée",
         [&] { a.bo = 40, b.malusActivite = -5; },
         {35, 50, 10, 90},
         1,
         "Initiative perdue 10/75",
         "Initiative gagnée 75/10"},
    };
    // Tie case: faces 35 and 50 give 10 + 35 − 10 = 35 against 50 − 10 − 5 = 35, so two more faces
    // follow: 10 + 10 − 10 = 10 against 90 − 15 = 75, and b wins.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // b carries a two-handed sword, which costs it 10 on each initiative roll, while a starts
        // with 10 in init.
        preparer(a, "A", "Dague", 50, 0, 10, 50);
        preparer(b, "B", "Epée à deux mains", 30, 0, 0, 50);
        // Runs after preparer, so a case's bo overrides the prepared one.
        c.etat();
        t.des->ajouterFaces(c.des);
        EXPECT_EQ(combat.Initiative(), c.premier);
        EXPECT_EQ(a.malus, c.texte0);
        EXPECT_EQ(b.malus, c.texte1);
        EXPECT_EQ(t.des->restantes(), 0u);
        // The lambdas set counters that preparer never touches, so both combatants are wiped
        // before the next case; as references, this clears combat.c itself.
        a = Combattant{};
        b = Combattant{};
    }
}

// One Round at distance 2, where no one reaches: only the start-of-round effects and the
// initiative run, with no face, since b loses it through rdPerdInit.
TEST_F(CombatRoundTest, EffetsDuRoundEtParade) {
    preparer(a, "A", "Epée longue", 60, 20, 0, 50);
    a.bo = 20;           // 40 in parry
    a.rdSansParade = 1;  // takes it back
    a.pdcParRd = 4;
    preparer(b, "B", "Epée longue", 30, 10, 0, 50);
    b.bo = 25;
    b.rdDoitParer = 2;  // all of it into defence
    b.rdPerdInit = 3;
    combat.distance = 2;  // nobody reaches
    combat.CombatFini = false;
    combat.Round();  // B loses the initiative: no roll
    // a's no-parry round takes back the 40 points it had in parry: bo 60, bd back to bdBase 20;
    // its bleeding takes 4, from 50 to 46, and the counter falls to 0.
    EXPECT_EQ(a.bo, 60);
    EXPECT_EQ(a.bd(), 20);
    EXPECT_FALSE(a.paradeLibre);
    EXPECT_EQ(a.rdSansParade, 0);
    EXPECT_EQ(a.pdc, 46);
    // b's forced parry moves its whole bo into defence, bd 10 + 30 = 40, and each of b's counters
    // drops by one.
    EXPECT_EQ(b.bo, 0);
    EXPECT_EQ(b.bd(), 40);
    EXPECT_FALSE(b.paradeLibre);
    EXPECT_EQ(b.rdDoitParer, 1);
    EXPECT_EQ(b.rdPerdInit, 2);
    // The distance closes by one a round, and at 1 a long sword still does not reach.
    EXPECT_EQ(combat.distance, 1);
    EXPECT_EQ(a.malPor, HorsDePortee);

    // Parry moves: the defence always follows what left the attack.
    Combattant k;
    k.boPlein = k.bo = 2;
    k.bdBase = 10;
    k.BdVersBo();
    EXPECT_EQ(k.bo, 2);
    k.BoVersBd();
    EXPECT_EQ(k.bd(), 11);
    k.Parer();
    k.BoVersBd();
    EXPECT_EQ(k.bo, 0);
    EXPECT_EQ(k.bd(), 12);
    k.boPlein = k.bo = -5;
    k.Parer();  // nothing to move
    EXPECT_EQ(k.bd(), 10);
}

// Faces 90 and 10 give a 50 + 90 = 140 against 0 + 10 = 10; a then totals 95 − 55 + 60 = 100 for
// 16DT and the critical's 42 stuns b, whose turn comes after and is lost: no face is left for it
// and a keeps 50.
TEST_F(CombatRoundTest, LeCombattantEtourdiNeRipostePas) {
    preparer(a, "A", "Epée longue", 95, 0, 50, 50);
    preparer(b, "B", "Epée longue", 50, 55, 0, 50);
    combat.distance = 0;
    combat.CombatFini = false;
    // Initiative 50 + 90 against 0 + 10, then A's critical stuns B.
    t.des->ajouterFaces({90, 10, 60, 42});
    combat.Round();
    EXPECT_EQ(b.rdEtourdi, 2);
    EXPECT_EQ(a.pdc, 50);  // B never struck
    EXPECT_EQ(t.des->restantes(), 0u);
}

// Round 1 at distance 1: 10 + 50 = 60 against 5 + 40 = 45, nobody reaches. Round 2 at 0: Loup wins
// 85 against 10 + 10 = 20 and strikes 50 − 20 + 30 = 60 for the Morsures cell 2, Brenn falling to
// 18; Brenn answers 60 − 30 + 70 = 100 for 16DT.
TEST_F(CombatRoundTest, CombatCompletEtSonJournal) {
    preparer(a, "Brenn", "Epée longue", 60, 20, 10, 20);
    preparer(b, "Loup", "PMO", 50, 30, 5, 12);
    // Were it kept, Loup's second initiative would read 5 + 80 − 40 = 45, not the 85 the journal
    // shows.
    b.malusActivite = -40;  // reset when the fight starts
    combat.distance = 1;
    t.des->ajouterFaces({50, 40, 10, 80, 30, 70, 42});
    EXPECT_EQ(combat.Jouer(), Combat::Issue::Termine);
    EXPECT_EQ(combat.journal(),
              (std::vector<std::string>{
                  "Combat : Brenn contre Loup, distance 1", "Round 1, distance 1",
                  "Brenn : Initiative gagnée 60/45", "Loup : Initiative perdue 45/60",
                  "Round 2, distance 0", "Loup : Initiative gagnée 85/20",
                  "Brenn : Initiative perdue 20/85", "Loup : Appuyer sur Go pour que je frappe...",
                  "Loup : Bo: 50 - BD :20 + 30 = 60 Coup : 2",
                  "Brenn : Appuyer sur Go pour que je frappe...",
                  "Brenn : Bo: 60 - BD :30 + 70 = 100 Coup : 16DT", "Brenn : CC : DT jet : 42",
                  "Brenn : Entaille profonde au flanc. + 13Pdc Et: 2rd Pas de Parade 1rd Perd "
                  "l'initiative Adv à : 20",
                  "Brenn : Gagné", "Loup : Perdu"}));
    EXPECT_EQ(pauses.size(), 8u);
    EXPECT_EQ(a.pdc, 18);
    // Hit points may go below zero: 12 − 13 − 16 = −17.
    EXPECT_EQ(b.pdc, 12 - 13 - 16);
    EXPECT_TRUE(combat.CombatFini);
    EXPECT_EQ(t.des->restantes(), 0u);
    // The first journal line is 38 characters, so the first 40 end with the separator passed in.
    EXPECT_EQ(combat.texteJournal("\r\n").substr(0, 40),
              "Combat : Brenn contre Loup, distance 1\r\n");
}

// A fighter at 0 hit points stops Jouer before anything reaches the journal.
TEST_F(CombatRoundTest, DepartRefuseOuImpossible) {
    std::vector<std::string> infos;
    combat.informer = [&](const std::string& l) { infos.push_back(l); };
    preparer(a, "A", "Epée longue", 60, 20, 10, 0);
    preparer(b, "B", "PMO", 50, 30, 5, 12);
    EXPECT_EQ(combat.Jouer(), Combat::Issue::PasDePdc);
    EXPECT_TRUE(combat.journal().empty());

    // A sword that never hurts in armour 7 and a combatant without an attack.
    a.pdc = 20;
    b.attaque = "";
    b.armure = 7;
    // With no side able to hurt the other, Jouer reports through informer, marks the fight
    // finished and throws no die.
    EXPECT_EQ(combat.Jouer(), Combat::Issue::Impossible);
    EXPECT_EQ(infos, std::vector<std::string>{
                         "Combat impossible : aucun des deux ne peut blesser l'autre."});
    EXPECT_TRUE(combat.CombatFini);
    EXPECT_EQ(t.des->desLances().size(), 0u);
}

// Only round 1's initiative is scripted; the replaced hook sets five points of bleeding on both
// sides whenever it runs, and round 2's effects take each from 5 to 0.
TEST_F(CombatRoundTest, SaignementEtCombatBorne) {
    // Both bleed to death in the effects step of round 2: both lose.
    preparer(a, "A", "Epée longue", 60, 20, 10, 5);
    preparer(b, "B", "Epée longue", 60, 20, 10, 5);
    combat.distance = 5;
    t.des->ajouterFaces({50, 40});
    combat.pause = [&] {
        a.pdcParRd = b.pdcParRd = 5;
        return true;
    };
    EXPECT_EQ(combat.Jouer(), Combat::Issue::Termine);
    EXPECT_EQ(a.malus, "Perdu");
    EXPECT_EQ(b.malus, "Perdu");
    // Both rounds count, the second being the one in which both fall.
    EXPECT_EQ(combat.rounds(), 2);

    // Out of reach for ever: stopped with a message.
    std::vector<std::string> infos;
    combat.informer = [&](const std::string& l) { infos.push_back(l); };
    combat.pause = nullptr;
    preparer(a, "A", "Epée longue", 60, 20, 10, 50);
    preparer(b, "B", "Epée longue", 60, 20, 10, 50);
    // Three rounds at most: from distance 9, closing by one a round, the throwing daggers never
    // come within their reach of 1, so Jouer stops with Interrompu.
    combat.roundsMax = 3;
    combat.c[0].attaque = combat.c[1].attaque = "Dague de jet";
    combat.distance = 9;
    // Gives the throwing dagger a cell worth 5 in the TA1 column, so the start check finds that
    // each side can hurt the other.
    ExecuterSql(s, "update attaques set TA1 = '5' where arme = 'Dague de jet'");
    // Two initiative faces for each of the three rounds.
    for (int i = 0; i < 3; ++i) t.des->ajouterFaces({50, 40});
    EXPECT_EQ(combat.Jouer(), Combat::Issue::Interrompu);
    EXPECT_EQ(infos, std::vector<std::string>{"Combat arrêté après 3 rounds : aucun vainqueur."});
    // The stop message is also the journal's last line.
    EXPECT_EQ(combat.journal().back(), infos.back());
}

// Both faces go to round 1's initiative at distance 0; the hook answers true once, then false, and
// the fight ends as Abandonne with no further face thrown.
TEST_F(CombatRoundTest, AbandonPendantUnePause) {
    preparer(a, "A", "Epée longue", 60, 20, 10, 20);
    preparer(b, "B", "PMO", 50, 30, 5, 12);
    combat.distance = 0;
    int n = 0;
    combat.pause = [&] { return ++n < 2; };  // the second pause is abandoned
    t.des->ajouterFaces({50, 40});
    EXPECT_EQ(combat.Jouer(), Combat::Issue::Abandonne);
    EXPECT_TRUE(combat.CombatFini);
    EXPECT_EQ(t.des->desLances().size(), 2u);  // nothing thrown after it
    EXPECT_EQ(combat.journal().back(), "Combat abandonné.");
}

// Fifty fights between shipped monsters, each with a random attack, a BO lowered by hasard(30), a
// random armour and distance; the fixture's hook always answers true so none may be abandoned,
// each must stop within roundsMax rounds, and more than 25 must end with a side at 0 or below.
TEST_F(CombatRoundTest, CombatsAuHasardSeTerminentToujours) {
    const std::vector<EntreeCombat> monstres = ListeMonstres(s.base);
    auto hasard = [&](int n) { return s.hasard.De(n, -1); };
    int termines = 0;
    for (int essai = 0; essai < 50; ++essai) {
        for (Combattant& k : combat.c) {
            const EntreeCombat& m =
                monstres[static_cast<size_t>(hasard(static_cast<int>(monstres.size())))];
            const FicheCombattant f = ChargerMonstre(s.base, m.donnee);
            // Reset before filling, since the loop reuses both combatants and counters from the
            // last fight would carry over.
            k = Combattant{};
            k.nom = m.texte;
            const EntreeCombat& at =
                f.attaques[static_cast<size_t>(hasard(static_cast<int>(f.attaques.size())))];
            k.attaque = at.texte;
            k.boPlein = k.bo = BoMonstre(s.base, m.donnee, at.donnee) - hasard(30);
            k.armure = hasard(22);
            k.bdBase = DefenseMonstre(s.base, m.donnee).bd;
            k.pdc = f.pdc;
            k.init = f.init;
            k.mulDegats = f.mulDegats;
            k.classeCreat = f.classeCreat;
        }
        combat.distance = hasard(8);
        pauses.clear();
        const Combat::Issue issue = combat.Jouer();
        // ASSERT stops the test at the first abandon, as the checks after it would be meaningless.
        ASSERT_NE(issue, Combat::Issue::Abandonne);
        EXPECT_TRUE(combat.CombatFini);
        EXPECT_LE(combat.rounds(), combat.roundsMax);
        if (issue == Combat::Issue::Termine) {
            ++termines;
            EXPECT_TRUE(a.pdc <= 0 || b.pdc <= 0) << a.nom << " contre " << b.nom;
        }
    }
    EXPECT_GT(termines, 25);
}
