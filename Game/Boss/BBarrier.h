#pragma once
// A shield glow a boss can hold around a point: one red, half-transparent animated sprite
// that follows the point for a number of frames, fades over the last 30 and then asks its
// boss to remove it. A boss holds at most one.
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class BossBase;

class BBarrier : public SProc {
public:
    static constexpr int32_t kFadeFrames = 30;
    static constexpr float kOpacity = 0.5f;

    BBarrier(int32_t tag, const float* position, BossBase* boss, int32_t frames);
    ~BBarrier() override;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    // A new countdown; the opacity follows it at once (full above the fade).
    void Refresh(int32_t frames);
    void SetTag(int32_t tag) { m_tag = tag; }
    // The sprite request; null when the shared pool had none (the shield then counts down
    // unseen).
    PrimEntryA* Sprite() const;

private:
    // Tests read the state below through it.
    friend class BBarrierProbe;

    void SetOpacity(float opacity);
    void DeleteSprites();

    int32_t m_tag;
    int32_t m_timer;
    SGpSpriteBatch m_sprites;
    SGpFrameSeq m_anim;
    const float* m_position;
    BossBase* m_boss;
    SVec4 m_colour{1.0f, 0.0f, 0.0f, kOpacity};
};
