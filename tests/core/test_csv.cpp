// The CSV reader of the rules data.
#include <gtest/gtest.h>

#include "core/csv.h"

TEST(LireCsv, GuillemetsVirgulesEtSautsDeLigne) {
    std::string erreur;
    // The input mixes a CRLF line end, a comma inside quotes, doubled quotes standing for one
    // quote, and a quoted newline. The blank last line does not count as a row.
    auto l = LireCsv("a,b,c\r\n1,\"deux, trois\",\"dit \"\"oui\"\"\"\n,\"\",\"x\ny\"\n\n", erreur);
    ASSERT_TRUE(l) << erreur;
    ASSERT_EQ(l->size(), 3u);
    EXPECT_EQ((*l)[1][1].texte, "deux, trois");
    EXPECT_EQ((*l)[1][2].texte, "dit \"oui\"");
    EXPECT_EQ((*l)[2][0].texte, "");
    EXPECT_FALSE((*l)[2][0].cite);  // a null
    EXPECT_TRUE((*l)[2][1].cite);   // an empty text
    EXPECT_EQ((*l)[2][2].texte, "x\ny");
}

TEST(LireCsv, GuillemetNonFermeSignale) {
    std::string erreur;
    // The open quote swallows the rest of the text, and the error message mentions the quote.
    EXPECT_FALSE(LireCsv("a,b\n1,\"ouvert\n2,3\n", erreur));
    EXPECT_NE(erreur.find("guillemet"), std::string::npos);
}

TEST(LireCsv, MarqueDOrdreEtDerniereLigneSansRetour) {
    std::string erreur;
    // The byte order mark is dropped, and a last line without a line end is still a row.
    auto l = LireCsv("\xEF\xBB\xBFnom\nÉlodie", erreur);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->size(), 2u);
    EXPECT_EQ((*l)[0][0].texte, "nom");
    EXPECT_EQ((*l)[1][0].texte, "Élodie");
}
