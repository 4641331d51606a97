/*
 * Holds the fixed data of the small-enemy types. GetZakoType turns a type number into its row, and
 * ZakoTypeLastFrame scans that row, with the extra frames of two special types, for the highest
 * model frame used. The table is constant and initialized at compile time, so static constructors
 * elsewhere may already use it.
 */
#include "Game/Stage/ZakoTypes.h"

#include <algorithm>

namespace {

using D = ZakoDeath;
// Bank limits are in turns, so this is 11.25 degrees.
constexpr float kBank32 = 1.0f / 32.0f;

// A type number is the row's position, so inserting a row would renumber the later types and break
// the kZakoType constants. Circles and muzzles beyond a row's counts are zero-filled and must not
// be read as data.
constinit const ZakoType kTypes[kZakoTypeCount] = {
    {1, {{0, 0, 0, 0, 10}}, 1, {3}, D::Small, 0, 0.15f, 0.37f, 0},
    {1, {{0, 0, 0, 0, 10}}, 1, {1}, D::Small, 0, 0.14f, 0.8f, kBank32},
    {1, {{0, 0, 70, 0, 25}}, 1, {1}, D::Small, 0, 0.1587f, 0.74f, kBank32},
    {1, {{0, 0, 0, 0, 25}}, 5, {6, 10, 7, 9, 8}, D::Small, 0, 0.1904f, 0.74f, 0.125f},
    {1, {{0, 0, 0, 30, 40}}, 1, {13}, D::Medium, 30, 0.8455f, 0.81f, 0},
    {1,
     {{0, 0, -90, 0, 65}},
     9,
     {3, 4, 6, 5, 11, 10, 9, 8, 7},
     D::Medium,
     30,
     0.2f,
     0.73f,
     kBank32},
    {1, {{0, 0, 0, 0, 40}}, 2, {8, 7}, D::Medium, 30, 0.2f, 0.71f, 0},
    {3,
     {{0, 0, 0, 10, 30}, {0, 32, 0, 17, 22}, {0, -32, 0, 17, 22}},
     6,
     {4, 11, 10, 8, 9, 3},
     D::Large,
     60,
     1.0f,
     0.78f,
     0},
    {7,
     {{0, 0, -10, 0, 40},
      {0, 40, 2.5f, 0, 38},
      {0, 70, 5, 0, 30},
      {0, 95, 5, 0, 22},
      {0, -40, 2.5f, 0, 38},
      {0, -70, 5, 0, 30},
      {0, -95, 5, 0, 22}},
     23,
     {27, 26, 23, 25, 24, 5, 6, 7, 10, 9, 8, 12, 11, 13, 16, 14, 15, 18, 17, 19, 20, 22, 21},
     D::Large,
     90,
     1.8f,
     0.14f,
     0},
    {7,
     {{0, 0, 66, 0, 65},
      {0, 0, 10, 0, 60},
      {0, 0, 110, 0, 20},
      {0, 0, 130, 0, 20},
      {0, 0, 150, 0, 20},
      {15, 0, 40, 0, 30},
      {16, 0, 40, 0, 30}},
     9,
     {12, 11, 13, 14, 15, 16, 17, 18, 19},
     D::Multiple,
     90,
     1.9125f,
     0.5f,
     0},
    {1, {{0, 0, 0, 0, 32}}, 1, {11}, D::Medium, 30, 0.066f, 0.5f, 0},
    {2, {{0, 0, 0, -240, 40}, {0, 0, 0, 240, 56}}, 5, {0, 0, 0, 0, 0}, D::Large, 0, 0.15f, 0.5f, 0},
    {1, {{0, 0, 0, 0, 18}}, 0, {}, D::Small, 0, 1.0f, 0.5f, 0},
    {1, {{0, 0, 0, 0, 38}}, 0, {}, D::None, 0, 1.0f, 0.5f, 0},
    {1, {{0, 0, 0, 0, 24}}, 0, {}, D::Small, 0, 1.0f, 0.5f, 0},
};

} // namespace

const ZakoType* GetZakoType(int32_t type) {
    return type >= 0 && type < kZakoTypeCount ? &kTypes[type] : nullptr;
}

int32_t ZakoTypeLastFrame(int32_t type) {
    const ZakoType* t = GetZakoType(type);
    if (!t) return 0;
    // Muzzle frames are not sorted, so the whole row is scanned: type 3 ends in frame 8 but its
    // highest is 10.
    int32_t last = 0;
    for (int32_t i = 0; i < t->circleCount; ++i)
        last = std::max(last, t->circles[i].frame);
    for (int32_t i = 0; i < t->muzzleCount; ++i)
        last = std::max(last, t->muzzles[i]);
    if (type == kZakoTypeWater) last = std::max(last, kZakoWaterLast);
    if (type == kZakoTypeMulti)
        for (int32_t f : kZakoMultiFrames)
            last = std::max(last, f);
    return last;
}
