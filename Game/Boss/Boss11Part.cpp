// What the mid-boss's parts share: their set-up from the stage-1 part lists, the node
// helpers, hit switching, the damage of the parts with hit points of their own, and the
// pieces of their breaks.
#include "Game/Boss/Boss11Part.h"

#include "Game/Boss/BossReverse.h"
#include "Game/Boss/BossTables.h"
#include "Game/Boss/PartFlash.h"
#include "Game/Boss/PartFx.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/LayerProjection.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SGpFrame.h"

#include <new>

namespace {

// Carries a part from set-up to break: InitWeapon leaves it dormant, SetState wakes or breaks it,
// and Damage counts its hit points down and asks for the break when they run out. The break itself
// is the subclass's Break, put together from GunBreak, Burst and Ring. Node places are read from
// the owner's model at the moment of the call, so effects start where the body is then. The order
// of the state values matters, since anything from kBreaking up counts as finished for hits and
// rewards.
constexpr int32_t kPartStage = 1;
constexpr int32_t kTiltFrames = 240;
constexpr int32_t kStreaks = 37;
constexpr int32_t kBreakPuffs = 32;

// An index outside the list gives 0 instead of reading past its end. A part with 0 hit points
// breaks at its first damage.
int32_t ListEntry(const int32_t* list, int32_t i) {
    return i >= 0 && i < BossListLength(list) ? list[i] : 0;
}

void PlaySe(int32_t voice) {
    PlayGameSe(*Game::Instance(), voice);
}

bool TimeStopped() {
    const Game* game = Game::Instance();
    return game->IsTimeStopped();
}

} // namespace

void Boss11Part::InitPart(int32_t index, bool withLists) {
    // FlashNodes puts its children in layer 1, so both layers have to be reserved before a flash
    // is asked for.
    ReserveLayers(2);
    m_index = index;
    if (withLists) {
        m_hp = ListEntry(BossPartHpList(kPartStage), index);
        m_score = ListEntry(BossPartScoreList(kPartStage), index);
        m_items = ListEntry(BossPartCoinList(kPartStage), index);
    }
    m_lastHitStamp = 0;
    m_lastHitNode = nullptr;
}

void Boss11Part::InitWeapon(int32_t index, int32_t circleNode, float radius) {
    InitPart(index, true);
    // Needs the index InitPart has just stored: part 3 gets circle group 19.
    SetupCircle(16 + m_index, NodePoint(circleNode), radius);
    m_node.SetDisabled(1);
    SetState(kDormant);
}

void Boss11Part::SetState(int32_t state) {
    if (state == kBreaking) {
        if (m_state < kBreaking) {
            // Stored before Break runs, so a second request made during the break is ignored.
            // Break then moves on to kBroken through the plain store below.
            m_state = kBreaking;
            Break();
        }
    } else if (state == kActive) {
        // The state is left to Activate, which lets an override refuse to wake.
        Activate();
    } else {
        m_state = state;
    }
}

SVec4 Boss11Part::GunBreak(float tilt, int32_t at, const Blast& blast) {
    const int32_t w = m_index & 1;
    AddCoreCircle(m_circlePos[0], 30.0f);
    DisableHit(true);
    StopMark();
    // The two sides tilt opposite ways: the launcher's 1/36 turn is 10 degrees for the first
    // instance and -10 for the second.
    Tilt(w == 0 ? tilt : -tilt);
    BreakSounds(true);
    // The first instance's gun nodes are 3 and 5, the second's 4 and 6.
    HideNode(3 + w);
    HideNode(5 + w);
    const SVec4 p = ScreenPos(at);
    Burst(p, blast);
    return p;
}

const float* Boss11Part::NodePoint(int32_t n) const {
    return m_owner->GetNodeMatrix(n)->GetTranslation();
}

SVec4 Boss11Part::NodeWorld(int32_t n) const {
    const float* t = NodePoint(n);
    return SVec4(t[0], t[1], t[2], 1.0f);
}

SVec4 Boss11Part::ScreenPos(int32_t n) const {
    const SVec4 world = NodeWorld(n);
    SVec4 p(0.0f, 0.0f, 0.0f, 1.0f);
    ProjectPerspective(kPrioModelClear, &world, &p);
    return p;
}

void Boss11Part::HideNode(int32_t n) {
    // This scales the current matrix and sets no flag, so a pose written to the node later would
    // show it again. The launcher therefore repeats the call on every broken step.
    if (SGpFrame* frame = m_owner->GetNodeFrame(n)) frame->GetMatrix()->PreScale(0.0f, 0.0f, 0.0f);
}

void Boss11Part::FlashNodes(const SVec4* colour, const int32_t* nodes, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        SGpFrame* frame = m_owner->GetNodeFrame(nodes[i]);
        if (!frame) continue;
        auto* flash = new (std::nothrow) PartFlash(frame, frame, colour);
        // A flash that was refused and has no parent belongs to nobody and is freed here. One with
        // a parent is owned by the tree, and deleting it would leave a dangling child.
        if (flash && CreateChild(1, flash, 0) != 0 && !flash->GetParent()) delete flash;
    }
}

void Boss11Part::EnableHit(bool forward) {
    if (m_state >= kBreaking) return;
    BossPart::EnableHit(forward);
}

void Boss11Part::Damage(int32_t amount, HitCircle* attacker) {
    // Hit points keep falling and the sound keeps playing during a break; the guard below stops
    // only the payment. With 3 left, a hit of 5 gives -2 and breaks the part.
    m_hp -= amount;
    if (m_damageSound) PlaySe(kSeEnemyHit);
    // A part already breaking has been paid for: a late contact in the same frame (a
    // familiar's forwarded hit) must not pay it twice.
    if (m_hp >= 1 || m_state >= kBreaking) return;
    // Taken before SetState runs Break, which may hide nodes. The reward and the counter-fire
    // share this one place.
    const SVec4 p = ScreenPos(RewardNode());
    Reward(p, attacker);
    SetState(kBreaking);
    const int32_t mode = PlayMode();
    SProc* core = GetParent();
    if (!core || mode < kPlayModeExtra1 || mode > kPlayModeExtra3) return;
    auto* burst = new (std::nothrow) BossReverse;
    if (!burst) return;
    burst->SetOriginCopy(&p);
    burst->SetOwner(core);
    if (core->AddChildLayer0(burst, 0) != 0 && !burst->GetParent()) delete burst;
}

void Boss11Part::Tilt(float angle) {
    if (m_owner->GetState() == BossBase::kFight && !TimeStopped())
        m_owner->SetTilt(angle, kTiltFrames);
}

void Boss11Part::BreakSounds(bool loop) {
    PlaySe(kSeExplosionLarge);
    if (!loop) return;
    // The stop comes before the silence check, so with effects silenced the old loop ends and no
    // new one begins. In stopped time the loop does start, at volume 0.
    Seams<SoundCalls>().stopSe(kSeMidBossPartLoop, 1);
    Game* game = Game::Instance();
    if (EffectsSilenced(*game)) return;
    const GameSettings& s = *game->GetSettings();
    Seams<SoundCalls>().playSe(kSeMidBossPartLoop, game->IsTimeStopped() ? 0 : SeVolume16(s),
                               SePan16(s));
}

void Boss11Part::Burst(const SVec4& p, const Blast& blast) {
    PartFx::Explosion(&p, kBreakPuffs);
    PartFx::Fireball(&p, blast.fireball);
    for (int32_t i = 0; i < kStreaks; ++i) {
        // x and y are drawn separately: with a spread of 15, draws of 0.2 and 0.6 give an offset
        // of (3, 9).
        const float x = RandUnit() * blast.spread;
        const float y = RandUnit() * blast.spread;
        const SVec4 offset(x, y, 0.0f, 0.0f);
        PartFx::Streak(&p, &offset, 360.0f, blast.range, false);
    }
}

void Boss11Part::Ring(const SMatrix* at, float radius, int32_t frames) {
    EfxMan* efx = GetEfxMan();
    const SVec4 inner(0.0f, 0.0f, 0.0f, 0.0f), outer(1.0f, 1.0f, 1.0f, 1.0f);
    efx->SpawnRing({.cell = 0,
                    .easing = kRingEaseOut,
                    .transform = at,
                    .endRadius = radius,
                    .endWidth = 60.0f,
                    .innerColour = &inner,
                    .outerColour = &outer,
                    .life = frames});
}

void Boss11Part::AddCoreCircle(const float* position, float radius) {
    // A missing parent, or one that is not a BossPart, simply gets no circle.
    if (auto* core = dynamic_cast<BossPart*>(GetParent())) core->AddCircle(position, radius);
}
