// The set-up of the combatants: lists, attacks, armours and figures of characters and
// monsters, read without changing the current character.
#include <algorithm>

#include "combat/preparation.h"
#include "combat/regles_combat.h"
#include "combat_test.h"

namespace {

using Entrees = std::vector<EntreeCombat>;

// Joins each entry's text and number as "text#number", so a whole list compares in one assertion.
std::vector<std::string> textes(const Entrees& e) {
    std::vector<std::string> v;
    for (const EntreeCombat& x : e) v.push_back(x.texte + "#" + std::to_string(x.donnee));
    return v;
}

}  // namespace

// PersoId and RaceCourante are set to other values and checked unchanged at the end, since loading
// a character must not leave it as the current one.
TEST_F(CombatTest, PersonnageAttaquesArmuresEtFigures) {
    const int32_t id = InsererAldric();
    s.PersoId = 999;
    s.RaceCourante = "Vandrien";
    const FicheCombattant f = ChargerPersonnage(s, id);
    EXPECT_EQ(textes(f.attaques),
              (std::vector<std::string>{"Dague#0", "Arc court#0", "Eclair de Feu#3",
                                        "Eclair de Plasma#2"}));
    EXPECT_EQ(f.armures, (std::vector<std::string>{"5", "13"}));
    EXPECT_EQ(f.pdc, 45);
    EXPECT_EQ(f.init, 15 + 2 + 10);
    EXPECT_EQ(f.defAdr, 12);
    EXPECT_EQ(f.mulDegats, 2);  // 20 + 1 + 10 = 31
    EXPECT_EQ(f.classeCreat, 0);

    // Weapons carry 0 as their number and bolts a number of their own, which BoPersonnage takes
    // alongside the attack's name.
    EXPECT_EQ(BoPersonnage(s, id, "Dague", 0), 40);
    // A bolt: 3 ranks (15) + level 4 × 3 (12) + Agilité 95 (15) + 4 + race 5.
    EXPECT_EQ(BoPersonnage(s, id, "Eclair de Feu", 3), 51);
    // BonusDefensif: 10 + 3 + race 15 + 2 ranks (10), less the armour's malus.
    EXPECT_EQ(DefensePersonnage(s, id, 5).bd, 38);
    // The heavier armour's malus lowers the same base: 33 in armour 13 against 38 in armour 5.
    EXPECT_EQ(DefensePersonnage(s, id, 13).bd, 33);
    EXPECT_EQ(DefensePersonnage(s, id, 20).bd, 0);  // never below 0
    EXPECT_EQ(DefensePersonnage(s, id, 13).defAdr, std::nullopt);
    // The combatant was the current character only while it was read.
    EXPECT_EQ(s.PersoId, 999);
    EXPECT_EQ(s.RaceCourante, "Vandrien");
}

// A character weighing 251 is a class 1 creature; a blank armour text and no weapon give empty
// lists, and an id with no row gives an empty sheet with 0 hit points.
TEST_F(CombatTest, PersonnageLourdSansArmeNiArmure) {
    ExecuterSql(s,
                "insert into persos (nom, poids, armures, dirsorts) values ('Grum', 251, "
                "' ', '0/0/0/0/0/0/0/0/0/0/0!')");
    const FicheCombattant f = ChargerPersonnage(s, static_cast<int32_t>(s.base.dernierNumero()));
    EXPECT_TRUE(f.attaques.empty());
    EXPECT_TRUE(f.armures.empty());
    EXPECT_EQ(f.classeCreat, 1);
    EXPECT_EQ(f.mulDegats, 1);
    const FicheCombattant absent = ChargerPersonnage(s, 4242);
    EXPECT_TRUE(absent.attaques.empty());
    EXPECT_EQ(absent.pdc, 0);
}

TEST_F(CombatTest, BouclierSelonLaCategorie) {
    const int32_t id = InsererAldric();
    ExecuterSql(s,
                "insert into equip_perso (produit, appartenance, bonus) values "
                "('Bouclier targe', ?, 5), ('BOUCLIER ECU', ?, 0), (' bouclier pavois ', ?, -5), "
                "('Bouclier rondache', ?, 0)",
                {Valeur(id), Valeur(id), Valeur(id), Valeur(id + 1)});
    // Shield names match whatever their case and surrounding spaces; each row counts only for the
    // character it belongs to, so id + 2, owning none, gets 0.
    EXPECT_EQ(BouclierPersonnage(s.base, id, 1), 25);
    EXPECT_EQ(BouclierPersonnage(s.base, id, 2), 25);
    EXPECT_EQ(BouclierPersonnage(s.base, id, 3), 0);
    EXPECT_EQ(BouclierPersonnage(s.base, id + 1, 1), 25);
    EXPECT_EQ(BouclierPersonnage(s.base, id + 2, 1), 0);
    EXPECT_EQ(BouclierMonstre(s.base, 11, 1), 15);  // Gobelin des tunnels
    EXPECT_EQ(BouclierMonstre(s.base, 11, 4), 0);
}

TEST_F(CombatTest, MonstreAttaquesParNumeroDeColonne) {
    ExecuterSql(s,
                "insert into monstres values (100, 'Vase', '0', 'mmo', ' ', 'Arc court', 10, "
                "20, 30, 40, NULL, 12, 7, 0, 33, 4, 0, 2)");
    // The row's BO columns hold 10, 20, 30, 40 and NULL; attack names come back in capitals, each
    // keeping its own column's number, and the NULL fifth column reads BO 0.
    const FicheCombattant f = ChargerMonstre(s.base, 100);
    // An absent first attack keeps each other one on its own BO column.
    EXPECT_EQ(textes(f.attaques), (std::vector<std::string>{"MMO#2", "ARC COURT#4"}));
    EXPECT_EQ(BoMonstre(s.base, 100, 2), 20);
    EXPECT_EQ(BoMonstre(s.base, 100, 4), 40);
    EXPECT_EQ(BoMonstre(s.base, 100, 5), 0);
    EXPECT_TRUE(f.armures.empty());
    EXPECT_EQ(f.defAdr, 7);
    EXPECT_EQ(f.mulDegats, 1);  // never 0
    EXPECT_EQ(f.classeCreat, 2);
    EXPECT_EQ(DefenseMonstre(s.base, 100).bd, 12);
    EXPECT_EQ(DefenseMonstre(s.base, 100).defAdr, 7);

    // Shipped monster 2 has three attacks on columns 1 to 3, one armour, 160 hit points and class
    // 1.
    const FicheCombattant ours = ChargerMonstre(s.base, 2);
    EXPECT_EQ(textes(ours.attaques), (std::vector<std::string>{"GGR#1", "GMO#2", "GSA#3"}));
    EXPECT_EQ(ours.armures, std::vector<std::string>{"4"});
    EXPECT_EQ(ours.pdc, 160);
    EXPECT_EQ(ours.classeCreat, 1);
}

// Strength up to 25 gives multiplier 1, 26 to 40 gives 2 and 41 gives 3; armour lists split on
// '/', drop a trailing empty part, trim spaces and give nothing for an empty text.
TEST(PreparationCombat, MultiplicateurEtArmures) {
    for (auto [force, mul] : {std::pair{-10, 1}, {24, 1}, {25, 1}, {26, 2}, {40, 2}, {41, 3}})
        EXPECT_EQ(MultiplicateurDegats(force), mul) << force;
    using V = std::vector<std::string>;
    EXPECT_EQ(ArmuresDuTexte("5/13"), (V{"5", "13"}));
    EXPECT_EQ(ArmuresDuTexte("5/13/"), (V{"5", "13"}));
    EXPECT_EQ(ArmuresDuTexte(" 7 "), V{"7"});
    EXPECT_EQ(ArmuresDuTexte(""), V{});
}

// The shipped base lists 30 monsters, the first being number 1; a character's entry reads name,
// class, "Niv" and level, and carries its id.
TEST_F(CombatTest, ListesDesCombattants) {
    const Entrees monstres = ListeMonstres(s.base);
    ASSERT_EQ(monstres.size(), 30u);
    EXPECT_EQ(monstres[0].texte, "Loup des brumes");
    EXPECT_EQ(monstres[0].donnee, 1);
    const int32_t id = InsererAldric();
    const Entrees persos = ListePersonnages(s.base);
    ASSERT_EQ(persos.size(), 1u);
    EXPECT_EQ(persos[0].texte, "Aldric Vorn Magicien Niv 4");
    EXPECT_EQ(persos[0].donnee, id);
}

// Every attack a character or a monster of the shipped tables can choose reads a row at each
// modified roll up to its cap, and every critical table covers the rolls it is read with.
TEST_F(CombatTest, LesTablesLivreesCouvrentChaqueJet) {
    // Every attack name a sheet can offer: bolts, each weapon of Armes, each monster attack, plus
    // three codes that no list shows.
    std::vector<std::string> attaques = NomsEclairs();
    for (Recordset rs = s.base.ouvrir("select arme from Armes"); !rs.fin(); rs.suivant())
        attaques.push_back(rs.texte("arme"));
    for (const EntreeCombat& m : ListeMonstres(s.base))
        for (const EntreeCombat& a : ChargerMonstre(s.base, m.donnee).attaques)
            attaques.push_back(a.texte);
    attaques.insert(attaques.end(), {"AMF", "AMPB", "RO"});
    for (const std::string& attaque : attaques) {
        const TableAttaque t = TableEtTaille(attaque);
        // One flag for each total from 0 up to the cap of the attack's size, 150 for a full-size
        // table.
        std::vector<bool> couvert(static_cast<size_t>(PlafondJet(t.taille)) + 1);
        Recordset rs =
            s.base.ouvrir("select demin, demax from attaques where arme = ?", {Valeur(t.table)});
        for (; !rs.fin(); rs.suivant())
            for (int64_t j = std::max<int64_t>(0, rs.entier("demin"));
                 j <= rs.entier("demax") && j < static_cast<int64_t>(couvert.size()); ++j)
                couvert[static_cast<size_t>(j)] = true;
        EXPECT_EQ(std::ranges::count(couvert, false), 0) << attaque << " sur " << t.table;
    }
    // Each genre letter against each class of target; a pair without a table, such as a grapple on
    // a large target, is skipped.
    for (char genre : std::string("PKTSFAMQECI")) {
        for (int classe = 0; classe <= 2; ++classe) {
            const std::string table = TableCritique(genre, classe);
            if (table.empty()) continue;
            // Creature tables are read with open-ended rolls held at 0 below, so their checks
            // include 0 and 32767; the others run from 1 to 100.
            const bool creatures = table.ends_with("tures");
            for (const char* gravite : {"A", "B", "C", "D", "E"}) {
                for (int jet : creatures ? std::vector<int>{0, 1, 50, 100, 101, 250, 32767}
                                         : std::vector<int>{1, 5, 50, 99, 100}) {
                    Recordset rs = s.base.ouvrir(
                        "select count(*) as n from cc where [table] = ? and type = ? and "
                        "jetmin <= ? and jetmax >= ?",
                        {Valeur(table), Valeur(gravite), Valeur(jet), Valeur(jet)});
                    // Exactly one row per table, severity and roll: no gap and no overlap.
                    EXPECT_EQ(rs.entier("n"), 1) << table << " " << gravite << " " << jet;
                }
            }
        }
    }
}
