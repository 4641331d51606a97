// The volleys of the shot types: kinds, start offsets, velocities, powers and scales, and
// the aiming of ZALINE's normal shot.
#include "Game/Core/Game.h"
#include "Game/Core/GameParamBlock.h"
#include "Game/Core/Player.h"
#include "Game/Player/PShotMan.h"
#include "Game/Stage/HitCircle.h"
#include "Game/Stage/TargetSearch.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {

// The condition in which only OSPEL's time-stop attack fires.
constexpr int32_t kConditionNoShots = 2;
constexpr int32_t kTypeTimeStop = 16;
// The characters whose balance record a type reads.
constexpr int32_t kVaroRecord = 0, kZalineRecord = 2, kOspelRecord = 8;
constexpr float kTimeStopSpeed = 28.0f;
constexpr int32_t kTimeStopPower = 8;
constexpr float kAimedSpeed = 20.0f;

bool IsOspel(const Player& p) {
    const int32_t f = p.GetStatus()->factoryIndex;
    return f == 16 || f == 17;
}

struct Offset {
    float dx, dy;
};

// One volley from the player's position: every offset with the same kind and velocity.
template <size_t N>
void Row(PShotMan& man, Player* p, int32_t type, int32_t kind, const SVec2& at,
         const Offset (&offsets)[N], float vy, int32_t power) {
    for (const Offset& o : offsets)
        man.Spawn(p, type, kind, at.x + o.dx, at.y + o.dy, 0.0f, vy, 1.0f, 1.0f, power, 0.0f, 0);
}

// OSPEL's three shots: ahead of her and of each option, where the options are now.
void FromOptions(PShotMan& man, Player* p, int32_t type, int32_t kind, const SVec2& at, float vy,
                 int32_t power) {
    constexpr float kAhead = -16.0f;
    man.Spawn(p, type, kind, at.x, at.y + kAhead, 0.0f, vy, 1.0f, 1.0f, power, 0.0f, 0);
    // A character without options fires the first shot only.
    const SVec4* options = p->GetOptionPositions();
    for (int32_t i = 0; options && i < 2; ++i)
        man.Spawn(p, type, kind, options[i].x, options[i].y + kAhead, 0.0f, vy, 1.0f, 1.0f, power,
                  0.0f, 0);
}

// ZALINE's normal shot: the left pair aims at the nearest enemy above her on the left (or
// the right one), the right pair at the one on the right (or the left one), at speed 20;
// with no enemy above her both fly straight up.
void Aimed(PShotMan& man, Player* p, int32_t type, const SVec2& at, float speed, int32_t power) {
    const SVec4 from(at.x, at.y, 0.0f);
    const float rect[4] = {kScreenLeft, kScreenTop, kScreenRight, at.y};
    HitCircle* left = nullptr;
    HitCircle* right = nullptr;
    FindNearestTargetEachSide(&from, &left, &right, rect, 0);
    struct Pair {
        int32_t kind;
        HitCircle* target;
        Offset offsets[2];
    };
    const Pair pairs[2] = {
        {PShotMan::kZalineLeft, left ? left : right, {{-20.0f, 0.0f}, {-40.0f, 0.0f}}},
        {PShotMan::kZalineRight, right ? right : left, {{20.0f, 0.0f}, {40.0f, 0.0f}}},
    };
    for (const Pair& pair : pairs) {
        float vx = 0.0f, vy = -speed, rotation = 0.0f;
        if (pair.target) {
            const float* t = pair.target->GetPosition();
            const float a = AngleTurns(at.x - t[0], at.y - t[1]);
            vx = -kAimedSpeed * SinTurn(a);
            vy = -kAimedSpeed * CosTurn(a);
            rotation = -a;
        }
        for (const Offset& o : pair.offsets)
            man.Spawn(p, type, pair.kind, at.x + o.dx, at.y + o.dy, vx, vy, 1.0f, 1.0f, power,
                      rotation, 0);
    }
}

} // namespace

void PShotMan::Fire(Player* player, int32_t type, int32_t, int32_t) {
    Game* game = Game::Instance();
    if (!player) return;
    if (player->GetCondition() == kConditionNoShots && !(IsOspel(*player) && type == kTypeTimeStop))
        return;
    auto record = [&](int32_t character) { return game->GetParamBlock()->player[character].words; };
    auto speed = [](const int32_t* r, int32_t word) { return static_cast<float>(r[word]); };
    const float* pos = player->GetPosition();
    const SVec2 at(pos[0], pos[1]);

    switch (type) {
    case 6: {
        static constexpr Offset k[] = {{-36, -30}, {-12, -36}, {12, -36}, {36, -30}};
        const int32_t* r = record(kVaroRecord);
        Row(*this, player, type, kVaroNormal, at, k, -speed(r, kNormalShotSpeed),
            r[kNormalShotPower]);
        break;
    }
    case 7: {
        static constexpr Offset k[] = {{-44, -16}, {-22, -22}, {0, -28}, {22, -22}, {44, -16}};
        const int32_t* r = record(kVaroRecord);
        Row(*this, player, type, kVaroTension, at, k, -speed(r, kHtShotSpeed), r[kHtShotPower]);
        break;
    }
    case 13: {
        const int32_t* r = record(kOspelRecord);
        FromOptions(*this, player, type, kOspelNormal, at, -speed(r, kNormalShotSpeed),
                    r[kNormalShotPower]);
        break;
    }
    case 14: {
        const int32_t* r = record(kOspelRecord);
        FromOptions(*this, player, type, kOspelTension, at, -speed(r, kHtShotSpeed),
                    r[kHtShotPower]);
        break;
    }
    case kTypeTimeStop:
        FromOptions(*this, player, type, kOspelTimeStop, at, -kTimeStopSpeed, kTimeStopPower);
        break;
    case 25: {
        const int32_t* r = record(kZalineRecord);
        Aimed(*this, player, type, at, speed(r, kNormalShotSpeed), r[kNormalShotPower]);
        break;
    }
    case 26: {
        const int32_t* r = record(kZalineRecord);
        const float vy = -speed(r, kHtShotSpeed);
        Spawn(player, type, kZalineHomingLeft, at.x - 20.0f, at.y, 0.0f, vy, 0.5f, 0.5f,
              r[kHtShotPower], 0.0f, 0);
        Spawn(player, type, kZalineHomingRight, at.x + 20.0f, at.y, 0.0f, vy, 0.5f, 0.5f,
              r[kHtShotPower], 0.0f, 0);
        break;
    }
    default:
        break;
    }
}
