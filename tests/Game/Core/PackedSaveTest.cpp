// The save-file container rules shared by settings, ranking and stage records: a table of
// damaged images that must all be refused, and the replacing write.
#include "Game/Core/PackedSave.h"

#include "Platform/PlatDebug.h"
#include "Vrek/Io/PackCrc32.h"
#include "Vrek/Io/PackDeflate.h"
#include "Vrek/Io/PackFile.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint16_t kTag = 0x0301;
constexpr uint32_t kRaw = 288;

std::vector<uint8_t> Pattern(uint32_t n, bool compressible) {
    std::vector<uint8_t> v(n);
    uint32_t x = 12345;
    for (uint32_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        v[i] = compressible ? static_cast<uint8_t>(i / 16) : static_cast<uint8_t>(x >> 16);
    }
    return v;
}

// Rewrites the header and, unless told otherwise, a CRC that matches the body again.
void Patch(std::vector<uint8_t>& file, const std::function<void(PackedFileHeader&)>& edit,
           bool fixCrc = true) {
    PackedFileHeader h = PackReadHeader(file.data());
    edit(h);
    if (fixCrc) h.crc = PackCrc32(file.data() + 16, static_cast<uint32_t>(file.size() - 16));
    PackWriteHeader(h, file.data());
}

} // namespace

TEST(PackedSave, AcceptsCompressedAndRawBodies) {
    for (bool compressible : {true, false}) {
        const std::vector<uint8_t> data = Pattern(kRaw, compressible);
        const std::vector<uint8_t> file = PackFileBuild(data.data(), kRaw, kTag);
        EXPECT_EQ(PackReadHeader(file.data()).compressed, compressible ? 1 : 0);
        std::vector<uint8_t> out(kRaw, 0xEE);
        ASSERT_TRUE(ParsePackedSave(file.data(), file.size(), kTag, out.data(), kRaw));
        EXPECT_EQ(out, data);
    }
}

TEST(PackedSave, RefusesDamagedImages) {
    const std::vector<uint8_t> data = Pattern(kRaw, true);
    const std::vector<uint8_t> good = PackFileBuild(data.data(), kRaw, kTag);
    const std::vector<uint8_t> raw = PackFileBuild(data.data(), kRaw, kTag, true);
    // A deflate stream of fewer bytes than the header claims, with a valid CRC.
    std::vector<uint8_t> shortStream = PackFileBuild(data.data(), kRaw - 40, kTag);
    Patch(shortStream, [](PackedFileHeader& h) { h.rawLength = kRaw; });

    struct Case {
        const char* what;
        std::vector<uint8_t> image;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 15)});
    cases.push_back({"body cut", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    {
        auto v = good;
        v[20] ^= 0x10;
        cases.push_back({"flipped body byte", v});
    }
    {
        auto v = good;
        Patch(
            v, [](PackedFileHeader& h) { h.crc ^= 1; }, false);
        cases.push_back({"bad crc", v});
    }
    for (uint16_t tag : {uint16_t(0x0101), uint16_t(0x0201), uint16_t(0x0401)}) {
        auto v = good;
        Patch(v, [tag](PackedFileHeader& h) { h.tag = tag; });
        cases.push_back({"other tag", v});
    }
    {
        auto v = good;
        Patch(v, [](PackedFileHeader& h) { h.rawLength = kRaw + 1; });
        cases.push_back({"raw length too long", v});
    }
    {
        auto v = raw;
        Patch(v, [](PackedFileHeader& h) { h.rawLength = kRaw - 1; });
        cases.push_back({"raw length too short", v});
    }
    {
        // A raw body shorter than the record: the header check allows stored <= raw.
        std::vector<uint8_t> v(raw.begin(), raw.end() - 8);
        Patch(v, [](PackedFileHeader& h) { h.storedLength = kRaw - 8; });
        cases.push_back({"raw body short of the record", v});
    }
    {
        auto v = raw;
        v.resize(raw.size() + 4, 0);
        Patch(v, [](PackedFileHeader& h) { h.storedLength = kRaw + 4; });
        cases.push_back({"stored longer than raw", v});
    }
    cases.push_back({"stream short of the record", shortStream});
    {
        auto v = good;
        for (size_t i = 16; i < v.size(); ++i)
            v[i] = 0xFF;
        Patch(v, [](PackedFileHeader&) {});
        cases.push_back({"garbage stream", v});
    }

    for (const Case& c : cases) {
        std::vector<uint8_t> out(kRaw, 0xAB);
        EXPECT_FALSE(ParsePackedSave(c.image.data(), c.image.size(), kTag, out.data(), kRaw))
            << c.what;
        EXPECT_EQ(out, std::vector<uint8_t>(kRaw, 0xAB)) << c.what << ": output touched";
    }
}

using testhost::MakeReadOnly;

TEST(PackedSave, WriteReplacesTheWholeFileAndClearsAStaleTemporary) {
    testhost::TempDir dir("saves");
    testhost::ScopedCwd cwd(dir.Path());
    ASSERT_TRUE(cwd.Ok());
    ASSERT_EQ(mkdir("Data", 0755), 0);
    ASSERT_TRUE(WriteFileReplacing("Data\\file.bin", "old contents", 12));
    // A temporary file left by a killed save is replaced and gone after the next one.
    ASSERT_TRUE(dir.WriteFile("Data/file.bin.tmp", std::string("torn")));
    ASSERT_TRUE(WriteFileReplacing("data\\FILE.bin", "new", 3));
    EXPECT_EQ(dir.ReadFile("Data/file.bin"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir.File("Data/file.bin.tmp")));

    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile("Data\\file.bin", bytes, 100));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
    EXPECT_TRUE(ReadWholeFile("Data\\file.bin", bytes, 2));
    EXPECT_EQ(bytes.size(), 2u);
    EXPECT_FALSE(ReadWholeFile("Data\\missing.bin", bytes, 100));
}

// A save that fails keeps the old file whole and traces the file's name with the system's
// reason: a folder that refuses new files, and a temporary name that a folder holds.
TEST(PackedSave, AFailedWriteTracesTheFileAndTheReason) {
    testhost::TempDir dir("saves");
    testhost::ScopedCwd cwd(dir.Path());
    ASSERT_TRUE(cwd.Ok());
    ASSERT_EQ(mkdir("Data", 0755), 0);
    ASSERT_EQ(mkdir("Busy", 0755), 0);
    ASSERT_TRUE(dir.WriteFile("Busy/file.bin.tmp/inside", std::string("x")));
    static std::string traced;
    plat::DebugSink previous = plat::SetDebugSink([](const char* s) { traced += s; });
    struct Case {
        const char* path;
        const char* folder;     // made read-only for the write, or null
        const char* reasons[2]; // the system's words for it (root meets the second)
    } cases[] = {
        {"Data\\file.bin", "Data", {"Permission denied", "Operation not permitted"}},
        {"Busy\\file.bin", nullptr, {"Is a directory", "Is a directory"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string file = c.path;
        file.replace(file.find('\\'), 1, "/");
        ASSERT_TRUE(dir.WriteFile(file, std::string("old")));
        if (c.folder && !MakeReadOnly(c.folder, true)) {
            ADD_FAILURE() << "cannot make " << c.folder << " read-only here";
            continue;
        }
        traced.clear();
        EXPECT_FALSE(WriteFileReplacing(c.path, "lost", 4));
        if (c.folder) MakeReadOnly(c.folder, false);
        EXPECT_EQ(dir.ReadFile(file), "old");
        EXPECT_NE(traced.find(std::string("file save error (") + c.path + ")"), std::string::npos)
            << traced;
        EXPECT_TRUE(traced.find(c.reasons[0]) != std::string::npos ||
                    traced.find(c.reasons[1]) != std::string::npos)
            << traced;
    }
    plat::SetDebugSink(previous);
}

namespace {
std::string g_traced;

// The trace of a block of calls.
class TraceToString {
public:
    TraceToString() : m_previous(plat::SetDebugSink([](const char* s) { g_traced += s; })) {
        g_traced.clear();
    }
    ~TraceToString() { plat::SetDebugSink(m_previous); }

private:
    plat::DebugSink m_previous;
};

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}
} // namespace

// Every refusal names the file and why; the next save keeps the refused file beside it
// byte for byte as ".bad" before the new data replaces it, and the file then loads.
TEST(PackedSave, ARefusedFileIsNamedAndKeptAsItsBadCopyAtTheNextSave) {
    testhost::TempDir dir("saves");
    testhost::ScopedCwd cwd(dir.Path());
    ASSERT_TRUE(cwd.Ok());
    ASSERT_EQ(mkdir("Data", 0755), 0);
    const std::vector<uint8_t> data = Pattern(kRaw, true);
    const std::vector<uint8_t> good = PackFileBuild(data.data(), kRaw, kTag);
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    std::vector<uint8_t> tagged = good;
    Patch(tagged, [](PackedFileHeader& h) { h.tag = 0x0101; });
    std::vector<uint8_t> huge = good;
    Patch(huge, [](PackedFileHeader& h) { h.rawLength = 0x7FFFFFFF; });
    std::vector<uint8_t> past = good;
    Patch(
        past, [](PackedFileHeader& h) { h.storedLength = kRaw; }, false);
    const struct {
        const char* what;
        std::vector<uint8_t> image;
        const char* reason;
    } cases[] = {
        {"empty", {}, "empty file"},
        {"header cut", Bytes("0123456789"), "shorter than its header"},
        {"lengths", huge, "wrong lengths in its header"},
        {"tag", tagged, "wrong tag"},
        {"body cut", past, "stored bytes past its end"},
        {"one bit", flipped, "CRC mismatch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(dir.WriteFile("Data/s.dat", c.image.data(), c.image.size()));
        std::vector<uint8_t> out(kRaw, 0);
        TraceToString trace;
        EXPECT_FALSE(LoadPackedSave("Data\\s.dat", kTag, out.data(), kRaw));
        EXPECT_NE(g_traced.find(std::string("save file refused : Data\\s.dat: ") + c.reason),
                  std::string::npos)
            << g_traced;
        ASSERT_TRUE(SavePackedSave("Data\\s.dat", kTag, data.data(), kRaw));
        EXPECT_EQ(dir.ReadFile("Data/s.dat.bad"), std::string(c.image.begin(), c.image.end()));
        EXPECT_NE(g_traced.find("refused save kept as : Data\\s.dat.bad"), std::string::npos)
            << g_traced;
        EXPECT_TRUE(LoadPackedSave("Data\\s.dat", kTag, out.data(), kRaw));
        EXPECT_EQ(out, data);
        // Only the first save after a refusal keeps a copy.
        ASSERT_TRUE(std::filesystem::remove(dir.File("Data/s.dat.bad")));
        ASSERT_TRUE(SavePackedSave("Data\\s.dat", kTag, data.data(), kRaw));
        EXPECT_FALSE(std::filesystem::exists(dir.File("Data/s.dat.bad")));
    }
}

// A ".bad" from an earlier refusal is the one kept (and that is said); a first run's
// missing file says nothing and leaves no copy.
TEST(PackedSave, AnOlderBadCopyIsKeptAndAMissingFileIsSilent) {
    testhost::TempDir dir("saves");
    testhost::ScopedCwd cwd(dir.Path());
    ASSERT_TRUE(cwd.Ok());
    ASSERT_EQ(mkdir("Data", 0755), 0);
    const std::vector<uint8_t> data = Pattern(kRaw, false);
    std::vector<uint8_t> out(kRaw, 0);
    {
        ASSERT_TRUE(dir.WriteFile("Data/s.dat", std::string("second damage")));
        ASSERT_TRUE(dir.WriteFile("Data/s.dat.bad", std::string("first damage")));
        TraceToString trace;
        EXPECT_FALSE(LoadPackedSave("Data\\s.dat", kTag, out.data(), kRaw));
        ASSERT_TRUE(SavePackedSave("Data\\s.dat", kTag, data.data(), kRaw));
        EXPECT_EQ(dir.ReadFile("Data/s.dat.bad"), "first damage");
        EXPECT_NE(g_traced.find("older refused copy kept : Data\\s.dat.bad"), std::string::npos)
            << g_traced;
        EXPECT_TRUE(LoadPackedSave("Data\\s.dat", kTag, out.data(), kRaw));
    }
    {
        TraceToString trace;
        EXPECT_FALSE(LoadPackedSave("Data\\new.dat", kTag, out.data(), kRaw));
        ASSERT_TRUE(SavePackedSave("Data\\new.dat", kTag, data.data(), kRaw));
        EXPECT_EQ(g_traced, "");
        EXPECT_FALSE(std::filesystem::exists(dir.File("Data/new.dat.bad")));
    }
}

// A copy that cannot be made (its temporary name or its own name taken by a folder) is
// traced with why and the save goes on; in a read-only folder the
// save fails as any save there does, the refused file stays, and a later save that can
// write keeps it after all.
TEST(PackedSave, ACopyThatCannotBeMadeNeverStopsTheSave) {
    testhost::TempDir dir("saves");
    testhost::ScopedCwd cwd(dir.Path());
    ASSERT_TRUE(cwd.Ok());
    ASSERT_EQ(mkdir("Data", 0755), 0);
    const std::vector<uint8_t> data = Pattern(kRaw, true);
    std::vector<uint8_t> out(kRaw, 0);
    {
        // The copy's temporary name is taken by a folder.
        ASSERT_TRUE(dir.WriteFile("Data/a.dat", std::string("damaged")));
        ASSERT_TRUE(dir.WriteFile("Data/a.dat.bad.tmp/inside", std::string("x")));
        TraceToString trace;
        EXPECT_FALSE(LoadPackedSave("Data\\a.dat", kTag, out.data(), kRaw));
        EXPECT_TRUE(SavePackedSave("Data\\a.dat", kTag, data.data(), kRaw));
        EXPECT_NE(g_traced.find("refused save not kept : Data\\a.dat.bad: "), std::string::npos)
            << g_traced;
        EXPECT_TRUE(LoadPackedSave("Data\\a.dat", kTag, out.data(), kRaw));
    }
    {
        // A folder has the copy's own name: no older copy is there, and none is made.
        ASSERT_TRUE(dir.WriteFile("Data/c.dat", std::string("damaged")));
        ASSERT_TRUE(dir.WriteFile("Data/c.dat.bad/inside", std::string("x")));
        TraceToString trace;
        EXPECT_FALSE(LoadPackedSave("Data\\c.dat", kTag, out.data(), kRaw));
        EXPECT_TRUE(SavePackedSave("Data\\c.dat", kTag, data.data(), kRaw));
        EXPECT_NE(g_traced.find("refused save not kept : Data\\c.dat.bad: a folder is in its "
                                "place (Data\\c.dat is overwritten)"),
                  std::string::npos)
            << g_traced;
        EXPECT_EQ(g_traced.find("older refused copy kept"), std::string::npos) << g_traced;
        EXPECT_EQ(dir.ReadFile("Data/c.dat.bad/inside"), "x");
        EXPECT_TRUE(LoadPackedSave("Data\\c.dat", kTag, out.data(), kRaw));
    }
    {
        ASSERT_TRUE(dir.WriteFile("Data/b.dat", std::string("damaged")));
        TraceToString trace;
        EXPECT_FALSE(LoadPackedSave("Data\\b.dat", kTag, out.data(), kRaw));
        if (!MakeReadOnly("Data", true)) GTEST_SKIP() << "cannot make Data read-only here";
        EXPECT_FALSE(SavePackedSave("Data\\b.dat", kTag, data.data(), kRaw));
        MakeReadOnly("Data", false);
        EXPECT_NE(g_traced.find("refused save not kept : Data\\b.dat.bad: "), std::string::npos)
            << g_traced;
        EXPECT_EQ(dir.ReadFile("Data/b.dat"), "damaged");
        EXPECT_FALSE(std::filesystem::exists(dir.File("Data/b.dat.bad")));
        EXPECT_TRUE(SavePackedSave("Data\\b.dat", kTag, data.data(), kRaw));
        EXPECT_EQ(dir.ReadFile("Data/b.dat.bad"), "damaged");
    }
}
