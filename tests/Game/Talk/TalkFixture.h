#pragma once
// The talk player on the headless Game: a Data folder of the test's own, image resources
// on a recording device, stand-in players, and a recording of every sound call.
#include "Game/Core/EventMan.h"
#include "Game/Core/EventRsc.h"
#include "Game/Core/SoundCalls.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Game/Talk/EventManProbe.h"
#include "tools/datakit/lib/MesWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace talktest {

// Sound calls as text lines, and what the fake channels answer.
struct SoundLog {
    std::vector<std::string> calls;
    bool playing[8] = {};
    int32_t trackVolume[33] = {};
};
inline SoundLog& Sounds() {
    static SoundLog log;
    return log;
}
inline void Log(const char* fmt, int32_t a, int32_t b = 0, int32_t c = 0) {
    char line[96];
    std::snprintf(line, sizeof line, fmt, a, b, c);
    Sounds().calls.emplace_back(line);
}
// The talk's sound calls, logged; the fake channels answer from the log's state.
inline void FakeTalkSound() {
    SoundCalls& s = Seams<SoundCalls>();
    s.playSe = [](int32_t v, int32_t vol, int32_t pan) { Log("se %d %d %d", v, vol, pan); };
    s.openTrack = [](int32_t ch, int32_t t, int32_t l) {
        Log("open %d %d %d", ch, t, l);
        return 0;
    };
    s.playMusic = [](int32_t ch, int32_t level, int32_t l) { Log("play %d %d %d", ch, level, l); };
    s.stopMusic = [](int32_t ch) { Log("stop %d", ch); };
    s.fadeOutMusic = [](int32_t ch, int32_t frames, int32_t to) {
        Log("fadeout %d %d %d", ch, frames, to);
    };
    s.trackVolume = [](int32_t t) { return t >= 0 && t < 33 ? Sounds().trackVolume[t] : 0; };
    s.setMusicFadeMode = [](int32_t ch, int32_t mode) { Log("fademode %d %d", ch, mode); };
    s.openStream = [](int32_t ch, const char* file) {
        Sounds().calls.push_back("stream " + std::to_string(ch) + " " + file);
        return 0;
    };
    s.playStream = [](int32_t ch, int32_t loop, int32_t vol, int32_t) {
        Log("streamplay %d %d %d", ch, loop, vol);
        return 0;
    };
    s.isStreamPlaying = [](int32_t ch) {
        return ch >= 0 && ch < 8 && Sounds().playing[ch] ? 1 : 0;
    };
}

class TalkFixture : public gametest::DrawFixture {
protected:
    void SetUp() override {
        Sounds() = SoundLog{};
        UseDevice(ChosenDevice());
        InstallImageResource();
        DrawFixture::SetUp();
        FakeTalkSound();
        rsc.RegisterType(kRscTagImage, GetEngineRscCreate(kRscTagImage));
        UseStandIns();
        UseTestPlayers();
        StartGame();
        PlayState* ps = game->GetPlayState();
        ps->talkScriptsOn = 1;
        ps->narrationVoiceOn = 0;
        ps->stageCode = 11;
        talkProc = new EventMan;
        ASSERT_EQ(game->CreateChild(GAME_LAYER_SCREEN, talkProc, 0), 0);
    }
    void TearDown() override {
        DrawFixture::TearDown();
        SetDebugPrintfSink(nullptr);
        GpSetImageTextureFn(nullptr);
    }

    // A player of factory index f (character f / 2 on side f % 2) with a character id.
    void Play(int32_t f, int32_t characterId) {
        game->CreatePlayer(f & 1, f, characterId, f / 2);
        ASSERT_NE(game->GetPlayer(f & 1), nullptr);
    }
    void PutScript(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(dir.WriteFile("Data/Root/mes/" + name + ".mes", bytes.data(), bytes.size()));
    }
    // Starts a kind and runs frames until the scene shows (the run state 2, step 2).
    void StartShown(int32_t kind) {
        talk().StartScript(kind);
        for (int32_t i = 0; i < 400 && !(talk().GetState() == 2 && talk().GetStep() == 2); ++i)
            Frame();
        ASSERT_EQ(talk().GetState(), 2);
        ASSERT_EQ(talk().GetStep(), 2);
        ASSERT_FALSE(EventManProbe(talk()).IsHidden());
    }
    // Every debug-print line of the frames since the last Clear, with its frame number.
    struct Printed {
        int32_t frame;
        std::string text;
    };
    static std::vector<Printed>& Prints() {
        static std::vector<Printed> p;
        return p;
    }
    static int32_t& PrintFrame() {
        static int32_t f = 0;
        return f;
    }
    // The frames on which an opcode ran, from now on (frame 1 is the next one).
    void WatchOpcodes() {
        Prints().clear();
        PrintFrame() = 1;
        SetDebugPrintfSink([](const char* t) { Prints().push_back({PrintFrame(), t}); });
    }
    void Step(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            Frame();
            ++PrintFrame();
        }
    }
    // "frame:NAME" for each opcode name printed.
    std::vector<std::string> OpcodeTimeline() const {
        std::vector<std::string> out;
        for (const Printed& p : Prints()) {
            const std::string name = p.text.substr(0, p.text.size() - 1);
            for (int32_t op = 0; op < kTalkOpcodeCount; ++op)
                if (name == TalkOpcodeName(op)) out.push_back(std::to_string(p.frame) + ":" + name);
        }
        return out;
    }
    // Frames until the run state is 0, at most n; how many ran.
    int32_t RunToIdle(int32_t n = 2000) {
        int32_t i = 0;
        while (i < n && talk().GetState() != 0) {
            Frame();
            ++i;
        }
        return i;
    }
    // Presses a pad's button (input word 4 shot, 15 start) for the next frame only.
    static void Press(SPad* pad, int32_t word) {
        pad->InputWords()[word] = 1;
        pad->Update();
    }
    static void Release(SPad* pad, int32_t word) {
        pad->InputWords()[word] = 0;
        pad->Update();
    }
    static constexpr int32_t kShot = 4;
    static constexpr int32_t kStart = 15;

    // The device the images load onto (the recording one unless a test draws for real).
    virtual plat::Device* ChosenDevice() { return &device; }

    plat::RecordingDevice device{480, 640, false};
    // Owned by the process tree.
    EventMan* talkProc = nullptr;
    EventMan& talk() { return *talkProc; }
};

} // namespace talktest
