/*
 * Builds cache archive files byte by byte and puts an archive through adding, evicting, saving,
 * loading and mounting, then compares what it reads back with the bytes that went in. Expected
 * files come from ScaBytes and packed blobs from LzBlock, so Save's output and the input of Load
 * and Mount are held to one hand-written layout. Names shows the entries in the archive's own
 * order, which is also the order in which they are evicted. The fixture gives a test its own
 * temporary directory. An archive needs Init before Add can store anything.
 */
#include "Vrek/Io/SCacheArchive.h"
#include "Vrek/Io/SLzPack.h"

#include "Platform/PlatBytes.h"
#include "Platform/PlatDebug.h"
#include "tests/Vrek/Io/SCacheArchiveProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// The generator's output sequence is fixed by the C++ standard, so a given seed yields the same
// bytes on every platform.
Bytes Random(size_t n, uint32_t seed) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (uint8_t& c : b)
        c = static_cast<uint8_t>(gen());
    return b;
}

// n distinct bytes twice: one literal run and one match of n bytes at level 1.
Bytes Twice(size_t n) {
    // The bytes are distinct only while n is at most 256. Twice(23) gives 0 to 22 and then 0 to 22
    // again, 46 bytes in all.
    Bytes b(2 * n);
    for (size_t i = 0; i < 2 * n; ++i)
        b[i] = static_cast<uint8_t>(i % n);
    return b;
}

// A ".sca" file written by hand, so damaged ones can be made.
struct Row {
    std::string name;
    Bytes blob;
    // The size after unpacking as the row claims it. It is written unchecked, so a test can make
    // it disagree with the blob.
    uint32_t unpacked;
    uint8_t packed = 0;
    // A negative value means the blob's real size is written. The field is 64 bits wide so that
    // 0x80000000 stays positive and can be told apart from that default.
    int64_t storedOverride = -1;
};
// Layout: a 28-byte header, one 140-byte row per entry, then the blobs in row order without
// padding. With two rows the first blob starts at 28 + 2 * 140 = 308.
Bytes ScaBytes(const std::vector<Row>& rows, const char* version = "3001") {
    Bytes b(28, 0);
    // The signature has exactly 18 characters, so its terminator is not copied. The zeros already
    // at bytes 18 and 19 end it.
    std::memcpy(b.data(), "VREK CACHE ARCHIVE", 18);
    std::memcpy(b.data() + 20, version, 4);
    plat::StoreLe32(&b[24], static_cast<uint32_t>(rows.size()));
    for (const Row& r : rows) {
        Bytes row(140, 0);
        // A name of 128 characters or more would fill the field and leave no terminator. Shorter
        // ones are ended by the zeros of the row.
        std::memcpy(row.data(), r.name.data(), std::min<size_t>(r.name.size(), 128));
        plat::StoreLe32(&row[128], r.storedOverride >= 0 ? static_cast<uint32_t>(r.storedOverride)
                                                         : static_cast<uint32_t>(r.blob.size()));
        plat::StoreLe32(&row[132], r.unpacked);
        row[136] = r.packed;
        b.insert(b.end(), row.begin(), row.end());
    }
    // Blobs need a second pass because the whole table comes before the first of them.
    for (const Row& r : rows)
        b.insert(b.end(), r.blob.begin(), r.blob.end());
    return b;
}

Bytes LzBlock(const Bytes& data, int32_t level = 1) {
    SLzPack lz;
    // A non-fatal check is used because the fatal ones return without a value, which a function
    // returning Bytes cannot do.
    EXPECT_EQ(lz.Compress(data.data(), static_cast<int32_t>(data.size()), level), 0);
    // The packed bytes are copied out here, before lz goes out of scope.
    const auto* p = static_cast<const uint8_t*>(lz.GetData());
    return Bytes(p, p + lz.GetPackedSize());
}

// Takes the size from GetSize first and then reads into a buffer made to fit. An unknown name
// gives an empty result, the same as an entry of size zero, so callers compare with the content
// they expect.
Bytes ReadBack(SCacheArchive& a, const std::string& name) {
    int32_t n = -1;
    if (a.GetSize(name.c_str(), &n) != 0) return {};
    Bytes out(static_cast<size_t>(n) + 1, 0xEE); // one spare byte to catch over-writes
    EXPECT_EQ(a.Read(name.c_str(), out.data()), 0) << name;
    EXPECT_EQ(out.back(), 0xEE) << name;
    out.pop_back();
    return out;
}

// The pointer leads into the archive's own entry list. Fetch it again after calls that add or drop
// entries.
const CacheEntry* EntryOf(const SCacheArchive& a, const std::string& name) {
    for (const CacheEntry& e : a.Entries()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::vector<std::string> Names(const SCacheArchive& a) {
    std::vector<std::string> names;
    for (const CacheEntry& e : a.Entries())
        names.push_back(e.name);
    return names;
}

class CacheArchive : public ::testing::Test {
protected:
    // The old sink is saved before the check that can fail. GoogleTest runs TearDown even after a
    // fatal failure here, and TearDown puts that sink back.
    void SetUp() override {
        // Damaged files are refused with a trace; keep the test output quiet.
        previous = plat::SetDebugSink([](const char*) {});
        // mkdtemp needs the six trailing X characters and overwrites them in place, so it is given
        // a writable string. The directory's real name is in tmpl afterwards.
        std::string tmpl = (fs::temp_directory_path() / "vrek_sca_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        plat::SetDebugSink(previous);
        fs::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    // Adds the ".sca" ending, while the archive is given the path without it. The stream closes on
    // return, so the file is complete before an archive opens it.
    void WriteFile(const std::string& name, const Bytes& bytes) const {
        std::ofstream f(Path(name) + ".sca", std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened yields an empty vector.
    Bytes ReadFile(const std::string& name) const {
        std::ifstream f(Path(name) + ".sca", std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), {});
    }

    std::string dir;
    plat::DebugSink previous;
};

} // namespace

TEST_F(CacheArchive, AddStoresFirstCopyWithinTheHeap) {
    SCacheArchive a;
    Bytes data = Random(100, 1);
    EXPECT_EQ(a.Add("\\early", data.data(), 100), -1); // no arena yet
    ASSERT_EQ(a.Init(256, 0), 0);
    // Adding zero bytes succeeds but makes no entry, as the failed GetSize shows.
    EXPECT_EQ(a.Add("\\empty", data.data(), 0), 0);
    EXPECT_EQ(a.GetSize("\\empty", nullptr), -1);
    // One byte more than the 256-byte arena can never fit, so it is refused.
    EXPECT_EQ(a.Add("\\big", data.data(), 257), -1);
    EXPECT_EQ(a.Add("\\a", data.data(), 100), 0);
    Bytes other = Random(50, 2);
    // A second Add under a known name reports success and changes nothing: size and content stay
    // those of the first 100 bytes.
    EXPECT_EQ(a.Add("\\a", other.data(), 50), 0);
    int32_t size = -1;
    EXPECT_EQ(a.GetSize("\\a", &size), 0);
    EXPECT_EQ(size, 100);
    EXPECT_EQ(ReadBack(a, "\\a"), data);
    // Names are exact keys.
    EXPECT_EQ(a.GetSize("\\A", &size), -1);
    // A failed lookup also sets the size to 0, replacing the 100 left by the earlier call.
    EXPECT_EQ(size, 0);
    EXPECT_EQ(a.GetSize("/a", nullptr), -1);
    Bytes out(100);
    EXPECT_EQ(a.Read("\\missing", out.data()), -1);
}

TEST_F(CacheArchive, PackedBlobIsKeptOnlyWithinTheRatio) {
    struct Case {
        const char* what;
        Bytes data;
        // A maxSize of 0 means no limit: the 1000-byte cases still pack with it.
        int32_t level, maxSize;
        float ratio;
        int32_t result;
        uint8_t packed;
        // The exact stored size, or -1 where the test only asks that it be under 100.
        int32_t stored;
    };
    // The block is kept when its size is at most the data size times the ratio. Twice(22) is 44
    // bytes and packs to 45: at ratio 1.0 that is too large and the raw bytes stay, at 1.1 the
    // limit is 48.4 and the block is kept. Levels 0 and 5 store raw data, while level 6 makes Add
    // itself fail.
    const Case cases[] = {
        // 23 distinct bytes twice pack to a block of exactly 46 bytes.
        {"as large as the data, ratio 1", Twice(23), 1, 0, 1.0f, 0, 1, 46},
        {"one byte larger", Twice(22), 1, 0, 1.0f, 0, 0, 44},
        {"larger, ratio 1.1", Twice(22), 1, 0, 1.1f, 0, 1, 45},
        {"shrinks", Bytes(1000, 'z'), 1, 0, 1.0f, 0, 1, -1},
        {"above max size", Bytes(1000, 'z'), 1, 999, 1.0f, 0, 0, 1000},
        {"at max size", Bytes(1000, 'z'), 1, 1000, 1.0f, 0, 1, -1},
        {"level 0", Bytes(1000, 'z'), 0, 0, 1.0f, 0, 0, 1000},
        {"level 5", Bytes(1000, 'z'), 5, 0, 1.0f, 0, 0, 1000},
        {"level 6", Bytes(1000, 'z'), 6, 0, 1.0f, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCacheArchive a;
        ASSERT_EQ(a.Init(4096, 0), 0);
        a.SetCompression(c.level, c.maxSize, c.ratio);
        ASSERT_EQ(a.Add("\\f", c.data.data(), static_cast<int32_t>(c.data.size())), c.result);
        // A failed Add must leave no half-made entry behind.
        if (c.result != 0) {
            EXPECT_TRUE(a.Entries().empty());
            continue;
        }
        const CacheEntry* e = EntryOf(a, "\\f");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->packed, c.packed);
        if (c.stored >= 0) {
            EXPECT_EQ(e->storedSize, c.stored);
        } else {
            EXPECT_LT(e->storedSize, 100);
        }
        EXPECT_EQ(e->unpackedSize, static_cast<int32_t>(c.data.size()));
        EXPECT_EQ(ReadBack(a, "\\f"), c.data);
    }
}

TEST_F(CacheArchive, EvictionOrders) {
    struct Case {
        const char* what;
        int32_t order;
        std::vector<int32_t> sizes; // entries "0", "1", ... added in turn
        int readFirst;              // entry read after the first four, or -1
        std::vector<std::string> left;
    };
    // The arena of 128 bytes holds four blocks of 32, or one of 64 and two of 32. For order 1 the
    // first four entries become 1 2 3 0 once "0" is read. Adding "4" then evicts "1" and adding
    // "5" evicts "2", which leaves 3 0 4 5.
    const Case cases[] = {
        {"oldest first", 0, {32, 32, 32, 32, 32, 32}, -1, {"2", "3", "4", "5"}},
        {"reading does not count", 0, {32, 32, 32, 32, 32}, 0, {"1", "2", "3", "4"}},
        {"least recently read first", 1, {32, 32, 32, 32, 32, 32}, 0, {"3", "0", "4", "5"}},
        {"largest first", 2, {32, 64, 32, 32}, -1, {"0", "2", "3"}},
        {"smallest first", 3, {32, 64, 32, 32}, -1, {"2", "3", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCacheArchive a;
        ASSERT_EQ(a.Init(128, c.order), 0);
        Bytes data = Random(64, 5);
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            // The read falls after the arena is full and before the first eviction, so it can
            // change which entry goes first.
            if (i == 4 && c.readFirst >= 0) {
                EXPECT_EQ(ReadBack(a, std::to_string(c.readFirst)).size(), 32u);
            }
            ASSERT_EQ(a.Add(std::to_string(i).c_str(), data.data(), c.sizes[i]), 0);
        }
        // The order is checked before the loop below reads the entries, since under order 1 a read
        // moves an entry to the back.
        EXPECT_EQ(Names(a), c.left);
        for (const std::string& name : c.left)
            EXPECT_EQ(ReadBack(a, name).size(), static_cast<size_t>(c.sizes[std::stoi(name)]));
    }
}

TEST_F(CacheArchive, SizeOrdersAreStable) {
    SCacheArchive a;
    ASSERT_EQ(a.Init(1024, 2), 0);
    Bytes data = Random(100, 6);
    // Largest first gives 50, 50, 20, 10, 10, with entries of equal size in the order they were
    // added. The arena is large enough that nothing is evicted.
    const int32_t sizes[] = {10, 50, 20, 50, 10};
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(a.Add(std::to_string(i).c_str(), data.data(), sizes[i]), 0);
    EXPECT_EQ(Names(a), (std::vector<std::string>{"1", "3", "2", "0", "4"}));
}

TEST_F(CacheArchive, SaveWritesTheFileLayout) {
    SCacheArchive a;
    ASSERT_EQ(a.Init(1024, 0), 0);
    Bytes run(64, 'r');
    ASSERT_EQ(a.Add("\\x\\abc", "abc", 3), 0);
    // Compression is switched on between the two adds, so the file holds one raw and one packed
    // row. The setting does not touch entries already stored.
    a.SetCompression(1, 0, 1.0f);
    ASSERT_EQ(a.Add("\\run", run.data(), 64), 0);
    ASSERT_EQ(a.Save(Path("layout").c_str()), 0);
    EXPECT_EQ(a.Exists(Path("layout").c_str()), 0);
    EXPECT_EQ(a.Exists(Path("nothing").c_str()), -1);

    // Packed with the same level as the archive uses, so the comparison is about the layout and
    // the row fields, not about particular packed bytes.
    Bytes packed = LzBlock(run);
    Bytes expected = ScaBytes({{"\\x\\abc", {'a', 'b', 'c'}, 3, 0}, {"\\run", packed, 64, 1}});
    EXPECT_EQ(ReadFile("layout"), expected);
}

TEST_F(CacheArchive, SaveThenLoadKeepsNamesFlagsAndData) {
    SCacheArchive a;
    ASSERT_EQ(a.Init(1 << 20, 0), 0);
    a.SetCompression(1, 0, 1.0f);
    // The 127-character name is the longest that fits a row, because the 128-byte field also holds
    // a terminator. The contents range from random bytes, which hardly shrink, to a long run and a
    // single byte.
    std::vector<std::pair<std::string, Bytes>> files = {
        {"\\common\\game.gpr", Random(3000, 7)},
        {"\\common\\list.tr", Bytes(5000, 'a')},
        {std::string(127, 'n'), Twice(100)},
        {"\\one", {42}},
    };
    for (auto& [name, data] : files)
        ASSERT_EQ(a.Add(name.c_str(), data.data(), static_cast<int32_t>(data.size())), 0);
    ASSERT_EQ(a.Save(Path("round").c_str()), 0);

    SCacheArchive b;
    ASSERT_EQ(b.Init(1 << 20, 0), 0);
    ASSERT_EQ(b.Load(Path("round").c_str()), 0);
    ASSERT_EQ(Names(b), Names(a));
    for (auto& [name, data] : files) {
        SCOPED_TRACE(name);
        EXPECT_EQ(EntryOf(b, name)->packed, EntryOf(a, name)->packed);
        // Loaded entries live in memory and name no source file, unlike mounted ones. That is why
        // Save can write them again.
        EXPECT_EQ(EntryOf(b, name)->source, "");
        EXPECT_EQ(ReadBack(b, name), data);
    }
    // What was loaded saves to the same bytes.
    ASSERT_EQ(b.Save(Path("again").c_str()), 0);
    EXPECT_EQ(ReadFile("again"), ReadFile("round"));
}

TEST_F(CacheArchive, NamesThatDoNotFitARowAreNotSaved) {
    SCacheArchive a;
    ASSERT_EQ(a.Init(1024, 0), 0);
    // Add accepts the long name, as the limit comes from the file row. Save refuses it and leaves
    // no file behind.
    ASSERT_EQ(a.Add(std::string(128, 'n').c_str(), "abc", 3), 0);
    EXPECT_EQ(a.Save(Path("long").c_str()), -1);
    EXPECT_EQ(a.Exists(Path("long").c_str()), -1);
    EXPECT_EQ(a.Save(Path("no_such_dir/x").c_str()), -1);
}

TEST_F(CacheArchive, EmptyEntriesSurviveLoadAndSave) {
    // Add makes no entry for zero bytes, so an empty one has to come from a file.
    WriteFile("zero", ScaBytes({{"\\zero", {}, 0, 0}, {"\\abc", {'a', 'b', 'c'}, 3, 0}}));
    SCacheArchive a;
    ASSERT_EQ(a.Init(1024, 0), 0);
    ASSERT_EQ(a.Load(Path("zero").c_str()), 0);
    int32_t size = -1;
    EXPECT_EQ(a.GetSize("\\zero", &size), 0);
    EXPECT_EQ(size, 0);
    // An empty entry has no heap block, so a null block does not by itself mean that data must be
    // fetched from disk.
    EXPECT_EQ(EntryOf(a, "\\zero")->block, nullptr);
    uint8_t sentinel = 0x55;
    EXPECT_EQ(a.Read("\\zero", &sentinel), 0);
    EXPECT_EQ(sentinel, 0x55);
    ASSERT_EQ(a.Save(Path("zero2").c_str()), 0);
    EXPECT_EQ(ReadFile("zero2"), ReadFile("zero"));
}

TEST_F(CacheArchive, MountReadsLazilyAndRegistersOnce) {
    Bytes raw = Random(500, 8), run(3000, 'q');
    WriteFile("m", ScaBytes({{"\\raw", raw, 500, 0}, {"\\run", LzBlock(run), 3000, 1}}));
    SCacheArchive a;
    ASSERT_EQ(a.Init(8192, 0), 0);
    ASSERT_EQ(a.Mount(Path("m").c_str()), 0);
    ASSERT_EQ(a.Mount(Path("m").c_str()), 0);
    ASSERT_EQ(Names(a), (std::vector<std::string>{"\\raw", "\\run"}));
    const CacheEntry* e = EntryOf(a, "\\run");
    EXPECT_EQ(e->block, nullptr);
    EXPECT_EQ(e->source, Path("m"));
    // The offset is counted from the start of the file: header 28, two rows 280 and the raw blob
    // 500 give 808.
    EXPECT_EQ(e->offset, 28 + 2 * 140 + 500);
    EXPECT_EQ(ReadBack(a, "\\run"), run);
    EXPECT_NE(e->block, nullptr); // the read kept a memory copy
    EXPECT_EQ(ReadBack(a, "\\raw"), raw);
    // Mounted entries are not written by Save.
    ASSERT_EQ(a.Add("\\mine", "xyz", 3), 0);
    // The mounted entries have been read by now and "\\run" has a memory copy, yet that does not
    // make it part of the saved file.
    ASSERT_EQ(a.Save(Path("saved").c_str()), 0);
    EXPECT_EQ(ReadFile("saved"), ScaBytes({{"\\mine", {'x', 'y', 'z'}, 3, 0}}));
    // Clear drops the copies and the memory entries; mounted entries read again from disk.
    a.Clear();
    ASSERT_EQ(Names(a), (std::vector<std::string>{"\\raw", "\\run"}));
    EXPECT_EQ(EntryOf(a, "\\run")->block, nullptr);
    EXPECT_EQ(ReadBack(a, "\\run"), run);
    // So does a second Init.
    ASSERT_EQ(a.Add("\\mine", "xyz", 3), 0);
    ASSERT_EQ(a.Init(4096, 0), 0);
    ASSERT_EQ(Names(a), (std::vector<std::string>{"\\raw", "\\run"}));
    EXPECT_EQ(ReadBack(a, "\\raw"), raw);
}

TEST_F(CacheArchive, MountedEntryLargerThanTheArenaGoesStraightToTheCaller) {
    // Neither form fits the 128-byte arena: the raw blob is 1000 bytes, and the packed text still
    // carries its 200 distinct bytes as literals.
    Bytes raw = Random(1000, 9), text = Twice(200);
    WriteFile("big", ScaBytes({{"\\raw", raw, 1000, 0}, {"\\text", LzBlock(text), 400, 1}}));
    for (const char* name : {"\\raw", "\\text"}) {
        SCOPED_TRACE(name);
        SCacheArchive a;
        ASSERT_EQ(a.Init(128, 0), 0);
        ASSERT_EQ(a.Mount(Path("big").c_str()), 0);
        ASSERT_EQ(a.Add("\\small", "abcd", 4), 0);
        EXPECT_EQ(ReadBack(a, name), std::string(name) == "\\raw" ? raw : text);
        EXPECT_EQ(EntryOf(a, name)->block, nullptr);
        // Making room released every copy and dropped what no file backs.
        EXPECT_EQ(a.GetSize("\\small", nullptr), -1);
    }
}

TEST_F(CacheArchive, AtMostEightArchiveFilesStayOpen) {
    SCacheArchive a;
    ASSERT_EQ(a.Init(4096, 0), 0);
    for (int i = 0; i < 9; ++i) {
        std::string name = "a" + std::to_string(i);
        WriteFile(name, ScaBytes({{"\\" + name, {static_cast<uint8_t>(i)}, 1, 0}}));
        ASSERT_EQ(a.Mount(Path(name).c_str()), 0);
    }
    // Open-file records, most recent first; a closed stream in parentheses.
    auto openState = [&] {
        std::string s;
        for (const CacheOpenFile& f : SCacheArchiveProbe(a).OpenFiles()) {
            std::string name = f.path.substr(dir.size() + 1);
            s += (s.empty() ? "" : " ") + (f.file ? name : "(" + name + ")");
        }
        return s;
    };
    // The ninth mount closes the stream used longest ago. Its record stays in the list, and that
    // is enough to know the file as mounted.
    EXPECT_EQ(openState(), "a8 a7 a6 a5 a4 a3 a2 a1 (a0)");
    // Still mounted: no second registration.
    ASSERT_EQ(a.Mount(Path("a0").c_str()), 0);
    EXPECT_EQ(a.Entries().size(), 9u);
    // Reading from the closed one reopens it, and the next oldest is closed.
    EXPECT_EQ(ReadBack(a, "\\a0"), Bytes{0});
    EXPECT_EQ(openState(), "a0 a8 a7 a6 a5 a4 a3 a2 (a1)");
    EXPECT_EQ(ReadBack(a, "\\a1"), Bytes{1});
}

TEST_F(CacheArchive, DamagedFilesAreRefused) {
    Bytes good =
        ScaBytes({{"\\a", {'a', 'b', 'c'}, 3, 0}, {"\\b", LzBlock(Bytes(50, 'b')), 50, 1}});
    // Works on a fresh copy each time, so one case's damage does not carry into the next.
    auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<ptrdiff_t>(at));
        return b;
    };
    Bytes longName(128, 'n');
    Bytes noTerminator = good;
    std::fill(noTerminator.begin() + 28, noTerminator.begin() + 28 + 128, 'n');
    struct Case {
        const char* what;
        Bytes file;
    };
    // Each case is aimed at one rule. A count of 3 needs a table ending at 28 + 3 * 140 = 448,
    // past the end of the file. The huge count times 140 would wrap in 32 bits, so the check must
    // not. In "blobs beyond the file" both sizes are 4, so the raw sizes agree and only the
    // missing fourth byte is wrong. A stored size of 0x80000000 would be negative as an int32_t.
    const Case cases[] = {
        {"version 3002", ScaBytes({{"\\a", {'a'}, 1, 0}}, "3002")},
        {"signature", with(0, {'W'})},
        {"signature without terminator", with(18, {'!', '!'})},
        {"short header", Bytes(good.begin(), good.begin() + 27)},
        {"count beyond the file", with(24, {3})},
        {"huge count", with(24, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"name without terminator", noTerminator},
        {"raw sizes disagree", ScaBytes({{"\\a", {'a', 'b', 'c'}, 2, 0}})},
        {"packed blob shorter than a header", ScaBytes({{"\\a", {'a', 'b', 'c'}, 3, 1}})},
        {"blobs beyond the file", ScaBytes({{"\\a", {'a', 'b', 'c'}, 4, 0, 4}})},
        {"stored size above 2^31", ScaBytes({{"\\a", {'a'}, 1, 1, 0x80000000u}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("bad", c.file);
        SCacheArchive a;
        ASSERT_EQ(a.Init(4096, 0), 0);
        EXPECT_EQ(a.Load(Path("bad").c_str()), -1);
        EXPECT_TRUE(a.Entries().empty());
        EXPECT_EQ(a.Mount(Path("bad").c_str()), -1);
        EXPECT_TRUE(a.Entries().empty());
        // A refused mount must also give up its open-file record, or it would take one of the few
        // slots.
        EXPECT_TRUE(SCacheArchiveProbe(a).OpenFiles().empty());
        // A refused file is not taken for mounted the second time.
        EXPECT_EQ(a.Mount(Path("bad").c_str()), -1);
    }
    SCacheArchive a;
    EXPECT_EQ(a.Load(Path("missing").c_str()), -1);
    EXPECT_EQ(a.Mount(Path("missing").c_str()), -1);
}

TEST_F(CacheArchive, PackedBlobMustMatchItsRow) {
    Bytes block = LzBlock(Bytes(50, 'b'));
    Bytes bigger = LzBlock(Bytes(80, 'b'));
    Bytes damaged = block;
    damaged[0] = 2; // format
    struct Case {
        const char* what;
        Row row;
    };
    const Case cases[] = {
        {"unpacks to more than the row says", {"\\b", bigger, 50, 1}},
        {"unpacks to less than the row says", {"\\b", block, 80, 1}},
        {"not a block", {"\\b", damaged, 50, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("blob", ScaBytes({{"\\a", {'a'}, 1, 0}, c.row}));
        SCacheArchive loaded;
        ASSERT_EQ(loaded.Init(4096, 0), 0);
        EXPECT_EQ(loaded.Load(Path("blob").c_str()), -1);
        // Rows before the bad one stay.
        EXPECT_EQ(Names(loaded), std::vector<std::string>{"\\a"});
        // Mounting reads only the table; the blob is refused when it is read.
        SCacheArchive mounted;
        ASSERT_EQ(mounted.Init(4096, 0), 0);
        ASSERT_EQ(mounted.Mount(Path("blob").c_str()), 0);
        // Filled with a marker and large enough for the 80-byte block, so a write past the row's
        // 50 bytes would show up in the comparison below.
        Bytes out(80, 0xEE);
        EXPECT_EQ(mounted.Read("\\b", out.data()), -1);
        EXPECT_EQ(out, Bytes(80, 0xEE));
        EXPECT_EQ(EntryOf(mounted, "\\b")->block, nullptr);
        // A failed read of one entry leaves its neighbour from the same file readable.
        EXPECT_EQ(ReadBack(mounted, "\\a"), Bytes{'a'});
    }
}

TEST_F(CacheArchive, MountedFileThatShrankFailsTheRead) {
    // Larger than the stream's buffer, so the read reaches the shortened file.
    Bytes raw = Random(20000, 10);
    WriteFile("gone", ScaBytes({{"\\raw", raw, 20000, 0}}));
    SCacheArchive a;
    ASSERT_EQ(a.Init(4096, 0), 0);
    ASSERT_EQ(a.Mount(Path("gone").c_str()), 0);
    // The file was 28 + 140 + 20000 = 20168 bytes when it was mounted. The table has already been
    // accepted, so only the read can notice the loss.
    fs::resize_file(Path("gone") + ".sca", 1000);
    Bytes out(20000);
    EXPECT_EQ(a.Read("\\raw", out.data()), -1);
    EXPECT_EQ(EntryOf(a, "\\raw")->block, nullptr);
}

TEST_F(CacheArchive, AddEntryChecksWhatItIsGiven) {
    SCacheArchive a;
    ASSERT_EQ(a.Init(256, 0), 0);
    Bytes block = LzBlock(Bytes(40, 'e'));
    const int32_t n = static_cast<int32_t>(block.size());
    // The arguments after the data are stored size, unpacked size, packed flag, source path and
    // offset. With no source path the bytes must be given, which is why "\\nofile" is refused.
    EXPECT_EQ(a.AddEntry("\\neg", "abc", -1, 3, 0, nullptr, 0), -1);
    EXPECT_EQ(a.AddEntry("\\raw", "abc", 3, 4, 0, nullptr, 0), -1);
    EXPECT_EQ(a.AddEntry("\\nofile", nullptr, 3, 3, 0, nullptr, 0), -1);
    // The block is shorter than the 257 bytes claimed, so the size must be refused before the data
    // is read.
    EXPECT_EQ(a.AddEntry("\\toobig", block.data(), 257, 300, 1, nullptr, 0), -1);
    // The block unpacks to 40 bytes, not 41. The refusal leaves no entry, so the same name can be
    // added properly on the next line.
    EXPECT_EQ(a.AddEntry("\\packed", block.data(), n, 41, 1, nullptr, 0), -1);
    EXPECT_EQ(a.AddEntry("\\packed", block.data(), n, 40, 7, nullptr, 0), 0);
    // Any nonzero flag is stored as 1; here 7 was passed.
    EXPECT_EQ(EntryOf(a, "\\packed")->packed, 1);
    EXPECT_EQ(ReadBack(a, "\\packed"), Bytes(40, 'e'));
    EXPECT_EQ(a.AddEntry("\\packed", "abc", 3, 3, 0, nullptr, 0), 0);
    EXPECT_EQ(ReadBack(a, "\\packed"), Bytes(40, 'e'));
    EXPECT_EQ(Names(a), std::vector<std::string>{"\\packed"});
}
