#pragma once
// The continue countdown a player out of lives is offered: in the player's HUD column
// while the other plays, or full screen (a glow ellipse, a sweeping band, the caption and
// the ring digits) while play is held. The HUD makes it through HudLinks::newContinue and
// drives it through the core's Continue.
#include "Game/Core/Continue.h"
#include "Game/Core/CountdownDigits.h"
#include "Game/Toolkit/GlowDisc.h"
#include "Game/Toolkit/TextLabel.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class ContinueScreen : public Continue {
public:
    static constexpr int32_t kSweepFrames = 20;
    // Speed-up presses count only below this many frames (after the first three seconds).
    static constexpr int32_t kSpeedUpBelow = 1020;

    ~ContinueScreen() override;
    void HandleInit(int32_t frames) override;
    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleBegin(int32_t) override {}
    void HandleEnd(int32_t) override {}

    void SetFrames(int32_t frames) override { m_frames = frames; }
    void SetPlayer(int32_t player) override { m_player = player; }
    void SetSide(int32_t side) override { m_side = side; }
    int32_t GetFrames() const override { return m_frames; }
    int32_t GetPlayer() const override { return m_player; }
    int32_t GetSide() const override { return m_side; }
    void Reset() override;

private:
    // Tests read the state below through it.
    friend class ContinueScreenProbe;

    void CountDown();
    void SweepBand();
    // The accept of one player: the player back in play and its continue counted.
    void Revive(int32_t player);
    void ReleaseHold();

    SGpObj_PrimD m_band;
    PrimEntryA* m_caption = nullptr;
    int32_t m_frames = 0;
    int32_t m_introState = 0;
    float m_bandProgress = 0.0f;
    int32_t m_bandCounter = 0;
    SGpFrame m_discFrame;
    SVec4 m_discCenterColor{0, 0, 0, 0};
    SVec4 m_discRimColor{0, 0, 0, 0};
    GlowDisc m_disc;
    SGpSpriteBatch m_sprites;
    int32_t m_player = 0;
    int32_t m_side = 0;
    TextLabel m_label;
    CountdownDigits m_digits;
    int32_t m_shownSeconds = 0;
    int32_t m_savedPhase = 0;
};
