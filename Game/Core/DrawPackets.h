#pragma once
// The engine's static render-state packets under the names the game's drawing uses.
#include "Vrek/Graphic/SGpObj_State.h"

#include <cstdint>

// The packet of a blend mode, factor 0.5.
inline SGpObj_Blend* GetBlendPacket(GpBlendMode mode) {
    return &GpBlendPackets[mode];
}
// The packet of a depth mode.
inline SGpObj_Depth* GetZModePacket(GpDepthMode mode) {
    return &GpDepthPackets[mode];
}
// 0 does nothing, 1 clears the depth buffer where it is drawn.
inline SGpObj_Clear* GetClearPacket(int32_t k) {
    return &GpClearPackets[k];
}
// Opacity test with compare function k (0 off) and the engine's reference.
inline SGpObj_AlphaTest* GetOpacityTestPacket(int32_t k) {
    return &GpAlphaTestPackets[k];
}
// Enters the packet in a slot of the priority's render-state set at that priority, so what
// follows in its bucket draws with the priority's usual state.
void EnterDrawStatePacket(int32_t priority, GpStateSlot slot);
// World transform of matrix preset i; 1 is the identity.
inline SGpObj_World* GetTransformPacket(int32_t i) {
    return &GpWorldPresetPackets[i];
}
