/*
 * Collects quads into one growing vertex buffer per texture and draws each buffer in a single
 * call. A frame runs BeginFrame, then NextQuad and WriteSpriteQuad for each quad, then DrawAll.
 * Groups and their buffers are kept between frames, so only the draw counts restart.
 */
#include "Game/Toolkit/SpriteQuadGroups.h"

#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SMatrix.h"

#include <new>

void SpriteQuadGroups::BeginFrame() {
    for (SpriteTexGroup& g : m_groups) {
        g.quads->SetDrawCount(0);
        g.quads->SetVertex(0);
    }
    m_hint = 0;
}

SGpObj_PrimDTQuadV* SpriteQuadGroups::NextQuad(SRsc_Image* image, uint32_t index) {
    // Runs of requests on one texture find their group at once: the search starts at the
    // group found last.
    SpriteTexGroup* group = nullptr;
    const size_t n = m_groups.size();
    for (size_t k = 0; k < n && !group; ++k) {
        // Wraps around so every group is tried once: hint 2 of 3 groups visits 2, 0, 1. With no
        // groups the loop never runs, so there is no modulo by zero.
        const size_t i = (m_hint + k) % n;
        if (m_groups[i].image == image && m_groups[i].index == index) {
            group = &m_groups[i];
            m_hint = i;
        }
    }
    if (!group) {
        SGpObj_PrimDTQuadV* quads = new (std::nothrow) SGpObj_PrimDTQuadV;
        if (!quads) return nullptr;
        m_groups.push_back({image, index, quads});
        group = &m_groups.back();
        // A failed first allocation leaves the group empty; growing below tries again.
        quads->Alloc(kFirstQuads);
        quads->SetDrawCount(0);
    }
    SGpObj_PrimDTQuadV* quads = group->quads;
    const int32_t used = quads->GetDrawCount();
    const int32_t capacity = quads->GetPrimCapacity();
    if (used < capacity) {
        quads->SetDrawCount(used + 1);
        quads->SetCursor(used, 0);
        return quads;
    }
    // Doubling keeps the quads written so far; an empty group starts at the first size.
    if (quads->Alloc(capacity > 0 ? 2 * capacity : kFirstQuads) < 0) return nullptr;
    // The buffer was full, so the new quad's index is the old capacity: a full buffer of 32 puts
    // it at index 32 and draws 33.
    quads->SetDrawCount(capacity + 1);
    quads->SetCursor(capacity, 0);
    return quads;
}

void SpriteQuadGroups::DrawAll(bool skipEmpty) {
    for (SpriteTexGroup& g : m_groups) {
        if (skipEmpty && g.quads->GetDrawCount() <= 0) continue;
        GpSetTexture(g.image, g.index);
        g.quads->Draw();
    }
}

void SpriteQuadGroups::Clear() {
    // The groups hold plain owning pointers, so the buffers must be deleted before the vector is
    // emptied.
    for (SpriteTexGroup& g : m_groups)
        delete g.quads;
    m_groups.clear();
    m_hint = 0;
}

void WriteSpriteQuad(SGpObj_PrimDTQuadV* quads, float px, float py, float lx, float ly, float w,
                     float h, float angle, const SVec2 uv[4], const SVec4* colour) {
    // Corners run top-left, top-right, bottom-left, bottom-right, the order in which uv is read.
    const float xs[4] = {lx, lx + w, lx, lx + w};
    const float ys[4] = {ly, ly, ly + h, ly + h};
    SMatrix m;
    if (angle != 0.0f) {
        m = SMatrix::FromPreset(1);
        m.RotateZ(angle);
    }
    for (int32_t i = 0; i < 4; ++i) {
        if (angle == 0.0f) {
            quads->SetPosition(px + xs[i], py + ys[i], 0.0f);
        } else {
            const SVec4 local(xs[i], ys[i], 0.0f, 1.0f);
            SVec4 out;
            VecTransformPoint(&out, &local, &m);
            // The corner is rotated about the local origin first and moved to (px, py) after,
            // which makes that point the pivot.
            quads->SetPosition(px + out.x, py + out.y, out.z);
        }
        quads->SetTexCoord(uv[i].x, uv[i].y);
        quads->SetColorV(colour);
        quads->NextVertex();
    }
}
