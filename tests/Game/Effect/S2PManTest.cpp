/*
 * Steps a live effect manager by hand, one END or DRAW at a time, and checks what it leaves
 * behind: pool counts, effect fields, vertices and the draw list. Recording callbacks append a
 * line to one shared log, so a single comparison can prove both which callbacks ran and in what
 * order. The fixture starts a game on a recording device, attaches the manager and runs one frame,
 * because the beams' hook exists only after INIT. END does the moving, ageing and vertex writing;
 * DRAW runs the hooks' draw callbacks and enters finished primitives.
 */
#include "Game/Effect/S2PMan.h"
#include "Game/Core/DrawPackets.h"
#include "Game/Effect/EfxMan.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Game/Effect/S2PManProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the callbacks saw, in order.
std::vector<std::string>& Calls() {
    // Callbacks are plain function pointers and can capture nothing, so the log lives in a static.
    // It outlasts a test, which is why SetUp empties it.
    static std::vector<std::string> calls;
    return calls;
}
void Lifecycle(S2PEffect* e, int32_t phase) {
    // The first number is the phase being delivered, the second the effect's own phase field.
    // Tests set that field as a name tag, so "life 2 1" means phase 2 reached the effect tagged 1.
    Calls().push_back("life " + std::to_string(phase) + " " + std::to_string(e->phase));
}
void Update(S2PEffect* e) {
    Calls().push_back("update " + std::to_string(e->phase));
    ++e->age;
}
void Draw(S2PEffect* e) {
    Calls().push_back("draw " + std::to_string(e->phase));
}
void DestroySelf(S2PEffect* e) {
    Calls().push_back("destroy " + std::to_string(e->phase));
    // The effect is gone once this returns, so the log line has to be written first and the
    // manager must carry on to the next effect without touching this one.
    delete e;
}
void HookFrame(S2PHook* h) {
    // The user pointer serves as a plain number here and is never dereferenced.
    Calls().push_back("hook frame " + std::to_string(reinterpret_cast<uintptr_t>(h->user)));
}
void HookDraw(S2PHook* h) {
    Calls().push_back("hook draw " + std::to_string(reinterpret_cast<uintptr_t>(h->user)));
}

class S2PManTest : public gametest::DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        UseDevice(&dev);
        StartGame();
        Calls().clear();
        man = std::make_unique<S2PMan>();
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, man.get(), 0), 0);
        Frame();                                         // INIT
        ASSERT_EQ(S2PManProbe(*man).Hooks().Count(), 1); // the beams' own hook
    }
    void TearDown() override {
        // The base goes first, while the manager still exists, because the game was handed a bare
        // pointer to it as a child.
        DrawFixture::TearDown();
        man.reset();
    }
    // Calls the END handler directly, so effects advance without a whole game frame and without a
    // DRAW.
    void End(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i)
            man->HandleEnd(0);
    }
    SGpObj_PrimDTQuad& Quads() { return man->BeamQuads(); }
    // Vertex v of quad q of a primitive.
    static const SGpVertexDT& At(const SGpObj_PrimDTQuad& p, int32_t q, int32_t v) {
        // Quads lie back to back, four vertices apiece: vertex 3 of quad 1 is at index 7.
        return SGpObj_PrimIndexedProbe(p).GetVertices()[size_t(q * 4 + v)];
    }

    plat::RecordingDevice dev{640, 480, true};
    std::unique_ptr<S2PMan> man;
};

// Life 8.9 drops to 8 frames: 8 / 4 = 2 hold and 6 fade. The factor is taken from the age before
// it is raised: age 2 gives (8 - 2) / 6 = 1, age 3 gives 5/6. Speed 6 then becomes 5 and alpha 255
// becomes 212.5, cut to 212.
TEST_F(S2PManTest, ABeamHoldsAQuarterOfItsLifeThenFadesOut) {
    int32_t marker = 0;
    const uintptr_t value = reinterpret_cast<uintptr_t>(&marker);
    S2PEffect* beam = man->SpawnBeam(10, 20, 0.0f, 6.0f, 8.9f, value, this);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->life, 8);
    EXPECT_EQ(beam->Params()->ints[0], 2); // hold
    EXPECT_EQ(beam->Params()->ints[1], 6); // fade
    EXPECT_EQ(beam->callerValue, value);   // a whole pointer, beside the block
    const uint8_t blue[3] = {70, 70, 255};
    const uint32_t alphas[8] = {255, 255, 255, 212, 170, 127, 85, 42};
    const float speeds[8] = {6, 6, 6, 5, 4, 3, 2, 1}; // 1, 1, 1, 5/6 ... 1/6 of the start
    float x = 10;
    for (int32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        End();
        ASSERT_EQ(S2PManProbe(*man).Effects().Count(), 1);
        x += speeds[i];
        EXPECT_FLOAT_EQ(beam->position.x, x);
        EXPECT_FLOAT_EQ(beam->position.y, 20.0f);
        EXPECT_EQ(beam->age, i + 1);
        ASSERT_EQ(Quads().GetDrawCount(), 1);
        const uint32_t c = At(Quads(), 0, 0).colour;
        EXPECT_EQ(c >> 24, alphas[i]);
        EXPECT_EQ(c & 0xFFFFFFu, uint32_t(blue[0]) << 16 | uint32_t(blue[1]) << 8 | blue[2]);
    }
    // The eighth END still drew the beam at 1/6; the ninth finds its age equal to its life and
    // removes it undrawn.
    End();
    EXPECT_EQ(S2PManProbe(*man).Effects().Count(), 0);
    EXPECT_EQ(Quads().GetDrawCount(), 0);
}

// Lives of 4, 60 and 120 leave 3, 45 and 90 fade frames. The expected half widths fit a ninth of
// those with the fraction dropped, so the shortest beam has no width at all.
TEST_F(S2PManTest, BeamWidthComesFromTheFadeFrames) {
    struct Case {
        float life;
        float halfWidth;
    };
    for (const Case c : {Case{4, 0.0f}, Case{60, 5.0f}, Case{120, 10.0f}}) {
        SCOPED_TRACE(c.life);
        // Without this the previous case's beam would still be alive and take quad 0, which the
        // checks below read.
        man->KillAll();
        S2PEffect* beam = man->SpawnBeam(0, 0, 0.25f, 0.0f, c.life, 0, nullptr);
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->halfWidth, c.halfWidth);
        End();
        EXPECT_EQ(beam->position.y, 0.0f); // speed 0 never moves
        // About ten times as tall as wide, shrinking over the life: life / (life + 1) now.
        const float hh = c.halfWidth * 10.0f * c.life / (c.life + 1.0f);
        EXPECT_FLOAT_EQ(At(Quads(), 0, 0).x, -c.halfWidth);
        EXPECT_FLOAT_EQ(At(Quads(), 0, 3).x, c.halfWidth);
        EXPECT_NEAR(At(Quads(), 0, 0).y, -hh, 1e-4f);
        EXPECT_NEAR(At(Quads(), 0, 3).y, hh, 1e-4f);
        const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int32_t v = 0; v < 4; ++v) {
            EXPECT_EQ(At(Quads(), 0, v).u, uv[v][0]);
            EXPECT_EQ(At(Quads(), 0, v).v, uv[v][1]);
            EXPECT_EQ(At(Quads(), 0, v).z, 0.0f);
        }
    }
}

// There is room for 256 beam quads, so the 257th beam finds none left. It must still move and age,
// or it would outlive the others.
TEST_F(S2PManTest, BeamsPastTheQuadsAgeUndrawn) {
    for (int32_t i = 0; i < 257; ++i)
        ASSERT_NE(man->SpawnBeam(float(i), 0, 0, 1, 60, 0, nullptr), nullptr);
    End();
    EXPECT_EQ(Quads().GetDrawCount(), 256);
    // New effects join the tail, so walking to the end reaches the beam spawned last, at x = 256.
    // One step at speed 1 puts it at 257.
    S2PEffect* last = S2PManProbe(*man).Effects().Head();
    while (last->GetNext())
        last = static_cast<S2PEffect*>(last->GetNext());
    EXPECT_EQ(last->age, 1);
    EXPECT_FLOAT_EQ(last->position.x, 257.0f);
    // The hook resets the primitive every END: the same beams fill it again.
    End();
    EXPECT_EQ(Quads().GetDrawCount(), 256);
}

void Drift(S2PEffect* e) {
    e->Params()->quad.translation.x += 100.0f;
}

TEST_F(S2PManTest, AParametricQuadIsPlacedIntoItsCallersPrimitive) {
    SGpObj_PrimDTQuad target;
    ASSERT_EQ(target.Alloc(4), 0);
    target.SetDrawCount(0);
    S2PQuadParams q{};
    q.scale = SVec4(2, 3, 1, 0);
    // A quaternion holds the sine and cosine of half the angle, and both are 0.7071 for 45
    // degrees.
    q.rotation = SVec4(0, 0, 0.70710677f, 0.70710677f); // a quarter turn
    q.translation = SVec4(10, 20, 0.5f, 0);
    q.colour = SVec4(1, 0.5f, 0, 1);
    ASSERT_NE(man->SpawnQuad(&q, &target, 1.5f, nullptr, nullptr), nullptr); // life 1
    S2PEffect* quad = man->SpawnQuad(&q, &target, 3, &Drift, nullptr);
    ASSERT_NE(quad, nullptr);
    End();
    EXPECT_EQ(S2PManProbe(*man).Effects().Count(), 1); // life 1 ended without a draw
    ASSERT_EQ(target.GetDrawCount(), 1);
    // The corners (-1, -1), (1, -1), (-1, 1), (1, 1) scaled, turned, then moved (the
    // update callback ran first: x + 100).
    const float want[4][2] = {{113, 18}, {113, 22}, {107, 18}, {107, 22}};
    // Corner (-1, -1) scales to (-2, -3), turns to (3, -2) and moves by (110, 20) to (113, 18).
    // The colour's 0.5 green rounds to 0x80.
    for (int32_t v = 0; v < 4; ++v) {
        const SGpVertexDT& got = At(target, 0, v);
        EXPECT_NEAR(got.x, want[v][0], 1e-4f) << v;
        EXPECT_NEAR(got.y, want[v][1], 1e-4f) << v;
        EXPECT_EQ(got.z, 0.5f);
        EXPECT_EQ(got.colour, 0xFFFF8000u);
    }
    // Unlike the beams' own primitive, this one is not reset by the manager, so the new quad is
    // added behind the first.
    End(); // drawn a second time at the cursor the caller left
    EXPECT_EQ(target.GetDrawCount(), 2);
    End(); // life 3 is drawn twice
    EXPECT_EQ(S2PManProbe(*man).Effects().Count(), 0);
    EXPECT_EQ(target.GetDrawCount(), 2);
}

TEST_F(S2PManTest, CallbacksRunInSpawnOrderAndMayEndTheirOwnEffect) {
    S2PHook* hook = man->AddHook(&HookFrame, &HookDraw, reinterpret_cast<void*>(uintptr_t(7)));
    ASSERT_NE(hook, nullptr);
    S2PEffect* a = man->Spawn(&Lifecycle, &Update, &Draw, nullptr);
    ASSERT_NE(a, nullptr);
    // Set after Spawn has already delivered phase 0, so that first log line still shows a tag of
    // 0.
    a->phase = 1;
    // SpawnAndStart delivers phases 0 and 1 before returning, where Spawn delivers just 0. This
    // effect dies in its update, the next one in its draw; neither pointer may be used after END.
    S2PEffect* b = man->SpawnAndStart(&Lifecycle, &DestroySelf, &Draw, nullptr);
    S2PEffect* c = man->SpawnAndStart(&Lifecycle, &Update, &DestroySelf, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    End();
    man->HandleDraw(0);
    // Hooks run ahead of the effects, and an effect's draw follows its own update within END,
    // before the next effect's update. The effect destroyed in its update gets no draw. DRAW
    // itself adds just the hook's line.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"life 0 0", "life 0 0", "life 1 0", "life 0 0", "life 1 0",
                                        "hook frame 7", "update 1", "draw 1", "destroy 0",
                                        "update 0", "destroy 0", "hook draw 7"}));
    EXPECT_EQ(S2PManProbe(*man).Effects().Count(), 1);
    // Finish delivers phase 2 and destroys; the kill operations tell no one.
    Calls().clear();
    a->Finish();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"life 2 1"}));
    EXPECT_EQ(S2PManProbe(*man).Effects().Count(), 0);
    man->Spawn(&Lifecycle, nullptr, nullptr, nullptr);
    // Spawn has just logged its phase 0, which must go so that an empty log proves KillAll stayed
    // silent.
    Calls().clear();
    man->KillAll();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(S2PManProbe(*man).Hooks().Count(), 2);
}

TEST_F(S2PManTest, KillByOwnerSparesOthersAndHooks) {
    int32_t ownerA = 0, ownerB = 0, nobody = 0;
    for (int32_t i = 0; i < 6; ++i)
        man->SpawnBeam(0, 0, 0, 0, 60, 0, i % 2 ? &ownerA : &ownerB);
    // The hook's user pointer equals the owner being killed, which shows that the match is made on
    // effects and not on hooks.
    ASSERT_NE(man->AddHook(nullptr, nullptr, &ownerA), nullptr);
    man->KillByOwner(&nobody);
    EXPECT_EQ(S2PManProbe(*man).Effects().Count(), 6);
    man->KillByOwner(&ownerA);
    EXPECT_EQ(S2PManProbe(*man).Effects().Count(), 3);
    S2PManProbe(*man).Effects().ForEach([&](S2PEffect* e) { EXPECT_EQ(e->owner, &ownerB); });
    EXPECT_EQ(S2PManProbe(*man).Hooks().Count(), 2);
}

TEST_F(S2PManTest, NothingRunsInTheContinueCountdown) {
    man->AddHook(&HookFrame, &HookDraw, nullptr);
    S2PEffect* beam = man->SpawnBeam(0, 0, 0, 2, 60, 0, nullptr);
    man->Spawn(&Lifecycle, &Update, &Draw, nullptr);
    End();
    Calls().clear();
    // Frozen, END returns without running hooks or effects and without resetting the quads, while
    // DRAW still calls the hooks. Back in play, the beam goes on from age 1 as if no time had
    // passed.
    game->PhaseWord() = Game::kPhaseFrozen;
    End(3);
    EXPECT_EQ(beam->age, 1);
    EXPECT_EQ(beam->position.x, 2.0f);
    EXPECT_EQ(Quads().GetDrawCount(), 1); // the last frame's quad stays to be drawn
    man->HandleDraw(0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"hook draw 0"}));
    game->PhaseWord() = Game::kPhasePlay;
    End();
    EXPECT_EQ(beam->age, 2);
}

TEST_F(S2PManTest, DrawEntersBeamsVerticesAndTheGlowList) {
    EfxMan efx;
    efx.DispatchEvent(SProc::EVENT_INIT, 0);
    // Drops whatever was entered before, so the buckets hold the entries of this one DRAW.
    list.Clear();
    man->HandleDraw(0);
    // Builds an expected bucket: the given packets in order, then the priority's own state packets
    // for the named slots, where it has them. Order matters, since a blend packet must precede the
    // primitive it affects and the restoring packet must follow it.
    auto withState = [&](int32_t p, std::vector<SGpObj*> v,
                         std::initializer_list<GpStateSlot> slots) {
        for (GpStateSlot s : slots)
            if (SGpObj* packet = game->GetDrawState(p)->GetPacket(s)) v.push_back(packet);
        return v;
    };
    EXPECT_EQ(list.Bucket(18),
              withState(18, {GetBlendPacket(kGpBlendAdditive), &Quads()}, {kGpSlotBlend}));
    EXPECT_EQ(list.Bucket(16),
              withState(16,
                        {GetBlendPacket(kGpBlendAdditive), GetZModePacket(kGpDepthAlwaysNoWrite),
                         &S2PManProbe(*man).LooseVertices()},
                        {kGpSlotBlend, kGpSlotDepth}));
    EXPECT_EQ(list.Bucket(11), (std::vector<SGpObj*>{&efx.MeshList()}));
    EXPECT_EQ(GetZModePacket(kGpDepthAlwaysNoWrite)->mode, kGpDepthAlwaysNoWrite);
}

TEST_F(S2PManTest, FullPoolsRefuseAndKillEndsEverything) {
    int32_t spawned = 0;
    while (man->Spawn(nullptr, nullptr, nullptr, nullptr))
        ++spawned;
    EXPECT_EQ(spawned, S2PMan::kEffectCapacity);
    Calls().clear();
    // A refused spawn returns null before any lifecycle call, so the callback never sees an effect
    // that does not exist.
    EXPECT_EQ(man->Spawn(&Lifecycle, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(man->SpawnBeam(0, 0, 0, 0, 60, 0, nullptr), nullptr);
    EXPECT_TRUE(Calls().empty());
    // Starts at 1 because the beams' hook already holds a place in the pool.
    int32_t hooks = 1;
    S2PHook* first = nullptr;
    while (S2PHook* h = man->AddHook(nullptr, nullptr, nullptr)) {
        if (!first) first = h;
        ++hooks;
    }
    EXPECT_EQ(hooks, S2PMan::kHookCapacity);
    S2PHook stranger;
    man->RemoveHook(&stranger); // not registered: nothing happens
    EXPECT_EQ(S2PManProbe(*man).Hooks().Count(), S2PMan::kHookCapacity);
    man->RemoveHook(first);
    EXPECT_EQ(S2PManProbe(*man).Hooks().Count(), S2PMan::kHookCapacity - 1);
    // KILL also takes the hooks, the beams' own included, which KillAll leaves alone. The free
    // counts show that the slots went back to their pools and were not just unlinked.
    man->HandleKill(0);
    EXPECT_EQ(S2PManProbe(*man).Effects().Count(), 0);
    EXPECT_EQ(S2PManProbe(*man).Hooks().Count(), 0);
    EXPECT_EQ(man->EffectPool().FreeCount(), S2PMan::kEffectCapacity);
    EXPECT_EQ(S2PManProbe(*man).HookPool().FreeCount(), S2PMan::kHookCapacity);
}

} // namespace
