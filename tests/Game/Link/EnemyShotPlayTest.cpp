// Bullet emitters in the running Game with every subsystem, on the kit's shot pictures and
// the kit's stage-1 patterns, drawn by the OpenGL device: emitters at test sources across
// the top fire fans, graded fans and scatters, fixed and aimed at a stand-in player, and
// fill the field with bullets; the Game's clear of the enemy shots empties it. The frame
// is kept as "EnemyShotsPlayPicture.png".
#include "Game/Core/GamePhase.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/ZakoRecords.h"
#include "Game/Stage/ZakoRsc.h"
#include "tests/Game/Effect/KitPicture.h"
#include "tests/Game/Link/ResidentsFixture.h"
#include "tests/Game/Stage/FieldPlayer.h"
#include "tools/datakit/lib/StandInEnemies.h"
#include "tools/datakit/lib/ZrWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using testhost::Blue;
using testhost::Green;
using testhost::Red;

namespace {

class EnemyShotPlay : public linktest::ResidentsOn<efxtest::PictureFixture> {
protected:
    void SetUp() override {
        std::string error;
        if (!testhost::SharedGlDevice(kWidth, kHeight, &error))
            GTEST_SKIP() << "no GL device: " << error;
        ResidentsOn::SetUp();
        BuildPlayScreenSprites();
        ASSERT_TRUE(textures.Load(device, &ImgK3E00, "common/etama/k3_e00",
                                  {{256, 256}, {256, 256}, {32, 64}, {32, 128}}));
        ASSERT_TRUE(textures.Load(device, &ImgBaku4, "common/baku4", 256, 256));
        AddPresenter(); // the residents' set-up started the Game
        game->GetPlayState()->playMode = kPlayModeNormal;
        game->GetSettings()->difficulty = 4;
        image = WriteZr(StandInStageOneEnemies(false));
        ASSERT_TRUE(patterns.Load(image.data(), image.size()));
    }
    void BeforeStart() override {
        for (int32_t f = 0; f < kPlayerFactoryCount; ++f)
            SetPlayerFactory(f, &stagetest::MakeFieldPlayer);
    }
    void TearDown() override {
        if (!device) return;
        ResidentsOn::TearDown();
    }
    stagetest::FieldPlayer* Join(float x, float y) {
        game->CreatePlayer(0, 0, 0, 0);
        auto* p = static_cast<stagetest::FieldPlayer*>(game->GetPlayer(0));
        p->MoveTo(x, y);
        p->GetStatus()->state = PlayerStatus::kInPlay;
        p->SetInvincible(1); // the bullets pass through him
        Frame();
        return p;
    }

    std::vector<uint8_t> image;
    ZakoRsc patterns;
};

TEST_F(EnemyShotPlay, EmittersFillTheFieldAndTheGamesClearEmptiesIt) {
    Join(0, 220);
    EShotMan& man = *GetEShotMan();
    // Each of the kit's stage-1 patterns from its own source across the top, three cycles.
    SVec4 sources[9];
    for (int32_t i = 0; i < 9; ++i) {
        sources[i] = SVec4(-200.0f + 50.0f * float(i), -250.0f + 30.0f * float(i % 3), 0, 1);
        EShotGen* g = EShotGenPool()->Alloc();
        ASSERT_NE(g, nullptr);
        g->Setup(&sources[i].x, patterns.Tama(i), 0);
        g->SetFixedSpeed(i % 2);
        ASSERT_EQ(game->CreateChild(GAME_LAYER_ESHOT, g, 3), 0);
    }
    std::set<int32_t> kinds;
    int32_t most = 0;
    for (int32_t f = 0; f < 100; ++f) {
        Frame();
        man.Shots().ForEach([&](EShot* s) { kinds.insert(s->kind); });
        most = std::max(most, man.Shots().Count());
    }
    Render();
    EXPECT_TRUE(picture.Keep("EnemyShotsPlayPicture.png"));
    EXPECT_GT(most, 150);
    // Every kind but the one the emitters never fire.
    EXPECT_EQ(kinds, (std::set<int32_t>{0, 1, 2, 3, 5, 6, 7, 8}));
    // The field full of bullets: many lit, none left outside the margin.
    int32_t shown = 0;
    man.Shots().ForEach([&](EShot* s) {
        EXPECT_FALSE(EShotMan::IsOffScreen(&s->position));
        const float x = s->position.x, y = s->position.y;
        if (std::fabs(x) < 230 && std::fabs(y) < 310 && s->kind != 7)
            shown += picture.Count(x - 2, y - 2, x + 3, y + 3, [](uint32_t c) {
                return Red(c) + Green(c) + Blue(c) > 400;
            }) > 0;
    });
    EXPECT_GT(shown, man.Shots().Count() / 2);
    // The aimed singles of pattern 0 (kind 0) fly at the player from their source.
    int32_t aimed = 0;
    man.Shots().ForEach([&](EShot* s) {
        if (s->kind != 0) return;
        const float toPlayer = std::atan2(220.0f - sources[0].y, 0.0f - sources[0].x);
        const float flight = std::atan2(s->velocity.y, s->velocity.x);
        EXPECT_NEAR(flight, toPlayer, 0.02f);
        ++aimed;
    });
    EXPECT_GT(aimed, 0);

    // The Game's rule empties the field; nothing more is fired in that frame.
    ClearEnemyShots(*game);
    EXPECT_EQ(man.Shots().Count(), 0);
    EXPECT_EQ(man.Fire(0, 0, 0, 0, 0, 1), nullptr);
    EXPECT_EQ(game->GetShotsClearedStamp(), int32_t(game->GetFrameCount()));
}

} // namespace
