#include "tools/datakit/lib/StandInStageOne.h"

#include "Game/Boss/Boss12Sprites.h"
#include "Game/Stage/Stage01Rsc.h"
#include "tools/datakit/lib/KitFile.h"
#include "tools/datakit/lib/ModelWriter.h"
#include "tools/datakit/lib/StandInStyles.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

namespace stageone {
namespace {

using L = StandInLook;
constexpr float kPi = 3.14159265f;

// A deterministic value in 0..1 for an object and an index.
float Hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 2654435761u ^ (b + 0x9E3779B9u) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

uint32_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// ---- Shapes: boxes standing on the ground, in units of the object's size.
std::vector<Part> House(float s, uint32_t wall, uint32_t roof) {
    return {{0, 0.45f * s, 0, 0.6f * s, 0.45f * s, 0.5f * s, wall},
            {0, 1.0f * s, 0, 0.7f * s, 0.12f * s, 0.6f * s, roof},
            {0, 1.2f * s, 0, 0.45f * s, 0.1f * s, 0.4f * s, roof}};
}
std::vector<Part> Tower(float s, uint32_t wall, uint32_t top) {
    return {{0, 1.2f * s, 0, 0.3f * s, 1.2f * s, 0.3f * s, wall},
            {0, 2.5f * s, 0, 0.42f * s, 0.12f * s, 0.42f * s, top}};
}
std::vector<Part> Tree(float s, uint32_t crown) {
    return {{0, 0.3f * s, 0, 0.08f * s, 0.3f * s, 0.08f * s, 0xFF6A4A2Au},
            {0, 0.8f * s, 0, 0.45f * s, 0.35f * s, 0.45f * s, crown},
            {0, 1.2f * s, 0, 0.28f * s, 0.2f * s, 0.28f * s, crown}};
}
std::vector<Part> Cloud(float s) {
    return {{0, 0, 0, 0.9f * s, 0.16f * s, 0.5f * s, 0xFFFFFFFFu},
            {0.4f * s, 0.12f * s, 0.1f * s, 0.45f * s, 0.14f * s, 0.35f * s, 0xFFF4F6FFu},
            {-0.45f * s, 0.1f * s, -0.1f * s, 0.4f * s, 0.12f * s, 0.3f * s, 0xFFECEFF8u}};
}
std::vector<Part> Sheet(float hx, float hz, uint32_t colour) {
    return {{0, 0, 0, hx, 2.0f, hz, colour}};
}
std::vector<Part> Factory(float s, uint32_t wall) {
    return {{0, 0.4f * s, 0, 0.8f * s, 0.4f * s, 0.5f * s, wall},
            {0.5f * s, 1.1f * s, 0.2f * s, 0.1f * s, 0.7f * s, 0.1f * s, 0xFF8A8680u},
            {-0.3f * s, 0.9f * s, 0, 0.3f * s, 0.1f * s, 0.4f * s, 0xFF5A6470u}};
}
std::vector<Part> Tank(float s, uint32_t colour) {
    return {{0, 0.35f * s, 0, 0.5f * s, 0.35f * s, 0.5f * s, colour},
            {0, 0.78f * s, 0, 0.38f * s, 0.08f * s, 0.38f * s, colour},
            {0, 0.9f * s, 0, 0.2f * s, 0.05f * s, 0.2f * s, 0xFFB0B0B0u}};
}
std::vector<Part> Stand(float s, uint32_t colour) {
    return {{0, 0.15f * s, 0, 1.0f * s, 0.15f * s, 0.4f * s, colour},
            {0, 0.45f * s, -0.15f * s, 1.0f * s, 0.15f * s, 0.25f * s, colour},
            {0, 0.75f * s, -0.3f * s, 1.0f * s, 0.15f * s, 0.12f * s, 0xFFC04040u}};
}
std::vector<Part> Gate(float s, uint32_t colour) {
    return {{-0.5f * s, 0.5f * s, 0, 0.08f * s, 0.5f * s, 0.08f * s, colour},
            {0.5f * s, 0.5f * s, 0, 0.08f * s, 0.5f * s, 0.08f * s, colour},
            {0, 1.05f * s, 0, 0.7f * s, 0.07f * s, 0.12f * s, colour}};
}
std::vector<Part> Lamp(float s) {
    return {{0, 0.6f * s, 0, 0.04f * s, 0.6f * s, 0.04f * s, 0xFF505860u},
            {0, 1.25f * s, 0, 0.12f * s, 0.06f * s, 0.12f * s, 0xFFFFF0A0u}};
}
std::vector<Part> Robot(float s) {
    const uint32_t body = 0xFFE04020u, joint = 0xFF404850u;
    return {{-0.25f * s, 0.35f * s, 0, 0.12f * s, 0.35f * s, 0.12f * s, joint},
            {0.25f * s, 0.35f * s, 0, 0.12f * s, 0.35f * s, 0.12f * s, joint},
            {0, 0.95f * s, 0, 0.42f * s, 0.3f * s, 0.25f * s, body},
            {0, 1.42f * s, 0, 0.18f * s, 0.16f * s, 0.18f * s, body},
            {-0.6f * s, 0.95f * s, 0, 0.12f * s, 0.35f * s, 0.12f * s, body},
            {0.6f * s, 0.95f * s, 0, 0.12f * s, 0.35f * s, 0.12f * s, body}};
}

// ---- Placements.
CamKey At(float x, float y, float z, float yawTurns = 0.0f) {
    const float h = yawTurns * kPi;
    return {x, y, z, 0.0f, std::sin(h), 0.0f, std::cos(h)};
}

// count placements from z0 on, one every step along -z, at |x| between the given bounds
// on alternating sides (or anywhere across when centre is set).
std::vector<CamKey> Along(uint32_t seed, int32_t count, float z0, float step, float xMin,
                          float xMax, bool centre = false, float y = 0.0f) {
    std::vector<CamKey> out;
    for (int32_t i = 0; i < count; ++i) {
        const float r = Hash01(seed, uint32_t(i));
        const float x =
            centre ? -xMax + 2.0f * xMax * r : (i % 2 ? 1.0f : -1.0f) * (xMin + (xMax - xMin) * r);
        const float z = z0 - step * float(i) - step * 0.4f * Hash01(seed + 1, uint32_t(i));
        out.push_back(At(x, y, z, 0.25f * float(int32_t(Hash01(seed + 2, uint32_t(i)) * 4.0f))));
    }
    return out;
}

// Each placement shown a while before the camera reaches it and hidden once passed; the
// toggles of one frame share one event, and frame 0 always has one.
std::vector<ObjEvent> ShowOnApproach(const std::vector<CamKey>& placements) {
    std::map<int32_t, std::vector<uint32_t>> byFrame;
    byFrame[0];
    for (uint32_t i = 0; i < placements.size(); ++i) {
        const float z = placements[i].z;
        const int32_t show = std::max(0, int32_t(TimeAtZ(z + 1000.0f)));
        const int32_t hide = int32_t(TimeAtZ(z - 300.0f));
        byFrame[show].push_back(i);
        if (hide > show) byFrame[hide].push_back(i);
    }
    std::vector<ObjEvent> out;
    for (auto& [frame, indices] : byFrame)
        out.push_back({frame, indices});
    return out;
}

// Every placement shown from frame 0 (the stage's windows show and hide these).
std::vector<ObjEvent> ShowAll(size_t count) {
    ObjEvent e;
    for (uint32_t i = 0; i < count; ++i)
        e.indices.push_back(i);
    return {e};
}

// The map must look the same at both ends of a loop: nothing stands where either end can
// see it, so that scenery does not jump into view when the camera does, and the ground
// seen from a loop's end repeats the ground one loop's flight before it.
constexpr float kSeenAhead = 800.0f, kSeenBehind = 200.0f;

bool SeenFrom(float z, float t) {
    return z < CameraZ(t) + kSeenBehind && z > CameraZ(t) - kSeenAhead;
}

bool SeenAtALoopEnd(float z) {
    for (const auto& loop : kLoops)
        for (float t : loop)
            if (SeenFrom(z, t)) return true;
    return false;
}

// The distance the camera covers over a loop: whole ground rows, at least one.
float LoopFlight(const float (&loop)[2]) {
    return kCell * std::max(1.0f, std::round(kSpeed * (loop[1] - loop[0]) / kCell));
}
float LoopSpeed(const float (&loop)[2]) {
    return LoopFlight(loop) / (loop[1] - loop[0]);
}

// The row of ground cells (or of corners between them, counted likewise) whose look a row
// takes: its own, or, for a row that a loop's end sees, that of the row one loop's flight
// before it (in turn its own or an earlier one's).
int32_t GroundRow(int32_t row) {
    for (bool moved = true; moved;) {
        moved = false;
        const float z = kNodeLength - kCell * float(row);
        for (const auto& loop : kLoops)
            if (SeenFrom(z, loop[1])) {
                row -= int32_t(LoopFlight(loop) / kCell);
                moved = true;
            }
    }
    return row;
}

// Whether an object at a placement would stand in the lake's water or, seen from the camera
// while the boats come up, between the water and the camera: the foot of its middle, or a
// corner of its box (as wide as it reaches from its middle, whichever way it is turned) on
// a line from the camera to the water. Above the camera it is out of view.
bool HidesTheLake(const std::vector<Part>& parts, const CamKey& at) {
    if (InLake(at.x, at.z)) return true;
    float reach = 0.0f, top = 0.0f;
    for (const Part& p : parts) {
        reach = std::max({reach, std::fabs(p.x) + p.hx, std::fabs(p.z) + p.hz});
        top = std::max(top, p.y + p.hy);
    }
    for (float t = kLakeTimes[0]; t <= kLakeTimes[1]; t += 5.0f) {
        const float eyeZ = CameraZ(t);
        for (int32_t corner = 0; corner < 8; ++corner) {
            const float x = at.x + (corner & 1 ? reach : -reach);
            const float z = at.z + (corner & 2 ? reach : -reach);
            const float y = at.y + (corner & 4 ? top : 0.0f);
            if (y >= kHeight) continue;
            // The line from the camera (above x = 0) through the corner meets the ground here.
            const float s = kHeight / (kHeight - y);
            if (InLake(x * s, eyeZ + (z - eyeZ) * s)) return true;
        }
    }
    return false;
}

Object Make(const char* name, L look, uint32_t colour, uint32_t accent, std::vector<Part> parts,
            std::vector<CamKey> placements, bool windowed = false) {
    std::erase_if(placements,
                  [&](const CamKey& k) { return SeenAtALoopEnd(k.z) || HidesTheLake(parts, k); });
    Object o{name, look, colour, accent, std::move(parts), std::move(placements), {}};
    o.events = windowed ? ShowAll(o.placements.size()) : ShowOnApproach(o.placements);
    return o;
}

// How far ahead of the camera an object the stage switches on (by its map-time windows)
// stands when its window opens: beyond the top of the field, so that it scrolls into view.
constexpr float kWindowAhead = -700.0f;
// The bottom of the field shows the ground up to about 16 units behind the camera.
constexpr float kBelowField = 30.0f;
// The near end of the mist banks the stage opens in: behind the bottom of the field.
constexpr float kHazeNear = 50.0f;

std::vector<Object> BuildObjects() {
    constexpr float kEnd = -32000.0f;
    const uint32_t plaster = 0xFFE8DCC0u, brick = 0xFFC07858u, slate = 0xFF6A7A9Au,
                   tile = 0xFFB04A34u, concrete = 0xFFA8A8A0u, steel = 0xFF8090A0u;
    std::vector<Object> o;
    o.push_back(Make("st1_1_1_t", L::Masonry, concrete, 0xFFFFE890u, Tower(90, concrete, slate),
                     Along(1, 12, -900, 2600, 180, 300)));
    o.push_back(Make("st1_sh_hause_c", L::Masonry, plaster, 0xFFFFE890u, House(60, plaster, tile),
                     Along(2, 30, -300, 1050, 120, 320)));
    o.push_back(Make("st1_sh_hause_b", L::Masonry, brick, 0xFFFFE890u, House(70, brick, slate),
                     Along(3, 30, -500, 1050, 120, 320)));
    o.push_back(Make("st1_dam", L::Masonry, concrete, 0xFFB0C8E0u,
                     {{0, 40, 0, 420, 40, 30, concrete}, {0, 84, 0, 440, 6, 36, 0xFF808078u}},
                     {At(0, 0, -6500), At(0, 0, -19500)}));
    o.push_back(Make("st1_door", L::Masonry, 0xFFB03020u, 0xFFE0C060u, Gate(80, 0xFFB03020u),
                     Along(5, 8, -2200, 3800, 0, 40, true)));
    o.push_back(Make("st1_foc_b", L::Masonry, steel, 0xFFFFD060u, Factory(80, steel),
                     Along(6, 14, -1500, 2200, 200, 320)));
    o.push_back(Make("st1_sh_hause_a", L::Masonry, plaster, 0xFFFFE890u, House(55, plaster, slate),
                     Along(7, 30, -700, 1050, 120, 320)));
    o.push_back(Make("st1_foc_d", L::EnemySkin, steel, 0xFF60C0FFu, Factory(60, steel),
                     Along(8, 10, -3100, 3000, 200, 320)));
    o.push_back(Make("st1_fos_b", L::EnemySkin, concrete, 0xFF60C0FFu, Tank(70, concrete),
                     Along(9, 12, -1900, 2600, 200, 320)));
    o.push_back(Make("st1_fos_dw", L::EnemySkin, 0xFF4A7AA8u, 0xFFC0E0FFu,
                     Sheet(60, 120, 0xFF4A7AA8u), Along(10, 10, -4100, 3000, 150, 260)));
    o.push_back(Make("st1_foc_uw", L::EnemySkin, 0xFF4A7AA8u, 0xFFC0E0FFu,
                     Sheet(50, 100, 0xFF5A8AB8u), Along(11, 10, -5100, 3000, 150, 260)));
    static const uint32_t kWalls[] = {plaster, brick, 0xFFD8C8A8u, 0xFFB8B0A0u};
    static const uint32_t kRoofs[] = {tile, slate, 0xFF4A5A3Au, 0xFF8A5A3Au};
    static const char* const kHouses[] = {"st1_ha", "st1_hb", "st1_hc", "st1_hd", "st1_he",
                                          "st1_hf", "st1_hg", "st1_hh", "st1_hi", "st1_hj",
                                          "st1_hk", "st1_hl", "st1_hm"};
    for (uint32_t i = 0; i < 13; ++i)
        o.push_back(Make(kHouses[i], L::Masonry, kWalls[i % 4], 0xFFFFE890u,
                         House(35.0f + 4.0f * float(i % 5), kWalls[i % 4], kRoofs[i % 4]),
                         Along(20 + i, 22, -200.0f - 90.0f * float(i), 1400, 90, 330)));
    static const char* const kTanks[] = {"st1_kyua", "st1_kyub", "st1_kyuc", "st1_kyud"};
    for (uint32_t i = 0; i < 4; ++i)
        o.push_back(Make(kTanks[i], L::EnemySkin, 0xFFD8D0C0u, 0xFFFF8040u,
                         Tank(50.0f + 10.0f * float(i), 0xFFD8D0C0u),
                         Along(40 + i, 8, -2600.0f - 700.0f * float(i), 3600, 220, 320)));
    o.push_back(Make("st1_fos_uw", L::EnemySkin, 0xFF4A7AA8u, 0xFFC0E0FFu,
                     Sheet(40, 90, 0xFF6A9AC8u), Along(44, 10, -6100, 3000, 150, 260)));
    o.push_back(Make("st1_t_sh", L::Shadow, 0xFF101410u, 0xFF101410u, Sheet(40, 40, 0xFFFFFFFFu),
                     Along(45, 12, -900, 2600, 210, 330, false, 1.0f)));
    // High above the whole flight: the sky, which the camera (looking down from below it)
    // never sees in this stage. The stage draws it without a depth test after the ground,
    // so anywhere in view it would cover the ground.
    o.push_back(Make("st1_sky", L::Sky, 0xFF3060C0u, 0xFFC0D8F0u, Sheet(900, 17000, 0xFFFFFFFFu),
                     {At(0, 2000, -16000)}));
    std::vector<CamKey> cloudsB;
    for (int32_t i = 0; i < 24; ++i)
        cloudsB.push_back(At(-260.0f + 520.0f * Hash01(50, uint32_t(i)),
                             90.0f + 40.0f * Hash01(51, uint32_t(i)),
                             kWindowAhead - 100.0f + CameraZ(300.0f) - 400.0f * float(i)));
    o.push_back(Make("st1_cloud_b", L::Cloud, 0xFFFFFFFFu, 0xFFC8CCD8u, Cloud(60),
                     std::move(cloudsB), true));
    o.push_back(Make("st1_stana", L::Masonry, 0xFF7A8A9Au, 0xFFFFE890u, Stand(90, 0xFF7A8A9Au),
                     Along(52, 20, CameraZ(7800.0f) + kWindowAhead, 850, 120, 300), true));
    o.push_back(Make("st1_stanb", L::Masonry, 0xFF9A8A7Au, 0xFFFFE890u, Stand(80, 0xFF9A8A7Au),
                     Along(53, 12, -16100, 1300, 150, 320)));
    o.push_back(Make("st1_stlamp", L::Masonry, 0xFF505860u, 0xFFFFF0A0u, Lamp(60),
                     Along(54, 30, -400, 1050, 60, 110)));
    // Banks of mist over the fields at both sides of the view while the stage opens, thin
    // over the middle and the lower field; lying on the ground, below everything that
    // stands there, and flown out of (off the bottom of the field) before the stage
    // hides them at map time 300.
    const float hazeFar = CameraZ(299.0f) + kBelowField;
    const float hazeHalf = (kHazeNear - hazeFar) / 2.0f, hazeZ = (kHazeNear + hazeFar) / 2.0f;
    o.push_back(Make("st1_s_sky", L::Haze, 0xFFF4F2FAu, 0xFFDCE0F0u,
                     {{0, 0, 0, 120, 0, hazeHalf, 0xFFFFFFFFu}},
                     {At(-140, 8, hazeZ), At(140, 8, hazeZ, 0.5f)}, true));
    o.push_back(Make("st1_tong", L::EnemySkin, 0xFF8A7A6Au, 0xFFFFD060u,
                     Tower(60, 0xFF8A7A6Au, steel), Along(56, 10, -2700, 3100, 220, 320)));
    o.push_back(Make("st1_treea", L::Foliage, 0xFF3E7A34u, 0xFF9AD060u, Tree(60, 0xFF4A8A3Cu),
                     Along(57, 60, -100, 530, 40, 330)));
    o.push_back(Make("st1_treeb", L::Foliage, 0xFF2E5A2Eu, 0xFF7AB050u, Tree(75, 0xFF2E6A34u),
                     Along(58, 60, -350, 530, 40, 330)));
    std::vector<CamKey> cloudsA;
    for (int32_t i = 0; i < 48; ++i)
        cloudsA.push_back(At(-240.0f + 480.0f * Hash01(59, uint32_t(i)),
                             100.0f + 40.0f * Hash01(60, uint32_t(i)),
                             kWindowAhead + CameraZ(300.0f) - 200.0f * float(i)));
    o.push_back(Make("st1_cloud_a", L::Cloud, 0xFFFFFFFFu, 0xFFD0D4E0u, Cloud(50),
                     std::move(cloudsA), true));
    // The robot stands just beyond the top of the field when the stage shows it (map time
    // 556) and walks, with the scroll, down to the middle by the time it is hidden again;
    // its shadow lies beside it.
    const float robotZ = CameraZ(556.0f) + kWindowAhead;
    o.push_back(Make("st1_zrobot_sh", L::Shadow, 0xFF101010u, 0xFF101010u,
                     Sheet(70, 40, 0xFFFFFFFFu), {At(40, 1, robotZ + 30.0f)}, true));
    o.push_back(Make("st1_zrobot", L::EnemySkin, 0xFFE04020u, 0xFFFFE060u, Robot(100),
                     {At(0, 0, robotZ)}, true));
    (void)kEnd;
    return o;
}

// The lake's piece of a cell, or -1 outside the cells its bank reaches.
int32_t LakePiece(int32_t row, int32_t column) {
    if (row < kLakeRows[0] || row > kLakeRows[1] || column < kLakeColumns[0] ||
        column > kLakeColumns[1])
        return -1;
    return (row - kLakeRows[0]) * (kLakeColumns[1] - kLakeColumns[0] + 1) +
           (column - kLakeColumns[0]);
}

// The water's colours: the river's blue at the shore, darker out to the deep middle where
// the boats come up from; lighter ripples, the river's pale line along the shore, and a
// muddy bank that fades into the land.
constexpr uint32_t kShallow = 0xFF2F6FA8u, kDeep = 0xFF143050u, kRipple = 0xFF6A9AC8u,
                   kShoreLine = 0xFFC8D8E8u, kMud = 0xFF6E6248u;
// The deep water's start, in half-axes of the wavering shore.
constexpr float kDeepFrom = 0.3f;
// Two texels of a 256-texel piece: half a texel at mip level 2.
constexpr float kLakeInset = 2.0f / 256.0f;

// The lake's water and bank over the land picture of ground cell (row, column), tinted by
// `tint`. Every value comes from the place on the ground, so the pieces join.
void PaintLake(plat::Image* img, int32_t row, int32_t column, uint32_t tint) {
    Canvas c(img);
    const float x0 = -kNodeHalfWidth + kCell * float(column);
    const float z0 = kNodeLength - kCell * float(row);
    // A texel's width in half-axes, for the shore's soft edge.
    const float texel = kCell / float(img->width) / std::min(kLake.rx, kLake.rz);
    for (int32_t y = 0; y < int32_t(img->height); ++y)
        for (int32_t x = 0; x < int32_t(img->width); ++x) {
            const float wx = x0 + kCell * (float(x) + 0.5f) / float(img->width);
            const float wz = z0 - kCell * (float(y) + 0.5f) / float(img->height);
            const float dx = (wx - kLake.x) / kLake.rx, dz = (wz - kLake.z) / kLake.rz;
            const float a = std::atan2(dz, dx);
            const float shore = 1.0f + kShoreWaves[0] * std::sin(5.0f * a) +
                                kShoreWaves[1] * std::sin(9.0f * a + 1.3f);
            const float e = std::sqrt(dx * dx + dz * dz) / shore;
            if (e >= kLakeBank) continue;
            c.Blend(x, y, KitTint(kMud, tint),
                    0.85f * std::min(1.0f, (kLakeBank - e) / (kLakeBank - 1.0f)));
            const float water = std::clamp((1.0f - e) / texel + 0.5f, 0.0f, 1.0f);
            if (water <= 0.0f) continue;
            const float d = std::clamp((1.0f - e) / (1.0f - kDeepFrom), 0.0f, 1.0f);
            uint32_t col = KitMix(kShallow, kDeep, d * d * (3.0f - 2.0f * d));
            // Ripples: short broken arcs round the middle, here and there.
            const float n = KitFractalNoise(wx / 40.0f, wz / 40.0f, 0x1A4Eu, 3);
            const float ripple = std::fabs(std::sin(e * 40.0f + n * 6.0f));
            const float patch = KitFractalNoise(wx / 18.0f, wz / 18.0f, 0x1A4Fu, 2);
            if (ripple > 0.95f && patch > 0.55f)
                col = KitMix(col, kRipple,
                             0.4f * (ripple - 0.95f) / 0.05f *
                                 std::min(1.0f, (patch - 0.55f) / 0.1f));
            col = KitMix(col, kShoreLine, 0.6f * std::clamp(1.0f - (1.0f - e) / 0.03f, 0.0f, 1.0f));
            c.Blend(x, y, KitTint(col, tint), water);
        }
}

} // namespace

// A river winding down the flight, a town every few kilometres, woods and fields between
// (laid out as if each row were a node long).
int32_t LandTexture(int32_t row, int32_t column) {
    const float z = kNodeLength * float(row);
    const float river = 3.5f + 2.0f * std::sin(z / 2400.0f);
    if (std::fabs(float(column) - river) < 0.75f) return 2;
    if (std::fmod(z, 6000.0f) < 1600.0f && column >= 2 && column <= 5) return 3;
    return Hash01(77, uint32_t(row * 8 + column)) < 0.35f ? 1 : 0;
}

int32_t GroundTexture(int32_t row, int32_t column) {
    const int32_t piece = LakePiece(row, column);
    return piece >= 0 ? kLandTextures + piece : LandTexture(row, column);
}

bool InLake(float x, float z) {
    const float dx = (x - kLake.x) / kLake.rx, dz = (z - kLake.z) / kLake.rz;
    return dx * dx + dz * dz < 1.0f;
}

bool DrawGroundPicture(const std::string& listName, uint32_t image, uint32_t width, uint32_t height,
                       plat::Image* out) {
    if (listName != "Stage/1/tn/st1" && listName != "Stage/1/tn/st1a") return false;
    if (image < uint32_t(kLandTextures) || image >= uint32_t(kTextures)) return false;
    const int32_t piece = int32_t(image) - kLandTextures;
    const int32_t columns = kLakeColumns[1] - kLakeColumns[0] + 1;
    const int32_t row = kLakeRows[0] + piece / columns, column = kLakeColumns[0] + piece % columns;
    const int32_t land = LandTexture(row, column);
    const StandInStyle* style = FindStyle(listName, uint32_t(land));
    const StandInStyle* fields = FindStyle(listName, 0);
    if (!style || !fields) return false;
    *out = StandInStyledPicture(*style, listName, uint32_t(land), width, height);
    // One water over the cells, whatever their land: tinted as the list's fields are.
    PaintLake(out, row, column, fields->accent);
    return true;
}

float CameraZ(float t) {
    float z = 0.0f, from = 0.0f;
    for (const auto& loop : kLoops) {
        if (t <= loop[0]) break;
        z -= kSpeed * (loop[0] - from);
        from = std::min(t, loop[1]);
        z -= LoopSpeed(loop) * (from - loop[0]);
        if (t <= loop[1]) return z;
    }
    return z - kSpeed * (t - from);
}

float TimeAtZ(float z) {
    const float flight = -z;
    float t = 0.0f, flown = 0.0f;
    for (const auto& loop : kLoops) {
        const float atStart = flown + kSpeed * (loop[0] - t);
        if (flight <= atStart) break;
        flown = atStart + LoopFlight(loop);
        if (flight <= flown) return loop[0] + (flight - atStart) / LoopSpeed(loop);
        t = loop[1];
    }
    return t + (flight - flown) / kSpeed;
}

float LookAheadZ(float t) {
    return CameraZ(t) - kHeight / std::tan(kTiltDegrees * kPi / 180.0f);
}

std::vector<CamEvent> CameraEvents() {
    return {{FloatBits(0.0f), FloatBits(50.2f)},
            {FloatBits(4000.0f), FloatBits(52.0f)},
            {FloatBits(9000.0f), FloatBits(50.2f)}};
}

std::vector<CamKey> CameraKeys() {
    // A pitch below the horizon about x; key k is the pose at map time k - 1.
    const float half = -kTiltDegrees * kPi / 360.0f;
    std::vector<CamKey> keys;
    keys.reserve(kKeys);
    for (int32_t k = 0; k < kKeys; ++k)
        keys.push_back(
            {0.0f, kHeight, CameraZ(float(k - 1)), std::sin(half), 0.0f, 0.0f, std::cos(half)});
    return keys;
}

std::vector<TnlFileNode> GeometryNodes() {
    // Enough tiles for the whole flight and the view ahead of its last key.
    const int32_t count = int32_t(-CameraZ(float(kKeys)) / kNodeLength) + kNodesShownAhead + 1;
    const int32_t columns = int32_t(2.0f * kNodeHalfWidth / kCell);
    const int32_t rows = int32_t(kNodeLength / kCell);
    std::vector<TnlFileNode> nodes(static_cast<size_t>(count));
    for (int32_t n = 0; n < count; ++n)
        for (int32_t row = 0; row < rows; ++row)
            for (int32_t col = 0; col < columns; ++col) {
                TnlFileGroup g;
                g.texture = GroundTexture(GroundRow(n * rows + row), col);
                const float x0 = -kNodeHalfWidth + kCell * float(col), x1 = x0 + kCell;
                const float z0 = kNodeLength * (1.0f - float(n)) - kCell * float(row);
                const float z1 = z0 - kCell;
                // A land picture tiles, so a sample at its edge that wraps round to the other
                // edge takes what lies there anyway; a piece of the lake does not: its
                // coordinates stay a few texels inside its picture (as far as the view's
                // smaller mip levels reach).
                const float inset = g.texture >= kLandTextures ? kLakeInset : 0.0f;
                for (int32_t v = 0; v < 4; ++v) {
                    const float x = v % 2 ? x1 : x0, z = v < 2 ? z0 : z1;
                    // A shade a corner of the grid, shared by the tiles that meet there, so
                    // that neighbouring tiles join without a step.
                    const uint32_t corner =
                        uint32_t(GroundRow(n * rows + row + v / 2) * (columns + 1) + col + v % 2);
                    const float shade = 0.85f + 0.15f * Hash01(78, corner);
                    g.vertices.push_back({x, 0.0f, z, shade, shade, shade * 0.95f,
                                          v % 2 ? 1.0f - inset : inset,
                                          v / 2 ? 1.0f - inset : inset});
                }
                nodes[size_t(n)].groups.push_back(std::move(g));
            }
    return nodes;
}

std::vector<ObjEvent> GeometryEvents() {
    // Frame 0 shows the first tiles; then one event a tile's length of flight (about 200
    // frames) shows the tile coming into view and hides the one passed.
    const int32_t count = int32_t(GeometryNodes().size());
    std::vector<ObjEvent> out;
    ObjEvent first;
    for (int32_t n = 0; n < kNodesShownAhead && n < count; ++n)
        first.indices.push_back(uint32_t(n));
    out.push_back(first);
    for (int32_t i = 1; i + kNodesShownAhead - 1 < count; ++i) {
        ObjEvent e;
        e.frame = int32_t(std::lround(TimeAtZ(-kNodeLength * float(i))));
        e.indices.push_back(uint32_t(i + kNodesShownAhead - 1));
        if (i >= 2) e.indices.push_back(uint32_t(i - 2));
        out.push_back(e);
    }
    return out;
}

const std::vector<Object>& Objects() {
    static const std::vector<Object> objects = BuildObjects();
    return objects;
}

const Object* FindObject(const std::string& name) {
    for (const Object& o : Objects())
        if (name == o.name) return &o;
    return nullptr;
}

void BuildObjectModel(const Object& object, SModelFile* model) {
    *model = SModelFile();
    model->hasTag = 1;
    model->motionFrames = 1;
    model->groups.push_back(StandInGroup(1, 16.0f));
    // The file keeps an emissive colour, more of it for the sky, clouds and haze and none
    // for a shadow, but it is not drawn: a model draws with the device's material, taking
    // only its specular colour and power. Clouds and haze read white and blue by their
    // pictures and their vertex colours under the stage's lights; a shadow's picture
    // alone darkens the ground.
    const bool airy = object.look == L::Cloud || object.look == L::Sky || object.look == L::Haze;
    const bool shadow = object.look == L::Shadow;
    const float glow = airy ? 0.7f : shadow ? 0.0f : 0.3f;
    model->groups[0].materials[0].emissive = SVec4(glow, glow, glow, 1.0f);
    SModelFileMesh node;
    node.node = 0;
    node.group = 0;
    node.hasColours = 1;
    for (const Part& p : object.parts) {
        // A part of no height is a sheet with no edges to show.
        SModelFileMesh box =
            p.hy > 0 ? StandInBlockMesh(p.hx, p.hy, p.hz, 0) : StandInSheetMesh(p.hx, p.hz, 0);
        // A wall across the field would show streaks: long faces repeat their texture.
        // Skies and clouds are soft pictures spread over their whole sheet.
        if (!airy && !shadow) TileLongFaces(p.hx, p.hy, p.hz, &box);
        // Positions are in the file's order (x, z, y).
        AppendMesh(&node, box, SVec3(p.x, p.z, p.y));
        const SVec4 c(float((p.colour >> 16) & 255) / 255.0f, float((p.colour >> 8) & 255) / 255.0f,
                      float(p.colour & 255) / 255.0f, 1.0f);
        node.colours.insert(node.colours.end(), box.positions.size(), c);
    }
    model->nodes.push_back(std::move(node));
}

const StandInStyle* FindStyle(const std::string& listName, uint32_t image) {
    // The ground textures of both lists (the director's more golden), then the objects'.
    static const std::vector<StandInStyle> ground = [] {
        std::vector<StandInStyle> rows;
        const uint32_t tints[2][kLandTextures] = {
            {0xFFFFFFFFu, 0xFFC8E0C8u, 0xFFE8F0FFu, 0xFFD8D0C8u},
            {0xFFFFE8B0u, 0xFFE0D8A0u, 0xFFF0E8D0u, 0xFFE8D0B0u}};
        for (int32_t list = 0; list < 2; ++list)
            for (int32_t t = 0; t < kLandTextures; ++t)
                rows.push_back({list == 0 ? "Stage/1/tn/st1" : "Stage/1/tn/st1a", t,
                                StandInLook::Terrain, 0xFF3E6B2Eu, tints[list][t], nullptr});
        return rows;
    }();
    for (const StandInStyle& row : ground)
        if (listName == row.name && image == uint32_t(row.image)) return &row;
    static const std::vector<StandInStyle> objects = [] {
        std::vector<StandInStyle> rows;
        static std::vector<std::string> names;
        names.reserve(Objects().size());
        for (const Object& o : Objects())
            names.push_back(std::string("Stage/1/Obj/") + o.name);
        for (size_t i = 0; i < Objects().size(); ++i)
            rows.push_back({names[i].c_str(), -1, Objects()[i].look, Objects()[i].colour,
                            Objects()[i].accent, nullptr});
        return rows;
    }();
    for (const StandInStyle& row : objects)
        if (listName == row.name) return &row;
    return nullptr;
}

} // namespace stageone

int32_t WriteStandInStageOne(const std::string& dataRoot) {
    using namespace stageone;
    namespace fs = std::filesystem;
    const fs::path root = fs::path(dataRoot) / "Root";
    if (!WriteKitFile(root / "Stage/1/st1.cam", WriteCamFile(CameraEvents(), CameraKeys())))
        return -1;
    const std::vector<StandInTextureSize> ground(size_t(kTextures), {256, 256, false});
    if (WriteStandInTextureList(dataRoot, "Stage/1/tn/st1", ground) != 0) return -1;
    if (WriteStandInTextureList(dataRoot, "Stage/1/tn/st1a", ground) != 0) return -1;
    if (!WriteKitFile(root / "Stage/1/tn/st1.tnl", WriteTnlFile(kTextures, 1, GeometryNodes())))
        return -1;
    if (!WriteKitFile(root / "Stage/1/tn/st1_a.ovl", WriteOvlFile(GeometryEvents()))) return -1;
    for (const Object& o : Objects()) {
        const std::string base = std::string("Stage/1/Obj/") + o.name;
        if (WriteStandInTextureList(dataRoot, base, {{128, 128, false}}) != 0) return -1;
        if (!WriteKitFile(root / (base + ".opl"), WriteOplFile(o.placements))) return -1;
        if (!WriteKitFile(root / (base + "_a.ovl"), WriteOvlFile(o.events))) return -1;
    }
    // The bosses' texture lists of the stage's list; the boss's sprite list at the sizes its
    // cells are cut for (the chain on the first, the flower on the second).
    const struct {
        const char* name;
        std::vector<StandInTextureSize> sizes;
    } bosses[] = {{"Enemy/boss_11/k3_b11", {{256, 256, false}}},
                  {"Enemy/boss_12/k3_b12_t00",
                   {{uint32_t(kBoss12ChainTextureW), uint32_t(kBoss12ChainTextureH), false},
                    {uint32_t(kBoss12FlowerTextureW), uint32_t(kBoss12FlowerTextureH), false}}},
                  {"Enemy/boss_12/k3_b12", {{256, 256, false}}}};
    for (const auto& b : bosses)
        if (WriteStandInTextureList(dataRoot, b.name, b.sizes) != 0) return -1;
    return 0;
}
