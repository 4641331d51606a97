#pragma once
// What tests read of the key setting beyond what the game asks of it: its state and the
// functions' texts.
#include "Game/Screen/KeySetting.h"

class KeySettingProbe {
public:
    explicit KeySettingProbe(const KeySetting& c) : m_c(c) {}
    int32_t GetState() const { return m_c.m_state; }
    const char* ValueText(int32_t function) const { return m_c.m_texts[function]; }

private:
    const KeySetting& m_c;
};
