#include "Sound/Vox.h"

#include "Platform/PlatDynLib.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The stand-in library, held open by the test so that its log outlives each release.
class VoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_lib = plat::LoadLibrary(VREK_FAKE_VOX);
        ASSERT_NE(m_lib, nullptr);
        m_log = reinterpret_cast<const char* (*)()>(plat::GetProcAddress(m_lib, "FakeVoxLog"));
        m_created = reinterpret_cast<int (*)()>(plat::GetProcAddress(m_lib, "FakeVoxCreated"));
        m_reset = reinterpret_cast<void (*)()>(plat::GetProcAddress(m_lib, "FakeVoxReset"));
        m_readings = reinterpret_cast<void (*)(int, float, float)>(
            plat::GetProcAddress(m_lib, "FakeVoxSetReadings"));
        ASSERT_TRUE(m_log && m_created && m_reset && m_readings);
        m_reset();
        VoxSetLibraryName(VREK_FAKE_VOX);
    }
    void TearDown() override {
        VoxRelease();
        VoxSetLibraryName(nullptr);
        if (m_lib) plat::FreeLibrary(m_lib);
    }
    std::string TakeLog() {
        std::string log = m_log();
        m_reset();
        return log;
    }

    plat::DynLib* m_lib = nullptr;
    const char* (*m_log)() = nullptr;
    int (*m_created)() = nullptr;
    void (*m_reset)() = nullptr;
    void (*m_readings)(int, float, float) = nullptr;
};

TEST_F(VoxTest, InitRefusesMoreThanSixteenAndAMissingLibrary) {
    EXPECT_FALSE(VoxInit(17));
    EXPECT_EQ(m_created(), 0);
    EXPECT_TRUE(VoxInit(16));
    EXPECT_EQ(m_created(), 16);
    VoxRelease();
    VoxSetLibraryName(nullptr); // "Vox.dll": not on this system
    EXPECT_FALSE(VoxInit(1));
    // A library without the export.
    VoxSetLibraryName("libm.so.6");
    EXPECT_FALSE(VoxInit(1));
    VoxPlay(0, 1);
    EXPECT_FALSE(VoxIsBusy(0));
}

TEST_F(VoxTest, SlotsAreCalledInTheirOrder) {
    ASSERT_TRUE(VoxInit(3));
    TakeLog();
    VoxPlay(1, 42);
    EXPECT_EQ(TakeLog(), "1:3 1:0(42) 1:1");
    VoxCallSlot0(2, -7);
    VoxCallSlot1(2);
    VoxCallSlot2(0);
    VoxCallSlot3(1);
    EXPECT_EQ(TakeLog(), "2:0(-7) 2:1 0:2 1:3");
    // Outside the objects made: nothing.
    VoxPlay(3, 1);
    VoxPlay(-1, 1);
    VoxCallSlot2(3);
    EXPECT_FALSE(VoxIsBusy(3));
    EXPECT_EQ(TakeLog(), "");
    VoxIsBusy(2);
    EXPECT_EQ(TakeLog(), "2:10 2:11");
    VoxRelease();
    EXPECT_EQ(TakeLog(), "0:9 1:9 2:9");
    VoxPlay(0, 1);
    VoxRelease();
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(VoxTest, BusyWhenAReadingIsNegativeOrTheyDifferByMoreThanOne) {
    ASSERT_TRUE(VoxInit(1));
    struct Case {
        float a, b;
        bool busy;
    } cases[] = {
        {0.0f, 0.0f, false}, {3.0f, 2.0f, false},  {2.0f, 3.0f, false}, {2.0f, 3.25f, true},
        {5.0f, 3.5f, true},  {-0.5f, -0.5f, true}, {4.0f, -1.0f, true}, {-1.0f, 4.0f, true},
        {1e6f, 1e6f, false}, {0.5f, 1.5f, false},
    };
    for (const Case& c : cases) {
        m_readings(0, c.a, c.b);
        EXPECT_EQ(VoxIsBusy(0), c.busy) << c.a << " and " << c.b;
    }
}

TEST_F(VoxTest, ASecondInitReleasesTheFirstSet) {
    ASSERT_TRUE(VoxInit(2));
    TakeLog();
    ASSERT_TRUE(VoxInit(1));
    EXPECT_EQ(TakeLog(), "0:9 1:9");
    VoxPlay(1, 5); // the set has one object now
    EXPECT_EQ(TakeLog(), "");
}

} // namespace
