/*
 * Packets that carry device state through a draw list: the setters only store values, and Draw
 * hands them to the GpSet functions. Light and fog packets also keep a flag for each part, so
 * parts never set leave the current state alone. A state set draws the packets in its slots as
 * one, and the arrays at the end are ready-made packets that a static constructor fills at program
 * start.
 */
#include "Vrek/Graphic/SGpObj_State.h"

void SGpObj_Cull::Draw() {
    GpSetCullMode(m_mode);
}
void SGpObj_Projection::Draw() {
    GpSetProjection(&m_params);
}
void SGpObj_Viewport::Draw() {
    GpSetViewport(&m_rect);
}
void SGpObj_ClipRange::Draw() {
    GpSetClipRange(&m_range);
}
void SGpObj_View::Draw() {
    GpSetView(GetMatrix());
}
void SGpObj_World::Draw() {
    GpSetWorld(GetMatrix());
}

// The flag is separate from the mask because a mask of 0 is a real request, to be told apart from
// one never set.
void SGpObj_Light::SetEnables(BitSet32 mask) {
    m_mask = mask;
    m_maskChanged = 1;
}

void SGpObj_Light::SetDirection(int32_t i, float x, float y, float z) {
    if (!GpLightIndexValid(i)) return;
    m_directions[i].x = x;
    m_directions[i].y = y;
    m_directions[i].z = z;
    // Normalised in place, so the stored direction differs from the arguments unless they already
    // had unit length.
    Vec3NormalizeF(m_directions[i].Data(), m_directions[i].Data());
    m_directionSet |= 1u << i;
}

void SGpObj_Light::SetDirectionV(int32_t i, const SVec4* v) {
    if (!GpLightIndexValid(i)) return;
    // Copies the fourth component as well, which SetDirection does not assign; the call then
    // normalises the direction and sets its flag.
    m_directions[i] = *v;
    SetDirection(i, v->x, v->y, v->z);
}

// Leaves the fourth component as it was, whereas SetColorV replaces all four.
void SGpObj_Light::SetColor(int32_t i, float r, float g, float b) {
    if (!GpLightIndexValid(i)) return;
    m_colors[i].x = r;
    m_colors[i].y = g;
    m_colors[i].z = b;
    m_colorSet |= 1u << i;
}

void SGpObj_Light::SetColorV(int32_t i, const SVec4* c) {
    if (!GpLightIndexValid(i)) return;
    m_colors[i] = *c;
    m_colorSet |= 1u << i;
}

// Bit i of each set mask stands for light i. Drawing does not clear the flags, so the packet
// applies the same parts every time it is drawn.
void SGpObj_Light::Draw() {
    if (m_maskChanged) GpSetLightEnables(m_mask);
    for (int32_t i = 0; i < kGpLights; ++i) {
        if (m_directionSet & (1u << i)) GpSetLightDirection(i, &m_directions[i]);
        if (m_colorSet & (1u << i)) GpSetLightColor(i, &m_colors[i]);
    }
}

void SGpColorPacket::SetColor(float r, float g, float b) {
    m_color.x = r;
    m_color.y = g;
    m_color.z = b;
}

void SGpObj_Ambient::Draw() {
    GpSetAmbient(&m_color);
}

// The flag lets a packet switch fog off: enable 0 with the flag set is applied, while an untouched
// packet leaves fog as it is.
void SGpObj_Fog::SetEnable(uint8_t enable) {
    m_enable = enable;
    m_enableSet = 1;
}

void SGpObj_Fog::SetColor(float r, float g, float b) {
    m_color.x = r;
    m_color.y = g;
    m_color.z = b;
    m_colorSet = 1;
}

void SGpObj_Fog::SetRange(float start, float end) {
    m_range = {start, end};
    m_rangeSet = 1;
}

void SGpObj_Fog::Draw() {
    if (m_enableSet) GpSetFogEnable(m_enable);
    if (m_colorSet) GpSetFogColor(&m_color);
    if (m_rangeSet) GpSetFogRange(&m_range);
}

void SGpObj_Depth::Draw() {
    GpSetDepthMode(mode);
}
void SGpObj_Blend::Draw() {
    GpSetBlendMode(m_mode, m_factor);
}

// A negative function or reference means keep the current one, looked up at draw time. A reference
// of 0 is a real value and is applied.
void SGpObj_AlphaTest::Draw() {
    const int32_t function = m_function < 0 ? GpGetAlphaFunction() : m_function;
    const float reference = m_reference < 0.0f ? GpGetAlphaReference() : m_reference;
    GpSetAlphaTest(function, reference);
}

void SGpObj_Clear::Draw() {
    GpSetClearMode(mode);
}

void SGpTexFactor::Draw() {
    GpSetTextureFactor(&m_color);
}

// Only the pointer is stored and nothing here deletes it, so a packet must outlive its stay in the
// slot. Null empties the slot; an index out of range is ignored.
void SGpObj_StateSet::SetPacket(int32_t i, SGpObj* packet) {
    if (i >= 0 && i < kSlots) m_packets[i] = packet;
}

SGpObj* SGpObj_StateSet::GetPacket(int32_t i) {
    return i >= 0 && i < kSlots ? m_packets[i] : nullptr;
}

// Draws in slot order, so where two packets set the same state the one in the higher slot wins.
void SGpObj_StateSet::Draw() {
    for (SGpObj* p : m_packets)
        if (p) p->Draw();
}

// Shared packets indexed by the value they apply: GpBlendPackets[3] sets blend mode 3. The sizes
// must match the loops in StaticPackets.
SGpObj_AlphaTest GpAlphaTestPackets[7];
SGpObj_Blend GpBlendPackets[8];
SGpObj_World GpWorldPresetPackets[7];
SGpObj_Clear GpClearPackets[2];
SGpObj_Depth GpDepthPackets[7];

namespace {
// The arrays only need values that are constants or constant tables, so building them
// here does not depend on the order other files start in.
struct StaticPackets {
    // g_staticPackets is defined below the arrays because objects in one source file are
    // constructed in order of definition; placed above them, it would fill packets whose own
    // constructors had yet to run.
    StaticPackets() {
        for (int32_t i = 0; i < 7; ++i) {
            GpAlphaTestPackets[i].SetFunction(i);
            // Negative, so these packets change only the comparison function and keep the
            // reference in force when they are drawn.
            GpAlphaTestPackets[i].SetReference(-1.0f);
            GpWorldPresetPackets[i].SetMatrix(MatrixPreset(i).Data());
            GpDepthPackets[i].mode = uint32_t(i);
        }
        for (int32_t i = 0; i < 8; ++i) {
            GpBlendPackets[i].SetMode(uint32_t(i));
            // All eight modes start with the same factor; changing it on one of these packets
            // affects every list that uses that packet.
            GpBlendPackets[i].SetFactor(0.5f);
        }
        for (int32_t i = 0; i < 2; ++i)
            GpClearPackets[i].mode = uint32_t(i);
    }
} g_staticPackets;
} // namespace
