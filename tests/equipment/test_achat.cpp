// The purchase rules: prices by place, buying and adding units, the sale's row and refund, the
// money keys at the purse's limits, the background objects and the automatic step.
#include <gtest/gtest.h>

#include <limits>

#include "equ_test.h"
#include "equipment/achat.h"

namespace {

constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();

using Achat = EquTest;

// Column 0 reads the first price text (55f = 55), column 1 reads the second (5e = 5 × 10 = 50) and
// column 2 reads the third (1o = 100 000), each in Fer with the letter values MontantTouche gives.
// Any other column gives no price.
TEST_F(Achat, PrixSelonLeLieu) {
    const std::optional<Produit> p = LireProduit(s, "Essai55");
    ASSERT_TRUE(p);
    EXPECT_EQ(PrixProduit(*p, 0), 55);
    EXPECT_EQ(PrixProduit(*p, 1), 50);
    EXPECT_EQ(PrixProduit(*p, 2), 100'000);
    EXPECT_EQ(PrixProduit(*p, 3), std::nullopt);
    const std::vector<Produit> essais = ProduitsDeCategorie(s, "Essais");
    ASSERT_EQ(essais.size(), 3u);
    // The category comes back with Essai15 first, not in the order the rows were inserted.
    EXPECT_EQ(essais[0].produit, "Essai15");
}

// The purchase compares price against purse. At 56 the price exceeds 55 and nothing is written,
// while at 55 the purse empties to 0 and that 0 is stored in the character's [or] field.
TEST_F(Achat, UnPrixEgalALaBourseLaVideEtUnPrixSuperieurEstRefuse) {
    s.Bourse = 55;
    EXPECT_FALSE(AcheterObjet(s, 56, "Essai55", "", 2, 0));
    EXPECT_EQ(lignes("Essai55"), 0);
    EXPECT_TRUE(AcheterObjet(s, 55, "Essai55", "", 2, 0));
    EXPECT_EQ(s.Bourse, 0);
    EXPECT_EQ(orStocke(), 0);
    EXPECT_EQ(lignes("Essai55"), 1);
}

// Special texts are stored with a blank appended, so "" and " " both become " " and share one row
// whose quantity and total weight grow. "Dague +10" opens a second row that carries its bonus.
TEST_F(Achat, MemeTexteSpecialAjouteUneUniteAutreTexteUneLigne) {
    ASSERT_TRUE(AjouterObjet(s, "Essai15", "", 1, 0));
    ASSERT_TRUE(AjouterObjet(s, "Essai15", " ", 1, 0));
    ASSERT_TRUE(AjouterObjet(s, "Essai15", "Dague +10", 1, 10));
    const std::vector<Possession> p = LirePossessions(s);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].special, " ");
    EXPECT_EQ(p[0].quantite, 2);
    EXPECT_DOUBLE_EQ(p[0].poids, 2);
    EXPECT_DOUBLE_EQ(p[0].capa, 1);  // from the catalogue
    EXPECT_EQ(p[1].special, "Dague +10 ");
    EXPECT_EQ(p[1].bonus, 10);
    // A product absent from the catalogue is still added, with capa 0.
    ASSERT_TRUE(AjouterObjet(s, "Inconnu", "", 3, 0));
    EXPECT_EQ(valeur("select capa from equip_perso where produit = 'Inconnu'").reel(), 0);
}

// The refund is 70 % of the first price, rounded half to even: 55 gives 38.5 → 38, 15 gives 10.5 →
// 10 and 35 gives 24.5 → 24. An unknown product refunds 0, yet its row is still removed.
TEST_F(Achat, LaVenteRembourseSeptantepourcentDuPrixRuralArrondiAuPair) {
    struct Cas {
        const char* produit;
        int32_t rembourse;
    };
    for (const Cas c :
         {Cas{"Essai55", 38}, Cas{"Essai15", 10}, Cas{"Essai35", 24}, Cas{"Inconnu", 0}}) {
        SCOPED_TRACE(c.produit);
        s.Bourse = 1000;
        ASSERT_TRUE(AjouterObjet(s, c.produit, "", 1, 0));
        EXPECT_TRUE(VendreObjet(s, c.produit, " "));
        EXPECT_EQ(s.Bourse, 1000 + c.rembourse);
        EXPECT_EQ(orStocke(), 1000 + c.rembourse);
        EXPECT_EQ(lignes(c.produit), 0);
    }
}

// Each sale takes one unit from the row whose special text matches. The special row holds a single
// unit, so it is deleted, and a sale from the three-unit row leaves 2 units and 4 kg.
TEST_F(Achat, LaVenteAgitSurLaLigneDuTexteSpecial) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(AjouterObjet(s, "Essai55", "", 2, 0));
    ASSERT_TRUE(AjouterObjet(s, "Essai55", "Objet en Os -20", 2, 0));
    ASSERT_TRUE(VendreObjet(s, "Essai55", "Objet en Os -20 "));
    std::vector<Possession> p = LirePossessions(s);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].quantite, 3);
    ASSERT_TRUE(VendreObjet(s, "Essai55", " "));
    p = LirePossessions(s);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].quantite, 2);
    EXPECT_DOUBLE_EQ(p[0].poids, 4);
    EXPECT_FALSE(VendreObjet(s, "Essai55", "Autre"));  // no such row: nothing sold
    // The two successful sales at 38 each make 76.
    EXPECT_EQ(s.Bourse, 76);
}

// Adding 38 to Int32Max − 10 would pass the 32-bit limit, so the whole sale is refused: both the
// purse and the row stay.
TEST_F(Achat, UneVenteQuiSortiraitDeLaBourseEstRefusee) {
    ASSERT_TRUE(AjouterObjet(s, "Essai55", "", 2, 0));
    s.Bourse = Int32Max - 10;
    EXPECT_FALSE(VendreObjet(s, "Essai55", ""));
    EXPECT_EQ(s.Bourse, Int32Max - 10);
    EXPECT_EQ(lignes("Essai55"), 1);
}

TEST(MontantTouche, LettresDesPieces) {
    // Upper and lower M are both tested. Any key without a coin value, a digit or a blank
    // included, counts 0.
    const std::pair<int, int32_t> cas[] = {{'M', 10'000'000}, {'m', 10'000'000}, {'P', 1'000'000},
                                           {'o', 100'000},    {'A', 10'000},     {'b', 1'000},
                                           {'C', 100},        {'e', 10},         {'F', 1},
                                           {'Z', 0},          {'1', 0},          {' ', 0}};
    for (const auto& [touche, montant] : cas) EXPECT_EQ(MontantTouche(touche), montant) << touche;
}

// [or] is reset to 7 before each case, so a refused key shows as an untouched stored value while
// an accepted key writes the new purse. Int32Max − 9 999 999 plus 10 000 000 overshoots by one,
// and a negative purse may still grow.
TEST_F(Achat, LesTouchesDeMonnaieAuxLimitesDeLaBourse) {
    struct Cas {
        int32_t bourse;
        int touche;
        bool accepte;
        int32_t apres;
    };
    const Cas cas[] = {
        {0, 'm', true, 10'000'000},
        {Int32Max - 1, 'f', true, Int32Max},
        {Int32Max, 'F', false, Int32Max},
        {Int32Max - 9'999'999, 'M', false, Int32Max - 9'999'999},
        {-20, 'e', true, -10},
        {5, 'x', false, 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bourse);
        ExecuterSql(s, "update persos set [or] = 7 where au_id = ?", {Valeur(s.PersoId)});
        s.Bourse = c.bourse;
        EXPECT_EQ(AjouterMonnaie(s, c.touche), c.accepte);
        EXPECT_EQ(s.Bourse, c.apres);
        EXPECT_EQ(orStocke(), c.accepte ? c.apres : 7);
    }
}

// The first "+N" mark in the text is read, and the larger of it and the current bonus is kept. "+5
// et +20" gives 5 because +5 comes first, "Epée +10" with 15 keeps 15, and "+ 10" with a blank is
// no mark.
TEST(BonusHistorique, PremiereMarqueTrouveeEtLePlusGrandGarde) {
    struct Cas {
        const char* texte;
        int16_t courant;
        int16_t attendu;
    };
    const Cas cas[] = {
        {"Dague +10", 0, 10}, {"Anneau +5", 0, 5}, {"Cape +15", 10, 15},
        {"Arc +20", 0, 20},   {"+5 et +20", 0, 5}, {"Epée +10", 15, 15},
        {"Rien", 3, 3},       {"Bâton +50", 0, 5}, {"Épée + 10", 0, 0},
    };
    for (const Cas& c : cas) EXPECT_EQ(BonusHistorique(c.texte, c.courant), c.attendu) << c.texte;
}

// Only one of the two equal rows goes, and the remaining names keep their order.
TEST_F(Achat, UnSeulDeDeuxObjetsHistoriquesIdentiquesEstSupprime) {
    ajouterObjetHisto("Dague +10");
    ajouterObjetHisto("Dague +10");
    ajouterObjetHisto("Anneau +5");
    ASSERT_TRUE(SupprimerObjetHisto(s, "Dague +10", s.PersoId));
    EXPECT_EQ(ObjetsHistoriques(s), (std::vector<std::string>{"Dague +10", "Anneau +5"}));
}

// Background objects come first and cost nothing. "Dague +10" becomes a Dague row with that
// special text and bonus, the Dague skill's obj takes 10 and the background list empties. Then the
// Epée longue takes 100 000 of the 104 000.
TEST_F(Achat, EquipementAutoObjetsHistoriquesPuisArmesLesMoinsCheres) {
    ajouterObjetHisto("Dague +10");
    s.Bourse = 104'000;  // the Epée longue (10a) leaves 4 000: no random draw follows
    ASSERT_TRUE(EquipementAuto(s, 0));
    const std::vector<Possession> p = LirePossessions(s);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].produit, "Dague");
    EXPECT_EQ(p[0].special, "Dague +10 ");
    EXPECT_EQ(p[0].bonus, 10);
    EXPECT_DOUBLE_EQ(p[0].poids, 0.5);
    EXPECT_EQ(p[1].produit, "Epée longue");
    EXPECT_EQ(bonusObjet("Dague"), 10);
    EXPECT_TRUE(ObjetsHistoriques(s).empty());
    EXPECT_EQ(s.Bourse, 4'000);
    EXPECT_EQ(orStocke(), 4'000);
}

// AcheterObjet accepts a price equal to the purse, but the automatic step wants a price strictly
// below it. It stops without buying when nothing qualifies.
TEST_F(Achat, EquipementAutoNAchetePasAuPrixExactEtSArreteQuandRienNEstMoinsCher) {
    ExecuterSql(s, "delete from equipement where produit <> 'Epée longue'", {});
    s.Bourse = 100'000;  // the Epée longue costs exactly that: neither bought nor drawn
    ASSERT_TRUE(EquipementAuto(s, 0));
    EXPECT_TRUE(LirePossessions(s).empty());
    EXPECT_EQ(s.Bourse, 100'000);
}

}  // namespace
