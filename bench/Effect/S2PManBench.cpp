// The pooled 2D effect manager's frame with its effect pool full: 256 beams in the
// manager's quad primitive and 1,792 parametric quads turning in seven callers' primitives
// of 256 quads, each caller with its own hook. Reported as the effect manager's benchmark
// reports; the aim is END plus DRAW under 0.2 of the GL submit.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Effect/QuatMatrix.h"
#include "Game/Effect/S2PMan.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"
#include "bench/Effect/EffectBenchScene.h"
#include "tests/Game/Effect/S2PManProbe.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

using efxbench::Clock;

// The beams and quads add up to 256 + 7 * 256 = 2,048 effects, the total Full compares with the
// pool's capacity.
constexpr int32_t kCallers = 7, kQuadsEach = 256, kBeams = 256;
// Large next to the 61 updates a scene runs: one warm-up and 60 counted.
constexpr float kForever = 1.0e6f;

struct Caller {
    SGpObj_PrimDTQuad quads;
};

// The hook's user pointer must be the Caller given to AddHook, since the cast is unchecked.
void ResetCaller(S2PHook* hook) {
    SGpObj_PrimDTQuad& q = static_cast<Caller*>(hook->user)->quads;
    q.SetDrawCount(0);
    q.SetCursor(0, 0);
}

void EnterCaller(S2PHook* hook) {
    GetBlendPacket(kGpBlendAdditive)->EntryPrio(kPrioFieldSolid);
    // With no texture in the slot, the blend packet and the quads are still entered.
    if (SGpObj* t = SGpTexRef{&ImgVaroT09, 0}.GetTexture()) t->EntryPrio(kPrioFieldSolid);
    static_cast<Caller*>(hook->user)->quads.EntryPrio(kPrioFieldSolid);
}

// The angle lives as float bits in words[0], copied by memcpy to avoid type punning. It starts at
// 0 from the zeroed parameters, then goes 0.01, 0.02 and so on, and the rotation is rebuilt from
// it about z each time.
void Turn(S2PEffect* e) {
    S2PQuadParams& q = e->Params()->quad;
    float angle;
    std::memcpy(&angle, &q.words[0], sizeof angle);
    angle += 0.01f;
    std::memcpy(&q.words[0], &angle, sizeof angle);
    QuatFromAxisAngle(&q.rotation, 0, 0, 1, angle);
}

struct S2PScene : efxbench::BenchScene {
    explicit S2PScene(plat::Device* dev) : BenchScene(dev, {&ImgEff11, &ImgVaroT09}) {
        man = std::make_unique<S2PMan>();
        man->DispatchEvent(SProc::EVENT_INIT, 0);
        for (Caller& c : callers) {
            c.quads.Alloc(kQuadsEach);
            c.quads.SetDrawCount(0);
            man->AddHook(&ResetCaller, &EnterCaller, &c);
        }
        for (int32_t i = 0; i < kBeams; ++i)
            man->SpawnBeam(float(i % 16) * 30.0f - 225.0f, float(i / 16) * 40.0f - 300.0f, -0.25f,
                           0.001f, kForever, 0, nullptr);
        // Each run of 256 quads goes to one caller: i = 255 is the last of caller 0, 256 the first
        // of caller 1.
        for (int32_t i = 0; i < kCallers * kQuadsEach; ++i) {
            S2PQuadParams q{};
            q.scale = SVec4(8, 3, 1, 0);
            q.rotation = SVec4(0, 0, 0, 1);
            q.translation =
                SVec4(float(i % 42) * 11.0f - 230.0f, float(i / 42) * 15.0f - 310.0f, 0, 0);
            q.colour = SVec4(1, 0.8f, 0.6f, 0.5f);
            man->SpawnQuad(&q, &callers[i / kQuadsEach].quads, kForever, &Turn,
                           &callers[i / kQuadsEach]);
        }
    }
    ~S2PScene() { man.reset(); }
    bool Full() { return S2PManProbe(*man).Effects().Count() == S2PMan::kEffectCapacity; }
    Clock::duration UpdateAndEnter() {
        // Cleared before the clock starts, so the list holds one frame and its clearing is not
        // timed.
        list.Clear();
        const Clock::time_point start = Clock::now();
        man->HandleEnd(0);
        man->HandleDraw(0);
        return Clock::now() - start;
    }

    // Declared before the manager, whose hooks point into this array, so it outlives the manager.
    Caller callers[kCallers];
    std::unique_ptr<S2PMan> man;
};

void BM_S2PManFullPool(benchmark::State& state) {
    // The Game must outlast both scenes, which are locals of TimeAgainstSubmit and gone when it
    // returns.
    GameCreate();
    efxbench::TimeAgainstSubmit<S2PScene>(state, "the effect pool did not fill");
    GameDestroy();
}
BENCHMARK(BM_S2PManFullPool)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
BENCHMARK_MAIN();
