/*
 * Follows a resource through its life: creation, queueing, loading, failure, a repeated request,
 * and removal by kill, destruction or release. The first three tests need no manager and pin the
 * error texts, the type tags and a resource standing alone. The fixture tests write data files
 * with Put, create resources through the manager, and let WaitAll(true) finish the queue. State,
 * pending count and live instance count are compared before and after that step, so the order of
 * calls within a test matters.
 */
#include "Vrek/Resource/SRsc.h"

#include "tests/Vrek/Resource/RscTestFixture.h"
#include "tests/Vrek/Resource/SRscProbe.h"

#include <memory>

using iotest::Log;
using rsctest::RscFixture;
using rsctest::TestRsc;

namespace {

TEST(SRscText, CodesOfTheResourceModule) {
    EXPECT_STREQ(SRscText(0), "VREK Resource Manager");
    EXPECT_STREQ(SRscText(-1), "resource open error");
    EXPECT_STREQ(SRscText(-2), "resource initilize error");
    EXPECT_STREQ(SRscText(-3), "resource busy error");
    EXPECT_STREQ(SRscText(-4), "resoruce type error");
    // Codes outside 0 to -4 give null on either side, not a default text.
    EXPECT_EQ(SRscText(1), nullptr);
    EXPECT_EQ(SRscText(-5), nullptr);
}

TEST(SRscTag, ThreeLettersBigEndian) {
    // The first letter lands in the highest used byte: 'I' 0x49, 'M' 0x4D, 'G' 0x47 make 0x494D47,
    // and the top byte stays zero.
    EXPECT_EQ(RscTag("IMG"), 0x494D47u);
    EXPECT_EQ(RscTag("MDL"), 0x4D444Cu);
    EXPECT_EQ(RscTag("SND"), 0x534E44u);
    EXPECT_EQ(RscTag("HGA"), 0x484741u);
}

TEST(SRscAlone, FreshResourceAndItsFields) {
    TestRsc r;
    EXPECT_EQ(r.GetState(), RSC_IDLE);
    EXPECT_EQ(r.GetGroup(), 0u);
    EXPECT_EQ(SRscProbe(r).GetAllocated(), 0u);
    r.SetGroup(17);
    // Group numbers are reduced to the range 0 to 15, so 17 becomes 1.
    EXPECT_EQ(r.GetGroup(), 1u);
    // No manager: nothing to queue on, nothing to allocate from.
    EXPECT_EQ(r.Request(1, 2, 3, 4), -1);
    EXPECT_EQ(r.GetState(), RSC_IDLE);
    EXPECT_EQ(r.AllocMem(10), nullptr);
}

using SRscTest = RscFixture;

TEST_F(SRscTest, SecondRequestIsRefusedWithoutHarmingTheResource) {
    Put("res/one.txt", "OK one");
    TestRsc* r = Make("\\res\\one", 0, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetState(), RSC_QUEUED);
    EXPECT_EQ(rsc.Front(), r);
    Log().clear();
    EXPECT_EQ(r->Request(9, 9, 9, 9), -1);
    EXPECT_EQ(r->GetState(), RSC_QUEUED); // still queued, still loads
    // The refusal comes before the parameters are stored: the nines never replace the zeros given
    // at creation.
    EXPECT_EQ(r->GetParam(0), 0u);
    EXPECT_TRUE(Logged("Vrek/Resource/SRsc(26) : resource open error"));
    EXPECT_EQ(rsc.PendingCount(), 1);
    rsc.WaitAll(true);
    ASSERT_EQ(r->GetState(), RSC_LOADED);
    EXPECT_EQ(r->Request(0, 0, 0, 0), -1);
    EXPECT_EQ(r->GetState(), RSC_LOADED);
    EXPECT_EQ(r->text, "OK one");
    EXPECT_EQ(rsc.PendingCount(), 0);
}

TEST_F(SRscTest, FailedResourceMayBeRequestedAgain) {
    // The file does not exist yet, so the first load must fail; it is written only before the
    // second request.
    TestRsc* r = Make("\\res\\late");
    rsc.WaitAll(true);
    ASSERT_EQ(r->GetState(), RSC_FAILED);
    Put("res/late.txt", "OK at last");
    EXPECT_EQ(r->Request(0, 0, 0, 0), 0);
    EXPECT_EQ(r->GetState(), RSC_QUEUED);
    rsc.WaitAll(true);
    EXPECT_EQ(r->GetState(), RSC_LOADED);
    EXPECT_EQ(r->inits, 2); // its loader ran again in place
    EXPECT_EQ(r->GetParent(), &rsc);
    EXPECT_EQ(r->text, "OK at last");
}

TEST_F(SRscTest, ParametersAndGroupOfAStartedResource) {
    Put("p.txt", "OK");
    SRsc* r = rsc.Create(2, TestRsc::kTag, "\\p", 7, 8, 9, 10);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetParam(1), 8u);
    EXPECT_EQ(r->GetParam(3), 10u);
    EXPECT_EQ(r->GetParam(4), 0u);
    EXPECT_EQ(r->GetParam(-1), 0u);
    rsc.WaitAll(true);
    EXPECT_EQ(r->GetLayer(), 2u);
    // 21 is reduced to 5. The resource has already been started, so the change also moves it from
    // layer 2 to layer 5, as the child counts show.
    r->SetGroup(5 + 16);
    EXPECT_EQ(r->GetGroup(), 5u);
    EXPECT_EQ(r->GetLayer(), 5u);
    EXPECT_EQ(rsc.LayerChildCount(5), 1);
    EXPECT_EQ(rsc.LayerChildCount(2), 0);
}

TEST_F(SRscTest, ArenaMemoryInThirtyTwoByteSteps) {
    alignas(32) static char arena[256];
    rsc.SetupGroup(3, arena, sizeof arena);
    TestRsc r;
    r.SetGroup(3);
    // A request for 1 byte takes a whole step of 32, which is why the next block starts at arena +
    // 32.
    EXPECT_EQ(r.AllocMem(1), arena);
    EXPECT_EQ(SRscProbe(r).GetAllocated(), 32u);
    EXPECT_EQ(r.AllocMem(64), arena + 32);
    EXPECT_EQ(SRscProbe(r).GetAllocated(), 96u);
    // The argument is the total wanted, not an addition: 200 rounds up to seven steps of 32.
    r.ReallocMem(200); // 224 in all: 128 more
    EXPECT_EQ(SRscProbe(r).GetAllocated(), 224u);
    r.ReallocMem(10); // less than held: nothing handed back
    EXPECT_EQ(SRscProbe(r).GetAllocated(), 224u);
    Log().clear();
    EXPECT_EQ(r.AllocMem(64), nullptr); // 32 bytes left
    EXPECT_TRUE(Logged("Vrek/Headers/SRscMan(107) : resouce buffer overflow"));
    // A failed allocation is not added to the amount held.
    EXPECT_EQ(SRscProbe(r).GetAllocated(), 224u);
    // A group without memory gives nothing, silently.
    TestRsc other;
    other.SetGroup(4);
    Log().clear();
    EXPECT_EQ(other.AllocMem(1), nullptr);
    EXPECT_TRUE(Log().empty());
}

TEST_F(SRscTest, KilledResourceIsIdleAtOnceAndDeletedLater) {
    Put("k.txt", "OK");
    int before = TestRsc::live;
    TestRsc* r = Make("\\k");
    rsc.WaitAll(true);
    ASSERT_EQ(r->GetState(), RSC_LOADED);
    r->Kill(0);
    // The state changes at once while the object still exists, so r may be read until the frames
    // below have run, but not after them.
    EXPECT_EQ(r->GetState(), RSC_IDLE);
    // Killed: it can no longer be requested, it is about to go.
    EXPECT_EQ(r->Request(0, 0, 0, 0), -1);
    EXPECT_EQ(rsc.PendingCount(), 0);
    Frame(2);
    EXPECT_EQ(TestRsc::live, before);
}

TEST_F(SRscTest, DestroyedOrReleasedWhileQueuedLeavesTheQueue) {
    auto r = std::make_unique<TestRsc>();
    r->SetName("\\never");
    ASSERT_EQ(r->Request(0, 0, 0, 0), 0);
    EXPECT_EQ(rsc.PendingCount(), 1);
    // The destructor has to take the resource out of the queue, or the manager would later start a
    // deleted object.
    r.reset();
    EXPECT_EQ(rsc.PendingCount(), 0);

    // Released before it was ever started: not in the tree, so it goes at once.
    int before = TestRsc::live;
    TestRsc* q = Make("\\released");
    EXPECT_EQ(rsc.PendingCount(), 1);
    EXPECT_EQ(TestRsc::live, before + 1);
    // No frame is needed here, unlike after Kill on a loaded resource; q is dangling once this
    // returns.
    q->Release();
    EXPECT_EQ(rsc.PendingCount(), 0);
    EXPECT_EQ(TestRsc::live, before);
}

} // namespace
