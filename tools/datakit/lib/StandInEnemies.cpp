#include "tools/datakit/lib/StandInEnemies.h"

#include "tools/datakit/lib/KitFile.h"

#include <filesystem>

namespace {

// Directions of a pattern in 1/512 turn (128 up the screen) and its aim flags.
constexpr int32_t kDown = 384;
constexpr int32_t kAimP1 = 1 << 16;
constexpr int32_t kAimP2 = 2 << 16;
constexpr int32_t kAimOne = 3 << 16;

// Command angles in 1/65536 turn, the file's y pointing up.
constexpr int32_t kRight = 0;
constexpr int32_t kUp = 16384;
constexpr int32_t kLeft = 32768;
constexpr int32_t kDownCmd = 49152;

// Per enemy type: invented hit points and scores (the trial's own are unknown), and the
// muzzle count of the type's model.
struct TypeRow {
    int32_t hp;
    int32_t score;
    int32_t muzzles;
};
constexpr TypeRow kTypes[15] = {
    {10, 100, 1},     // 0 small craft
    {8, 100, 1},      // 1 dart
    {30, 300, 1},     // 2
    {40, 400, 5},     // 3
    {120, 1000, 1},   // 4 middle
    {150, 1500, 9},   // 5
    {140, 1200, 2},   // 6
    {400, 5000, 6},   // 7 big
    {800, 10000, 23}, // 8
    {600, 8000, 9},   // 9
    {100, 800, 1},    // 10 on the water
    {300, 3000, 5},   // 11
    {60, 500, 0},     // 12 wall
    {100, 0, 0},      // 13 wall that takes no damage
    {200, 2000, 0},   // 14 light stone
};

// A pattern of a fixed spread: kind, direction, count, shot kind, speeds, arc, volleys,
// turn, interval, jitter.
ZrTama Tama(int32_t kind, int32_t direction, int32_t count, int32_t shotKind, int32_t speedMin,
            int32_t speedMax, int32_t arc, int32_t volleys, int32_t interval, int32_t turn = 0,
            int32_t jitter = 0) {
    return {kind, direction, count, shotKind, speedMin, speedMax,
            arc,  volleys,   turn,  interval, jitter};
}

// Shot kinds 0..8 once each, kind 4 (never fired by emitters) in the one pattern of the
// big ship that the player rarely sees; pattern kinds 0..2; aim flags 0..3.
std::vector<ZrTama> StageOnePatterns(bool extra) {
    const int32_t n = extra ? 2 : 1;
    return {
        Tama(0, kAimP1, 1 * n, 0, 300, 300, 0, 1, 0),             // 0 aimed single
        Tama(1, kDown, 5 * n, 1, 200, 400, 64, 3, 8),             // 1 stepped fan
        Tama(2, kAimP2, 8 * n, 2, 150, 350, 128, 2, 20, 0, 2048), // 2 random spray
        Tama(0, kAimOne, 3 * n, 3, 250, 250, 48, 4, 6, 16),       // 3 turning fan
        Tama(1, kDown, 12, 4, 200, 200, 512, 1, 0),               // 4 ring
        Tama(0, kAimP1, 1 * n, 5, 450, 450, 0, 3, 4),             // 5 aimed burst
        Tama(2, kDown, 16 * n, 6, 120, 300, 512, 1, 0, 0, 4096),  // 6 random ring
        Tama(1, kAimOne, 7 * n, 7, 180, 360, 96, 2, 30),          // 7 aimed fan
        Tama(0, kAimP2, 4 * n, 8, 220, 260, 32, 5, 10, 8),        // 8 aimed stream
    };
}

std::vector<ZrFireList> StageOneFireLists() {
    return {
        {{{30, 0, 1, 0}}, -1},                                 // 0 one shot
        {{{20, 0, 2, 1}, {60, 0, 1, 3}}, 120},                 // 1 repeats
        {{{10, 0, 1, 2}}, 90},                                 // 2 repeats
        {{{20, 1, 1, 3}, {40, 4, 1, 5}}, -1},                  // 3 type 3
        {{{30, 8, 2, 6}, {60, 3, 1, 7}}, 60},                  // 4 type 5
        {{{15, 5, 1, 8}, {45, 2, 1, 1}}, 100},                 // 5 type 7
        {{{20, 22, 1, 6}, {40, 10, 1, 2}, {80, 0, 1, 4}}, -1}, // 6 type 8
        {{{30, 8, 1, 7}}, 150},                                // 7 type 9
        {{{25, 4, 1, 0}}, 80},                                 // 8 type 11
        {{{20, 1, 1, 5}}, -1},                                 // 9 type 6
    };
}

// Opcodes 0..10; the divisor parameters (ramp frames of 2, period of 7) are at least 1.
std::vector<std::vector<int32_t>> StageOneMoves() {
    return {
        {0, 20, kDownCmd, 384},                               // 0 straight down
        {1, 30, 512},                                         // 1 aimed
        {2, 10, kDownCmd, 768, 128, 60, 40},                  // 2 stop and return
        {3, 0, kDownCmd, 512, 90, 1024, 16},                  // 3 cruise, speed up
        {4, 20, kDownCmd, 256, 60, 640},                      // 4 homing
        {5, 10, kRight, 512, 30, 256, 64},                    // 5 curve
        {6, 30, kUp, 384},                                    // 6 cross
        {7, 20, 256, 60, 120, 0},                             // 7 weave
        {8, 10, kDownCmd, kUp, 1024, 64, 40, 60},             // 8 stop and turn
        {9, 0, kDownCmd, 0, 256, 30, 60, 0, 90, kUp, 8, 512}, // 9 surface
        {10, 0, kDownCmd, 128, 40, 30, 40, 256},              // 10 rise
        {0, 0, kDownCmd, 256},                                // 11 slow down
        {0, 20, kRight, 512},                                 // 12 to the right
        {0, 20, kLeft, 512},                                  // 13 to the left
        {0, 20, kUp, 512},                                    // 14 up
    };
}

ZrDef Def(int32_t type, int32_t move, int32_t fire, int32_t sizeClass, int32_t aimMode) {
    ZrDef d;
    d.type = type;
    d.move = move;
    d.fire = fire;
    d.score = kTypes[type].score;
    d.hp = kTypes[type].hp;
    d.sizeClass = sizeClass;
    d.aimMode = aimMode;
    d.aimAngle = aimMode == 1 || aimMode == 2 ? 49152 : 0;
    d.aimDelay = 30;
    return d;
}

// Definition i (below 15) is of type i; the later ones are variants.
std::vector<ZrDef> StageOneDefs() {
    return {
        Def(0, 0, 0, 3, 0),    Def(1, 5, 1, 3, 1),    Def(2, 2, 2, 2, 2),
        Def(3, 3, 3, 2, 3),    Def(4, 4, 0, 1, 0),    Def(5, 9, 4, 1, 1),
        Def(6, 8, 9, 1, 2),    Def(7, 11, 5, 0, 3),   Def(8, 11, 6, 0, 0),
        Def(9, 11, 7, 0, 0),   Def(10, 10, 2, 1, 0),  Def(11, 6, 8, 1, 0),
        Def(12, -1, -1, 3, 0), Def(13, -1, -1, 9, 0), Def(14, 7, -1, 2, 0),
        Def(0, 1, 1, 3, 0),  // 15 aimed
        Def(1, 12, 0, 3, 1), // 16 from the left
        Def(1, 13, 0, 3, 1), // 17 from the right
        Def(0, 14, 2, 3, 0), // 18 up from below
    };
}

std::vector<std::vector<ZrSpawn>> StageOneGroups() {
    return {
        {{0, 0, kZrRandomX, kZrTopEdge},
         {10, 0, kZrRandomX, kZrTopEdge},
         {20, 0, kZrRandomX, kZrTopEdge},
         {30, 0, kZrRandomX, kZrTopEdge},
         {40, 0, kZrRandomX, kZrTopEdge}},                                                      // 0
        {{1, 1, kZrLeftEdge, 200}, {15, 1, kZrLeftEdge, 180}, {30, 1, kZrLeftEdge, 160}},       // 1
        {{1, 17, kZrRightEdge, 200}, {15, 17, kZrRightEdge, 180}, {30, 17, kZrRightEdge, 160}}, // 2
        {{0, 2, -120, kZrTopEdge}, {0, 2, 120, kZrTopEdge}},                                    // 3
        {{0, 3, kZrRandomX, kZrTopEdge}, {60, 3, kZrRandomX, kZrTopEdge}},                      // 4
        {{1, 4, 0, kZrTopEdge}},                                                                // 5
        {{0, 5, -100, 100}, {30, 5, 100, 100}},                                                 // 6
        {{0, 6, -150, kZrTopEdge}, {20, 6, 150, kZrTopEdge}},                                   // 7
        {{1, 7, 0, kZrTopEdge}},                                                                // 8
        {{1, 8, 0, kZrTopEdge}},                                                                // 9
        {{1, 9, 0, kZrTopEdge}},                                               // 10
        {{0, 10, -80, 250}, {20, 10, 80, 250}},                                // 11
        {{0, 11, -150, kZrBottomEdge}, {40, 11, 150, kZrBottomEdge}},          // 12
        {{0, 12, -180, 200}, {0, 13, 160, 150}},                               // 13
        {{1, 14, 0, kZrTopEdge}},                                              // 14
        {{0, 16, kZrLeftEdge, kZrRandomY}, {25, 16, kZrLeftEdge, kZrRandomY}}, // 15
        {{0, -1, 0, 0}, {20, 0, 0, kZrTopEdge}},                               // 16
        {{0, 18, -60, kZrBottomEdge},
         {8, 18, -60, kZrBottomEdge},
         {16, 18, -60, kZrBottomEdge}},                                      // 17
        {{0, 15, kZrRandomX, kZrTopEdge}, {20, 15, kZrRandomX, kZrTopEdge}}, // 18
    };
}

// List 0 runs from map time 580 to about 3700, list 1 from 4900 to about 7800; each waits
// once for a clear screen after a large enemy.
std::vector<std::vector<ZrStep>> StageOneEntries() {
    return {
        {{0, 180},
         {1, 120},
         {2, 180},
         {3, 240},
         {4, 200},
         {16, 120},
         {5, 240},
         {18, 200},
         {6, 240},
         {7, 300},
         {17, 200},
         {8, kZrWaitClear},
         {15, 300}},
        {{11, 240},
         {12, 240},
         {9, 360},
         {10, 400},
         {14, 200},
         {0, 200},
         {3, kZrWaitClear},
         {-1, 120},
         {13, 600},
         {4, 200}},
    };
}

// count patterns cycling through pattern kinds 0..2, the shot kinds other than 4 and the
// four aim flags.
std::vector<ZrTama> PatternSet(int32_t count, int32_t seed) {
    static constexpr int32_t kShots[8] = {0, 1, 2, 3, 5, 6, 7, 8};
    static constexpr int32_t kAims[4] = {0, kAimP1, kAimP2, kAimOne};
    std::vector<ZrTama> out;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t k = i + seed;
        out.push_back(Tama(k % 3, kAims[k % 4] + (k % 4 == 0 ? kDown : 0), 1 + (k * 3) % 16,
                           kShots[k % 8], 150 + (k * 37) % 200, 250 + (k * 53) % 250,
                           (k * 48) % 512, 1 + k % 4, 4 + (k * 7) % 30, (k % 5) * 8,
                           (k % 3) * 1024));
    }
    return out;
}

// The revenge bullets of a size class: records 0 to 2 of the class's file.
ZrFile RevengeFile(int32_t sizeClass, bool directorsMode) {
    const int32_t faster = directorsMode ? 60 : 0;
    ZrFile f;
    f.tama = {Tama(0, kAimOne, 1, 0, 300 + faster, 300 + faster, 0, 1, 0),
              Tama(1, kAimOne, 3 + sizeClass, 1, 200 + faster, 320 + faster, 48, 1, 0),
              Tama(0, kAimOne, 2, 5, 380 + faster, 380 + faster, 16, 1, 0)};
    return f;
}

ZrFile PatternFile(int32_t count, int32_t seed) {
    ZrFile f;
    f.tama = PatternSet(count, seed);
    return f;
}

// A small wave file: one pattern, a fire list, a type-0 craft and a type-1 dart, groups
// from the top and the sides; list 0 waits once for a clear screen.
ZrFile SmallWaveFile(bool withWaitClear) {
    ZrFile f;
    f.tama = {Tama(0, kAimP1, 1, 0, 250, 250, 0, 1, 0)};
    f.fire = {{{{40, 0, 1, 0}}, 120}};
    f.move = {{0, 20, kDownCmd, 320}, {0, 20, kRight, 448}};
    f.zdef = {Def(0, 0, 0, 3, 0), Def(1, 1, -1, 3, 1)};
    f.groups = {{{0, 0, -100, kZrTopEdge}, {20, 0, 0, kZrTopEdge}, {40, 0, 100, kZrTopEdge}},
                {{0, 1, kZrLeftEdge, 150}, {30, 1, kZrLeftEdge, 100}}};
    f.entries = {withWaitClear ? std::vector<ZrStep>{{0, 240}, {1, kZrWaitClear}, {0, 240}}
                               : std::vector<ZrStep>{{0, 240}, {1, 240}}};
    return f;
}

// A later stage, there only for the enemy viewer: two craft types of its own coming down
// from the top and in from the left, one list an area; the easy file fires less often.
ZrFile StageWaveFile(int32_t stage, bool easy) {
    ZrFile f;
    f.tama = {Tama(0, kAimP1, easy ? 1 : 3, 0, 250, 250, 0, 1, 0)};
    f.fire = {{{{easy ? 90 : 40, 0, 1, 0}}, 120}};
    f.move = {{0, 20, kDownCmd, 320}, {0, 20, kRight, 448}};
    const int32_t a = (2 * stage) % 12, b = (2 * stage + 1) % 12;
    f.zdef = {Def(a, 0, 0, 3, 0), Def(b, 1, -1, 3, 1)};
    f.groups = {{{0, 0, -120, kZrTopEdge}, {20, 0, 0, kZrTopEdge}, {40, 0, 120, kZrTopEdge}},
                {{0, 1, kZrLeftEdge, 150}, {30, 1, kZrLeftEdge, 100}, {60, 1, kZrLeftEdge, 50}}};
    f.entries = {{{0, 240}, {1, 240}, {0, 240}}, {{1, 200}, {0, 200}, {1, kZrWaitClear}}};
    return f;
}

} // namespace

int32_t StandInMuzzleCount(int32_t type) {
    return type >= 0 && type < 15 ? kTypes[type].muzzles : 0;
}

ZrFile StandInStageOneEnemies(bool extra) {
    ZrFile f;
    f.tama = StageOnePatterns(extra);
    f.fire = StageOneFireLists();
    f.move = StageOneMoves();
    f.zdef = StageOneDefs();
    f.groups = StageOneGroups();
    f.entries = StageOneEntries();
    return f;
}

std::vector<StandInEnemyFile> StandInEnemyFiles() {
    std::vector<StandInEnemyFile> out;
    out.push_back({"Root/ZR/stage1.zr", StandInStageOneEnemies(false)});
    out.push_back({"Root/ZR/stage1e.zr", StandInStageOneEnemies(true)});
    const char* const revenge[4] = {"a", "b", "c", "d"};
    for (int32_t mode = 0; mode < 2; ++mode)
        for (int32_t c = 0; c < 4; ++c)
            out.push_back(
                {std::string("Root/zr/extream_") + revenge[c] + (mode ? "_new" : "") + ".zr",
                 RevengeFile(c, mode == 1)});
    out.push_back({"Root/zr/boss_reverse.zr", PatternFile(5, 1)});
    out.push_back({"Root/zr/parts_reverse.zr", PatternFile(3, 2)});
    out.push_back({"Root/zr/parts_reverse_new.zr", PatternFile(3, 5)});
    out.push_back({"Root/Enemy/boss_11/k3_b11.zr", PatternFile(20, 3)});
    out.push_back({"Root/zr/boss12.zr", PatternFile(37, 4)});
    out.push_back({"Root/zr/boss12e.zr", PatternFile(37, 6)});
    out.push_back({"Root/zr/tbs_demo.zr", SmallWaveFile(false)});
    out.push_back({"Root/zr/s_tbs_demo.zr", SmallWaveFile(true)});
    out.push_back({"Root/zr/ht_demo.zr", PatternFile(1, 0)});
    for (int32_t stage = 2; stage <= 5; ++stage)
        for (const char* suffix : {"", "e"})
            out.push_back({"Root/ZR/stage" + std::to_string(stage) + suffix + ".zr",
                           StageWaveFile(stage, suffix[0] == 'e')});
    return out;
}

int32_t WriteStandInEnemies(const std::string& dataRoot) {
    for (const StandInEnemyFile& f : StandInEnemyFiles())
        if (!WriteKitFile(std::filesystem::path(dataRoot) / f.path, WriteZr(f.file))) return -1;
    return 0;
}
