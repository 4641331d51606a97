// Blend changes between sprite batches on the OpenGL device: a frame of 64 batches that
// alternate between alpha and additive blending, against the same sprites in one batch,
// frames of each kind taken in turn in one run. Reported: the GL calls of each frame, the
// GL state calls each blend change adds (over the same 64 batches in one blend mode), and
// the time of the alternating frame over the single batch's. The state shadow aims at no
// more than 2 state calls a change and a ratio under 1.3.
#include "Platform/Gfx/PlatGlDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kBatches = 64;
constexpr int kPerBatch = 64;
constexpr int kSprites = kBatches * kPerBatch;

// The sprites of one frame over a 640 x 480 screen, in 64 batches and again in one.
struct BlendScene {
    explicit BlendScene(plat::Device* dev) : device(dev) {
        InstallImageResource();
        GpResetDeviceCache();
        GpSetDevice(dev);
        GpSpritePoolResize(2 * kSprites);
        // Screen units: x right and y up from the centre, as the engine's 2D view has them.
        const plat::D3DMATRIX ortho = {
            {{2.0f / 640, 0, 0, 0}, {0, 2.0f / 480, 0, 0}, {0, 0, 0.001f, 0}, {0, 0, 0.5f, 1}}};
        dev->SetTransform(plat::D3DTS_PROJECTION, &ortho);
        dev->SetRenderState(plat::D3DRS_LIGHTING, 0);
        dev->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_NONE);
        dev->SetRenderState(plat::D3DRS_ZENABLE, 0);
        plat::Texture* tex = nullptr;
        dev->CreateTexture(16, 16, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED, &tex);
        if (tex) { // opaque white: the sprites take their colour
            plat::D3DLOCKED_RECT r;
            tex->LockRect(0, &r, nullptr, 0);
            std::memset(r.pBits, 0xFF, 16 * 16 * 4);
            tex->UnlockRect(0);
        }
        image.AddTexture(tex);
        slot = &image;
        const SVec2 size(16, 16), at(0, 0);
        cell = SGpCell::SGpCellCentered(&slot, 0, &size, &at, &size, 0, 0);
        for (int i = 0; i < kSprites; ++i) {
            const SVec4 at4(float(i % 64) * 9.5f - 300.0f, float(i / 64) * 7.0f - 220.0f, 0, 1);
            for (SGpSpriteBatch* b : {&batches[i / kPerBatch], &single}) {
                PrimEntryA* r = b->AddRequest();
                r->position = at4;
                r->colour = SVec4(1.0f, 0.5f, 0.25f, 0.5f);
                r->cell = &cell;
                requests.push_back(r);
            }
        }
    }
    ~BlendScene() {
        for (PrimEntryA* r : requests)
            delete r;
        for (SGpSpriteBatch& b : batches)
            b.ClearGroups();
        single.ClearGroups();
        GpSetDevice(nullptr);
        GpResetDeviceCache();
        GpSpritePoolResize(1024);
    }
    enum Kind { kAlternating, kSingle, kOneMode, kKinds };
    void Frame(Kind kind) {
        device->Clear(0, nullptr, plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        device->BeginScene();
        if (kind != kSingle) {
            for (int b = 0; b < kBatches; ++b) {
                GpSetBlendMode(
                    kind == kAlternating && b % 2 == 1 ? kGpBlendAdditive : kGpBlendAlpha, 0.25f);
                batches[b].Draw();
            }
        } else {
            GpSetBlendMode(kGpBlendAlpha, 0.25f);
            single.Draw();
        }
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    plat::Device* device;
    SRsc_Image_Ex image;
    SRsc* slot; // a list's handle slot, as cells hold them
    SGpCell cell;
    SGpSpriteBatch batches[kBatches];
    SGpSpriteBatch single;
    std::vector<PrimEntryA*> requests;
};

void BM_BlendChangesBetweenBatchesGl(benchmark::State& state) {
    std::string error;
    std::unique_ptr<plat::Device> dev = plat::CreateGlDevice(640, 480, true, &error);
    if (!dev) {
        state.SkipWithError(("no GL device: " + error).c_str());
        return;
    }
    plat::GlCallCounts* counts = plat::GetGlCallCounts(dev.get());
    BlendScene scene(dev.get());
    using Scene = BlendScene;
    // Uploads and first states; then the picture must show the sprites, or the times
    // would compare empty frames.
    scene.Frame(Scene::kAlternating);
    std::vector<uint32_t> pixels;
    dev->ReadBackBuffer(&pixels);
    size_t lit = 0;
    for (uint32_t p : pixels)
        lit += (p & 0xFFFFFF) != 0;
    if (lit < pixels.size() / 4) {
        state.SkipWithError("the sprites drew next to nothing");
        return;
    }
    scene.Frame(Scene::kSingle);
    scene.Frame(Scene::kOneMode);
    using Clock = std::chrono::steady_clock;
    Clock::duration times[Scene::kKinds] = {};
    plat::GlCallCounts calls[Scene::kKinds];
    for (auto _ : state) {
        // Each frame kind follows one that ended in alpha blending: the alternating frame
        // changes the blend 63 times, the one-mode frame never.
        for (Scene::Kind kind : {Scene::kAlternating, Scene::kSingle, Scene::kOneMode}) {
            *counts = {};
            const Clock::time_point start = Clock::now();
            scene.Frame(kind);
            times[kind] += Clock::now() - start;
            calls[kind] = *counts;
        }
    }
    state.counters["gl_calls_alternating"] = double(calls[Scene::kAlternating].Total());
    state.counters["gl_calls_single"] = double(calls[Scene::kSingle].Total());
    state.counters["gl_state_calls_alternating"] = double(calls[Scene::kAlternating].state);
    state.counters["gl_state_calls_one_mode"] = double(calls[Scene::kOneMode].state);
    state.counters["state_calls_per_blend_change"] =
        double(calls[Scene::kAlternating].state - calls[Scene::kOneMode].state) / (kBatches - 1);
    state.counters["time_ratio"] =
        double(times[Scene::kAlternating].count()) / double(times[Scene::kSingle].count());
}
BENCHMARK(BM_BlendChangesBetweenBatchesGl)->Unit(benchmark::kMillisecond);

} // namespace
