/*
 * Fires a pair of darts from the player's two option positions on each attack command and flies
 * them until they hit or leave the screen. Attack takes headings from DartHeadings and hands them
 * to SpawnDart, which registers each dart as a hit circle owned by this familiar. Contacts come
 * back through HandleUser to Hit, which only disables the dart; the next HandleEnd deletes it. The
 * parent must be a POspel, or an attack does nothing.
 */
#include "Game/Player/VelnoOspel.h"

#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Player/FamiliarHits.h"
#include "Game/Player/POspel.h"
#include "Game/Player/PShotMan.h"
#include "Game/Stage/GroupNodes.h"
#include "Game/Stage/Zako.h"
#include "Game/Stage/ZakoRecords.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <cmath>

namespace {
constexpr int32_t kOspel = 8;
constexpr float kVerticalMargin = 32.0f;
constexpr int32_t kZakoIgnoresHits = 13;

// Wraps an angle in turns into one turn: 1.25 gives 0.25, and -0.25 gives 0.75.
float Fraction(float a) {
    float f = a - std::trunc(a);
    return f < 0.0f ? f + 1.0f : f;
}

bool IgnoresHits(const SProc* target) {
    const auto* zako = dynamic_cast<const Zako*>(target);
    return zako && zako->GetDef() && zako->GetDef()->Type() == kZakoIgnoresHits;
}
} // namespace

// The body runs before the members are destroyed, so the pool m_darts still exists while its darts
// are deleted.
VelnoOspel::~VelnoOspel() {
    // Each dart gives back its sprite and leaves group 9.
    ForEachOwned<VelnoOspelDart>(kGroup, this, [](VelnoOspelDart& dart) { delete &dart; });
}

void VelnoOspel::HandleInit(int32_t) {
    SetName(m_variant == 0 ? "VelnoOspel0" : "VelnoOspel1");
    m_darts.Resize(kDarts);
    Command(0, 0);
    SetResult(0);
}

void VelnoOspel::Command(int32_t order, int32_t) {
    if (order == kAttack) Attack();
}

// The two headings lie kSpin to either side of a centre: 0.75 for variant 0, facing - 0.25 for the
// other. The sign of spin decides which dart takes which side. For variant 0 at angle 0.1, q1 is
// 0.75 - kSpin and q2 is 0.75 + kSpin; at angle 0.5 they change places.
void VelnoOspel::DartHeadings(int32_t variant, float angle, float facing, float* q1, float* q2) {
    float base = 0.0f, spin = 0.0f;
    if (variant == 0) {
        const float f = Fraction(angle);
        spin = f <= 0.25f || f >= 0.75f ? kSpin : -kSpin;
    } else {
        base = facing - 0.5f;
        const float f = Fraction(angle - base);
        spin = f <= 0.25f || f >= 0.75f ? -kSpin : kSpin;
    }
    *q1 = base + 0.25f + 0.5f * static_cast<float>((variant + 1) % 2) - spin;
    *q2 = *q1 + 2.0f * spin;
}

void VelnoOspel::Attack() {
    auto* player = dynamic_cast<POspel*>(GetParent());
    Game* game = Game::Instance();
    if (!player) return;
    const SVec4* at = player->GetOptionPositions();
    const int32_t word = m_variant == 0 ? kVelno1Damage01 : kVelno2Damage01;
    // Read from the parameter block at each attack, so a dart keeps the damage it was fired with.
    const auto value = static_cast<uint32_t>(game->GetParamBlock()->player[kOspel].words[word]);
    float q1 = 0.0f, q2 = 0.0f;
    DartHeadings(m_variant, player->GetCurrentAngle(), player->GetOptionFacing(), &q1, &q2);
    // A heading of 0.75 points to the top of the screen, where the sprite needs no rotation; hence
    // the subtraction.
    SpawnDart(at[0].x, at[0].y, CosTurn(q1) * kSpeed, SinTurn(q1) * kSpeed, 1.0f, 1.0f, value,
              q1 - 0.75f);
    SpawnDart(at[1].x, at[1].y, CosTurn(q2) * kSpeed, SinTurn(q2) * kSpeed, 1.0f, 1.0f, value,
              q2 - 0.75f);
}

VelnoOspelDart* VelnoOspel::SpawnDart(float x, float y, float vx, float vy, float scaleX,
                                      float scaleY, uint32_t value, float rotation) {
    // When no dart can be had, Attack ignores the null and the volley is simply short.
    VelnoOspelDart* dart = AllocWithSprite(m_darts, kPrioField);
    if (!dart) return nullptr;
    dart->age = 0;
    dart->position = SVec4(x, y, 0.0f, 0.0f);
    dart->velocity = SVec2(vx, vy);
    dart->Setup(kGroup, &dart->position.x, kRadius, this, value, 1);
    dart->anim.Init(VelnoOspelSeq);
    PrimEntryA& s = *dart->sprite;
    s.rotation = rotation;
    s.position = dart->position;
    s.scale = SVec2(scaleX, scaleY);
    s.colour = SVec4(1.0f, 1.0f, 1.0f, 1.0f);
    s.cell = CurrentCell(dart->anim);
    s.billboard = 0;
    return dart;
}

void VelnoOspel::HandleEnd(int32_t) {
    Game* game = Game::Instance();
    const float margin = game->GetPlayState()->shotMargin;
    ForEachOwned<VelnoOspelDart>(kGroup, this, [&](VelnoOspelDart& dart) {
        // Darts that hit something go first, before they move or animate again.
        if (dart.IsDisabled()) {
            delete &dart;
            return;
        }
        SVec4& p = dart.position;
        p.x += dart.velocity.x;
        p.y += dart.velocity.y;
        // Tested after the move. The margin above and below is fixed, while the one at the sides
        // comes from the play state.
        if (p.y < kScreenTop - kVerticalMargin || p.y > kScreenBottom + kVerticalMargin ||
            p.x > kScreenRight + margin || p.x < kScreenLeft - margin) {
            delete &dart;
            return;
        }
        dart.anim.Advance(1.0f);
        PrimEntryA& s = *dart.sprite;
        s.cell = CurrentCell(dart.anim);
        // The sprite has its own position, so it takes the same step as the dart to stay on it.
        s.position.x += dart.velocity.x;
        s.position.y += dart.velocity.y;
        ++dart.age;
    });
}

void VelnoOspel::HandleUser(int32_t event, SEventArg arg) {
    if (event != HitCircle::kEventContact) return;
    auto* node = EventObject<HitCircle>(arg);
    // The cast below relies on this test: the circles this familiar owns in kGroup are the darts
    // from SpawnDart.
    if (!node || node->GetOwner() != this || node->GetGroup() != kGroup) return;
    Hit(*static_cast<VelnoOspelDart*>(node));
}

void VelnoOspel::Hit(VelnoOspelDart& dart) {
    HitCircle* partner = dart.GetPartner();
    // A refused partner leaves the dart enabled, so it flies on through.
    if (!FamiliarMayHit(partner)) return;
    if (partner->GetGroup() == 3 && IgnoresHits(partner->GetOwner())) return;
    RelayFamiliarHit(*partner);
    SpawnShotHitSpark(SVec4(dart.position.x, dart.position.y, 0.0f, 0.0f));
    dart.SetDisabled(1);
}

// The object is returned unlinked; the caller has to make it a child of the player.
VelnoBase* CreateVelnoOspel0() {
    return new VelnoOspel(0);
}
VelnoBase* CreateVelnoOspel1() {
    return new VelnoOspel(1);
}
