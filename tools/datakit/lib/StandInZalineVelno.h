#pragma once
// Where the stand-in pictures of ZALINE's familiar lie on their textures, shared by the
// painted cells and the animations that cut them: the beam body's eight frames side by
// side on "zaline_laser" (a column whose pulses move a step a frame, so the beam scrolls),
// the origin flare and the tip on "zaline_laser2", and eight puffs of "smoke_purple".
#include "tools/datakit/lib/Canvas.h"

#include <cstdint>

inline constexpr int32_t kZalineBeamFrames = 8;
inline constexpr int32_t kZalineSmokeFrames = 8;

constexpr KitRect ZalineBeamBodyCell(int32_t i) {
    return {32 * i, 0, 32, 64};
}
inline constexpr KitRect kZalineBeamOriginCell{0, 0, 128, 128};
inline constexpr KitRect kZalineBeamTipCell{128, 0, 64, 128};
constexpr KitRect ZalineSmokeCell(int32_t i) {
    return {128 * (i % 4), 128 * (i / 4), 128, 128};
}
