// The pooled 2D effects on the OpenGL device, drawn from the kit's stand-in pictures
// through the Game's priorities: volleys of beams flying up and fading, parametric quads
// turning under a hook of the test's own (as a special attack keeps its quads), and,
// beside them, a ribbon with a sharp turn and a ring written by the strip helpers into
// primitives the same hook enters. Frames 12 and 40 are kept as PNGs.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Effect/QuatMatrix.h"
#include "Game/Effect/RibbonStrip.h"
#include "Game/Effect/RingStrip.h"
#include "Game/Effect/S2PMan.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Game/Effect/KitPicture.h"
#include "tests/Game/Effect/S2PManProbe.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace testhost;

namespace {

constexpr float kVolleyX = -120.0f, kVolleyY = 260.0f;
const SVec2 kQuadsAt(110.0f, -170.0f);
const SVec3 kRingAt(110.0f, 140.0f, 0.0f);
constexpr float kRingInner = 26.0f, kRingOuter = 44.0f;
// A ribbon that runs right, turns back on itself (cut there) and bends gently down, from
// orange through yellow and green to blue (colour words are opacity, b, g, r).
const RibbonPoint kRibbon[5] = {{-210, -260, 0, 10, 0xFF3080FFu},
                                {-130, -230, 0, 10, 0xFF40C0FFu},
                                {-60, -200, 0, 10, 0xFF60FFFFu},
                                {-190, -140, 0, 10, 0xFFA0FF40u},
                                {-150, -40, 0, 10, 0xFFFFA040u}};

// The test's own primitives, reset and rewritten every END and entered every DRAW.
struct Scene {
    SGpObj_PrimDTQuad quads;
    SGpObj_PrimDT ribbon;
    SGpObj_PrimD ring;
    RibbonPoint points[5];
};

void ResetScene(S2PHook* hook) {
    Scene* s = static_cast<Scene*>(hook->user);
    s->quads.SetDrawCount(0);
    s->quads.SetCursor(0, 0);
    s->ribbon.SetDrawCount(0);
    s->ribbon.SetCursor(0, 0);
    s->ring.SetDrawCount(0);
    s->ring.SetCursor(0, 0);
    std::copy(std::begin(kRibbon), std::end(kRibbon), s->points);
    BuildRibbonStrip(s->points, 5, &s->ribbon, 1);
    const SVec4 hot(1.0f, 0.55f, 0.15f, 1.0f), clear(1.0f, 0.2f, 0.0f, 0.0f);
    BuildRingStrip(&s->ring, &kRingAt, &hot, &clear, kRingInner, kRingOuter, 48, 1.0f);
}

void DrawScene(S2PHook* hook) {
    Scene* s = static_cast<Scene*>(hook->user);
    GetBlendPacket(kGpBlendAdditive)->EntryPrio(kPrioFieldSolid);
    if (SGpObj* t = SGpTexRef{&ImgVaroT09, 0}.GetTexture()) t->EntryPrio(kPrioFieldSolid);
    s->quads.EntryPrio(kPrioFieldSolid);
    if (SGpObj* t = SGpTexRef{&ImgVaroT05, 0}.GetTexture()) t->EntryPrio(kPrioFieldSolid);
    s->ribbon.EntryPrio(kPrioFieldSolid);
    s->ring.EntryPrio(kPrioFieldSolid);
    if (SGpObj* b = Game::Instance()->GetDrawState(kPrioFieldSolid)->GetPacket(kGpSlotBlend))
        b->EntryPrio(kPrioFieldSolid);
}

// A quad turns a 1/60 turn a frame about its own centre; word 0 holds its angle.
void Turn(S2PEffect* e) {
    S2PQuadParams& q = e->Params()->quad;
    float angle;
    std::memcpy(&angle, &q.words[0], sizeof angle);
    angle += 1.0f / 60.0f;
    std::memcpy(&q.words[0], &angle, sizeof angle);
    QuatFromAxisAngle(&q.rotation, 0, 0, 1, angle);
}

class S2PPicture : public efxtest::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        if (!device) return;
        ASSERT_TRUE(textures.Load(device, &ImgEff11, "common/eff_11", 16, 16));
        ASSERT_TRUE(textures.Load(device, &ImgVaroT05, "common/varo_data/k3_pva_t05", 64, 64));
        ASSERT_TRUE(textures.Load(device, &ImgVaroT09, "common/varo_data/k3_pva_t09", 32, 32));
        StartPresenting();
        man = std::make_unique<S2PMan>();
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, man.get(), 0), 0);
        Frame();
        scene = std::make_unique<Scene>();
        ASSERT_EQ(scene->quads.Alloc(16), 0);
        ASSERT_EQ(scene->ribbon.AllocVertices(512), 0);
        ASSERT_EQ(scene->ring.AllocVertices(128), 0);
        ASSERT_NE(man->AddHook(&ResetScene, &DrawScene, scene.get()), nullptr);
    }
    void TearDown() override {
        PictureFixture::TearDown();
        man.reset();
        scene.reset();
    }
    void Volley() {
        for (int32_t i = 0; i < 5; ++i)
            man->SpawnBeam(kVolleyX + 30.0f * float(i - 2), kVolleyY, -0.25f, 6.0f, 60, 0, this);
    }
    void SpawnQuads() {
        for (int32_t i = 0; i < 4; ++i) {
            S2PQuadParams q{};
            q.scale = SVec4(40, 14, 1, 0);
            q.rotation = SVec4(0, 0, 0, 1);
            q.translation = SVec4(kQuadsAt.x + 100.0f * float(i % 2) - 50.0f,
                                  kQuadsAt.y + 100.0f * float(i / 2) - 50.0f, 0, 0);
            const float hue = float(i) / 4.0f;
            q.colour = SVec4(0.6f + 0.4f * hue, 1.0f - 0.5f * hue, 1.0f, 1.0f);
            man->SpawnQuad(&q, &scene->quads, 600, &Turn, this);
        }
    }
    // The brightest pixel of a square about a point.
    int32_t Peak(float x, float y, float r) const {
        int32_t best = 0;
        for (float dy = -r; dy <= r; dy += 1)
            for (float dx = -r; dx <= r; dx += 1)
                best = std::max(best, Bright(picture.At(x + dx, y + dy)));
        return best;
    }

    std::unique_ptr<S2PMan> man;
    std::unique_ptr<Scene> scene;
};

TEST_F(S2PPicture, BeamsQuadsRibbonAndRingReadAsWhatTheyAre) {
    Volley();
    SpawnQuads();
    for (int32_t frame = 1; frame <= 40; ++frame) {
        if (frame == 25) Volley();
        // Where the last END left the records is what the primitives hold.
        std::vector<SVec4> beamAt;
        std::vector<int32_t> beamAge;
        std::vector<S2PQuadParams> quadAt;
        S2PManProbe(*man).Effects().ForEach([&](S2PEffect* e) {
            if (e->target) {
                quadAt.push_back(e->Params()->quad);
            } else if (e->age > 0) {
                beamAt.push_back(e->position);
                beamAge.push_back(e->age);
            }
        });
        Render();
        if (frame != 12 && frame != 40) continue;
        EXPECT_TRUE(picture.Keep("s2p_frame" + std::to_string(frame) + ".png"));
        // Beams: blue bars over the glow, 5 pixels wide each way; the young bright, the
        // old (slowed, narrowed) dimmer.
        int32_t young = 0, old = 765;
        for (size_t i = 0; i < beamAt.size(); ++i) {
            const float x = beamAt[i].x, y = beamAt[i].y;
            const int32_t peak = Peak(x, y, 3);
            if (beamAge[i] < 20) {
                const uint32_t px = picture.At(x, y);
                EXPECT_GT(Blue(px), 200) << i;
                EXPECT_GT(Blue(px), Red(px) + 60) << i;
                EXPECT_LT(Bright(picture.At(x + 15.0f, y)), 30) << i;
                young = std::max(young, peak);
            } else {
                EXPECT_GT(peak, 40) << i;
                old = std::min(old, peak);
            }
        }
        EXPECT_EQ(beamAt.size(), frame == 12 ? 5u : 10u);
        if (frame == 40) {
            EXPECT_LT(old * 3, young * 2) << old << " " << young;
        }
        // Quads: bright along their long axis, dark across it, wherever they have turned.
        ASSERT_EQ(quadAt.size(), 4u);
        for (const S2PQuadParams& q : quadAt) {
            const float angle = 2.0f * std::atan2(q.rotation.z, q.rotation.w);
            const float c = std::cos(angle), s = std::sin(angle);
            const float cx = q.translation.x, cy = q.translation.y, r = 0.4f * q.scale.x;
            const int32_t along = Peak(cx + r * c, cy + r * s, 1);
            const int32_t across = Peak(cx - r * s, cy + r * c, 1);
            EXPECT_GT(along, 120) << frame << " at " << cx << ", " << cy;
            EXPECT_LT(across * 3, along) << frame << " at " << cx << ", " << cy;
        }
        // The ribbon: bright on its spine, dark a little off it.
        for (int32_t i = 0; i + 1 < 5; ++i) {
            const RibbonPoint &a = kRibbon[i], &b = kRibbon[i + 1];
            const float mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
            const float len = std::hypot(b.x - a.x, b.y - a.y);
            const float nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
            EXPECT_GT(Peak(mx, my, 1), 300) << i;
            EXPECT_LT(Bright(picture.At(mx + 16 * nx, my + 16 * ny)), 30) << i;
        }
        EXPECT_GT(Peak(-60, -200, 2), 300); // the cut point, capped on both pieces
        // The ring: hot orange on the inner radius, nothing in the middle or far outside.
        const uint32_t rim = picture.At(kRingAt.x + kRingInner + 2, kRingAt.y);
        EXPECT_GT(Red(rim), 200);
        EXPECT_GT(Red(rim), Blue(rim) + 120);
        EXPECT_LT(Bright(picture.At(kRingAt.x, kRingAt.y)), 10);
        EXPECT_LT(Bright(picture.At(kRingAt.x, kRingAt.y - kRingOuter - 8)), 10);
    }
}

} // namespace
