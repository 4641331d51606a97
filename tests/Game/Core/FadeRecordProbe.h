#pragma once
// What tests read of the whole-screen fade: its mode, value, target, counter and length,
// and its quad; and a value set directly.
#include "Game/Core/FadeRecord.h"

class FadeRecordProbe {
public:
    explicit FadeRecordProbe(FadeRecord& fade) : m_fade(fade) {}
    int32_t GetMode() const { return m_fade.mode; }
    float GetCurrent() const { return m_fade.current; }
    float GetTarget() const { return m_fade.target; }
    int32_t GetCounter() const { return m_fade.counter; }
    int32_t GetFrames() const { return m_fade.frames; }
    SGpObj_PrimDQuad* GetQuad() { return &m_fade.quad; }
    void SetCurrent(float v) { m_fade.current = v; }

private:
    FadeRecord& m_fade;
};
