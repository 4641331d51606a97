#pragma once
// The engine's static render-state packets under the names the game's drawing uses.
#include "Vrek/Graphic/SGpObj_State.h"

#include <cstdint>

// Blend mode i (0 none, 1 translucent, 2 additive, ...), factor 0.5.
inline SGpObj_Blend* GetBlendPacket(int32_t i) {
    return &GpBlendPackets[i];
}
// Depth mode i: bits 0-1 the test (1 less-or-equal, 2 less, otherwise always), bit 2 no
// depth writes.
inline SGpObj_Depth* GetZModePacket(int32_t i) {
    return &GpDepthPackets[i];
}
// 0 does nothing, 1 clears the depth buffer where it is drawn.
inline SGpObj_Clear* GetClearPacket(int32_t k) {
    return &GpClearPackets[k];
}
// Opacity test with compare function k (0 off) and the engine's reference.
inline SGpObj_AlphaTest* GetOpacityTestPacket(int32_t k) {
    return &GpAlphaTestPackets[k];
}
// The state-set slots a drawing re-enters to give a priority its own depth and blend back.
inline constexpr int32_t kDrawStateDepthSlot = 10, kDrawStateBlendSlot = 12;
// Enters the packet in a slot of the priority's render-state set at that priority, so what
// follows in its bucket draws with the priority's usual state.
void EnterDrawStatePacket(int32_t priority, int32_t slot);
// World transform of matrix preset i; 1 is the identity.
inline SGpObj_World* GetTransformPacket(int32_t i) {
    return &GpWorldPresetPackets[i];
}
