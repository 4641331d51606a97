#pragma once
// A scene's frame timed twice in one run: its CPU step on the recording device for the
// benchmark's iterations, then as many frames on the OpenGL device with the GL submit
// (the draw list executed and presented) timed beside the step. A scene is built on a
// device, has a draw list `list`, a `Full ()` check and a timed `Step ()`; it draws
// through a Game of its own, with the engine's sprite pool at the effect manager's size.
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EfxMan.h"
#include "Platform/Gfx/PlatDevice.h"
#include "Platform/Gfx/PlatGlDevice.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Headers/SGpPacket.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace benchframe {

using Clock = std::chrono::steady_clock;

inline Clock::duration Submit(plat::Device* device, SGpPacketList& list) {
    const Clock::time_point start = Clock::now();
    device->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    list.Execute();
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    return Clock::now() - start;
}

inline double Ms(Clock::duration d, int64_t n) {
    return std::chrono::duration<double, std::milli>(d).count() / double(n ? n : 1);
}

struct FrameTimes {
    Clock::duration cpuRecording{}, cpuGl{}, submit{};
    int64_t frames = 0;
    // The recording device's step over the GL submit.
    double Ratio() const {
        return double(cpuRecording.count()) / double(submit.count() ? submit.count() : 1);
    }
};

template <class Scene> bool TimeSceneFrames(benchmark::State& state, FrameTimes* out) {
    std::string error;
    std::unique_ptr<plat::Device> gl = plat::CreateGlDevice(480, 640, true, &error);
    if (!gl) {
        state.SkipWithError(("no GL device: " + error).c_str());
        return false;
    }
    plat::RecordingDevice recording(480, 640, false);
    {
        Scene scene(&recording);
        if (!scene.Full()) {
            state.SkipWithError("the scene did not fill");
            return false;
        }
        scene.Step();
        for (auto _ : state) {
            out->cpuRecording += scene.Step();
            scene.list.Execute(); // the recording device's share of the frame, untimed
            ++out->frames;
        }
    }
    Scene scene(gl.get());
    scene.Step();
    Submit(gl.get(), scene.list); // uploads and first states
    for (int64_t i = 0; i < out->frames; ++i) {
        out->cpuGl += scene.Step();
        out->submit += Submit(gl.get(), scene.list);
    }
    return true;
}

// False (the benchmark skipped with the reason) without a GL device or a full scene.
template <class Scene> bool TimeFrames(benchmark::State& state, FrameTimes* out) {
    GpSpritePoolResize(EfxMan::kSpritePoolSize);
    BuildPlayScreenSprites();
    GameCreate();
    const bool done = TimeSceneFrames<Scene>(state, out);
    GameDestroy();
    return done;
}

} // namespace benchframe
