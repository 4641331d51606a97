// The model-file readers: the version tag, round trips through the writers, key
// dropping, and a table of damaged files that must be refused.
#include "Vrek/Resource/Win/SModelFile.h"

#include "tools/datakit/lib/ModelWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Builds the valid model that the tests start from: a root box, a child plane and one track on the
// child. Tests change single things in it, so a different result can be put down to that change.
// The numbers are tight on purpose: two nodes allow only 0 and 1 as node numbers, and one group
// allows only 0, or -1 for a mesh without a group.
SModelFile TwoNodeModel() {
    SModelFile m;
    m.hasTag = 1;
    m.motionFrames = 61;
    m.groups.push_back(StandInGroup(2, 0.0f));
    SModelFileMesh root = StandInBoxMesh(1.0f, 0);
    root.node = 0;
    // This flag on the root is what lets the track survive a round trip; with it cleared the
    // reader returns no tracks.
    root.flag = 1;
    SModelFileMesh child = StandInPlaneMesh(1.0f, -1);
    child.node = 1;
    child.hasParent = 1;
    child.parent = 0;
    // The order counts: a parent has to stand before its child in the list.
    m.nodes = {root, child};
    SModelFileTrack t;
    t.node = 1;
    // Frame 0 is given twice to show that the reader passes duplicate keys through unchanged.
    t.position = {{0, SVec3(1, 2, 3)}, {0, SVec3(9, 9, 9)}, {10, SVec3(4, 5, 6)}};
    m.tracks = {t};
    return m;
}

// Hands the string to the reader with its full size, so zero bytes inside it do not cut it short.
// Gives 0 for an accepted file and -1 for a refused one; why may be left null.
int32_t Parse(const std::string& bytes, SModelFile* out, std::string* why = nullptr) {
    return ParseModelFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, why);
}

TEST(SModelFile, VersionTagIsOptional) {
    SModelFile m = TwoNodeModel();
    struct Case {
        uint8_t hasTag, version;
    };
    for (const Case& c : {Case{1, 0}, Case{1, 1}, Case{0, 0}}) {
        m.hasTag = c.hasTag;
        m.motionVersion = c.version;
        const std::string bytes = WriteModelFile(m);
        if (!c.hasTag) {
            // The explicit length 4 is needed because the literal holds zero bytes, and a plain
            // conversion would stop at the first of them.
            EXPECT_EQ(bytes.substr(0, 4), std::string("\x06\0\0\0", 4)); // the label
        }
        SModelFile r;
        ASSERT_EQ(Parse(bytes, &r), 0);
        EXPECT_EQ(r.hasTag, c.hasTag);
        EXPECT_EQ(r.motionVersion, c.version);
        EXPECT_EQ(r.motionFrames, 61u);
        ASSERT_EQ(r.nodes.size(), 2u);
        EXPECT_EQ(r.nodes[1].parent, 0);
        EXPECT_EQ(r.groups[0].materials.size(), 2u);
        EXPECT_STREQ(r.groups[0].materials[1].name, "1");
        EXPECT_EQ(r.nodes[0].indices, m.nodes[0].indices);
    }
}

TEST(SModelFile, TracksFollowOnlyAnAnimatedNode) {
    SModelFile m = TwoNodeModel();
    SModelFile r;
    ASSERT_EQ(Parse(WriteModelFile(m), &r), 0);
    ASSERT_EQ(r.tracks.size(), 1u);
    EXPECT_EQ(r.tracks[0].position.size(), 3u); // the reader keeps them; the curve drops one
    m.nodes[0].flag = 0;
    // r still holds the track of the first parse, so the empty list below also shows that the
    // reader replaces old output.
    ASSERT_EQ(Parse(WriteModelFile(m), &r), 0);
    EXPECT_TRUE(r.tracks.empty());
    EXPECT_EQ(r.animated, 0);
}

TEST(SModelFile, SkinSectionKeepsTheLastRecord) {
    SModelFile m = TwoNodeModel();
    // The model has a single skin mesh to fill, so of two records in the file only the count and
    // the last mesh remain.
    m.skinRecordCount = 2;
    m.skin = StandInPlaneMesh(2.0f, 0);
    SModelFile r;
    ASSERT_EQ(Parse(WriteModelFile(m), &r), 0);
    EXPECT_EQ(r.skinRecordCount, 2u);
    EXPECT_EQ(r.skin.positions.size(), 4u);
    // Geometry in the skin section does not by itself make a model skinned; this plane was given
    // no bone entries.
    EXPECT_FALSE(r.Skinned());
}

TEST(SModelFile, NamesTakeTheirLeadingNumber) {
    EXPECT_EQ(ModelNameValue("12"), 12);
    // Leading blanks are skipped and reading stops at the first character that is no digit. A name
    // without a number gives 0, the same as "0", and a value too large for 32 bits is held at
    // INT32_MAX.
    EXPECT_EQ(ModelNameValue(" 7abc"), 7);
    EXPECT_EQ(ModelNameValue("-3"), -3);
    EXPECT_EQ(ModelNameValue("tex"), 0);
    EXPECT_EQ(ModelNameValue("99999999999"), INT32_MAX);
}

TEST(SModelFile, DamagedFilesAreRefused) {
    // A case damages the model in one of two places: edit makes a well-formed file with wrong
    // contents, cut spoils the written bytes. Either may be empty and is then skipped.
    struct Case {
        const char* what;
        std::function<void(SModelFile&)> edit; // on the model before writing
        std::function<void(std::string&)> cut; // on the bytes after writing
    };
    const std::vector<Case> cases = {
        {"node outside the count", [](SModelFile& m) { m.nodes[1].node = 2; }, {}},
        {"node twice", [](SModelFile& m) { m.nodes[1].node = 0; }, {}},
        {"parent outside", [](SModelFile& m) { m.nodes[1].parent = 5; }, {}},
        {"parent after child", [](SModelFile& m) { std::swap(m.nodes[0], m.nodes[1]); }, {}},
        {"self parent", [](SModelFile& m) { m.nodes[1].parent = 1; }, {}},
        {"group outside", [](SModelFile& m) { m.nodes[0].group = 1; }, {}},
        {"group below -1", [](SModelFile& m) { m.nodes[0].group = -2; }, {}},
        {"face index beyond the vertices", [](SModelFile& m) { m.nodes[0].indices[4] = 24; }, {}},
        {"track node outside", [](SModelFile& m) { m.tracks[0].node = 2; }, {}},
        {"skin bone outside",
         [](SModelFile& m) {
             m.skinRecordCount = 1;
             m.skin = StandInPlaneMesh(1.0f, 0);
             m.skin.flag = 1;
             // One entry for each of the plane's four vertices.
             m.skin.skin.resize(4);
             for (SModelFileSkinEntry& e : m.skin.skin) {
                 // Clearing the whole entry gives the unused bone names and weights fixed contents
                 // before they are written.
                 std::memset(&e, 0, sizeof e);
                 e.count = 1;
                 // Bones are named by node number as text; with nodes 0 and 1 in the model, "2" is
                 // the first number out of range.
                 std::strcpy(e.bones[0], "2");
             }
         },
         {}},
        {"skin entry of five bones",
         [](SModelFile& m) {
             m.skinRecordCount = 1;
             m.skin = StandInPlaneMesh(1.0f, 0);
             m.skin.flag = 1;
             m.skin.skin.resize(4);
             for (SModelFileSkinEntry& e : m.skin.skin) {
                 std::memset(&e, 0, sizeof e);
                 e.count = 1;
             }
         },
         [](std::string& b) {
             // The first skin entry's count (right after the flag byte) becomes 5.
             const size_t at = b.find(std::string("flag\x01", 5));
             // A failed ASSERT here leaves only the lambda, not the test; the loop then goes on to
             // parse the undamaged bytes and reports that case as well.
             ASSERT_NE(at, std::string::npos);
             // The word takes four bytes and the flag one, so the count starts at offset 5.
             // Changing its low byte turns 1 into 5.
             b[at + 5] = 5;
         }},
        {"name block of 32 bytes",
         {},
         [](std::string& b) { b.replace(6, 4, std::string("\x20\0\0\0", 4)); }},
        {"vertex count past the end",
         {},
         [](std::string& b) {
             const size_t at = b.find("vertices");
             ASSERT_NE(at, std::string::npos);
             // The count follows the eight letters of the word. Read little-endian it becomes
             // 0x0FFFFFFF, about 268 million vertices, far more than the remaining bytes can hold.
             b.replace(at + 8, 4, std::string("\xff\xff\xff\x0f", 4));
         }},
        {"cut inside the tracks", {}, [](std::string& b) { b.resize(b.size() - 3); }},
        {"cut inside the header", {}, [](std::string& b) { b.resize(12); }},
        {"empty", {}, [](std::string& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        // A new model for each case keeps one case's damage out of the next.
        SModelFile m = TwoNodeModel();
        if (c.edit) c.edit(m);
        std::string bytes = WriteModelFile(m);
        if (c.cut) c.cut(bytes);
        SModelFile r;
        std::string why;
        EXPECT_EQ(Parse(bytes, &r, &why), -1) << c.what;
        // A refusal must also give its reason, not just the return code.
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(SModelFile, CompanionLayoutsByVersion) {
    SModelCompanion c;
    c.uStep = 0.01f;
    const std::string v0 = WriteModelCompanion(c, 0);
    // A version 0 companion has a fixed size of nine bytes, so the call with 8 below is one byte
    // short and must fail.
    ASSERT_EQ(v0.size(), 9u);
    SModelCompanion r;
    ASSERT_EQ(
        ParseModelCompanion(reinterpret_cast<const uint8_t*>(v0.data()), v0.size(), 0, &r, nullptr),
        0);
    EXPECT_EQ(r.present, 1);
    EXPECT_FLOAT_EQ(r.uStep, 0.01f);
    EXPECT_EQ(ParseModelCompanion(reinterpret_cast<const uint8_t*>(v0.data()), 8, 0, &r, nullptr),
              -1);

    SModelFileUVTrack t;
    std::memset(t.name, 0, sizeof t.name);
    std::strcpy(t.name, "3");
    t.vAnimated = 1;
    t.vKeys = {{0, 0.0f}, {30, 0.5f}};
    // The same track twice: reading the second one correctly requires the reader to have stepped
    // over exactly the length of the first.
    c.uvTracks = {t, t};
    // The layout number is an argument to both writer and reader, and the two must agree.
    std::string v1 = WriteModelCompanion(c, 1);
    ASSERT_EQ(
        ParseModelCompanion(reinterpret_cast<const uint8_t*>(v1.data()), v1.size(), 1, &r, nullptr),
        0);
    ASSERT_EQ(r.uvTracks.size(), 2u);
    EXPECT_EQ(r.uvTracks[1].vKeys.size(), 2u);
    EXPECT_EQ(r.uvTracks[1].uAnimated, 0);
    // The first byte belongs to the track count, so 2 becomes 100 while the data stays the same
    // length.
    v1[0] = 100; // more tracks than bytes
    EXPECT_EQ(
        ParseModelCompanion(reinterpret_cast<const uint8_t*>(v1.data()), v1.size(), 1, &r, nullptr),
        -1);
}

} // namespace
