#pragma once
// Items and oni on a running Game: the item and oni managers in the Game's manager layer,
// players made through the Game's player service with a node in group 0 and a log of
// their score popups, a collision manager whose pass the test runs, and a log of the
// effect sounds played and stopped.
#include "Game/Core/Game.h"
#include "Game/Core/Player.h"
#include "Game/Core/PlayerTable.h"
#include "Game/Core/SoundLinks.h"
#include "Game/Stage/HitGroups.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/OniMan.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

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
        body.Setup(0, &m_position.x, 4.0f, this, 0, 1);
    }
    void ShowItemPopup(int32_t kind, int32_t value) override { popups.emplace_back(kind, value); }
    void MoveTo(float x, float y) {
        m_position.x = x;
        m_position.y = y;
    }
    HitCircle body;
    std::vector<std::pair<int32_t, int32_t>> popups;
};
inline Player* MakeFieldPlayer() {
    return new FieldPlayer;
}

class StageObjects : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SoundLog().clear();
        Links<SoundLinks>().playSe = [](int32_t voice, int32_t volume, int32_t pan) {
            SoundLog().push_back("play " + std::to_string(voice) + " " + std::to_string(volume) +
                                 " " + std::to_string(pan));
        };
        Links<SoundLinks>().stopSe = [](int32_t voice, int32_t deferred) {
            SoundLog().push_back("stop " + std::to_string(voice) + " " + std::to_string(deferred));
        };
        ASSERT_TRUE(Resident<HitGroups>().Build());
        GpSpritePoolResize(1024);
        for (int32_t f = 0; f < kPlayerFactoryCount; ++f)
            SetPlayerFactory(f, &MakeFieldPlayer);
        StartGame();
        items = new ItemMan;
        oni = new OniMan;
        ASSERT_EQ(game->CreateChild(GAME_LAYER_MANAGER, items, 0), 0);
        ASSERT_EQ(game->CreateChild(GAME_LAYER_MANAGER, oni, 0), 0);
        hit.HandleInit(0);
        Frame();
        Srand(1);
    }
    void TearDown() override {
        host.Shutdown();
        Resident<HitGroups>().Drop();
        GameFixture::TearDown();
    }

    // A player on a side at (x, y) in the given state, running from here.
    FieldPlayer* Join(int32_t side, float x, float y, int32_t state = PlayerStatus::kInPlay) {
        game->CreatePlayer(side, side, side, 0);
        auto* p = static_cast<FieldPlayer*>(game->GetPlayer(side));
        p->MoveTo(x, y);
        p->GetStatus()->state = state;
        Frame();
        return p;
    }
    // The collision pass at frame f.
    void Pass(int32_t f = 0) {
        game->GetPlayState()->stageFrame = f;
        hit.HandleBegin(0);
    }
    // The live items (or oni) in their group's order.
    template <class T> std::vector<T*> Live(int32_t group) {
        std::vector<T*> out;
        for (SNode* n = HitMan::GroupList(group)->GetHead(); n; n = n->GetNext())
            out.push_back(static_cast<T*>(static_cast<HitCircle*>(n)));
        return out;
    }
    std::vector<Item*> Items() { return Live<Item>(ItemMan::kGroup); }
    std::vector<Oni*> Onis() { return Live<Oni>(OniMan::kGroup); }
    int32_t LiveItems() { return items->ItemPool().Capacity() - items->ItemPool().FreeCount(); }
    int32_t Plays(int32_t voice) const {
        int32_t n = 0;
        for (const std::string& line : SoundLog())
            if (line.rfind("play " + std::to_string(voice) + " ", 0) == 0) ++n;
        return n;
    }

    ItemMan* items = nullptr;
    OniMan* oni = nullptr;
    HitMan hit;
};

} // namespace stagetest
