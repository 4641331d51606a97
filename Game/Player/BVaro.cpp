/*
 * Plays a bomb as a script counted in frames. SetMode(1) rewinds the counter; Step, run from MAIN
 * in modes 1 and 2, spawns what each frame calls for and then advances it. Sparks, shards and
 * flash quads live in S2PMan and write into m_ribbon and m_flash, which the hooks empty and enter
 * for drawing. Debris and blast nodes come from m_nodes and move in END, each blast copying its
 * position to where its hit circle looks. The effects point at the bomb's primitives, so they and
 * the hooks must go before the bomb does.
 */
#include "Game/Player/BVaro.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/RingStrip.h"
#include "Game/Effect/S2PMan.h"
#include "Game/Player/BVaroEffects.h"
#include "Game/Player/PlayerBase.h"
#include "Game/Stage/GroupNodes.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

#include <algorithm>

namespace {

constexpr int32_t kDebrisCount = 50;
constexpr int32_t kShardsPerFrame = 10;
constexpr int32_t kBarrierAfterBomb = 60;
// Two vertices on each of 65 edges make the 130 of kRingVertices, so the two constants have to
// change together.
constexpr int32_t kRingSegments = 64;
constexpr float kRingMax = 960.0f;
// Matches the last key of the scale curve set in SetMode, where the scale reaches 0; change both
// together.
constexpr float kShockwaveHide = 42.0f;
constexpr float kFieldBottom = 320.0f;
constexpr int32_t kTableEnd = 3;

constexpr int16_t Turns(float t) {
    return int16_t(t * 512.0f);
}
// Packs a speed with 8 fraction bits: 2 becomes 512. Values of 128 and more do not fit the
// int16_t.
constexpr int16_t Units(float u) {
    return int16_t(u * 256.0f);
}

// The blast nodes by script step, inner ring outwards, ended by a row of size class 3.
constexpr BVaroBlastRow kBlastTable[BVaro::kBlastCount + 1] = {
    {0, 2, 0, 0, Turns(0), Units(0)},
    {0, 2, 32, 0, Turns(0), Units(2)},
    {0, 2, 22, 22, Turns(0.125f), Units(2)},
    {0, 2, 0, 32, Turns(0.25f), Units(2)},
    {0, 2, -22, 22, Turns(0.375f), Units(2)},
    {0, 2, -32, 0, Turns(0.5f), Units(2)},
    {0, 2, -22, -22, Turns(0.625f), Units(2)},
    {0, 2, 0, -32, Turns(0.75f), Units(2)},
    {0, 2, 22, -22, Turns(0.875f), Units(2)},
    {4, 1, 64, 0, Turns(0), Units(3)},
    {4, 1, 44, 44, Turns(0.125f), Units(3)},
    {4, 1, 0, 64, Turns(0.25f), Units(3)},
    {4, 1, -44, 44, Turns(0.375f), Units(3)},
    {4, 1, -64, 0, Turns(0.5f), Units(3)},
    {4, 1, -44, -44, Turns(0.625f), Units(3)},
    {4, 1, 0, -64, Turns(0.75f), Units(3)},
    {4, 1, 44, -44, Turns(0.875f), Units(3)},
    {6, 0, 78, 78, Turns(0.125f), Units(4)},
    {8, 0, 114, 114, Turns(0.125f), Units(5)},
    {10, 0, 150, 150, Turns(0.125f), Units(6)},
    {6, 0, -78, 78, Turns(0.375f), Units(4)},
    {8, 0, -114, 114, Turns(0.375f), Units(5)},
    {10, 0, -150, 150, Turns(0.375f), Units(6)},
    {6, 0, -78, -78, Turns(0.625f), Units(4)},
    {8, 0, -114, -114, Turns(0.625f), Units(5)},
    {10, 0, -150, -150, Turns(0.625f), Units(6)},
    {6, 0, 78, -78, Turns(0.875f), Units(4)},
    {8, 0, 114, -114, Turns(0.875f), Units(5)},
    {10, 0, 150, -150, Turns(0.875f), Units(6)},
    {0, kTableEnd, 0, 0, 0, 0},
};
constexpr int16_t kBlastRadii[3] = {24, 40, 64};

// Debris of kind 4 are sparks (16 cells, 80 frames), of kind 5 flakes (18 cells, 90
// frames): each lives one frame short of its animation.
const SGpFrameEntry* DebrisSeq(int32_t kind, int32_t variant) {
    return kind == 5 ? VaroBombFlakeSeq[variant] : VaroBombSparkSeq[variant];
}

// Takes back both the draw count and the write cursor, so the next geometry starts at the front of
// the buffer.
void Empty(SGpObj_Prim& prim) {
    prim.SetDrawCount(0);
    prim.SetCursor(0, 0);
}

// Everything goes into one priority, so the order of entry counts: depth state and texture come
// before the primitive they apply to, and the depth slot's packet closes the group. Without a
// texture the primitive is still entered.
void EnterTextured(SRsc** image, SGpObj_Prim& prim) {
    GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(kPrioFieldGlow);
    if (SGpObj* texture = SGpTexRef{image, 0}.GetTexture()) texture->EntryPrio(kPrioFieldGlow);
    prim.EntryPrio(kPrioFieldGlow);
    EnterDrawStatePacket(kPrioFieldGlow, kGpSlotDepth);
}

} // namespace

BombBase* MakeBVaro() {
    return new BVaro;
}

const BVaroBlastRow* BVaro::BlastTable() {
    return kBlastTable;
}

// A class outside 0 to 2, the table's end mark included, gives 0 instead of reading past the
// array.
float BVaro::BlastRadius(int32_t sizeClass) {
    return sizeClass >= 0 && sizeClass < 3 ? float(kBlastRadii[sizeClass]) : 0.0f;
}

// Grows evenly to 200 over 42 frames, then by 128 a frame up to the cap: frame 21 gives 100, frame
// 44 gives 456, and frame 48 would give 968 and is held at 960.
float BVaro::RingRadius(int32_t f) {
    if (f < 42) return 200.0f * float(f) / 42.0f;
    return std::min(200.0f + 128.0f * float(f - 42), kRingMax);
}

BVaro::~BVaro() {
    // A bomb that goes without its DISPOSE still takes its effects and hooks along.
    KillPlayerEffects();
    if (S2PMan* man = S2PMan::Instance()) {
        man->RemoveHook(m_ribbonHook);
        man->RemoveHook(m_flashHook);
    }
}

void BVaro::HandleInit(int32_t) {
    SetName("BVaro");
    m_frame = 0;
    m_ring.AllocVertices(kRingVertices);
    Empty(m_ring);
    m_ribbon.AllocVertices(kRibbonVertices);
    Empty(m_ribbon);
    m_flash.Alloc(kFlashQuads);
    m_flash.SetDrawCount(0);
    // One run of the script takes at most 79 nodes, 50 debris and 29 blasts. Mode 1 does not free
    // the nodes of an earlier run, so the capacity has to leave room for those too.
    m_nodes.Pool().Resize(kDebrisCapacity);

    m_shockVisible = 0;
    m_shockModel.Bind(dynamic_cast<SRsc_Model*>(MdlShockwaveC3));
    // With the model's root hung under m_shockNode, the one matrix written in DrawShockwave places
    // and scales the whole model.
    if (SGpFrame* root = m_shockModel.GetRootFrame()) root->SetParent(&m_shockNode);
    if (SGpObj* texture = SGpTexRef{&ImgShockwaveC3, 0}.GetTexture()) m_shockNode.Attach(texture);
    m_blend.SetMode(kGpBlendAdditiveByFactor);

    if (S2PMan* man = S2PMan::Instance()) {
        m_ribbonHook = man->AddHook(&ResetRibbon, &DrawRibbon, this);
        m_flashHook = man->AddHook(&ResetFlash, &DrawFlash, this);
    }
    for (int32_t i = 0; i < kBlastCount; ++i) {
        m_blastAt[i] = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
        // Circle i belongs to table row i and is given the address of m_blastAt[i], so a blast
        // moves its circle by writing that entry.
        m_circles[i].Setup(kBlastGroup, &m_blastAt[i].x, BlastRadius(kBlastTable[i].sizeClass),
                           this, kBlastValue, 1);
        m_circles[i].SetDisabled(1);
    }
    SetMode(0, 0);
    SetResult(0);
}

void BVaro::SetMode(int32_t mode, int32_t) {
    if (mode == 1) {
        if (m_owner) m_owner->PlayVoice(0);
        m_frame = 0;
        m_sparkAcc = 0;
        m_shockScaleCurve.Create(2, 1);
        m_shockScaleCurve.SetKey(0, 0.0f, 22.0f, kCurveEaseIn);
        m_shockScaleCurve.SetKey(1, 42.0f, 0.0f, kCurveEaseIn);
        // Until the first StepShockwave replaces these values, a blend factor of 0 keeps the model
        // from showing at the scale of 40.
        m_shockOpacity = 0.0f;
        m_blend.SetFactor(0.0f);
        m_shockScale = 40.0f;
        m_shockVisible = 1;
        // Serves as the shockwave's clock: StepShockwave reads its time, and the last key at 60
        // lies beyond the hiding time of 42.
        m_shockClock.Create(2, 1);
        m_shockClock.SetKey(0, 0.0f, 0.0f, kCurveEaseOut);
        m_shockClock.SetKey(1, 60.0f, 3.0f, kCurveEaseOut);
        PlayOwnerSe(kSeBombStart);
        PlayOwnerSe(kSeVaroBombStartLow);
    } else if (mode == 4) {
        Cancel();
    }
    m_mode = mode;
}

void BVaro::Cancel() {
    KillPlayerEffects();
    m_frame = 0;
    m_shockVisible = 0;
    // FreeAll does not pass through UpdateNode, where a blast normally switches its circle off, so
    // every circle is disabled here. Otherwise they would stay active with no blast on screen.
    for (HitCircle& c : m_circles)
        c.SetDisabled(1);
    m_nodes.FreeAll();
}

// Matches on the owner, not on the bomb, so it needs m_owner still set. The sparks, shards and
// quads write into this bomb's primitives and must not outlive them.
void BVaro::KillPlayerEffects() {
    S2PMan* man = S2PMan::Instance();
    if (man && m_owner) man->KillByOwner(m_owner);
}

void BVaro::HandleMain(int32_t) {
    if (GetParent() && (m_mode == 1 || m_mode == 2)) Step();
}

// Only here do nodes move, age and expire; they stand still during the continue phase and in mode
// 0.
void BVaro::HandleEnd(int32_t) {
    Game* game = Game::Instance();
    if (game->IsContinuePhase()) return;
    if (m_mode != 0) UpdateNodes();
}

void BVaro::HandleDispose(int32_t) {
    KillPlayerEffects();
    if (S2PMan* man = S2PMan::Instance()) {
        man->RemoveHook(m_ribbonHook);
        man->RemoveHook(m_flashHook);
    }
    // The destructor runs the same removal, so the pointers must not keep naming hooks already
    // removed.
    m_ribbonHook = m_flashHook = nullptr;
}

const float* BVaro::OwnerPosition() const {
    static const float kOrigin[3] = {0.0f, 0.0f, 0.0f};
    return m_owner ? m_owner->GetPosition() : kOrigin;
}

void BVaro::PlayOwnerSe(int32_t voice) {
    if (m_owner) m_owner->PlaySe(voice);
}

// Works from the frame number it started with and increments it last, so all the tests below see
// the same frame.
void BVaro::Step() {
    const int32_t f = m_frame;
    if (f < kSparkFrames) {
        // Sparks are counted in 1/256ths and the remainder is carried on. Frames 0 and 1 add 85
        // and 149, too little for a spark; frame 2 adds 213, which makes 447: one spark and 191
        // left. Over the 20 frames 13860 is added, giving 54 sparks.
        m_sparkAcc += 64 * f + 85;
        // Handed to SpawnSpark as the speed, from 10 on frame 0 to 23.3 on frame 19. Starting 450
        // to 480 away, the sparks are all gone by about frame 44, before the debris.
        const float size = float(f) * 14.0f / 20.0f + 10.0f;
        while (m_sparkAcc >= 256) {
            SpawnSpark(30.0f * RandUnit() + 450.0f, size);
            m_sparkAcc -= 256;
        }
    }
    if (f == kDebrisFrame) {
        for (int32_t i = 0; i < kDebrisCount; ++i)
            SpawnDebris(RandUnit() >= 0.5f ? 5 : 4);
        PlayOwnerSe(kSeVaroBombDebris);
    }
    // Steps 0 to 10 fall on frames 53 to 63; the table has rows for steps 0, 4, 6, 8 and 10 only,
    // so the frames between add no blast.
    if (f >= kBlastFrame && f <= kBlastLastFrame) SpawnBlastStep(f - kBlastFrame);
    if (f >= kBlastFrame && f <= kShardLastFrame)
        for (int32_t i = 0; i < kShardsPerFrame; ++i) {
            const float length = 30.0f * RandUnit() + 80.0f;
            const float speed = 7.0f * RandUnit() + 10.0f;
            const auto life = static_cast<int32_t>(20.0f * RandUnit() + 30.0f);
            SpawnShard(length, speed, life);
        }
    if (f == kBlastFrame) {
        const float* p = OwnerPosition();
        // Fixed here so that the flash bursts 4 and 6 frames later open round the same point even
        // if the player has moved. Blast nodes start from where he is on their own frame.
        m_blastCentre = SVec4(p[0], p[1], p[2], 0.0f);
        SMatrix at = SMatrix::FromPreset(1);
        at.SetTranslation(p[0], p[1], 0.0f);
        const SVec4 white(1, 1, 1, 1), clear(0, 0, 0, 0);
        if (EfxMan* efx = EfxMan::Instance())
            efx->SpawnRing({.cell = 0,
                            .easing = kRingEaseInOut,
                            .transform = &at,
                            .startRadius = 35.0f,
                            .endRadius = 640.0f,
                            .startWidth = -30.0f,
                            .endWidth = -150.0f,
                            .innerColour = &white,
                            .outerColour = &clear,
                            .life = 80,
                            .ownerId = 0});
        // The argument is a stride through 40 slots: 40 quads now, then 20, then 10.
        FlashBurst(1);
    } else if (f == kBlastFrame + 4) {
        FlashBurst(2);
    } else if (f == kBlastFrame + 6) {
        FlashBurst(4);
    }
    if (f == kHandBackFrame && m_owner) {
        // Decided once, on this frame: a shot counter of 18 or more counts as held.
        const bool held = m_owner->GetInput()->shot >= 18;
        m_owner->SetAttackMode(held ? PlayerBase::kVelnoAttack : PlayerBase::kShooting);
        m_owner->RaiseBarrier(0, kBarrierAfterBomb);
    }
    StepShockwave();
    ++m_frame;
}

void BVaro::StepShockwave() {
    if (!m_shockVisible) return;
    const float t = m_shockClock.GetTime();
    // By this time the scale curve is at 0, so the model is dropped instead of drawn with no size.
    // The curves are stepped at the end, so the first call sees time 0 and scale 22.
    if (t >= kShockwaveHide) {
        m_shockVisible = 0;
        m_shockOpacity = 1.0f;
        m_shockScale = 0.0f;
    } else {
        int32_t state = 0;
        m_shockScaleCurve.Evaluate(&m_shockScale, &state);
        m_shockOpacity = EaseOutSine(0.0f, 1.0f, t / 20.0f);
    }
    m_blend.SetFactor(m_shockOpacity);
    if (auto* model = dynamic_cast<SRsc_Model_Ex*>(MdlShockwaveC3)) {
        model->AdvanceUVScroll(0);
        model->AdvanceUVScroll(1);
    }
    m_shockScaleCurve.Step();
    m_shockClock.Step();
}

void BVaro::SpawnSpark(float length, float speed) {
    SpawnVaroSpark(m_owner, &m_ribbon, length, speed);
}

void BVaro::SpawnShard(float length, float speed, int32_t life) {
    SpawnVaroShard(m_owner, &m_ribbon, length, speed, life);
}

void BVaro::FlashBurst(int32_t step) {
    VaroFlashBurst(m_owner, &m_flash, m_blastCentre, step);
}

void BVaro::SpawnDebris(int32_t kind) {
    // The draws come first, so a full pool leaves the generator where it would be.
    const int32_t variant = static_cast<int32_t>(255.0f * RandUnit()) & 3;
    // Speeds lie round 7, up to 5 either way. A fade step of 0.02 to 0.04 uses up full opacity in
    // 50 to 25 frames.
    const float speed = 5.0f * RandSigned() + 7.0f;
    const float angle = RandUnit();
    const float fade = 0.02f * RandUnit() + 0.02f;
    Game* game = Game::Instance();
    BVaroNode* node = m_nodes.Take();
    if (!node) return;
    node->sprite = game->GetSpriteBatch(kPrioFieldDepth)->AddRequest();
    // A node without a sprite has to go back, because its position is the sprite's and UpdateNode
    // would go through null.
    if (!node->sprite) {
        delete node;
        return;
    }
    const float* p = OwnerPosition();
    node->anim.Init(DebrisSeq(kind, variant));
    node->anim.SetLoop(0);
    StartSprite(*node->sprite, node->anim, SVec4(p[0], p[1], 0.0f));
    node->sprite->position.z = p[2];
    node->life = kind == 5 ? 89 : 79;
    node->age = 0;
    node->phase = BVaroNode::kFlying;
    node->blastIndex = -1;
    node->speed = speed;
    node->angle = angle;
    node->maxFall = 0.0f;
    node->fadeStep = fade;
}

// Starts the rows of one step and gives up on the rest at the first failure, when nodes or sprites
// have run out. Step 0 has nine rows, step 4 eight, and steps 6, 8 and 10 four each.
void BVaro::SpawnBlastStep(int32_t step) {
    for (int32_t i = 0; kBlastTable[i].sizeClass != kTableEnd; ++i)
        if (kBlastTable[i].step == step && !SpawnBlast(i)) return;
}

bool BVaro::SpawnBlast(int32_t i) {
    const BVaroBlastRow& row = kBlastTable[i];
    Game* game = Game::Instance();
    BVaroNode* node = m_nodes.Take();
    if (!node) return false;
    node->sprite = game->GetSpriteBatch(kPrioFieldBlend)->AddRequest();
    if (!node->sprite) {
        delete node;
        return false;
    }
    const float* p = OwnerPosition();
    node->anim.Init(VaroBombBurstSeq);
    node->anim.SetLoop(0);
    StartSprite(*node->sprite, node->anim, SVec4(p[0] + float(row.dx), p[1] + float(row.dy), 0.0f));
    node->sprite->position.z = p[2];
    // Sizes the sprite to its circle: radius 64 gives 4.48, 40 gives 2.8 and 24 gives 1.68.
    const float scale = BlastRadius(row.sizeClass) * 0.07f;
    node->sprite->scale = SVec2(scale, scale);
    node->life = 64;
    node->age = 0;
    node->phase = BVaroNode::kBlast;
    node->angle = float(row.angle) / 512.0f;
    node->speed = float(row.speed) / 256.0f;
    node->blastIndex = i;
    // The position has to be in place before the circle is enabled, or the circle would act at a
    // stale one.
    m_blastAt[i] = node->sprite->position;
    m_circles[i].SetDisabled(0);
    return true;
}

void BVaro::UpdateNodes() {
    m_nodes.ForEach([this](BVaroNode* node) { UpdateNode(*node); });
}

// Moves a node by its phase, then ages it and shows the next cell. The branches that delete the
// node return at once, because the shared tail would touch it; callers must not use it afterwards
// either.
void BVaro::UpdateNode(BVaroNode& node) {
    float* p = node.Position();
    switch (node.phase) {
    case BVaroNode::kFlying:
        // Debris slows by 0.2 a frame: one starting at 7 flies for about 35 frames, then begins to
        // fall with a speed near 0.
        node.speed -= 0.2f;
        if (node.speed > 0.0f) {
            p[0] += CosTurn(node.angle) * node.speed;
            p[1] += SinTurn(node.angle) * node.speed;
        } else {
            node.maxFall = 2.0f * RandUnit() + 6.0f;
            node.phase = BVaroNode::kFalling;
        }
        break;
    case BVaroNode::kFalling: {
        node.speed = std::min(node.speed + 0.2f, node.maxFall);
        float& opacity = node.sprite->colour.w;
        opacity = std::max(opacity - node.fadeStep, 0.0f);
        p[1] += node.speed;
        // Opacity stops at 0 without ending the node; only passing the bottom or outliving life
        // does. The age counts from the spawn, flight included.
        if (p[1] > kFieldBottom || node.age > node.life) {
            delete &node;
            return;
        }
        break;
    }
    case BVaroNode::kBlast: {
        p[0] += CosTurn(node.angle) * node.speed;
        p[1] += SinTurn(node.angle) * node.speed;
        const int32_t i = node.blastIndex;
        if (i >= 0 && i < kBlastCount) {
            m_blastAt[i].x = p[0];
            m_blastAt[i].y = p[1];
            m_blastAt[i].z = p[2];
        }
        if (node.age > node.life) {
            // Off before the node goes, or the circle would stay active at the blast's last
            // position.
            if (i >= 0 && i < kBlastCount) m_circles[i].SetDisabled(1);
            delete &node;
            return;
        }
        break;
    }
    default:
        break;
    }
    ++node.age;
    node.anim.Advance(1.0f);
    node.sprite->cell = CurrentCell(node.anim);
}

void BVaro::HandleDraw(int32_t) {
    if (!GetParent() || m_mode == 4) return;
    // Looks at the frame only: a bomb that has not started is on frame 0, where the ring's radius
    // and opacity are both 0.
    if (m_frame < kRingEndFrame) DrawRing();
    if (m_shockVisible) DrawShockwave();
}

void BVaro::DrawRing() {
    Empty(m_ring);
    const float* p = OwnerPosition();
    const SVec3 centre(p[0], p[1], p[2]);
    const SVec4 inner(1.0f, 1.0f, 1.0f, float(m_frame) / 42.0f), outer(0.0f, 0.0f, 0.0f, 0.0f);
    BuildRingStrip(&m_ring, &centre, &inner, &outer, 0.0f, RingRadius(m_frame), kRingSegments,
                   1.0f);
    GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(kPrioFieldGlow);
    m_ring.EntryPrio(kPrioFieldGlow);
    EnterDrawStatePacket(kPrioFieldGlow, kGpSlotDepth);
}

void BVaro::DrawShockwave() {
    const float* p = OwnerPosition();
    SMatrix& m = *m_shockNode.GetMatrix();
    m.LoadPreset(1).SetTranslation(p[0], p[1], p[2]);
    // Scaled ahead of the translation, so the model shrinks about the player and his position is
    // not scaled with it.
    m.PreScale(m_shockScale, m_shockScale, m_shockScale);
    m_blend.EntryPrio(kPrioFieldGlow);
    GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(kPrioFieldGlow);
    m_shockNode.EntryPrio(kPrioFieldGlow);
    EnterDrawStatePacket(kPrioFieldGlow, kGpSlotBlend);
    EnterDrawStatePacket(kPrioFieldGlow, kGpSlotDepth);
}

// The effects write their strips afresh each frame, so the ribbon is emptied before they draw and
// DrawRibbon enters it afterwards. The hook's user is the bomb given to AddHook.
void BVaro::ResetRibbon(S2PHook* hook) {
    Empty(static_cast<BVaro*>(hook->user)->m_ribbon);
}

void BVaro::DrawRibbon(S2PHook* hook) {
    BVaro* bomb = static_cast<BVaro*>(hook->user);
    if (bomb->m_ribbon.GetDrawCount() > 0) EnterTextured(&ImgVaroT11, bomb->m_ribbon);
}

void BVaro::ResetFlash(S2PHook* hook) {
    Empty(static_cast<BVaro*>(hook->user)->m_flash);
}

void BVaro::DrawFlash(S2PHook* hook) {
    BVaro* bomb = static_cast<BVaro*>(hook->user);
    if (bomb->m_flash.GetDrawCount() > 0) EnterTextured(&ImgEff00, bomb->m_flash);
}
