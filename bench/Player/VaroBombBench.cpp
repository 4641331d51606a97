// The busiest frames of VARO's bomb, 53 to 59, for two VAROs at once: each with its 50
// debris, its blast nodes, ten shards a frame, the flash bursts and the ribbon rebuilt
// every frame. Timed: both bombs' MAIN, END and DRAW, the pooled 2D effects' END and DRAW
// (the sparks, shards and quads written into the bombs' primitives) and the entry of the
// debris and blast sprite batches. The frames before 53 are played untimed each time the
// seven frames come round again. The bombs' owners are bare players: the bomb reads
// only their positions in these frames. Reported as the effect benchmarks report; the aim is the
// update and entries under 0.1 of the GL submit of the same frames.
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/S2PMan.h"
#include "Game/Player/BVaro.h"
#include "Game/Player/PVaro.h"
#include "Game/Player/PlayerBase.h"
#include "Game/Stage/HitGroups.h"
#include "Vrek/Kernel/SRand.h"
#include "bench/Effect/EffectBenchScene.h"
#include "tests/Game/Player/BVaroProbe.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using efxbench::Clock;

constexpr int32_t kFirstTimed = BVaro::kBlastFrame;
constexpr int32_t kLastTimed = BVaro::kShardLastFrame;

struct VaroBombScene : efxbench::BenchScene {
    explicit VaroBombScene(plat::Device* dev)
        : BenchScene(dev, {&ImgVaroT11, &ImgEff00, &ImgVaroT03, &ImgVaroT04, &ImgK3E02}) {
        s2p = std::make_unique<S2PMan>();
        s2p->DispatchEvent(SProc::EVENT_INIT, 0);
        // A tree of its own, so each bomb has its player for a parent.
        root.StartRoot(0);
        for (int32_t i = 0; i < 2; ++i) {
            PlayerBase& p = players[i];
            root.AddStaticChild(0, &p, 0);
            p.GetPosition()[0] = i ? 100.0f : -100.0f;
            p.GetPosition()[1] = 120.0f;
            bombs[i] = new BVaro;
            bombs[i]->SetOwner(&p);
            p.CreateChild(0, bombs[i], 0);
        }
        Restart();
    }
    ~VaroBombScene() {
        s2p.reset();
        Game::Instance()->ClearDrawBatches();
    }
    // Both bombs started again and played untimed up to the first busy frame.
    void Restart() {
        Srand(11);
        for (BVaro* b : bombs) {
            b->SetMode(PVaro::kBombCancel, 0);
            b->SetMode(PVaro::kBombStart, 0);
        }
        while (BVaroProbe(*bombs[0]).GetFrame() < kFirstTimed) {
            Frame();
            list.Clear();
        }
    }
    void Frame() {
        for (BVaro* b : bombs) {
            b->HandleMain(0);
            b->HandleEnd(0);
        }
        s2p->HandleEnd(0);
        for (BVaro* b : bombs)
            b->HandleDraw(0);
        s2p->HandleDraw(0);
        Game* game = Game::Instance();
        game->GetSpriteBatch(kPrioFieldDepth)->EntryPrio(kPrioFieldDepth);
        game->GetSpriteBatch(kPrioFieldBlend)->EntryPrio(kPrioFieldBlend);
    }
    bool Full() {
        for (BVaro* b : bombs)
            if (BVaroProbe(*b).GetFrame() != kFirstTimed || BVaroProbe(*b).Nodes().Count() < 50)
                return false;
        return true;
    }
    Clock::duration UpdateAndEnter() {
        if (BVaroProbe(*bombs[0]).GetFrame() > kLastTimed) Restart();
        list.Clear();
        const Clock::time_point start = Clock::now();
        Frame();
        return Clock::now() - start;
    }

    std::unique_ptr<S2PMan> s2p;
    SProc root;
    PlayerBase players[2];
    BVaro* bombs[2] = {}; // children of the players
};

void BM_VaroBombBusyFrames(benchmark::State& state) {
    GpSpritePoolResize(1024);
    BuildPlayScreenSprites();
    Resident<HitGroups>().Build();
    GameCreate();
    efxbench::TimeAgainstSubmit<VaroBombScene>(state, "the bombs did not reach their blast");
    GameDestroy();
    Resident<HitGroups>().Drop();
}
BENCHMARK(BM_VaroBombBusyFrames)->Unit(benchmark::kMillisecond)->Iterations(70);

} // namespace
BENCHMARK_MAIN();
