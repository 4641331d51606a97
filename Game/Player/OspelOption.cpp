/*
 * The constructor hangs the models on their nodes and builds the ring; position, facing,
 * visibility and mode are then set from outside. Update advances the ring, the motions and the
 * sparkles, and Draw turns the stored state into matrices and packets. Entering mode 1 also sets
 * off a disc, two shock waves, a burst of shards and a sound. The waves keep a pointer to
 * m_position, which is how they follow the option, so it has to outlive them.
 */
#include "Game/Player/OspelOption.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Player/OspelMotions.h"
#include "Game/Player/OspelOptionWave.h"
#include "Game/Player/POspel.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {
constexpr int32_t kBurstSparks = 64;
constexpr float kSpin = -0.041666668f;
constexpr float kTiltX = 0.2f;

void Shard(const SVec4& at, int32_t colourFrames, float scale, const SVec4& velocity) {
    EfxMan* efx = EfxMan::Instance();
    if (!efx) return;
    const SVec4 white(1.0f, 1.0f, 1.0f, 1.0f);
    efx->SpawnSprite({.priority = kPrioFieldBlend,
                      .position = &at,
                      .frames = OspelShardSeq,
                      .startColour = &white,
                      .endColour = &white,
                      .colourFrames = colourFrames,
                      .fadeFrames = 1,
                      .rotation = 1.0f,
                      .scaleX = scale,
                      .scaleY = scale,
                      .velocity = &velocity,
                      .spin = kSpin,
                      .ownerId = POspel::kEffectOwner});
}
} // namespace

OspelOption::OspelOption(int32_t side, int32_t variant) : m_side(side), m_variant(variant) {
    SRsc* const models[2][3] = {{MdlOption1pA, MdlOption1pB, MdlOption1pC},
                                {MdlOption2pA, MdlOption2pB, MdlOption2pC}};
    // Only the lowest bit of side picks the row, so the index stays within the table for any
    // number.
    SRsc* const* row = models[side & 1];
    m_models[0].Init(row[0], &m_bodyNode, kOspelOptionMotions, 2, 1.0f);
    m_models[1].Init(row[1], &m_bodyNode, kOspelOptionMotions, 2, 1.0f);
    // The third model has a node of its own because Draw enters it separately, with additive
    // blending.
    m_models[2].Init(row[2], &m_glowNode, kOspelOptionMotions, 2, 1.0f);
    m_ring.Build(SVec4(1.0f, 1.0f, 1.0f, 1.0f));
}

OspelOption* OspelOption::Create(ChildSet64* set, int32_t side, int32_t variant) {
    return AdoptChild(set, new OspelOption(side, variant));
}

void OspelOption::SetPlacement(const SVec4* position, float facing) {
    // SetMode leaves m_facing alone, so a facing held from the formation is cleared by the next
    // SetPlacement, not by the change of mode.
    if (m_mode != 1 || m_variant != 1) facing = 0.0f;
    m_position = *position;
    m_facing = facing;
    m_placement.LoadPreset(1).SetTranslation(m_position.x, m_position.y, m_position.z);
}

// The effects start on each call with mode 1, even if the option is in that mode already, so call
// it once per formation.
void OspelOption::SetMode(int32_t mode) {
    m_mode = mode;
    // At speed 2 the options' 60-frame motion takes 30 frames.
    const float speed = mode == 1 ? 2.0f : 1.0f;
    for (OspelModel& model : m_models)
        model.GetMotion()->SetSpeed(speed);
    if (mode != 1) return;
    m_placement.LoadPreset(1).SetTranslation(m_position.x, m_position.y, m_position.z);
    const SVec4 white(1.0f, 1.0f, 1.0f, 1.0f), clear(0.0f, 0.0f, 0.0f, 0.0f);
    if (EfxMan* efx = EfxMan::Instance())
        efx->SpawnDiscOnFrame({.cell = 0,
                               .easing = kRingEaseInOut,
                               .transform = &m_placement,
                               .endRadius = 100.0f,
                               .centreColour = &white,
                               .edgeColour = &clear,
                               .life = 40,
                               .ownerId = POspel::kEffectOwner});
    // The two waves differ only in the sign of their z tilt, so they spread as a crossed pair.
    // Each grows from scale 1 to 15 and fades from 1 to 0 over 30 frames.
    OspelOptionWave::Create(GetOwnerSet(), 30, 1.0f, 15.0f, 1.0f, 0.0f, &m_position,
                            SVec3(-0.2f, 0.0f, 0.1f));
    OspelOptionWave::Create(GetOwnerSet(), 30, 1.0f, 15.0f, 1.0f, 0.0f, &m_position,
                            SVec3(-0.2f, 0.0f, -0.1f));
    SparkBurst();
    PlayGameSe(*Game::Instance(), kSeOspelFormation);
}

void OspelOption::SparkBurst() {
    for (int32_t i = 0; i < kBurstSparks; ++i) {
        // One angle and one speed give the velocity: a = 0.25 and s = 2 make (0, 2). Each random
        // number is drawn in its own statement, because C++ does not fix the order in which
        // function arguments are evaluated.
        const float a = RandUnit();
        const float s = 1.0f + 2.0f * RandUnit();
        const int32_t frames = 30 + static_cast<int32_t>(RandUnit() * 20.0f);
        const float scale = 0.4f + RandSigned() * 0.6f;
        Shard(m_position, frames, scale, SVec4(CosTurn(a) * s, SinTurn(a) * s, 0.0f, 1.0f));
    }
}

void OspelOption::Sparkle() {
    const float x = m_position.x + RandSigned() * 36.0f;
    const float y = m_position.y + RandSigned() * 36.0f;
    const int32_t frames = 30 + static_cast<int32_t>(RandUnit() * 10.0f);
    const float scale = 0.4f + RandSigned() * 0.6f;
    const float vx = RandSigned() * 2.0f;
    // Unlike the sideways speed, this one has a base of 1 and a positive random part, so the
    // shards all drift towards larger y.
    const float vy = 1.0f + RandUnit() * 2.5f;
    Shard(SVec4(x, y, 0.0f, 1.0f), frames, scale, SVec4(vx, vy, 0.0f, 1.0f));
}

void OspelOption::Update() {
    ++m_age;
    m_ringPhase += 0.1f;
    // Wrapping at half a turn keeps the sine from going negative, so the ring swells but does not
    // shrink below its normal size. The phases run through about 0.1, 0.2, 0.3, 0.4 and 0, giving
    // scales near 1.12, 1.19, 1.19, 1.12 and 1.
    if (m_ringPhase >= 0.5f) m_ringPhase -= 0.5f;
    m_ringScale = SinTurn(m_ringPhase) * 0.2f + 1.0f;
    for (OspelModel& model : m_models)
        model.Step(false);
    // Odd ages only, so one shard every second frame. The age runs on while the option is hidden.
    if (m_visible && (m_age & 1)) Sparkle();
}

// Both nodes get the same matrix; they are separate only for the way they are drawn.
void OspelOption::PlaceNodes() {
    for (SGpFrame* node : {&m_bodyNode, &m_glowNode})
        node->GetMatrix()
            ->LoadPreset(1)
            .PreRotateXYZ(kTiltX, m_facing, 0.0f)
            .SetTranslation(m_position.x, m_position.y, m_position.z);
}

void OspelOption::Draw() {
    if (!m_visible) return;
    const SGpTexRef image{m_side ? &ImgOption2pA : &ImgOption1pA, 0};
    // Tried again on each draw until the image has loaded; the flags then stop further
    // attachments.
    OspelModel::Texture(&m_bodyNode, image, &m_bodyTextured);
    OspelModel::Texture(&m_glowNode, image, &m_glowTextured);
    PlaceNodes();
    GetBlendPacket(kGpBlendAlpha)->EntryPrio(kPrioFieldAddLit);
    m_bodyNode.EntryPrio(kPrioFieldAddLit);
    EnterPriorityState(kPrioFieldAddLit);
    // The glow is tested against the depth already drawn but writes none itself. It has to follow
    // the body, whose alpha blending and depth state have just been reset.
    GetZModePacket(kGpDepthLessNoWrite)->EntryPrio(kPrioFieldAddLit);
    GetBlendPacket(kGpBlendAdditive)->EntryPrio(kPrioFieldAddLit);
    m_glowNode.EntryPrio(kPrioFieldAddLit);
    EnterPriorityState(kPrioFieldAddLit);
    if (m_mode != 1) return;
    m_ring.Draw(kPrioFieldGlow, m_position, m_ringScale);
}
