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
        m_lackFrom =
            reinterpret_cast<void (*)(int, int)>(plat::GetProcAddress(m_lib, "FakeVoxLackFrom"));
        ASSERT_TRUE(m_log && m_created && m_reset && m_readings && m_lackFrom);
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
    void (*m_lackFrom)(int, int) = nullptr;
};

// A refused count makes no object; then no call reaches one.
TEST_F(VoxTest, InitTakesCountsFromNoneToSixteen) {
    const struct {
        int32_t count;
        bool accepted;
        const char* playsFirstAndSixteenth;
    } cases[] = {
        {INT32_MIN, false, ""},
        {-1, false, ""},
        {0, true, ""},
        {1, true, "0:3 0:0(1) 0:1"},
        {16, true, "0:3 0:0(1) 0:1 15:3 15:0(1) 15:1"},
        {17, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        m_reset();
        EXPECT_EQ(VoxInit(c.count), c.accepted);
        EXPECT_EQ(m_created(), c.accepted ? c.count : 0);
        VoxPlay(0, 1);
        VoxPlay(15, 1);
        EXPECT_EQ(TakeLog(), c.playsFirstAndSixteenth);
        VoxRelease();
    }
}

TEST_F(VoxTest, InitRefusesAMissingLibraryOrExport) {
    VoxSetLibraryName(nullptr); // "Vox.dll": not on this system
    EXPECT_FALSE(VoxInit(1));
    VoxSetLibraryName("libm.so.6");
    EXPECT_FALSE(VoxInit(1));
    VoxPlay(0, 1);
    EXPECT_FALSE(VoxIsBusy(0));
}

// An object without an entry the calls use, or without a table, refuses the library: the
// objects made before it are ended and no call reaches any of them afterwards. Slots 4 to
// 8 are never called, so an object may lack them.
TEST_F(VoxTest, InitRefusesALibraryWhoseObjectLacksASlotItCalls) {
    const struct {
        int slot; // 12: no table
        bool accepted;
    } cases[] = {
        {0, false},  {1, false},  {2, false},  {3, false}, {9, false},
        {10, false}, {11, false}, {12, false}, {4, true},  {8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        m_reset();
        m_lackFrom(1, c.slot);
        EXPECT_EQ(VoxInit(3), c.accepted);
        EXPECT_EQ(TakeLog(), c.accepted ? "" : "0:9");
        VoxPlay(0, 1);
        VoxCallSlot2(1);
        VoxIsBusy(1);
        EXPECT_EQ(TakeLog(), c.accepted ? "0:3 0:0(1) 0:1 1:2 1:10 1:11" : "");
        VoxRelease();
        EXPECT_EQ(TakeLog(), c.accepted ? "0:9 1:9 2:9" : "");
    }
    // The first object incomplete: nothing to end; a complete library is taken again after.
    m_lackFrom(0, 9);
    EXPECT_FALSE(VoxInit(2));
    EXPECT_EQ(TakeLog(), "");
    ASSERT_TRUE(VoxInit(1));
    VoxPlay(0, 2);
    EXPECT_EQ(TakeLog(), "0:3 0:0(2) 0:1");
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
