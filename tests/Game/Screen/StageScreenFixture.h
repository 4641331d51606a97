#pragma once
// The screens that run over a stage, on the headless Game with the recording device: the
// screens' install in force, the stage captions created as the stage creates them, and a
// run of frames until a process reaches a point of its own timeline.
#include "Game/Core/StageActorTable.h"
#include "Game/Screen/ScreenInstall.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "tests/Game/Core/DrawFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace screentest {

class StageScreenFixture : public gametest::DrawFixture {
protected:
    void SetUp() override {
        UseDevice(&device);
        DrawFixture::SetUp();
        InstallScreen();
    }

    template <class T> T* AddCaption(StageActor cls, int32_t arg) {
        return dynamic_cast<T*>(CreateStageActor(*game, cls, GAME_LAYER_OVERLAY, arg));
    }
    // Frames until done() holds (at most limit); false when it never did.
    bool RunUntil(const std::function<bool()>& done, int32_t limit = 1000) {
        for (int32_t i = 0; i < limit; ++i) {
            if (done()) return true;
            DrawFrame();
        }
        return done();
    }
    static bool Killed(const SProc* p) { return p->GetState() >= SProc::STATE_KILLED; }

    plat::RecordingDevice device{480, 640, false};
};

} // namespace screentest
