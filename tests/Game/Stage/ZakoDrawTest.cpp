// What a small enemy enters into the draw list: its priority, lights, flash and blend
// packets around its model, the light stone's ring, and the model's turn by aim and bank.
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Stage/ZakoGlow.h"
#include "Game/Stage/ZakoTypes.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Game/Stage/ZakoFixture.h"
#include "tests/Game/Stage/ZakoGlowProbe.h"
#include "tests/Game/Stage/ZakoProbe.h"
#include "tests/Vrek/Graphic/SGpObj_LightProbe.h"
#include "tools/datakit/lib/ModelWriter.h"
#include "tools/datakit/lib/StandInModels.h"

#include <string>

#include <vector>

namespace zakotest {
namespace {

// A draw list that keeps what was entered at which priority.
class RecordingList : public SGpPacketList {
public:
    // The entry is noted and then passed on, so the list still works as an ordinary packet list
    // for the code that draws.
    SGpPacketEntry* Append(int32_t prio, SGpObj* obj) override {
        entered.push_back({prio, obj});
        return SGpPacketList::Append(prio, obj);
    }
    struct Entry {
        int32_t prio;
        SGpObj* obj;
    };
    // The entries point at packets owned elsewhere and are only good while the enemy that entered
    // them lives. Draw empties this log itself.
    std::vector<Entry> entered;
};

class ZakoDraw : public ZakoScene {
protected:
    void SetUp() override {
        ZakoScene::SetUp();
        ASSERT_EQ(m_list.Init(6), 0);
        m_list.Clear();
        m_target = {&m_list, &m_list, 0};
        // The list has to be initialised before it becomes the global draw target.
        GpSetDrawTarget(&m_target);
    }
    void TearDown() override {
        // The target points into this fixture, so it is withdrawn before the scene comes down.
        GpSetDrawTarget(nullptr);
        ZakoScene::TearDown();
    }
    // The enemy's draw alone.
    std::vector<RecordingList::Entry> Draw(Zako* z) {
        // The event goes straight to one enemy, so no other object's packets mix in. The log is
        // returned as a copy, which leaves an earlier result intact when Draw is called again.
        m_list.entered.clear();
        z->DispatchEvent(SProc::EVENT_DRAW, 0);
        return m_list.entered;
    }
    // Gives the earliest entry of the type in draw order, or null if there is none, so it serves
    // for presence and absence alike.
    template <class T> static T* First(const std::vector<RecordingList::Entry>& e) {
        for (const auto& x : e)
            if (auto* t = dynamic_cast<T*>(x.obj)) return t;
        return nullptr;
    }

    RecordingList m_list;
    SGpDrawTarget m_target{};
};

TEST_F(ZakoDraw, RisingEnemiesDrawBehindAndDarkerAtTheirLevel) {
    struct Case {
        int32_t level, prio;
        float key, ambient;
    };
    // At level 75 the key light is 0.225, a quarter of the 0.9 it has at level 100, and at 40 it
    // is black. Only level 100 draws at priority 19.
    for (const Case& c : {Case{40, 20, 0.0f, 0.0f}, Case{75, 20, 0.225f, 0.5f * 0.37f},
                          Case{100, 19, 0.9f, 0.37f}}) {
        Zako* z = Spawn(Def({}, {10, 0, 0, 0, c.level, 1000, 10, 0}));
        Frame(2);
        // The expected figures belong to the level given at the spawn, so it must not have moved
        // during the two frames.
        ASSERT_EQ(ZakoProbe(*z).GetLevel(), c.level);
        const auto e = Draw(z);
        ASSERT_FALSE(e.empty());
        for (const auto& x : e)
            EXPECT_EQ(x.prio, c.prio) << c.level;
        auto* light = dynamic_cast<SGpObj_Light*>(e.front().obj);
        ASSERT_NE(light, nullptr) << "its lights first";
        EXPECT_FLOAT_EQ(SGpObj_LightProbe(*light).GetColorOf(0).x, c.key) << c.level;
        // The second light follows the key at a third: 0.075 at level 75 and 0.3 at level 100.
        EXPECT_FLOAT_EQ(SGpObj_LightProbe(*light).GetColorOf(1).x, c.key / 3.0f) << c.level;
        // Mask 7 is bits 0 to 2, so three lights stay enabled even at level 40, where the key is
        // black.
        EXPECT_EQ(SGpObj_LightProbe(*light).GetEnableMask(), 7u);
        EXPECT_EQ(e[2].obj, ZakoProbe(*z).GetRootFrame()) << "then the ambient, then the model";
        // The closing packet puts back the light colour of the priority's own draw state, so that
        // whatever draws next at this priority does not inherit the enemy's darker lights. It is
        // matched by colour, not by address.
        auto* restore = dynamic_cast<SGpObj_Light*>(e.back().obj);
        ASSERT_NE(restore, nullptr) << "the priority's own lights last";
        EXPECT_NE(restore, light);
        auto* own =
            dynamic_cast<SGpObj_Light*>(game->GetDrawState(c.prio)->GetPacket(kGpSlotLight));
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(SGpObj_LightProbe(*restore).GetColorOf(0).x,
                  SGpObj_LightProbe(*own).GetColorOf(0).x);
    }
}

TEST_F(ZakoDraw, TheModelTurnsByAimAndBankExceptTheFixedTypesAim) {
    for (int32_t type : {0, kZakoTypeFixed}) {
        Zako* z = Spawn(Def({.type = type, .aimMode = 1}, {0, 0, 0, 0}), 10, 20);
        Frame(2);
        z->SetAim(16384);
        Draw(z);
        // Copied by value, because the next draw works on the same root frame and a reference
        // would compare the matrix with itself.
        const SMatrix down = *ZakoProbe(*z).GetRootFrame()->GetMatrix();
        z->SetAim(0);
        Draw(z);
        const SMatrix side = *ZakoProbe(*z).GetRootFrame()->GetMatrix();
        // All 16 elements are compared exactly: the aim must leave the fixed type's matrix
        // untouched, and must change the other type's.
        const bool same = std::equal(down.Data(), down.Data() + 16, side.Data());
        EXPECT_EQ(same, type == kZakoTypeFixed) << type;
        EXPECT_FLOAT_EQ(side.GetTranslation()[0], 10.0f);
        EXPECT_FLOAT_EQ(side.GetTranslation()[1], 20.0f);
    }
    Zako* fixed = Spawn(Def({.type = kZakoTypeFixed}, {0, 0, 0, 0}));
    Frame();
    const auto e = Draw(fixed);
    ASSERT_FALSE(e.empty());
    auto* lights = dynamic_cast<SGpObj_Light*>(e.front().obj);
    ASSERT_NE(lights, nullptr);
    const SVec4& d = SGpObj_LightProbe(*lights).GetDirectionOf(1);
    // The ratio of y to x is the same whether or not the direction has been normalised.
    EXPECT_FLOAT_EQ(d.y / d.x, 0.5f) << "its own light directions";
}

TEST_F(ZakoDraw, AHitFlashesOnceAndWallsBlendByTheEnvelope) {
    Player* p = Join(0, 0, 300);
    Zako* z = Spawn(Def({.hp = 100}));
    Frame();
    Touch(z, Shot(p, 1), 1);
    auto e = Draw(z);
    ASSERT_NE(First<SGpTexFactorPush>(e), nullptr);
    EXPECT_NE(First<SGpTexFactorPop>(e), nullptr);
    // No frame runs between the two draws, so it is the draw itself that uses up the flash.
    EXPECT_EQ(First<SGpTexFactorPush>(Draw(z)), nullptr) << "the next frame is plain";

    Zako* wall = Spawn(Def({.type = kZakoTypeWall}));
    Frame();
    e = Draw(wall);
    // Index 0 doubles as not found, which the check after the loop relies on.
    size_t blendAt = 0, rootAt = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        // Only the first blend packet is kept, since the one after the model restores the blend
        // and would otherwise overwrite the position.
        if (dynamic_cast<SGpObj_Blend*>(e[i].obj) && !blendAt) blendAt = i;
        if (e[i].obj == ZakoProbe(*wall).GetRootFrame()) rootAt = i;
    }
    ASSERT_GT(blendAt, 0u);
    EXPECT_EQ(rootAt, blendAt + 1);
    EXPECT_NE(dynamic_cast<SGpObj_Blend*>(e[rootAt + 1].obj), nullptr) << "restored after";
    EXPECT_EQ(e[blendAt].prio, 19);
}

TEST_F(ZakoDraw, ABurnTickTintsTheModelUntilTheTintFades) {
    game->CreatePlayer(0, 12, 12, 6); // the burning character
    // The enemy has to survive 90 frames of burning for the last check to mean anything.
    Zako* z = Spawn(Def({.hp = 1000}));
    Frame();
    z->StartBurn();
    Frame(60);
    const auto e = Draw(z);
    // Positions are stored as index plus one, so 0 means not found even for an entry at the front.
    // A push at index 2 gives push 3, root 4 and pop 5.
    size_t push = 0, root = 0, pop = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        if (dynamic_cast<SGpTexFactorPush*>(e[i].obj)) push = i + 1;
        if (e[i].obj == ZakoProbe(*z).GetRootFrame()) root = i + 1;
        if (dynamic_cast<SGpTexFactorPop*>(e[i].obj)) pop = i + 1;
    }
    ASSERT_GT(push, 0u);
    EXPECT_EQ(root, push + 1) << "the tint is pushed just before the model";
    EXPECT_EQ(pop, root + 1) << "and popped just after it";
    Frame(30);
    EXPECT_EQ(First<SGpTexFactorPush>(Draw(z)), nullptr);
}

TEST_F(ZakoDraw, TheLightStonesRingPulsesAndASecondHitKeepsItsRing) {
    Player* p = Join(0, 0, 300);
    Zako* stone = Spawn(Def({.type = kZakoTypeStone}), 0, -100);
    Frame(2);
    ASSERT_NE(ZakoProbe(*stone).GetGlow(), nullptr);
    // A negative countdown means that no hit has set the ring widening yet.
    EXPECT_LT(stone->GetRingCountdown(), 0);
    float lo = 1e9f, hi = -1e9f;
    // Sixty frames are enough to meet both ends of the pulse, 46 give or take 2. The radius is
    // read once a frame, so the tolerances cover an extreme that falls between two readings.
    for (int32_t i = 0; i < 60; ++i) {
        Frame();
        lo = std::min(lo, ZakoProbe(*stone).GetRingRadius());
        hi = std::max(hi, ZakoProbe(*stone).GetRingRadius());
    }
    EXPECT_NEAR(lo, 44.0f, 0.2f);
    EXPECT_NEAR(hi, 48.0f, 0.01f);
    const auto e = Draw(stone);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.front().prio, kPrioFieldAdd);

    Touch(stone, Shot(p, 1), 1);
    EXPECT_EQ(stone->GetRingCountdown(), 60);
    Frame(10);
    const int32_t left = stone->GetRingCountdown();
    EXPECT_EQ(left, 50);
    // A restart would put the countdown back to 60, but it has to stay at the 50 left after ten
    // frames.
    Touch(stone, Shot(p, 1), 12);
    EXPECT_EQ(stone->GetRingCountdown(), left) << "the ring runs on";
    EXPECT_NE(First<SGpTexFactorPush>(Draw(stone)), nullptr) << "but the stone flashes";
    // These 50 frames use up the rest of the first hit's 60. A ring restarted by the second hit
    // would still be short of 96 here.
    Frame(50);
    EXPECT_NEAR(ZakoProbe(*stone).GetRingRadius(), 96.0f, 0.5f) << "widened to 96";

    // The glow's pool holds 20 rays: a full pool takes no more.
    ZakoGlow* glow = ZakoProbe(*stone).GetGlow();
    // The hits may already have put rays out, so the pool is filled until a call returns null, not
    // by a fixed number of calls.
    while (glow->SpawnRays(8))
        ;
    EXPECT_EQ(ZakoGlowProbe(*glow).RayCount(), ZakoGlow::kRays);
    EXPECT_EQ(glow->SpawnRays(8), nullptr);
}

TEST_F(ZakoDraw, BoatsLeaveFourWaterRingsEveryThirtyTwoFrames) {
    ASSERT_TRUE(Resident<EfxMan>().Build());
    ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, GetEfxMan(), 0), 0);
    Frame();
    // The kit's boat, whose frames 7..10 the rings start from.
    SModelFile file;
    SModelCompanion companion;
    ASSERT_TRUE(BuildStandInModel("Root/Enemy/on_water_1/k3_z10.bma", &file, &companion));
    const std::string bma = WriteModelFile(file);
    SRsc_Model_Ex model;
    ASSERT_EQ(model.BuildFromData(reinterpret_cast<const uint8_t*>(bma.data()), bma.size(), nullptr,
                                  0, false, SRsc_Model_Ex::LoadMatrix(65536, 0, 0, 0)),
              0);
    // The global table gets the address of a local, so it is set before the boat spawns and
    // cleared before the model goes out of scope.
    ZakoModel[kZakoTypeWater] = &model;
    Zako* boat = Spawn(Def({.type = kZakoTypeWater}), 0, -100);
    Frame();
    // Later counts are taken relative to this one, so rings already present do not matter.
    const int32_t before = EfxManProbe(*GetEfxMan()).Rings().Count();
    while (boat->GetFrameCount() <= 32) // through the MAIN of its 32nd frame
        Frame();
    EXPECT_EQ(EfxManProbe(*GetEfxMan()).Rings().Count(), before + 4);
    // One frame short of the next 32, so the count must not have changed. The frame after it
    // brings four more, with the first four still counted.
    Frame(31);
    EXPECT_EQ(EfxManProbe(*GetEfxMan()).Rings().Count(), before + 4);
    Frame();
    EXPECT_EQ(EfxManProbe(*GetEfxMan()).Rings().Count(), before + 8);
    // The kernel stops first, while the model and the effect manager its processes use still
    // exist. Only then is the table entry cleared and the manager dropped.
    host.Shutdown();
    ZakoModel[kZakoTypeWater] = nullptr;
    Resident<EfxMan>().Drop();
}

} // namespace
} // namespace zakotest
