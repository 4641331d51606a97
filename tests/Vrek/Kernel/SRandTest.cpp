/*
 * Checks that seed 1 gives a fixed sequence of ten values and that setting a seed again restarts
 * its sequence, with results from 0 to VREK_RAND_MAX.
 */
#include "Vrek/Kernel/SRand.h"

#include <gtest/gtest.h>

TEST(SRand, MatchesTheWindowsRuntimeSequence) {
    Srand(1);
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int32_t e : expected)
        EXPECT_EQ(Rand(), e);
}

TEST(SRand, ReseedingRepeatsAndStaysInRange) {
    Srand(12345);
    int32_t first[64];
    for (int32_t& v : first)
        v = Rand();
    Srand(12345);
    for (int32_t v : first) {
        int32_t again = Rand();
        EXPECT_EQ(again, v);
        EXPECT_GE(again, 0);
        EXPECT_LE(again, VREK_RAND_MAX);
    }
}
