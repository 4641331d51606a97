/*
 * Turns in-memory map records into little-endian byte vectors, one function per format. Counts
 * come from the vectors' sizes and precede their records, so they cannot disagree with what
 * follows. Camera keys and placements share AppendPose, and the geometry writer builds its three
 * sections on AppendSection.
 */
#include "tools/datakit/lib/MapWriters.h"

#include "Game/Stage/TnlRsc.h"
#include "Platform/PlatBytes.h"

#include <cstring>

namespace {

using plat::AppendLe32;

void AppendF32(std::vector<uint8_t>& out, float f) {
    // Copies the float's bits unchanged; a plain conversion would round 0.5 to 0.
    uint32_t u;
    std::memcpy(&u, &f, 4);
    AppendLe32(out, u);
}

void AppendPose(std::vector<uint8_t>& out, const CamKey& k) {
    for (float f : {k.x, k.y, k.z, k.qx, k.qy, k.qz, k.qw})
        AppendF32(out, f);
}

// Appends a zeroed section header with the count at its byte 12; the caller adds the entries.
void AppendSection(std::vector<uint8_t>& out, int32_t count) {
    const size_t at = out.size();
    out.resize(at + TnlRsc::kSectionHeader, 0);
    plat::StoreLe32(out.data() + at + 12, uint32_t(count));
}

} // namespace

std::vector<uint8_t> WriteCamFile(const std::vector<CamEvent>& events,
                                  const std::vector<CamKey>& keys) {
    std::vector<uint8_t> out;
    // The first word tells the two forms apart: 0 means an event list follows, anything else is
    // the key count. Two keys alone take 4 + 2 x 28 = 60 bytes. With nothing at all, the short
    // form would be a lone 0, which reads as the long form's mark, so three zero words are
    // written.
    if (!events.empty() || keys.empty()) {
        AppendLe32(out, 0);
        AppendLe32(out, uint32_t(events.size()));
        for (const CamEvent& e : events) {
            AppendLe32(out, e.word0);
            AppendLe32(out, e.word1);
        }
    }
    AppendLe32(out, uint32_t(keys.size()));
    for (const CamKey& k : keys)
        AppendPose(out, k);
    return out;
}

std::vector<uint8_t> WriteOvlFile(const std::vector<ObjEvent>& events) {
    std::vector<uint8_t> out;
    AppendLe32(out, uint32_t(events.size()));
    AppendLe32(out, 0);
    // Events vary in length: one with three indices takes 8 + 12 = 20 bytes, so they can only be
    // walked in order.
    for (const ObjEvent& e : events) {
        AppendLe32(out, uint32_t(e.frame));
        AppendLe32(out, uint32_t(e.indices.size()));
        for (uint32_t i : e.indices)
            AppendLe32(out, i);
    }
    return out;
}

std::vector<uint8_t> WriteOplFile(const std::vector<CamKey>& placements, uint32_t secondWord) {
    std::vector<uint8_t> out;
    AppendLe32(out, uint32_t(placements.size()));
    AppendLe32(out, secondWord);
    for (const CamKey& p : placements)
        AppendPose(out, p);
    return out;
}

std::vector<uint8_t> WritePosFile(const std::vector<PosRecord>& records) {
    std::vector<uint8_t> out;
    AppendLe32(out, uint32_t(records.size()));
    for (const PosRecord& r : records)
        for (uint32_t w : r.words)
            AppendLe32(out, w);
    return out;
}

std::vector<uint8_t> WriteTnlFile(int32_t textures, int32_t materials,
                                  const std::vector<TnlFileNode>& nodes) {
    std::vector<uint8_t> out(TnlRsc::kFileHeader, 0);
    AppendSection(out, textures);
    // The entries are zeros of the right size, which keeps the next section at its proper place. A
    // negative count adds none.
    out.resize(out.size() + size_t(textures > 0 ? textures : 0) * TnlRsc::kTextureEntry, 0);
    AppendSection(out, materials);
    out.resize(out.size() + size_t(materials > 0 ? materials : 0) * TnlRsc::kMaterialEntry, 0);
    AppendSection(out, int32_t(nodes.size()));
    for (const TnlFileNode& n : nodes) {
        AppendLe32(out, uint32_t(n.groups.size()));
        for (const TnlFileGroup& g : n.groups) {
            AppendLe32(out, uint32_t(g.texture));
            AppendLe32(out, 0);
            AppendLe32(out, uint32_t(g.vertices.size()));
            // Eight floats, 32 bytes a vertex, in the order position, colour, texture coordinates.
            for (const TnlFileVertex& v : g.vertices)
                for (float f : {v.x, v.y, v.z, v.r, v.g, v.b, v.u, v.v})
                    AppendF32(out, f);
        }
    }
    return out;
}
