/*
 * Runs the wave generator update by update over small wave files built in code, and checks which
 * steps start and which enemies appear, when and where. TypedFile builds a file, Link makes it
 * usable, and Start takes one of its entry lists; each Update then advances the list and the
 * running spawners. Results are read from the enemies in Spawned and through the probe. Enemies
 * stay until a test removes them, so their counts add up over the updates.
 */
#include "Game/Stage/EnemyGen.h"

#include "Game/Core/RandUnit.h"
#include "Game/Stage/EnemySpawner.h"
#include "tests/Game/Stage/EnemyGenProbe.h"
#include "tests/Game/Stage/WaveFixture.h"

#include <string>

using wavetest::WaveFixture;

namespace {

// The debug sink is a plain function with nowhere to keep text, so it appends to this global.
// Tests clear it before the call whose output they compare.
std::string g_log;
void Capture(const char* text) {
    g_log += text;
}

// A file of one definition per type (definition i is type i), no commands, no fire.
ZrFile TypedFile(std::vector<std::vector<ZrSpawn>> groups,
                 std::vector<std::vector<ZrStep>> entries) {
    ZrFile f;
    // Types 0 to 14 are added in order, so the second number of a spawn, a definition index, is
    // also the type by which the tests recognise the enemy.
    for (int32_t t = 0; t < 15; ++t) {
        ZrDef d;
        d.type = t;
        f.zdef.push_back(d);
    }
    f.groups = std::move(groups);
    f.entries = std::move(entries);
    return f;
}

} // namespace

TEST_F(WaveFixture, StepsFollowTheirDelaysAndTheClearScreenWait) {
    // A: one spawn; B: two, the second 9 ticks after its start; C: two, 49 apart.
    ZakoRsc& file = Link(
        TypedFile({{{1, 0, 0, 0}}, {{1, 1, 0, 0}, {10, 1, 0, 0}}, {{1, 2, 0, 0}, {50, 2, 0, 0}}},
                  {{{0, 60}, {1, kZrWaitClear}, {2, 30}}}));
    g_log.clear();
    SetDebugPrintfSink(Capture);
    m_gen.Start(file.GetEntryList(0));
    EXPECT_EQ(g_log, "EnemyGen Initialized\n");

    // What each update starts and spawns, by update number.
    std::vector<int32_t> steps, spawned;
    for (int32_t u = 1; u <= 160; ++u) {
        // Layer 2 is emptied here while B still has a spawn due at 70. That spawn fills the layer
        // again, so the wait holds until the clear at 101.
        if (u == 66) ClearLayerTwo(); // B is still running: the wait goes on
        if (u == 101) ClearLayerTwo();
        m_gen.Update();
        steps.push_back(EnemyGenProbe(m_gen).Steps());
        spawned.push_back(static_cast<int32_t>(Spawned().size()));
        if (u == 70) {
            EXPECT_EQ(EnemyGenProbe(m_gen).SpawnerCount(), 0)
                << "B ends in the tick of its last spawn";
        }
    }
    // Updates are numbered from 1 and the vectors from 0.
    auto stepsAt = [&](int32_t u) { return steps[static_cast<size_t>(u - 1)]; };
    auto aliveAt = [&](int32_t u) { return spawned[static_cast<size_t>(u - 1)]; };
    EXPECT_EQ(stepsAt(1), 1);
    EXPECT_EQ(aliveAt(1), 1);
    EXPECT_EQ(stepsAt(60), 1);
    EXPECT_EQ(stepsAt(61), 2) << "B 60 frames after A";
    EXPECT_EQ(aliveAt(61), 2);
    EXPECT_EQ(aliveAt(70), 1) << "B's second spawn 9 frames later, after the clear at 66";
    EXPECT_EQ(stepsAt(100), 2) << "layer 2 not empty";
    EXPECT_EQ(stepsAt(101), 3) << "C in the first update with a clear screen";
    EXPECT_EQ(aliveAt(101), 1);
    EXPECT_EQ(stepsAt(130), 3);
    EXPECT_EQ(stepsAt(131), 4) << "the terminator 30 frames after C";
    // The count of 4 includes the terminator: A, B, C and the end of the list.
    EXPECT_TRUE(EnemyGenProbe(m_gen).IsEnded());
    EXPECT_EQ(aliveAt(149), 1);
    // C started at 101 and its second spawn has frame 50, so it comes 49 updates later, at 150.
    EXPECT_EQ(aliveAt(150), 2) << "C's spawner runs on after the end";
    EXPECT_EQ(EnemyGenProbe(m_gen).SpawnerCount(), 0);
    EXPECT_EQ(Spawned().back()->GetDef()->Type(), 2);
}

TEST_F(WaveFixture, EntriesSpawnAtTheirFramesInFileOrder) {
    ZakoRsc& file =
        Link(TypedFile({{{0, 0, 0, 0}, {1, 1, 0, 0}, {30, 2, 0, 0}, {30, 3, 0, 0}}}, {{{0, 5}}}));
    m_gen.Start(file.GetEntryList(0));
    std::vector<size_t> alive;
    for (int32_t u = 1; u <= 31; ++u) {
        m_gen.Update();
        alive.push_back(Spawned().size());
    }
    EXPECT_EQ(alive[0], 2u) << "frames 0 and 1 spawn as their step starts";
    EXPECT_EQ(alive[28], 2u);
    EXPECT_EQ(alive[29], 4u) << "frame 30 spawns 29 frames later";
    // The first two share an update, as do the last two, so this also checks that entries due
    // together keep their file order.
    const std::vector<Zako*> z = Spawned();
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(z[static_cast<size_t>(i)]->GetDef()->Type(), i);
    EXPECT_TRUE(EnemyGenProbe(m_gen).IsEnded()) << "a list of one step ends in its first update";
}

TEST_F(WaveFixture, PlacementsAndMargins) {
    struct Case {
        int32_t type, x, y;
        int32_t wantX, wantY; // pixels
    };
    // An edge places the enemy its extent outside the field of 240 by 320, cut to whole pixels:
    // 240 + 19.5 = 259.5 gives 259, and 320 + 34.5 gives 354. The file's y points up and the
    // position's down, so the top edge and an explicit 500 come out negative.
    const Case cases[] = {
        {0, kZrLeftEdge, kZrTopEdge, -259, -354}, // half-extents 19.5 x 34.5
        {0, kZrRightEdge, kZrBottomEdge, 259, 354},
        {4, kZrLeftEdge, kZrTopEdge, -305, -433},   // 65.949 x 113.297
        {2, kZrLeftEdge, kZrTopEdge, -275, -355},   // square margins: the larger extent
        {3, kZrRightEdge, kZrBottomEdge, 278, 358}, // 38.08 > 28.56
        {5, kZrLeftEdge, kZrTopEdge, -326, -406},
        {6, kZrRightEdge, kZrTopEdge, 326, -406},
        {9, kZrLeftEdge, kZrTopEdge, -348, -660}, // 340 below and above
        {9, 0, kZrBottomEdge, 0, 660},
        {11, kZrRightEdge, kZrTopEdge, 301, -384}, // 64
        {11, 10, kZrBottomEdge, 10, 384},
        {9, 0, 500, 0, -500}, // an explicit y is only negated, never pushed further
        {11, 0, -900, 0, 900},
        {7, -259, -100, -259, 100}, // plain positions, negative ones included
    };
    for (const Case& c : cases) {
        ZakoRsc& file = Link(TypedFile({{{0, c.type, c.x, c.y}}}, {{{0, 5}}}));
        m_gen.Start(file.GetEntryList(0));
        m_gen.Update();
        const std::vector<Zako*> z = Spawned();
        ASSERT_EQ(z.size(), 1u) << c.type;
        // Positions are fixed-point with 256 units to a pixel, so 259 is stored as 66304; f holds
        // the same place in pixels as a float.
        EXPECT_EQ(z[0]->GetSpawn().x, c.wantX * 256) << c.type << " " << c.x;
        EXPECT_EQ(z[0]->GetSpawn().y, c.wantY * 256) << c.type << " " << c.y;
        EXPECT_EQ(z[0]->GetSpawn().z, 0);
        EXPECT_EQ(z[0]->GetSpawn().f.y, static_cast<float>(c.wantY));
        // The next case expects exactly one enemy, so this one has to go first.
        ClearLayerTwo();
    }
}

TEST_F(WaveFixture, RandomPlacementsDrawOnceAnAxis) {
    ZakoRsc& file = Link(TypedFile(
        {{{0, 0, kZrRandomX, kZrTopEdge}, {0, 1, 30, kZrRandomY}, {0, 2, kZrRandomX, kZrRandomY}}},
        {{{0, 5}}}));
    // The same seed is set again below to replay the draws. Equal end states then show that the
    // spawns made exactly seven.
    Srand(7);
    m_gen.Start(file.GetEntryList(0));
    m_gen.Update();
    const uint32_t after = RandState();
    // Each enemy's start then draws once more for the player it targets.
    Srand(7);
    // Four axis draws and three target draws, in spawn order: r[0] and r[1] for the first enemy,
    // r[2] and r[3] for the second, r[4] to r[6] for the third.
    float r[7];
    for (float& v : r)
        v = RandUnit();
    EXPECT_EQ(RandState(), after) << "a draw an axis and one an enemy";
    const std::vector<Zako*> z = Spawned();
    ASSERT_EQ(z.size(), 3u);
    // The pixel is cut to a whole number before the scaling: u = 0.25 gives -120 and so -30720.
    // Unlike a y from the file, a random y is not negated.
    auto across = [](float u) { return static_cast<int32_t>(-240.0f + u * 480.0f) * 256; };
    auto down = [](float u) { return static_cast<int32_t>(-320.0f + u * 640.0f) * 256; };
    EXPECT_EQ(z[0]->GetSpawn().x, across(r[0]));
    EXPECT_EQ(z[1]->GetSpawn().y, down(r[2]));
    EXPECT_EQ(z[2]->GetSpawn().x, across(r[4]));
    EXPECT_EQ(z[2]->GetSpawn().y, down(r[5]));
}

TEST_F(WaveFixture, StopFreezesTheSpawners) {
    ZakoRsc& file = Link(TypedFile({{{1, 0, 0, 0}, {10, 0, 0, 0}, {20, 0, 0, 0}}, {{1, 1, 0, 0}}},
                                   {{{0, 15}, {1, -1}}}));
    m_gen.Start(file.GetEntryList(0));
    // Twelve updates cover the spawns at frames 1 and 10. The one at 20 and the second step, due
    // at update 16, are pending when Stop comes.
    for (int32_t u = 0; u < 12; ++u)
        m_gen.Update();
    ASSERT_EQ(Spawned().size(), 2u);
    g_log.clear();
    SetDebugPrintfSink(Capture);
    m_gen.Stop();
    EXPECT_EQ(g_log, "EnemyGen stoped!!!\n");
    for (int32_t u = 0; u < 40; ++u)
        m_gen.Update();
    EXPECT_EQ(Spawned().size(), 2u) << "no further spawns, no further steps";
    EXPECT_EQ(EnemyGenProbe(m_gen).Steps(), 1);
    EXPECT_EQ(EnemyGenProbe(m_gen).SpawnerCount(), 1) << "frozen, not deleted";
    EXPECT_TRUE(EnemyGenProbe(m_gen).IsStopped());

    // A new start deletes the frozen spawner; the spawned enemies are not touched.
    m_gen.Start(ZakoRsc::EmptyEntryList());
    EXPECT_EQ(EnemyGenProbe(m_gen).SpawnerCount(), 0);
    // The deleted spawner went back to its pool, which is whole again.
    EXPECT_EQ(EnemySpawnerPool()->FreeCount(), EnemyGen::EnemySpawnerCapacity);
    m_gen.Update();
    EXPECT_TRUE(EnemyGenProbe(m_gen).IsEnded()) << "the built-in empty list ends at once";
    // Start sets the count back, and the terminator alone brings it to 1.
    EXPECT_EQ(EnemyGenProbe(m_gen).Steps(), 1);
    EXPECT_EQ(Spawned().size(), 2u);
}

TEST_F(WaveFixture, FullPoolsSkipOnlyWhatTheyCannotHold) {
    ZakoRsc& file = Link(TypedFile({{{1, 0, 0, 0}, {2, 1, 0, 0}, {3, 2, 0, 0}, {4, 3, 0, 0}}},
                                   {{{0, 10}}, {{0, 1}, {0, 1}}}));
    // Two enemies fill the pool, so the entry of type 2 is lost in the third update. It is not
    // tried again once a place is free: the fourth update brings type 3.
    ASSERT_EQ(ZakoPool()->Resize(2), 0);
    m_gen.Start(file.GetEntryList(0));
    for (int32_t u = 0; u < 3; ++u)
        m_gen.Update();
    std::vector<Zako*> z = Spawned();
    ASSERT_EQ(z.size(), 2u) << "the third entry found the pool full";
    z[0]->Dispose();
    m_gen.Update();
    z = Spawned();
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0]->GetDef()->Type(), 1);
    EXPECT_EQ(z[1]->GetDef()->Type(), 3) << "the next entry spawns normally";

    // With no spawner free a step starts nothing, and its code still applies.
    ClearLayerTwo();
    ASSERT_EQ(EnemySpawnerPool()->Resize(0), 0);
    m_gen.Start(file.GetEntryList(1));
    m_gen.Update();
    m_gen.Update();
    // The second step starts one update after the first, as its code of 1 says, although neither
    // got a spawner.
    EXPECT_EQ(EnemyGenProbe(m_gen).Steps(), 2);
    EXPECT_EQ(EnemyGenProbe(m_gen).SpawnerCount(), 0);
    EXPECT_EQ(Spawned().size(), 0u);
}

TEST_F(WaveFixture, CreateZakoAndKillAllZako) {
    ZakoRsc& file = Link(TypedFile({{{0, 4, 0, 0}}}, {{{0, 5}}}));
    const ZakoDef* def = file.GetEntryList(0)->Group()->Def();
    // Fractions are cut toward zero, so -12.75 becomes -12 and not -13, and y keeps its sign,
    // unlike one from a wave file.
    Zako* decoy = EnemyGen::CreateZako(def, -12.75f, 30.5f);
    ASSERT_NE(decoy, nullptr);
    EXPECT_EQ(decoy->GetDef(), def);
    EXPECT_EQ(decoy->GetSpawn().x, -12 * 256);
    EXPECT_EQ(decoy->GetSpawn().y, 30 * 256);
    EXPECT_EQ(decoy->GetParent(), nullptr) << "the caller adds it";
    delete decoy;

    auto* probe = new testhost::LoggingProc(&m_kernel.Log(), "probe");
    ASSERT_EQ(m_host->CreateChild(2, probe, 0), 0);
    // Drops what the probe logged while being added, so that the single entry below can only come
    // from the kill.
    m_kernel.Log().Clear();
    // The probe is no enemy and still gets the event with its argument: the call goes to what
    // layer 2 holds, whatever its type.
    m_gen.KillAllZako(3);
    ASSERT_EQ(m_kernel.Log().Entries().size(), 1u);
    EXPECT_EQ(m_kernel.Log().Entries()[0].event, 9);
    EXPECT_EQ(m_kernel.Log().Entries()[0].arg, 3);
}
