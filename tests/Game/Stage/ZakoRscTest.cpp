/*
 * Checks how an enemy file's bytes become linked records, first with buffers handed straight to
 * Load, then through the running resource manager. A sample written by WriteZr is the main source:
 * the linking test follows entry list to group to definition to command, fire list and pattern,
 * while the damage test alters copies and expects a refusal, empty results and a trace naming the
 * cause. The linked records lie in the buffer given to Load, so an image has to outlive the reads
 * made through its ZakoRsc. Traces gather in one global string while a TraceCapture is alive.
 */
#include "Game/Stage/ZakoRsc.h"

#include "Platform/PlatBytes.h"
#include "Platform/PlatDebug.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Game/Stage/ZakoRscProbe.h"
#include "tests/Host/RscHost.h"
#include "tools/datakit/lib/ZrWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::string g_log;
void Capture(const char* text) {
    g_log += text;
}

// Both trace paths: the debug printf hook and the debugger output.
class TraceCapture {
public:
    // Clearing here gives each case its own log. Both hooks append to the one global, so captures
    // must not overlap: a second would wipe the first one's text.
    TraceCapture() {
        g_log.clear();
        SetDebugPrintfSink(Capture);
        m_previous = plat::SetDebugSink([](const char* text) { g_log += text; });
    }
    ~TraceCapture() {
        SetDebugPrintfSink(nullptr);
        plat::SetDebugSink(m_previous);
    }

private:
    plat::DebugSink m_previous;
};

// Two patterns, three fire lists (one shared), two commands, three definitions, two
// groups and two entry lists.
ZrFile SampleFile() {
    // Records name each other by index. Entry {0, 60} is group 0 with code 60, group record {30,
    // 2, ...} is frame 30 with definition 2, and definition {3, 1, 0, ...} is type 3 with command
    // 1 and fire list 0.
    ZrFile f;
    f.tama = {{0, 0x10000 + 384, 3, 2, 100, 200, 64, 2, 8, 30, 4096},
              {2, 128, 8, 7, 150, 350, 512, 1, 0, 0, 0}};
    // In {40, 2, 3, 1} the muzzle is 2, the cycles 3 and the pattern 1. The number after each list
    // becomes its terminator's time.
    f.fire = {{{{10, 0, 1, 0}, {40, 2, 3, 1}}, 120}, {{}, -1}, {{{5, 1, 1, 1}}, -1}};
    f.move = {{2, 15, 49152, 768, 128, 60, 40},
              {9, 0, 49152, 0, 256, 30, 60, 0, 90, 16384, 8, 512}};
    f.zdef = {{3, 1, 0, 400, 40, 2, 3, 16384, 30},
              {7, 0, 2, 5000, 400, 0, 1, 0, 0},
              {0, -1, -1, 100, 10, 3, 0, 0, 0}};
    f.groups = {{{0, 0, kZrLeftEdge, 200}, {30, 2, -100, kZrTopEdge}}, {{1, 1, 0, 0}}};
    f.entries = {{{0, 60}, {1, kZrWaitClear}}, {{1, 30}}};
    return f;
}

// The byte offset of each section's tag in a file written by WriteZr.
std::vector<size_t> TagOffsets(const std::vector<uint8_t>& bytes) {
    // The search starts past the 28-byte header. A tag that is not found adds no entry and shifts
    // the later ones, so indexing the result relies on all six being present.
    std::vector<size_t> out;
    for (const char* tag : {"TAMA", "FIRE", "MOVE", "ZDEF", "ZGRP", "ENTR"})
        for (size_t i = 28; i + 4 <= bytes.size(); ++i)
            if (std::string(reinterpret_cast<const char*>(&bytes[i]), 4) == tag) {
                out.push_back(i);
                break;
            }
    return out;
}

void Patch(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    plat::StoreLe32(&bytes[at], static_cast<uint32_t>(value));
}

} // namespace

TEST(ZakoRscTest, LinksEveryReferenceOfAWrittenFile) {
    std::vector<uint8_t> image = WriteZr(SampleFile());
    ZakoRsc rsc;
    EXPECT_EQ(rsc.GetEntryList(0), ZakoRsc::EmptyEntryList()) << "nothing linked yet";
    ASSERT_TRUE(rsc.Load(image.data(), image.size()));
    EXPECT_EQ(rsc.GetType(), 0x5A414Bu);

    ASSERT_EQ(rsc.TamaCount(), 2);
    const TamaRecord* t0 = rsc.Tama(0);
    EXPECT_EQ(rsc.TamaSection(), t0);
    EXPECT_EQ(t0->Direction(), 0x10000 + 384);
    EXPECT_EQ(t0->Count(), 3);
    EXPECT_EQ(t0->ShotKind(), 2);
    EXPECT_EQ(t0->SpeedMax(), 200);
    EXPECT_EQ(t0->Interval(), 30);
    EXPECT_EQ(t0->Jitter(), 4096);
    EXPECT_EQ(rsc.Tama(1)->Kind(), 2);
    EXPECT_EQ(rsc.Tama(2), nullptr);
    EXPECT_EQ(rsc.Tama(-1), nullptr);

    const EntryRecord* list0 = rsc.GetEntryList(0);
    const GroupEntry* g0 = list0[0].Group();
    const GroupEntry* g1 = list0[1].Group();
    ASSERT_NE(g0, nullptr);
    ASSERT_NE(g1, nullptr);
    EXPECT_EQ(list0[0].Code(), 60);
    EXPECT_EQ(list0[1].Code(), EntryRecord::kWaitClear);
    EXPECT_EQ(list0[2].Code(), EntryRecord::kEnd);
    EXPECT_EQ(list0[2].Group(), nullptr);
    EXPECT_EQ(list0[2].Word(0), 0) << "the terminator's group word is cleared";
    const EntryRecord* list1 = rsc.GetEntryList(1);
    // Both lists name group 1, so they must reach the very same record, not an equal copy.
    EXPECT_EQ(list1[0].Group(), g1);
    EXPECT_EQ(list1[0].Code(), 30);
    EXPECT_EQ(list1[1].Code(), EntryRecord::kEnd);

    EXPECT_EQ(g0[0].X(), kZrLeftEdge);
    EXPECT_EQ(g0[0].Y(), 200);
    EXPECT_EQ(g0[1].Frame(), 30);
    EXPECT_EQ(g0[2].Frame(), GroupEntry::kEnd);
    EXPECT_EQ(g0[2].Def(), nullptr);
    EXPECT_EQ(g0[2].Word(1), 0);

    const ZakoDef* d0 = g0[0].Def();
    ASSERT_NE(d0, nullptr);
    EXPECT_EQ(d0->Type(), 3);
    EXPECT_EQ(d0->Score(), 400);
    EXPECT_EQ(d0->Hp(), 40);
    EXPECT_EQ(d0->SizeClass(), 2);
    EXPECT_EQ(d0->AimMode(), 3);
    EXPECT_EQ(d0->AimAngle(), 16384);
    EXPECT_EQ(d0->AimDelay(), 30);
    const MoveCommand* m = d0->Move();
    EXPECT_EQ(m->Opcode(), 9);
    EXPECT_EQ(m->WordCount(), 12);
    // Word 0 is the opcode and word 1 the fire delay, so Param(n) reads word n + 2: Param(9) is
    // word 11, the last of twelve.
    EXPECT_EQ(m->Param(9), 512);
    EXPECT_EQ(m->Param(10), 0) << "past the command";
    EXPECT_EQ(g1[0].Def()->Move()->FireDelay(), 15);

    // Fire list 0: two records, then the terminator with its repeat wait.
    FireRecord* fire = d0->Fire();
    EXPECT_EQ(fire[0].Tama(), t0);
    EXPECT_EQ(fire[1].Tama(), rsc.Tama(1));
    EXPECT_EQ(fire[1].Muzzle(), 2);
    EXPECT_EQ(fire[1].Cycles(), 3);
    EXPECT_TRUE(fire[2].IsEnd());
    EXPECT_EQ(fire[2].Time(), 120);
    EXPECT_EQ(fire[2].Muzzle(), 0);

    // Definition 2 has neither command nor list: the built-ins.
    const ZakoDef* d2 = g0[1].Def();
    EXPECT_EQ(d2->Move(), ZakoRsc::ZeroMove());
    EXPECT_EQ(d2->Move()->Opcode(), 0);
    EXPECT_EQ(d2->Move()->Param(1), 0);
    EXPECT_EQ(d2->Fire(), ZakoRsc::SilentFireList());
    EXPECT_TRUE(d2->Fire()->IsEnd());
    EXPECT_EQ(d2->Fire()->Time(), -1);

    // A muzzle reset lands in the image, for every user of the record.
    fire[1].SetMuzzle(0);
    // The offset skips the tag (4), the first fire record (16) and the second record's first word
    // (4), landing on its muzzle, which was written as 2.
    EXPECT_EQ(plat::LoadLe32(&image[TagOffsets(image)[1] + 4 + 16 + 4]), 0u);
    EXPECT_EQ(d0->Fire()[1].Muzzle(), 0);

    rsc.HandleDispose(0);
    EXPECT_EQ(rsc.GetEntryList(0), ZakoRsc::EmptyEntryList());
    EXPECT_EQ(rsc.GetEntryList(1), ZakoRsc::EmptyEntryList());
    EXPECT_EQ(ZakoRsc::EmptyEntryList()->Group(), nullptr);
    EXPECT_EQ(ZakoRsc::EmptyEntryList()->Code(), EntryRecord::kEnd);
}

TEST(ZakoRscTest, SmallFilesAndTheirLists) {
    // An entry list made only of its terminator, and no second list.
    ZrFile onlyEnd;
    onlyEnd.entries = {{}};
    std::vector<uint8_t> image = WriteZr(onlyEnd);
    ZakoRsc rsc;
    ASSERT_TRUE(rsc.Load(image.data(), image.size()));
    // A list holding just its terminator still counts as present, so the lookup gives the file's
    // own record, though both read as ended at once.
    EXPECT_NE(rsc.GetEntryList(0), ZakoRsc::EmptyEntryList());
    EXPECT_EQ(rsc.GetEntryList(0)->Code(), EntryRecord::kEnd);
    EXPECT_EQ(rsc.GetEntryList(1), ZakoRsc::EmptyEntryList());
    EXPECT_EQ(rsc.GetEntryList(2), ZakoRsc::EmptyEntryList());

    // No entry list at all, and three lists of which the third is unreachable.
    ZrFile none;
    image = WriteZr(none);
    // The same object loads again with no dispose between. Replacing the image may free the bytes
    // its old records lay in, so nothing is read from it until Load has relinked it.
    ASSERT_TRUE(rsc.Load(image.data(), image.size()));
    EXPECT_EQ(rsc.GetEntryList(0), ZakoRsc::EmptyEntryList());
    ZrFile three;
    three.groups = {{{0, -1, 0, 0}}};
    three.entries = {{{0, 5}}, {{0, 6}}, {{0, 7}}};
    image = WriteZr(three);
    ASSERT_TRUE(rsc.Load(image.data(), image.size()));
    EXPECT_EQ(rsc.GetEntryList(0)->Code(), 5);
    EXPECT_EQ(rsc.GetEntryList(1)->Code(), 6);
    EXPECT_EQ(rsc.GetEntryList(1)->Group()->Def(), nullptr) << "zdef -1 keeps its place";
    EXPECT_EQ(rsc.GetEntryList(1)->Group()->Frame(), 0);
}

TEST(ZakoRscTest, IndicesNamingNoRecordBecomeNone) {
    ZrFile f = SampleFile();
    // Each index is put outside its table. Some equal the count, such as move 2 among two commands
    // and fire 3 among three lists, to catch a bound that is off by one.
    f.fire[0].records[0].tama = 7;
    f.fire[2].records[0].tama = -5;
    f.zdef[0].move = 2;
    f.zdef[0].fire = 3;
    f.zdef[1].move = -9;
    f.groups[0][1].zdef = 3;
    f.entries[1][0].group = 2;
    f.entries[0][0].group = -7;
    std::vector<uint8_t> image = WriteZr(f);
    ZakoRsc rsc;
    ASSERT_TRUE(rsc.Load(image.data(), image.size()));
    // No entry names group 0 any more, so the reads go from list 0's second entry to group 1,
    // definition 1 and fire list 2, whose pattern was set to -5.
    const EntryRecord* list0 = rsc.GetEntryList(0);
    EXPECT_EQ(list0[0].Group(), nullptr);
    EXPECT_EQ(rsc.GetEntryList(1)[0].Group(), nullptr);
    const GroupEntry* g1 = list0[1].Group();
    const ZakoDef* d1 = g1[0].Def();
    EXPECT_EQ(d1->Move(), ZakoRsc::ZeroMove());
    const FireRecord* fire = d1->Fire();
    // A pattern the file lacks is the never-fired one, so the list keeps its records.
    EXPECT_EQ(fire[0].Tama(), ZakoRsc::NeverFiredTama());
    EXPECT_EQ(fire[0].Tama()->Kind(), TamaRecord::kNeverFired);
    EXPECT_TRUE(fire[1].IsEnd());
}

TEST(ZakoRscTest, DamagedFilesLeaveItReadyButEmpty) {
    const std::vector<uint8_t> good = WriteZr(SampleFile());
    const std::vector<size_t> tags = TagOffsets(good);
    // The damage below is aimed through these offsets, so a missing tag has to stop the test here.
    ASSERT_EQ(tags.size(), 6u);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* trace;
    };
    const size_t moveBody = tags[2] + 4;
    // The header counts sit at 4 for patterns, 8 fire lists, 12 commands, 16 definitions, 20
    // groups and 24 entry lists. 200 patterns passes the limit check and fails later, because the
    // file holds only two.
    const Case cases[] = {
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, "Not Zako File\n"},
        {"empty", [](auto& b) { b.clear(); }, "Not Zako File\n"},
        {"header cut", [](auto& b) { b.resize(20); }, "header"},
        {"257 patterns", [](auto& b) { Patch(b, 4, 257); }, "limit"},
        {"129 fire lists", [](auto& b) { Patch(b, 8, 129); }, "limit"},
        {"257 commands", [](auto& b) { Patch(b, 12, 257); }, "limit"},
        {"257 definitions", [](auto& b) { Patch(b, 16, 257); }, "limit"},
        {"257 groups", [](auto& b) { Patch(b, 20, 257); }, "limit"},
        {"negative count", [](auto& b) { Patch(b, 4, -1); }, "limit"},
        {"negative entry lists", [](auto& b) { Patch(b, 24, -2); }, "negative"},
        {"more entry lists than held", [](auto& b) { Patch(b, 24, 3); }, "entry list"},
        {"more patterns than held", [](auto& b) { Patch(b, 4, 200); }, "past the end"},
        {"opcode 11", [&](auto& b) { Patch(b, moveBody, 11); }, "opcode"},
        {"opcode -1", [&](auto& b) { Patch(b, moveBody, -1); }, "opcode"},
        {"fire terminator lost",
         [&](auto& b) {
             // Fire records are 16 bytes, and the fourth word carries the end mark. Zeroing it in
             // all six records leaves none of the three lists with an end.
             for (size_t at = tags[1] + 4; at < tags[2]; at += 16)
                 Patch(b, at + 12, 0);
         },
         "Zako File"},
        {"last entry terminator lost", [](auto& b) { Patch(b, b.size() - 4, 0); }, "entry list"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        c.damage(bad);
        TraceCapture trace;
        ZakoRsc rsc;
        EXPECT_FALSE(rsc.Load(bad.data(), bad.size())) << c.what;
        EXPECT_EQ(rsc.GetEntryList(0), ZakoRsc::EmptyEntryList()) << c.what;
        EXPECT_EQ(rsc.TamaCount(), 0) << c.what;
        EXPECT_NE(g_log.find(c.trace), std::string::npos) << c.what << ": " << g_log;
    }

    // Each section's own tag text.
    const char* const errors[6] = {"TAMA ERROR", "FIRE ERROR", "MOVE ERROR",
                                   "ZDEF ERROR", "ZGRP ERROR", "ENTR ERROR"};
    for (int32_t s = 0; s < 6; ++s) {
        std::vector<uint8_t> bad = good;
        // Flipping this bit turns the second letter to lower case, TAMA to TaMA, and moves no
        // data, so the tag check itself has to object.
        bad[tags[s] + 1] ^= 0x20;
        TraceCapture trace;
        ZakoRsc rsc;
        EXPECT_FALSE(rsc.Load(bad.data(), bad.size())) << errors[s];
        EXPECT_NE(g_log.find(errors[s]), std::string::npos) << g_log;
    }

    // Cut anywhere, the file is refused: every list needs its terminator.
    for (size_t n = 0; n < good.size(); ++n) {
        // The last entry list's terminator closes the file, so even a cut of one byte breaks it.
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        TraceCapture trace;
        ZakoRsc rsc;
        EXPECT_FALSE(rsc.Load(cut.data(), cut.size())) << n;
        EXPECT_EQ(rsc.GetEntryList(0), ZakoRsc::EmptyEntryList()) << n;
    }
}

namespace {

// The resource loaded through the real I/O and resource managers.
class ZakoResource : public ::testing::Test {
protected:
    // The type must be registered before a load, since the manager creates the object through
    // CreateZakoRsc. If Start fails, the assertion also keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(m_host.Start());
        m_host.Rsc().RegisterType(RscTag("ZAK"), CreateZakoRsc);
    }
    ZakoRsc* Load(const char* name) {
        return static_cast<ZakoRsc*>(m_host.Load(RscTag("ZAK"), name));
    }
    // A failed assertion here returns from this helper only: the test is marked failed but goes on
    // to its load.
    void Write(const char* rel, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(m_host.Dir().WriteFile(rel, bytes.data(), bytes.size()));
    }

    testhost::RscHost m_host{"zr"};
};

} // namespace

TEST_F(ZakoResource, LoadsReadyAndKeepsItsRecordsUntilDisposed) {
    const std::vector<uint8_t> bytes = WriteZr(SampleFile());
    Write("Data/Root/ZR/waves.zr", bytes);
    ZakoRsc* r = Load("\\ZR\\waves");
    EXPECT_EQ(r->GetState(), RSC_LOADED);
    EXPECT_EQ(ZakoRscProbe(*r).GetLoadStep(), 1);
    EXPECT_EQ(r->GetEntryList(0)->Code(), 60);
    // The links point into the file's bytes, so the resource has to keep those past the load
    // itself.
    m_host.Kernel().RunFrames(3);
    EXPECT_EQ(r->GetEntryList(1)->Code(), 30) << "still linked frames later";
}

TEST_F(ZakoResource, AFailedReadEndsFailedAndAWrongMagicEndsReadyButEmpty) {
    {
        // The block ends this capture before the next begins; otherwise the earlier destructor
        // would run last, over hooks already restored by the later one.
        TraceCapture trace;
        ZakoRsc* r = Load("\\ZR\\missing");
        EXPECT_EQ(r->GetState(), RSC_FAILED);
        EXPECT_EQ(ZakoRscProbe(*r).GetLoadStep(), 1);
        EXPECT_EQ(m_host.Rsc().PendingCount(), 0) << "no load waits on it";
        EXPECT_NE(g_log.find("Game\\ZakoRsc(77) : resource open error\n"), std::string::npos)
            << g_log;
    }
    Write("Data/Root/ZR/text.zr", {'n', 'o', 't', ' ', 'z', 'r'});
    TraceCapture trace;
    ZakoRsc* r = Load("\\ZR\\text");
    // A file that was read but refused counts as loaded, unlike a missing one, so its users find
    // an empty list instead of a failed resource.
    EXPECT_EQ(r->GetState(), RSC_LOADED);
    EXPECT_EQ(r->GetEntryList(0), ZakoRsc::EmptyEntryList());
    EXPECT_NE(g_log.find("Not Zako File\nZako File \\ZR\\text: wrong magic\n"), std::string::npos)
        << g_log;
}
