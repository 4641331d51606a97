#pragma once
// What the two batched sprite renderers share: quads kept in one textured-quad primitive
// per (image, texture index), rebuilt from the live requests at every draw and drawn with
// one texture selection and one draw call per group. Groups live as long as their
// renderer (or until ClearGroups); their primitives only grow: 32 quads first, doubled
// when full.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>
#include <vector>

class SRsc_Image;

struct SpriteTexGroup {
    SRsc_Image* image;
    uint32_t index;
    SGpObj_PrimDTQuadV* quads; // owned
};

class SpriteQuadGroups {
public:
    static constexpr int32_t kFirstQuads = 32;

    SpriteQuadGroups() = default;
    SpriteQuadGroups(const SpriteQuadGroups&) = delete;
    SpriteQuadGroups& operator=(const SpriteQuadGroups&) = delete;
    ~SpriteQuadGroups() { Clear(); }

    // Every group empty, the search hint at the first group.
    void BeginFrame();
    // The group's primitive with its cursor on a new quad for the key, the group made
    // when the key is new; null when the quad does not fit (the group cannot grow).
    SGpObj_PrimDTQuadV* NextQuad(SRsc_Image* image, uint32_t index);
    // Selects each group's texture and draws its quads, in group order; skipEmpty leaves
    // out the groups without quads.
    void DrawAll(bool skipEmpty);
    // Deletes every group's primitive and empties the vector.
    void Clear();

    const std::vector<SpriteTexGroup>& Groups() const { return m_groups; }

private:
    std::vector<SpriteTexGroup> m_groups;
    size_t m_hint = 0;
};

// Writes one quad's four vertices (top-left, top-right, bottom-left, bottom-right) for a
// local rectangle (lx, ly, w, h) about the pivot (px, py), turned by angle turns about Z
// (exactly 0: unturned, z 0), with the given corner coordinates and one colour.
void WriteSpriteQuad(SGpObj_PrimDTQuadV* quads, float px, float py, float lx, float ly, float w,
                     float h, float angle, const SVec2 uv[4], const SVec4* colour);
