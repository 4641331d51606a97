#include "Game/Player/SelectDemo.h"

#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Game/Player/PShotMan.h"
#include "Game/Player/PlayerBase.h"
#include "Game/Player/PlayerResidents.h"
#include "Game/Stage/BuiltInZakoDef.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/EnemyGen.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/Zako.h"

namespace {

constexpr int32_t kNoDrops = 4;
constexpr int32_t kFixedAim = 1;
// 16.16 turns: down the field, the way the model is built to face.
constexpr int32_t kFacingDown = 16384;

// Type, move, fire, score, hit points, size class, reserved, aim mode, aim angle, delay.
// It cannot be shot down: the select screen must not pay score or items, nor blow up the
// target the familiar is showing off on.
constexpr int32_t kTargetWords[ZakoDef::kWords] = {
    0, -1, -1, 0, ZakoDef::kInvulnerableHp, kNoDrops, 0, kFixedAim, kFacingDown, 0};

} // namespace

void SetDemoKeys(KeyCurve& curve, std::initializer_list<float> times) {
    curve.Create(static_cast<int32_t>(times.size()), 1);
    int32_t i = 0;
    for (float t : times)
        curve.SetKey(i++, t, t, kCurveLinear);
}

DemoFrame ReadDemoFrame(const KeyCurve& curve) {
    float value = 0.0f;
    int32_t edge = 0;
    curve.Evaluate(&value, &edge);
    return {value, curve.GetSegment(), edge == 1};
}

void WriteDemoPad(PlayerInput& in, const DemoPad& pad) {
    in.direction = pad.direction;
    in.dx = pad.dx;
    in.dy = pad.dy;
}

void IdleDemoInput(PlayerInput& in) {
    in.shot = -1;
    in.moving = 0;
    WriteDemoPad(in, {0, 0, 0});
}

void HoldDemoShot(PlayerInput& in) {
    in.shotHeld = 1;
    in.shot = 1;
}

void StepShotDemo(PlayerBase& player, int32_t every) {
    KeyCurve& curve = player.GetSelectPoseRecord()->curve;
    const DemoFrame at = ReadDemoFrame(curve);
    if (at.segment == 1) {
        if (static_cast<int32_t>(at.value) % every == 0) player.GetInput()->shot = 0;
        player.ShotControl();
    }
    curve.Step();
}

const ZakoDef* DemoTargetDef() {
    static const BuiltInZakoDef def(kTargetWords);
    return def.Get();
}

SProc* SpawnDemoTarget(EnemyGen& gen, const char* name, float x, float y) {
    Game* game = Game::Instance();
    Zako* zako = gen.CreateZako(DemoTargetDef(), x, y);
    if (!zako) return nullptr;
    zako->SetName(name);
    game->CreateChild(GAME_LAYER_ZAKO, zako, 0);
    // A layer that cannot take it never linked it; its slot goes back.
    if (zako->GetParent() != game) {
        delete zako;
        return nullptr;
    }
    return zako;
}

SProc* EndDemoTarget(const char* name) {
    Game* game = Game::Instance();
    SProc* target = game->FindFirstInLayer(name, GAME_LAYER_ZAKO);
    if (target) target->DispatchEvent(kZakoDismissEvent, 1);
    return target;
}

void ClearDemoEnemyShots() {
    if (EShotMan* shots = GetEShotMan()) shots->ClearAll(false);
}

void KillSideShots(const Player& player) {
    GetPShotMan()->KillShots(player.GetStatus()->side & 1);
}
