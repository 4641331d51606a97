/*
 * Searches the recorded call log and turns its entries into text. Record appends calls to the log
 * as they are handed to it, and the queries here scan it from oldest to newest without changing
 * it, returning copies or counts. On an empty log they return an empty list or zero.
 */
#include "Platform/Gfx/PlatRecordingDevice.h"

#include <cstdio>

namespace plat {

std::vector<DeviceCall> RecordingDevice::CallsOf(Op op) const {
    std::vector<DeviceCall> out;
    for (const DeviceCall& c : m_calls)
        if (c.op == op) out.push_back(c);
    return out;
}

// Makes the same test as CallsOf without copying entries; each comparison adds 0 or 1.
size_t RecordingDevice::Count(Op op) const {
    size_t n = 0;
    for (const DeviceCall& c : m_calls)
        n += c.op == op;
    return n;
}

// Setting the same value twice can show up twice, since StateDevice notes the call before it finds
// the value already in place.
std::vector<uint32_t> RecordingDevice::RenderStateValues(uint32_t state) const {
    std::vector<uint32_t> out;
    for (const DeviceCall& c : m_calls)
        if (c.op == Op::SetRenderState && c.a == state) out.push_back(c.b);
    return out;
}

// Both tables are indexed by the numeric value of Op, so a new operation needs an entry in each at
// the matching position.
std::string RecordingDevice::Text(const DeviceCall& c) {
    static const char* const names[] = {"TestCooperativeLevel",
                                        "Reset",
                                        "Clear",
                                        "BeginScene",
                                        "EndScene",
                                        "Present",
                                        "SetTransform",
                                        "GetTransform",
                                        "SetRenderState",
                                        "GetRenderState",
                                        "SetTextureStageState",
                                        "GetTextureStageState",
                                        "SetLight",
                                        "GetLight",
                                        "LightEnable",
                                        "SetMaterial",
                                        "GetMaterial",
                                        "SetViewport",
                                        "GetViewport",
                                        "SetTexture",
                                        "GetTexture",
                                        "CreateTexture",
                                        "CreateVertexBuffer",
                                        "CreateIndexBuffer",
                                        "SetStreamSource",
                                        "SetIndices",
                                        "SetVertexShader",
                                        "DrawPrimitive",
                                        "DrawIndexedPrimitive"};
    // How many integer arguments each call shows.
    static const int argc[] = {0, 2, 4, 0, 0, 0, 1, 1, 2, 1, 3, 2, 1, 1, 2,
                               0, 0, 4, 0, 1, 1, 5, 4, 4, 2, 1, 1, 3, 5};
    size_t i = static_cast<size_t>(c.op);
    std::string s = names[i];
    s += '(';
    // Just these five integers can be printed: Clear shows its count, flags, color and stencil but
    // not z, and pointers, matrices, lights and materials are left out.
    const uint32_t args[] = {c.a, c.b, c.c, c.d, c.e};
    // The longest piece is a comma, a space and 4294967295: 12 characters plus the terminator.
    char buf[16];
    for (int k = 0; k < argc[i]; ++k) {
        std::snprintf(buf, sizeof buf, k ? ", %u" : "%u", args[k]);
        s += buf;
    }
    s += ')';
    return s;
}

} // namespace plat
