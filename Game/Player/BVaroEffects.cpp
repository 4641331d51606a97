/*
 * Spawns and runs three kinds of S2PMan effect. Each spawner makes its random draws first, then
 * asks the manager for an effect and fills its parameter block, which the update and draw
 * callbacks read back on later frames. Sparks keep an offset from the player and so move with him;
 * shards and flash quads keep field positions of their own. The player is passed as owner with
 * each effect, and the target primitive has to stay alive as long as the effect does.
 */
#include "Game/Player/BVaroEffects.h"

#include "Game/Core/Player.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/QuatMatrix.h"
#include "Game/Effect/RibbonStrip.h"
#include "Game/Effect/S2PMan.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <cmath>
#include <cstring>

namespace {

// Compared with a squared length, so it stands for a vector 0.1 long.
constexpr float kMinDirection = 0.01f;
constexpr float kDepthSquash = 0.2f;
constexpr int32_t kFlashCount = 40;
constexpr float kFlashLife = 60.0f;
// A speed cut to 95 percent each frame carries a quad at most 20 times its starting speed: one
// launched at 10 stays within 200.
constexpr float kFlashDamping = 0.95f;
constexpr float kShardDamping = 0.95f;

// Words of the parameter block.
enum SparkWords { kOffset = 0, kVelocity = 3 };
// Both layouts lie over the same floats, so an effect's callbacks must match the spawner that
// filled it. Word 3 is a velocity for a spark but a unit direction for a shard, whose speed is
// kept apart in word 7.
enum ShardWords { kCentre = 0, kDirection = 3, kLength = 6, kSpeed = 7 };

// The four spark colour pairs: outer, then inner.
constexpr uint8_t kSparkColours[4][2][3] = {
    {{0, 18, 64}, {48, 64, 64}},
    {{0, 26, 128}, {95, 128, 128}},
    {{0, 54, 192}, {142, 192, 192}},
    {{0, 72, 255}, {190, 255, 255}},
};

// The shard's five points along its length: colour and opacity.
constexpr int32_t kShardColours[5][4] = {
    {0, 0, 255, 0}, {0, 255, 255, 128}, {255, 255, 255, 255}, {0, 255, 255, 128}, {0, 0, 255, 0}};

SVec3 Read3(const S2PEffect* e, int32_t at) {
    const float* f = e->params.floats + at;
    return SVec3(f[0], f[1], f[2]);
}
void Write3(S2PEffect* e, int32_t at, float x, float y, float z) {
    float* f = e->params.floats + at;
    f[0] = x;
    f[1] = y;
    f[2] = z;
}

// Valid for sparks only: SpawnVaroSpark stores the pointer, while SpawnVaroShard leaves
// callerValue alone.
Player* PlayerOf(const S2PEffect* e) {
    return reinterpret_cast<Player*>(e->callerValue);
}

// A unit vector of (x, y, z), or (1, 0, 0) for one too short to have a direction.
SVec3 Direction(float x, float y, float z) {
    const float sq = x * x + y * y + z * z;
    if (sq < kMinDirection) return SVec3(1.0f, 0.0f, 0.0f);
    const float len = std::sqrt(sq);
    return SVec3(x / len, y / len, z / len);
}

// Ages the effect; false (and the effect gone) once its life is over.
bool Age(S2PEffect* e) {
    // An effect of life 3 passes at ages 1 and 2 and is deleted on the third update. After false
    // the caller must return without touching it.
    ++e->age;
    if (e->age < e->life) return true;
    delete e;
    return false;
}

void SparkUpdate(S2PEffect* e) {
    if (!Age(e)) return;
    const SVec3 v = Read3(e, kVelocity);
    float* off = e->params.floats + kOffset;
    off[0] += v.x;
    off[1] += v.y;
    off[2] += v.z;
}

// Draws from the player's current position out to the offset, so the ribbon shortens as the spark
// closes in. Both end points are transparent.
void SparkDraw(S2PEffect* e) {
    Player* player = PlayerOf(e);
    if (!player || !e->target) return;
    const float* p = player->GetPosition();
    const SVec3 off = Read3(e, kOffset);
    RibbonPoint points[4];
    for (int32_t i = 0; i < 4; ++i) {
        const float t = float(i) * 0.3333f;
        RibbonPoint& pt = points[i];
        pt.x = p[0] + off.x * t;
        pt.y = p[1] + off.y * t;
        pt.z = p[2] + off.z * t;
        // A smaller z gives a wider ribbon: 1.5 at z 0 and 3 at z -10.
        pt.halfWidth = 1.5f - 0.15f * pt.z;
        int32_t c[3];
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t inner = e->secondColour[k], outer = e->colour[k];
            // Goes from the inner colour at the player to the outer one at the far end in whole
            // numbers: green from 64 to 18 runs 64, 49, 34, 18.
            c[k] = inner + (outer - inner) * i / 3;
        }
        pt.colour = RibbonColour(c[0], c[1], c[2], i == 0 || i == 3 ? 0 : 255);
    }
    BuildRibbonStrip(points, 4, e->target, 1);
}

void ShardUpdate(S2PEffect* e) {
    if (!Age(e)) return;
    float& speed = e->params.floats[kSpeed];
    const SVec3 n = Read3(e, kDirection);
    float* c = e->params.floats + kCentre;
    c[0] += n.x * speed;
    c[1] += n.y * speed;
    c[2] += n.z * speed;
    // Damped after the move, so the first step uses the full starting speed.
    speed *= kShardDamping;
}

void ShardDraw(S2PEffect* e) {
    if (!e->target) return;
    const SVec3 c = Read3(e, kCentre), n = Read3(e, kDirection);
    const float length = e->params.floats[kLength];
    // The 2 added to the life keeps the factor above 0 while the shard lives: with life 30 it is
    // still 3/32 at age 29. It scales length, width and opacity together.
    const float g = float(e->life + 2 - e->age) / float(e->life + 2);
    RibbonPoint points[5];
    for (int32_t k = 0; k < 5; ++k) {
        // The points run from half a length behind the centre to half a length ahead, and the
        // width grows along them from 1.4 to 7, so the leading end is the broad one.
        const float along = (0.25f * float(k) - 0.5f) * g * length;
        RibbonPoint& pt = points[k];
        pt.x = c.x + n.x * along;
        pt.y = c.y + n.y * along;
        pt.z = c.z + n.z * along;
        pt.halfWidth = float(k + 1) * 1.4f * g;
        const int32_t* col = kShardColours[k];
        pt.colour = RibbonColour(col[0], col[1], col[2], int32_t(float(col[3]) * g));
    }
    BuildRibbonStrip(points, 5, e->target, 1);
}

// Flies on, slowing, fading and shrinking to half its scale; the scale's w keeps the
// size it started with.
void FlashUpdate(S2PEffect* e) {
    // Ageing is not done here, unlike in the spark and shard updates; the life is handed to
    // SpawnQuad instead. Words 0 to 2 hold the velocity that VaroFlashBurst stored.
    S2PQuadParams& q = e->params.quad;
    for (int32_t i = 0; i < 3; ++i) {
        const float v = q.WordFloat(i);
        (&q.translation.x)[i] += v;
        q.SetWordFloat(i, v * kFlashDamping);
    }
    const float life = float(e->life), age = float(e->age);
    q.colour.w = (life - age) / life;
    // With a life of 60, age 30 gives 45/60 or 0.75 of the starting scale. It is worked out from w
    // each time, so the shrinking does not compound.
    const float s = (life - 0.5f * age) * q.scale.w / life;
    q.scale.x = q.scale.y = q.scale.z = s;
}

} // namespace

void SpawnVaroSpark(Player* player, SGpObj_Prim* ribbon, float length, float speed) {
    const float dx = RandSigned(), dy = RandSigned(), dz = -0.5f * RandUnit();
    SVec3 n(1.0f, 0.0f, 0.0f);
    float depth = 0.0f;
    if (dx * dx + dy * dy + dz * dz >= kMinDirection) {
        n = Direction(dx, dy, dz);
        // Squashed after normalising, so x and y keep their share of the length and only the depth
        // is flattened.
        depth = kDepthSquash * n.z;
    }
    const auto pick = static_cast<int32_t>(4.0f * RandUnit());
    S2PMan* man = S2PMan::Instance();
    S2PEffect* e = man ? man->SpawnAndStart(nullptr, &SparkUpdate, &SparkDraw, player) : nullptr;
    if (!e) return;
    Write3(e, kOffset, length * n.x, length * n.y, length * depth);
    Write3(e, kVelocity, -speed * n.x, -speed * n.y, -speed * depth);
    // Ends the spark just short of the player: length 459 at speed 17 gives life 27, and 26 moves
    // leave 17 to go. The speed must not be 0.
    e->life = static_cast<int32_t>(length / speed);
    e->age = 0;
    // A draw of exactly 1 would give index 4, so anything outside 0 to 2 takes the last pair.
    const auto& pair = kSparkColours[pick >= 0 && pick < 3 ? pick : 3];
    std::memcpy(e->colour, pair[0], 3);
    std::memcpy(e->secondColour, pair[1], 3);
    e->callerValue = reinterpret_cast<uintptr_t>(player);
    e->target = ribbon;
}

void SpawnVaroShard(Player* player, SGpObj_Prim* ribbon, float length, float speed, int32_t life) {
    const float x = RandSigned(), y = RandSigned(), z = 0.2f * RandSigned();
    const SVec3 n = Direction(x, y, z);
    S2PMan* man = S2PMan::Instance();
    S2PEffect* e = man ? man->SpawnAndStart(nullptr, &ShardUpdate, &ShardDraw, player) : nullptr;
    // A shard needs the player for its starting point, so without one the effect just made is
    // deleted again; deleting null does nothing.
    if (!e || !player) {
        delete e;
        return;
    }
    const float* p = player->GetPosition();
    const float h = length * 0.5f;
    // The centre starts half a length out, which puts the tail on the player: for length 100 it
    // lies 50 away and the tail 50 back.
    Write3(e, kCentre, p[0] + n.x * h, p[1] + n.y * h, p[2] + n.z * h);
    Write3(e, kDirection, n.x, n.y, n.z);
    e->params.floats[kLength] = length;
    e->params.floats[kSpeed] = speed;
    e->life = life;
    e->age = 0;
    e->target = ribbon;
}

void VaroFlashBurst(Player* player, SGpObj_Prim* quads, const SVec4& centre, int32_t step) {
    // A step of 0 would never end the loop below.
    if (step < 1) return;
    for (int32_t i = 0; i < kFlashCount; i += step) {
        const float c = 10.0f * RandUnit() + 10.0f;
        // In turns: 13 degrees for each slot, shifted by up to a ninth of a turn either way. Slot
        // 39 stands at 507 degrees, so the full burst goes round more than once.
        const float a = (2.0f * RandSigned()) / 18.0f + 13.0f * float(i) / 360.0f;
        const float v = 10.0f * RandUnit() + 8.0f;
        const float r = 10.0f * RandUnit() + 10.0f;
        S2PMan* man = S2PMan::Instance();
        // Goes on to the next quad instead of leaving the loop, because the four draws of each
        // remaining quad still have to be made.
        if (!man) continue;
        S2PQuadParams q{};
        q.scale = SVec4(c, c, c, c);
        QuatFromAxisAngle(&q.rotation, 0.0f, 0.0f, 1.0f, a);
        q.translation = SVec4(centre.x + r * CosTurn(a), centre.y + r * SinTurn(a), centre.z, 0.0f);
        q.colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
        q.SetWordFloat(0, v * CosTurn(a));
        q.SetWordFloat(1, v * SinTurn(a));
        q.SetWordFloat(2, 0.0f);
        man->SpawnQuad(&q, quads, kFlashLife, &FlashUpdate, player);
    }
}
