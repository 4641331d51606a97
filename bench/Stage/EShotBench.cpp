// The enemy shots' frame with a full pool: 2,048 shots of all nine kinds updated (END),
// their sparks played (DRAW), the collision pass against two players, and the shots'
// sprite batch entered. Reported: that CPU time on the recording device, the GL submit of
// the same frame (the draw list executed and presented) and the first over the second,
// both measured in this run. The aims are under 1 ms and a ratio under 0.1.
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/Player.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/HitGroups.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/PlayerNode.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "bench/GlFrameBench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>

namespace {

using benchframe::Clock;

class BenchPlayer : public Player {
public:
    void StopLoopSounds() override {}
};

// The manager with a full shot pool on one device, drawing into a list of its own.
struct ShotScene {
    explicit ShotScene(plat::Device* dev) : device(dev) {
        InstallImageResource();
        GpResetDeviceCache();
        GpSetDevice(dev);
        GpRestoreDeviceObjects();
        target = {&list, &list, 0};
        list.Init(6);
        GpSetDrawTarget(&target);
        for (uint32_t size : {256u, 256u, 64u, 128u}) {
            plat::Texture* tex = nullptr;
            dev->CreateTexture(size, size, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED,
                               &tex);
            if (tex) {
                plat::D3DLOCKED_RECT r;
                tex->LockRect(0, &r, nullptr, 0);
                std::memset(r.pBits, 0x80, size_t(r.Pitch) * size);
                tex->UnlockRect(0);
            }
            image.AddTexture(tex);
        }
        ImgK3E00 = &image;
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
        ImgK3E00 = nullptr;
        GpSetDrawTarget(nullptr);
        GpSetDevice(nullptr);
        GpResetDeviceCache();
    }
    bool Full() { return man.Shots().Count() == EShotMan::kShotCapacity; }
    Clock::duration Step() {
        list.Clear();
        const Clock::time_point start = Clock::now();
        man.HandleEnd(0);
        man.HandleDraw(0);
        hit.HandleBegin(0);
        Game::Instance()
            ->GetSpriteBatch(EShotMan::kSpritePriority)
            ->EntryPrio(EShotMan::kSpritePriority);
        return Clock::now() - start;
    }
    plat::Device* device;
    SGpPacketList list;
    SGpDrawTarget target{};
    SRsc_Image_Ex image;
    HitMan hit;
    EShotMan man;
    BenchPlayer players[2];
    SVec4 playerAt[2];
    std::unique_ptr<PlayerNode> nodes[2];
};

void BM_EnemyShotsFullPool(benchmark::State& state) {
    benchframe::FrameTimes t;
    if (benchframe::TimeFrames<ShotScene>(state, &t)) {
        state.counters["cpu_ms"] = benchframe::Ms(t.cpuRecording, t.frames);
        state.counters["gl_submit_ms"] = benchframe::Ms(t.submit, t.frames);
        state.counters["cpu_over_submit"] = t.Ratio();
    }
}
BENCHMARK(BM_EnemyShotsFullPool)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
BENCHMARK_MAIN();
