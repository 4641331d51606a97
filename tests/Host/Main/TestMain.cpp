// The entry of every test program. A test that reaches a failure box (a sound device that
// will not start, a missing file) must report and go on: a modal box would wait for a
// click no one gives, and the box's helper process can deadlock a sanitized program.
// Tests that check a box install their own hook, which comes first.
#include "Platform/App/PlatWindow.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    plat::SetMessageBoxHeadless(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
