#pragma once
// The enemy-shot manager on its layer of a running Game, with the collision groups, the
// effect manager (for the cancel flash), the emitter pool and the recording device. Tests
// fire through the manager or start emitters, step the manager's handlers or whole frames,
// and read the live shots and sparks.
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/HitGroups.h"
#include "Game/Stage/StageResidents.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Core/DrawFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace eshottest {

class EShotFixture : public gametest::DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        UseDevice(&dev);
        BuildPlayScreenSprites();
        ASSERT_TRUE(Resident<HitGroups>().Build());
        ASSERT_TRUE(Resident<EShotMan>().Build());
        ASSERT_TRUE(Resident<ObjPool<EShotGen>>().Build());
        EShotGenPool()->Resize(kEShotGenPoolCapacity);
        man = GetEShotMan();
        StartGame();
        efx = std::make_unique<EfxMan>();
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, efx.get(), 0), 0);
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_ESHOT, man, 0), 0);
        EShotGen::ResetAims();
        Frame(); // the managers run from here on
    }
    void TearDown() override {
        DrawFixture::TearDown();
        efx.reset();
        Resident<ObjPool<EShotGen>>().Drop();
        Resident<EShotMan>().Drop();
        Resident<HitGroups>().Drop();
        // Every sprite request went back with its shot, spark or effect.
        EXPECT_EQ(PrimPoolA().FreeCount(), PrimPoolA().Capacity());
    }

    std::vector<EShot*> Live() {
        std::vector<EShot*> out;
        man->Shots().ForEach([&](EShot* s) { out.push_back(s); });
        return out;
    }
    // A shot's flight direction in 1/512 turn, counter-clockwise with y up, in [0, 512).
    static float DirectionUnits(const EShot& s) {
        float d = AngleTurns(-s.velocity.y, s.velocity.x) * 512.0f;
        return d < 0.0f ? d + 512.0f : d;
    }
    static float Speed(const EShot& s) { return std::hypot(s.velocity.x, s.velocity.y); }

    plat::RecordingDevice dev{640, 480, true};
    EShotMan* man = nullptr;
    std::unique_ptr<EfxMan> efx;
};

// The draws of the program's generator from state `from` to state `to` (-1 past limit).
inline int32_t DrawsBetween(uint32_t from, uint32_t to, int32_t limit = 100000) {
    for (int32_t n = 0; n <= limit; ++n, from = from * 214013u + 2531011u)
        if (from == to) return n;
    return -1;
}

} // namespace eshottest
