#pragma once
// The model viewers on stage play's test host: the kit's folder, every subsystem, the
// play-screen lists loaded, the OpenGL device under a display (else the recording device)
// and pads 0 to 4 driven by the test, frame by frame.
#include "Game/Core/SceneRequest.h"
#include "tests/Game/Debug/DebugFixture.h"
#include "tests/Game/Stage/StagePlayFixture.h"
#include "tests/Host/GlScreen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace viewertest {

// Pad input words: the directions, SHOT, BOMB, C and START.
inline constexpr int32_t kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kShot = 4, kBomb = 5, kC = 6,
                         kStart = 15;
inline constexpr int32_t kPads = 5;

class ViewerFixture : public stagetest::StagePlayFixture {
protected:
    // One frame with these {slot, word} inputs held and every other input up.
    void Frame(std::initializer_list<std::pair<int32_t, int32_t>> held = {}) {
        SetPads(held);
        Step();
    }
    void SetPads(std::initializer_list<std::pair<int32_t, int32_t>> held) {
        debugtest::HoldInputs(held, kPads);
    }
    void Hold(std::initializer_list<std::pair<int32_t, int32_t>> held, int32_t frames) {
        for (int32_t i = 0; i < frames; ++i)
            Frame(held);
    }
    // A press on a slot and its release on the next frame.
    void Press(int32_t word, int32_t slot = 0) {
        Frame({{slot, word}});
        Frame();
    }
    template <class T> T* Find(const char* name) {
        SProc* p = game->FindProc(name);
        return p && p->GetState() < 3 ? dynamic_cast<T*>(p) : nullptr;
    }
    // Request 9 with a test code, then frames until the module is there.
    template <class T> T* Open(int32_t code, int32_t p2, const char* name) {
        game->PostRequest(kRequestStage, code, p2, 0, 0);
        for (int32_t i = 0; i < 8; ++i) {
            if (T* t = Find<T>(name)) return t;
            Frame();
        }
        ADD_FAILURE() << name << " never opened";
        return nullptr;
    }
    // Frames until pred holds (at most n).
    template <class P> bool RunUntil(P pred, int32_t n = 600) {
        for (int32_t i = 0; i < n && !pred(); ++i)
            Frame();
        return pred();
    }
    // The last frame's list drawn, kept beside the test program; false without GL.
    bool Keep(const std::string& name, testhost::Picture* out) {
        if (!Redraw(out)) return false;
        EXPECT_TRUE(out->Keep(name));
        return true;
    }
};

} // namespace viewertest
