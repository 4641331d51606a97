#include "Game/Core/GameCache.h"

#include "Vrek/Io/SCacheArchive.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Vrek/Resource/RscTestFixture.h"

#include <gtest/gtest.h>

#include <string>

using gametest::GameFixture;
using rsctest::TestRsc;

namespace {

class GameCacheTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SetCacheSwitch(kCacheDefault);
        StartGame();
        Drain();
        rsc.RegisterType(TestRsc::kTag, rsctest::CreateTestRsc);
        ASSERT_TRUE(dir.WriteFile("Data/Root/cache/keep", ""));
        ASSERT_TRUE(dir.WriteFile("Data/Root/st/a.txt", "OK disk a"));
        ASSERT_TRUE(dir.WriteFile("Data/Root/st/b.txt", "OK disk b"));
    }
    TestRsc* Make(const char* name) {
        return static_cast<TestRsc*>(rsc.Create(0, TestRsc::kTag, name, 0, 0, 0, 0));
    }
    // An archive of the two files with texts of its own.
    void WriteArchive(const std::string& name = "st1") {
        SCacheArchive writer;
        ASSERT_EQ(writer.Init(1 << 16, 0), 0);
        ASSERT_EQ(writer.Add("\\st\\a.txt", "OK cached a", 11), 0);
        ASSERT_EQ(writer.Add("\\st\\b.txt", "OK cached b", 11), 0);
        ASSERT_EQ(writer.Save(dir.File("Data/Root/cache/" + name).c_str()), 0);
    }
    bool ArchiveExists(const std::string& name = "st1") {
        return io.CacheExists(("\\cache\\" + name).c_str()) == 0;
    }
};

TEST_F(GameCacheTest, AMountedArchiveServesTheLoadsWithoutWaitingForFrames) {
    WriteArchive();
    for (bool wait : {false, true}) {
        SCOPED_TRACE(wait);
        io.SetAsync(1);
        TestRsc* a = Make("\\st\\a");
        TestRsc* b = Make("\\st\\b");
        LoadCache(*game, "\\cache\\st1", wait);
        EXPECT_EQ(rsc.PendingCount(), 0);
        EXPECT_EQ(a->GetState(), RSC_LOADED);
        EXPECT_EQ(a->text, "OK cached a");
        EXPECT_EQ(b->text, "OK cached b");
        EXPECT_EQ(io.GetAsync(), 1u); // the read mode comes back
        EXPECT_EQ(io.GetCacheMode(), 0);
        rsc.SetupGroup(0, nullptr, 0);
        Frame(2);
    }
}

// The first run's normal path: the missing archive is said to be built, in one line that
// reports no fault, and is not tried as a mount.
TEST_F(GameCacheTest, WithoutAnArchiveTheLoadBuildsAndSavesOne) {
    ASSERT_FALSE(ArchiveExists());
    TestRsc* a = Make("\\st\\a");
    gametest::TraceLog().clear();
    LoadCache(*game, "\\cache\\st1", false);
    EXPECT_TRUE(Traced("building the cache archive \\cache\\st1"));
    EXPECT_FALSE(Traced("error"));
    EXPECT_EQ(a->GetState(), RSC_LOADED);
    EXPECT_EQ(a->text, "OK disk a");
    EXPECT_EQ(io.GetCacheMode(), 0);
    ASSERT_TRUE(ArchiveExists());
    // The saved archive now serves the file even after it changed on disk.
    ASSERT_TRUE(dir.WriteFile("Data/Root/st/a.txt", "OK changed"));
    rsc.SetupGroup(0, nullptr, 0);
    Frame(2);
    a = Make("\\st\\a");
    gametest::TraceLog().clear();
    LoadCache(*game, "\\cache\\st1", true);
    EXPECT_EQ(a->text, "OK disk a");
    EXPECT_FALSE(Traced("cache archive")); // mounted: nothing to say
}

TEST_F(GameCacheTest, TheSwitchDecidesBetweenMountingAndBuilding) {
    struct Row {
        int32_t cacheSwitch;
        bool archive;     // an archive exists before the load
        bool loadedNow;   // everything loaded inside the call
        const char* text; // what a reads once loaded
        bool archiveAfter;
    };
    const Row rows[] = {
        {kCacheBuild, true, true, "OK disk a", true}, // rebuilt, not mounted
        {kCacheMount, true, true, "OK cached a", true},
        {kCacheMount, false, false, "OK disk a", false}, // read file by file over frames
        {0, true, false, "OK disk a", true},
    };
    // Mounted archives stay mounted for the program (and serve their names whenever caching
    // is on), so each row has an archive name of its own and the build comes first.
    int32_t n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cacheSwitch * 10 + r.archive);
        const std::string name = "row" + std::to_string(n++);
        if (r.archive) WriteArchive(name);
        SetCacheSwitch(r.cacheSwitch);
        TestRsc* a = Make("\\st\\a");
        LoadCache(*game, ("\\cache\\" + name).c_str(), false);
        EXPECT_EQ(a->GetState() == RSC_LOADED, r.loadedNow);
        EXPECT_EQ(io.GetCacheMode(), 0);
        rsc.WaitAll(true);
        EXPECT_EQ(a->text, r.text);
        EXPECT_EQ(ArchiveExists(name), r.archiveAfter);
        rsc.SetupGroup(0, nullptr, 0);
        Frame(2);
    }
}

TEST_F(GameCacheTest, NoNameSwitchesCachingOff) {
    io.SetCacheMode(2, 0, 0, 0);
    TestRsc* a = Make("\\st\\a");
    LoadCache(*game, nullptr, true);
    EXPECT_EQ(io.GetCacheMode(), 0);
    EXPECT_EQ(a->GetState(), RSC_QUEUED); // left to the frames
    rsc.WaitAll(true);
    EXPECT_EQ(a->text, "OK disk a");
}

} // namespace
