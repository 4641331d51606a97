/*
 * Checks the Windows-style library calls on the system's maths library: a loaded handle yields a
 * cos that can be called, while unknown names, empty names and null handles give null or false.
 */
#include "Platform/PlatDynLib.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PlatDynLib, LoadsLooksUpAndFrees) {
    plat::DynLib* lib = plat::LoadLibrary("libm.so.6");
    ASSERT_NE(lib, nullptr);
    // The looked-up address carries no type, so the cast must match the signature of cos exactly.
    auto cosine = reinterpret_cast<double (*)(double)>(plat::GetProcAddress(lib, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(plat::GetProcAddress(lib, "no_such_symbol_here"), nullptr);
    EXPECT_EQ(plat::GetProcAddress(lib, nullptr), nullptr);
    EXPECT_TRUE(plat::FreeLibrary(lib));
}

TEST(PlatDynLib, MissingLibrariesAndNullHandles) {
    EXPECT_EQ(plat::LoadLibrary("libdoes-not-exist.so.9"), nullptr);
    EXPECT_EQ(plat::LoadLibrary("vorbisfile.dll"), nullptr);
    EXPECT_EQ(plat::LoadLibrary(""), nullptr);
    EXPECT_EQ(plat::LoadLibrary(nullptr), nullptr);
    EXPECT_EQ(plat::GetProcAddress(nullptr, "cos"), nullptr);
    EXPECT_FALSE(plat::FreeLibrary(nullptr));
}

} // namespace
