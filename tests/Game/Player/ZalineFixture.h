#pragma once
// ZALINE with the test familiar and her own bomb in a running Game, on the test
// character's three-node model, with an effect manager for the bomb's ring.
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Player/BZaline.h"
#include "Game/Player/PZaline.h"
#include "tests/Game/Player/PlayerFixture.h"

#include <memory>

namespace playertest {

template <class Base = PlayerFixture> class ZalineFixtureOf : public Base {
protected:
    static constexpr int32_t kFactory = 4, kCharacter = 2;

    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped()) return;
        SetPlayerFactory(kFactory, &MakePZaline);
        SetPlayerFactory(kFactory + 1, &MakePZaline);
        SetVelnoFactory(kFactory, &MakeTestVelno);
        SetVelnoFactory(kFactory + 1, &MakeTestVelno);
        SetBombFactory(kCharacter, &MakeBZaline);
        MdlZaline = &this->m_model;
        PlayerParam* params = this->game->GetParamBlock()->player;
        params[kCharacter] = params[0];
        efx = std::make_unique<EfxMan>();
        ASSERT_EQ(this->game->AddStaticChild(GAME_LAYER_MANAGER, efx.get(), 0), 0);
    }
    void TearDown() override {
        if (this->IsSkipped()) return;
        Base::TearDown();
        MdlZaline = nullptr;
        efx.reset();
    }
    // Her on a side in play at (x, y), from the next frame.
    PZaline* Zaline(int32_t side = 0, float x = 0.0f, float y = 0.0f) {
        this->game->CreatePlayer(side, kFactory + side, kFactory + side, kCharacter);
        auto* p = dynamic_cast<PZaline*>(this->game->GetPlayer(side));
        EXPECT_NE(p, nullptr);
        if (!p) return nullptr;
        this->host.RunFrames(1);
        p->SetState(PlayerStatus::kInPlay, 0);
        p->SetInvincible(0);
        p->GetPosition()[0] = x;
        p->GetPosition()[1] = y;
        return p;
    }
    static BZaline* Bomb(Player* p) { return dynamic_cast<BZaline*>(p->GetBomb()); }
    static VelnoBase* Velno(Player* p) { return p->GetVelno(); }

    std::unique_ptr<EfxMan> efx;
};

using ZalineFixture = ZalineFixtureOf<>;

} // namespace playertest
