// Rounding of amounts: halves away from zero, decided on the value as written.
#include "core/Ob_Rounding.h"

#include <gtest/gtest.h>
#include <cmath>

TEST(Rounding, HalvesGoAwayFromZeroAsWritten)
{
    // Expected figures: the decimal value as written, rounded half away from zero by hand.
    struct Case { int decimals; double value; double expected; };
    const Case cases[] = {
        {2, 2.675, 2.68},   // held as 2.67499…: the nudge lets it round as written
        {2, 1.005, 1.01},
        {2, -1.005, -1.01}, // away from zero, also below it
        {1, 4.05, 4.1},
        {0, 0.5, 1},
        {0, 2.5, 3},        // no banker's rounding
        {0, -2.5, -3},
        {2, 9.999, 10.0},
        {2, 1.004, 1.0},
        {4, 10.77 * 100 / 107.7, 10.0},
        {1, 2.025, 2.0},    // 2.0250001 is below 2.05
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(RundeStellen(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
}

TEST(Rounding, NoNegativeZeroAndComparisonAfterRounding)
{
    EXPECT_FALSE(std::signbit(RundeStellen(2, -0.001)));
    EXPECT_TRUE(GleicherBetrag(0.1 + 0.2, 0.3));
    EXPECT_TRUE(GleicherBetrag(2.6, 2.6000000001));
    EXPECT_FALSE(GleicherBetrag(1.004, 1.006)); // 1.00 and 1.01
    EXPECT_TRUE(std::isnan(RundeStellen(2, std::nan(""))));
}
