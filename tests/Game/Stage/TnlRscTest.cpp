/*
 * Builds map geometry files in memory, loads them and checks what the loaded object holds and
 * draws. The fixture puts a recording device, a resource host and a logging draw list in place,
 * and LoadMap takes a described map through the file writer and the host's loader to a finished
 * TnlRsc. Tests then read the result through probes, or call Draw and compare the packets the list
 * logged. The device and the resource type have to be set before a load, and visibility has to be
 * sought before strips show in a draw. The damaged-file test skips the host and calls Load
 * directly on bytes with one fault each.
 */
#include "Game/Stage/TnlRsc.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Stage/MapScale.h"
#include "Game/Stage/ObjRsc.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Game/Stage/MapFileFixture.h"
#include "tests/Game/Stage/TnlRscProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimProbe.h"
#include "tools/datakit/lib/MapWriters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using maptest::TraceText;

namespace {

// A strip of n vertices along x at height z, coloured and mapped by their index.
TnlFileGroup Group(int32_t texture, int32_t n, float z = 0.0f) {
    TnlFileGroup g;
    g.texture = texture;
    // With n at 0 the group stays in the file but has no vertices. Vertex 1 of a group at z 7 is
    // (1, 1, 7) with u 0.25.
    for (int32_t i = 0; i < n; ++i)
        g.vertices.push_back({float(i), float(i % 2), z, 1.0f, 0.5f, 0.0f, 0.25f * i, 1.0f});
    return g;
}

// A texture list of count packets, as the map's texture list stands for the geometry.
class Textures : public SRsc_Image {
public:
    explicit Textures(int32_t count) : m_packets(size_t(count)) {
        for (SGpObj_Texture& p : m_packets)
            m_textures.push_back(&p);
    }
    // The texture list holds addresses of these elements, so the vector gets its full size in the
    // constructor and must not grow afterwards.
    std::vector<SGpObj_Texture> m_packets;
};

class TnlRscTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The strips' buffers are made on the device as they load.
        GpResetDeviceCache();
        GpSetDevice(&device);
        ASSERT_TRUE(host.Start());
        // LoadMap's static_cast relies on this registration: the tag makes the host create a
        // TnlRsc.
        host.Rsc().RegisterType(RscTag("TNL"), CreateTnlRsc);
        list.Init(6);
        list.Clear();
        // Both list pointers name the one list, so its log holds entries made through either.
        target = {&list, &list, 0};
        GpSetDrawTarget(&target);
    }
    void TearDown() override {
        // The kernel shuts down first, while the device and draw target that loaded maps were made
        // with are still set.
        host.Kernel().Shutdown();
        GpSetDrawTarget(nullptr);
        GpSetDevice(nullptr);
        GpResetDeviceCache();
        // The scale is global, and a test that changed it would otherwise pass it on to the next.
        SetMapScale(1.0f);
    }
    TnlRsc* LoadMap(int32_t textures, const std::vector<TnlFileNode>& nodes) {
        const std::vector<uint8_t> bytes = WriteTnlFile(textures, 2, nodes);
        // The counter gives each load within a test its own resource and file name, so a second
        // map is not taken for the first.
        const std::string name = "map" + std::to_string(m_files++);
        auto* r = static_cast<TnlRsc*>(maptest::LoadFromDisk(
            host, RscTag("TNL"), ("\\" + name).c_str(), name + ".tnl", &bytes));
        // These are EXPECTs because gtest's ASSERT macros return without a value and cannot stand
        // in a function that returns one.
        EXPECT_EQ(r->GetState(), RSC_LOADED);
        EXPECT_EQ(r->GetLoadStep(), MapFileRsc::kStepDone);
        return r;
    }

    maptest::TraceCapture trace;
    // Declared before the host so that it outlives it, as members are destroyed in reverse order.
    plat::RecordingDevice device{480, 640, false};
    testhost::RscHost host{"tnl"};
    gametest::LoggedList list;
    SGpDrawTarget target{};
    int32_t m_files = 0;
};

TEST_F(TnlRscTest, ANodeHoldsOneStripPrimitivePerTextureInTextureOrder) {
    // The scale is set before the load because the stored vertices are already scaled when read
    // below, without any draw.
    SetMapScale(2.0f);
    TnlFileNode node;
    node.groups = {Group(3, 4, 7.0f), Group(0, 3), Group(3, 5), Group(1, 0), Group(2, 2)};
    TnlRsc* map = LoadMap(4, {node});
    ASSERT_EQ(TnlRscProbe(*map).GetTextureCount(), 4);
    ASSERT_EQ(TnlRscProbe(*map).GetNodes().size(), 1u);
    const auto& strips = TnlRscProbe(*map).GetNodes()[0]->strips;
    // Texture 1's group has no vertices and texture 2's adds no triangle: no strips.
    ASSERT_EQ(strips.size(), 2u);
    // Strips are ordered by texture number, not by file order: texture 3 comes first in the file
    // but second here.
    EXPECT_EQ(strips[0]->texture, 0u);
    EXPECT_EQ(strips[1]->texture, 3u);
    const SGpObj_PrimDT& three = strips[1]->prim;
    // The first and third groups as two strips of 4 and 5 vertices: 2 + 3 triangles.
    EXPECT_EQ(three.GetDrawCount(), 2);
    EXPECT_EQ(SGpObj_PrimProbe(three).GetStripStarts()[1], 4);
    const std::vector<uint16_t>& indices = SGpObj_PrimIndexedProbe(three).GetIndices();
    // Five triangles take 15 indices, and only those are compared. The jump from 1, 2, 3 to 4, 5,
    // 6 shows that no triangle joins the two strips.
    const std::vector<uint16_t> triangles(indices.begin(), indices.begin() + 15);
    EXPECT_EQ(triangles, (std::vector<uint16_t>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7, 6, 7, 8}));
    // Vertex 1 of the first group is (1, 1, 7) in the file, so scale 2 gives (2, 2, 14). Its
    // colour 1, 0.5, 0 becomes FF, 80, 00 behind an alpha of FF.
    const SGpVertexDT& v = SGpObj_PrimIndexedProbe(three).GetVertices()[1];
    // Scaled once; opaque vertex colour; the file's mapping.
    EXPECT_EQ(v.x, 2.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 14.0f);
    EXPECT_EQ(v.colour, 0xFFFF8000u);
    EXPECT_EQ(v.u, 0.25f);
    EXPECT_EQ(v.v, 1.0f);
    EXPECT_EQ(strips[0]->prim.GetDrawCount(), 1);
    // The load log, with the load clock's two answers.
    EXPECT_NE(TraceText().find("\n\n/***** TNL_LOAD - (0 / 0) ****\n"), std::string::npos);
    EXPECT_NE(TraceText().find("Load Trn Ok !!"), std::string::npos);
}

TEST_F(TnlRscTest, DrawsEachTextureOnceFollowedByTheVisibleStripsInNodeOrder) {
    TnlFileNode a, b, c;
    a.groups = {Group(1, 3), Group(0, 3)};
    b.groups = {Group(1, 4)};
    c.groups = {Group(0, 3)};
    TnlRsc* map = LoadMap(2, {a, b, c});
    Textures textures(2);

    // Nothing is drawn before the events show a node, and nothing without a texture list.
    map->SeekVisibility(nullptr, 0.0f);
    map->Draw(&textures);
    ASSERT_EQ(list.entries.size(), 1u);
    // The world packet is entered ahead of any strip, even when no node is visible.
    EXPECT_EQ(list.entries[0], std::make_pair(42, static_cast<SGpObj*>(GetTransformPacket(1))));
    list.Clear();
    map->Draw(nullptr);
    EXPECT_TRUE(list.entries.empty());

    OvlRsc events;
    // Frame 5 names node 1, already shown, and node 2, still hidden. The states checked below are
    // those of a flip: 1 goes off, 2 comes on and 0, not named, stays on.
    const std::vector<uint8_t> file = WriteOvlFile({{0, {0, 1, 9}}, {5, {1, 2}}});
    ASSERT_TRUE(events.Load(file.data(), file.size()));
    map->SeekVisibility(&events, 0.0f); // nodes 0 and 1; index 9 names no node
    map->Draw(&textures);
    const auto& n = TnlRscProbe(*map).GetNodes();
    // Node 0 lists texture 1 first, yet its strips[0] is the texture 0 one. Texture 1 is entered
    // once for the strips of nodes 0 and 1, and hidden node 2 adds nothing.
    const std::vector<std::pair<int32_t, SGpObj*>> want = {
        {42, GetTransformPacket(1)},  {42, textures.GetTexture(0)}, {42, &n[0]->strips[0]->prim},
        {42, textures.GetTexture(1)}, {42, &n[0]->strips[1]->prim}, {42, &n[1]->strips[0]->prim},
    };
    EXPECT_EQ(list.entries, want);

    // Stepping to frame 5 hides node 1 and shows node 2; a seek gives the same.
    for (float t = 1.0f; t <= 5.0f; t += 1.0f)
        map->StepVisibility(&events, t);
    const std::vector<uint32_t> stepped = {n[0]->visible, n[1]->visible, n[2]->visible};
    EXPECT_EQ(stepped, (std::vector<uint32_t>{1, 0, 1}));
    // The seek must not build on the current state: flipping both events again over 1, 0, 1 would
    // end at 0, 0, 0.
    map->SeekVisibility(&events, 5.5f);
    EXPECT_EQ((std::vector<uint32_t>{n[0]->visible, n[1]->visible, n[2]->visible}), stepped);
    // Disabling the map drops the world packet too, unlike a map with no visible node.
    map->SetEnabled(false);
    list.Clear();
    map->Draw(&textures);
    EXPECT_TRUE(list.entries.empty());
}

TEST_F(TnlRscTest, AnEmptyMapLoadsAndDrawsOnlyItsWorldPacket) {
    TnlRsc* map = LoadMap(3, {});
    EXPECT_TRUE(TnlRscProbe(*map).GetNodes().empty());
    Textures textures(3);
    map->Draw(&textures);
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries[0].second, GetTransformPacket(1));
}

// A file that runs short or indexes outside itself fails its load with its section's trace.
TEST_F(TnlRscTest, RefusesDamagedFilesByTheirSection) {
    auto file = [](int32_t textures, const std::vector<TnlFileNode>& nodes) {
        return WriteTnlFile(textures, 1, nodes);
    };
    TnlFileNode good;
    good.groups = {Group(0, 3)};
    TnlFileNode wrongTexture, negativeTexture;
    // With two textures the valid indices are 0 and 1, so 2 is the first one out of range.
    wrongTexture.groups = {Group(2, 3)};
    negativeTexture.groups = {Group(-1, 3)};
    // The bytes are taken by value, so base stays intact and each case differs from it in a single
    // field.
    auto patched = [&](std::vector<uint8_t> bytes, size_t at, uint32_t value) {
        plat::StoreLe32(bytes.data() + at, value);
        return bytes;
    };
    const std::vector<uint8_t> base = file(2, {good});
    // Offsets: texture header at 256, material header at 256 + 32 + 64, node header 32 on.
    const size_t texture = 256, material = 352, nodes = 400, node = 432;
    std::vector<uint8_t> cut = base;
    cut.pop_back();
    TnlFileNode huge;
    // Each group fits 16-bit indices alone, but both share texture 0 and so one primitive, where
    // 70000 vertices do not.
    huge.groups = {Group(0, 40000), Group(0, 30000)};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* trace;
    };
    // Vertex count 4 is the smallest that runs past the end, since the good group has three
    // vertices and is the last thing in the file.
    const Case cases[] = {
        {"header only", std::vector<uint8_t>(256, 0), "Fail - Texture"},
        {"texture count past the end", patched(base, texture + 12, 100000), "Fail - Texture"},
        {"negative texture count", patched(base, texture + 12, 0xFFFFFFFFu), "Fail - Texture"},
        {"materials past the end", patched(base, material + 12, 0x7FFFFFFF), "Fail - Material"},
        {"negative material count", patched(base, material + 12, 0xFFFFFFFFu), "Fail - Material"},
        {"node count past the end", patched(base, nodes + 12, 0x40000000), "Fail - Node"},
        {"negative node count", patched(base, nodes + 12, 0xFFFFFFF3u), "Fail - Node"},
        {"group count past the end", patched(base, node, 0x10000000), "Fail - Node"},
        {"negative group count", patched(base, node, 0xFFFFFFFFu), "Fail - Node"},
        {"vertex count past the end", patched(base, node + 12, 4), "Fail - Node"},
        {"negative vertex count", patched(base, node + 12, 0xFFFFFFFEu), "Fail - Node"},
        {"last vertex cut short", cut, "Fail - Node"},
        {"texture beyond the list", file(2, {good, wrongTexture}), "Fail - Node"},
        {"negative texture", file(2, {negativeTexture}), "Fail - Node"},
        {"a primitive beyond 65536 vertices", file(1, {huge}), "Fail - Node"},
    };
    // One object takes all the cases, so every failed load has to leave it empty and ready for the
    // next.
    TnlRsc map;
    for (const Case& c : cases) {
        // Without this, a trace left by an earlier case of the same section would satisfy the
        // search.
        TraceText().clear();
        EXPECT_FALSE(map.Load(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_TRUE(TnlRscProbe(map).GetNodes().empty()) << c.what;
        EXPECT_EQ(TnlRscProbe(map).GetTextureCount(), 0) << c.what;
        EXPECT_NE(TraceText().find(std::string("Game\\TnlRsc(")), std::string::npos) << c.what;
        EXPECT_NE(TraceText().find(c.trace), std::string::npos) << c.what;
    }
    // The unpatched file still loads after all the failures, which also shows that each refusal
    // came from the change made to it.
    EXPECT_TRUE(map.Load(base.data(), base.size()));
}

} // namespace
