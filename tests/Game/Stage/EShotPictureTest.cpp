// Enemy shots of every kind on the OpenGL device, drawn from the kit's shot sheets through
// the Game's priority-5 sprite batch: each at its cell and pivot with its white core, the
// needles laid along their flight, kind 2 hanging from its pivot by the game mode, a
// shootable shot's spark and a cancel flash. Kept as "eshots_kinds.png".
#include "Game/Core/GameMode.h"
#include "Game/Core/PlayScreenRsc.h"
#include "tests/Game/Effect/KitPicture.h"
#include "tests/Game/Stage/EShotFixture.h"
#include "tests/Game/Stage/EShotManProbe.h"

#include <memory>
#include <string>

using namespace testhost;

namespace {

class EShotPicture : public efxtest::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        if (!device) return;
        BuildPlayScreenSprites();
        ASSERT_TRUE(textures.Load(device, &ImgK3E00, "common/etama/k3_e00",
                                  {{256, 256}, {256, 256}, {32, 64}, {32, 128}}));
        ASSERT_TRUE(textures.Load(device, &ImgBaku4, "common/baku4", 256, 256));
        ASSERT_TRUE(Resident<HitGroups>().Build());
        ASSERT_TRUE(Resident<EShotMan>().Build());
        man = GetEShotMan();
        StartPresenting();
        efx = std::make_unique<EfxMan>();
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, efx.get(), 0), 0);
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_ESHOT, man, 0), 0);
        Frame();
    }
    void TearDown() override {
        if (!device) return;
        PictureFixture::TearDown();
        efx.reset();
        Resident<EShotMan>().Drop();
        Resident<HitGroups>().Drop();
    }
    static bool Lit(uint32_t c) { return Red(c) + Green(c) + Blue(c) > 120; }
    // Lit pixels on the line from (x, y) in a direction, until the first dark one.
    int32_t Reach(float x, float y, float dx, float dy) const {
        int32_t n = 0;
        while (n < 100 && Lit(picture.At(x + dx * float(n + 1), y + dy * float(n + 1))))
            ++n;
        return n;
    }

    EShotMan* man = nullptr;
    std::unique_ptr<EfxMan> efx;
};

TEST_F(EShotPicture, EveryKindShowsItsShotAtItsPivot) {
    struct Shot {
        int32_t kind;
        float x, y, vx, vy;
        uint32_t colourMask; // the channels its body shows: 4 red, 2 green, 1 blue
    };
    // Needles fly to the right (laid across), the rest straight down (as they rest).
    const Shot shotsShown[] = {
        {0, -160, -230, 0, 0.01f, 4}, {1, 0, -230, 0, 0.01f, 4}, {3, 160, -230, 0, 0.01f, 2},
        {4, -160, -70, 0, 0.01f, 6},  {5, 0, -70, 0, 0.01f, 4},  {6, 160, -70, 0.01f, 0, 3},
        {7, -160, 90, 0, 0.01f, 5},   {8, 0, 90, 0.01f, 0, 6},   {2, 160, 90, 0.01f, 0, 1},
    };
    ApplyGameMode(*game, 0);
    for (const Shot& s : shotsShown)
        ASSERT_NE(man->Fire(s.kind, s.x, s.y, 0, s.vx, s.vy), nullptr);
    EShot* arcade = man->Fire(2, -160, 240, 0, 0, 0.01f);
    ApplyGameMode(*game, 1);
    EShot* director = man->Fire(2, -100, 240, 0, 0, 0.01f);
    ApplyGameMode(*game, 0);
    ASSERT_NE(arcade, nullptr);
    ASSERT_NE(director, nullptr);
    // A shootable shot's spark and a cancelled shot's flash.
    EShot* shootable = man->Fire(3, 40, 240, 0, 0, 0);
    man->HandleUser(HitCircle::kEventContact, EventArg(&shootable->hit));
    EShot* cancelled = man->Fire(1, 160, 240, 0, 0, 0);
    man->HandleUser(HitCircle::kEventContact, EventArg(&cancelled->hit));
    Render();
    EXPECT_TRUE(picture.Keep("eshots_kinds.png"));

    for (const Shot& s : shotsShown) {
        SCOPED_TRACE(testing::Message() << "kind " << s.kind);
        const uint32_t core = picture.At(s.x, s.y);
        EXPECT_GT(Red(core) + Green(core) + Blue(core), 500);
        // Its colour within its cell: the body's channels stand out of the others.
        const int32_t coloured =
            picture.Count(s.x - 20, s.y - 20, s.x + 20, s.y + 20, [&](uint32_t c) {
                const int32_t ch[3] = {Red(c), Green(c), Blue(c)};
                int32_t on = 255, off = 0;
                for (int32_t i = 0; i < 3; ++i) {
                    if (s.colourMask & (4u >> i))
                        on = std::min(on, ch[i]);
                    else
                        off = std::max(off, ch[i]);
                }
                return on > 150 && on > off + 60;
            });
        EXPECT_GT(coloured, 8);
    }
    // The needles of kinds 2, 6 and 8 lie along their flight, to the right.
    for (const Shot& s : shotsShown) {
        if (s.kind != 2 && s.kind != 6 && s.kind != 8) continue;
        SCOPED_TRACE(testing::Message() << "needle " << s.kind);
        const int32_t along = Reach(s.x, s.y, 1, 0) + Reach(s.x, s.y, -1, 0);
        const int32_t across = Reach(s.x, s.y, 0, 1) + Reach(s.x, s.y, 0, -1);
        EXPECT_GT(along, across + 6);
    }
    // Kind 2 flying down hangs 25 rows above its pivot in arcade mode, 17 in director's.
    const int32_t arcadeUp = Reach(-160, 240, 0, -1), arcadeDown = Reach(-160, 240, 0, 1);
    const int32_t directorUp = Reach(-100, 240, 0, -1), directorDown = Reach(-100, 240, 0, 1);
    EXPECT_GT(arcadeUp, arcadeDown + 4);
    EXPECT_GE(directorDown + 2, directorUp);
    EXPECT_GT(arcadeUp, directorUp + 4);
    // The spark where the shootable shot died, the flash where the other was cancelled, and
    // nothing left of either shot.
    EXPECT_TRUE(Lit(picture.At(40, 240)));
    EXPECT_TRUE(Lit(picture.At(160, 240)));
    EXPECT_EQ(EShotManProbe(*man).Sparks().Count(), 1);
    EXPECT_LT(Reach(160, 240, 1, 0), 12); // a small flash, not the 47-pixel ball
}

} // namespace
