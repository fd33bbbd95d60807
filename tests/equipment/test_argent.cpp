// Money and load: prices in both notations, the sale refund, the checked purse changes, the
// split into coins (negative amounts included), the strength factor and the weight figures of
// each load code.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "commun/fixture.h"
#include "equipment/argent.h"

namespace {

constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();
constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();

// The catalogue form is a number followed by one coin letter; the grid form puts a blank and "p"
// before the letter. The letters are worth f 1, e 10, c 100, b 1 000, a 10 000, o 100 000 and m 10
// 000 000 Fer. A well-shaped text with an unknown or uppercase letter is worth 0. No digits, a
// sign, a decimal or a total past 32 bits gives no price: 214m is 2 140 000 000, but 215m would be
// 2 150 000 000.
TEST(Prix, NotationsCatalogueEtGrille) {
    struct Cas {
        const char* catalogue;
        const char* affiche;
        std::optional<int32_t> fer;
    };
    const Cas cas[] = {
        {"5c", "5 pc", 500},
        {"12o", "12 po", 1'200'000},
        {"3m", "3 pm", 30'000'000},
        {"7f", "7 pf", 7},
        {"2e", "2 pe", 20},
        {"9b", "9 pb", 9'000},
        {"40a", "40 pa", 400'000},
        {"40000c", "40000 pc", 4'000'000},  // beyond 16 bits, read the same in both forms
        {"5C", "5 pC", 0},                  // letters compared exactly
        {"5x", "5 px", 0},
        {"214m", "214 pm", 2'140'000'000},
        {"215m", "215 pm", std::nullopt},  // beyond 32 bits
        {"abo", "ab po", std::nullopt},
        {"o", " po", std::nullopt},
        {"-5o", "-5 po", std::nullopt},
        {"1.5o", "1.5 po", std::nullopt},
        {"5é", "5 pé", std::nullopt},  // a two-byte last character is no coin letter
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.catalogue);
        EXPECT_EQ(PrixAffiche(c.catalogue), c.affiche);
        EXPECT_EQ(PrixEnFer(c.catalogue, FormePrix::Catalogue), c.fer);
        EXPECT_EQ(PrixEnFer(c.affiche, FormePrix::Grille), c.fer);
    }
    // An empty catalogue text displays empty but has no price.
    EXPECT_EQ(PrixAffiche(""), "");
    EXPECT_EQ(PrixEnFer("", FormePrix::Catalogue), std::nullopt);
    EXPECT_EQ(PrixEnFer(" 12 o ", FormePrix::Catalogue), 1'200'000);  // blanks around
    // The grid form wants its " p": a catalogue text is not misread as a smaller price.
    EXPECT_EQ(PrixEnFer("500c", FormePrix::Grille), std::nullopt);
}

TEST(Prix, RemboursementSoixanteDixPourCentArrondiAuPair) {
    struct Cas {
        int32_t prix;
        int32_t rembourse;
    };
    const Cas cas[] = {{5, 4},
                       {15, 10},
                       {1, 1},
                       {25, 18},
                       {35, 24},
                       {0, 0},
                       {100'000, 70'000},
                       {Max32, 1'503'238'553}};
    for (const Cas& c : cas) EXPECT_EQ(Remboursement(c.prix), c.rembourse) << c.prix;
}

// BourseApres refuses any sum outside int32. Min32 + (Max32 − Min32) lands exactly on Max32, while
// −1 plus the int64 maximum is refused rather than wrapped. ChangerBourse gives the same verdict
// as a bool and leaves the purse untouched when it refuses.
TEST(Bourse, ChangementsRefusesHorsDes32Bits) {
    struct Cas {
        int32_t bourse;
        int64_t variation;
        std::optional<int32_t> apres;
    };
    const Cas cas[] = {
        {0, 5, 5},
        {10, -20, -10},
        {Max32 - 5, 5, Max32},
        {Max32 - 5, 6, std::nullopt},
        {Min32, -1, std::nullopt},
        {Min32, int64_t{Max32} - Min32, Max32},
        {-1, std::numeric_limits<int64_t>::max(), std::nullopt},  // no wrap-around
        {0, std::numeric_limits<int64_t>::min(), std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.bourse) + " + " + std::to_string(c.variation));
        EXPECT_EQ(BourseApres(c.bourse, c.variation), c.apres);
        Session s;
        s.Bourse = c.bourse;
        EXPECT_EQ(ChangerBourse(s, c.variation), c.apres.has_value());
        EXPECT_EQ(s.Bourse, c.apres.value_or(c.bourse));
    }
    // ArgentEnFer turns one piece of Argent into 10 000 Fer. 214 748 gives 2 147 480 000, while
    // 214 749 would give 2 147 490 000, past Max32, and is refused. The negative side mirrors
    // this.
    EXPECT_EQ(ArgentEnFer(214'748), 2'147'480'000);
    EXPECT_EQ(ArgentEnFer(214'749), std::nullopt);
    EXPECT_EQ(ArgentEnFer(-214'748), -2'147'480'000);
    EXPECT_EQ(ArgentEnFer(-214'749), std::nullopt);
}

// The split is greedy from the largest coin, 10 000 000, down through 100 000, 10 000, 1 000, 100,
// 10 and 1, so 1 000 000 becomes ten 100 000 coins. A negative amount splits like its magnitude
// with every count negated, which is why Min32 ends in −8 where Max32 ends in 7. The loop checks
// that the counts sum back to the amount.
TEST(Bourse, DecompositionEnSeptPieces) {
    using Comptes = std::array<int16_t, 7>;
    struct Cas {
        int32_t montant;
        Comptes comptes;
    };
    const Cas cas[] = {
        {0, {0, 0, 0, 0, 0, 0, 0}},           {99, {0, 0, 0, 0, 0, 9, 9}},
        {12'345'678, {1, 23, 4, 5, 6, 7, 8}}, {1'000'000, {0, 10, 0, 0, 0, 0, 0}},
        {-99, {0, 0, 0, 0, 0, -9, -9}},       {-12'345'678, {-1, -23, -4, -5, -6, -7, -8}},
        {Max32, {214, 74, 8, 3, 6, 4, 7}},    {Min32, {-214, -74, -8, -3, -6, -4, -8}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.montant);
        const Comptes comptes = DecomposerBourse(c.montant);
        EXPECT_EQ(comptes, c.comptes);
        int64_t somme = 0;
        for (size_t i = 0; i < Pieces.size(); ++i) somme += int64_t{comptes[i]} * Pieces[i].valeur;
        EXPECT_EQ(somme, c.montant);
    }
}

// Bonus 0 gives 1, 10 gives 2 and 20 gives 3, and past 20 each point adds 0.2, so 25 gives 4.
// Downward each point takes 0.05 until −10 (0.5), then 1/60 until −20 (1/3). From −21 to −25 the
// factor is 0.3, and from −26 down it is 0.25.
TEST(Charge, FacteurForceParTranche) {
    struct Cas {
        int bonus;
        double facteur;
    };
    const Cas cas[] = {
        {-30, 0.25},       {-26, 0.25}, {-25, 0.3}, {-21, 0.3}, {-20, 1 / 3.0}, {-15, 0.41666667},
        {-11, 0.48333333}, {-10, 0.5},  {-5, 0.75}, {-1, 0.95}, {0, 1},         {10, 2},
        {20, 3},           {21, 3.2},   {25, 4}};
    for (const Cas& c : cas) EXPECT_NEAR(FacteurForce(c.bonus), c.facteur, 1e-7) << c.bonus;
}

// The equipment of character 1 (70 kg) and a row of another character that must not count.
class ChargeTest : public ::testing::Test {
protected:
    SessionDeTest t;
    Session& s = t.session;

    // Character 2's rows, one of them a transport, check that only rows of s.PersoId count.
    // BonusCarac[5] = 10 is the bonus whose factor 2 sets the 14 kg limit.
    void SetUp() override {
        ExecuterSql(s, "insert into persos (au_id, nom, poids) values (1, 'Essai', 70)", {});
        ExecuterSql(s, "insert into persos (au_id, nom, poids) values (2, 'Autre', 90)", {});
        s.PersoId = 1;
        s.BonusCarac[5] = 10;
        objet(2, 0, 1, 500);
        objet(2, 150, 1, 400);
    }
    void objet(int perso, double capa, int quantite, double poids) {
        ExecuterSql(s,
                    "insert into equip_perso (produit, appartenance, [quantité], capa, poids) "
                    "values ('objet', ?, ?, ?, ?)",
                    {Valeur(perso), Valeur(quantite), Valeur(capa), Valeur(poids)});
    }
};

// Rows of capa 0 load the character. Rows of capa 100 or 150 act as transports: their capacity is
// capa × quantity and their own weight is not counted. Load beyond that capacity stays on the
// character, so 200 kg against 150 gives 150 and 50. Code 1 keeps one unit on the character (2 of
// 6 kg for 3 units) and sends the rest to a transport when there is one. Codes 2 and 3 count
// nowhere.
TEST_F(ChargeTest, CodesDeChargeEtMoyensDeTransport) {
    struct Objet {
        double capa;
        int quantite;
        double poids;
    };
    struct Cas {
        const char* nom;
        std::vector<Objet> objets;
        double perso, capacite, transport;
    };
    const Cas cas[] = {
        {"rien", {}, 0, 0, 0},
        {"charge sans transport", {{0, 2, 30}}, 30, 0, 0},
        {"le transport prend 150 kg, le perso le reste",
         {{150, 1, 500}, {0, 1, 200}},
         50,
         150,
         150},
        {"code 1 : une unité portée, les autres en charge", {{1, 3, 6}, {100, 1, 400}}, 2, 100, 4},
        {"code 1 sans transport", {{1, 3, 6}}, 6, 0, 0},
        {"deux chevaux", {{100, 2, 800}, {0, 1, 120}}, 0, 200, 120},
        {"codes 2 et 3 ne comptent pas", {{2, 1, 40}, {3, 2, 50}}, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ExecuterSql(s, "delete from equip_perso where appartenance = 1", {});
        for (const Objet& o : c.objets) objet(1, o.capa, o.quantite, o.poids);
        const Charges charges = CalculCharge(s);
        EXPECT_DOUBLE_EQ(charges.ChargePerso, c.perso);
        EXPECT_DOUBLE_EQ(charges.CapaciteTransport, c.capacite);
        EXPECT_DOUBLE_EQ(charges.ChargeTransport, c.transport);
        EXPECT_DOUBLE_EQ(charges.ChargeMaxPerso, 14);  // 70 kg × 0.1 × FacteurForce(10)
    }
}

// The limit and the load are compared as two-decimal figures: 14.004 shows as 14,00 and passes,
// while 14.006 shows as 14,01 and is an overload.
TEST_F(ChargeTest, SurchargeAuCentiemeAffiche) {
    struct Cas {
        double poids;
        bool surcharge;
    };
    // 14,00 kg at most (70 kg, strength bonus 10); the figures compare as they are shown.
    for (const Cas c : {Cas{13.99, false}, Cas{14, false}, Cas{14.004, false}, Cas{14.006, true},
                        Cas{27.5, true}}) {
        SCOPED_TRACE(c.poids);
        ExecuterSql(s, "delete from equip_perso where appartenance = 1", {});
        objet(1, 0, 1, c.poids);
        EXPECT_EQ(Surcharge(CalculCharge(s)), c.surcharge);
    }
    // The summary's own figures: the same load against a body and a strength not yet stored.
    EXPECT_FALSE(Surcharge(CalculCharge(s, 140, 10)));
    EXPECT_DOUBLE_EQ(CalculCharge(s, 140, 10).ChargeMaxPerso, 28);
}

TEST_F(ChargeTest, TextesDesQuatreEtiquettes) {
    objet(1, 150, 1, 500);
    objet(1, 0, 1, 200.5);
    // Figures carry two decimals and a comma. The 200.5 kg load against 150 kg of transport leaves
    // 50,50 on the character.
    const std::array<std::string, 4> textes = TextesCharge(CalculCharge(s));
    EXPECT_EQ(textes[0], "Capacité Max. transportable par perso : 14,00 Kgs");
    EXPECT_EQ(textes[1], "-----> Masse Actuellement transportée : 50,50 Kgs");
    EXPECT_EQ(textes[2], "Capacité Max. des moyens de transport : 150,00 Kgs");
    EXPECT_EQ(textes[3], "-----> Masse Actuellement transportée : 150,00 Kgs");

    s.PersoId = 3;  // no such character: every figure 0
    EXPECT_EQ(TextesCharge(CalculCharge(s))[0],
              "Capacité Max. transportable par perso : 0,00 Kgs");
}

}  // namespace
