/*
 * Checks how a fixed set of 64 slots takes in, updates and releases heap-allocated children, and
 * how a cell's quad is laid out. Children can leave the set by being deleted from outside, by
 * deleting themselves during an update, or through DeleteAll. The quad test needs no graphics
 * device, because a recording primitive keeps the vertices written to it.
 */
#include "Game/Player/ChildSet64.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"
#include "tests/Game/Player/ChildSet64Probe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts its updates and, when told to, ends itself in its own update.
class Probe : public ChildObject {
public:
    explicit Probe(std::vector<int>* log = nullptr, int id = 0) : m_log(log), m_id(id) {}
    void Update() override {
        // The id is logged before the possible delete, since no member may be touched once the
        // object is gone.
        if (m_log) m_log->push_back(m_id);
        if (endInUpdate) delete this;
    }
    bool endInUpdate = false;

private:
    std::vector<int>* m_log;
    int m_id;
};

TEST(ChildSet64, RefusesTheSixtyFifthAndRefillsTheLowestFreeSlot) {
    ChildSet64 set;
    // An empty set has to accept all three passes and keep its count at zero.
    set.UpdateAll();
    set.DrawAll();
    set.DeleteAll();
    EXPECT_EQ(ChildSet64Probe(set).GetCount(), 0);
    Probe* kids[64];
    for (Probe*& k : kids) {
        k = new Probe;
        set.Add(k);
    }
    EXPECT_EQ(ChildSet64Probe(set).GetCount(), 64);
    // This child lives on the stack, so the set must not take it: DeleteAll would otherwise delete
    // an object that never came from new.
    Probe extra;
    set.Add(&extra);
    EXPECT_EQ(ChildSet64Probe(set).GetCount(), 64);
    EXPECT_EQ(extra.GetOwnerSet(), nullptr);

    // Deleting a child directly also empties its slot and lowers the count from 64 to 63, without
    // any call on the set.
    delete kids[3];
    EXPECT_EQ(ChildSet64Probe(set).GetSlot(3), nullptr);
    EXPECT_EQ(ChildSet64Probe(set).GetCount(), 63);
    auto* again = new Probe;
    // The hole at slot 3 is filled again, so a child's slot says nothing about the order in which
    // children were added.
    set.Add(again);
    EXPECT_EQ(ChildSet64Probe(set).GetSlot(3), again);

    set.DeleteAll();
    EXPECT_EQ(ChildSet64Probe(set).GetCount(), 0);
    for (int32_t i = 0; i < ChildSet64::kSlots; ++i)
        EXPECT_EQ(ChildSet64Probe(set).GetSlot(i), nullptr);
}

TEST(ChildSet64, RefusedChildIsDeletedByItsFactory) {
    ChildSet64 set;
    for (int32_t i = 0; i < 64; ++i)
        set.Add(new Probe);
    EXPECT_EQ(AdoptChild(&set, new Probe), nullptr); // deleted, so ASan sees no leak
    EXPECT_EQ(ChildSet64Probe(set).GetCount(), 64);
}

TEST(ChildSet64, ChildEndingInItsUpdateLeavesThePassRunning) {
    std::vector<int> log;
    ChildSet64 set;
    auto* a = new Probe(&log, 0);
    auto* b = new Probe(&log, 1);
    auto* c = new Probe(&log, 2);
    set.Add(a);
    set.Add(b);
    set.Add(c);
    // The middle child is chosen so that the pass has to carry on past a slot emptied under it; c
    // in slot 2 must still be updated.
    b->endInUpdate = true;
    set.UpdateAll();
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ChildSet64Probe(set).GetSlot(1), nullptr);
    EXPECT_EQ(ChildSet64Probe(set).GetCount(), 2);
}

// Records the vertices written through the cursor.
class RecordingQuad : public SGpObj_Prim {
public:
    struct V {
        float x, y, z, u, v;
    };
    // The first argument is ignored because only one quad is recorded.
    void SetCursor(int32_t, int32_t vertex) override { m_at = vertex; }
    void NextVertex() override { ++m_at; }
    void SetPosition(float x, float y, float z) override {
        Here().x = x, Here().y = y, Here().z = z;
    }
    void SetTexCoordV(const SVec2* uv) override { Here().u = uv->x, Here().v = uv->y; }
    void SetColor(float, float, float, float a) override { alpha = a; }
    V verts[4] = {};
    float alpha = 0.0f;

private:
    // The mask keeps the index within the four entries: after the fourth NextVertex m_at is 4,
    // which wraps to vertex 0 instead of running past the array.
    V& Here() { return verts[m_at & 3]; }
    int32_t m_at = 0;
};

TEST(ChildSet64, CellQuadIsCentredOnTheOrigin) {
    SGpCell cell;
    cell.size = SVec2(32.0f, 16.0f);
    // A nonzero offset makes wrong use of it visible: the left edge would land at -11 instead of
    // -16.
    cell.offset = SVec2(5.0f, 7.0f); // not used
    for (int32_t i = 0; i < 4; ++i)
        cell.uv[i] = SVec2(0.1f * i, 0.2f * i);
    RecordingQuad quad;
    DrawCellQuad(&quad, &cell, 1.0f, 1.0f, 1.0f, 0.5f);
    const auto& v = quad.verts;
    EXPECT_EQ(quad.alpha, 0.5f);
    const float want[4][2] = {{-16, -8}, {16, -8}, {-16, 8}, {16, 8}};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, want[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, want[i][1]) << i;
        EXPECT_FLOAT_EQ(v[i].z, 0.0f);
        EXPECT_FLOAT_EQ(v[i].u, cell.uv[i].x);
        EXPECT_FLOAT_EQ(v[i].v, cell.uv[i].y);
    }
}

} // namespace
