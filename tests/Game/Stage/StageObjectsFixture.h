#pragma once
// Items and oni on a running Game: the item and oni managers in the Game's manager layer,
// field players made through the Game's player service, a collision manager whose pass
// the test runs, and a log of the effect sounds played and stopped.
#include "Game/Core/Game.h"
#include "Game/Core/Player.h"
#include "Game/Core/PlayerTable.h"
#include "Game/Stage/HitGroups.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/OniMan.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Stage/FieldPlayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace stagetest {

class StageObjects : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RecordEffectSounds();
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

    ItemMan* items = nullptr;
    OniMan* oni = nullptr;
    HitMan hit;
};

} // namespace stagetest
