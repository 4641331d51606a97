/*
 * Builds and samples keyed curves. AddKey stores a key's components and extends a table from frame
 * to key index; Evaluate uses that table to find the two keys around a time without a search, then
 * blends them. The member bodies live here, so a new curve type needs its own instantiation at the
 * end.
 */
#include "Vrek/Graphic/SGpCurve.h"

#include <cmath>
#include <new>
#include <type_traits>

namespace {

// Callers index N floats from this address, so a vector type must keep its components adjacent
// from x on.
template <class V> float* Components(V& v) {
    if constexpr (std::is_same_v<V, float>)
        return &v;
    else
        return &v.x;
}
template <class V> const float* Components(const V& v) {
    if constexpr (std::is_same_v<V, float>)
        return &v;
    else
        return &v.x;
}

// A value as stored: floats as they are, fixed point truncated toward zero into 16 bits.
template <class Comp, int Scale> Comp Store(float v) {
    if constexpr (std::is_same_v<Comp, float>) {
        return v;
    } else {
        double s = std::trunc(double(v) * Scale);
        if (!(s > -2147483648.0)) s = -2147483648.0; // NaN and below: the lowest
        if (s > 2147483647.0) s = 2147483647.0;
        // The 16-bit cast keeps the low bits: at Scale 4096, 1.5 is stored as 6144, and values
        // must lie from -8 to just under 8.
        return static_cast<Comp>(static_cast<int32_t>(s));
    }
}

} // namespace

template <class Value, int N, class Comp, class Frame, int Scale>
void SGpCurve<Value, N, Comp, Frame, Scale>::AddKey(const Value& value, int32_t frame) {
    // m_lastFrame starts at -1, so negative frames are refused too; kMaxFrame keeps key indices
    // within 16 bits.
    if (frame <= m_lastFrame || frame > kMaxFrame) return;
    Key key;
    const float* v = Components(value);
    for (int i = 0; i < N; ++i)
        key.c[i] = Store<Comp, Scale>(v[i]);
    key.frame = static_cast<Frame>(frame);
    try {
        if (!m_keys.empty()) {
            const uint16_t m = static_cast<uint16_t>(m_keys.size() - 1);
            // Keys at 0, 10 and 25 give index 0 for frames 0-9, 1 for 10-24 and 2 for 25.
            m_table.resize(size_t(frame) + 1, m);
            ++m_table[size_t(frame)];
        }
        m_keys.push_back(key);
    } catch (const std::bad_alloc&) {
        return;
    }
    m_lastFrame = frame;
}

template <class Value, int N, class Comp, class Frame, int Scale>
void SGpCurve<Value, N, Comp, Frame, Scale>::Evaluate(Value* out, float t) const {
    if (m_keys.empty()) return;
    float* o = Components(*out);
    const float ft = std::trunc(t);
    const Key* from = &m_keys.front();
    if (m_keys.size() > 1 && ft >= 0.0f) {
        if (ft < float(m_lastFrame)) {
            const size_t k = m_table[size_t(ft)];
            const Key& a = m_keys[k];
            // k + 1 exists because ft is below the last key's frame. With keys at 0 and 10, t =
            // 2.5 gives s = 0.25.
            const Key& b = m_keys[k + 1];
            const float s = (t - float(a.frame)) / float(float(b.frame) - float(a.frame));
            for (int i = 0; i < N; ++i)
                o[i] = Read(a.c[i]) + (Read(b.c[i]) - Read(a.c[i])) * s;
            return;
        }
        from = &m_keys.back();
    }
    for (int i = 0; i < N; ++i)
        o[i] = Read(from->c[i]);
}

template class SGpCurve<float, 1, float, int32_t, 1>;
template class SGpCurve<SVec2, 2, float, int32_t, 1>;
template class SGpCurve<SVec3, 3, float, int32_t, 1>;
template class SGpCurve<SVec3, 3, int16_t, uint16_t, 4096>;
template class SGpCurve<SVec3, 3, int16_t, uint16_t, 16>;
