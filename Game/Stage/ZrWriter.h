#pragma once
// Builds enemy data files ".zr": the header of counts and the six tagged sections, every
// record referring to others by index (-1 none), exactly as the game's reader takes them.
// Lists are written with their terminators; a file's lists hold only their real records.
// The game itself writes one: the built-in test waves of the debug stages.
#include <cstdint>
#include <vector>

struct ZrTama {
    int32_t kind = 0;
    int32_t direction = 0; // 1/512 turn, aim flag in bits 16-19
    int32_t count = 1;
    int32_t shotKind = 0;
    int32_t speedMin = 0;
    int32_t speedMax = 0;
    int32_t arc = 0;
    int32_t volleys = 1;
    int32_t turn = 0;
    int32_t interval = 0;
    int32_t jitter = 0;
};

struct ZrFire {
    int32_t time = 0;
    int32_t muzzle = 0;
    int32_t cycles = 1;
    int32_t tama = 0;
};
struct ZrFireList {
    std::vector<ZrFire> records;
    // The terminator's time: -1 the list ends, else the frames before it starts again.
    int32_t repeatWait = -1;
};

struct ZrDef {
    int32_t type = 0;
    int32_t move = -1;
    int32_t fire = -1;
    int32_t score = 0;
    int32_t hp = 1;
    int32_t sizeClass = 0;
    int32_t aimMode = 0;
    int32_t aimAngle = 0;
    int32_t aimDelay = 0;
};

struct ZrSpawn {
    int32_t frame = 0;
    int32_t zdef = -1;
    int32_t x = 0; // pixels right of the centre, or a placement flag
    int32_t y = 0; // pixels above the centre, or a placement flag
};

struct ZrStep {
    int32_t group = -1;
    int32_t code = 0; // frames to the next step, or -2: wait for a clear screen
};

// Placement flags of a spawn's x and y words.
inline constexpr int32_t kZrLeftEdge = 1 << 16;
inline constexpr int32_t kZrRightEdge = 2 << 16;
inline constexpr int32_t kZrTopEdge = 3 << 16;
inline constexpr int32_t kZrBottomEdge = 4 << 16;
inline constexpr int32_t kZrRandomX = 5 << 16;
inline constexpr int32_t kZrRandomY = 6 << 16;
inline constexpr int32_t kZrWaitClear = -2;

struct ZrFile {
    std::vector<ZrTama> tama;
    std::vector<ZrFireList> fire;
    // Each command's words: opcode, fire delay, the opcode's parameters.
    std::vector<std::vector<int32_t>> move;
    std::vector<ZrDef> zdef;
    std::vector<std::vector<ZrSpawn>> groups;
    // Each list ends with the terminator {none, -1} the writer adds.
    std::vector<std::vector<ZrStep>> entries;
};

// The file's bytes.
std::vector<uint8_t> WriteZr(const ZrFile& file);
