#include "Vrek/Resource/SRscMan.h"

#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SKernel.h"
#include "tests/Vrek/Resource/RscTestFixture.h"
#include "tests/Vrek/Resource/SRscManProbe.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using iotest::Log;
using rsctest::RscFixture;
using rsctest::TestRsc;

namespace {

// A list of the module kind: rows of handle slots, the end row last.
SRsc* g_a = nullptr;
SRsc* g_b = nullptr;
SRsc* g_c = nullptr;
SRsc* g_u = nullptr;
const SRscEntry kList[] = {
    {&g_a, TestRsc::kTag, "\\list\\a"},
    {&g_b, TestRsc::kTag, "\\list\\b"},
    {&g_c, TestRsc::kTag, "\\list\\c"},
    {},
};
const SRscEntry kListWithUnknownTag[] = {
    {&g_a, TestRsc::kTag, "\\list\\a"},
    {&g_u, RscTag("ZZZ"), "\\list\\u"},
    {&g_c, TestRsc::kTag, "\\list\\c"},
    {},
};
const SRscEntry kEmptyList[] = {{}};

class SRscManTest : public RscFixture {
protected:
    // The files of kList on disk, and the list handed over as a module's INIT does.
    void StartList(uint32_t group) {
        Put("list/a.txt", "OK a");
        Put("list/b.txt", "OK b");
        Put("list/c.txt", "OK c");
        rsc.SetupGroup(group, nullptr, 0);
        rsc.CreateFromTable(group, kList, -1);
    }
};

TestRsc* T(SRsc* r) {
    return static_cast<TestRsc*>(r);
}

TEST_F(SRscManTest, InitTakesItsPlaceBehindTheIoManager) {
    EXPECT_STREQ(rsc.GetName(), "VREK Resource Manager");
    SList* layer = host.Kernel()->GetLayerList(KERNEL_LAYER_IO);
    EXPECT_EQ(layer->GetHead(), &io);
    EXPECT_EQ(layer->GetTail(), &rsc);
    EXPECT_EQ(rsc.GetLayerCount(), 16);
    EXPECT_EQ(GetRscMan(), &rsc);
    // No engine type was installed by this test program: only the test type is known.
    ASSERT_EQ(SRscManProbe(rsc).Types().size(), 1u);
    EXPECT_EQ(SRscManProbe(rsc).Types()[0].GetTag(), TestRsc::kTag);
}

TEST(SRscManInit, EngineTypesInstalledBeforeInitAreRegisteredInOrder) {
    SetEngineRscCreate(kRscTagSound, rsctest::CreateTestRsc);
    SetEngineRscCreate(kRscTagImage, rsctest::CreateTestRsc);
    EXPECT_EQ(GetEngineRscCreate(kRscTagModel), nullptr);
    {
        SRscMan man;
        man.HandleInit(0);
        ASSERT_EQ(SRscManProbe(man).Types().size(), 2u);
        EXPECT_EQ(SRscManProbe(man).Types()[0].GetTag(), kRscTagImage);
        EXPECT_EQ(SRscManProbe(man).Types()[1].GetTag(), kRscTagSound);
        // Not installed: the tag stays unknown rather than creating nothing silently.
        EXPECT_EQ(man.Create(0, kRscTagModel, "\\m", 0, 0, 0, 0), nullptr);
        SRsc* image = man.Create(0, kRscTagImage, "\\i", 0, 0, 0, 0);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(man.Front(), image);
        delete image;
        EXPECT_EQ(man.PendingCount(), 0);
        // A tag registered twice keeps both entries; the first one creates.
        man.RegisterType(kRscTagImage, nullptr);
        EXPECT_EQ(SRscManProbe(man).Types().size(), 3u);
        SRsc* first = man.Create(0, kRscTagImage, "\\j", 0, 0, 0, 0);
        EXPECT_NE(first, nullptr);
        delete first;
    }
    EXPECT_EQ(GetRscMan(), nullptr);
    SetEngineRscCreate(kRscTagSound, nullptr);
    SetEngineRscCreate(kRscTagImage, nullptr);
}

TEST_F(SRscManTest, ListLoadsOverSuccessiveFramesOneStartAFrame) {
    StartList(1);
    ASSERT_NE(g_a, nullptr);
    ASSERT_NE(g_b, nullptr);
    ASSERT_NE(g_c, nullptr);
    for (SRsc* r : {g_a, g_b, g_c}) {
        EXPECT_EQ(r->GetState(), RSC_QUEUED);
        EXPECT_EQ(r->GetGroup(), 1u);
    }
    EXPECT_EQ(rsc.PendingCount(), 3);
    EXPECT_EQ(rsc.Front(), g_a);
    EXPECT_FALSE(rsc.WaitAll(false));

    // Per frame: BEGIN of the I/O manager, then END of the resource manager (loaders,
    // then one start). Each file takes two I/O frames (start, completion).
    const int32_t expected[][3] = {
        {RSC_LOADING, RSC_QUEUED, RSC_QUEUED}, // a started, its read queued
        {RSC_LOADING, RSC_QUEUED, RSC_QUEUED}, // a's read started; a not running before now
        {RSC_LOADED, RSC_LOADING, RSC_QUEUED}, // a's read done: loaded, leaves, b starts
        {RSC_LOADED, RSC_LOADING, RSC_QUEUED}, {RSC_LOADED, RSC_LOADED, RSC_LOADING},
        {RSC_LOADED, RSC_LOADED, RSC_LOADING}, {RSC_LOADED, RSC_LOADED, RSC_LOADED},
    };
    int frame = 0;
    for (const auto& states : expected) {
        Frame();
        ++frame;
        EXPECT_EQ(g_a->GetState(), states[0]) << "frame " << frame;
        EXPECT_EQ(g_b->GetState(), states[1]) << "frame " << frame;
        EXPECT_EQ(g_c->GetState(), states[2]) << "frame " << frame;
    }
    EXPECT_TRUE(rsc.WaitAll(false));
    EXPECT_EQ(T(g_c)->text, "OK c");
    EXPECT_EQ(rsc.LayerChildCount(1), 3);
    // Loaded resources keep receiving MAIN (their loader does nothing more).
    int mains = T(g_a)->mains;
    Frame();
    EXPECT_EQ(T(g_a)->mains, mains + 1);
}

TEST_F(SRscManTest, BlockingWaitLoadsEverythingInsideTheCall) {
    StartList(0);
    EXPECT_TRUE(rsc.WaitAll(true));
    for (SRsc* r : {g_a, g_b, g_c})
        EXPECT_EQ(r->GetState(), RSC_LOADED);
    EXPECT_EQ(rsc.PendingCount(), 0);
    EXPECT_EQ(io.GetAsync(), 1u); // the mode is restored
}

TEST_F(SRscManTest, ListLoadsFromAMountedCacheArchive) {
    {
        SCacheArchive writer;
        ASSERT_EQ(writer.Init(1 << 16, 0), 0);
        writer.SetCompression(1, 0, 1.0f);
        ASSERT_EQ(writer.Add("\\list\\a.txt", "OK from the archive a", 21), 0);
        ASSERT_EQ(writer.Add("\\list\\b.txt", "OK from the archive b", 21), 0);
        ASSERT_EQ(writer.Add("\\list\\c.txt", "OK from the archive c", 21), 0);
        ASSERT_TRUE(dir.WriteFile("Data/Root/cache/keep", ""));
        ASSERT_EQ(writer.Save(dir.File("Data/Root/cache/common").c_str()), 0);
    }
    ASSERT_EQ(io.MountCache("\\cache\\common"), 0);
    io.SetCacheMode(2, 0, 0, 0);
    rsc.SetupGroup(0, nullptr, 0);
    rsc.CreateFromTable(0, kList, -1);
    for (int i = 0; i < 20 && !rsc.WaitAll(false); ++i)
        Frame();
    EXPECT_TRUE(rsc.WaitAll(false));
    EXPECT_EQ(T(g_a)->text, "OK from the archive a");
    EXPECT_EQ(T(g_c)->text, "OK from the archive c");
}

TEST_F(SRscManTest, BadFilesFailTheirResourceAndTheQueueGoesOn) {
    Put("bad/truncated.txt", "O");
    Put("bad/large.txt", "OK but longer than the buffer");
    Put("bad/fine.txt", "OK fine");
    TestRsc* missing = Make("\\bad\\missing");
    TestRsc* truncated = Make("\\bad\\truncated");
    TestRsc* large = Make("\\bad\\large", 0, 8); // an 8-byte destination
    TestRsc* fine = Make("\\bad\\fine");
    for (int i = 0; i < 40 && !rsc.WaitAll(false); ++i)
        Frame();
    EXPECT_TRUE(rsc.WaitAll(false));
    EXPECT_EQ(missing->GetState(), RSC_FAILED);
    EXPECT_EQ(missing->file.GetState(), FILE_FAILED);
    EXPECT_EQ(truncated->GetState(), RSC_FAILED);
    EXPECT_EQ(large->GetState(), RSC_FAILED);
    EXPECT_EQ(large->file.GetState(), FILE_FAILED);
    EXPECT_EQ(io.GetLastError(), -2);
    EXPECT_EQ(fine->GetState(), RSC_LOADED);
    EXPECT_TRUE(Logged("resource open error"));

    // The same inside a blocking wait: it returns.
    TestRsc* again = Make("\\bad\\missing");
    TestRsc* after = Make("\\bad\\fine");
    EXPECT_TRUE(rsc.WaitAll(true));
    EXPECT_EQ(again->GetState(), RSC_FAILED);
    EXPECT_EQ(after->GetState(), RSC_LOADED);
}

TEST_F(SRscManTest, UnregisteredTagLeavesANullSlotAndLaterRowsAreCreated) {
    g_u = reinterpret_cast<SRsc*>(uintptr_t(1));
    Log().clear();
    rsc.CreateFromTable(0, kListWithUnknownTag, -1);
    EXPECT_EQ(g_u, nullptr);
    ASSERT_NE(g_a, nullptr);
    ASSERT_NE(g_c, nullptr);
    EXPECT_EQ(rsc.PendingCount(), 2);
    EXPECT_TRUE(Logged("Vrek/Resource/SRscMan(132) : resoruce type error"));
    SRsc* a = g_a;
    SRsc* c = g_c;
    // A list holding only its end row creates nothing; a count stops early.
    rsc.CreateFromTable(0, kEmptyList, -1);
    EXPECT_EQ(rsc.PendingCount(), 2);
    rsc.CreateFromTable(0, kList, 1);
    EXPECT_EQ(rsc.PendingCount(), 3);
    EXPECT_NE(g_a, a);
    rsc.SetupGroup(0, nullptr, 0);
    // Cancelled before they started: nobody owns them but the test.
    for (SRsc* r : {a, c, g_a})
        delete r;
}

TEST_F(SRscManTest, SetupGroupCancelsEveryQueuedRequestAndKillsItsGroup) {
    Put("g/started.txt", "OK");
    Put("g/other.txt", "OK");
    TestRsc* started = Make("\\g\\started", 2);
    rsc.WaitAll(true);
    ASSERT_EQ(started->GetState(), RSC_LOADED);
    TestRsc* keep = Make("\\g\\other", 3);
    rsc.WaitAll(true);
    TestRsc* queued = Make("\\g\\other", 1);
    TestRsc* queued2 = Make("\\g\\other", 1);
    rsc.SetupGroup(2, nullptr, 0);
    EXPECT_EQ(rsc.PendingCount(), 0);
    EXPECT_EQ(queued->GetState(), RSC_IDLE);
    EXPECT_EQ(queued2->GetState(), RSC_IDLE);
    EXPECT_EQ(started->GetState(), RSC_IDLE); // killed
    EXPECT_EQ(keep->GetState(), RSC_LOADED);  // another group stays
    Frame(5);
    EXPECT_EQ(queued->GetState(), RSC_IDLE); // never loads
    EXPECT_EQ(queued->inits, 0);
    EXPECT_EQ(rsc.LayerChildCount(2), 0); // disposed and deleted
    EXPECT_EQ(rsc.LayerChildCount(3), 1);
    delete queued;
    delete queued2;
}

// A list slot never outlives its resource: a killed group empties the slots of its rows,
// and a slot two rows share follows the later row, which is the one it holds.
TEST_F(SRscManTest, ADestroyedResourceEmptiesTheListSlotStillHoldingIt) {
    static SRsc* shared = nullptr;
    static const SRscEntry kShared[] = {
        {&shared, TestRsc::kTag, "\\list\\a"},
        {&shared, TestRsc::kTag, "\\list\\b"},
        {},
    };
    StartList(4);
    rsc.CreateFromTable(5, kShared, -1);
    rsc.WaitAll(true);
    ASSERT_TRUE(g_a && g_b && g_c);
    ASSERT_EQ(std::string(shared->GetName()), "\\list\\b");
    rsc.SetupGroup(4, nullptr, 0);
    Frame(5);
    EXPECT_EQ(rsc.LayerChildCount(4), 0);
    EXPECT_EQ(g_a, nullptr);
    EXPECT_EQ(g_b, nullptr);
    EXPECT_EQ(g_c, nullptr);
    EXPECT_NE(shared, nullptr) << "the shared slot holds the later row, which lives on";
    rsc.SetupGroup(5, nullptr, 0);
    Frame(5);
    EXPECT_EQ(shared, nullptr);
}

TEST_F(SRscManTest, FindByTypeFindsStartedResourcesOnly) {
    Put("f/a.txt", "OK");
    TestRsc* a = Make("\\f\\a");
    EXPECT_EQ(rsc.FindByType(TestRsc::kTag, "\\f\\a"), nullptr); // only queued
    rsc.WaitAll(true);
    EXPECT_EQ(rsc.FindByType(TestRsc::kTag, "\\f\\a"), a);
    EXPECT_EQ(rsc.FindByType(RscTag("IMG"), "\\f\\a"), nullptr);
    EXPECT_EQ(rsc.FindByType(TestRsc::kTag, "\\f\\b"), nullptr);
}

// A loader that never ends and reads nothing.
class HangingRsc : public SRsc {
public:
    void HandleInit(int32_t) override { SetResult(0); }
};

TEST_F(SRscManTest, BlockingWaitDoesNotHangOnALoaderThatNeverEnds) {
    rsc.RegisterType(RscTag("HNG"),
                     [] { return static_cast<SRsc*>(new (std::nothrow) HangingRsc); });
    Put("h/after.txt", "OK");
    SRsc* hung = rsc.Create(0, RscTag("HNG"), "\\h\\hung", 0, 0, 0, 0);
    TestRsc* after = Make("\\h\\after");
    EXPECT_TRUE(rsc.WaitAll(true));
    EXPECT_EQ(hung->GetState(), RSC_FAILED);
    EXPECT_EQ(after->GetState(), RSC_LOADED);
}

// Frame by frame, a load that neither ends nor fails keeps the queue; at the bound its
// name is traced once, and it goes on loading.
TEST_F(SRscManTest, ALoadStillRunningAfterTheBoundIsTracedByName) {
    rsc.RegisterType(RscTag("HNG"),
                     [] { return static_cast<SRsc*>(new (std::nothrow) HangingRsc); });
    SRsc* hung = rsc.Create(0, RscTag("HNG"), "\\h\\stalled", 0, 0, 0, 0);
    Put("h/next.txt", "OK");
    TestRsc* next = Make("\\h\\next");
    const auto traced = [] {
        return std::string(DebugTraceBuffer()).find("\\h\\stalled") != std::string::npos;
    };
    for (int32_t f = 0; f < SRscMan::kLoadTraceFrames - 5; ++f)
        Frame();
    EXPECT_FALSE(traced());
    for (int32_t f = 0; f < 10; ++f)
        Frame();
    EXPECT_TRUE(traced());
    EXPECT_NE(std::string(DebugTraceBuffer()).find("resource still loading"), std::string::npos);
    EXPECT_EQ(hung->GetState(), RSC_LOADING);
    EXPECT_EQ(next->GetState(), RSC_QUEUED);
    // A resource that never started is no process of the manager's yet: let the queue
    // drain so that both end as its children.
    EXPECT_TRUE(rsc.WaitAll(true));
    EXPECT_EQ(next->GetState(), RSC_LOADED);
}

TEST(ResourceBuffer, AlignsItsBaseAndRefusesOverflow) {
    alignas(32) static char memory[256];
    ResourceBuffer arena;
    EXPECT_EQ(arena.Alloc(1), nullptr); // no memory: silently nothing
    arena.Init(memory + 0x10, 100);
    EXPECT_EQ(arena.GetBase(), memory + 32);
    EXPECT_EQ(arena.GetCapacity(), 84);
    EXPECT_EQ(arena.Alloc(1), memory + 32);
    EXPECT_EQ(arena.Alloc(33), nullptr); // 32 + 64 > 84
    EXPECT_EQ(arena.Alloc(32), memory + 64);
    EXPECT_EQ(arena.Alloc(1), nullptr); // 64 + 32 > 84
    EXPECT_EQ(arena.Alloc(-1), nullptr);
    arena.Reset();
    EXPECT_EQ(arena.Alloc(64), memory + 32);
    arena.Init(memory, 64);
    EXPECT_EQ(arena.GetCapacity(), 64);
    EXPECT_EQ(arena.Alloc(64), memory);
}

TEST(SRscEntry, RowsKeepTheirWordsAndTheEndRow) {
    SRsc* slot = nullptr;
    SRscEntry row(&slot, RscTag("MDL"), "\\m", 0x10000, 2, 3, 4);
    EXPECT_EQ(row.slot, &slot);
    EXPECT_EQ(row.tag, 0x4D444Cu);
    EXPECT_STREQ(row.name, "\\m");
    EXPECT_EQ(row.p1, 0x10000u);
    EXPECT_EQ(row.p4, 4u);
    row.InitEnd(0);
    EXPECT_EQ(row.slot, nullptr);
}

} // namespace
