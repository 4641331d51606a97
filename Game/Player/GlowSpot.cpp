/*
 * Build writes the disc's vertices, and Draw moves and sizes them through the world matrix alone,
 * so neither needs a rebuild.
 */
#include "Game/Player/GlowSpot.h"

#include "Game/Core/DrawPackets.h"
#include "Vrek/Graphic/SGpShape.h"

void GlowSpot::Build(const SVec4& centre) {
    const SVec4 rim(0.0f, 0.0f, 0.0f, 0.0f);
    SGpShape(&m_disc.GetPrim()).BuildRing(0.0f, 50.0f, 0.0f, 0.0f, &centre, &rim, 10);
}

void GlowSpot::Draw(int32_t priority, const SVec4& at, float scale) {
    m_world.GetMatrix()
        ->LoadPreset(1)
        .PreScale(scale, scale, scale)
        .SetTranslation(at.x, at.y, at.z);
    m_world.EntryPrio(priority);
    m_disc.EntryPrio(priority);
    // Without this, later entries at the same priority would inherit the disc's transform.
    GetTransformPacket(1)->EntryPrio(priority);
}
