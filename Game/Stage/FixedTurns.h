#pragma once
// The fixed-point angle forms of the enemy and boss data: 16.16 turns (65536 a turn) and
// the emitters' 1/512 turn. The conversion factor is the float the data were tuned with,
// a hair above 512 / 65536, and both conversions truncate toward zero.
#include <cstdint>

inline constexpr float kFixedTurnsToUnits = 0.007814408f;

inline int32_t TurnsToFixed16(float turns) {
    return static_cast<int32_t>(turns * 65536.0f);
}
inline int32_t FixedTurnsToUnits(int32_t v) {
    return static_cast<int32_t>(static_cast<float>(v) * kFixedTurnsToUnits);
}
