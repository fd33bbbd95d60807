// Magic items: the price over metal × weight × size × level, the level limits of wands and rods,
// and the special text.
#include <gtest/gtest.h>

#include "equipment/objet_magique.h"

namespace {

// A weapon-category item whose two flags are both set; the SansMetaux test shows the first flag
// decides whether the metal counts.
ObjetMagique arme(int64_t base, const char* taille = "portable") {
    return {base, true, true, "Objet quotidien", taille};
}
// An item of the given type and size with both flags cleared, so metal and spell bonus are left
// out of its price.
ObjetMagique objetMagique(const char* type, int64_t base, const char* taille) {
    return {base, false, false, type, taille};
}

// Worked prices: Laen at 120 % is 6 500 × 5 000 × 2; stone at 95 % turns 1 000 into 150 and 5 into
// 0.75, which rounds to 1; a staff of level 3 with affinity 4 adds 200 × 100 000 × 50; Add+2 adds
// 100 × 100 000 × 4 on a portable item, nothing on an unknown size, and five times that on a ring
// bound to Mentalisme and the profession.
TEST(PrixObjetMagique, TableDesChoix) {
    struct Cas {
        const char* nom;
        ObjetMagique objet;
        ChoixMagiques choix;
        std::optional<int64_t> prix;
    };
    ChoixMagiques laen;
    laen.metal = 13;
    laen.poids = 7;
    ChoixMagiques pierre;
    pierre.metal = 0;
    pierre.poids = 5;  // 95 %
    ChoixMagiques grandeIntelligence;
    grandeIntelligence.niveau = 3;
    grandeIntelligence.affinite = 4;
    ChoixMagiques add2;
    add2.bonusSort = 2;
    ChoixMagiques add2Mentalisme = add2;
    add2Mentalisme.royaume = RoyaumeObjet::Mentalisme;
    add2Mentalisme.lieProfession = true;
    ChoixMagiques niveau5;
    niveau5.niveau = 5;
    // Metal 14 at weight 0; on a 1 000 000 base its price goes past 32 bits and gives no value.
    ChoixMagiques eog;
    eog.metal = 14;
    eog.poids = 0;
    const Cas cas[] = {
        {"départ", arme(6'500), {}, 6'500},
        {"Laen 120 %", arme(6'500), laen, 6'500LL * 5'000 * 2},
        {"Pierre 95 %", arme(1'000), pierre, 150},
        {"Pierre 95 % demi arrondi au pair", arme(5), pierre, 1},  // 0.75 → 1
        {"Bâton niveau 3 grande intelligence", objetMagique("Bâton", 15'000, "bâton"),
         grandeIntelligence, 15'000 + 200LL * 100'000 * 50},
        {"Add+2 portable", arme(10), add2, 10 + 100LL * 100'000 * 4},
        {"Add+2 taille inconnue", arme(10, "énorme"), add2, 10},
        {"Add+2 Mentalisme lié anneau", arme(10, "anneau"), add2Mentalisme,
         10 + 100LL * 100'000 * 4 * 5},
        {"Add+2 refusé hors catégorie", objetMagique("Bâton", 10, "bâton"), add2, 10},
        {"Baguette niveau 5 = niveau 2", objetMagique("Baguette", 0, "baguette"), niveau5,
         20LL * 100'000},
        {"Bâtonnet niveau 5", objetMagique("Bâtonnet", 0, "bâtonnet"), niveau5, 200LL * 100'000},
        {"Rien", objetMagique("Rien", 7, ""), niveau5, 7},
        {"type hors table", objetMagique("Grimoire", 7, ""), niveau5, 7},
        {"Eog 5 % au-delà de 32 bits", arme(1'000'000), eog, std::nullopt},
    };
    // Each failure is labelled with its case name.
    for (const Cas& c : cas) EXPECT_EQ(PrixObjetMagique(c.objet, c.choix), c.prix) << c.nom;
}

TEST(PrixObjetMagique, SansMetauxLeMetalNeComptePas) {
    ChoixMagiques c;
    c.metal = 14;
    // With the first flag cleared, metal 14 changes neither the price nor the bonus, while the
    // same choice on a weapon is worth 30.
    EXPECT_EQ(PrixObjetMagique({100, false, true, "Objet quotidien", "portable"}, c), 100);
    EXPECT_EQ(BonusObjetMetal({100, false, true, "Objet quotidien", "portable"}, c), 0);
    EXPECT_EQ(BonusObjetMetal(arme(100), c), 30);
}

TEST(TexteObjetMagique, PiecesJointesParUneVirgule) {
    ChoixMagiques laen;
    laen.metal = 13;
    laen.poids = 7;
    // Laen's +25 and the weight's +5 make 30; the weight factor at 120 % is 1.2.
    EXPECT_EQ(TexteObjetMagique(arme(1), laen, "Guerrier"),
              "Objet en Laen +25 Mag,120% (+5) du poids total");
    EXPECT_EQ(BonusObjetMetal(arme(1), laen) + BonusObjetPoids(laen), 30);
    EXPECT_DOUBLE_EQ(FacteurPoidsObjet(laen), 1.2);

    ChoixMagiques tout;
    tout.bonusSort = 7;
    tout.lieProfession = true;
    tout.royaume = RoyaumeObjet::Theurgie;
    tout.niveau = 2;
    tout.affinite = 1;
    EXPECT_EQ(TexteObjetMagique(arme(1), tout, "Paladin"),
              "Mult x2 lié à la profession Paladin lié au royaume de la Théurgie, Objet quotidien "
              "Contenant un sort de niveau 2 d'affinité : Empathie");
    ChoixMagiques essence;
    essence.bonusSort = 1;
    EXPECT_EQ(TexteObjetMagique(arme(1), essence, "X"), "Add+1 lié au royaume de l'Essence");
    // Empty choices give an empty text.
    EXPECT_EQ(TexteObjetMagique(arme(1), {}, "X"), "");
    ChoixMagiques baguette;
    baguette.niveau = 9;
    // A wand of level 9 is written at level 2, the same limit its price uses.
    EXPECT_EQ(TexteObjetMagique(objetMagique("Baguette", 1, "baguette"), baguette, "X"),
              " Baguette Contenant un sort de niveau 2");
}

// Category names match exactly, case included: "armes" is not "Armes".
TEST(CategorieSpeciale, ObjArmOuAccessoires) {
    EXPECT_TRUE(CategorieSpeciale("Objets magiques"));
    EXPECT_TRUE(CategorieSpeciale("Armes"));
    EXPECT_TRUE(CategorieSpeciale("Armures et Boucliers"));
    EXPECT_TRUE(CategorieSpeciale("Accessoires"));
    EXPECT_FALSE(CategorieSpeciale("armes"));
    EXPECT_FALSE(CategorieSpeciale("Vivres"));
    EXPECT_TRUE(CategorieAMetaux("Armurerie"));
    EXPECT_FALSE(CategorieAMetaux("Accessoires"));
    EXPECT_FALSE(CategorieABonusSort("Objets magiques"));
    EXPECT_EQ(TypeObjet("Objets magiques", "Potion"), "Potion");
    EXPECT_EQ(TypeObjet("Armes", "Dague"), "Objet quotidien");
}

}  // namespace
