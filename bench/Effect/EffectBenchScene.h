#pragma once
// What the effect benchmarks share: a device of their own with the engine's state, a draw
// list the managers enter into, a white texture in the image slots they draw from, and
// the GL submit of the list (executed into a cleared back buffer and presented).
#include "Platform/Gfx/PlatDevice.h"
#include "Platform/Gfx/PlatGlDevice.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Headers/SGpPacket.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace efxbench {

using Clock = std::chrono::steady_clock;

class BenchScene {
public:
    BenchScene(plat::Device* dev, std::initializer_list<SRsc**> slots)
        : device(dev), m_slots(slots) {
        InstallImageResource();
        GpResetDeviceCache();
        GpSetDevice(dev);
        GpRestoreDeviceObjects();
        target = {&list, &list, 0};
        list.Init(6);
        GpSetDrawTarget(&target);
        plat::Texture* tex = nullptr;
        dev->CreateTexture(256, 256, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED, &tex);
        if (tex) {
            plat::D3DLOCKED_RECT r;
            tex->LockRect(0, &r, nullptr, 0);
            std::memset(r.pBits, 0xFF, size_t(r.Pitch) * 256);
            tex->UnlockRect(0);
        }
        image.AddTexture(tex);
        for (SRsc** slot : m_slots)
            *slot = &image;
    }
    ~BenchScene() {
        for (SRsc** slot : m_slots)
            *slot = nullptr;
        GpSetDrawTarget(nullptr);
        GpSetDevice(nullptr);
        GpResetDeviceCache();
    }
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    Clock::duration Submit() {
        const Clock::time_point start = Clock::now();
        device->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f,
                      0);
        device->BeginScene();
        list.Execute();
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        return Clock::now() - start;
    }

    plat::Device* device;
    SGpPacketList list;
    SGpDrawTarget target{};
    SRsc_Image_Ex image;

private:
    std::vector<SRsc**> m_slots;
};

inline double Ms(Clock::duration d, int64_t n) {
    return std::chrono::duration<double, std::milli>(d).count() / double(n);
}

// Scene (device) with Full () and UpdateAndEnter (): times the manager's END plus DRAW on
// the recording device for the benchmark's iterations, then as many frames on the OpenGL
// device with the submit of each. Reported: END plus DRAW on either device, the GL
// submit, and the recording device's END plus DRAW over the submit.
template <class Scene> void TimeAgainstSubmit(benchmark::State& state, const char* notFull) {
    std::string error;
    std::unique_ptr<plat::Device> gl = plat::CreateGlDevice(480, 640, true, &error);
    if (!gl) {
        state.SkipWithError(("no GL device: " + error).c_str());
        return;
    }
    plat::RecordingDevice recording(480, 640, false);
    Clock::duration cpuRecording{}, cpuGl{}, submit{};
    int64_t frames = 0;
    {
        Scene scene(&recording);
        if (!scene.Full()) {
            state.SkipWithError(notFull);
            return;
        }
        scene.UpdateAndEnter();
        for (auto _ : state) {
            cpuRecording += scene.UpdateAndEnter();
            scene.list.Execute(); // the recording device's share of the frame, untimed
            ++frames;
        }
    }
    {
        Scene scene(gl.get());
        scene.UpdateAndEnter();
        scene.Submit(); // uploads and first states
        for (int64_t i = 0; i < frames; ++i) {
            cpuGl += scene.UpdateAndEnter();
            submit += scene.Submit();
        }
    }
    state.counters["end_draw_ms_recording"] = Ms(cpuRecording, frames);
    state.counters["end_draw_ms_gl"] = Ms(cpuGl, frames);
    state.counters["gl_submit_ms"] = Ms(submit, frames);
    state.counters["end_draw_over_submit"] =
        double(cpuRecording.count()) / double(submit.count() ? submit.count() : 1);
}

} // namespace efxbench
