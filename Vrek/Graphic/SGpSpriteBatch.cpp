/*
 * Draws a list of sprite requests as textured quads, gathered into one primitive per texture. Draw
 * empties the groups, walks the requests, finds or makes the group for each cell's texture, makes
 * room and writes four vertices, then selects each texture and draws its quads. Sprites sharing a
 * texture keep their list order, but between textures the order in which the groups were first
 * made decides. Groups and their buffers stay for the next Draw.
 */
#include "Vrek/Graphic/SGpSpriteBatch.h"

#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

#include <algorithm>
#include <type_traits>

void GpSpriteCorners(const float* pos, float c, float s, bool rotated, const SVec2& scale,
                     const SGpCell& cell, bool billboard, SVec3 out[4]) {
    // The cell's offset is the point that lands on pos and that rotation turns about. Size 32 x
    // 16, offset 16 x 8 and scale 2 give x from -32 to 32 and y from -16 to 16.
    const float a = cell.offset.x * scale.x, b = cell.offset.y * scale.y;
    const float w = cell.size.x * scale.x, h = cell.size.y * scale.y;
    const float ox[4] = {-a, w - a, -a, w - a};
    const float oy[4] = {-b, -b, h - b, h - b};
    SVec3 axisX(1.0f, 0.0f, 0.0f), axisY(0.0f, 1.0f, 0.0f);
    if (billboard) {
        const SMatrix* inv = GpGetWorldViewInverse();
        // The first two rows of the inverse are the camera's x and y axes in the sprite's space.
        // They are read while drawing, so the world and view matrices must be set before the batch
        // draws.
        axisX = SVec3(inv->m[0][0], inv->m[0][1], inv->m[0][2]).MulScalar(-1.0f);
        axisY = SVec3(inv->m[1][0], inv->m[1][1], inv->m[1][2]).MulScalar(-1.0f);
    }
    for (int i = 0; i < 4; ++i) {
        float x = ox[i], y = oy[i];
        if (rotated) {
            const float rx = x * c - y * s;
            const float ry = x * s + y * c;
            x = rx, y = ry;
        }
        if (billboard)
            out[i] = SVec3(pos[0] + x * axisX.x + y * axisY.x, pos[1] + x * axisX.y + y * axisY.y,
                           pos[2] + x * axisX.z + y * axisY.z);
        else
            out[i] = SVec3(pos[0] + x, pos[1] + y, pos[2]);
    }
}

template <class Req, class Quad> ObjPool<Req>& SGpSpriteBatchOf<Req, Quad>::RequestPool() {
    if constexpr (std::is_same_v<Req, PrimEntryA>)
        return PrimPoolA();
    else
        return PrimPoolB();
}

template <class Req, class Quad> Req* SGpSpriteBatchOf<Req, Quad>::AddRequest() {
    return m_requests.Take();
}

template <class Req, class Quad> Req* SGpSpriteBatchOf<Req, Quad>::AddRequestFront() {
    return m_requests.TakeFront();
}

template <class Req, class Quad>
typename SGpSpriteBatchOf<Req, Quad>::Group*
SGpSpriteBatchOf<Req, Quad>::FindGroup(const SGpTexRef& ref) {
    const size_t n = m_groups.size();
    for (size_t k = 0; k < n; ++k) {
        // The search starts at the last match, so runs of one texture hit at once, and wraps
        // round: with four groups and a last match of 2 it tries 2, 3, 0, 1.
        const size_t i = (m_lastGroup + k) % n;
        if (m_groups[i].texture == ref) {
            m_lastGroup = i;
            return &m_groups[i];
        }
    }
    Group g{ref, std::unique_ptr<Quad>(new (std::nothrow) Quad)};
    if (!g.prim) return nullptr;
    // A first allocation that fails leaves an empty group: it takes no quads and draws
    // nothing, and the next request tries to allocate again.
    g.prim->Alloc(kFirstCapacity);
    g.prim->SetDrawCount(0);
    try {
        m_groups.push_back(std::move(g));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Valid only until the next group is added, which may move the vector's elements.
    return &m_groups.back();
}

// Makes room for one more quad and places the cursor on it.
template <class Req, class Quad> bool SGpSpriteBatchOf<Req, Quad>::Place(Group& g) {
    Quad* p = g.prim.get();
    const int32_t count = p->GetDrawCount();
    if (count < p->GetPrimCapacity()) {
        // The cursor needs no move here: Draw set it to the start, and each written quad leaves it
        // at the next one.
        p->SetDrawCount(count + 1);
        return true;
    }
    const int32_t n = p->GetPrimCapacity();
    // Doubling keeps the quads written so far; an empty group starts at the first size.
    if (p->Alloc(std::max(2 * n, kFirstCapacity)) < 0) {
        // Count and cursor go back to where they were, so the quads already placed still draw and
        // only this sprite is dropped.
        p->SetDrawCount(count);
        p->SetCursor(count, 0);
        return false;
    }
    p->SetDrawCount(n + 1);
    p->SetCursor(n, 0);
    return true;
}

template <class Req, class Quad> void SGpSpriteBatchOf<Req, Quad>::Write(Quad* p, const Req& e) {
    float c = 1.0f, s = 0.0f;
    bool rotated;
    if constexpr (std::is_same_v<Req, PrimEntryA>) {
        rotated = e.rotation != 0.0f;
        if (rotated) c = CosTurn(e.rotation), s = SinTurn(e.rotation);
    } else {
        rotated = e.rotation != 0;
        // The angle is in 16.16 turns, so 16384 is a quarter turn.
        if (rotated) c = CosFixedTurn(e.rotation), s = SinFixedTurn(e.rotation);
    }
    SVec3 corners[4];
    GpSpriteCorners(e.posPtr, c, s, rotated, e.scale, *e.cell, e.billboard != 0, corners);
    for (int i = 0; i < 4; ++i) {
        p->SetPositionV(&corners[i]);
        p->SetTexCoordV(&e.cell->uv[i]);
        if constexpr (std::is_same_v<Req, PrimEntryA>) {
            // One colour given before the first vertex serves the whole quad; the other record
            // type sets one per corner.
            if (i == 0) p->SetColorV(&e.colour);
        } else {
            p->SetColorV(&e.colours[i]);
        }
        p->NextVertex();
    }
}

template <class Req, class Quad> void SGpSpriteBatchOf<Req, Quad>::Draw() {
    // A device that neither draws nor records never reads the quads' vertices: they are
    // counted, not written.
    const plat::Device* device = GpGetDevice();
    const bool write = !(device && device->DrawsNothing());
    for (Group& g : m_groups) {
        g.prim->SetDrawCount(0);
        g.prim->SetVertex(0);
    }
    // Requests stay linked after drawing, so a sprite appears in every Draw until its owner
    // deletes the record.
    for (SNode* n = m_requests.Head(); n; n = n->GetNext()) {
        const Req& e = *static_cast<Req*>(n);
        if (!e.cell) continue;
        Group* g = FindGroup(e.cell->texture);
        if (!g || !Place(*g)) continue;
        if (write) Write(g->prim.get(), e);
    }
    for (Group& g : m_groups) {
        if (g.prim->GetDrawCount() <= 0) continue;
        // A cell whose image is missing or not loaded yet has no texture to select:
        // drawing would show whatever texture was selected before.
        if (!g.texture.GetTexture()) continue;
        GpSetTexture(g.texture.GetImage(), g.texture.index);
        g.prim->Draw();
    }
}

// The template bodies are in this source file, so any further pairing of record and quad class
// needs its own instantiation here.
template class SGpSpriteBatchOf<PrimEntryA, SGpObj_PrimDTQuad>;
template class SGpSpriteBatchOf<PrimEntryB, SGpObj_PrimDTQuadV>;
