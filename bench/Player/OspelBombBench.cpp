// The burst frame of two OSPEL bombs at once: their sparks fill the 1024-sprite pool (512
// asked for by each), beside an option's 64 shards and 51 spiralling streaks with their
// trails. Reported as the effect benchmarks report: the update and entry of all of it on
// the recording device and on the OpenGL device, the GL submit of the same frame, and the
// recording device's share over the GL submit. The aim is a ratio under 0.1.
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Player/OspelOption.h"
#include "Game/Player/OspelStopParts.h"
#include "Game/Player/OspelTimeStop.h"
#include "bench/Effect/EffectBenchScene.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Game/Player/ChildSet64Probe.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using efxbench::Clock;

constexpr int32_t kStreaks = 51;
// The play screen's shared sprite requests, which two bursts overrun.
constexpr int32_t kSharedSprites = 1024;

struct BombScene : efxbench::BenchScene {
    explicit BombScene(plat::Device* dev)
        : BenchScene(dev, {&ImgEfx, &ImgOspelT01, &ImgOspelT03, &ImgEff02, &ImgOption1pA}) {
        efx = std::make_unique<EfxMan>();
        efx->DispatchEvent(SProc::EVENT_INIT, 0);
        const float at[3] = {0.0f, 100.0f, 0.0f};
        OspelTimeStop::Burst(at);
        OspelTimeStop::Burst(at);
        option = OspelOption::Create(&set, 0, 0);
        const SVec4 place(60.0f, 100.0f, 0.0f, 0.0f);
        option->SetPlacement(&place, 0.0f);
        option->SetVisible(1);
        option->SetMode(1);
        for (int32_t i = 0; i < kStreaks; ++i)
            OspelStopStreak::Create(&set, nullptr, &gather);
        // A few frames in, the streaks have trails.
        for (int32_t i = 0; i < 12; ++i)
            set.UpdateAll();
    }
    ~BombScene() {
        set.DeleteAll();
        efx.reset();
        Game::Instance()->ClearDrawBatches();
    }
    // The option's shards hold 64 of the shared sprite requests, so the bursts get the rest.
    bool Full() {
        return EfxManProbe(*efx).Sprites().Count() + 64 >= kSharedSprites &&
               ChildSet64Probe(set).GetCount() > 1;
    }
    Clock::duration UpdateAndEnter() {
        list.Clear();
        const Clock::time_point start = Clock::now();
        efx->HandleEnd(0);
        set.UpdateAll();
        efx->HandleDraw(0);
        set.DrawAll();
        for (int32_t p : {3, 18})
            Game::Instance()->GetSpriteBatch(p)->EntryPrio(p);
        return Clock::now() - start;
    }
    std::unique_ptr<EfxMan> efx;
    ChildSet64 set;
    OspelOption* option = nullptr;
    int32_t gather = 0;
};

void BM_OspelTwoBombBursts(benchmark::State& state) {
    Seams<SoundCalls>().playSe = [](int32_t, int32_t, int32_t) {};
    GpSpritePoolResize(kSharedSprites);
    BuildPlayScreenSprites();
    GameCreate();
    efxbench::TimeAgainstSubmit<BombScene>(state, "the sprite pool did not fill");
    GameDestroy();
}
BENCHMARK(BM_OspelTwoBombBursts)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
BENCHMARK_MAIN();
