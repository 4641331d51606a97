// The effect manager's frame with every pool this build fills at capacity: 1024 sprite
// particles, 256 streaks, 64 rings, 64 discs of the wide cell, 512 sparks and 256 line
// particles. Reported: END plus DRAW on the recording device and on the OpenGL device,
// the GL submit of the same frame (the draw list executed and presented), and the
// recording device's END plus DRAW over the GL submit. The aim is a ratio under 0.25.
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpMan.h"
#include "bench/Effect/EffectBenchScene.h"
#include "tests/Game/Effect/EfxManProbe.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using efxbench::Clock;

// The manager with full pools on one device, drawing into a list of its own.
struct EffectScene : efxbench::BenchScene {
    explicit EffectScene(plat::Device* dev)
        : BenchScene(dev, {&ImgEfx, &ImgK3E02, &ImgEngra1, &ImgPiece}) {
        efx = std::make_unique<EfxMan>();
        efx->DispatchEvent(SProc::EVENT_INIT, 0);
        Fill();
    }
    ~EffectScene() {
        efx.reset();
        Game::Instance()->ClearDrawBatches();
    }
    void Fill() {
        const int32_t forever = 1000000;
        const SVec4 white(1, 1, 1, 1), dim(1, 0.5f, 0.25f, 0.5f);
        const SVec2 size(1, 1);
        for (int32_t i = 0; i < 1024; ++i) {
            const SVec4 at(float(i % 32) * 15.0f - 240.0f, float(i / 32) * 20.0f - 320.0f, 0, 1);
            const SVec4 v(0.01f, 0.02f, 0, 0);
            efx->SpawnSprite({.priority = kPrioFarFront + i % 4,
                              .position = &at,
                              .frames = AnimFlash,
                              .startColour = &white,
                              .endColour = &dim,
                              .colourFrames = forever,
                              .fadeFrames = 10,
                              .scaleX = 0.3f,
                              .scaleY = 0.3f,
                              .velocity = &v,
                              .damping = 0.99f,
                              .spin = 0.001f});
        }
        for (int32_t i = 0; i < 256; ++i) {
            const SVec4 at(float(i % 16) * 30.0f - 240.0f, float(i / 16) * 40.0f - 320.0f, 0, 1);
            const SVec4 v(0.3f, -0.5f, 0, 0);
            efx->SpawnStreak({.cell = i, .position = &at, .velocity = &v, .life = forever});
            efx->SpawnPixel({.position = &at,
                             .colour = &white,
                             .angle = 0.25f,
                             .speed = 0.001f,
                             .life = forever});
        }
        for (int32_t i = 0; i < 64; ++i) {
            SMatrix m = SMatrix::FromPreset(1);
            m.SetTranslation(float(i % 8) * 60.0f - 210.0f, float(i / 8) * 80.0f - 280.0f, 0);
            efx->SpawnRing({.cell = 1,
                            .easing = kRingEaseOut,
                            .transform = &m,
                            .endRadius = 40,
                            .endWidth = 10,
                            .innerColour = &dim,
                            .outerColour = &white,
                            .life = forever});
            efx->SpawnDisc({.cell = 1,
                            .easing = kRingEaseOut,
                            .transform = &m,
                            .endRadius = 30,
                            .centreColour = &white,
                            .edgeColour = &dim,
                            .life = forever});
        }
        for (int32_t i = 0; i < 512; ++i) {
            const SVec4 at(float(i % 32) * 15.0f - 240.0f, float(i / 32) * 40.0f - 320.0f, 0, 1);
            efx->SpawnSpark({.priority = kPrioNearGlow1,
                             .kind = 0,
                             .position = &at,
                             .frames = AnimSpark,
                             .size = &size,
                             .startColour = &white,
                             .endColour = &dim,
                             .angle = float(i) / 512.0f,
                             .speed = 0.001f,
                             .life = 2 * forever,
                             .scale = 8.0f});
        }
    }
    bool Full() {
        return EfxManProbe(*efx).Sprites().Count() == 1024 &&
               EfxManProbe(*efx).Streaks().Count() == 256 &&
               EfxManProbe(*efx).Rings().Count() == 64 && EfxManProbe(*efx).Discs().Count() == 64 &&
               EfxManProbe(*efx).Sparks().Count() == 512 &&
               EfxManProbe(*efx).Pixels().Count() == 256;
    }
    // END and DRAW of the manager, the Game's batches entered as its DRAW enters them.
    Clock::duration UpdateAndEnter() {
        list.Clear();
        const Clock::time_point start = Clock::now();
        efx->HandleEnd(0);
        efx->HandleDraw(0);
        for (int32_t p : {10, 11, 12, 13, 22})
            Game::Instance()->GetSpriteBatch(p)->EntryPrio(p);
        return Clock::now() - start;
    }
    std::unique_ptr<EfxMan> efx;
};

void BM_EfxManFullPools(benchmark::State& state) {
    GpSpritePoolResize(EfxMan::kSpritePoolSize);
    BuildPlayScreenSprites();
    GameCreate();
    efxbench::TimeAgainstSubmit<EffectScene>(state, "the pools did not fill");
    GameDestroy();
}
BENCHMARK(BM_EfxManFullPools)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
BENCHMARK_MAIN();
