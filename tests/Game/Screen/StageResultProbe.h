#pragma once
// What tests read of the stage result beyond what the game asks of it: its phase and frame,
// the records shown, the grade, the gauge, the tweens and the labels.
#include "Game/Screen/StageResult.h"

class StageResultProbe {
public:
    explicit StageResultProbe(const StageResult& c) : m_c(c) {}
    int32_t GetPhase() const { return m_c.m_phase; }
    int32_t GetFrame() const { return m_c.m_frame; }
    int32_t GetShownPlayer() const { return m_c.m_shownPlayer; }
    int32_t GetRecordTable() const { return m_c.m_recordTable; }
    int32_t GetRankingSlot() const { return m_c.m_rankingSlot; }
    int32_t GetStageIndex() const { return m_c.m_stageIndex; }
    int32_t GetGrade() const { return m_c.m_grade; }
    bool IsGaugeShown() const { return m_c.m_gaugeShown != 0; }
    const LinearTween& GetTween(int32_t i) const { return m_c.m_tweens[i]; }
    const TextLabel& GetValueLabel(int32_t row) const { return m_c.m_values[row]; }
    const TextLabel& GetCaptionLabel(int32_t row) const { return m_c.m_captions[row]; }
    const SGpObj_PrimD& GetGaugeBar() const { return m_c.m_gaugeBar; }
    const PrimEntryA* GetGaugeMark(int32_t i) const { return m_c.m_gaugeSprites[i]; }

private:
    const StageResult& m_c;
};
