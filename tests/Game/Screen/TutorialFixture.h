#pragma once
// The how-to-play demonstration on the headless Game under the real dispatcher: the kit's
// button diagram and enemy data files in the test's Data folder, stand-in players in the
// slots, a fake talk player that says when its script is ready and counts the advances
// and skips, a fake pilot that records the lessons and answers for the diagram, and pads
// driven by the test.
#include "Game/Core/GameLinks.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Screen/Tutorial.h"
#include "Game/Screen/TutorialDefs.h"
#include "Game/Stage/ZakoRsc.h"
#include "tests/Game/Screen/PadDriven.h"
#include "tests/Game/Screen/ScreenFixture.h"
#include "tests/Game/Screen/TutorialProbe.h"
#include "tools/datakit/lib/StandInEnemies.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace screentest {

struct TutorialFakes {
    bool scriptReady = true;
    int32_t started = -1;
    int32_t advances = 0, skips = 0;
    std::vector<int32_t> lessons;
    bool shown[2] = {false, false};
    int32_t guide = 0;
    std::vector<std::string> sound;
    bool quitting = false;
};
inline TutorialFakes& Fakes() {
    static TutorialFakes f;
    return f;
}

template <class Base> class TutorialOn : public PadDriven<Base> {
protected:
    static constexpr int32_t kShotWord = 4, kStartWord = 15;

    void SetUp() override {
        PadDriven<Base>::SetUp();
        Fakes() = TutorialFakes{};
        this->rsc.RegisterType(RscTag("ZAK"), &CreateZakoRsc);
        const std::string data = this->dir.Path() + "/Data";
        ASSERT_EQ(WriteStandInTextureList(data, "module/tutorial/button", {{128, 128, false}}), 0);
        ASSERT_EQ(WriteStandInEnemies(data), 0);
        this->UseTestPlayers();
        GetTutorialTalk() = {[](int32_t kind) { Fakes().started = kind; },
                             [] { return Fakes().scriptReady ? 2 : 1; },
                             [] { return Fakes().scriptReady ? 2 : 0; }, [] { ++Fakes().advances; },
                             [] { ++Fakes().skips; }};
        GetTutorialPilot() = {[](Player&, int32_t state) { Fakes().lessons.push_back(state); },
                              [](const Player&, int32_t i) { return Fakes().shown[i & 1]; },
                              [](const Player&) { return Fakes().guide; }};
        Links<ShellLinks>().silenceSounds = [] { Fakes().sound.push_back("silence"); };
        Links<ShellLinks>().quitRequested = [] { return Fakes().quitting; };
        SoundCalls& s = Seams<SoundCalls>();
        s.sleepMs = [](uint32_t ms) { Fakes().sound.push_back("wait " + std::to_string(ms)); };
        s.stopAllVoices = [] { Fakes().sound.push_back("stop voices"); };
        s.stopAllEffects = [] { Fakes().sound.push_back("stop effects"); };
        this->WithoutLoadingScreen();
        this->StartGame();
        this->Drain();
        PlayState& play = *this->game->GetPlayState();
        play.talkScriptsOn = 1;
        play.playMode = kPlayModeNormal;
        play.swap = 0;
        play.joined[0] = play.joined[1] = 0;
    }
    void TearDown() override {
        ResetTutorialHooks();
        PadDriven<Base>::TearDown();
        TutorialButtonTex = TutorialWaves = TutorialLaterWaves = TutorialBullets = nullptr;
    }

    Tutorial* Demo() { return this->template Find<Tutorial>("Tutorial"); }
    // Request 7 and the frames until the first step runs.
    Tutorial* StartDemo() {
        Log().taken.clear();
        this->game->PostRequest(kRequestTutorial, 0, 0, 0, 0);
        this->Step(
            [&] { return Demo() && TutorialProbe(*Demo()).GetPhase() == Tutorial::kFirstStep; },
            200);
        return Demo();
    }
};

} // namespace screentest
