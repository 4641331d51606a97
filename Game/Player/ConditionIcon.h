#pragma once
// A 32 x 32 icon above and to the right of a player in condition 2 or 3, shown for a
// number of frames and blinking and fading over its last 120; when it runs out the player
// leaves the condition.
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class PlayerBase;

class ConditionIcon : public SProc {
public:
    static constexpr int32_t kFadeFrames = 120;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;

    // Kind 0 with frames -1 removes the icon, with other frames sets the time left; kind 1
    // does nothing; kind 2 and up show that condition's icon for the frames.
    virtual void Set(int32_t kind, int32_t frames);

private:
    friend class ConditionIconProbe;
    void BuildQuad();

    int32_t m_kind = 0;
    int32_t m_timer = -1;
    PlayerBase* m_player = nullptr;
    float m_blink = 0.0f;
    float m_opacity = 0.0f;
    SGpObj_PrimDTQuad m_quad;
    const SGpCell* m_cell = nullptr;
};
