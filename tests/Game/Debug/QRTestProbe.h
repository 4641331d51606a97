#pragma once
// What tests read of the QR test beyond what the game asks of it: its code, drawer and cursor.
#include "Game/Debug/QRTest.h"

class QRTestProbe {
public:
    explicit QRTestProbe(const QRTest& t) : m_t(t) {}
    const std::string& GetCode() const { return m_t.m_code; }
    QRDraw* GetDrawer() const { return m_t.m_drawer; }
    int32_t GetCursor() const { return m_t.m_cursor; }

private:
    const QRTest& m_t;
};
