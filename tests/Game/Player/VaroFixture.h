#pragma once
// VARO on a running Game: his class from the player factory with the test familiar, either
// his own bomb or a test bomb that logs its modes, the shot, effect and pooled 2D effect
// managers in the manager layer and a collision manager of the test's own. The model is
// the player fixture's three-node tree under VARO's name; the test's pads drive him.
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Effect/S2PMan.h"
#include "Game/Player/BVaro.h"
#include "Game/Player/PVaro.h"
#include "Game/Stage/HitMan.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpMan.h"
#include "tests/Game/Player/PBarrierProbe.h"
#include "tests/Game/Player/PlayerFixture.h"
#include "tests/Game/Player/PlayerProbe.h"
#include "tests/Game/Player/ShotFixture.h"

#include <memory>

namespace varotest {

// A bomb that logs every mode it is given ("bomb mode 1") and keeps it.
class LoggingBomb : public BombBase {
public:
    void HandleInit(int32_t) override {
        SetName("TestBomb");
        SetResult(0);
    }
    void SetMode(int32_t mode, int32_t) override {
        playertest::Note("bomb mode " + std::to_string(mode));
        m_mode = mode;
    }
};

inline BombBase* MakeLoggingBomb() {
    return new LoggingBomb;
}

class VaroFixture : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        // The bomb's primitives hold vertices only on a device.
        GpResetDeviceCache();
        GpSetDevice(gpu ? gpu : &device);
        if (gpu) GpRestoreDeviceObjects();
        PlayerFixture::SetUp();
        m_model.motionLength = 339.0f;
        MdlVaro = &m_model;
        SetPlayerFactory(0, &MakePVaro);
        SetPlayerFactory(1, &MakePVaro);
        SetBombFactory(0, &MakeBVaro);
        shots.Init(game);
        s2p = std::make_unique<S2PMan>();
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, s2p.get(), 0), 0);
        hit.HandleInit(0);
    }
    void TearDown() override {
        host.Shutdown();
        shots.Teardown();
        s2p.reset();
        MdlVaro = nullptr;
        PlayerFixture::TearDown();
        GpSetDevice(nullptr);
        GpResetDeviceCache();
    }

    // VARO on a side, in play (state 3, not invincible), from the next frame.
    PVaro* Varo(int32_t side = 0) {
        game->CreatePlayer(side, side, 0, 0);
        auto* p = static_cast<PVaro*>(game->GetPlayer(side));
        host.RunFrames(1);
        p->SetState(PlayerStatus::kInPlay, 0);
        p->SetInvincible(0);
        Pos(p)[0] = 0.0f;
        Pos(p)[1] = 200.0f;
        return p;
    }
    BVaro* BombOf(PVaro* p) { return static_cast<BVaro*>(p->GetBomb()); }
    int32_t BarrierTimer(Player* p) {
        PBarrier* barrier = PlayerProbe(*p).GetBarrier();
        return barrier ? PBarrierProbe(*barrier).GetTimer() : -1;
    }
    // A press of bomb on the next frame (held for one frame).
    void PressBomb(int32_t side = 0) {
        Set(side, Player::kBomb, true);
        Step();
        Set(side, Player::kBomb, false);
    }

    plat::RecordingDevice device{480, 640, false};
    plat::Device* gpu = nullptr; // a picture test's device in place of the recording one
    shottest::ShotScene shots;
    std::unique_ptr<S2PMan> s2p;
    HitMan hit;
};

} // namespace varotest
