#pragma once
// The engine's key curves: keyed values of one to three components, interpolated linearly
// through a table that holds, for every frame up to the last key, the index of the last
// key at or before it. Model resources fill them and model instances read them.
#include "Vrek/Graphic/SVec.h"

#include <cstdint>
#include <vector>

// Comp is the stored component type; Scale is what a value is multiplied by when stored
// (1 for floats; 4096 or 16 for the 16-bit fixed-point curves).
template <class Value, int N, class Comp, class Frame, int Scale> class SGpCurve {
public:
    // Frames above this are ignored (the index table would grow without bound).
    static constexpr int32_t kMaxFrame = 65535;

    // Keys must come in increasing frames: a frame not above the last key's is ignored.
    void AddKey(const Value& value, int32_t frame);
    // out := the value at time t; left unchanged while the curve has no keys.
    void Evaluate(Value* out, float t) const;
    int32_t GetKeyCount() const { return int32_t(m_keys.size()); }

private:
    template <class> friend class SGpCurveProbe;

    struct Key {
        Comp c[N];
        Frame frame;
    };
    static float Read(Comp c) { return float(c) / float(Scale); }

    std::vector<Key> m_keys;
    std::vector<uint16_t> m_table;
    int32_t m_lastFrame = -1;
};

using SGpCurveF = SGpCurve<float, 1, float, int32_t, 1>;
using SGpCurveVec2 = SGpCurve<SVec2, 2, float, int32_t, 1>;
using SGpCurveVec3 = SGpCurve<SVec3, 3, float, int32_t, 1>;
using SGpCurveVec3Fix12 = SGpCurve<SVec3, 3, int16_t, uint16_t, 4096>;
using SGpCurveVec3Fix4 = SGpCurve<SVec3, 3, int16_t, uint16_t, 16>;

extern template class SGpCurve<float, 1, float, int32_t, 1>;
extern template class SGpCurve<SVec2, 2, float, int32_t, 1>;
extern template class SGpCurve<SVec3, 3, float, int32_t, 1>;
extern template class SGpCurve<SVec3, 3, int16_t, uint16_t, 4096>;
extern template class SGpCurve<SVec3, 3, int16_t, uint16_t, 16>;
