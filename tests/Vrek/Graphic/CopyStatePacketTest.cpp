// Copying a render-state packet takes the source's state words and leaves the destination
// its own packet: entering the copy draws the source's state from the copy's place.
#include "Vrek/Graphic/CopyStatePacket.h"

#include <gtest/gtest.h>

namespace {

TEST(CopyStatePacket, TheStateWordsMoveAndThePacketsStayApart) {
    SGpObj_Blend source, copy;
    source.SetMode(kGpBlendAdditive);
    source.SetFactor(0.25f);
    EXPECT_EQ(CopyStatePacket(&copy, &source), &copy);
    EXPECT_EQ(copy.GetMode(), kGpBlendAdditive);
    EXPECT_EQ(copy.GetFactor(), 0.25f);
    // Later changes to either stay their own.
    source.SetMode(kGpBlendAlphaByFactor);
    copy.SetFactor(1.0f);
    EXPECT_EQ(copy.GetMode(), kGpBlendAdditive);
    EXPECT_EQ(source.GetFactor(), 0.25f);

    SGpObj_AlphaTest test, testCopy;
    test.SetFunction(5);
    test.SetReference(0.5f);
    CopyStatePacket(&testCopy, &test);
    EXPECT_EQ(testCopy.GetFunction(), 5);
    EXPECT_EQ(testCopy.GetReference(), 0.5f);
}

} // namespace
