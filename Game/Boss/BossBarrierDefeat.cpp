// The defeat of the stage boss: it glows white while the rings shrink away and sparks
// rise from it, a contracting ring and a glow disc gather on it, light rays fan out and a
// flash quad pulses; then a white flash, a burst of 528 particles and a slow-motion
// settle, after which the boss finishes.
#include "Game/Boss/BossBarrier.h"
#include "Game/Boss/BossBase.h"
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/ShellLinks.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

#include <algorithm>

namespace {

// Plays the defeat as five sub-steps, 0 to 4, moving one step per UpdateDefeat call. EnterDefeat
// starts the first span, and from then on m_motionCurve is the clock: it is restarted at each
// change of sub-step except from 1 to 2, where the flash quad's Y curve takes over. The sub-steps
// set factors, scales and shown flags that HandleDraw reads, or hand particles to EfxMan.
// m_defeatCounter ties the body's whitening to the shrinking of the rings. Light rays live in
// m_rayList from AddLightRays until they age out or ClearLightRays removes them.
const SVec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// The wait applies outside the barrier, so whoever raises it has to put it back: UpdateDefeat sets
// 0 again when sub-step 4 ends.
void SetFrameWait(float wait) {
    Links<ShellLinks>().setFrameWait(wait);
}

// This count belongs to the stage, not to the defeat, so the spark rhythm does not depend on when
// the defeat began.
int32_t PlayFrame() {
    Game* game = Game::Instance();
    return game->GetPlayState()->stageFrame;
}

// The z drift of a final-burst particle: mostly towards the camera, some away.
float BurstDepthDrift() {
    // The first draw picks the direction and the second the size: d = 0.6 gives 1.2 on one side
    // and -0.3 on the other. Both are drawn whichever side wins, so each particle uses up the same
    // number of random values here.
    const float side = RandSigned();
    const float d = RandUnit();
    return side > 0.0f ? 2.0f * d : -0.5f * d;
}

} // namespace

void BossBarrier::EnterDefeat() {
    m_subStep = 0;
    // Sub-step 0 reads this curve's value into v and drops it; what counts is the length of 120
    // and the start and end states.
    m_motionCurve.CreateSpan(0.0f, 100.0f, 120.0f, kCurveLinear, 1);
    if (m_owner) m_owner->GoDestruction();
}

// Evaluate reports state 0 at the start of a span and 1 at its end. Sub-steps evaluate before they
// step, so the start is still visible to them, and one-off work such as sounds and the final burst
// hangs on it. Stepping first would lose that work.
void BossBarrier::UpdateDefeat() {
    float v = 0.0f;
    int32_t s = 0;
    switch (m_subStep) {
    case 0:
        m_motionCurve.Evaluate(&v, &s);
        if (s == 0) PlaySe(kSeBossBarrierDefeatCharge);
        if (s == 1) {
            m_subStep = 1;
            // This branch skips Step, so sub-step 1 begins at time 0 of the new span. Factors and
            // scales are set before the shown flags, as HandleDraw uses them once the flags are
            // up.
            m_motionCurve.CreateSpan(0.0f, 3.0f, 120.0f, kCurveEaseOut, 1);
            m_glowFactor = 0.0f;
            m_pacingCurve.CreateSpan(40.0f, 0.0f, 60.0f, kCurveEaseIn, 1);
            m_c3Blend.SetFactor(0.0f);
            m_c3Scale = 40.0f;
            m_c3Shown = m_glowShown = 1;
        } else {
            m_motionCurve.Step();
        }
        StepOwnerGlow();
        break;
    case 1: {
        const float t = m_motionCurve.GetTime();
        m_motionCurve.Evaluate(&m_glowFactor, &s);
        int32_t paceState = 0;
        m_pacingCurve.Evaluate(&m_c3Scale, &paceState);
        // Keeps the glow disc within the closing ring. The glow runs from 0 to 3, so the cap can
        // bite only once m_c3Scale is below 6: at a scale of 4 the glow is held to 2. Evaluate
        // rewrites the factor on each call, so the cap does not build up.
        if (2.0f * m_glowFactor > m_c3Scale) m_glowFactor = m_c3Scale / 2.0f;
        m_c3Blend.SetFactor(t < 30.0f ? EaseOutSine(0.0f, 1.0f, t / 30.0f) : 1.0f);
        // The events below compare whole steps for equality, so they need the curve's time to move
        // by one per step; a larger stride could jump over 31 or 55.
        const int32_t frame = static_cast<int32_t>(t);
        if (frame == 31) PlaySe(kSeBossBarrierDefeatRays);
        if (frame == 55) {
            m_quadXCurve.CreateSpan(0.0f, 15.0f, 15.0f, kCurveEaseOut, 1);
            m_quadYCurve.CreateSpan(0.0f, 10.0f, 15.0f, kCurveEaseIn, 1);
            m_quadScaleX = m_quadScaleY = 0.0f;
            m_quadShown = 1;
            // Five calls of three rays make 15, which fits the 16 triangles (kRays) that
            // UpdateLightRays will write.
            for (int32_t k = 0; k < 5; ++k)
                AddLightRays();
        }
        // The curves are made on step 55 and first evaluated on 56, so the quad starts from the
        // zero scale set above.
        if (frame > 55) {
            int32_t qs = 0;
            m_quadXCurve.Evaluate(&m_quadScaleX, &qs);
            m_quadYCurve.Evaluate(&m_quadScaleY, &qs);
            m_quadXCurve.Step();
            m_quadYCurve.Step();
        }
        if (s == 1) {
            m_glowShown = m_c3Shown = 0;
            m_subStep = 2;
        } else {
            // The cast gives null for a missing model or one of another type, and then the
            // scrolling is left out while the curves go on.
            if (auto* model = dynamic_cast<SRsc_Model_Ex*>(m_c3ModelHandle)) {
                model->AdvanceUVScroll(0);
                model->AdvanceUVScroll(1);
            }
            m_motionCurve.Step();
            m_pacingCurve.Step();
        }
        StepOwnerGlow();
        break;
    }
    case 2: {
        int32_t qs = 0;
        m_quadXCurve.Evaluate(&m_quadScaleX, &qs);
        // The Y curve's state goes to s and decides when the flash comes; the X curve's state is
        // read into qs and ignored.
        m_quadYCurve.Evaluate(&m_quadScaleY, &s);
        if (s == 1) {
            Game::Instance()->Fade(0, 2.0f, 0);
            m_motionCurve.CreateSpan(0.0f, 4.0f, 4.0f, kCurveLinear, 1);
            m_subStep = 3;
        } else {
            m_quadXCurve.Step();
            m_quadYCurve.Step();
        }
        StepOwnerGlow();
        break;
    }
    case 3:
        m_motionCurve.Evaluate(&v, &s);
        // The start of the 4-step span does the one-off work. The quad and the rays go in the same
        // call that brings the shock wave and the burst, so the old effects do not overlap the new
        // ones.
        if (s == 0) {
            m_quadShown = 0;
            if (m_owner) m_owner->GoExit();
            Game::Instance()->Fade(0, 1.0f, 15);
            SpawnShockwave(120);
            ClearLightRays();
            SpawnFinalBurst();
            PlaySe(kSeBossBarrierBurst);
        }
        if (s == 1) {
            // The Step at the end of this case moves the new span at once, so sub-step 4 first
            // sees it one step in, not at its start.
            m_motionCurve.CreateSpan(0.0f, 0.0f, 240.0f, kCurveLinear, 1);
            m_subStep = 4;
        }
        // These run on each call of this sub-step, its first and last included, adding 80 + 30 =
        // 110 particles a time to the 528 of the final burst.
        SpawnRingBurst(kStrongBurst, 80);
        SpawnStreakBurst();
        m_motionCurve.Step();
        break;
    case 4: {
        const float t = m_motionCurve.GetTime();
        m_motionCurve.Evaluate(&v, &s);
        // The wait eases from 6 to 0 over the first 60 of the 240 steps. The minimum keeps the
        // ratio in range after that: at t = 90 it would be 1.5 and is cut to 1, which leaves the
        // wait at 0.
        SetFrameWait(EaseOutSine(6.0f, 0.0f, std::min(1.0f, t / 60.0f)));
        if (s == 1) {
            if (m_owner) m_owner->GoFinish();
            SetFrameWait(0.0f);
        }
        m_motionCurve.Step();
        break;
    }
    default:
        break;
    }
    // This tests the sub-step as the switch left it, so the sparks already stop on the call that
    // moves from 2 to 3.
    if (m_subStep < 3) EmitRisingSparks();
    // Sub-steps 0-2 have stepped the glow already: there it brightens twice a frame. That
    // is the defeat's timing (its counter also paces the rings' fade), not a doubled call.
    StepOwnerGlow();
    // Has to follow StepOwnerGlow, since the ring level is worked out from the counter as it
    // stands after this call's steps.
    FadeRings();
    UpdateLightRays();
}

// Whitens the body in proportion to the counter, full at 180. With two steps per update, 45
// updates bring it to 90 and the colour to 0.5. The counter moves even without an owner, so the
// rings still fade.
void BossBarrier::StepOwnerGlow() {
    const float v = std::min(1.0f, static_cast<float>(m_defeatCounter) / 180.0f);
    if (m_owner) m_owner->SetFlashColour(v, v, v);
    ++m_defeatCounter;
}

// Turns the counter into the rings' scale: 30 gives 0.75 and 120 gives 0. Beyond 120 the result is
// negative, which would turn the rings inside out, so it is held at 0, the value at which
// HandleDraw leaves them out.
void BossBarrier::FadeRings() {
    m_ringLevel = static_cast<float>(120 - m_defeatCounter) / 120.0f;
    if (m_ringLevel <= 0.0f) {
        m_ringLevel = 0.0f;
        // Also takes away the shell or impact frame that was being drawn, so no part of the
        // barrier outlasts its rings.
        m_drawnFrame = nullptr;
    }
}

// --- Rising sparks.

void BossBarrier::EmitRisingSparks() {
    const int32_t c = PlayFrame();
    int32_t priority = 0;
    // The test for 16 must come first, because multiples of 16 are multiples of 8 too. Frame 16
    // takes the additive priority, frame 24 the glow one and frame 20 returns, so the two
    // alternate every 8 frames.
    if (c % 16 == 0)
        priority = kPrioFieldAdd;
    else if (c % 8 == 0)
        priority = kPrioFieldGlow;
    else
        return;
    for (int32_t k = 0; k < 2; ++k) {
        SpawnRisingSpark(priority);
        SpawnRisingMote(priority);
    }
}

void BossBarrier::SpawnRisingSpark(int32_t priority) {
    EfxMan* efx = GetEfxMan();
    const float* at = OwnerPosition();
    const float speed = RandUnit() * 4.0f + 8.0f;
    const float x = at[0] + RandSigned() * 80.0f;
    const float y = at[1] + RandSigned() * 80.0f + 20.0f;
    // Faster sparks may live longer: at speed 8 the life is 150 to 270 frames, at speed 12 it is
    // 150 to 330.
    const int32_t life = static_cast<int32_t>(RandUnit() * speed * 15.0f + 150.0f);
    const float scale = RandUnit() * 2.5f + 1.5f;
    const SVec4 pos(x, y, at[2], 0.0f);
    const SVec2 size(15.0f, 15.0f);
    efx->SpawnSpark({.priority = priority,
                     .kind = 2,
                     .position = &pos,
                     .frames = EngraSeq,
                     .size = &size,
                     .startColour = &kWhite,
                     .endColour = &kWhite,
                     .angle = -0.25f,
                     .speed = speed,
                     .life = life,
                     .scale = scale});
}

void BossBarrier::SpawnRisingMote(int32_t priority) {
    EfxMan* efx = GetEfxMan();
    const float* at = OwnerPosition();
    const float speed = RandUnit() * 4.0f + 3.0f;
    const float x = at[0] + RandSigned() * 80.0f;
    const float y = at[1] + RandSigned() * 80.0f;
    const int32_t colourFrames = static_cast<int32_t>(RandUnit() * speed * 15.0f + 150.0f);
    const float rotation = RandUnit();
    const float scale = RandUnit() * 0.5f + 0.5f;
    const float spin = RandSigned() / 12.0f;
    const SVec4 pos(x, y, at[2], 0.0f);
    // Velocity and drift both point to negative y, which is up here, so the drift adds to the rise
    // instead of slowing it.
    const SVec4 drift(0.0f, -1.0f, 0.0f, 0.0f), velocity(0.0f, -speed, 0.0f, 0.0f);
    efx->SpawnSprite({.priority = priority,
                      .position = &pos,
                      .frames = Eff03Seq,
                      .startColour = &kWhite,
                      .endColour = &kWhite,
                      .colourFrames = colourFrames,
                      .rotation = rotation,
                      .scaleX = scale,
                      .scaleY = scale,
                      .drift = &drift,
                      .velocity = &velocity,
                      .spin = spin});
}

// --- Light rays.

void BossBarrier::AddLightRays() {
    // One random roll is shared by the three rays of a call, which spreads them around the circle
    // as a set.
    const float b = RandUnit();
    for (int32_t k = 0; k < 3; ++k) {
        RayRecordBase* ray = m_rayPool.Alloc();
        // An empty pool ends the call early; rays already pushed stay in the list and play out.
        if (!ray) return;
        ray->lengthRate = RandUnit() + 1.0f;
        ray->widthRate = RandUnit() + 1.0f;
        ray->life = static_cast<int32_t>(RandUnit() * 10.0f + 20.0f);
        ray->age = 0;
        ray->length0 = RandUnit() * 200.0f + 500.0f;
        ray->length1 = RandUnit() * 200.0f + 900.0f;
        ray->width0 = RandUnit() * 10.0f + 10.0f;
        ray->width1 = RandUnit() * 50.0f + 100.0f;
        // Angles are in turns. With b = 0.1 the rays lie at 0.1, near 0.433 and near 0.767, the
        // last two shifted by up to 1/36 of a turn, or 10 degrees. The first ray takes no random
        // draw here.
        ray->roll = k == 0 ? b : b + static_cast<float>(k) / 3.0f + RandSigned() / 36.0f;
        ray->tilt = 2.0f * RandSigned() * 2.0f / 9.0f;
        ray->orientation.LoadPreset(1).RotateZ(ray->roll).RotateY(ray->tilt);
        m_rayList.PushBack(ray);
    }
}

// Rebuilds the triangles from the live rays and ages them. A ray with a life of 20 is written at
// ages 0 to 19 and deleted on the next call.
void BossBarrier::UpdateLightRays() {
    const SVec4 white(1.0f, 1.0f, 1.0f, 1.0f), clear(0.0f, 0.0f, 0.0f, 0.0f);
    int32_t written = 0;
    for (SNode* n = m_rayList.GetHead(); n;) {
        // Taken before the record may be deleted, as its link cannot be read afterwards.
        SNode* next = n->GetNext();
        auto* ray = static_cast<RayRecordBase*>(n);
        if (ray->age < ray->life) {
            const float life = static_cast<float>(ray->life);
            // The rates lie between 1 and 2, so length and width run at their own pace and can
            // pass their end values: age 15 at rate 2 with a life of 20 gives 1.5.
            const float t1 = static_cast<float>(ray->age) * ray->lengthRate / life;
            const float t2 = static_cast<float>(ray->age) * ray->widthRate / life;
            const float length = Lerp(ray->length0, ray->length1, t1);
            const float half = Lerp(ray->width0 / 2.0f, ray->width1 / 2.0f, t2);
            // Rays beyond the 16 triangles are not written but still age, so they cannot linger in
            // the list.
            if (written < kRays) {
                const SVec3 edgeA(length, -half, 0.0f), edgeB(length, half, 0.0f);
                SVec3 a(0.0f, 0.0f, 0.0f), b(0.0f, 0.0f, 0.0f);
                Vec3TransformCoord(&a, &edgeA, &ray->orientation);
                Vec3TransformCoord(&b, &edgeB, &ray->orientation);
                m_rayTris.SetCursor(written, 0);
                m_rayTris.SetPosition(0.0f, 0.0f, 0.0f);
                // White at the shared apex and zero at both outer corners makes the ray fade out
                // along its length under additive blending.
                m_rayTris.SetColorV(&white);
                m_rayTris.NextVertex();
                m_rayTris.SetPositionV(&a);
                m_rayTris.SetColorV(&clear);
                m_rayTris.NextVertex();
                m_rayTris.SetPositionV(&b);
                m_rayTris.SetColorV(&clear);
                ++written;
            }
            ++ray->age;
        } else {
            delete static_cast<RayRecord*>(ray);
        }
        n = next;
    }
    m_rayTris.SetCursor(0, 0);
    // Limits drawing to the triangles written in this call, so those left from rays now gone do
    // not show.
    m_rayTris.SetDrawCount(written);
}

// The loop takes the head again each time, so it relies on a record leaving the list when it is
// deleted. The draw count is zeroed too, since the old triangles are still in the buffer.
void BossBarrier::ClearLightRays() {
    while (SNode* n = m_rayList.GetHead())
        delete static_cast<RayRecord*>(static_cast<RayRecordBase*>(n));
    m_rayTris.SetDrawCount(0);
}

// Order matters, as everything goes in at one priority: blend, depth and transform ahead of the
// triangles, then the plain transform and the priority's own states, so later entries do not
// inherit these.
void BossBarrier::DrawLightRays() {
    constexpr int32_t p = kPrioModelClear;
    GetZModePacket(kGpDepthLessEqualNoWrite)->EntryPrio(p);
    GetBlendPacket(kGpBlendAdditive)->EntryPrio(p);
    *m_rayTransform.GetMatrix() = m_facing;
    m_rayTransform.EntryPrio(p);
    m_rayTris.EntryPrio(p);
    GetTransformPacket(1)->EntryPrio(p);
    EnterDrawStatePacket(p, kGpSlotBlend);
    EnterDrawStatePacket(p, kGpSlotDepth);
}

// --- The final burst.

void BossBarrier::SpawnStreakBurst() {
    EfxMan* efx = GetEfxMan();
    const float* at = OwnerPosition();
    const SVec4 pos(at[0], at[1], at[2], 0.0f);
    Game* game = Game::Instance();
    const float sign = static_cast<float>(game->GetScreenRotationSign());
    for (int32_t i = 0; i < 30; ++i) {
        const float a = RandUnit();
        const float speed = RandUnit() * 14.0f + 2.5f;
        const float sx = RandUnit() + 0.3f;
        // The height builds on the width and is at least 1 more, so the sprite is always a streak:
        // a width of 0.3 gives a height of 1.3 to 6.3.
        const float sy = RandUnit() * 5.0f + sx + 1.0f;
        const float vz = RandSigned() * 15.0f;
        const int32_t colourFrames = static_cast<int32_t>(RandUnit() * 20.0f) + 80;
        const float ca = CosTurn(a), sa = SinTurn(a);
        const SVec4 velocity(ca * speed, sa * speed, vz, 0.0f);
        const SVec4 drift(ca * 0.1f, sa * 0.1f, 0.0f, 0.0f);
        // Turns the streak to match its direction of flight. For a = 0.1 a sign of 1 gives 0.4 and
        // a sign of -1 gives -0.1, half a turn apart.
        const float rotation = sign * 0.25f - a + 0.25f;
        efx->SpawnSprite({.priority = kPrioFieldAdd,
                          .position = &pos,
                          .frames = Eff09Seq,
                          .startColour = &kWhite,
                          .endColour = &kWhite,
                          .colourFrames = colourFrames,
                          .fadeFrames = 30,
                          .rotation = rotation,
                          .scaleX = sx,
                          .scaleY = sy,
                          .drift = &drift,
                          .velocity = &velocity,
                          .damping = 0.98f});
    }
}

void BossBarrier::SpawnFinalBurst() {
    EfxMan* efx = GetEfxMan();
    const float* at = OwnerPosition();
    // Large dots, then soft dots that turn; the first half of each group goes right.
    struct Group {
        int32_t count;
        bool signedRadius;
        float radius, vx, vySpan, vyBase, dySpan, dyBase, scaleSpan;
        const SGpFrameEntry* frames;
        bool turning;
    };
    // In the span and base pairs a value is a random share of the span plus the base: the first
    // group's vy runs from 4.3 to 5.2.
    const Group groups[2] = {
        {400, true, 70.0f, 4.0f, 0.9f, 4.3f, 3.5f, 0.8f, 0.4f, Eff00Seq, false},
        {128, false, 15.0f, 3.7f, 0.5f, 3.0f, 2.5f, 0.5f, 0.7f, Eff03Seq, true}};
    for (const Group& g : groups)
        for (int32_t i = 0; i < g.count; ++i) {
            const float side = i < g.count / 2 ? 1.0f : -1.0f;
            const float r = (g.signedRadius ? RandSigned() : RandUnit()) * g.radius;
            const float a = RandSigned() * 0.25f;
            // The angle stays within a quarter turn of the x axis, so the cosine is not negative
            // and side alone mirrors the halves. In the first group a = 0 and r = 70 give an
            // offset of 55 or -55. In the second r stays below 15, so particles start on the side
            // opposite to their motion and cross the centre.
            const SVec4 pos((CosTurn(a) * r - 15.0f) * side + at[0], SinTurn(a) * r + at[1], 0.0f,
                            0.0f);
            const float vx = RandUnit() * g.vx * side;
            const float vy = RandUnit() * g.vySpan + g.vyBase;
            const float dx = RandUnit() * 0.8f * side;
            // Negative while vy is positive, so drift and starting velocity pull opposite ways in
            // y.
            const float dy = -(RandUnit() * g.dySpan + g.dyBase);
            const float dz = BurstDepthDrift();
            const float damping = RandUnit() * 0.04f + 0.95f;
            const float scale = RandUnit() * g.scaleSpan + 0.3f;
            const int32_t colourFrames = static_cast<int32_t>(RandUnit() * 30.0f + 60.0f);
            const float rotation = g.turning ? RandUnit() : 0.0f;
            const float spin = g.turning ? RandSigned() / 60.0f : 0.0f;
            const SVec4 velocity(vx, vy, 0.0f, 0.0f), drift(dx, dy, dz, 0.0f);
            efx->SpawnSprite({.priority = kPrioNearAdd,
                              .position = &pos,
                              .frames = g.frames,
                              .startColour = &kWhite,
                              .colourFrames = colourFrames,
                              .fadeFrames = 180,
                              .rotation = rotation,
                              .scaleX = scale,
                              .scaleY = scale,
                              .drift = &drift,
                              .velocity = &velocity,
                              .damping = damping,
                              .spin = spin});
        }
}
