#pragma once
// VARO with his own familiar on a running Game: both variants from the familiar rows, a
// 90-node stand-in of NEFA's model whose motion runs on its frame count, the familiar's
// parameter words set, and stub enemies in the collision groups.
#include "Game/Core/GameParamBlock.h"
#include "Game/Player/VelnoVaro.h"
#include "tests/Game/Player/VaroFixture.h"
#include "tests/Vrek/Resource/Win/SRsc_Model_ExProbe.h"

#include <gtest/gtest.h>

namespace varotest {

class VaroFamiliarFixture : public VaroFixture {
protected:
    static constexpr int32_t kDamage0 = 7, kDamage1 = 9, kInterval0 = 4, kInterval1 = 6;

    void SetUp() override {
        VaroFixture::SetUp();
        SetVelnoFactory(0, &CreateVelnoVaro0);
        SetVelnoFactory(1, &CreateVelnoVaro1);
        std::vector<SGpFrame>& f = SRsc_Model_ExProbe(nefa).Frames();
        f.resize(90);
        for (size_t i = 1; i < f.size(); ++i)
            f[i].SetParent(&f[0]);
        nefa.motionLength = 132.0f;
        MdlNefa1 = MdlNefa2 = &nefa;
        PlayerParam& p = game->GetParamBlock()->player[0];
        p.words[kVelno1Damage01] = kDamage0;
        p.words[kVelno2Damage01] = kDamage1;
        p.words[kVelno1Interval] = kInterval0;
        p.words[kVelno2Interval] = kInterval1;
    }
    void TearDown() override {
        host.Shutdown();
        MdlNefa1 = MdlNefa2 = nullptr;
        VaroFixture::TearDown();
    }

    // VARO of character id `variant` on side 0 in play at (0, 200), and his familiar.
    VelnoVaro* Familiar(int32_t variant = 0) {
        game->CreatePlayer(0, 0, variant, 0);
        player = static_cast<PVaro*>(game->GetPlayer(0));
        host.RunFrames(1);
        player->SetState(PlayerStatus::kInPlay, 0);
        player->SetInvincible(0);
        Pos(player)[0] = 0.0f;
        Pos(player)[1] = 200.0f;
        return dynamic_cast<VelnoVaro*>(player->GetVelno());
    }
    // Summoned and through its 48 summon frames: hunting from the next frame.
    VelnoVaro* Hunting(int32_t variant = 0) {
        VelnoVaro* v = Familiar(variant);
        v->Command(VelnoVaro::kSummon, 0);
        Step(VelnoVaro::kSummonFrames + 1);
        return v;
    }
    // A stub enemy of group 3 whose hits are counted.
    HitCircle* Enemy(float x, float y, float r, shottest::Target** owner = nullptr) {
        auto* t = new shottest::Target;
        if (owner) *owner = t;
        return shots.Enemy(x, y, r, t);
    }

    SRsc_Model_Ex nefa;
    PVaro* player = nullptr;
};

} // namespace varotest
