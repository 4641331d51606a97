#include "tools/datakit/lib/StandInMidBoss.h"

#include <cmath>
#include <cstring>

namespace {

// A point the game reads: too small to see.
constexpr float kDot = 0.005f;

struct Piece {
    int32_t frame;
    int32_t parent;
    StandInBlock block;
};

// Model frames as the game's node table names them: pods 2 and 3 (launchers 0 and 1),
// turret mounts 65 / 64 and guns 16 / 17 on them, turret muzzles 18 / 19 at the guns'
// tips; launcher muzzles 29-31 / 34, 32, 33; spreader guns 13 / 11 with muzzles 21-23 /
// 24-26; the plate 51; circle points 49 / 50, 55 / 56, 43 / 46, 63, 36, 37 and the core's 35.
constexpr Piece kPieces[] = {
    {65, 2, {-0.55f, -0.6f, 0.5f, 0.09f, 0.08f, 0.05f}},
    {16, 2, {-0.55f, -0.64f, 0.56f, 0.025f, 0.13f, 0.025f}},
    {18, 16, {-0.55f, -0.77f, 0.56f, kDot, kDot, kDot}},
    {64, 3, {0.55f, -0.6f, 0.5f, 0.09f, 0.08f, 0.05f}},
    {17, 3, {0.55f, -0.64f, 0.56f, 0.025f, 0.13f, 0.025f}},
    {19, 17, {0.55f, -0.77f, 0.56f, kDot, kDot, kDot}},
    {55, 0, {-0.55f, -0.62f, 0.5f, kDot, kDot, kDot}},
    {56, 0, {0.55f, -0.62f, 0.5f, kDot, kDot, kDot}},
    {49, 0, {-0.55f, -0.6f, 0.35f, kDot, kDot, kDot}},
    {50, 0, {0.55f, -0.6f, 0.35f, kDot, kDot, kDot}},
    {29, 2, {-0.62f, -0.76f, 0.35f, kDot, kDot, kDot}},
    {30, 2, {-0.55f, -0.76f, 0.35f, kDot, kDot, kDot}},
    {31, 2, {-0.48f, -0.76f, 0.35f, kDot, kDot, kDot}},
    {34, 3, {0.48f, -0.76f, 0.35f, kDot, kDot, kDot}},
    {32, 3, {0.55f, -0.76f, 0.35f, kDot, kDot, kDot}},
    {33, 3, {0.62f, -0.76f, 0.35f, kDot, kDot, kDot}},
    {13, 0, {-0.85f, 0.35f, 0.15f, 0.12f, 0.12f, 0.08f}},
    {11, 0, {0.85f, 0.35f, 0.15f, 0.12f, 0.12f, 0.08f}},
    {43, 0, {-0.85f, 0.35f, 0.15f, kDot, kDot, kDot}},
    {46, 0, {0.85f, 0.35f, 0.15f, kDot, kDot, kDot}},
    {22, 13, {-0.85f, 0.2f, 0.2f, kDot, kDot, kDot}},
    {23, 13, {-0.93f, 0.22f, 0.2f, kDot, kDot, kDot}},
    {21, 13, {-0.77f, 0.22f, 0.2f, kDot, kDot, kDot}},
    {25, 11, {0.85f, 0.2f, 0.2f, kDot, kDot, kDot}},
    {26, 11, {0.93f, 0.22f, 0.2f, kDot, kDot, kDot}},
    {24, 11, {0.77f, 0.22f, 0.2f, kDot, kDot, kDot}},
    {51, 0, {0.0f, -0.8f, 0.32f, 0.28f, 0.1f, 0.05f}},
    {63, 0, {-0.18f, -0.8f, 0.32f, kDot, kDot, kDot}},
    {36, 0, {0.18f, -0.8f, 0.32f, kDot, kDot, kDot}},
    {37, 0, {0.0f, -0.8f, 0.32f, kDot, kDot, kDot}},
    {35, 0, {0.0f, 0.1f, 0.4f, kDot, kDot, kDot}},
};
// The core's seven further circle points, round its centre.
constexpr int32_t kCoreRing[] = {42, 41, 39, 38, 40, 44, 45};

} // namespace

bool IsStandInMidBoss(const char* path) {
    return std::strstr(path, "Enemy/boss_11/") != nullptr;
}

bool StandInMidBossPiece(int32_t frame, StandInBlock* block, int32_t* parent) {
    for (const Piece& p : kPieces)
        if (p.frame == frame) {
            *block = p.block;
            *parent = p.parent;
            return true;
        }
    for (int32_t k = 0; k < 7; ++k)
        if (kCoreRing[k] == frame) {
            const float a = 6.2831855f * float(k) / 7.0f;
            *block = {0.45f * std::sin(a), 0.1f - 0.55f * std::cos(a), 0.4f, kDot, kDot, kDot};
            *parent = 0;
            return true;
        }
    return false;
}
