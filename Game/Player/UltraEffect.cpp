/*
 * Runs the hi-tension effect as a small state machine. SetMode picks a sequence and rewinds it; on
 * the following frames HandleMain builds the opacity and size curves, plays them into the blends
 * and frames, and then calls SetMode itself to go on to holding or idle. Prepare hangs the model
 * copies under those frames once the resources are there, and HandleDraw enters nothing before
 * that. The loop sound is shared by both players, so the active flag set here is also read by the
 * other player's effect.
 */
#include "Game/Player/UltraEffect.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/LinkSlot.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Player/PlayerBase.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {
// Turns per frame: at 0.02 about z a copy comes round once in 50 frames.
constexpr SVec3 kEvenSpin(0.008f, 0.01f, 0.02f);
constexpr SVec3 kOddSpin(0.018f, -0.016f, 0.02f);
// A minimum, not an exact count: a pair started at 29 sparks ends at 31.
constexpr int32_t kBurstSparks = 30;
// The copies' opacity is at 1 until key 30, then fades; the size grows to 2.45.
constexpr float kStartOpacity[3][2] = {{0, 1.0f}, {30, 1.0f}, {90, 0.0f}};
// The far last key holds the size at 2.45 while the opacity runs on from frame 60 to 90.
constexpr float kStartSize[8][2] = {{0, 0.0f},   {10, 0.7f},  {20, 1.3f},  {30, 1.8f},
                                    {40, 2.15f}, {50, 2.35f}, {60, 2.45f}, {6000, 2.45f}};
// Key 30 does more than shape the opacity: HandleMain stops the loop sound and clears the active
// flag where segment 0 ends, and finishes the sequence where segment 1 ends. Moving or adding a
// key moves those moments too.
constexpr float kEndOpacity[3][2] = {{0, 0.3f}, {30, 1.0f}, {60, 1.0f}};
constexpr float kEndSize[8][2] = {{0, 2.5f},   {10, 1.5f}, {20, 0.8f}, {30, 0.4f},
                                  {40, 0.15f}, {50, 0.0f}, {60, 0.0f}, {1200, 0.0f}};

// N comes from the table, so the key count cannot drift from the data. Each row is a frame and its
// value.
template <size_t N> void MakeCurve(KeyCurve* curve, const float (&keys)[N][2]) {
    curve->Create(int32_t(N), 0);
    for (size_t i = 0; i < N; ++i)
        curve->SetKey(int32_t(i), keys[i][0], keys[i][1], kCurveLinear);
}
} // namespace

SVec3 UltraEffect::SpinRate(int32_t i) {
    return i % 2 == 0 ? kEvenSpin : kOddSpin;
}

void UltraEffect::HandleInit(int32_t) {
    SetName("UltraEffect");
    // The effect works only as a child of a player. Without one, HandleMain returns at once.
    m_owner = dynamic_cast<PlayerBase*>(GetParent());
    if (!m_owner) {
        SetResult(0);
        return;
    }
    for (int32_t i = 0; i < kCopies; ++i) {
        m_modelPtrs[i] = &m_models[i];
        m_framePtrs[i] = &m_frames[i];
        m_frames[i].GetMatrix()->LoadPreset(1).SetTranslation(0.0f, 0.0f, 0.0f);
        m_rotations[i] = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
        m_blends[i].SetMode(kGpBlendAdditiveByFactor);
        m_blends[i].SetFactor(0.0f);
        m_factors[i] = 0.0f;
    }
    // May achieve nothing this early; SetMode tries again whenever a sequence starts.
    Prepare();
    m_scale = 0.2f;
    m_step = 0;
    m_mode = kIdle;
    m_active = 0;
    SetResult(0);
}

// Works in two stages, each with its own flag, because the model may be ready before the texture.
// A finished stage is not repeated.
void UltraEffect::Prepare() {
    if (!m_bound) {
        auto* model = dynamic_cast<SRsc_Model*>(MdlK3Px00);
        if (!model || model->GetFrameCount() <= 0) return;
        for (int32_t i = 0; i < kCopies; ++i) {
            if (m_models[i].Bind(model) < 0 || !m_models[i].GetRootFrame()) return;
            SGpFrame* root = m_models[i].GetRootFrame();
            // As a child of m_frames[i], the model follows the matrix that PlaceCopies writes.
            root->SetParent(&m_frames[i]);
            root->AttachFront(&m_blends[i]);
        }
        m_bound = true;
    }
    if (m_textured) return;
    SGpObj_Texture* texture = SGpTexRef{&ImgK3Px00, 0}.GetTexture();
    if (!texture) return;
    // The blend stays in front of the texture.
    for (SGpObj_Model& model : m_models) {
        SGpFrame* root = model.GetRootFrame();
        // AttachFront puts the newest object first, so the blend comes off and goes back on after
        // the texture. The pointer difference is the copy's index, 2 for the third model.
        root->Detach(&m_blends[&model - m_models]);
        root->AttachFront(texture);
        root->AttachFront(&m_blends[&model - m_models]);
    }
    m_textured = true;
}

void UltraEffect::SetMode(int32_t mode) {
    switch (mode) {
    case kIdle:
    case kHolding:
        m_mode = mode;
        break;
    case kStarting:
    case kEnding:
        for (int32_t i = 0; i < 2; ++i) {
            const float x = RandUnit();
            const float y = RandUnit();
            const float z = RandUnit();
            m_rotations[i] = SVec4(x, y, z, 0.0f);
        }
        // Copies 2 to 5 trail copies 0 and 1 by 3 and 6 frames of their spin.
        for (int32_t i = 2; i < kCopies; ++i) {
            // Must run upwards, since each copy reads the one two places before it, which has the
            // same parity and so the same spin. About z, copy 2 is 0.06 turns behind copy 0 and
            // copy 4 is 0.12.
            const SVec3 r = SpinRate(i);
            const SVec4& lead = m_rotations[i - 2];
            m_rotations[i] =
                SVec4(lead.x - 3.0f * r.x, lead.y - 3.0f * r.y, lead.z - 3.0f * r.z, lead.w);
        }
        m_mode = mode;
        Prepare();
        break;
    // Skips the ending sequence and its sound. The mode is stored as kIdle, so GetMode does not
    // report kStop.
    case kStop:
        StopLoopSound();
        m_active = 0;
        m_mode = kIdle;
        break;
    default:
        break;
    }
    m_step = 0;
    m_counter = 0;
}

void UltraEffect::Spin() {
    if (m_mode == kIdle) return;
    for (int32_t i = 0; i < kCopies; ++i) {
        const SVec3 r = SpinRate(i);
        m_rotations[i].x += r.x;
        m_rotations[i].y += r.y;
        m_rotations[i].z += r.z;
    }
}

// The sparks of a pair share one angle but draw their own life, speed and scale, so they separate
// along the same line.
void UltraEffect::Burst() {
    EfxMan* efx = EfxMan::Instance();
    if (!efx || !m_owner) return;
    const float* p = m_owner->GetPosition();
    const SVec4 at(p[0], p[1], p[2], 1.0f);
    const SVec2 size(1.0f, 1.0f);
    const SVec4 white(1.0f, 1.0f, 1.0f, 1.0f);
    for (int32_t n = 0; n < kBurstSparks;) {
        const int32_t k = RandUnit() > 0.5f ? 2 : 1;
        const float angle = RandUnit();
        for (int32_t j = 0; j < k; ++j) {
            const int32_t life = int32_t(40.0f + RandUnit() * 20.0f);
            const float speed = 5.0f + RandUnit() * 3.0f;
            const float scale = 5.0f + RandUnit() * 24.0f;
            efx->SpawnSpark({.priority = kPrioNearAdd,
                             .kind = 1,
                             .position = &at,
                             .frames = Eff01Seq,
                             .size = &size,
                             .startColour = &white,
                             .endColour = &white,
                             .angle = angle,
                             .speed = speed,
                             .life = life,
                             .scale = scale});
        }
        n += k;
    }
}

// Asks only about the other player; this effect's own flag plays no part. The loop is kept only if
// that player is active, has tension, is not bombing and has an active effect. With no owner it is
// stopped.
void UltraEffect::StopLoopSound() {
    Game* game = Game::Instance();
    Player* other = nullptr;
    if (m_owner) {
        const int32_t o = 1 - (m_owner->GetStatus()->side & 1);
        if (game->IsPlayerActive(o)) other = game->GetPlayer(o);
    }
    const UltraEffect* ultra = other ? other->GetUltraEffect() : nullptr;
    const bool needed = other && other->GetStatus()->tension &&
                        other->GetAttackMode() != PlayerBase::kBombing && ultra &&
                        ultra->IsActive();
    if (!needed) Seams<SoundCalls>().stopSe(kSeHiTensionLoop, 1);
}

void UltraEffect::SetFactors(float o) {
    for (int32_t i = 0; i < kCopies; ++i) {
        m_factors[i] = o;
        m_blends[i].SetFactor(o);
    }
}

// The matrix is rebuilt from the preset on each call, so turns add up only in m_rotations and the
// copies follow the owner as it moves.
void UltraEffect::PlaceCopies(const float* at) {
    for (int32_t i = 0; i < kCopies; ++i) {
        const SVec4& r = m_rotations[i];
        m_frames[i]
            .GetMatrix()
            ->LoadPreset(1)
            .SetTranslation(at[0], at[1], at[2])
            .RotateX(r.x)
            .RotateY(r.y)
            .RotateZ(r.z)
            .PreScale(m_scale, m_scale, m_scale);
    }
}

void UltraEffect::HandleMain(int32_t) {
    if (!m_owner) return;
    // Read once, because SetMode below may change m_mode while the rest of this pass still belongs
    // to the old sequence.
    const int32_t mode = m_mode;
    if (mode == kStarting || mode == kEnding) {
        const float* p = m_owner->GetPosition();
        const float at[3] = {p[0], p[1], p[2]};
        const bool starting = mode == kStarting;
        if (m_step == 0) {
            MakeCurve(&m_opacity, starting ? kStartOpacity : kEndOpacity);
            if (starting)
                MakeCurve(&m_size, kStartSize);
            else
                MakeCurve(&m_size, kEndSize);
            // These match the curves' first keys, so frame 0 needs no Evaluate. The steps below
            // move both curves on to frame 1 for the next call.
            SetFactors(starting ? 1.0f : 0.3f);
            m_scale = starting ? 0.0f : 2.5f;
            m_step = 1;
            m_counter = 0;
            m_opacity.Step();
            m_size.Step();
            if (starting) {
                m_owner->PlaySe(kSeUltraStart);
                m_owner->PlaySe(kSeHiTensionLoop);
                m_active = 1;
            } else {
                m_owner->PlaySe(kSeUltraEnd);
            }
        } else if (m_step == 1) {
            float o = 0.0f, s = 0.0f;
            int32_t opacityState = 0, sizeState = 0;
            m_opacity.Evaluate(&o, &opacityState);
            m_size.Evaluate(&s, &sizeState);
            // The counter is 0 on the first pass through this step, so the burst comes on the
            // sixth, the seventh frame of the starting sequence.
            if (starting && m_counter++ == 5) Burst();
            SetFactors(o < 0.0f ? 0.0f : o);
            m_scale = s;
            const int32_t segment = m_opacity.GetSegment();
            // A state of 1 marks the last frame of a segment. The ending sequence gives up the
            // loop here, while the copies are still shrinking.
            if (!starting && segment == 0 && opacityState == 1) {
                StopLoopSound();
                m_active = 0;
            }
            if (segment == 1 && opacityState == 1) {
                m_step = 2;
                m_counter = 0;
            }
            m_opacity.Step();
            m_size.Step();
        } else {
            // Reached one frame after the opacity's second segment ends. SetMode also rewinds the
            // step and counter for the next sequence.
            SetMode(starting ? kHolding : kIdle);
        }
        PlaceCopies(at);
    }
    // Turning after placing lets the rotations chosen by SetMode be shown once as they were drawn.
    Spin();
}

void UltraEffect::HandleDraw(int32_t) {
    // In the first step of a start, HandleMain has not yet set this sequence's opacity, size or
    // place, so nothing is drawn. Holding and idle draw nothing either.
    if (!((m_step > 0 && m_mode == kStarting) || m_mode == kEnding)) return;
    if (!m_bound || !m_textured) return;
    GetBlendPacket(kGpBlendAdditive)->EntryPrio(kPrioFieldAddLit);
    GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(kPrioFieldAddLit);
    for (SGpFrame* frame : m_framePtrs)
        frame->EntryPrio(kPrioFieldAddLit);
    EnterDrawStatePacket(kPrioFieldAddLit, kGpSlotDepth);
    EnterDrawStatePacket(kPrioFieldAddLit, kGpSlotBlend);
}
