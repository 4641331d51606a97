#pragma once
// What tests read of the controller manager: its controllers in registration order and
// the first input pressed this frame.
#include "Vrek/Input/SCtrlMan.h"

class SCtrlManProbe {
public:
    explicit SCtrlManProbe(const SCtrlMan& man) : m_man(man) {}
    const std::vector<SController*>& Controllers() const { return m_man.m_controllers; }
    int32_t GetLastCode() const { return m_man.m_lastCode; }
    int32_t GetLastDevice() const { return m_man.m_lastDevice; }

private:
    const SCtrlMan& m_man;
};
