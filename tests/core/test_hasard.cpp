// Dice, the open-ended roll and random rows.
#include <gtest/gtest.h>

#include <cmath>

#include "commun/fixture.h"
#include "core/hasard.h"

namespace {

// The dice return the given faces in order.
Hasard hasardScripte(std::initializer_list<int> faces) {
    auto source = std::make_unique<SourceScriptee>();
    source->ajouterFaces(faces);
    return Hasard(std::move(source));
}

}  // namespace

TEST(JetSansLimite, ChainesOuvertes) {
    struct Cas {
        const char* nom;
        std::initializer_list<int> faces;
        int attendu;
    };
    // A first roll of 1 to 4 subtracts a further open roll, so 4 then 10 gives −6. A roll of 96 to
    // 100 adds the next one, so 99, 96 and 5 give 200. Only the first roll can go low: after 1,
    // the 3 gives 1 − 3 = −2. A low roll followed by 100 keeps rolling: 4 − (100 + 1) = −97.
    const Cas cas[] = {
        {"5 est final", {5}, 5},
        {"95 est final", {95}, 95},
        {"4 puis 10", {4, 10}, -6},
        {"4 puis 100 puis 1", {4, 100, 1}, -97},
        {"96 puis 1", {96, 1}, 97},
        {"chaîne basse 2, 97, 10", {2, 97, 10}, -105},
        {"chaîne haute 99, 96, 5", {99, 96, 5}, 200},
        {"basse puis bas : 3, 40", {3, 40}, -37},
        {"haute puis basse : 100, 2", {100, 2}, 102},
        {"basse puis basse 1, 3", {1, 3}, -2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Hasard h = hasardScripte(c.faces);
        EXPECT_EQ(h.JetSansLimite(), c.attendu);
    }
}

TEST(JetSansLimite, ResteDansLaPlage16Bits) {
    auto source = std::make_unique<SourceScriptee>();
    source->ajouterFace(100);
    // 100 and then four hundred more 100s, followed by 1, would total 40101, so the result stops
    // at 32767.
    for (int i = 0; i < 400; ++i) source->ajouterFace(100);
    source->ajouterFace(1);
    Hasard h(std::move(source));
    EXPECT_EQ(h.JetSansLimite(), 32767);
}

TEST(De, BornesDesDes) {
    Hasard h;  // the real clock-seeded source
    for (int i = 0; i < 2000; ++i) {
        // De(n, m) gives a face from 1 to n plus m, so De(6, −1) ranges from 0 to 5. With zero
        // faces, De(0, 4) still gives 1 + 4.
        EXPECT_EQ(h.De(1, 0), 1);
        int d = h.De(6, -1);
        EXPECT_GE(d, 0);
        EXPECT_LT(d, 6);
        int p = h.De(10, -3);
        EXPECT_GE(p, -2);
        EXPECT_LE(p, 7);
    }
    EXPECT_EQ(h.De(0, 4), 5);
}

TEST(De, FaceDefinieParLaSource) {
    // r = 0.999… gives the last face, r = 0 the first.
    struct Source : SourceHasard {
        double r = 0;
        double suivant() override { return r; }
        void semer() override {}
    };
    auto s = std::make_unique<Source>();
    Source* brut = s.get();
    Hasard h(std::move(s));
    brut->r = 0.0;
    // The face is floor(r × n) + 1 plus the offset. For r = 0.5 and n = 10, that is 5 + 1 − 1 = 5.
    // For r = 0.99999 and n = 100, 99.999 floors to 99, giving face 100.
    EXPECT_EQ(h.De(100, 0), 1);
    brut->r = 0.99999;
    EXPECT_EQ(h.De(100, 0), 100);
    brut->r = 0.5;
    EXPECT_EQ(h.De(10, -1), 5);
}

TEST(PlusGrandPlusPetit, GardentLePremierEnCasDEgalite) {
    EXPECT_EQ(PlusGrand(3, 5), 5);
    EXPECT_EQ(PlusGrand(5, 3), 5);
    EXPECT_EQ(PlusPetit(3, 5), 3);
    // Mixed arguments give a double, and an explicit type casts both arguments to int16_t.
    EXPECT_EQ(PlusPetit(5.5, 2), 2.0);
    int16_t niveau = PlusPetit<int16_t>(300, 255);
    EXPECT_EQ(niveau, 255);
    // Equal values: the first one is kept (0.0 and −0.0 compare equal but differ in sign).
    EXPECT_FALSE(std::signbit(PlusGrand(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(PlusGrand(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(PlusPetit(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(PlusPetit(-0.0, 0.0)));
}

TEST(TirerValeur, LigneTireeEtSelectionVide) {
    SessionDeTest t;
    Session& s = t.session;
    ExecuterSql(s, "insert into yeux values ('Bleus'), (' Verts '), ('Gris');");
    // Three rows give De(3, −1). Face 2 picks the row at index 1, whose surrounding spaces are
    // trimmed.
    t.des->ajouterFaces({2});  // De(3, -1) = 1: the second row
    EXPECT_EQ(TirerValeur(s.base, s.hasard, "yeux", "yeux"), "Verts");
    t.des->ajouterFaces({1});
    // The "*" pattern matches only "Gris", so the single face 1 picks it.
    EXPECT_EQ(TirerValeur(s.base, s.hasard, "yeux", "yeux", "where yeux like ?", {Valeur("G*")}),
              "Gris");
    EXPECT_EQ(TirerValeur(s.base, s.hasard, "yeux", "yeux", "where yeux = ?", {Valeur("Noirs")}),
              "");
    EXPECT_EQ(t.des->restantes(), 0u);  // an empty selection throws no die
    // The column named in another case is the same; a name that is no column still throws its
    // die and draws nothing.
    t.des->ajouterFaces({3, 1});
    EXPECT_EQ(TirerValeur(s.base, s.hasard, "yeux", "YEUX"), "Gris");
    EXPECT_EQ(TirerValeur(s.base, s.hasard, "yeux", "couleur"), "");
    EXPECT_EQ(t.des->restantes(), 0u);
}

TEST(TirerValeur, LitLaTableDansSonOrdreDeStockage) {
    SessionDeTest t;
    Session& s = t.session;
    // With an index on the column, the filter would otherwise read in the index's order.
    ExecuterSql(s,
                "create index yeux_idx on yeux(yeux);"
                "insert into yeux values ('Verts'), ('Bleus'), ('Gris');");
    // "Verts" was inserted first, so face 1 picks it even though the index sorts "Bleus" first.
    t.des->ajouterFaces({1});
    EXPECT_EQ(TirerValeur(s.base, s.hasard, "yeux", "yeux", "where yeux >= ?", {Valeur("A")}),
              "Verts");
}

TEST(SourceScriptee, FaceHorsDuDeSignaleeAvecSonOrigine) {
    Hasard h(std::make_unique<SourceScriptee>());
    auto& source = static_cast<SourceScriptee&>(h.source());
    // Each queued face carries the origin "ligne 4" for the error message.
    source.ajouterFaces({6, 7, 100}, "ligne 4");
    EXPECT_EQ(h.De(6, 0), 6);
    EXPECT_EQ(source.erreur(), "");
    EXPECT_EQ(h.De(6, 0), 6);  // the nearest possible face
    EXPECT_EQ(h.De(100, 0), 100);
    // The error names the die by its count and its range. The later throw of 100 on a d100 is
    // valid and leaves this message in place.
    EXPECT_EQ(source.erreur(), "dé n°2 (1 à 6) : face 7 impossible (ligne 4)");
    // The list records the faces actually given, with 7 already brought down to 6.
    EXPECT_EQ(source.desLances(), (std::vector<int>{6, 6, 100}));
    source.effacerErreur();
    source.ajouterFace(0);
    EXPECT_EQ(h.De(10, 0), 1);
    // Dice keep their count after the error is cleared. This face was added without an origin, so
    // none is named.
    EXPECT_EQ(source.erreur(), "dé n°4 (1 à 10) : face 0 impossible");
}

TEST(AllerALigne, PlaceSurLaLigneK) {
    SessionDeTest t;
    Session& s = t.session;
    ExecuterSql(s, "insert into noms values ('a'), ('b'), ('c');");
    Recordset rs = s.base.ouvrir("select * from noms order by rowid");
    // The row index starts at 0, so 2 is the third row, and moving back to 0 also works.
    AllerALigne(rs, 2);
    EXPECT_EQ(rs.texte("syllabe"), "c");
    AllerALigne(rs, 0);
    EXPECT_EQ(rs.texte("syllabe"), "a");
}
