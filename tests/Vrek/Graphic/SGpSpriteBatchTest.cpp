/*
 * Turns sprite requests into textured quads and reads the finished vertices back from the batch's
 * groups. AddRequest takes a record from a shared pool and links it into the batch; Draw then
 * walks the requests in list order and writes one quad each into the group of its texture. Groups
 * and their room persist from frame to frame while the quads are counted anew. Deleting a request
 * takes it out of its batch and frees its slot.
 */
#include "Vrek/Graphic/SGpSpriteBatch.h"

#include "tests/Vrek/Graphic/GpRecordingFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"
#include "tests/Vrek/Graphic/SGpSpriteBatchOfProbe.h"

#include <cmath>

namespace {

// Image slots that hold no resource: enough to group by, nothing to select.
SRsc* g_t1 = nullptr;
// Both slots hold null, so what tells the two textures apart is the address of the slot and not
// its content.
SRsc* g_t2 = nullptr;

struct Batch : GpRecording {
    void SetUp() override {
        GpRecording::SetUp();
        // Puts the pool back to full size, since one of the tests shrinks it to a single slot.
        GpSpritePoolResize(1024);
    }
    void TearDown() override {
        // Frees the requests that a test left behind when an assertion ended it early.
        PrimPoolA().ReleaseAll();
        GpRecording::TearDown();
    }
    // Builds a cell of w by h whose pivot lies at (ax, ay). The defaults put the pivot in the
    // middle, so the corners lie 8 to each side of the position.
    SGpCell Cell(SRsc** slot, float w = 16, float h = 16, float ax = 8, float ay = 8) {
        const SVec2 tex(256, 256), pos(0, 0), size(w, h), pivot(ax, ay);
        return SGpCell(slot, 0, &tex, &pos, &size, &pivot, 0, 0);
    }
    // A quad takes four vertices, so quad n starts at vertex 4 * n.
    static SVec3 Pos(const SGpObj_PrimDTQuad& q, int v) {
        const SGpVertexDT& r = SGpObj_PrimIndexedProbe(q).GetVertices()[size_t(v)];
        return SVec3(r.x, r.y, r.z);
    }
};

void ExpectNear(const SVec3& a, float x, float y, float z) {
    EXPECT_NEAR(a.x, x, 1e-4f);
    EXPECT_NEAR(a.y, y, 1e-4f);
    EXPECT_NEAR(a.z, z, 1e-4f);
}

TEST_F(Batch, QuadGeometryUnrotatedRotatedAndScaled) {
    const SGpCell cell = Cell(&g_t1);
    // Corners run top left, top right, bottom left, bottom right. A quarter turn maps an offset
    // (x, y) to (-y, x), so (-8, -8) becomes (8, -8) and corner 0 lands on (108, 92). Scale 2 by
    // 0.5 makes the offsets 16 and 4, which gives (84, 96).
    struct Case {
        float rotation, sx, sy;
        float expect[4][2];
    } cases[] = {
        {0.0f, 1, 1, {{92, 92}, {108, 92}, {92, 108}, {108, 108}}},
        {0.25f, 1, 1, {{108, 92}, {108, 108}, {92, 92}, {92, 108}}},
        {0.0f, 2, 0.5f, {{84, 96}, {116, 96}, {84, 104}, {116, 104}}},
        {0.5f, 1, 1, {{108, 108}, {92, 108}, {108, 92}, {92, 92}}},
    };
    for (const Case& c : cases) {
        // A new batch for each case, so that group 0 holds this case's quad and no other.
        SGpSpriteBatch batch;
        PrimEntryA* e = batch.AddRequest();
        ASSERT_NE(e, nullptr);
        e->position = SVec4(100, 100, 5, 1);
        e->rotation = c.rotation;
        e->scale = SVec2(c.sx, c.sy);
        e->colour = SVec4(1, 0, 0, 1);
        e->cell = &cell;
        batch.Draw();
        ASSERT_EQ(SGpSpriteBatchOfProbe(batch).GetGroups().size(), 1u);
        const SGpObj_PrimDTQuad& q = *SGpSpriteBatchOfProbe(batch).GetGroups()[0].prim;
        EXPECT_EQ(q.GetDrawCount(), 1);
        for (int v = 0; v < 4; ++v)
            ExpectNear(Pos(q, v), c.expect[v][0], c.expect[v][1], 5.0f);
        for (int v = 0; v < 4; ++v) {
            // Rotation and scale move the corners but leave each corner's texture coordinates with
            // it.
            EXPECT_EQ(SGpObj_PrimIndexedProbe(q).GetVertices()[size_t(v)].u, cell.uv[v].x);
            EXPECT_EQ(SGpObj_PrimIndexedProbe(q).GetVertices()[size_t(v)].colour, 0xFFFF0000u);
        }
        // Deleted while the batch still exists, because the request is linked into the batch's
        // list.
        delete e;
    }
}

TEST_F(Batch, BillboardLiesInTheCameraPlane) {
    // A view turned a quarter about y: the camera's x axis is the world's z.
    SMatrix view(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1);
    GpSetView(&view);
    // Fetched after the view is set, so that it is the inverse of the turned view.
    const SMatrix* inv = GpGetWorldViewInverse();
    // A 2 by 2 cell with its pivot at (1, 1) has corner offsets of plus or minus 1, so the
    // expected corners are plain sums of matrix rows.
    const SGpCell cell = Cell(&g_t1, 2, 2, 1, 1);
    SGpSpriteBatch batch;
    PrimEntryA* e = batch.AddRequest();
    e->cell = &cell;
    e->billboard = 1;
    batch.Draw();
    const SGpObj_PrimDTQuad& q = *SGpSpriteBatchOfProbe(batch).GetGroups()[0].prim;
    // Vertex 0 = -1 * X - 1 * Y with X = -(row 0), Y = -(row 1) of the inverse.
    ExpectNear(Pos(q, 0), inv->m[0][0] + inv->m[1][0], inv->m[0][1] + inv->m[1][1],
               inv->m[0][2] + inv->m[1][2]);
    // Vertex 3 is the opposite corner, so both signs turn round. The position was left at its
    // start value and adds nothing.
    ExpectNear(Pos(q, 3), -inv->m[0][0] - inv->m[1][0], -inv->m[0][1] - inv->m[1][1],
               -inv->m[0][2] - inv->m[1][2]);
    delete e;
}

TEST_F(Batch, GroupsByTextureAndGrowsByDoubling) {
    const SGpCell c1 = Cell(&g_t1), c2 = Cell(&g_t2);
    SGpSpriteBatch batch;
    PrimEntryA* a = batch.AddRequest();
    PrimEntryA* b = batch.AddRequest();
    PrimEntryA* c = batch.AddRequest();
    PrimEntryA* skipped = batch.AddRequest(); // no cell: draws nothing
    // a and c share a texture with b between them in the list, so their quads must still end up in
    // one group.
    a->cell = &c1, b->cell = &c2, c->cell = &c1;
    batch.Draw();
    ASSERT_EQ(SGpSpriteBatchOfProbe(batch).GetGroups().size(), 2u);
    EXPECT_EQ(SGpSpriteBatchOfProbe(batch).GetGroups()[0].texture.slot, &g_t1);
    EXPECT_EQ(SGpSpriteBatchOfProbe(batch).GetGroups()[0].prim->GetDrawCount(), 2);
    EXPECT_EQ(SGpSpriteBatchOfProbe(batch).GetGroups()[1].prim->GetDrawCount(), 1);

    // 33 requests on one texture: capacity doubles to 64, the first 32 quads stay.
    SGpSpriteBatch big;
    std::vector<PrimEntryA*> reqs;
    for (int i = 0; i < 33; ++i) {
        PrimEntryA* r = big.AddRequest();
        r->position = SVec4(float(i * 100), 0, 0, 1);
        r->cell = &c1;
        reqs.push_back(r);
    }
    big.Draw();
    const SGpObj_PrimDTQuad& q = *SGpSpriteBatchOfProbe(big).GetGroups()[0].prim;
    EXPECT_EQ(q.GetPrimCapacity(), 64);
    EXPECT_EQ(q.GetDrawCount(), 33);
    ExpectNear(Pos(q, 0), -8, -8, 0);
    // Quad 31 is the last one written before the growth and quad 32 the first one after it.
    // Growing must carry the earlier vertices over for both to be right.
    ExpectNear(Pos(q, 31 * 4), 3100 - 8, -8, 0);
    ExpectNear(Pos(q, 32 * 4), 3200 - 8, -8, 0);

    // Deleted requests leave the next frame; a texture no longer used draws nothing.
    delete b;
    delete reqs[0];
    batch.Draw();
    big.Draw();
    // A group without requests stays in the list with a count of zero, so the positions of the
    // other groups do not shift.
    EXPECT_EQ(SGpSpriteBatchOfProbe(batch).GetGroups()[1].prim->GetDrawCount(), 0);
    EXPECT_EQ(SGpSpriteBatchOfProbe(big).GetGroups()[0].prim->GetDrawCount(), 32);
    // Room gained earlier is kept, even though 32 quads would fit into the first size again.
    EXPECT_EQ(SGpSpriteBatchOfProbe(big).GetGroups()[0].prim->GetPrimCapacity(), 64);
    delete a;
    delete c;
    delete skipped;
    for (size_t i = 1; i < reqs.size(); ++i)
        delete reqs[i];
}

TEST_F(Batch, FollowsPositionPointerAndFrontRequests) {
    const SGpCell cell = Cell(&g_t1);
    SGpSpriteBatch batch;
    PrimEntryA* back = batch.AddRequest();
    PrimEntryA* front = batch.AddRequestFront();
    back->cell = front->cell = &cell;
    float followed[3] = {50, 60, 0};
    // The request now reads its position through the caller's array, which must live for as long
    // as the request is drawn.
    back->posPtr = followed;
    batch.Draw();
    const SGpObj_PrimDTQuad& q = *SGpSpriteBatchOfProbe(batch).GetGroups()[0].prim;
    ExpectNear(Pos(q, 0), -8, -8, 0); // the front request is drawn first
    ExpectNear(Pos(q, 4), 42, 52, 0);
    // Changing the array is enough to move the sprite: the next Draw reads 70 and puts the corner
    // at 70 - 8 = 62.
    followed[0] = 70;
    batch.Draw();
    ExpectNear(Pos(q, 4), 62, 52, 0);
    delete back;
    delete front;
}

TEST_F(Batch, ExhaustedPoolAndFailedGroupAllocation) {
    // With a single slot the first request succeeds and the second gets null. The refused one must
    // not enter the batch's list.
    GpSpritePoolResize(1);
    SGpSpriteBatch batch;
    PrimEntryA* one = batch.AddRequest();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(batch.AddRequest(), nullptr);
    EXPECT_EQ(batch.GetRequests()->GetCount(), 1);
    // Without a device the first group cannot allocate: it takes nothing and draws nothing.
    GpSetDevice(nullptr);
    const SGpCell cell = Cell(&g_t1);
    one->cell = &cell;
    batch.Draw();
    // The group is created even though its memory could not be had, and a later frame tries again.
    ASSERT_EQ(SGpSpriteBatchOfProbe(batch).GetGroups().size(), 1u);
    EXPECT_EQ(SGpSpriteBatchOfProbe(batch).GetGroups()[0].prim->GetDrawCount(), 0);
    EXPECT_EQ(SGpSpriteBatchOfProbe(batch).GetGroups()[0].prim->GetPrimCapacity(), 0);
    // With a device again the group allocates on the next frame.
    GpSetDevice(&dev);
    // A group's first allocation has room for 32 quads.
    batch.Draw();
    EXPECT_EQ(SGpSpriteBatchOfProbe(batch).GetGroups()[0].prim->GetPrimCapacity(), 32);
    EXPECT_EQ(SGpSpriteBatchOfProbe(batch).GetGroups()[0].prim->GetDrawCount(), 1);
    // Dropping the groups leaves the requests alone; this one is still deleted by hand below.
    batch.ClearGroups();
    EXPECT_TRUE(SGpSpriteBatchOfProbe(batch).GetGroups().empty());
    delete one;
}

TEST_F(Batch, CornerColoursAndFixedRotation) {
    const SGpCell cell = Cell(&g_t1);
    SGpSpriteBatchV batch;
    PrimEntryB* e = batch.AddRequest();
    ASSERT_NE(e, nullptr);
    e->position = SVec4(100, 100, 0, 1);
    // This request type counts rotation in whole numbers with 65536 to a turn, so 16384 is 0.25 of
    // a turn. Corner 0 lands on (108, 92), as with the float rotation.
    e->rotation = 16384; // a quarter turn
    e->cell = &cell;
    // Colour i belongs to vertex i. Corners 1 and 2 are not set and keep their start value, which
    // shows as opaque white at vertex 1.
    e->colours[0] = SVec4(1, 0, 0, 1);
    e->colours[3] = SVec4(0, 0, 1, 1);
    batch.Draw();
    const SGpObj_PrimDTQuadV& q = *SGpSpriteBatchOfProbe(batch).GetGroups()[0].prim;
    const SGpVertexDT& v0 = SGpObj_PrimIndexedProbe(q).GetVertices()[0];
    EXPECT_NEAR(v0.x, 108.0f, 1e-4f);
    EXPECT_NEAR(v0.y, 92.0f, 1e-4f);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(q).GetVertices()[0].colour, 0xFFFF0000u);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(q).GetVertices()[1].colour, 0xFFFFFFFFu);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(q).GetVertices()[3].colour, 0xFF0000FFu);
    delete e;
}

// On a device that neither draws nor records the quads are grouped and counted as on any
// other, their vertices left unwritten.
TEST_F(Batch, TheNullDeviceCountsQuadsWithoutWritingThem) {
    const SGpCell c1 = Cell(&g_t1), c2 = Cell(&g_t2);
    // Draws the same 40 requests on the given device and appends the quad count of each group. The
    // batch and its requests end inside the call, before the device is changed again.
    const auto draw = [&](plat::Device* device, std::vector<int32_t>* counts) {
        GpSetDevice(device);
        SGpSpriteBatch batch;
        std::vector<PrimEntryA*> made;
        for (int i = 0; i < 40; ++i) {
            PrimEntryA* e = batch.AddRequest();
            ASSERT_NE(e, nullptr);
            e->position = SVec4(float(i), 10, 0, 1);
            // Request 0 uses the second texture, so that one forms the first group: 0, 3, 6 up to
            // 39 are 14 requests, and the other 26 go to the second group. Both fit into the first
            // 32 quads.
            e->cell = i % 3 ? &c1 : &c2;
            made.push_back(e);
        }
        batch.Draw();
        for (const auto& g : SGpSpriteBatchOfProbe(batch).GetGroups())
            counts->push_back(g.prim->GetDrawCount());
        // The second quad of the first group is request 3's, at x 3 - 8 when written.
        EXPECT_EQ(Pos(*SGpSpriteBatchOfProbe(batch).GetGroups()[0].prim, 4).x,
                  device == &dev ? -5.0f : 0.0f);
        for (PrimEntryA* e : made)
            delete e;
    };
    std::vector<int32_t> full, bare;
    draw(&dev, &full);
    plat::RecordingDevice null(640, 480, false);
    draw(&null, &bare);
    EXPECT_EQ(full, (std::vector<int32_t>{14, 26}));
    EXPECT_EQ(bare, full);
    // The other device is a local and ends with this test, so the fixture's device has to be
    // current again before the teardown.
    GpSetDevice(&dev);
}

} // namespace
