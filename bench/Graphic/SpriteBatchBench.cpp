// The sprite batch: 10,000 rotating sprites over 8 textures submitted and drawn per frame,
// on the recording device and (when a GL context can be had) on the OpenGL device. The
// baseline is the same frame with the batch's quads written but no device work; compare
// the counters as ratios.
#include "Platform/Gfx/PlatGlDevice.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSprites = 10000;
constexpr int kTextures = 8;

// Eight image resources of one 32x32 texture each, a cell on each, and the requests.
struct Scene {
    explicit Scene(plat::Device* dev) {
        InstallImageResource();
        GpResetDeviceCache();
        GpSetDevice(dev);
        GpSpritePoolResize(kSprites);
        const SVec2 size(32, 32), at(0, 0);
        for (int t = 0; t < kTextures; ++t) {
            images[t] = std::make_unique<SRsc_Image_Ex>();
            plat::Texture* tex = nullptr;
            if (dev)
                dev->CreateTexture(32, 32, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED,
                                   &tex);
            if (tex) images[t]->AddTexture(tex);
            slots[t] = images[t].get();
            cells[t] = SGpCell::SGpCellCentered(&slots[t], 0, &size, &at, &size, 0, 0);
        }
        for (int i = 0; i < kSprites; ++i) {
            PrimEntryA* r = batch.AddRequest();
            r->position = SVec4(float(i % 100) * 6 - 300, float(i / 100) * 4 - 200, 0, 1);
            r->rotation = float(i % 17) / 17.0f;
            r->cell = &cells[i % kTextures];
            requests.push_back(r);
        }
    }
    ~Scene() {
        for (PrimEntryA* r : requests)
            delete r;
        batch.ClearGroups();
        GpSetDevice(nullptr);
        GpResetDeviceCache();
        GpSpritePoolResize(1024);
    }
    void Frame(float t) {
        for (PrimEntryA* r : requests)
            r->rotation += t;
        batch.Draw();
    }
    std::unique_ptr<SRsc_Image_Ex> images[kTextures];
    SRsc* slots[kTextures];
    SGpCell cells[kTextures];
    SGpSpriteBatch batch;
    std::vector<PrimEntryA*> requests;
};

void Report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.counters["sprites_per_ms"] = benchmark::Counter(
        double(state.iterations()) * kSprites / 1000.0, benchmark::Counter::kIsRate);
}

void BM_SpriteBatchRecording(benchmark::State& state) {
    plat::RecordingDevice dev(640, 480, false);
    Scene scene(&dev);
    for (auto _ : state)
        scene.Frame(0.001f);
    Report(state);
}
BENCHMARK(BM_SpriteBatchRecording)->Unit(benchmark::kMillisecond);

void BM_SpriteBatchGl(benchmark::State& state) {
    std::string error;
    std::unique_ptr<plat::Device> dev = plat::CreateGlDevice(640, 480, true, &error);
    if (!dev) {
        state.SkipWithError(("no GL device: " + error).c_str());
        return;
    }
    Scene scene(dev.get());
    for (auto _ : state) {
        dev->Clear(0, nullptr, plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        dev->BeginScene();
        scene.Frame(0.001f);
        dev->EndScene();
        dev->Present(nullptr, nullptr, nullptr, nullptr);
    }
    Report(state);
}
BENCHMARK(BM_SpriteBatchGl)->Unit(benchmark::kMillisecond);

// Baseline: the same requests' corners computed without any primitive or device.
void BM_BaselineCorners(benchmark::State& state) {
    Scene scene(nullptr);
    SVec3 out[4];
    for (auto _ : state)
        for (PrimEntryA* r : scene.requests) {
            r->rotation += 0.001f;
            GpSpriteCorners(r->posPtr, CosTurn(r->rotation), SinTurn(r->rotation), true, r->scale,
                            *r->cell, false, out);
            benchmark::DoNotOptimize(out);
        }
    Report(state);
}
BENCHMARK(BM_BaselineCorners)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
