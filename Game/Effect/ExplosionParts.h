#pragma once
// The building blocks the compound explosions are made of: burst flashes and their smoke,
// streaks and smoke puffs, each drawing its random numbers in a fixed order (the stream is
// the whole game's), and the random tilt of the shock planes.
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

namespace explosion {

// The named colours of the explosions by opacity.
inline SVec4 WhiteHot(float a) {
    return SVec4(1.0f, 1.0f, 0.95f, a);
}
inline SVec4 Orange(float a) {
    return SVec4(1.0f, 0.5f, 0.0f, a);
}
inline SVec4 Amber(float a) {
    return SVec4(1.0f, 0.75f, 0.5f, a);
}
inline SVec4 Pale(float a) {
    return SVec4(1.0f, 0.95f, 0.85f, a);
}
inline SVec4 FlashWhite(float a) {
    return SVec4(1.0f, 0.95f, 0.9f, a);
}

inline SVec4 Offset(const SVec4& p, float dx, float dy, float dz = 0.0f) {
    return SVec4(p.x + dx, p.y + dy, p.z + dz, p.w);
}

// One call's or one update pass's spawns, sharing the rotation rho of their flashes.
class Parts {
public:
    Parts(EfxMan& efx, float rho) : m_efx(efx), m_rho(rho) {}

    // A burst flash at priority 6 drifting upward; velocity null for none.
    void Flash(const SVec4& q, float size, const SVec4* velocity) const;
    // The flash's smoke at priority 8; drifting upward or not at all.
    void Smoke(const SVec4& q, float size, const SVec4* velocity, bool drift) const;
    // A streak along angle a at speed (both already drawn): draws its z speed, then its
    // life trunc(RandUnit x lifeSpan) + lifeBase. stepOut starts it one step away from q.
    void Streak(const SVec4& q, float a, float speed, float lifeSpan, int32_t lifeBase,
                bool stepOut = false) const;
    // A smoke puff thrown at speed along a (both already drawn): draws its z speed, its
    // size RandUnit x sizeSpan + sizeBase, its rotation and its colour frames.
    void Puff(const SVec4& q, float speed, float a, float sizeSpan, float sizeBase,
              float damping = 0.9f) const;

    // n streaks along random angles at RandUnit x speedSpan + speedBase.
    void Streaks(int32_t n, const SVec4& q, float speedSpan, float speedBase, float lifeSpan,
                 int32_t lifeBase) const;
    // n puffs along random angles at (RandUnit x speedSpan + speedBase) x speedScale.
    void Puffs(int32_t n, const SVec4& q, float speedSpan, float speedBase, float speedScale,
               float sizeSpan, float sizeBase) const;

    EfxMan& Efx() const { return m_efx; }
    float Rho() const { return m_rho; }

private:
    EfxMan& m_efx;
    float m_rho;
};

// Identity turned a random turn about the view axis and tilted up to a tenth of a turn
// about each screen axis (z drawn first, then y, then x), translated to p.
SMatrix Tilt(const SVec4& p);
// (x, y, z) turned by the rotation of m (its translation left out).
SVec4 InPlane(const SMatrix& m, float x, float y, float z = 0.0f);

} // namespace explosion
