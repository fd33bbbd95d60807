// The weapons and armour rules: categories, what a choice stores (rows, `armures`,
// `BonusDCP`) in one transaction, and the windowless step with its draws and log section.
#include "armes_test.h"
#include "armsmagic/armsmagic.h"
#include "armsmagic/choix_armes.h"
#include "armsmagic/langues.h"
#include "creation/caracteristiques.h"
#include "creation/creation_hasard.h"
#include "creation/etat_civil.h"

// Checks that each category number and its name convert both ways, and that Car3Categorie gives
// the third characteristic stored in the weapon rows: 4 for Arcs, 10 for Jet and 5 for the other
// four.
TEST(CategoriesArmes, NomsNumerosEtTroisiemeCaracteristique) {
    struct Cas {
        int numero;
        const char* nom;
        int car3;
    };
    for (const Cas& c : std::initializer_list<Cas>{{1, "Tranchante 1 Main", 5},
                                                   {2, "Contondante 1 Main", 5},
                                                   {3, "2 Mains", 5},
                                                   {4, "Arcs", 4},
                                                   {5, "Jet", 10},
                                                   {6, "Hast", 5}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(NomCategorie(c.numero), c.nom);
        EXPECT_EQ(NumeroCategorie(c.nom), c.numero);
        EXPECT_EQ(Car3Categorie(c.numero), c.car3);
    }
    // Numbers outside 1..6 have no name. Name lookup ignores case ("arcs" gives 4) but needs the
    // whole name ("Arc" gives 0), and an empty name also gives 0.
    EXPECT_EQ(NomCategorie(0), "");
    EXPECT_EQ(NomCategorie(7), "");
    EXPECT_EQ(NumeroCategorie("arcs"), 4);
    EXPECT_EQ(NumeroCategorie("Arc"), 0);
    EXPECT_EQ(NumeroCategorie(""), 0);
}

TEST(CategoriesArmes, TexteArmuresGardeOrdreEtDoublonsSansBarreFinale) {
    // Armour type codes are joined with "/" in the order given, duplicates kept and no trailing
    // separator; an empty list gives "".
    EXPECT_EQ(TexteArmures({}), "");
    EXPECT_EQ(TexteArmures({"13"}), "13");
    EXPECT_EQ(TexteArmures({"5", "13", "5"}), "5/13/5");
}

namespace {

// Slots 1..6 hold 2 Mains, Tranchante, Contondante, Arcs, Jet, Hast: Guerrier costs 1/3 for
// 2 Mains, 2/4 for Tranchante … 4 for Hast.
ChoixArmes choixEssai() {
    ChoixArmes c;
    // categories[i] is the category put in slot i+1. A weapon costs what its category's slot
    // costs: Dague (category 1, slot 2) gets 2/4, Espadon (category 3, slot 1) gets 1/3, Lance
    // (category 6, slot 6) gets 4.
    c.categories = {3, 1, 2, 4, 5, 6};
    c.armes = {{"Dague", 1}, {"Arc long", 4}, {"Fronde", 5}, {"Lance", 6}, {"Espadon", 3}};
    c.armures = {"5", "5", "13"};
    return c;
}

}  // namespace

// The fixture's weapon level bonus 3 and hit-die bonus 3 come back as com and DCP, and DCP is
// added to what s.BonusDCP held: 2 + 3 = 5.
TEST_F(ArmesTest, EnregistrerArmesEcritLignesArmuresEtBonusDCP) {
    s.BonusDCP = 2;
    const std::optional<BonusArmes> bonus = EnregistrerArmes(s, choixEssai());
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->com, 3);
    EXPECT_EQ(bonus->DCP, 3);
    EXPECT_EQ(s.BonusDCP, 5);
    EXPECT_EQ(champPerso("armures").texte(), "5/5/13");
    // Each row takes its cost from its category's slot and niv 3 from the weapon level bonus. car1
    // and car2 are 5 and 4, car3 comes from the category (Arc long 4, Fronde 10), nor is -25, and
    // the last six numbers are 0.
    EXPECT_EQ(lignesArmes(),
              (std::vector<std::string>{"Dague | 2/4 | 3 | 5 4 5 | -25 | 0 0 0 0 0 0",
                                        "Arc long | 2/6 | 3 | 5 4 4 | -25 | 0 0 0 0 0 0",
                                        "Fronde | 3/7 | 3 | 5 4 10 | -25 | 0 0 0 0 0 0",
                                        "Lance | 4 | 3 | 5 4 5 | -25 | 0 0 0 0 0 0",
                                        "Espadon | 1/3 | 3 | 5 4 5 | -25 | 0 0 0 0 0 0"}));
}

TEST_F(ArmesTest, EnregistrerArmesSansRienLaisserQuandUneEtapeEchoue) {
    struct Cas {
        const char* nom;
        const char* sql;
    };
    for (const Cas& c : std::initializer_list<Cas>{
             {"profession sans ligne de coûts",
              "delete from types where [type de personnage] = "
              "'Guerrier'"},
             {"profession sans bonus de niveau",
              "delete from [bonus niv] where type = 'Guerrier'"},
             // The fourth row is refused: the armour field and the three rows before it go too.
             {"ligne refusée",
              "create trigger refus before insert on carac when new.lib = "
              "'Lance' begin select raise(abort, 'refus'); end"}}) {
        SCOPED_TRACE(c.nom);
        // Each sabotage runs inside a savepoint, and the rollback below removes it before the next
        // case, so every case starts from the shipped tables.
        ExecuterSql(s, "savepoint cas");
        ExecuterSql(s, c.sql);
        s.BonusDCP = 2;
        // A failed step gives no bonus, leaves s.BonusDCP at 2 and leaves no weapon row and no
        // armour text behind.
        EXPECT_FALSE(EnregistrerArmes(s, choixEssai()));
        EXPECT_EQ(s.BonusDCP, 2);
        EXPECT_EQ(nombreArmes(), 0);
        EXPECT_EQ(champPerso("armures").texte(), "");
        ExecuterSql(s, "rollback to cas");
        ExecuterSql(s, "release cas");
    }
}

TEST_F(ArmesTest, ChoixArmesAutoTireEtJournalise) {
    activerJournal();
    // Slots: Contondante (slot 3 then 1: the first is taken by Tranchante), Arcs, Tranchante,
    // Hast, Jet, 2 Mains.
    t.des->ajouterFaces({3, 3, 1, 6, 2, 5, 4});
    // Contondante in stored order: Gourdin, Gourdin again (drawn anew), Masse de guerre; then
    // Arc long, Dague, Guisarme, Dague de jet, Espadon.
    t.des->ajouterFaces({3, 3, 1, 5, 1, 7, 2, 6});
    // Armour rows: 7 (type 5), 8 (5 again), 1 (type 1), 2 (1 again), 7 (5 again), 16 (13).
    t.des->ajouterFaces({7, 8, 1, 2, 7, 16});
    // Every category, weapon and armour choice comes from the queued faces.
    ASSERT_TRUE(ChoixArmesAuto(s, 0));
    // All the queued faces are used, so the step made no draw beyond those traced above.
    EXPECT_EQ(t.des->restantes(), 0u);
    // The six armour draws give types 5, 5, 1, 1, 5 and 13, but only three armours are kept, one
    // per type.
    EXPECT_EQ(champPerso("armures").texte(), "5/1/13");
    // The character starts with no bonus, so s.BonusDCP ends at the hit-die bonus 3.
    EXPECT_EQ(s.BonusDCP, 3);
    // Gourdin was drawn twice but has one row. The two Contondante weapons share slot 1's cost
    // 1/3, and Espadon (2 Mains, in slot 6) costs 4.
    EXPECT_EQ(lignesArmes(),
              (std::vector<std::string>{"Gourdin | 1/3 | 3 | 5 4 5 | -25 | 0 0 0 0 0 0",
                                        "Masse de guerre | 1/3 | 3 | 5 4 5 | -25 | 0 0 0 0 0 0",
                                        "Arc long | 2/4 | 3 | 5 4 4 | -25 | 0 0 0 0 0 0",
                                        "Dague | 2/5 | 3 | 5 4 5 | -25 | 0 0 0 0 0 0",
                                        "Guisarme | 2/6 | 3 | 5 4 5 | -25 | 0 0 0 0 0 0",
                                        "Dague de jet | 3/7 | 3 | 5 4 10 | -25 | 0 0 0 0 0 0",
                                        "Espadon | 4 | 3 | 5 4 5 | -25 | 0 0 0 0 0 0"}));
    // The log section has its framed title, the six slots with their costs, one line per weapon,
    // the armour text, the level bonus, the save line and then the hit-die bonus.
    EXPECT_EQ(lignesJournal(),
              (std::vector<std::string>{" ",
                                        "                ---------------",
                                        "                CHOIX DES ARMES",
                                        "                ---------------",
                                        " ",
                                        "Catégorie d'arme 1 : Contondante 1 Main Coût : 1/3",
                                        "Catégorie d'arme 2 : Arcs Coût : 2/4",
                                        "Catégorie d'arme 3 : Tranchante 1 Main Coût : 2/5",
                                        "Catégorie d'arme 4 : Hast Coût : 2/6",
                                        "Catégorie d'arme 5 : Jet Coût : 3/7",
                                        "Catégorie d'arme 6 : 2 Mains Coût : 4",
                                        "Arme : Gourdin",
                                        "Arme : Masse de guerre",
                                        "Arme : Arc long",
                                        "Arme : Dague",
                                        "Arme : Guisarme",
                                        "Arme : Dague de jet",
                                        "Arme : Espadon",
                                        "Armures : 5/1/13",
                                        "Bonus de niveau de la compétence arme : 3",
                                        "Armes et Armures sauvegardées",
                                        "Bonus de développement corporel pour chaque dé : 3"}));
}

TEST_F(ArmesTest, ChoixArmesAutoPrendCeQueLesTablesOffrent) {
    // One weapon of Tranchante, none of Hast, two armour types: the draws stop instead of
    // drawing forever.
    ExecuterSql(s, "delete from Armes where (cat = 1 and arme <> 'Dague') or cat = 6");
    ExecuterSql(s, "delete from Armures where cat > 2");
    t.des->ajouterFaces({1, 2, 3, 4, 5, 6});  // category c in slot c
    ASSERT_TRUE(ChoixArmesAuto(s, 0));
    const std::vector<std::string> armes = lignesArmes();
    // One weapon for each category that still has weapons: Dague plus one from each of categories
    // 2 to 5.
    ASSERT_EQ(armes.size(), 5u);  // Dague once, one of each of categories 2 to 5
    EXPECT_EQ(armes[0].substr(0, 8), "Dague | ");
    const std::string armures = champPerso("armures").texte();
    // Only types 1 and 2 remain, so both are chosen; the test accepts either order.
    EXPECT_TRUE(armures == "1/2" || armures == "2/1") << armures;
}

TEST_F(ArmesTest, ChoixArmesAutoEchoueSansProfession) {
    // No cost row matches this profession, so the step fails before storing anything.
    s.ProfCourante = "Inconnue";
    EXPECT_FALSE(ChoixArmesAuto(s, 0));
    EXPECT_EQ(nombreArmes(), 0);
    EXPECT_EQ(s.BonusDCP, 0);
}

TEST_F(ArmesTest, FenetresRejoignentLaSequence) {
    // Building the pair registers both windows with the sequence under their names.
    FenetresArmes armes(s, sequence);
    EXPECT_EQ(sequence.fenetre("frm_choixarmes"), &armes.frm_choixarmes);
    EXPECT_EQ(sequence.fenetre("Frm_langues"), &armes.Frm_langues);
    EXPECT_EQ(armes.fenetres().size(), 2u);
}

// The random creation with only the first steps and these two: the character gets its weapons
// and its languages named, and `nblan` counts them.
TEST_F(CreationTest, CreationHasardChoisitArmesEtLangues) {
    sequence.enregistrerAuto(etapes::EtatCivil, Rythme::UneFois, "", EtatCivilHasard);
    sequence.enregistrerAuto(etapes::Caracteristiques, Rythme::UneFois, "", EtapeCaracteristiques);
    sequence.enregistrerAuto(etapes::Armes, Rythme::UneFois, "", ChoixArmesAuto);
    sequence.enregistrerAuto(etapes::Langues, Rythme::UneFois, "", LanguesAuto);
    // With only these four steps registered, the random creation must still reach the weapons and
    // languages.
    s.Opt[13] = true;  // level 0
    ASSERT_TRUE(CreationHasard(s, sequence, 0, 0));
    // Seven weapons, as in the drawn creation above.
    EXPECT_EQ(nombre("select * from carac where aut = ? and typ = 'arm'", {Valeur(s.PersoId)}), 7);
    const std::string langues = LirePerso(s, "langues").texte();
    // No "X" placeholder entry is left in the languages field.
    EXPECT_EQ(langues.find("X/"), std::string::npos) << langues;
    // The stored count nblan matches s.NbLangues, which is at least 2.
    EXPECT_EQ(LirePerso(s, "nblan").entier(), s.NbLangues);
    EXPECT_GE(s.NbLangues, 2);
}
