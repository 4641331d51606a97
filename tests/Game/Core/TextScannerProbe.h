#pragma once
// What tests read of the text scanner: the line it stands on.
#include "Game/Core/TextScanner.h"

class TextScannerProbe {
public:
    explicit TextScannerProbe(const TextScanner& scan) : m_scan(scan) {}
    const char* GetLineText() const { return m_scan.m_line; }

private:
    const TextScanner& m_scan;
};
