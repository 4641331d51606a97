// One volley of every shot type on the OpenGL device, drawn from the kit's shot sheets
// through the Game's sprite batch of the game mode (7 in arcade mode, 18 in director's
// mode): each shot lit at its place in its character's colour, nothing between the
// volleys. Kept as "pshots_arcade.png" and "pshots_director.png".
#include "Game/Core/DrawPriority.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/PlayScreenRsc.h"
#include "tests/Game/Effect/KitPicture.h"
#include "tests/Game/Player/ShotFixture.h"

#include <string>
#include <vector>

using namespace testhost;
using namespace shottest;

namespace {

class PShotPicture : public efxtest::PictureFixture, public testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        if (!device) return;
        BuildPlayScreenSprites();
        struct Sheet {
            SRsc** slot;
            const char* list;
            uint32_t w, h;
        };
        const Sheet sheets[] = {
            {&ImgVaroT00, "common/varo_data/k3_pva_t00", 64, 128},
            {&ImgVaroT01, "common/varo_data/k3_pva_t01", 64, 128},
            {&ImgOspelT04, "common/ospel_data/k3_pos_t04", 128, 64},
            {&ImgOspelT05, "common/ospel_data/k3_pos_t05", 128, 64},
            {&ImgZalineT00, "common/zaline_data/k3_pza_t00", 32, 64},
            {&ImgZalineT01, "common/zaline_data/k3_pza_t01", 256, 256},
        };
        for (const Sheet& s : sheets)
            ASSERT_TRUE(textures.Load(device, s.slot, s.list, s.w, s.h)) << s.list;
        StartPresenting();
        scene.Init(game);
        ApplyGameMode(*game, GetParam());
        game->GetSettings()->gameMode = GetParam();
        Frame();
    }
    void TearDown() override {
        if (!device) return;
        host.Shutdown();
        scene.Teardown();
        PictureFixture::TearDown();
    }

    ShotScene scene;
};

// The character a shot's colour tells: 0 VARO (red over blue), 1 OSPEL (cyan), 2 ZALINE
// (violet: red and blue over green).
int32_t CharacterOf(int32_t kind) {
    return kind >= 104 && kind <= 105 ? 0 : kind >= 106 ? 1 : 2;
}
bool InColour(uint32_t c, int32_t character) {
    const int32_t r = Red(c), g = Green(c), b = Blue(c);
    if (r + g + b < 150) return false;
    if (character == 0) return r > b + 60 && r > g + 20;
    if (character == 1) return g > r + 40 && b > r + 40;
    return b > g + 40 && r > g + 20;
}

TEST_P(PShotPicture, EveryVolleyShowsItsShotsInTheirCharactersColour) {
    if (!device) return;
    // Shooters spread over the field; OSPEL's options beside her.
    struct Volley {
        int32_t factory, type;
        float x, y;
    };
    const Volley volleys[] = {
        {0, 6, -150, -180},  {0, 7, 120, -180}, {16, 13, -130, 0}, {16, 14, 130, 0},
        {16, 16, -130, 170}, {4, 25, 60, 200},  {4, 26, 180, 250},
    };
    std::vector<Shooter*> shooters;
    for (const Volley& v : volleys) {
        Shooter* p = scene.MakeShooter(v.factory, v.x, v.y);
        p->hasOptions = true;
        p->options[0] = SVec4(v.x - 48.0f, v.y + 24.0f, 0, 1);
        p->options[1] = SVec4(v.x + 48.0f, v.y + 24.0f, 0, 1);
        shooters.push_back(p);
    }
    Frame();
    for (size_t i = 0; i < shooters.size(); ++i)
        scene.man->Fire(shooters[i], volleys[i].type, 0, 0);
    const std::vector<PShot*> shots = scene.Shots();
    ASSERT_EQ(shots.size(), 24u);
    const int32_t priority = GetParam() ? kPrioFieldBlend : kPrioField;
    EXPECT_EQ(game->GetSpriteBatch(priority)->GetRequests()->Count(), 24);

    struct Probe {
        int32_t kind;
        float x, y;
    };
    std::vector<Probe> probes;
    for (const PShot* s : shots)
        probes.push_back({s->kind, s->position.x, s->position.y});
    Render();
    EXPECT_TRUE(picture.Keep(GetParam() ? "pshots_director.png" : "pshots_arcade.png"));

    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "kind " << p.kind << " at " << p.x << "," << p.y);
        // OSPEL's waves are white in the middle, coloured towards their ends.
        const float w = CharacterOf(p.kind) == 1 ? 40.0f : 8.0f;
        const int32_t coloured = picture.Count(p.x - w, p.y - 8, p.x + w, p.y + 8, [&](uint32_t c) {
            return InColour(c, CharacterOf(p.kind));
        });
        EXPECT_GT(Bright(picture.At(p.x, p.y)), 400);
        EXPECT_GT(coloured, 10);
    }
    // Between the rows of volleys the field stays dark.
    for (float x : {-200.0f, 0.0f, 200.0f})
        EXPECT_LT(Bright(picture.At(x, -90)), 60) << x;
}

INSTANTIATE_TEST_SUITE_P(Modes, PShotPicture, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int32_t>& i) {
                             return i.param ? std::string("Director") : std::string("Arcade");
                         });

} // namespace
