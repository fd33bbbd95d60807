// Amounts as the payroll shows and reads them: the grid's coin display, and a typed amount in Fer
// or in coins.
#include <gtest/gtest.h>

#include "equipment/argent.h"

TEST(Montant, AffichageEnPiecesDeLaGrille) {
    struct Cas {
        int64_t fer;
        const char* texte;
    } cas[] = {
        {0, "0 pf"},
        {7, "7 pf"},
        {25000, "2 pa 5 pb"},
        {12345678, "1 pm 23 po 4 pa 5 pb 6 pc 7 pe 8 pf"},
        {-1500, "-1 pb 5 pc"},
        // Beyond 32 bits (a total of wages): the Mithril count simply grows.
        {30'000'000'000, "3000 pm"},
    };
    for (const Cas& c : cas) EXPECT_EQ(TexteArgent(c.fer), c.texte) << c.fer;
}

TEST(Montant, FerOuPiecesTapes) {
    struct Cas {
        const char* texte;
        std::optional<int64_t> fer;
    } cas[] = {
        {"25000", 25000},
        {" 42 ", 42},
        {"0", 0},
        {"2 pa 5 pb", 25000},
        {"2a5b", 25000},
        {"5b 2a", 25000},
        {"3 PO", 300000},
        {"1 pm 23 po 4 pa 5 pb 6 pc 7 pe 8 pf", 12345678},
        // Beyond 32 bits reads as it is: the caller refuses it with its own words.
        {"3000000000", 3'000'000'000},
        {"99999999999999999999999", 1'000'000'000'000'000},
        {"99999999999 pm", 1'000'000'000'000'000},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-5", std::nullopt},
        {"2,5", std::nullopt},
        {"2 px", std::nullopt},
        {"2 p", std::nullopt},
        {"pa", std::nullopt},
        {"2 pa 5", std::nullopt},
    };
    for (const Cas& c : cas) EXPECT_EQ(MontantEnFer(c.texte), c.fer) << "« " << c.texte << " »";
}
