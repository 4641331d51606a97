#pragma once
// The result of a cleared stage, over the stage that stays alive beneath it. On its first
// frame it pays the stage-end bonus, grades the stage, folds the play into the stage
// records and writes their file; then the seven rows of this play's values beside the
// best ones fade in one after another, the score gauge runs to where the stage score lies
// between the lowest and highest recorded, the grade shows, screen and boss music fade
// out, and the stage is torn down for the trial notice.
#include "Game/Core/StageRecord.h"
#include "Game/Toolkit/LinearTween.h"
#include "Game/Toolkit/TextLabel.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimLine.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Game;

class StageResult : public SProc {
public:
    static constexpr int32_t kRows = 7;
    // Phases.
    enum Phase : int32_t { kFirstFrame = 0, kBuildUp = 1, kWait = 2, kFinished = 3 };
    // Frames: the rows start 6 apart, the gauge shows at 48 and runs from 54; the wait
    // begins at 180, the fade at 240, and the screen ends after 360.
    static constexpr int32_t kRowStep = 6;
    static constexpr int32_t kGaugeShow = 48;
    static constexpr int32_t kGaugeRun = 54;
    static constexpr int32_t kBuildUpEnd = 180;
    static constexpr int32_t kFadeFrame = 240;
    static constexpr int32_t kEndFrame = 360;
    // The gauge's full length in pixels and the x of its empty tip.
    static constexpr float kGaugeLength = 309.5f;
    static constexpr float kGaugeLeft = -154.0f;

    StageResult() = default;
    ~StageResult() override;

    void HandleInit(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleKill(int32_t arg) override;

private:
    // Tests read the state below through it.
    friend class StageResultProbe;

    void BuildPrimitives();
    void Settle(Game& game);
    void FillTable(const StageRecord::Values& play, const StageRecord& best, int32_t damage,
                   int32_t continues);
    void TakeSprites(Game& game);
    void ShowGauge();
    // Shot (or start) pressed this frame on the raw pad of a side in play.
    static bool Pressed(Game& game, bool start);
    void StepBuildUp(Game& game);
    void StepWait(Game& game);
    void End(Game& game);
    void ReturnSprites();

    SGpObj_PrimDQuad m_backdrop;
    SGpObj_PrimLine m_underlines;
    int32_t m_phase = kFirstFrame;
    int32_t m_frame = 0;
    // 0 the backdrop's opacity, 1 to 7 the rows', 8 the gauge's position.
    LinearTween m_tweens[9] = {};
    TextLabel m_values[kRows];
    TextLabel m_captions[kRows];
    PrimEntryA* m_rowSprites[kRows] = {};
    // Two panel captions, the grade's letter and the grade's name.
    PrimEntryA* m_panelSprites[4] = {};
    // The two end marks, the tip's mark and its knob.
    PrimEntryA* m_gaugeSprites[4] = {};
    SGpObj_PrimD m_gaugeBar;
    SGpObj_PrimDT m_gaugeFrame;
    uint8_t m_gaugeShown = 0;
    int32_t m_shownPlayer = 0;
    int32_t m_recordTable = 1;
    int32_t m_rankingSlot = 0;
    int32_t m_stageIndex = 0;
    int32_t m_bossKills = 0;
    int32_t m_timeUnits = 0;
    int32_t m_grade = 0;
};
