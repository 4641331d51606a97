/*
 * Carries player shots from their creation to their removal. Spawn takes the radius and animation
 * from a table by kind, gets a shot and its sprite together and raises the shooter's count; from
 * then on HandleEnd passes the shot to Update each frame, which steers or shrinks it, moves it and
 * drops it outside the field. Contacts come in through HandleUser and are settled in Hit. Flight,
 * hits and KillShots all remove a shot through Release, which keeps the count right. Shots hold a
 * plain pointer to their shooter, so ForgetShooter has to run before a player is deleted.
 */
#include "Game/Player/PShotMan.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/Player.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Stage/GroupNodes.h"
#include "Game/Stage/HitGroups.h"
#include "Game/Stage/TargetSearch.h"
#include "Game/Stage/Zako.h"
#include "Game/Stage/ZakoRecords.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>

namespace {

constexpr int32_t kEnemyBodies = 3;
// The enemy definition type that ignores every hit.
constexpr int32_t kZakoIgnoresHits = 13;
// Speed in field units a frame; the turn is the largest heading change per re-aim and the spin the
// sprite's rotation per frame, both in turns.
constexpr float kHomingSpeed = 20.0f;
constexpr float kHomingTurn = 0.04f;
constexpr float kHomingSpin = 0.03f;
constexpr int32_t kHomingPeriod = 5;

struct KindRow {
    int32_t kind;
    float radius;
    const SGpFrameEntry* anim;
};

// Returns null for a kind without a row, and Spawn then gives up before it has changed anything. A
// new kind needs a row here.
const KindRow* KindOf(int32_t kind) {
    static const KindRow kRows[] = {
        {PShotMan::kZalineRight, 12.0f, ZalineShotSeqA},
        {PShotMan::kZalineLeft, 12.0f, ZalineShotSeqA},
        {PShotMan::kZalineHomingRight, 12.0f, ZalineShotSeqB},
        {PShotMan::kZalineHomingLeft, 12.0f, ZalineShotSeqB},
        {PShotMan::kVaroNormal, 18.0f, VaroShotSeqA},
        {PShotMan::kVaroTension, 28.0f, VaroShotSeqB},
        {PShotMan::kOspelNormal, 48.0f, OspelShotSeqA},
        {PShotMan::kOspelTension, 48.0f, OspelShotSeqB},
        {PShotMan::kOspelTimeStop, 48.0f, OspelShotSeqA},
    };
    for (const KindRow& r : kRows)
        if (r.kind == kind) return &r;
    return nullptr;
}

// The shrinking kinds: from scale 1.3 down to 1.3 - limit / dx (x) and 1.3 - limit / dy (y)
// over their first limit frames; the circle follows the x scale.
struct Shrink {
    int32_t limit;
    float dx, dy;
};
// Shot A ends at 1.3 - 35/40 = 0.425 wide and 1.3 - 35/50 = 0.6 high, shot B at about 0.386 and
// 0.5.
constexpr Shrink kShrinkA = {35, 40.0f, 50.0f};
constexpr Shrink kShrinkB = {32, 35.0f, 40.0f};
constexpr float kShrinkStart = 1.3f;
constexpr float kShrinkRadius = 48.0f;

void ApplyShrink(PShot& shot, const Shrink& k) {
    const float s = static_cast<float>(std::min(shot.age, k.limit));
    const float sx = kShrinkStart - s / k.dx;
    shot.sprite->scale = SVec2(sx, kShrinkStart - s / k.dy);
    // Replaces the radius given at Setup from the first Update on: the circle starts at 1.3 * 48 =
    // 62.4 and ends at 20.4 for kShrinkA.
    shot.SetRadius(sx * kShrinkRadius);
}

// Kinds 36 and 37 re-aim every few frames at the nearest enemy above them, kind 37
// preferring one on its left and kind 36 one on its right.
void Home(PShot& shot) {
    // Age restarts only after a successful aim. A shot that finds no enemy therefore searches
    // again every frame instead of waiting another five.
    if (shot.age < kHomingPeriod) return;
    const float rect[4] = {kScreenLeft, kScreenTop, kScreenRight, shot.position.y};
    HitCircle* left = nullptr;
    HitCircle* right = nullptr;
    FindNearestTargetEachSide(&shot.position, &left, &right, rect, 0);
    if (!left && !right) return;
    const bool prefersLeft = shot.kind == PShotMan::kZalineHomingLeft;
    HitCircle* target = prefersLeft ? (left ? left : right) : (right ? right : left);
    const float* t = target->GetPosition();
    // Measured from the target to the shot, hence the minus signs in the velocity below: a target
    // straight above gives 0 and a velocity of (0, -20). From heading 0, a target at 0.1 is
    // reached in three re-aims: 0.04, 0.08, 0.1.
    const float a = AngleTurns(shot.position.x - t[0], shot.position.y - t[1]);
    // No wrap-around: a target past the half turn is approached the long way.
    if (shot.heading + kHomingTurn < a)
        shot.heading += kHomingTurn;
    else if (shot.heading - kHomingTurn <= a)
        shot.heading = a;
    else
        shot.heading -= kHomingTurn;
    shot.velocity =
        SVec2(-kHomingSpeed * SinTurn(shot.heading), -kHomingSpeed * CosTurn(shot.heading));
    shot.age = 0;
}

// The time-stop shot flies on through an enemy that ignores hits.
bool PassesThrough(const PShot& shot) {
    if (shot.kind != PShotMan::kOspelTimeStop || shot.GetPartnerGroup() != kEnemyBodies)
        return false;
    // Owners in this group need not be a Zako, so the cast may give null; such a target is hit as
    // usual.
    const auto* zako = dynamic_cast<const Zako*>(shot.GetPartnerOwner());
    return zako && zako->GetState() == SProc::STATE_RUNNING && zako->GetDef() &&
           zako->GetDef()->Type() == kZakoIgnoresHits;
}

} // namespace

void PShotMan::HandleInit(int32_t) {
    SetName("PShotMan");
    m_shots.Resize(kShotCapacity);
    SetResult(0);
}

PShot* PShotMan::Spawn(const PShotSpawn& a) {
    Game* game = Game::Instance();
    const KindRow* row = KindOf(a.kind);
    if (!row) return nullptr;
    const int32_t priority =
        game->GetSettings()->gameMode == kGameModeDirector ? kPrioFieldBlend : kPrioField;
    PShot* shot = AllocWithSprite(m_shots, priority);
    if (!shot) return nullptr;

    PrimEntryA& s = *shot->sprite;
    s.rotation = 0.0f;
    shot->SetShooter(a.owner);
    // Counted only once both shot and sprite are in hand, so a failed spawn leaves no count to
    // take back.
    if (a.owner) ++a.owner->GetStatus()->liveShots;
    shot->type = a.type;
    shot->kind = a.kind;
    shot->age = 0;
    shot->position = SVec4(a.x, a.y, 0.0f);
    shot->velocity = SVec2(a.vx, a.vy);
    shot->heading = 0.0f;
    shot->origin = SVec4(a.x, a.y, 0.0f);
    shot->pierce = 0;

    shot->SetShotType(a.kind);
    shot->Setup(kGroup, &shot->position.x, row->radius, this, static_cast<uint32_t>(a.power), 1);
    shot->anim.Init(row->anim);
    // The requested rotation is used by these two kinds only. Homing shots start at a random
    // rotation, and since they spin, their sprite does not show their heading.
    if (a.kind == kZalineRight || a.kind == kZalineLeft) s.rotation = a.rotation;
    if (a.kind == kZalineHomingRight || a.kind == kZalineHomingLeft) {
        s.rotation = RandUnit();
        shot->heading = 0.0f;
    }

    s.position = shot->position;
    s.scale = SVec2(a.scaleX, a.scaleY);
    s.colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
    s.cell = CurrentCell(shot->anim);
    s.billboard = 0;
    return shot;
}

// The shot is gone on return, so callers must not touch it afterwards. The owner is null once
// ForgetShooter has run.
void PShotMan::Release(PShot& shot) {
    if (Player* owner = shot.GetOwner()) {
        int32_t& live = owner->GetStatus()->liveShots;
        if (live > 0) --live;
    }
    delete &shot;
}

void PShotMan::HandleEnd(int32_t) {
    // Update may delete the shot it is given, so the walk must not need that shot after the call.
    // KillShots relies on the same.
    ForEachOwned<PShot>(kGroup, this, [this](PShot& shot) { Update(shot); });
}

void PShotMan::Update(PShot& shot) {
    // Copied before Home runs, so a new aim moves the shot from the next frame on, and shot and
    // sprite advance by the same amount.
    const SVec2 v = shot.velocity;
    float spin = 0.0f;
    switch (shot.kind) {
    case kZalineHomingRight:
    case kZalineHomingLeft:
        spin = kHomingSpin;
        Home(shot);
        break;
    case kOspelNormal:
        ApplyShrink(shot, kShrinkA);
        break;
    case kOspelTension:
        ApplyShrink(shot, kShrinkB);
        break;
    default:
        break;
    }
    shot.position.y += v.y;
    shot.position.x += v.x;
    Game* game = Game::Instance();
    const float margin = game->GetPlayState()->playerMargin;
    // Tested on the position just moved to. The sides use the play state's margin, top and bottom
    // the fixed one.
    if (shot.position.y > kScreenBottom + kVerticalMargin ||
        shot.position.y < kScreenTop - kVerticalMargin || shot.position.x > kScreenRight + margin ||
        shot.position.x < kScreenLeft - margin) {
        Release(shot);
        return;
    }
    PrimEntryA& s = *shot.sprite;
    shot.anim.Advance(1.0f);
    s.cell = CurrentCell(shot.anim);
    s.position.x += v.x;
    s.position.y += v.y;
    s.rotation += spin;
    ++shot.age;
}

void PShotMan::HandleUser(int32_t event, SEventArg arg) {
    if (event != HitCircle::kEventContact) return;
    auto* node = EventObject<HitCircle>(arg);
    // Only this manager's own shots are answered.
    if (!node || node->GetOwner() != this) return;
    // The owner test above is what justifies this cast: Spawn sets up its PShot nodes with this
    // manager as their owner.
    Hit(*static_cast<PShot*>(node));
}

void PShotMan::Hit(PShot& shot) {
    // Comes first, so a shot that passes through leaves no spark and is not used up, even without
    // pierce.
    if (PassesThrough(shot)) return;
    SpawnShotHitSpark(SVec4(shot.position.x, shot.position.y, 0.0f, 0.0f));
    if (!shot.pierce) Release(shot);
}

int32_t PShotMan::KillShots(int32_t side) {
    if (side < 0 || side > 2) return -1;
    int32_t age = -1;
    ForEachOwned<PShot>(kGroup, this, [&](PShot& shot) {
        const Player* owner = shot.GetOwner();
        // Sides follow the lowest bit of the factory index: index 5 belongs to side 1. Shots
        // without a shooter match neither side and go only with side 2.
        const bool chosen = side == 2 || (owner && (owner->GetStatus()->factoryIndex & 1) == side);
        if (!chosen) return;
        // Read before Release, which deletes the shot.
        age = shot.age;
        Release(shot);
    });
    return age;
}

void PShotMan::ForgetShooter(const Player* player) {
    ForEachOwned<PShot>(kGroup, this, [player](PShot& shot) {
        if (shot.GetOwner() == player) shot.SetShooter(nullptr);
    });
}

// The spark where a shot hit and, one time in four, a streak thrown downwards. The draws
// are made whether or not the effects can be had, so a replay stays in step.
void SpawnShotHitSpark(const SVec4& at) {
    EfxMan* efx = EfxMan::Instance();
    const float rotation = RandUnit();
    if (efx)
        efx->SpawnSprite({.priority = kPrioNearAdd,
                          .position = &at,
                          .frames = HitSparkSeq,
                          .colourFrames = 8,
                          .fadeFrames = 8,
                          .rotation = rotation,
                          .scaleX = 0.5f,
                          .scaleY = 0.5f});
    if (RandUnit() < 0.75f) return;
    // A quarter turn points straight down the field, and the random part scatters the streak
    // around it. Speed runs from 6 to 10 and life from 40 to just under 80.
    const float a = 0.25f + RandSigned() * 0.1f;
    const float v = 6.0f + RandUnit() * 4.0f;
    const int32_t life = 40 + static_cast<int32_t>(RandUnit() * 40.0f);
    const SVec4 velocity(CosTurn(a) * v, SinTurn(a) * v, 0.0f, 1.0f);
    if (efx)
        efx->SpawnStreak(
            {.cell = 1, .position = &at, .velocity = &velocity, .life = life, .width = 0.8f});
}
