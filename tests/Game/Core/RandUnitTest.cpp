#include "Game/Core/RandUnit.h"

#include "Game/Core/RandSigned.h"
#include "Vrek/Kernel/SRand.h"

#include <gtest/gtest.h>

// The first draws from seed 0 are 38, 7719 and 21238: one draw each, as floats.
TEST(RandUnitTest, OneDrawScaledToTheUnitAndCentredOnZero) {
    Srand(0);
    EXPECT_EQ(RandUnit(), static_cast<float>(38 / 32767.0));
    EXPECT_EQ(RandUnit(), static_cast<float>(7719 / 32767.0));
    EXPECT_EQ(RandSigned(), static_cast<float>(21238 / 32767.0 - 0.5));
}
