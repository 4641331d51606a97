#pragma once
// What tests read of the script test beyond what the game asks of it: its step, choices and
// shown values.
#include "Game/Debug/ScriptTest.h"

class ScriptTestProbe {
public:
    explicit ScriptTestProbe(const ScriptTest& t) : m_t(t) {}
    int32_t GetStep() const { return m_t.m_step; }
    int32_t GetStageIndex() const { return m_t.m_index[0]; }
    int32_t GetSceneIndex() const { return m_t.m_index[1]; }
    int32_t GetIndex1P() const { return m_t.m_index[2]; }
    int32_t GetIndex2P() const { return m_t.m_index[3]; }
    // The value shown on line 0 (stage) to 3 (2P); empty until its step was reached.
    const std::string& GetText(int32_t line) const { return m_t.m_text[line & 3]; }

private:
    const ScriptTest& m_t;
};
