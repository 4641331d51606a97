#include "Game/Debug/StageTestWaves.h"

#include "Game/Stage/ZakoRsc.h"
#include "Game/Stage/ZrWriter.h"

#include <array>
#include <cstddef>
#include <vector>

namespace {

// Directions of a pattern in 1/512 turn (384 down the screen) and its aim flags.
constexpr int32_t kPatternDown = 384;
constexpr int32_t kAimP1 = 1 << 16;
constexpr int32_t kAimOne = 3 << 16;

// Command headings in 1/65536 turn, y pointing up the screen.
constexpr int32_t kRight = 0;
constexpr int32_t kUp = 16384;
constexpr int32_t kLeft = 32768;
constexpr int32_t kDown = 49152;

// The bullet patterns: kind, direction, count, shot kind, speeds, arc, volleys, turn,
// interval, jitter.
const ZrTama kPatterns[] = {
    {0, kAimP1, 1, 0, 300, 300, 0, 1, 0, 0, 0},          // 0 aimed single
    {1, kPatternDown, 5, 1, 200, 360, 64, 2, 0, 8, 0},   // 1 fan down
    {2, kAimOne, 8, 2, 150, 320, 128, 2, 0, 20, 2048},   // 2 aimed spray
    {0, kAimP1, 1, 5, 420, 420, 0, 3, 0, 4, 0},          // 3 aimed burst
    {1, kAimOne, 7, 7, 180, 360, 96, 2, 0, 30, 0},       // 4 aimed fan
    {1, kPatternDown, 12, 6, 200, 200, 512, 1, 0, 0, 0}, // 5 ring
};

// The fire lists: {time, muzzle, cycles, pattern} records and the frames before the list
// starts again (-1 once only).
const ZrFireList kFireLists[] = {
    {{{30, 0, 1, 0}}, -1},                // 0 one aimed shot
    {{{20, 0, 1, 0}}, 90},                // 1 aimed shots every 90 frames
    {{{40, 0, 1, 1}}, -1},                // 2 one fan
    {{{30, 0, 1, 3}}, 120},               // 3 aimed bursts
    {{{20, 0, 1, 4}, {60, 0, 1, 5}}, 90}, // 4 fan and ring, the larger craft
    {{{10, 0, 1, 2}}, 100},               // 5 sprays
};

// The paths, the movement commands of the stage's own enemies: opcode, fire delay, the
// opcode's parameters.
const std::vector<int32_t> kPaths[] = {
    {0, 20, kDown, 384},                               // 0 straight down
    {0, 20, kDown, 640},                               // 1 straight down, fast
    {1, 30, 512},                                      // 2 at the player
    {2, 10, kDown, 768, 128, 60, 40},                  // 3 stop and go back
    {3, 0, kDown, 512, 90, 1024, 16},                  // 4 cruise, then speed up
    {4, 20, kDown, 256, 60, 640},                      // 5 homing
    {5, 10, kRight, 512, 30, 256, 64},                 // 6 in from the left, curving down
    {5, 10, kLeft, 512, 30, -256, 64},                 // 7 in from the right, curving down
    {6, 30, kDown, 384},                               // 8 down, then across the player
    {7, 20, 256, 60, 120, 0},                          // 9 weave
    {8, 10, kDown, kUp, 1024, 64, 40, 60},             // 10 stop, turn and leave upwards
    {0, 20, kRight, 512},                              // 11 across to the right
    {0, 20, kLeft, 512},                               // 12 across to the left
    {0, 20, kUp, 512},                                 // 13 up from below
    {9, 0, kDown, 0, 256, 30, 60, 0, 90, kUp, 8, 512}, // 14 surface, hold, leave
    {10, 0, kDown, 128, 40, 30, 40, 256},              // 15 rise from below the water
    {0, 0, kDown, 256},                                // 16 slow drift down
};

// The 49 enemy definitions: type, path, fire list (-1 none), score, hit points, size
// class, aim mode, aim angle, aim delay.
const ZrDef kDefs[kStageTestDefs] = {
    {0, 0, -1, 100, 10, 3, 0, 0, 0},        // 0 small craft
    {0, 0, 0, 100, 10, 3, 0, 0, 0},         // 1 small craft, one shot
    {0, 1, -1, 100, 10, 3, 0, 0, 0},        // 2 small craft, fast
    {0, 1, 0, 100, 10, 3, 0, 0, 0},         // 3 small craft, fast, one shot
    {1, 2, -1, 100, 8, 3, 1, kDown, 30},    // 4 dart at the player
    {1, 6, 0, 100, 8, 3, 1, kDown, 30},     // 5 dart from the left
    {1, 7, 0, 100, 8, 3, 1, kDown, 30},     // 6 dart from the right
    {1, 11, -1, 100, 8, 3, 1, kDown, 30},   // 7 dart across to the right
    {1, 12, -1, 100, 8, 3, 1, kDown, 30},   // 8 dart across to the left
    {0, 3, 1, 100, 10, 3, 0, 0, 0},         // 9 small craft, stops and shoots
    {0, 5, -1, 100, 10, 3, 0, 0, 0},        // 10 small craft, homing
    {0, 9, 0, 100, 10, 3, 0, 0, 0},         // 11 small craft, weaving
    {2, 3, 1, 300, 30, 2, 2, kDown, 30},    // 12
    {2, 4, 2, 300, 30, 2, 2, kDown, 30},    // 13
    {2, 8, -1, 300, 30, 2, 2, kDown, 30},   // 14 crosses the player's path
    {2, 10, 1, 300, 30, 2, 2, kDown, 30},   // 15
    {3, 0, 3, 400, 40, 2, 3, 0, 30},        // 16
    {3, 4, 2, 400, 40, 2, 3, 0, 30},        // 17
    {3, 13, 0, 400, 40, 2, 3, 0, 30},       // 18 up from below
    {3, 16, 3, 400, 40, 2, 3, 0, 30},       // 19
    {4, 16, 4, 1000, 120, 1, 0, 0, 30},     // 20 middle craft
    {4, 3, 3, 1000, 120, 1, 0, 0, 30},      // 21
    {4, 10, 4, 1000, 120, 1, 0, 0, 30},     // 22
    {4, 4, 1, 1000, 120, 1, 0, 0, 30},      // 23
    {5, 14, 4, 1500, 150, 1, 1, kDown, 30}, // 24 surfaces
    {5, 16, 5, 1500, 150, 1, 1, kDown, 30}, // 25
    {5, 3, 4, 1500, 150, 1, 1, kDown, 30},  // 26
    {5, 0, 1, 1500, 150, 1, 1, kDown, 30},  // 27
    {6, 10, 2, 1200, 140, 1, 2, kDown, 30}, // 28
    {6, 16, 3, 1200, 140, 1, 2, kDown, 30}, // 29
    {6, 9, 1, 1200, 140, 1, 2, kDown, 30},  // 30
    {6, 3, 5, 1200, 140, 1, 2, kDown, 30},  // 31
    {7, 16, 4, 5000, 400, 0, 3, 0, 30},     // 32 big craft
    {7, 16, 5, 5000, 400, 0, 3, 0, 30},     // 33
    {7, 4, 3, 5000, 400, 0, 3, 0, 30},      // 34
    {8, 16, 4, 10000, 800, 0, 0, 0, 30},    // 35
    {8, 16, 5, 10000, 800, 0, 0, 0, 30},    // 36
    {9, 16, 5, 8000, 600, 0, 0, 0, 30},     // 37
    {9, 0, 4, 8000, 600, 0, 0, 0, 30},      // 38
    {10, 15, 1, 800, 100, 1, 0, 0, 30},     // 39 on the water, rising
    {10, 15, 2, 800, 100, 1, 0, 0, 30},     // 40
    {10, 16, 0, 800, 100, 1, 0, 0, 30},     // 41
    {11, 16, 4, 3000, 300, 1, 0, 0, 30},    // 42 boat
    {11, 11, 3, 3000, 300, 1, 0, 0, 30},    // 43 boat to the right
    {11, 12, 3, 3000, 300, 1, 0, 0, 30},    // 44 boat to the left
    {14, 9, -1, 2000, 200, 2, 0, 0, 30},    // 45 light stone, weaving
    {14, 16, -1, 2000, 200, 2, 0, 0, 30},   // 46 light stone, drifting
    {0, 13, 0, 100, 10, 3, 0, 0, 0},        // 47 small craft from below
    {1, 2, 1, 100, 8, 3, 1, kDown, 30},     // 48 dart at the player, shooting
};

constexpr int32_t kWait = kZrWaitClear;

// Wave 0 as it stands: seven spawns 15 frames apart down from the top, four definitions.
const ZrSpawn kWave0[] = {
    {0, 0, -171, kZrTopEdge},  {15, 1, -132, kZrTopEdge}, {30, 2, -151, kZrTopEdge},
    {45, 3, -142, kZrTopEdge}, {60, 0, -167, kZrTopEdge}, {75, 1, -176, kZrTopEdge},
    {90, 2, -153, kZrTopEdge},
};

// The other waves as rows: spawn i comes at frame i x step (plus gap once i passes
// gapAfter), at (x0 + i x dx, y0 + i x dy) or at the placement flags, with definition
// defs[i mod n]; a mirrored wave puts every second spawn on the other side.
struct WaveShape {
    int32_t count;
    int32_t code;
    int32_t step;
    int32_t x0, dx, y0, dy;
    bool mirrored;
    std::array<int8_t, 7> defs; // -1 ends the cycle
    int32_t gapAfter = -1;
    int32_t gap = 0;
};

constexpr int32_t kL = kZrLeftEdge, kR = kZrRightEdge, kT = kZrTopEdge, kB = kZrBottomEdge;
constexpr int32_t kRx = kZrRandomX;
constexpr std::array<int8_t, 7> Defs(int8_t a, int8_t b = -1, int8_t c = -1, int8_t d = -1,
                                     int8_t e = -1, int8_t f = -1, int8_t g = -1) {
    return {a, b, c, d, e, f, g};
}

const WaveShape kShapes[kStageTestWaves - 1] = {
    {7, kWait, 12, kL, 0, 250, -20, false, Defs(5)},                   // 1 darts from the left
    {11, 100, 10, kR, 0, 250, -15, false, Defs(6)},                    // 2 darts from the right
    {10, kWait, 20, -180, 40, kT, 0, false, Defs(9)},                  // 3 a line that stops
    {11, 100, 15, kRx, 0, kT, 0, false, Defs(10)},                     // 4 homing
    {19, 90, 10, -150, 16, kT, 0, false, Defs(11)},                    // 5 weaving stream
    {11, kWait, 20, -150, 30, kT, 0, false, Defs(12, 13)},             // 6
    {16, 0, 12, 170, -22, kT, 0, false, Defs(14, 15)},                 // 7
    {4, 150, 30, -120, 80, kT, 0, false, Defs(16, 17)},                // 8
    {15, 250, 16, kRx, 0, kT, 0, false, Defs(4, 48)},                  // 9 darts at the player
    {16, kWait, 15, -150, 20, kB, 0, false, Defs(18)},                 // 10 up from below
    {3, 50, 40, -120, 120, kT, 0, false, Defs(20)},                    // 11 middle craft
    {4, kWait, 30, -150, 100, kT, 0, false, Defs(21, 22, 23)},         // 12
    {3, 41, 30, -100, 100, 200, 0, false, Defs(24)},                   // 13 surfacing
    {7, kWait, 20, -180, 60, kT, 0, false, Defs(25, 26, 27, 19)},      // 14
    {4, 40, 25, -150, 100, kT, 0, false, Defs(28, 29)},                // 15
    {9, 10, 12, 160, -40, kT, 0, false, Defs(30, 31)},                 // 16
    {9, 0, 10, -160, 40, kB, 0, false, Defs(47)},                      // 17 from below
    {4, kWait, 60, -100, 66, kT, 0, false, Defs(32, 33, 34)},          // 18 big craft
    {3, 15, 60, -80, 80, kT, 0, false, Defs(35, 36)},                  // 19
    {8, 10, 15, -175, 50, 150, 0, false, Defs(39, 40, 41)},            // 20 on the water
    {8, 180, 20, -140, 40, kT, 0, false, Defs(42)},                    // 21 boats
    {34, kWait, 8, kRx, 0, kT, 0, false, Defs(0, 1, 2, 3, 9, 10, 11)}, // 22 the swarm
    {6, 10, 40, -150, 60, kT, 0, false, Defs(37, 38)},                 // 23
    {20, kWait, 12, -190, 20, kT, 0, false, Defs(45, 46)},             // 24 light stones
    {20, kWait, 10, kL, 0, 260, -10, true, Defs(7, 8)},                // 25 across both ways
    {39, kWait, 25, kRx, 0, kT, 0, false, Defs(1, 3, 13, 17, 26, 31), 24, 25}, // 26 finale
};

int32_t Mirror(int32_t x) {
    if (x == kL) return kR;
    if (x == kR) return kL;
    return x == kRx ? x : -x;
}

std::vector<ZrSpawn> Expand(const WaveShape& s) {
    int32_t n = 0;
    while (n < static_cast<int32_t>(s.defs.size()) && s.defs[static_cast<size_t>(n)] >= 0)
        ++n;
    const bool xFlag = s.x0 == kL || s.x0 == kR || s.x0 == kRx;
    const bool yFlag = s.y0 == kT || s.y0 == kB;
    std::vector<ZrSpawn> out;
    for (int32_t i = 0; i < s.count; ++i) {
        int32_t x = xFlag ? s.x0 : s.x0 + i * s.dx;
        if (s.mirrored && (i & 1)) x = Mirror(x);
        const int32_t frame = i * s.step + (s.gapAfter >= 0 && i > s.gapAfter ? s.gap : 0);
        out.push_back(
            {frame, s.defs[static_cast<size_t>(i % n)], x, yFlag ? s.y0 : s.y0 + i * s.dy});
    }
    return out;
}

ZrFile BuildFile() {
    ZrFile f;
    f.tama.assign(std::begin(kPatterns), std::end(kPatterns));
    f.fire.assign(std::begin(kFireLists), std::end(kFireLists));
    f.move.assign(std::begin(kPaths), std::end(kPaths));
    f.zdef.assign(std::begin(kDefs), std::end(kDefs));
    f.groups.emplace_back(std::begin(kWave0), std::end(kWave0));
    std::vector<ZrStep> list = {{0, kWait}};
    for (const WaveShape& s : kShapes) {
        list.push_back({static_cast<int32_t>(f.groups.size()), s.code});
        f.groups.push_back(Expand(s));
    }
    f.entries.push_back(list);
    return f;
}

struct BuiltWaves {
    std::vector<uint8_t> image;
    ZakoRsc file;
};

BuiltWaves& Built() {
    // Never destroyed: enemies of the last play may still point into it while the program
    // ends.
    static BuiltWaves* built = [] {
        auto* b = new BuiltWaves;
        b->image = WriteZr(BuildFile());
        b->file.Load(b->image.data(), b->image.size());
        return b;
    }();
    return *built;
}

} // namespace

const EntryRecord* StageTestWaveList() {
    return Built().file.GetEntryList(0);
}

const ZakoRsc& StageTestWaveFile() {
    return Built().file;
}
