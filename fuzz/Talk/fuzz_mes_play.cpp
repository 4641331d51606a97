// Plays a ".mes" image through the talk player on a headless Game: the script is loaded
// from "Data/Root/mes" as a scene loads it, its preload pass requests what it names, and
// its opcodes run with their waits, the window, faces, pages, background and voice, drawn
// by the graphic manager onto a recording device. The first byte chooses the kind of
// scene and the players in the talk. Key waits are answered and, when the frames run
// out, the scene is skipped: every input must leave the player idle.
#include "Game/Core/EventMan.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameRscTypes.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Player/PlayerBase.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Platform/PlatDebug.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "fuzz/FuzzRscHost.h"
#include "tests/Game/Talk/EventManProbe.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The talk's sound goes nowhere, and no channel ever plays, so a voice ends at once.
void QuietTalkSound() {
    SoundCalls& s = Seams<SoundCalls>();
    s.playSe = [](int32_t, int32_t, int32_t) {};
    s.openTrack = [](int32_t, int32_t, int32_t) { return 0; };
    s.playMusic = [](int32_t, int32_t, int32_t) {};
    s.stopMusic = [](int32_t) {};
    s.fadeOutMusic = [](int32_t, int32_t, int32_t) {};
    s.trackVolume = [](int32_t) { return 0; };
    s.setMusicFadeMode = [](int32_t, int32_t) {};
    s.openStream = [](int32_t, const char*) { return 0; };
    s.playStream = [](int32_t, int32_t, int32_t, int32_t) { return 0; };
    s.isStreamPlaying = [](int32_t) { return 0; };
}

// A player of the base class alone: it takes part in a talk and does nothing else.
Player* MakeIdlePlayer() {
    return new PlayerBase;
}

// Enough for the longest of the kit's scenes with their pages answered.
constexpr int32_t kMaxFrames = 4000;
// Frames a skipped scene may take to become idle.
constexpr int32_t kEndFrames = 600;
constexpr int32_t kShotWord = 4;
constexpr int32_t kStartWord = 15;

class TalkHost {
public:
    TalkHost()
        : m_rsc([this](SRscMan& rsc) {
              GpSetPacing(false);
              GpSetDevice(&m_device);
              InstallImageResource();
              rsc.RegisterType(kRscTagImage, GetEngineRscCreate(kRscTagImage));
          }) {
        RegisterManager(&m_gp, 0);
        QuietTalkSound();
        for (int32_t f = 0; f < kPlayerFactoryCount; ++f)
            SetPlayerFactory(f, &MakeIdlePlayer);
        m_game = GameCreate();
        m_rsc.Kernel()->AddStaticChild(KERNEL_LAYER_GAME, m_game, 0);
        Step();
        m_talk = new EventMan;
        m_game->CreateChild(GAME_LAYER_SCREEN, m_talk, 0);
        Step();
    }

    void Play(const uint8_t* data, size_t size) {
        const uint8_t b = size > 0 ? data[0] : 0;
        m_game->CreatePlayer(0, ((b >> 3) % 10) * 2, (b >> 2) % 20, (b >> 3) % 10);
        if (b & 0x80) m_game->CreatePlayer(1, ((b >> 1) % 10) * 2 + 1, b % 20, (b >> 1) % 10);
        PlayState* ps = m_game->GetPlayState();
        ps->talkScriptsOn = 1;
        ps->narrationVoiceOn = (b >> 6) & 1;
        ps->stageCode = 11 + 10 * ((b >> 4) % 3);
        m_talk->StartScript(b % 6);
        if (m_talk->GetState() == 0) m_talk->StartScript(5); // nobody took part
        const std::string file = "mes/" + EventManProbe(*m_talk).GetScriptName() + ".mes";
        m_rsc.Put(file, std::string(reinterpret_cast<const char*>(data), size));

        for (int32_t frame = 0; frame < kMaxFrames && m_talk->GetState() != 0; ++frame) {
            Press(kShotWord, frame & 1);
            if (frame % 8 == 0) m_talk->SignalAdvance();
            Step();
        }
        Press(kShotWord, false);
        for (int32_t frame = 0; frame < kEndFrames && m_talk->GetState() != 0; ++frame) {
            Press(kStartWord, frame & 1);
            if (frame % 8 == 0) m_talk->RequestSkip();
            Step();
        }
        Press(kStartWord, false);
        if (m_talk->GetState() != 0) std::abort(); // a scene that cannot be left

        // Back to where the next input starts: no players, no scene resources, no files.
        m_game->KillPlayer(0);
        m_game->KillPlayer(1);
        m_rsc.Rsc().SetupGroup(EventMan::kResourceGroup, nullptr, 0);
        m_rsc.Io().ClearCache();
        Step(3);
        std::remove(("Data/Root/" + file).c_str());
    }

private:
    void Step(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i)
            m_rsc.Kernel()->StepRoot();
    }
    void Press(int32_t word, bool down) {
        for (int32_t side = 0; side < 2; ++side) {
            if (SPad* pad = m_game->GetPad(side)) {
                pad->InputWords()[word] = down ? 1 : 0;
                pad->Update();
            }
        }
    }

    plat::RecordingDevice m_device{640, 480, false};
    SGpMan m_gp;
    FuzzRscHost m_rsc;
    Game* m_game = nullptr;
    EventMan* m_talk = nullptr; // owned by the Game's process tree
};

} // namespace

// The traces of a scene's missing pictures would cost more than the scene itself.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plat::SetDebugSink([](const char*) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: its kernel and managers live as long as the process.
    static TalkHost* host = new TalkHost;
    host->Play(data, size);
    return 0;
}
