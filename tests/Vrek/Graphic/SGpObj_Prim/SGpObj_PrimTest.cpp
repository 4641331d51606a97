/*
 * Checks primitives from allocation to the device calls of their draw. Vertices are written at a
 * cursor and grouped into strips, either of a fixed size when allocated or one by one as each is
 * closed. Indexed primitives keep copies on the CPU that a draw uploads when they have changed,
 * while line primitives write to a vertex buffer that stays locked between draws. Probes read the
 * stored data, and the recording device shows the buffers created and the calls made.
 */
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimLine.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimND.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Platform/Gfx/RecordingDeviceProbe.h"
#include "tests/Vrek/Graphic/GpRecordingFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimFlatProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimLineProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimProbe.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using plat::Op;
using Indices = std::vector<uint16_t>;

using Prim = GpRecording;

std::vector<plat::DeviceCall> Draws(const plat::RecordingDevice& dev, Op op) {
    return dev.CallsOf(op);
}

// Writes count vertices at the cursor with x = first, first + 1, ...
template <class P> void WriteRun(P& p, int count, float first = 0.0f) {
    for (int i = 0; i < count; ++i) {
        p.SetPosition(first + float(i), 0.0f, 0.0f);
        p.NextVertex();
    }
}

// Channels are clamped to 0..1, scaled by 255 and rounded to nearest, then packed with alpha on
// top. So 0.5 becomes 127.5 and then 0x80, 0.5 / 255 rounds up to 1, 0.001 rounds down to 0, and
// an alpha of 2 or -1 ends at 0xFF or 0.
TEST(ColorToD3D, ClampsAndRounds) {
    struct Case {
        SVec4 c;
        uint32_t packed;
    } cases[] = {
        {{1.0f, 0.5f, 0.0f, 2.0f}, 0xFFFF8000u},
        {{0.2f, 0.2f, 0.2f, -1.0f}, 0x00333333u},
        {{0.0f, 0.0f, 1.0f, 1.0f}, 0xFF0000FFu},
        {{0.999f, 0.001f, 0.5f / 255.0f, 0.5f}, 0x80FF0001u},
        {{std::nanf(""), 1.0f, -std::nanf(""), 1.0f}, 0xFF00FF00u}, // NaN as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToD3D(&c.c), c.packed);
}

TEST_F(Prim, StripIndicesAndQuadAlloc) {
    SGpObj_PrimD strips;
    // A strip of n vertices becomes n - 2 separate triangles, so 3 strips of 4 need 12 vertices
    // and 18 indices. Triangle k takes vertices k, k + 1 and k + 2 without swapping for odd ones;
    // the winding alternates, which works because the draw turns culling off.
    ASSERT_EQ(strips.AllocStrips(3, 4), 0);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(strips).GetVertices().size(), 12u);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(strips).GetIndices(),
              (Indices{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7, 8, 9, 10, 9, 10, 11}));
    EXPECT_EQ(strips.GetPrimCount(), 3);
    EXPECT_EQ(strips.GetVertsPerPrim(), 4);

    SGpObj_PrimDTQuad quad;
    ASSERT_EQ(quad.Alloc(5), 0);
    EXPECT_EQ(quad.GetVertexCount(), 20);
    EXPECT_EQ(quad.GetDrawCount(), 5);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(quad).GetIndices().size(), 30u);
    // Moving the cursor also selects the primitive it falls in: 9 / 4 gives quad 2.
    quad.SetVertex(9);
    EXPECT_EQ(quad.GetCurPrim(), 2);

    // Loose reservation: 7 records, 15 index slots, none filled yet.
    SGpObj_PrimD loose;
    // Seven loose vertices could form one strip of 7 - 2 = 5 triangles, which is the most indices
    // they can need: 15.
    ASSERT_EQ(loose.Reserve(0, 7), 0);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(loose).GetVertices().size(), 7u);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(loose).GetIndices(), Indices(15, 0));
}

TEST_F(Prim, AllocFailuresTraceAndKeepCounters) {
    SGpObj_PrimD plain;
    // A count of primitives is not enough for this class, which has no fixed number of vertices
    // per primitive; the quads below accept it.
    EXPECT_EQ(plain.Alloc(2), -1);
    EXPECT_NE(std::string(DebugTraceBuffer()).find("primitive allocation error"),
              std::string::npos);
    SGpObj_PrimLine line;
    EXPECT_EQ(line.Alloc(2), -1);
    EXPECT_EQ(line.GetDrawCount(), 0);

    SGpObj_PrimDTQuad quad;
    ASSERT_EQ(quad.Alloc(3), 0);
    // The request is refused before anything is changed, so the three quads and their twelve
    // vertices remain usable.
    EXPECT_EQ(quad.AllocVertices(1), -1); // fewer than 2 vertices
    EXPECT_NE(std::string(DebugTraceBuffer()).find("vertex allocation error"), std::string::npos);
    EXPECT_EQ(quad.GetDrawCount(), 3);
    EXPECT_EQ(quad.GetVertexCount(), 12);

    // Without a device nothing can be reserved; a fresh object stays empty.
    GpSetDevice(nullptr);
    SGpObj_PrimDTQuad orphan;
    EXPECT_EQ(orphan.Alloc(32), -1);
    EXPECT_EQ(orphan.GetPrimCapacity(), 0);
    EXPECT_EQ(orphan.GetDrawCount(), 0);
    orphan.SetPosition(1, 2, 3); // no storage: writes nothing
    orphan.Draw();
}

TEST_F(Prim, LooseStripsAndCursor) {
    SGpObj_PrimD p;
    ASSERT_EQ(p.AllocVertices(10), 0);
    WriteRun(p, 4);
    p.ClosePrim();
    WriteRun(p, 6, 4.0f);
    p.ClosePrim();
    EXPECT_EQ(p.GetDrawCount(), 2);
    // There is one more start than there are closed strips. The last entry is where the next strip
    // begins, so strip i runs from start i up to start i + 1.
    EXPECT_EQ(SGpObj_PrimProbe(p).GetStripStarts(), (Indices{0, 4, 10}));
    EXPECT_EQ(p.GetFirstVertex(1), 4);
    p.SetVertex(4);
    EXPECT_EQ(p.GetCurPrim(), 1);
    // Vertex 3 is the last of strip 0 and vertex 4 the first of strip 1, so these two calls test
    // both sides of the boundary.
    p.SetVertex(3);
    EXPECT_EQ(p.GetCurPrim(), 0);

    // AllocStrips (0, k) is AllocVertices (k).
    SGpObj_PrimD q;
    ASSERT_EQ(q.AllocStrips(0, 10), 0);
    EXPECT_EQ(q.GetVertexCount(), 10);
    EXPECT_EQ(q.GetPrimCount(), 0);
    EXPECT_EQ(q.GetVertsPerPrim(), 0);
    EXPECT_EQ(SGpObj_PrimProbe(q).GetStripStarts(), (Indices{0}));
}

TEST_F(Prim, LooseStripsDrawTheirTriangles) {
    SGpObj_PrimD p;
    ASSERT_EQ(p.AllocVertices(9), 0);
    WriteRun(p, 4);
    p.ClosePrim();
    WriteRun(p, 5, 4.0f);
    p.ClosePrim();
    // Strips of 4 and 5 vertices give 2 + 3 = 5 triangles. None of them spans vertices 3 and 4,
    // where one strip ends and the next begins.
    const Indices expect{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7, 6, 7, 8};
    // One strip of nine would need 21 indices, but two strips fill just 15, so the comparison
    // stops there.
    EXPECT_EQ(Indices(SGpObj_PrimIndexedProbe(p).GetIndices().begin(),
                      SGpObj_PrimIndexedProbe(p).GetIndices().begin() + 15),
              expect);
    dev.ClearCalls();
    p.Draw();
    auto draws = Draws(dev, Op::DrawIndexedPrimitive);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].a, plat::D3DPT_TRIANGLELIST);
    EXPECT_EQ(draws[0].c, 9u); // vertices
    EXPECT_EQ(draws[0].e, 5u); // triangles
    // The upload put the indices and positions into the device buffers.
    Indices uploaded(15);
    // Fifteen 16-bit indices take 30 bytes.
    std::memcpy(uploaded.data(), SGpObj_PrimIndexedProbe(p).GetIndexBuffer()->Data(), 30);
    EXPECT_EQ(uploaded, expect);
    SGpVertexD v8;
    std::memcpy(&v8, SGpObj_PrimIndexedProbe(p).GetVertexBuffer()->Data() + 8 * 16, 16);
    EXPECT_EQ(v8.x, 8.0f);
    EXPECT_FALSE(SGpObj_PrimIndexedProbe(p).IsDirty());
}

// Asking for fewer strips keeps both device buffers and shrinks the CPU copy alone, from 32 to 8
// vertices. Going to 16 strips exceeds the first size and replaces them, which makes two vertex
// buffers created over three allocations.
TEST_F(Prim, BuffersOnlyGrow) {
    SGpObj_PrimDT p;
    ASSERT_EQ(p.AllocStrips(8, 4), 0);
    plat::VertexBuffer* vb = SGpObj_PrimIndexedProbe(p).GetVertexBuffer();
    plat::IndexBuffer* ib = SGpObj_PrimIndexedProbe(p).GetIndexBuffer();
    EXPECT_EQ(vb->Length(), 8u * 4 * 24);
    ASSERT_EQ(p.AllocStrips(2, 4), 0);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(p).GetVertexBuffer(), vb);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(p).GetIndexBuffer(), ib);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(p).GetVertices().size(), 8u);
    ASSERT_EQ(p.AllocStrips(16, 4), 0);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(p).GetVertexBuffer()->Length(), 16u * 4 * 24);
    // 16 strips x 2 triangles x 3 indices x 2 bytes = 192 bytes.
    EXPECT_EQ(SGpObj_PrimIndexedProbe(p).GetIndexBuffer()->Length(), 16u * 2 * 3 * 2);
    EXPECT_EQ(dev.Count(Op::CreateVertexBuffer), 2u);
    EXPECT_EQ(dev.CallsOf(Op::CreateVertexBuffer)[0].b, plat::D3DUSAGE_WRITEONLY);
    EXPECT_EQ(dev.CallsOf(Op::CreateVertexBuffer)[0].c, 0x142u);
    EXPECT_EQ(dev.CallsOf(Op::CreateIndexBuffer)[0].c, plat::D3DFMT_INDEX16);
}

TEST_F(Prim, FlatColouring) {
    // Quads: the four vertices of the cursor's quad.
    SGpObj_PrimDQuad q;
    ASSERT_EQ(q.Alloc(3), 0);
    // Vertex 6 lies in quad 1, so vertices 4 to 7 take the colour and the quads on either side
    // stay at 0.
    q.SetVertex(6);
    q.SetColor(1.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(SGpObj_PrimIndexedProbe(q).GetVertices()[i].colour,
                  i >= 4 && i < 8 ? 0xFFFF0000u : 0u)
            << i;

    // Loose flat: an open strip takes the colour when it closes; a closed one at once, and
    // the colour carries on to the next strip.
    SGpObj_PrimDFlat f;
    ASSERT_EQ(f.AllocVertices(8), 0);
    f.SetColor(0.0f, 1.0f, 0.0f, 1.0f);
    WriteRun(f, 3);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(f).GetVertices()[0].colour, 0u);
    f.ClosePrim();
    EXPECT_EQ(SGpObj_PrimIndexedProbe(f).GetVertices()[2].colour, 0xFF00FF00u);
    // The cursor goes back into the closed strip, so the new colour is written over its vertices
    // at once, including vertex 0, and also becomes the colour of the next strip.
    f.SetVertex(1);
    f.SetColor(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(f).GetVertices()[0].colour, 0xFF0000FFu);
    EXPECT_EQ(SGpObj_PrimFlatProbe(f).GetFlatColour(), 0xFF0000FFu);

    // Per-vertex quads colour one vertex.
    SGpObj_PrimDTQuadV v;
    ASSERT_EQ(v.Alloc(1), 0);
    v.SetVertex(2);
    v.SetColor(1, 1, 1, 1);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(v).GetVertices()[2].colour, 0xFFFFFFFFu);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(v).GetVertices()[1].colour, 0u);
}

TEST_F(Prim, DrawStatesByFormatAndBlend) {
    SGpObj_PrimDQuad d;
    SGpObj_PrimDTQuad dt;
    SGpObj_PrimND nd;
    ASSERT_EQ(d.Alloc(1), 0);
    ASSERT_EQ(dt.Alloc(1), 0);
    ASSERT_EQ(nd.AllocStrips(1, 3), 0);
    // The colour operation depends on whether the format has a texture, the alpha operation on
    // whether blending is on, and lighting on whether there are normals.
    struct Case {
        SGpObj_Prim* p;
        uint32_t blend, colourOp, alphaOp, lighting, stride, fvf;
    } cases[] = {
        {&d, kGpBlendOff, plat::D3DTOP_SELECTARG1, plat::D3DTOP_DISABLE, 0, 16, 0x42},
        {&d, kGpBlendAlpha, plat::D3DTOP_SELECTARG1, plat::D3DTOP_SELECTARG1, 0, 16, 0x42},
        {&dt, kGpBlendOff, plat::D3DTOP_MODULATE, plat::D3DTOP_DISABLE, 0, 24, 0x142},
        {&dt, kGpBlendAdditive, plat::D3DTOP_MODULATE, plat::D3DTOP_MODULATE, 0, 24, 0x142},
        {&nd, kGpBlendOff, plat::D3DTOP_SELECTARG1, plat::D3DTOP_DISABLE, 1, 28, 0x52},
    };
    for (const Case& c : cases) {
        GpSetBlendMode(c.blend, 0.5f);
        // Setting the blend mode may itself reach the device, so the log is cleared afterwards.
        // The checks below rely on the order within the draw, with the colour operation first and
        // the alpha operation second.
        dev.ClearCalls();
        c.p->Draw();
        auto stages = dev.CallsOf(Op::SetTextureStageState);
        ASSERT_GE(stages.size(), 2u);
        EXPECT_EQ(stages[0].c, c.colourOp);
        EXPECT_EQ(stages[1].c, c.alphaOp);
        // Comparing the whole list also requires the state to be set exactly once in a draw.
        EXPECT_EQ(dev.RenderStateValues(plat::D3DRS_LIGHTING), std::vector<uint32_t>{c.lighting});
        EXPECT_EQ(dev.RenderStateValues(plat::D3DRS_CULLMODE),
                  std::vector<uint32_t>{plat::D3DCULL_NONE});
        EXPECT_EQ(dev.CallsOf(Op::SetStreamSource)[0].b, c.stride);
        EXPECT_EQ(dev.CallsOf(Op::SetVertexShader)[0].a, c.fvf);
        EXPECT_EQ(dev.Count(Op::DrawIndexedPrimitive), 1u);
    }
}

TEST_F(Prim, NothingToDrawDrawsNothing) {
    SGpObj_PrimDTQuad q;
    ASSERT_EQ(q.Alloc(4), 0);
    // With a draw count of 0 the draw returns before the upload, so the changed data stays marked
    // for a later draw.
    q.SetDrawCount(0);
    q.SetColor(1, 1, 1, 1);
    dev.ClearCalls();
    q.Draw();
    EXPECT_EQ(plat::RecordingDeviceProbe(dev).Calls().size(), 0u);
    EXPECT_TRUE(SGpObj_PrimIndexedProbe(q).IsDirty()); // nothing uploaded

    // A draw count beyond the allocation draws only what is stored.
    q.SetDrawCount(40);
    q.Draw();
    auto draws = Draws(dev, Op::DrawIndexedPrimitive);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].c, 16u);
    EXPECT_EQ(draws[0].e, 8u);
}

TEST_F(Prim, WeldMergesIdenticalVertices) {
    SGpObj_PrimDQuadV q;
    ASSERT_EQ(q.Alloc(2), 0);
    // Since y is twice x and the colour is the same for all, vertices with equal x are identical:
    // 4 repeats 1, and 5 repeats 3.
    const float xs[8] = {0, 1, 2, 3, 1, 3, 6, 7};
    for (int i = 0; i < 8; ++i) {
        q.SetVertex(i);
        q.SetPosition(xs[i], xs[i] * 2, 0);
        q.SetColor(1, 1, 1, 1);
    }
    // The result counts rewritten index slots and not merged vertices: vertex 4 is used once and
    // vertex 5 twice, which makes 3. The vertices stay where they are, so 6 and 7 keep their
    // numbers.
    EXPECT_EQ(q.WeldVertices(), 3);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(q).GetIndices(),
              (Indices{0, 1, 2, 1, 2, 3, 1, 3, 6, 3, 6, 7}));
    // Welding uploads the new indices itself, so the buffer is already right before any draw.
    Indices uploaded(12);
    std::memcpy(uploaded.data(), SGpObj_PrimIndexedProbe(q).GetIndexBuffer()->Data(), 24);
    EXPECT_EQ(uploaded, SGpObj_PrimIndexedProbe(q).GetIndices());
    EXPECT_FALSE(SGpObj_PrimIndexedProbe(q).IsDirty());
}

// Strips reserved again as they were keep their indices; anything that rewrote them
// (welding, loose strips) gets the plain pattern back.
TEST_F(Prim, ReservingTheSameStripsAgainRestoresPlainIndices) {
    const Indices plain{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7};
    SGpObj_PrimDQuadV q;
    ASSERT_EQ(q.Alloc(2), 0);
    for (int i = 0; i < 8; ++i) {
        q.SetVertex(i);
        // The second quad repeats the first one's positions, so welding has indices to rewrite.
        q.SetPosition(float(i % 4), 0, 0);
    }
    ASSERT_GT(q.WeldVertices(), 0);
    ASSERT_EQ(q.Alloc(2), 0);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(q).GetIndices(), plain);

    SGpObj_PrimD p;
    // The same 2 x 4 layout is reserved before and after the loose strips. Closing strips of 3 and
    // 5 rewrites the indices in between, so matching sizes alone must not be taken to mean that
    // the plain pattern is still there.
    ASSERT_EQ(p.AllocStrips(2, 4), 0);
    ASSERT_EQ(p.AllocVertices(8), 0);
    WriteRun(p, 3);
    p.ClosePrim();
    WriteRun(p, 5, 3.0f);
    p.ClosePrim();
    ASSERT_EQ(p.AllocStrips(2, 4), 0);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(p).GetIndices(), plain);
}

// A packed colour lands where SetColorV would put it: on the vertex of a per-vertex
// class, over the whole primitive of a flat one.
TEST_F(Prim, PackedColourActsAsSetColor) {
    const SVec4 c(1.0f, 0.5f, 0.0f, 1.0f);
    SGpObj_PrimD v;
    SGpObj_PrimDFlat f;
    for (SGpObj_Prim* p : {static_cast<SGpObj_Prim*>(&v), static_cast<SGpObj_Prim*>(&f)}) {
        ASSERT_EQ(p->AllocStrips(1, 4), 0);
        // On vertex 2 the two classes differ: the per-vertex one leaves vertex 1 at 0, while the
        // flat one colours all four.
        p->SetVertex(2);
        p->SetColorPacked(ColorToD3D(&c), &c);
    }
    EXPECT_EQ(SGpObj_PrimIndexedProbe(v).GetVertices()[2].colour, 0xFFFF8000u);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(v).GetVertices()[1].colour, 0u);
    for (const SGpVertexD& x : SGpObj_PrimIndexedProbe(f).GetVertices())
        EXPECT_EQ(x.colour, 0xFFFF8000u);
}

// A line strip cannot be broken inside one call, so each strip gets its own. Strips of 5 vertices
// start at 0, 5 and 10 and draw 4 segments each; the loose ones of 2 and 4 vertices draw 1 and 3.
TEST_F(Prim, LineStripsDrawOneCallEach) {
    SGpObj_PrimLine l;
    ASSERT_EQ(l.AllocStrips(3, 5), 0);
    dev.ClearCalls();
    l.Draw();
    auto draws = Draws(dev, Op::DrawPrimitive);
    ASSERT_EQ(draws.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(draws[i].a, plat::D3DPT_LINESTRIP);
        EXPECT_EQ(draws[i].b, uint32_t(i * 5));
        EXPECT_EQ(draws[i].c, 4u);
    }
    // The buffer is locked again for the next frame's writes.
    EXPECT_TRUE(SGpObj_PrimLineProbe(l).GetVertexBuffer()->IsLocked());

    SGpObj_PrimLine loose;
    ASSERT_EQ(loose.AllocVertices(6), 0);
    WriteRun(loose, 2);
    loose.ClosePrim();
    WriteRun(loose, 4, 2.0f);
    loose.ClosePrim();
    dev.ClearCalls();
    loose.Draw();
    draws = Draws(dev, Op::DrawPrimitive);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].b, 0u);
    EXPECT_EQ(draws[0].c, 1u);
    EXPECT_EQ(draws[1].b, 2u);
    EXPECT_EQ(draws[1].c, 3u);
}

// Unlike the indexed primitives, a line gets a new buffer on a change of size in either direction:
// 16, 8 and 16 vertices create three. What fits is copied over, so vertex 7 keeps 107 throughout,
// while vertex 8 is lost on shrinking and does not come back.
TEST_F(Prim, LineReserveKeepsLeadingVertices) {
    SGpObj_PrimLine l;
    ASSERT_EQ(l.AllocVertices(16), 0);
    WriteRun(l, 16, 100.0f);
    ASSERT_EQ(l.AllocVertices(8), 0);
    EXPECT_EQ(SGpObj_PrimLineProbe(l).GetVertexBuffer()->Length(), 8u * 16);
    EXPECT_EQ(l.GetVertex(7)->x, 107.0f);
    EXPECT_EQ(l.GetVertex(8), nullptr);
    ASSERT_EQ(l.AllocVertices(16), 0);
    EXPECT_EQ(l.GetVertex(7)->x, 107.0f);
    EXPECT_EQ(l.GetVertex(8)->x, 0.0f); // as the new buffer gives it
    EXPECT_EQ(dev.Count(Op::CreateVertexBuffer), 3u);
}

// Recolouring a closed line strip paints that strip but leaves the colour for the next one as it
// was, unlike the indexed flat class, where the new colour carries on.
TEST_F(Prim, LineFlatKeepsNextColourWhenRepainting) {
    SGpObj_PrimLineFlat l;
    ASSERT_EQ(l.AllocVertices(8), 0);
    l.SetColor(1, 0, 0, 1);
    WriteRun(l, 3);
    l.ClosePrim();
    EXPECT_EQ(l.GetVertex(0)->colour, 0xFFFF0000u);
    l.SetVertex(0);
    l.SetColor(0, 0, 1, 1);
    EXPECT_EQ(l.GetVertex(2)->colour, 0xFF0000FFu);
    EXPECT_EQ(SGpObj_PrimFlatProbe(l).GetFlatColour(), 0xFFFF0000u);
    // Repainting moved the cursor to vertex 0, so it has to return to 3, where the next strip
    // begins, before more vertices are written. That strip closes in red, not blue.
    l.SetVertex(3);
    WriteRun(l, 2);
    l.ClosePrim();
    EXPECT_EQ(l.GetVertex(4)->colour, 0xFFFF0000u);
}

} // namespace
