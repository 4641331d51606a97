// The stage-1 waves on the kit's Data folder, drawn by the OpenGL device: from map time 580
// the stage plays entry list 0 of "\ZR\stage1" into the Game's layer 2, and every small
// enemy on the field shows its model where it is. The frames are kept as PNGs.
#include "Game/Core/PlayerTable.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/PlayerShotNode.h"
#include "Game/Stage/Stage01Rsc.h"
#include "Game/Stage/ZakoRsc.h"
#include "Game/Stage/ZakoTypes.h"
#include "tests/Game/Stage/FieldPlayer.h"
#include "tests/Game/Stage/StagePlayFixture.h"
#include "tests/Game/Stage/ZakoProbe.h"

#include <cmath>
#include <set>

namespace stagetest {
namespace {

using testhost::Picture;

class ZakoPicture : public StagePlayFixture {
protected:
    // A stand-in player from here on.
    FieldPlayer* Join(float x, float y) {
        for (int32_t f = 0; f < kPlayerFactoryCount; ++f)
            SetPlayerFactory(f, &MakeFieldPlayer);
        return JoinFieldPlayer(*game, 0, x, y);
    }

    std::vector<Zako*> OnField() {
        std::vector<Zako*> out;
        SList* layer = game->GetLayerList(GAME_LAYER_ZAKO);
        for (SNode* n = layer ? layer->GetHead() : nullptr; n; n = n->GetNext())
            if (auto* z = dynamic_cast<Zako*>(static_cast<SProc*>(n)))
                if (z->GetState() == SProc::STATE_RUNNING) out.push_back(z);
        return out;
    }
    int32_t CountEnemyShots() {
        EShotMan* shots = GetEShotMan();
        return shots ? shots->Shots().Count() : 0;
    }
    // The stage starts its waves at map time 580: the frames to its first enemies.
    void ToWaves() {
        Map().StartCameraTrack(0, 0.0f);
        RunToMapTime(580.0f);
        ASSERT_NE(dynamic_cast<ZakoRsc*>(Stage01Zako[0]), nullptr);
    }
};

TEST_F(ZakoPicture, TheWavesFlyInAndEachEnemyIsDrawnWhereItIsAndExplodes) {
    if (!HasPictures()) GTEST_SKIP() << "no GL device";
    ASSERT_NE(StartStage(), nullptr);
    ToWaves();
    std::set<int32_t> types;
    for (int32_t shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE(testing::Message() << "shot " << shot);
        Step(shot == 0 ? 150 : 200);
        Picture scene;
        ASSERT_TRUE(Render(&scene));
        EXPECT_TRUE(scene.Keep("ZakoWaves_" + std::to_string(shot) + ".png"));
        EXPECT_GT(CountEnemyShots(), 0) << "they fire";

        // The map holds still and the bullets go: a frame with the enemies and one after
        // they have gone differ where each enemy is.
        Map().SetStopped(true);
        GetEShotMan()->ClearAll(false);
        Step();
        std::vector<SVec4> at;
        for (Zako* z : OnField()) {
            const SVec4 p = *z->GetPosF();
            if (std::fabs(p.x) > 200.0f || std::fabs(p.y) > 280.0f) continue; // at the edge
            at.push_back(p);
            types.insert(z->GetDef()->Type());
        }
        ASSERT_FALSE(at.empty());
        Picture with, without;
        ASSERT_TRUE(Render(&with));
        // The last set leaves with its explosions.
        game->SendToLayer(GAME_LAYER_ZAKO, Zako::kEventDismiss, shot == 2 ? 0 : 1);
        GetEShotMan()->ClearAll(false);
        ASSERT_TRUE(Render(&without));
        if (shot == 2) {
            EXPECT_TRUE(without.Keep("ZakoExplosions.png"));
        }
        for (const SVec4& p : at) {
            SCOPED_TRACE(testing::Message() << "enemy at " << p.x << "," << p.y);
            int32_t changed = 0, bright = 0;
            for (float y = p.y - 10; y <= p.y + 10; y += 2)
                for (float x = p.x - 10; x <= p.x + 10; x += 2) {
                    changed += with.At(x, y) != without.At(x, y) ? 1 : 0;
                    const uint32_t c = without.At(x, y);
                    bright += testhost::Red(c) > 200 && testhost::Green(c) > 150 ? 1 : 0;
                }
            EXPECT_GT(changed, 20);
            if (shot == 2) {
                EXPECT_GT(bright, 10) << "a flash where it exploded";
            }
        }
        Map().SetStopped(false);
    }
    EXPECT_GE(types.size(), 2u);
}

// A stand-in player's shots bring down the first waves: each enemy explodes, its items fly
// out and home on the player, and the score rises.
TEST_F(ZakoPicture, ShotDownEnemiesExplodeAndTheirItemsHomeOnThePlayer) {
    if (!HasPictures()) GTEST_SKIP() << "no GL device";
    ASSERT_NE(StartStage(), nullptr);
    FieldPlayer* player = Join(0.0f, 250.0f);
    // Stage play opens the item drops.
    GetItemMan()->SetEnabled(true);
    ToWaves();
    Step(150);
    std::vector<Zako*> targets;
    for (Zako* z : OnField())
        if (std::fabs(z->GetPosF()->x) < 200.0f && std::fabs(z->GetPosF()->y) < 280.0f)
            targets.push_back(z);
    ASSERT_FALSE(targets.empty());
    const uint32_t score = game->GetPlayRecord(0)->score;
    for (Zako* z : targets) {
        PlayerShotNode shot;
        shot.Setup(1, &z->GetPosF()->x, 4.0f, nullptr, 100000, 1);
        shot.SetShooter(player);
        ZakoProbe(*z).GetBody()->SetPartner(&shot);
        shot.SetPartner(ZakoProbe(*z).GetBody());
        z->DispatchEvent(HitCircle::kEventContact, EventArg(ZakoProbe(*z).GetBody()));
        EXPECT_EQ(z->GetState(), SProc::STATE_KILLED);
    }
    EXPECT_GT(game->GetPlayRecord(0)->score, score);
    EXPECT_EQ(game->GetPlayRecord(0)->kills, static_cast<int32_t>(targets.size()));
    const int32_t dropped =
        GetItemMan()->ItemPool().Capacity() - GetItemMan()->ItemPool().FreeCount();
    EXPECT_GT(dropped, 0);
    Picture burst;
    Step(12);
    ASSERT_TRUE(Render(&burst));
    EXPECT_TRUE(burst.Keep("ZakoShotDown.png"));
    // The items home on the player and are collected.
    Step(150);
    EXPECT_LT(GetItemMan()->ItemPool().Capacity() - GetItemMan()->ItemPool().FreeCount(), dropped);
}

} // namespace
} // namespace stagetest
