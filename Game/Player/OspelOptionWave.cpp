/*
 * Create fills in the settings before the set adopts the wave, Update moves scale and opacity
 * along and finally deletes the object, and Draw reads the position through the stored pointer.
 * That pointer is not a copy, so its target must live as long as the wave.
 */
#include "Game/Player/OspelOptionWave.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Player/OspelMotions.h"
#include "Game/Toolkit/Easing.h"

#include <algorithm>

OspelOptionWave* OspelOptionWave::Create(ChildSet64* set, int32_t life, float startScale,
                                         float endScale, float startOpacity, float endOpacity,
                                         const SVec4* position, const SVec3& tilt) {
    auto* wave = new OspelOptionWave;
    wave->m_life = life;
    wave->m_startScale = wave->m_scale = startScale;
    wave->m_endScale = endScale;
    wave->m_startOpacity = wave->m_opacity = startOpacity;
    wave->m_endOpacity = endOpacity;
    wave->m_position = position;
    wave->m_tilt = tilt;
    wave->m_blend.SetMode(kGpBlendAdditiveByFactor);
    wave->m_blend.SetFactor(startOpacity);
    wave->m_model.Init(MdlShockwaveE, &wave->m_node, kOspelWaveMotions, 1, 1.0f);
    return AdoptChild(set, wave);
}

void OspelOptionWave::Update() {
    // With a life of 30, the 30th update reaches the end values and the 31st deletes the wave. No
    // member may be touched after that, hence the immediate return.
    if (++m_age > m_life) {
        delete this;
        return;
    }
    const float t = static_cast<float>(m_age) / static_cast<float>(m_life);
    m_opacity = Lerp(m_startOpacity, m_endOpacity, t);
    // Growth ends at two thirds of the life, while the fade uses all of it. For scales 1 to 15 and
    // life 30, age 10 gives the halfway scale 8, and age 20 the full 15.
    m_scale = EaseInOutSine(m_startScale, m_endScale, std::min(1.5f * t, 1.0f));
    m_model.Step(true);
}

void OspelOptionWave::Draw() {
    OspelModel::Texture(&m_node, SGpTexRef{&ImgShockwaveE, 0}, &m_textured);
    const SVec4 p = m_position ? *m_position : SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    m_node.GetMatrix()
        ->LoadPreset(1)
        .PreRotateXYZ(m_tilt.x, m_tilt.y, m_tilt.z)
        .PreScale(m_scale, m_scale, m_scale)
        .SetTranslation(p.x, p.y, p.z);
    GetZModePacket(kGpDepthLessNoWrite)->EntryPrio(kPrioFieldAddLit);
    m_blend.SetFactor(m_opacity);
    m_blend.EntryPrio(kPrioFieldAddLit);
    m_node.EntryPrio(kPrioFieldAddLit);
    EnterPriorityState(kPrioFieldAddLit);
}
