#pragma once
// A player of the tests on the stage's objects: his node in group 0 at his position, a log
// of his score popups, and a log of the effect sounds played and stopped.
#include "Game/Core/Game.h"
#include "Game/Core/Player.h"
#include "Game/Core/SoundCalls.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Core/GameProbe.h"

#include <string>
#include <utility>
#include <vector>

namespace stagetest {

inline std::vector<std::string>& SoundLog() {
    static std::vector<std::string> log;
    return log;
}

class FieldPlayer : public gametest::TestPlayer {
public:
    void HandleInit(int32_t arg) override {
        TestPlayer::HandleInit(arg);
        SetUpHitCircle();
        // As a play's start leaves them.
        m_status.itemValue = 10;
        m_status.multiplier = 1;
    }
    void ShowItemPopup(int32_t kind, int32_t value) override { popups.emplace_back(kind, value); }
    void MoveTo(float x, float y) {
        float* p = GetPosition();
        p[0] = x;
        p[1] = y;
    }
    std::vector<std::pair<int32_t, int32_t>> popups;
};
inline Player* MakeFieldPlayer() {
    return new FieldPlayer;
}
// A field player made through the Game's player service (its factories must make field
// players) on a side at (x, y), in play, with the side's kept point where he is.
inline FieldPlayer* JoinFieldPlayer(Game& game, int32_t side, float x, float y) {
    game.CreatePlayer(side, side, side, 0);
    auto* p = static_cast<FieldPlayer*>(game.GetPlayer(side));
    p->MoveTo(x, y);
    p->GetStatus()->state = PlayerStatus::kInPlay;
    GameProbe(game).GetSidePoint(side)->Set(x, y, 0.0f, 1.0f);
    return p;
}

// "play voice volume pan" and "stop voice deferred" lines from here on.
inline void RecordEffectSounds() {
    SoundLog().clear();
    Seams<SoundCalls>().playSe = [](int32_t voice, int32_t volume, int32_t pan) {
        SoundLog().push_back("play " + std::to_string(voice) + " " + std::to_string(volume) + " " +
                             std::to_string(pan));
    };
    Seams<SoundCalls>().stopSe = [](int32_t voice, int32_t deferred) {
        SoundLog().push_back("stop " + std::to_string(voice) + " " + std::to_string(deferred));
    };
}
inline int32_t Plays(int32_t voice) {
    int32_t n = 0;
    for (const std::string& line : SoundLog())
        if (line.rfind("play " + std::to_string(voice) + " ", 0) == 0) ++n;
    return n;
}

} // namespace stagetest
