#pragma once
// What tests read of a key curve: its last key's frame and its frame-to-key index table.
#include "Vrek/Graphic/SGpCurve.h"

template <class Curve> class SGpCurveProbe {
public:
    explicit SGpCurveProbe(const Curve& curve) : m_curve(curve) {}
    int32_t GetLastKeyFrame() const { return m_curve.m_lastFrame; }
    const std::vector<uint16_t>& GetIndexTable() const { return m_curve.m_table; }

private:
    const Curve& m_curve;
};
