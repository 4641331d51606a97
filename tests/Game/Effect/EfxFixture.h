#pragma once
// The effect manager in the Game's layer 7 on a headless kernel with the recording device
// and a logged draw list: tests spawn through the manager, step its END directly or run
// whole frames through the Game, and read the records, the primitives and the list.
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EfxMan.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Core/DrawFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace efxtest {

inline const SVec4 kOrigin{0.0f, 0.0f, 0.0f, 1.0f};

class EfxFixture : public gametest::DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        UseDevice(&dev);
        BuildPlayScreenSprites();
        StartGame();
        efx = std::make_unique<EfxMan>();
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, efx.get(), 0), 0);
        Frame(); // the manager runs from here on
    }
    void TearDown() override {
        DrawFixture::TearDown();
        efx.reset();
        // Every sprite request went back with its record, the sparkles with the manager.
        EXPECT_EQ(PrimPoolA().FreeCount(), PrimPoolA().Capacity());
    }
    // One update of every kind, as the Game's END gives it.
    void End(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i)
            efx->HandleEnd(0);
    }
    // The i-th live record of a pool, head first.
    template <class R> static R* At(LivePool<R>& pool, int32_t i) {
        R* r = pool.Head();
        while (r && i-- > 0)
            r = static_cast<R*>(r->GetNext());
        return r;
    }

    plat::RecordingDevice dev{640, 480, true};
    std::unique_ptr<EfxMan> efx;
};

// The state n draws of the program's generator after s.
inline uint32_t LcgAfter(uint32_t s, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        s = s * 214013u + 2531011u;
    return s;
}

// Draws from state from to state to (-1 when not within limit).
inline int32_t DrawsBetween(uint32_t from, uint32_t to, int32_t limit = 100000) {
    for (int32_t n = 0; n <= limit; ++n, from = from * 214013u + 2531011u)
        if (from == to) return n;
    return -1;
}

} // namespace efxtest
