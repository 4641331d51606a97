// The enemy shots' frame with a full pool: 2,048 shots of all nine kinds updated (END),
// their sparks played (DRAW), the collision pass against two players, and the shots'
// sprite batch entered, against the GL submit of the same frame, both measured in this run.
// Reported as the effect manager's benchmark reports (its END plus DRAW here includes the
// pass); the aims are under 1 ms and under 0.1 of the submit.
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Player/PlayerBase.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/HitGroups.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/PlayerNode.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "bench/Effect/EffectBenchScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>

namespace {

using efxbench::Clock;

class BenchPlayer : public PlayerBase {
public:
    void StopLoopSounds() override {}
};

// The manager with a full shot pool on one device, drawing into the scene's list; the shot
// image has a texture for each of its four sheets.
struct ShotScene : efxbench::BenchScene {
    explicit ShotScene(plat::Device* dev) : BenchScene(dev, {&ImgK3E00}) {
        for (int32_t i = 1; i < 4; ++i) {
            plat::Texture* tex = nullptr;
            dev->CreateTexture(64, 64, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED, &tex);
            image.AddTexture(tex);
        }
        Resident<HitGroups>().Build();
        hit.HandleInit(0);
        man.DispatchEvent(SProc::EVENT_INIT, 0);
        for (int32_t side = 0; side < 2; ++side) {
            players[side].SetFactoryIndex(side);
            playerAt[side] = SVec4(side ? 60.0f : -60.0f, 200.0f, 0.0f, 1.0f);
            nodes[side] = std::make_unique<PlayerNode>(&players[side]);
            nodes[side]->Setup(0, &playerAt[side].x, 1.0f, &players[side], 0, 1);
        }
        for (int32_t i = 0; i < EShotMan::kShotCapacity; ++i) {
            const float x = float(i % 64) * 7.0f - 224.0f, y = float(i / 64) * 19.0f - 300.0f;
            man.Fire(i % 9, x, y, 0.0f, 0.05f * float(i % 3 - 1), 0.1f);
        }
    }
    ~ShotScene() {
        man.ClearAll(false);
        for (auto& n : nodes)
            n.reset();
        Resident<HitGroups>().Drop();
        Game::Instance()->ClearDrawBatches();
    }
    bool Full() { return man.Shots().Count() == EShotMan::kShotCapacity; }
    // END and DRAW of the manager, the collision pass, and the shots' batch entered.
    Clock::duration UpdateAndEnter() {
        list.Clear();
        const Clock::time_point start = Clock::now();
        man.HandleEnd(0);
        man.HandleDraw(0);
        hit.HandleBegin(0);
        Game::Instance()->GetSpriteBatch(kPrioFieldFront)->EntryPrio(kPrioFieldFront);
        return Clock::now() - start;
    }

    HitMan hit;
    EShotMan man;
    BenchPlayer players[2];
    SVec4 playerAt[2];
    std::unique_ptr<PlayerNode> nodes[2];
};

void BM_EnemyShotsFullPool(benchmark::State& state) {
    GpSpritePoolResize(EfxMan::kSpritePoolSize);
    BuildPlayScreenSprites();
    GameCreate();
    efxbench::TimeAgainstSubmit<ShotScene>(state, "the shot pool did not fill");
    GameDestroy();
}
BENCHMARK(BM_EnemyShotsFullPool)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
BENCHMARK_MAIN();
