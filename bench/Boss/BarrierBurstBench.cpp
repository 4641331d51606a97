// The first frame of the stage boss's final burst: 528 particles, a strong ring of 80 and
// 30 streaks spawned by the barrier, then the effect manager's END and DRAW of its pool.
// Reported as the effect benchmarks report: the spawns with END plus DRAW on the
// recording device and on the OpenGL device, the GL submit of the same frame, and the
// recording device's share over the submit. The aims are under 1 ms and under 0.2.
#include "Game/Boss/BossBarrier.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/Resident.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "bench/Effect/EffectBenchScene.h"
#include "tests/Game/Effect/EfxManProbe.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using efxbench::Clock;

// The resident manager and an ownerless barrier (its bursts start at the origin).
struct BurstScene : efxbench::BenchScene {
    explicit BurstScene(plat::Device* dev)
        : BenchScene(dev, {&ImgEff00, &ImgEff03, &ImgEff09, &ImgBsPrtcl, &ImgEff08}) {
        Resident<EfxMan>().Build();
        GetEfxMan()->DispatchEvent(SProc::EVENT_INIT, 0);
    }
    ~BurstScene() {
        Resident<EfxMan>().Drop();
        Game::Instance()->ClearDrawBatches();
    }
    bool Full() {
        UpdateAndEnter();
        return EfxManProbe(*GetEfxMan()).Sprites().Count() == 528 + 80 + 30;
    }
    Clock::duration UpdateAndEnter() {
        EfxMan* efx = GetEfxMan();
        efx->KillAll();
        list.Clear();
        const Clock::time_point start = Clock::now();
        barrier.SpawnFinalBurst();
        barrier.SpawnRingBurst(BossBarrier::kStrongBurst, 80);
        barrier.SpawnStreakBurst();
        efx->HandleEnd(0);
        efx->HandleDraw(0);
        for (int32_t p : {3, 6})
            Game::Instance()->GetSpriteBatch(p)->EntryPrio(p);
        return Clock::now() - start;
    }
    BossBarrier barrier;
};

void BM_BarrierFinalBurst(benchmark::State& state) {
    GpSpritePoolResize(EfxMan::kSpritePoolSize);
    BuildPlayScreenSprites();
    GameCreate();
    efxbench::TimeAgainstSubmit<BurstScene>(state, "the burst did not spawn its sprites");
    GameDestroy();
}
BENCHMARK(BM_BarrierFinalBurst)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
BENCHMARK_MAIN();
