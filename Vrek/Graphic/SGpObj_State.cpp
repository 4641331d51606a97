#include "Vrek/Graphic/SGpObj_State.h"

void SGpObj_Cull::Draw() {
    GpSetCullMode(mode_);
}
void SGpObj_Projection::Draw() {
    GpSetProjection(&params_);
}
void SGpObj_Viewport::Draw() {
    GpSetViewport(&rect_);
}
void SGpObj_ClipRange::Draw() {
    GpSetClipRange(&range_);
}
void SGpObj_View::Draw() {
    GpSetView(GetMatrix());
}
void SGpObj_World::Draw() {
    GpSetWorld(GetMatrix());
}

void SGpObj_Light::SetEnables(BitSet32 mask) {
    mask_ = mask;
    maskChanged_ = 1;
}

void SGpObj_Light::SetDirection(int32_t i, float x, float y, float z) {
    if (!GpLightIndexValid(i)) return;
    directions_[i].x = x;
    directions_[i].y = y;
    directions_[i].z = z;
    Vec3NormalizeF(directions_[i].Data(), directions_[i].Data());
    directionSet_ |= 1u << i;
}

void SGpObj_Light::SetDirectionV(int32_t i, const SVec4* v) {
    if (!GpLightIndexValid(i)) return;
    directions_[i] = *v;
    SetDirection(i, v->x, v->y, v->z);
}

void SGpObj_Light::SetColor(int32_t i, float r, float g, float b) {
    if (!GpLightIndexValid(i)) return;
    colors_[i].x = r;
    colors_[i].y = g;
    colors_[i].z = b;
    colorSet_ |= 1u << i;
}

void SGpObj_Light::SetColorV(int32_t i, const SVec4* c) {
    if (!GpLightIndexValid(i)) return;
    colors_[i] = *c;
    colorSet_ |= 1u << i;
}

void SGpObj_Light::Draw() {
    if (maskChanged_) GpSetLightEnables(mask_);
    for (int32_t i = 0; i < kGpLights; ++i) {
        if (directionSet_ & (1u << i)) GpSetLightDirection(i, &directions_[i]);
        if (colorSet_ & (1u << i)) GpSetLightColor(i, &colors_[i]);
    }
}

void SGpColorPacket::SetColor(float r, float g, float b) {
    color_.x = r;
    color_.y = g;
    color_.z = b;
}

void SGpObj_Ambient::Draw() {
    GpSetAmbient(&color_);
}

void SGpObj_Fog::SetEnable(uint8_t enable) {
    enable_ = enable;
    enableSet_ = 1;
}

void SGpObj_Fog::SetColor(float r, float g, float b) {
    color_.x = r;
    color_.y = g;
    color_.z = b;
    colorSet_ = 1;
}

void SGpObj_Fog::SetRange(float start, float end) {
    range_ = {start, end};
    rangeSet_ = 1;
}

void SGpObj_Fog::Draw() {
    if (enableSet_) GpSetFogEnable(enable_);
    if (colorSet_) GpSetFogColor(&color_);
    if (rangeSet_) GpSetFogRange(&range_);
}

void SGpObj_Depth::Draw() {
    GpSetDepthMode(mode);
}
void SGpObj_Blend::Draw() {
    GpSetBlendMode(mode_, factor_);
}

void SGpObj_AlphaTest::Draw() {
    const int32_t function = function_ < 0 ? GpGetAlphaFunction() : function_;
    const float reference = reference_ < 0.0f ? GpGetAlphaReference() : reference_;
    GpSetAlphaTest(function, reference);
}

void SGpObj_Clear::Draw() {
    GpSetClearMode(mode);
}

void SGpTexFactor::Draw() {
    GpSetTextureFactor(&color_);
}

void SGpObj_StateSet::SetPacket(int32_t i, SGpObj* packet) {
    if (i >= 0 && i < kSlots) packets_[i] = packet;
}

SGpObj* SGpObj_StateSet::GetPacket(int32_t i) {
    return i >= 0 && i < kSlots ? packets_[i] : nullptr;
}

void SGpObj_StateSet::Draw() {
    for (SGpObj* p : packets_)
        if (p) p->Draw();
}

SGpObj_AlphaTest GpAlphaTestPackets[7];
SGpObj_Blend GpBlendPackets[8];
SGpObj_World GpWorldPresetPackets[7];
SGpObj_Clear GpClearPackets[2];
SGpObj_Depth GpDepthPackets[7];

namespace {
// The arrays only need values that are constants or constant tables, so building them
// here does not depend on the order other files start in.
struct StaticPackets {
    StaticPackets() {
        for (int32_t i = 0; i < 7; ++i) {
            GpAlphaTestPackets[i].SetFunction(i);
            GpAlphaTestPackets[i].SetReference(-1.0f);
            GpWorldPresetPackets[i].SetMatrix(MatrixPreset(i).Data());
            GpDepthPackets[i].mode = uint32_t(i);
        }
        for (int32_t i = 0; i < 8; ++i) {
            GpBlendPackets[i].SetMode(uint32_t(i));
            GpBlendPackets[i].SetFactor(0.5f);
        }
        for (int32_t i = 0; i < 2; ++i)
            GpClearPackets[i].mode = uint32_t(i);
    }
} g_staticPackets;
} // namespace
