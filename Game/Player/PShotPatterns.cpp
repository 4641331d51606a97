// The volleys of the shot types: kinds, start offsets, velocities, powers and scales, and
// the aiming of ZALINE's normal shot.
#include "Game/Core/Characters.h"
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
    return CharacterOf(p.GetStatus()->factoryIndex) == kCharacterOspel;
}

struct Offset {
    float dx, dy;
};

// One volley from the player's position: every offset with the same kind and velocity.
template <size_t N>
void Row(PShotMan& man, Player* p, int32_t type, int32_t kind, const SVec2& at,
         const Offset (&offsets)[N], float vy, int32_t power) {
    for (const Offset& o : offsets)
        man.Spawn({.owner = p,
                   .type = type,
                   .kind = kind,
                   .x = at.x + o.dx,
                   .y = at.y + o.dy,
                   .vy = vy,
                   .power = power});
}

// OSPEL's three shots: ahead of her and of each option, where the options are now.
void FromOptions(PShotMan& man, Player* p, int32_t type, int32_t kind, const SVec2& at, float vy,
                 int32_t power) {
    constexpr float kAhead = -16.0f;
    man.Spawn({.owner = p,
               .type = type,
               .kind = kind,
               .x = at.x,
               .y = at.y + kAhead,
               .vy = vy,
               .power = power});
    // A character without options fires the first shot only.
    const SVec4* options = p->GetOptionPositions();
    for (int32_t i = 0; options && i < 2; ++i)
        man.Spawn({.owner = p,
                   .type = type,
                   .kind = kind,
                   .x = options[i].x,
                   .y = options[i].y + kAhead,
                   .vy = vy,
                   .power = power});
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
            man.Spawn({.owner = p,
                       .type = type,
                       .kind = pair.kind,
                       .x = at.x + o.dx,
                       .y = at.y + o.dy,
                       .vx = vx,
                       .vy = vy,
                       .power = power,
                       .rotation = rotation});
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
        Spawn({.owner = player,
               .type = type,
               .kind = kZalineHomingLeft,
               .x = at.x - 20.0f,
               .y = at.y,
               .vy = vy,
               .scaleX = 0.5f,
               .scaleY = 0.5f,
               .power = r[kHtShotPower]});
        Spawn({.owner = player,
               .type = type,
               .kind = kZalineHomingRight,
               .x = at.x + 20.0f,
               .y = at.y,
               .vy = vy,
               .scaleX = 0.5f,
               .scaleY = 0.5f,
               .power = r[kHtShotPower]});
        break;
    }
    default:
        break;
    }
}
