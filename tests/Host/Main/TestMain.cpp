// The entry of every test program. A test that reaches a failure box (a sound device that
// will not start, a missing file) must report and go on: a modal box would wait for a
// click no one gives, and the box's helper process can deadlock a sanitized program.
// Tests that check a box install their own hook, which comes first. Sound goes to SDL's
// silent driver unless the caller chose one: a test must not play through the speakers or
// fail for want of a sound card.
#include "Platform/App/PlatWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    plat::SetMessageBoxHeadless(true);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
