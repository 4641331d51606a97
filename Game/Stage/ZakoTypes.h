#pragma once
// What every small-enemy type 0..14 fixes: its body circles, the model frames it fires
// from, how it dies, how it is drawn and how far it banks. The half-extents and the model
// orientation live beside these in the play-screen tables (ZakoExtent, ZakoDrawParam);
// the data kit builds the stand-in models from the same rows, so the frames named here
// exist in them.
#include <cstdint>

enum class ZakoDeath : uint8_t { None, Small, Medium, Large, Multiple };

struct ZakoCircle {
    int32_t frame; // model frame the offset is in
    float x, y, z; // model units
    float radius;  // pixels
};

struct ZakoType {
    static constexpr int32_t kMaxCircles = 10;
    static constexpr int32_t kMaxMuzzles = 23;

    int32_t circleCount;
    ZakoCircle circles[kMaxCircles];
    int32_t muzzleCount; // 0: fires from frame 0
    int32_t muzzles[kMaxMuzzles];
    ZakoDeath death;
    int32_t vibration; // pad vibration of the death, 0 none
    float modelScale;
    float ambient;
    float bankLimit; // turns
};

inline constexpr int32_t kZakoTypeCount = 15;
// Types with a behaviour of their own.
inline constexpr int32_t kZakoTypeWater = 10;  // leaves water rings from frames 7..10
inline constexpr int32_t kZakoTypeWall = 12;   // no animation clock, blended by the envelope
inline constexpr int32_t kZakoTypeWall3 = 13;  // as 12, and ignores every contact
inline constexpr int32_t kZakoTypeStone = 14;  // the light stone: glow, ring, no damage
inline constexpr int32_t kZakoTypeFixed = 1;   // keeps its facing, lit from its own angles
inline constexpr int32_t kZakoTypeSwimmer = 5; // turns over while surfacing
inline constexpr int32_t kZakoTypeMulti = 9;   // explodes at several frames
inline constexpr int32_t kZakoWaterFirst = 7, kZakoWaterLast = 10;

// The row of a type; null outside 0..14.
const ZakoType* GetZakoType(int32_t type);
// The highest model frame a type's row names (circles, muzzles, water and explosion
// frames): its model needs that many frames plus one.
int32_t ZakoTypeLastFrame(int32_t type);

// The frames a type-9 enemy explodes at: large at all but the sixth, medium there.
inline constexpr int32_t kZakoMultiFrames[7] = {11, 13, 14, 15, 16, 17, 19};
inline constexpr int32_t kZakoMultiMediumIndex = 5;
