#pragma once
// What tests read of a voice bank: the loader's state and the directory its list names.
#include "Sound/SRsc_Sound_Ex.h"

class SRsc_Sound_ExProbe {
public:
    explicit SRsc_Sound_ExProbe(const SRsc_Sound_Ex& bank) : m_bank(bank) {}
    int32_t GetLoadState() const { return m_bank.m_loadState; }
    const std::string& GetDirectory() const { return m_bank.m_directory; }

private:
    const SRsc_Sound_Ex& m_bank;
};
