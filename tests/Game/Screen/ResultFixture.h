#pragma once
// The screens after a play on the headless Game: the kit's result, name-entry and ranking
// pictures and animation packs in the test's Data folder, a ranking resident with the
// default table, a played record for each side and pads driven by the test.
#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/Ranking.h"
#include "Game/Core/Resident.h"
#include "Game/Screen/GameResult.h"
#include "Game/Screen/HighScore.h"
#include "Game/Screen/NameEntry.h"
#include "Game/hgp/HgpRsc.h"
#include "tests/Game/Screen/ScreenFixture.h"
#include "tools/datakit/lib/StandInAnimations.h"
#include "tools/datakit/lib/StandInFrontEndArt.h"

#include <gtest/gtest.h>

#include <string>

namespace screentest {

// Pad input words: the four directions, then buttons 1 (SHOT) and 2 (BOMB); 15 START.
enum PadWord : int32_t { kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kShot = 4, kBomb = 5 };
inline constexpr int32_t kStartWord = 15;

template <class Base> class ResultOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        this->rsc.RegisterType(kRscTagHgp, &CreateHgpRsc);
        const std::string data = this->dir.Path() + "/Data";
        ASSERT_EQ(WriteStandInFrontEndArt(data), 0);
        ASSERT_EQ(WriteStandInAnimations(data), 0);
        ASSERT_TRUE(Resident<Ranking>().Build());
        GetRanking()->LoadData();
        this->WithoutLoadingScreen();
        this->StartGame();
        this->Drain();
        Game& g = *this->game;
        g.ResetPlayRecord(0);
        g.ResetPlayRecord(1);
        g.GetPlayState()->playMode = kPlayModeNormal;
        g.GetPlayState()->demoCounter = 0;
    }
    void TearDown() override {
        Resident<Ranking>().Drop();
        Base::TearDown();
    }

    // A played side: character id 2 x character + variant on factory index 2 x character
    // + side, a score above every default entry and grades for stages 1 and 2.
    PlayRecord& Played(int32_t side, int32_t character, int32_t variant, uint32_t score) {
        PlayRecord& r = *this->game->GetPlayRecord(side);
        r.factoryIndex = 2 * character + side;
        r.characterId = 2 * character + variant;
        r.score = score;
        r.reachedProgress = 5;
        r.stageResults[0] = 0;
        r.stageResults[1] = 1;
        return r;
    }
    void StartResult() {
        this->game->PostRequest(kRequestGameEnd, kGameEndResultHeld, 0, 0, 0);
        for (int32_t i = 0; i < 10 && !Result(); ++i)
            this->DrawFrame();
        ASSERT_NE(Result(), nullptr);
    }
    GameResult* Result() { return this->template Find<GameResult>("GameResult"); }
    NameEntry* Names() { return this->template Find<NameEntry>("NameEntry"); }
    HighScore* Browser() { return this->template Find<HighScore>("HighScore"); }

    // A pad word down for one frame and up for the next.
    void Tap(int32_t pad, int32_t word) {
        Hold(pad, word, true);
        this->DrawFrame();
        Hold(pad, word, false);
        this->DrawFrame();
    }
    void Hold(int32_t pad, int32_t word, bool down) {
        SPad* p = Game::GetPadRaw(pad);
        p->InputWords()[word] = down ? 1 : 0;
        p->Update();
    }
    // Frames until pred holds (at most n); whether it did.
    template <class P> bool RunUntil(P pred, int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            if (pred()) return true;
            this->DrawFrame();
            // Held inputs count on.
            for (int32_t pad = 0; pad < 2; ++pad)
                Game::GetPadRaw(pad)->Update();
        }
        return pred();
    }
};

} // namespace screentest
