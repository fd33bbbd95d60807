// Rounding, box reading, number formats and the keys of texts.
#include <gtest/gtest.h>

#include <string>

#include "core/conversions.h"
#include "core/texte.h"

// CInt rounds ties to the even integer, so 0.5 gives 0, 1.5 and 2.5 both give 2, and 3.5 gives 4.
// Negative ties are handled the same way, so −2.5 gives −2. Values off the tie go to the nearest
// integer: 2.4999 gives 2 and 2.5001 gives 3.
TEST(CInt, ArrondiAuPairSurLesEgalites) {
    struct Cas {
        double x;
        int64_t attendu;
    };
    for (Cas c : {Cas{0.5, 0},
                  {1.5, 2},
                  {2.5, 2},
                  {3.5, 4},
                  {-2.5, -2},
                  {-3.5, -4},
                  {2.4999, 2},
                  {2.5001, 3},
                  {-0.4, 0}}) {
        // Each case is tagged with its input, so a failure inside the loop names the value that
        // failed.
        SCOPED_TRACE(c.x);
        EXPECT_EQ(CInt(c.x), c.attendu);
    }
}

// Int floors toward minus infinity rather than truncating, so −2.1 gives −3 while −2.0 stays −2.
TEST(Int, ArrondiVersLeBas) {
    EXPECT_EQ(Int(2.9), 2);
    EXPECT_EQ(Int(-2.1), -3);
    EXPECT_EQ(Int(-2.0), -2);
}

TEST(Val, LitLeNombreDeTete) {
    struct Cas {
        const char* texte;
        double attendu;
    };
    // Val reads the number at the head of the text and ignores what follows it. Spaces inside the
    // number are skipped, so " 1 2 3" gives 123. A comma is read as the decimal point, like a dot.
    // An exponent with no digits after it is dropped, so "2e" gives 2. A text with no leading
    // number gives 0.
    for (Cas c : {Cas{"", 0},
                  {"abc", 0},
                  {"12ab", 12},
                  {" 1 2 3", 123},
                  {"-7", -7},
                  {"3.5", 3.5},
                  {"3,5", 3.5},
                  {"1e3", 1000},
                  {"2e", 2},
                  {"+4x", 4}}) {
        SCOPED_TRACE(c.texte);
        EXPECT_DOUBLE_EQ(Val(c.texte), c.attendu);
    }
}

TEST(ValZero, LitUneBoiteCommeZeroSuiviDuTexte) {
    struct Cas {
        const char* texte;
        int32_t attendu;
    };
    // ValZero gives 0 for negatives and for text with no number. It rounds ties to even, so "2.5"
    // gives 2 and "3.5" gives 4. Values above the 32-bit range stop at 2147483647.
    for (Cas c : {Cas{"", 0},
                  {"abc", 0},
                  {"12", 12},
                  {"-3", 0},
                  {" 7", 7},
                  {"2.5", 2},
                  {"3.5", 4},
                  {"99999999999", 2147483647}}) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(ValZero(c.texte), c.attendu);
    }
}

// Spaces around the number are allowed, but any other trailing character, an empty text or "inf"
// makes the result empty.
TEST(LireNombre, RefuseCeQuiNestPasEntierementUnNombre) {
    EXPECT_EQ(LireNombre(" 12 "), 12.0);
    EXPECT_EQ(LireNombre("-1,5"), -1.5);
    EXPECT_FALSE(LireNombre("12a"));
    EXPECT_FALSE(LireNombre(""));
    EXPECT_FALSE(LireNombre("inf"));
}

TEST(Format, MotifsDesFenetres) {
    struct Cas {
        double x;
        const char* motif;
        const char* attendu;
    };
    // Output uses a comma as the decimal separator. With "#.#", 2.25 gives "2,3", so ties here
    // round away from zero, unlike CInt. A "#" pattern drops a decimal part left empty ("3") but
    // keeps the leading 0 in "0,5". "00" pads to two digits but never cuts 123. −0.001 rounds to
    // zero and loses its sign.
    for (Cas c : {Cas{3.14159, "#.##", "3,14"},
                  {3.0, "#.##", "3"},
                  {0.5, "#.##", "0,5"},
                  {2.25, "#.#", "2,3"},
                  {12.0, "###0.00", "12,00"},
                  {1234.5, "###0.00", "1234,50"},
                  {7.0, "#0.0", "7,0"},
                  {5.0, "00", "05"},
                  {123.0, "00", "123"},
                  {-1.234, "#.##", "-1,23"},
                  {-0.001, "#.##", "0"}}) {
        SCOPED_TRACE(std::string(c.motif) + " " + std::to_string(c.x));
        EXPECT_EQ(Format(c.x, c.motif), c.attendu);
    }
}

// 41.9990234375 is 41 + 1023/1024, so it is exact in binary, and every one of its digits must come
// out.
TEST(FormatGeneral, SansZerosInutiles) {
    EXPECT_EQ(FormatGeneral(3.0), "3");
    EXPECT_EQ(FormatGeneral(12.5), "12,5");
    EXPECT_EQ(FormatGeneral(-0.25), "-0,25");
    EXPECT_EQ(FormatGeneral(0.0), "0");
    EXPECT_EQ(FormatGeneral(41.9990234375), "41,9990234375");
}

// Two texts have the same key exactly when the FR collation finds them equal (case aside,
// accents kept), asked once or again, and after more texts than the keys kept.
TEST(CleDeComparaison, MemeCleExactementPourLesTextesEgaux) {
    struct Cas {
        const char* a;
        const char* b;
        bool egaux;
    };
    const Cas cas[] = {{"Épée", "épée", true},
                       {"Épée", "Epee", false},
                       {"Arc long", "arc LONG", true},
                       {"Arc", "Arc ", false},
                       {"Œil", "œIL", true}};
    // The second round asks again for keys already given, after ten thousand other texts have been
    // keyed in between.
    for (int tour = 0; tour < 2; ++tour) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.a) + " / " + c.b);
            EXPECT_EQ(CleDeComparaison(c.a) == CleDeComparaison(c.b), c.egaux);
            // The comparison must agree with the keys in every case, including the trailing space
            // that separates "Arc" from "Arc ".
            EXPECT_EQ(ComparerTextes(c.a, c.b) == 0, c.egaux);
        }
        for (int i = 0; i < 10000; ++i) CleDeComparaison("texte " + std::to_string(i));
    }
}

