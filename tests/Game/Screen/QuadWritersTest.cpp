// The quad writers: each writes its parts at the cursor's four vertices in the order
// top-left, top-right, bottom-left, bottom-right and leaves every other part, and every
// other quad, as it was.
#include "Game/Screen/QuadWriters.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// No case below writes 7 as a position, 9 as a texture coordinate or this green, so a part that
// still holds its old value was not written.
constexpr float kOldPos = 7.0f, kOldUv = 9.0f;
const SVec4 kOldColour(0.0f, 1.0f, 0.0f, 1.0f);
const SVec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const SVec4 kRed(1.0f, 0.0f, 0.0f, 0.5f);

// Two quads with a colour per vertex, every vertex set to the old values.
void Fill(SGpObj_PrimDTQuadV& prim) {
    // Eight steps of NextVertex from here pass through both quads, four vertices each. The depth
    // of 5 differs from the 0 that the position writers set.
    prim.SetCursor(0, 0);
    for (int32_t i = 0; i < 8; ++i) {
        prim.SetPosition(kOldPos, kOldPos, 5.0f);
        prim.SetColor(kOldColour.x, kOldColour.y, kOldColour.z, kOldColour.w);
        prim.SetTexCoord(kOldUv, kOldUv);
        prim.NextVertex();
    }
}

// Primitives take their buffers from a device.
class QuadWriters : public ::testing::Test {
protected:
    // The device has to be in place before a test calls Alloc. TearDown clears the global pointer
    // while m_device still exists, so it does not dangle between tests.
    void SetUp() override { GpSetDevice(&m_device); }
    void TearDown() override { GpSetDevice(nullptr); }
    plat::RecordingDevice m_device;
};

TEST_F(QuadWriters, EachWritesItsPartsAtTheCursorInCornerOrder) {
    // Four different values, so that a swapped corner or axis shows up in the comparison.
    const QuadUv uv = {0.125f, 0.25f, 0.5f, 0.75f};
    struct Case {
        const char* name;
        std::function<void(SGpObj_Prim&)> write;
        // An empty optional means that the writer must leave that part at its old value; a filled
        // one holds what the four vertices must show.
        std::optional<QuadRect> rect;
        std::optional<SVec4> colour;
        std::optional<QuadUv> uv;
    } cases[] = {
        {"position",
         [](SGpObj_Prim& p) { WriteQuadPosition(p, 10, 20, 30, 40); },
         QuadRect{10, 20, 30, 40},
         {},
         {}},
        {"colour", [](SGpObj_Prim& p) { WriteQuadColor(p, kRed); }, {}, kRed, {}},
        {"uv", [&](SGpObj_Prim& p) { WriteQuadUv(p, uv); }, {}, {}, uv},
        {"white",
         [](SGpObj_Prim& p) { WriteQuadWhite(p, -4, 2, 8, 0.5f); },
         QuadRect{-4, 2, 8, 0.5f},
         kWhite,
         {}},
        {"white textured", [](SGpObj_Prim& p) { WriteQuadWhiteTextured(p, 1, 1, 2, 3); },
         QuadRect{1, 1, 2, 3}, kWhite, QuadUv{0, 0, 1, 1}},
        {"rectangle",
         [](SGpObj_Prim& p) {
             WriteQuadRect(p, {0, -8, 16, 4}, kRed);
         },
         QuadRect{0, -8, 16, 4},
         kRed,
         {}},
        {"rectangle with uv",
         [&](SGpObj_Prim& p) {
             // The same call as in the case before but with a uv pointer; without it the texture
             // coordinates must stay old.
             WriteQuadRect(p, {3, 4, 5, 6}, kRed, &uv);
         },
         QuadRect{3, 4, 5, 6}, kRed, uv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new primitive for each case keeps one writer's output from passing for another's.
        SGpObj_PrimDTQuadV prim;
        ASSERT_EQ(prim.Alloc(2), 0);
        Fill(prim);
        // Fill has moved the cursor on, so it is set again, to the first vertex of quad 1, which
        // is vertex 4 of the buffer.
        prim.SetCursor(1, 0);
        c.write(prim);
        const auto& v = SGpObj_PrimIndexedProbe(prim).GetVertices();
        ASSERT_GE(v.size(), 8u);
        for (int32_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(v[i].x, kOldPos) << "quad 0 is left alone";
            const auto& w = v[4 + i];
            // Bit 0 of i picks the right edge and bit 1 the bottom one. For the rectangle 10, 20,
            // 30, 40, i = 1 expects (40, 20) and i = 2 expects (10, 60).
            const bool right = i & 1, bottom = i & 2;
            if (c.rect) {
                EXPECT_EQ(w.x, right ? c.rect->x + c.rect->w : c.rect->x);
                EXPECT_EQ(w.y, bottom ? c.rect->y + c.rect->h : c.rect->y);
                EXPECT_EQ(w.z, 0.0f);
            } else {
                EXPECT_EQ(w.x, kOldPos);
                EXPECT_EQ(w.z, 5.0f);
            }
            // Vertices keep the colour in converted form, so the expected colour goes through
            // ColorToD3D before the two are compared.
            EXPECT_EQ(w.colour, ColorToD3D(c.colour ? &*c.colour : &kOldColour));
            if (c.uv) {
                EXPECT_EQ(w.u, right ? c.uv->u1 : c.uv->u0);
                EXPECT_EQ(w.v, bottom ? c.uv->v1 : c.uv->v0);
            } else {
                EXPECT_EQ(w.u, kOldUv);
                EXPECT_EQ(w.v, kOldUv);
            }
        }
    }
}

} // namespace
