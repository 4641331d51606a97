// Where a small enemy's model faces (its aim mode), and the revenge bullets a shot-down
// enemy leaves behind in the revenge play modes.
#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Stage/FixedTurns.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/Zako.h"
#include "Game/Stage/ZakoRecords.h"
#include "Game/Stage/ZakoRsc.h"

#include <cmath>

namespace {

// Revenge emitters: {pattern record, angle offset in 16.16 turns}, in firing order.
constexpr int32_t kRevengeA[13][2] = {{0, 0},
                                      {1, 49152},
                                      {1, 2730},
                                      {1, 49152 + 4551},
                                      {1, 2730 + 4551},
                                      {1, 49152 + 9102},
                                      {1, 2730 + 9102},
                                      {1, 49152 + 13653},
                                      {1, 2730 + 13653},
                                      {2, -546},
                                      {2, -273},
                                      {2, 273},
                                      {2, 546}};
// Offsets are fractions of a 65536 turn: 182 is about 1 degree and 5461 about 30 degrees.
constexpr int32_t kRevengeB[5][2] = {{0, 0}, {1, -182}, {1, 182}, {2, -5461}, {2, 5461}};
constexpr int32_t kRevengeC[3][2] = {{0, 0}, {1, -2730}, {1, 2730}};
constexpr int32_t kRevengeD[1][2] = {{0, 0}};
constexpr float kRevengeSpeed = 1.6f;

// Corrects by one turn at most, so the input has to lie between -1 and 2 turns for the result to
// land in 0..1. Exactly 1.0 is left as it is.
float Wrapped(float turns) {
    if (turns < 0.0f)
        turns += 1.0f;
    else if (turns > 1.0f)
        turns -= 1.0f;
    return turns;
}

} // namespace

// Moves m_aim a fifteenth of the remaining way along the shorter arc, so repeated calls start fast
// and slow down near the target. From 0.9 turns towards 0.1 the gap is 0.8, so the target becomes
// 1.1 and the aim goes to about 0.913 instead of swinging back through 0.5.
void Zako::TurnToward(int32_t target) {
    const float cur = Wrapped(static_cast<float>(m_aim) / 65536.0f);
    float tgt = Wrapped(static_cast<float>(target) / 65536.0f);
    const float d = std::fabs(tgt - cur);
    if (cur < tgt && d > 0.5f)
        tgt -= 1.0f;
    else if (cur >= tgt && d > 0.5f)
        tgt += 1.0f;
    m_aim = TurnsToFixed16(cur + (tgt - cur) / 15.0f);
}

void Zako::AimFromHeading() {
    m_aim = m_move.heading;
}

void Zako::AimFixed() {
    m_aim = m_def ? m_def->AimAngle() : 0;
}

void Zako::AimFollowHeading() {
    TurnToward(m_move.heading);
}

// Until the delay has passed m_aim is left alone, so the model holds the angle it was given at
// set-up.
void Zako::AimAtTargetLater() {
    const int32_t delay = m_def ? m_def->AimDelay() : 0;
    if (static_cast<int64_t>(GetFrameCount()) >= delay)
        TurnToward(AimAngle(m_move.x, m_move.y, m_target));
}

void Zako::AimHeadingThenTarget() {
    const int32_t delay = m_def ? m_def->AimDelay() : 0;
    if (static_cast<int64_t>(GetFrameCount()) >= delay)
        TurnToward(AimAngle(m_move.x, m_move.y, m_target));
    else
        TurnToward(m_move.heading);
}

// Pairs by position with kAimUpdate: entry 2, for example, starts at the fixed angle and later
// turns to the target. This table ends at index 3, the other at 15.
const Zako::MoveFn Zako::kAimSetup[4] = {&Zako::AimFromHeading, &Zako::AimFixed, &Zako::AimFixed,
                                         &Zako::AimFromHeading};
const Zako::MoveFn Zako::kAimUpdate[16] = {
    &Zako::AimFollowHeading, &Zako::AimNone, &Zako::AimAtTargetLater, &Zako::AimHeadingThenTarget,
    &Zako::AimNone,          &Zako::AimNone, &Zako::AimNone,          &Zako::AimNone,
    &Zako::AimNone,          &Zako::AimNone, &Zako::AimNone,          &Zako::AimNone,
    &Zako::AimNone,          &Zako::AimNone, &Zako::AimNone,          &Zako::AimNone};

// Each emitter keeps its own copy of the place of death: the enemy is gone long before the
// bullets are.
void Zako::Revenge(int32_t file, const int32_t (*emitters)[2], int32_t count) {
    Game* game = Game::Instance();
    auto* rsc = dynamic_cast<ZakoRsc*>(CurrentModeResource(file));
    ObjPool<EShotGen>* pool = EShotGenPool();
    // The cast gives null both for a missing resource and for one of another type; either way the
    // enemy leaves no bullets.
    if (!rsc || !pool) return;
    const int32_t mode = game->GetPlayState()->playMode;
    // The scale comes to 3.2 in kPlayModeExtra2, 4.8 in kPlayModeExtra3 and 1.6 otherwise.
    const float scale = mode == kPlayModeExtra2   ? kRevengeSpeed * 2.0f
                        : mode == kPlayModeExtra3 ? kRevengeSpeed * 3.0f
                                                  : kRevengeSpeed;
    const SVec4* at = GetPosF();
    for (int32_t i = 0; i < count; ++i) {
        const TamaRecord* pattern = rsc->Tama(emitters[i][0]);
        // A missing pattern or a failed allocation skips this one emitter, and the loop goes on
        // with the rest.
        if (!pattern) continue;
        EShotGen* emitter = pool->Alloc();
        if (!emitter) continue;
        emitter->SetupAtCopy(&at->x, pattern, emitters[i][1], 0);
        emitter->SetFixedSpeed(0);
        emitter->SetSpeedScale(scale);
        game->CreateChild(GAME_LAYER_ESHOT, emitter, 0);
        // Without a parent no task tree owns the emitter, so it has to be deleted here or it would
        // be lost.
        if (!emitter->GetParent()) delete emitter;
    }
}

// The table reaches Revenge as a bare pointer, so the count must be kept equal to its number of
// rows by hand.
void Zako::RevengeA() {
    Revenge(kModeExtreamA, kRevengeA, 13);
}
void Zako::RevengeB() {
    Revenge(kModeExtreamB, kRevengeB, 5);
}
void Zako::RevengeC() {
    Revenge(kModeExtreamC, kRevengeC, 3);
}
void Zako::RevengeD() {
    Revenge(kModeExtreamD, kRevengeD, 1);
}
