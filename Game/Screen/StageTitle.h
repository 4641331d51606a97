#pragma once
// The stage caption over the running stage: five title tiles, the stage-number plate with
// its digit, a separator and the area-number plate with its digit, one row each, sliding
// in from alternate sides, staying and sliding out; the process ends once the last row
// has left.
#include "Game/Toolkit/KeyCurve.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class StageTitle : public SProc {
public:
    static constexpr int32_t kSprites = 10;
    static constexpr int32_t kCurves = 8;

    ~StageTitle() override;

    // arg: the stage code (stage x 10 + area).
    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

private:
    // Tests read the state below through it.
    friend class StageTitleProbe;

    void ReturnSprites();

    PrimEntryA* m_sprites[kSprites] = {};
    float m_stageDigitOffset = 0.0f;
    float m_areaDigitOffset = 0.0f;
    int32_t m_phase = 0;
    KeyCurve m_curves[kCurves];
};
