// The wings that unfold around ZALINE during her bomb and the feathers it sheds.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/RandUnit.h"
#include "Game/Player/BZaline.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/SRsc_Model.h"

namespace {
// The wings play only motion 4, the whole unfolding.
const MotionTableRow kWingMotions[5] = {
    {0, 0, 4}, {1, 0, 7}, {2, 0, 10}, {3, 0, 13}, {4, 0, 15},
};
constexpr int32_t kWingMotion = 4;
// These bound m_state, which counts Updates since Start: fade-in 0 to 19, pulsing 20 to 179,
// spreading 180 to 209. After that only the motions advance, until the limit calls Stop.
constexpr int32_t kFadeInEnd = 20, kPulseEnd = 180, kSpreadEnd = 210, kWingLimit = 300;
constexpr int32_t kPulsingWings = 8;
} // namespace

void BZaline::Wings::Init() {
    m_state = -1;
    for (Wing& w : m_wings) {
        w.opacity = 1.0f;
        w.body.Init(w.opacity);
        Bind(w);
        w.motion.SetParams(3, 1.0f, 0, kCurveLinear, 15.0f);
    }
}

// The motion poses the model only once it is bound; a model loaded late is bound at the
// next start.
void BZaline::Wings::Bind(Wing& w) {
    if (w.body.bound && w.motion.GetModel()) return;
    const bool bound = w.body.Bind(MdlBomWing, &ImgBomWing);
    w.motion.Init(dynamic_cast<SRsc_Model*>(MdlBomWing), bound ? &w.body.model : nullptr,
                  kWingMotions);
}

void BZaline::Wings::Start() {
    for (int32_t i = 0; i < kWings; ++i) {
        Wing& w = m_wings[i];
        Bind(w);
        w.motion.Start(kWingMotion, 1);
        SetOpacity(w, 0.0f);
        w.phase = 0.0f;
        w.scaleXY = w.scaleZ = 1.0f;
        // i / 2 is the pair number, so the first pair runs at 0.3 and the last at 0.3 + 0.7 * 4 /
        // 5 = 0.86.
        w.motion.SetSpeed(0.3f + 0.7f * float(i / 2) / 5.0f);
    }
    m_state = 0;
}

void BZaline::Wings::SetOpacity(Wing& w, float o) {
    w.opacity = o;
    w.body.blend.SetFactor(o);
}

// Moves one wing a twentieth of a pulse on, swelling it as it fades. At phase 0.5 the scales are
// 1.25 and 2 and the opacity is 0.25. With wrap the phase keeps only its fraction and the pulse
// repeats; without it the phase stops at 1, where opacity is 0 and Draw skips the wing.
void BZaline::Wings::Pulse(Wing& w, bool wrap) {
    w.phase += 0.05f;
    if (wrap)
        w.phase -= float(int32_t(w.phase));
    else if (w.phase > 1.0f)
        w.phase = 1.0f;
    w.scaleXY = Lerp(1.0f, 1.5f, w.phase);
    w.scaleZ = Lerp(1.0f, 3.0f, w.phase);
    SetOpacity(w, Lerp(0.5f, 0.0f, w.phase));
}

void BZaline::Wings::Update() {
    if (m_state == -1) return;
    if (m_state < kFadeInEnd) {
        for (int32_t i = 0; i < kWings; ++i) {
            // Targets rise from 0.1 for the first pair to 0.82 for the last. The last fade step
            // has m_state 19, so each opacity ends at 95% of its target, about 0.78 for the last
            // pair.
            const float target = 0.1f + 0.9f * float(i / 2) / 5.0f;
            SetOpacity(m_wings[i], Lerp(0.0f, target, float(m_state) / 20.0f));
        }
    } else if (m_state < kPulseEnd) {
        // The outermost pair keeps its fade-in opacity.
        for (int32_t i = 0; i < kPulsingWings; ++i)
            if (m_wings[i].motion.GetMotion() == -1) Pulse(m_wings[i], true);
    } else if (m_state < kSpreadEnd) {
        // Thirty steps of 0.05 carry even a wing at phase 0 up to 1, so all ten have vanished
        // before this stage ends.
        for (Wing& w : m_wings)
            Pulse(w, false);
    }
    ++m_state;
    for (Wing& w : m_wings)
        w.motion.Update();
    if (m_state == kWingLimit) Stop();
}

void BZaline::Wings::Draw() {
    if (m_state == -1) return;
    for (int32_t i = 0; i < kWings; ++i) {
        Wing& w = m_wings[i];
        if (w.opacity <= 0.0f) continue;
        const bool odd = i & 1;
        w.body.node.GetMatrix()
            ->SetRotationPreset(1)
            .PreScale(odd ? -w.scaleXY : w.scaleXY, w.scaleXY, w.scaleZ)
            .PreRotateXYZ(0.28f, 0.0f, 0.0f)
            .SetTranslation(m_position.x + (odd ? -5.0f : 5.0f), m_position.y,
                            m_position.z - 40.0f);
        w.body.node.EntryPrio(kPrioFieldGlow);
    }
}

void BZaline::Wings::Stop() {
    for (Wing& w : m_wings) {
        SetOpacity(w, 0.0f);
        w.motion.Stop();
    }
    m_state = -1;
}

void BZaline::Feathers::Init() {
    m_live = 0;
    for (Feather& f : m_entries) {
        f.body.Init(1.0f);
        f.body.Bind(MdlBomFeather, &ImgBomFeather);
        f.life = -1;
    }
}

// The entry passed in must be free: m_live goes up here, and a live entry would be counted twice.
void BZaline::Feathers::Start(Feather& f, float x, float y, float vx, float vy) {
    // Models that were not loaded at Init are bound as soon as they are.
    f.body.Bind(MdlBomFeather, &ImgBomFeather);
    f.life = int32_t(RandUnit() * 40.0f) + 70;
    f.position = SVec4(x, y, 0.0f, 0.0f);
    f.velocity = SVec4(vx, vy, 0.0f, 0.0f);
    // Separate statements keep the random draws in a fixed order; the arguments of a single call
    // may be evaluated in any order.
    const float sx = RandUnit() * 0.04f - 0.02f;
    const float sy = RandUnit() * 0.04f - 0.02f;
    const float sz = RandUnit() * 0.04f - 0.02f;
    f.spin = SVec4(sx, sy, sz, 0.0f);
    f.scale = RandUnit() + 1.5f;
    f.rotation.LoadPreset(1);
    f.body.blend.SetFactor(1.0f);
    f.body.node.GetMatrix()
        ->LoadPreset(1)
        .PreScale(f.scale, f.scale, f.scale)
        .SetTranslation(x, y, 0.0f);
    ++m_live;
}

void BZaline::Feathers::Spawn(float x, float y, float vx, float vy) {
    for (Feather& f : m_entries)
        if (f.life < 0) {
            Start(f, x, y, vx, vy);
            return;
        }
}

void BZaline::Feathers::Burst(float x, float y) {
    int32_t k = 0;
    for (Feather& f : m_entries) {
        if (k >= kBurstFeathers) break;
        if (f.life >= 0) continue;
        // k counts feathers started, not entries looked at, so entries in use leave no gap in the
        // fan. With only ten free it covers -18 to 36 degrees.
        const float a = float(6 * k - 18) / 360.0f;
        const float s = RandUnit() * 4.5f + 1.5f;
        Start(f, x, y, CosTurn(a) * s, SinTurn(a) * s);
        ++k;
    }
}

void BZaline::Feathers::Update() {
    if (m_live == 0) return;
    for (Feather& f : m_entries) {
        if (f.life < 0) continue;
        f.position.x += f.velocity.x;
        // The 0.5 is added outside the damped velocity, so it does not build up: as the launch
        // speed dies away, the feather settles into a drift of 0.5 a frame.
        f.position.y += f.velocity.y + 0.5f;
        f.velocity.x *= 0.98f;
        f.velocity.y *= 0.98f;
        f.rotation.PreRotateXYZ(f.spin.x, f.spin.y, f.spin.z);
        // Rotation accumulates in its own unscaled matrix, and the scale goes onto a copy; scaling
        // the kept matrix would compound frame after frame.
        SMatrix* m = f.body.node.GetMatrix();
        *m = f.rotation;
        m->PreScale(f.scale, f.scale, f.scale).SetTranslation(f.position.x, f.position.y, 0.0f);
        f.scale -= 0.015f;
        // A feather that starts at 1.5 reaches 0 after 100 frames and can live longer; without the
        // clamp its scale would turn negative and mirror it.
        if (f.scale < 0.0f) f.scale = 0.0f;
        if (f.life < 20) f.body.blend.SetFactor(float(f.life) / 20.0f);
        if (--f.life == 0) {
            f.life = -1;
            --m_live;
        }
    }
}

void BZaline::Feathers::Draw() {
    if (m_live != 0)
        for (Feather& f : m_entries)
            if (f.life >= 0) f.body.node.EntryPrio(kPrioFieldGlow);
    EnterDrawStatePacket(kPrioFieldGlow, kGpSlotBlend);
}

// Frees every entry at once, without a fade; the models stay bound.
void BZaline::Feathers::Reset() {
    for (Feather& f : m_entries)
        f.life = -1;
    m_live = 0;
}
