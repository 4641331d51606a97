#pragma once
// The debug menu and its tests on the headless Game with the real dispatcher, stand-ins
// for every other scene, the debug font, scripted raw pads and a log of the requests
// posted and the effects and voices played.
#include "Game/Core/GameLinks.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Debug/DebugInstall.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Game/Core/DrawFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace debugtest {

inline constexpr int32_t kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kShot = 4, kBomb = 5, kC = 6;

struct SoundLog {
    std::vector<std::string> calls; // "se 3", "stop se 3", "voice 2", "stop voice 2"
    std::vector<std::string> taken; // requests the dispatcher took, "id/p1"
};
inline SoundLog& Sounds() {
    static SoundLog log;
    return log;
}

// These {slot, word} inputs of the raw pads 0..slots - 1 held and every other one up,
// each pad stepped once.
inline void HoldInputs(std::initializer_list<std::pair<int32_t, int32_t>> held, int32_t slots) {
    for (int32_t slot = 0; slot < slots; ++slot) {
        SPad* pad = Game::GetPadRaw(slot);
        for (int32_t w = 0; w < 16; ++w)
            pad->InputWords()[w] = 0;
        for (auto [s, w] : held)
            if (s == slot) pad->InputWords()[w] = 1;
        pad->Update();
    }
}

class DebugFixture : public gametest::DrawFixture {
protected:
    void SetUp() override {
        UseDevice(ChosenDevice());
        DrawFixture::SetUp();
        Sounds() = SoundLog{};
        UseStandIns();
        InstallDebug();
        SoundCalls& s = Seams<SoundCalls>();
        s.playSe = [](int32_t v, int32_t, int32_t) {
            Sounds().calls.push_back("se " + std::to_string(v));
        };
        s.stopSe = [](int32_t v, int32_t) {
            Sounds().calls.push_back("stop se " + std::to_string(v));
        };
        s.playVoice = [](int32_t v, int32_t, int32_t) {
            Sounds().calls.push_back("voice " + std::to_string(v));
        };
        s.stopVoice = [](int32_t v, int32_t) {
            Sounds().calls.push_back("stop voice " + std::to_string(v));
        };
        SetDebugPrintfSink([](const char* text) {
            int32_t id = 0, p1 = 0;
            unsigned frame = 0;
            if (std::sscanf(text, "scene request %d/%d on frame %u", &id, &p1, &frame) == 3)
                Sounds().taken.push_back(std::to_string(id) + "/" + std::to_string(p1));
        });
        StartGame();
    }
    void TearDown() override {
        DrawFixture::TearDown();
        SetDebugPrintfSink(nullptr);
        UseDevice(nullptr);
    }
    // The device images load onto (the recording one unless a test draws for real).
    virtual plat::Device* ChosenDevice() { return &device; }
    plat::RecordingDevice device{480, 640, false};
    static std::vector<std::string>& Taken() { return Sounds().taken; }

    // One frame with these {slot, word} inputs held; every other input of pads 0..2 is up.
    void PadFrame(std::initializer_list<std::pair<int32_t, int32_t>> held = {}) {
        HoldInputs(held, 3);
        DrawFrame();
    }
    // A press on pad 0 (or another) and its release on the next frame.
    void Press(int32_t word, int32_t slot = 0) {
        PadFrame({{slot, word}});
        PadFrame();
    }
    void Idle(int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            PadFrame();
    }
    // Posts a request and runs until a process of that name is there.
    template <class T> T* Open(int32_t id, int32_t p1, const char* name) {
        game->PostRequest(id, p1, 0, 0, 0);
        for (int32_t i = 0; i < 8; ++i) {
            if (T* t = Find<T>(name)) return t;
            PadFrame();
        }
        ADD_FAILURE() << name << " never opened";
        return nullptr;
    }
    template <class T> T* Find(const char* name) {
        SProc* p = game->FindProc(name);
        return p && p->GetState() < 3 ? dynamic_cast<T*>(p) : nullptr;
    }
    // Whether an object was entered into the draw list this frame.
    bool Entered(const SGpObj* obj) const {
        for (const auto& e : list.entries)
            if (e.second == obj) return true;
        return false;
    }
    // The requests in the queue, "id/p1/p2".
    std::vector<std::string> Queued() const {
        std::vector<std::string> out;
        for (const SceneRequest& r : game->GetRequests())
            out.push_back(std::to_string(r.id) + "/" + std::to_string(r.p1) + "/" +
                          std::to_string(r.p2));
        return out;
    }
};

} // namespace debugtest
