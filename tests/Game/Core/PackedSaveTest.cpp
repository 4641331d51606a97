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

namespace {
// Makes a folder refuse new entries, or says it cannot: root ignores the mode, so for root
// the folder is made immutable instead where the file system allows it.
bool MakeReadOnly(const char* folder, bool readOnly) {
    if (geteuid() != 0) return chmod(folder, readOnly ? 0555 : 0755) == 0;
    const std::string command =
        std::string("chattr ") + (readOnly ? "+i " : "-i ") + folder + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}
} // namespace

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
