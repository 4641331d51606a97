#pragma once
// What tests read of the symbol display beyond what the game asks of it: whether it holds a
// symbol, its encoder and its quads.
#include "Game/Screen/QRDraw.h"

class QRDrawProbe {
public:
    explicit QRDrawProbe(QRDraw& c) : m_c(c) {}
    uint8_t IsValid() const { return m_c.m_valid; }
    const QrEncoder& GetEncoder() const { return m_c.m_encoder; }
    SGpObj_PrimDQuad& GetQuads() { return m_c.m_quads; }

private:
    QRDraw& m_c;
};
