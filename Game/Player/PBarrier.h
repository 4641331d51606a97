#pragma once
// The shield bubble around a protected player: one animated sprite in the character's
// colour at half opacity that follows the player, counts its frames down (-1: never) and
// fades over the last 30. While it stands the player is invincible.
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class PlayerBase;

class PBarrier : public SProc {
public:
    static constexpr int32_t kFadeFrames = 30;
    static constexpr int32_t kPoolGrowth = 512;
    static constexpr float kOpacity = 0.5f;

    PBarrier(int32_t kind, const float* position, PlayerBase* player, int32_t frames);
    ~PBarrier() override { DeleteSprites(); }

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    // Re-arms the countdown; -1 or 30 and more bring the full opacity back.
    void SetTimer(int32_t frames);
    void SetKind(int32_t kind) { m_kind = kind; }
    // The sprite's colour; null while the barrier has no sprite.
    const SVec4* GetSpriteColour() const;

    // The tint of a character (rows 0..9; any other character takes row 0).
    static SVec4 ColourOf(int32_t character);

private:
    friend class PBarrierProbe;
    PrimEntryA* Sprite() const;
    void DeleteSprites();

    int32_t m_kind;
    int32_t m_timer;
    uint8_t m_visible = 0;
    SGpSpriteBatch m_batch;
    SGpFrameSeq m_sequence;
    const float* m_position;
    PlayerBase* m_player;
    SVec4 m_colour{1.0f, 1.0f, 1.0f, kOpacity};
};
