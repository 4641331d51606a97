/*
 * Checks how the settings record travels to and from Data/VEL3.dat, then tests a few free routines
 * that need no file. File tests save the record or build a packed file by hand, load it into a
 * record full of junk and compare the result. A missing or damaged file must give the full
 * defaults, while a bad field in a sound file falls back alone. The last test records the calls a
 * cell quad makes on a vertex builder and compares them in order.
 */
#include "Game/Core/GameSettings.h"

#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Io/PackCrc32.h"
#include "Vrek/Io/PackFile.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// m_cwd is built from m_dir's path, so m_dir has to stay declared first: members are constructed
// in declaration order and destroyed in reverse.
class SettingsFile : public ::testing::Test {
protected:
    // mkdir takes a relative path, so the change of directory must be confirmed before Data is
    // made.
    void SetUp() override {
        ASSERT_TRUE(m_cwd.Ok());
        ASSERT_EQ(mkdir("Data", 0755), 0);
    }
    // Gives an empty string when there is no file, which the missing-file test relies on.
    std::string Read() const { return m_dir.ReadFile("Data/VEL3.dat"); }
    void Write(const std::vector<uint8_t>& bytes) const {
        ASSERT_TRUE(m_dir.WriteFile("Data/VEL3.dat", bytes.data(), bytes.size()));
    }
    static GameSettings Loaded() {
        GameSettings s;
        // The junk fill makes a field that loading leaves unwritten show up as 0x5A bytes instead
        // of a lucky zero.
        std::memset(&s, 0x5A, sizeof s);
        LoadSettings(s);
        return s;
    }

    testhost::TempDir m_dir{"settings"};
    testhost::ScopedCwd m_cwd{m_dir.Path()};
};

bool SameBytes(const GameSettings& a, const GameSettings& b) {
    // Comparing raw bytes covers reserved8 and the GUIDs too, with no field list to keep up to
    // date.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The values are in range and many differ from the defaults, so a record that fell back cannot
// pass for this one.
GameSettings Custom() {
    GameSettings s = DefaultSettings();
    s.difficulty = 4;
    s.bgmVolume = 29;
    s.soundBalance = -40;
    s.windowSize = 4;
    s.screenMode = 7;
    s.gameMode = 0;
    s.vibration = 0;
    s.keyMap[0] = 0x39;
    s.padMap[1][4] = 16;
    s.device[0] = 0;
    s.device[1] = 2;
    s.reserved8 = 1234; // stored and loaded, though nothing reads it
    for (int i = 0; i < 16; ++i) {
        // Gives 0, 17, 34 up to 255, and the second row runs from 255 down to 240, so swapped rows
        // or shifted bytes would show.
        s.deviceGuid[0][i] = static_cast<uint8_t>(i * 17);
        s.deviceGuid[1][i] = static_cast<uint8_t>(255 - i);
    }
    return s;
}

} // namespace

TEST_F(SettingsFile, MissingFileGivesTheDefaults) {
    const GameSettings s = Loaded();
    EXPECT_TRUE(SameBytes(s, DefaultSettings()));
    // Literal values pin the defaults themselves; the comparison above would still pass if
    // DefaultSettings changed.
    EXPECT_EQ(s.windowSize, 2);
    EXPECT_EQ(s.difficulty, 2);
    EXPECT_EQ(s.gameMode, 1);
    EXPECT_EQ(s.bgmVolume, 75);
    EXPECT_EQ(s.seVolume, 75);
    EXPECT_EQ(s.voiceVolume, 75);
    EXPECT_EQ(s.vibration, 1);
    const int32_t keys[9] = {0x2C, 0x2D, 0x2E, 0x1F, 0x1D, 0xC8, 0xD0, 0xCB, 0xCD};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(s.keyMap[i], keys[i]) << i;
    EXPECT_EQ(s.device[0], -1);
    EXPECT_EQ(s.device[1], -1);
    EXPECT_EQ(Read(), "") << "loading writes nothing";
}

TEST_F(SettingsFile, SaveThenLoadGivesTheSameBytes) {
    const GameSettings s = Custom();
    ASSERT_EQ(SaveSettings(s), 0);
    EXPECT_TRUE(SameBytes(Loaded(), s));

    const std::string file = Read();
    // The header takes 16 bytes, and reading it from a shorter string would run past the end.
    ASSERT_GE(file.size(), 16u);
    const PackedFileHeader h = PackReadHeader(reinterpret_cast<const uint8_t*>(file.data()));
    EXPECT_EQ(h.tag, 0x0301);
    EXPECT_EQ(h.rawLength, 288u);
    EXPECT_EQ(h.compressed, 1) << "the record compresses";
    // The stored length counts only the body, so header and body together make up the whole file.
    EXPECT_EQ(h.storedLength, file.size() - 16);
}

TEST_F(SettingsFile, RawBodyLoadsLikeACompressedOne) {
    const GameSettings s = Custom();
    // The last argument leaves the body uncompressed, so the loader has to follow the header's
    // flag.
    Write(PackFileBuild(&s, sizeof s, 0x0301, true));
    EXPECT_TRUE(SameBytes(Loaded(), s));
}

TEST_F(SettingsFile, DamagedFilesLoadDefaultsAndStayUntouched) {
    const GameSettings s = Custom();
    const std::vector<uint8_t> good = PackFileBuild(&s, sizeof s, 0x0301);
    std::vector<std::vector<uint8_t>> damaged;
    damaged.emplace_back(good.begin(), good.begin() + 10); // truncated header
    // The header still promises three bytes more than the file holds.
    damaged.emplace_back(good.begin(), good.end() - 3);    // truncated body
    {
        auto v = good;
        // Header and lengths stay right, so only the body's content gives the damage away.
        v.back() ^= 0x01; // flipped body byte
        damaged.push_back(v);
    }
    for (uint16_t tag : {uint16_t(0x0101), uint16_t(0x0201)}) {
        // These files are well formed; just the tag differs from 0x0301.
        std::vector<uint8_t> v = PackFileBuild(&s, sizeof s, tag); // another save's tag
        damaged.push_back(v);
    }
    {
        // A header claiming another raw length, CRC intact.
        auto v = good;
        PackedFileHeader h = PackReadHeader(v.data());
        // One less than the record's 288 bytes, so a near match in size must be refused as well.
        h.rawLength = 287;
        PackWriteHeader(h, v.data());
        damaged.push_back(v);
    }
    for (const auto& bytes : damaged) {
        Write(bytes);
        EXPECT_TRUE(SameBytes(Loaded(), DefaultSettings()));
        EXPECT_EQ(Read(), std::string(bytes.begin(), bytes.end())) << "file left as it was";
    }
}

TEST_F(SettingsFile, OutOfRangeFieldsFallBackOneByOne) {
    GameSettings s = Custom();
    // Ten fields go out of range, some by a single step: Custom's difficulty of 4 and pad value of
    // 16 are accepted, 5 and 17 are not.
    s.difficulty = 5;
    s.lifeCharge = -1;
    s.windowSize = 9;
    s.screenMode = 9;
    s.vibration = 2;
    s.gameMode = 2;
    s.coinsPerCredit = 0;
    s.keyMap[3] = 0x100;
    s.padMap[0][1] = 17;
    s.device[1] = 9;
    // Packed directly, so the bad values reach the file whatever SaveSettings would do with them.
    Write(PackFileBuild(&s, sizeof s, 0x0301));

    const GameSettings loaded = Loaded();
    const GameSettings& d = DefaultSettings();
    EXPECT_EQ(loaded.difficulty, d.difficulty);
    EXPECT_EQ(loaded.lifeCharge, d.lifeCharge);
    EXPECT_EQ(loaded.windowSize, d.windowSize);
    EXPECT_EQ(loaded.screenMode, d.screenMode);
    EXPECT_EQ(loaded.vibration, d.vibration);
    EXPECT_EQ(loaded.gameMode, d.gameMode);
    EXPECT_EQ(loaded.coinsPerCredit, d.coinsPerCredit);
    EXPECT_EQ(loaded.keyMap[3], d.keyMap[3]);
    EXPECT_EQ(loaded.padMap[0][1], d.padMap[0][1]);
    EXPECT_EQ(loaded.device[1], d.device[1]);
    // The fields in range are kept.
    EXPECT_EQ(loaded.bgmVolume, 29);
    EXPECT_EQ(loaded.soundBalance, -40);
    EXPECT_EQ(loaded.keyMap[0], 0x39);
    EXPECT_EQ(loaded.device[0], 0);
    EXPECT_EQ(std::memcmp(loaded.deviceGuid, s.deviceGuid, 32), 0);

    GameSettings fixed = s;
    // The return value counts the fields replaced. A second pass finds none, so the replacements
    // are themselves in range.
    EXPECT_EQ(SanitizeSettings(fixed), 10);
    EXPECT_EQ(SanitizeSettings(fixed), 0);
    GameSettings defaults = DefaultSettings();
    EXPECT_EQ(SanitizeSettings(defaults), 0) << "the defaults are in range";
}

TEST_F(SettingsFile, SaveIntoAMissingFolderFails) {
    // Saving does not create the folder; it reports -1.
    ASSERT_EQ(rmdir("Data"), 0);
    EXPECT_EQ(SaveSettings(Custom()), -1);
}

TEST(SettingsRoutines, ChecksumAndBuildDate) {
    GameSettings zero{};
    EXPECT_EQ(SettingsChecksum(zero), 0);
    zero.coinsPerCredit = 0x01FF; // bytes 0xFF, 0x01
    zero.keyMap[0] = 0x02;
    // The sum runs over bytes and wraps at 256: 255 + 1 + 2 = 258, which leaves 2. Adding whole
    // words would give 0x201 and leave 1.
    EXPECT_EQ(SettingsChecksum(zero), static_cast<uint8_t>(0xFF + 0x01 + 0x02));

    // Sixteen characters and the terminator.
    char out[17];
    EXPECT_STREQ(FormatBuildDate(out, "Dec 21 2026", "20:38:03"), "2026/12/21 20:38");
    // The inputs have the form of __DATE__ and __TIME__, where a one-digit day is padded with a
    // space that must become a zero. Seconds are dropped, not rounded: 07:05:59 stays 07:05.
    EXPECT_STREQ(FormatBuildDate(out, "Mar  4 2025", "07:05:59"), "2025/03/04 07:05");
}

namespace {

// Writes down what a cell quad asks of its builder, call by call.
struct LogBuilder : PrimBuilder {
    struct Drawn : SGpObj {};
    void SetPosition(float x, float y, float z) override {
        log.push_back("pos " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " +
                      std::to_string(int(z)));
    }
    void SetTexCoord(const SVec2& uv) override {
        // Eighths are exact in binary, so 0.125 and 0.75 become 1 and 6 with nothing lost in the
        // cast.
        log.push_back("uv " + std::to_string(int(uv.x * 8)) + " " + std::to_string(int(uv.y * 8)));
    }
    void EmitVertex() override { log.push_back("emit"); }
    SGpObj* Finish() override {
        log.push_back("finish");
        return &finished;
    }
    // Tells whether the object submitted is the very one Finish handed out.
    void Submit(SGpObj* p) override { log.push_back(p == &finished ? "submit it" : "submit?"); }
    Drawn finished;
    std::vector<std::string> log;
};

} // namespace

TEST(SettingsRoutines, CellQuadCornersFollowTheAlignmentThroughTheBuilder) {
    SGpCell cell{};
    cell.size = SVec2(32, 16);
    // Texture coordinates in eighths, so the log shows which corner each vertex took.
    cell.uv[0] = SVec2(0.125f, 0.25f);
    cell.uv[1] = SVec2(0.5f, 0.25f);
    cell.uv[2] = SVec2(0.125f, 0.75f);
    cell.uv[3] = SVec2(0.5f, 0.75f);
    // With align 0 the point is the left top corner. Align 1 centres on x, 10 - 32 / 2 = -6, and
    // keeps the top at 20. For 2 and -1 the point is ignored and the quad starts at 0, 0.
    struct Case {
        int32_t align;
        int32_t left, top;
    } cases[] = {{0, 10, 20}, {1, -6, 20}, {2, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        LogBuilder b;
        DrawCellQuad(10, 20, b, cell, c.align);
        const std::string l = std::to_string(c.left), r = std::to_string(c.left + 32);
        const std::string t = std::to_string(c.top), d = std::to_string(c.top + 16);
        // Corners go left top, right top, left bottom, right bottom, the same order as uv[0] to
        // uv[3]. Position and texture coordinate must both be set before each emit.
        const std::vector<std::string> expected = {"pos " + l + " " + t + " 0",
                                                   "uv 1 2",
                                                   "emit",
                                                   "pos " + r + " " + t + " 0",
                                                   "uv 4 2",
                                                   "emit",
                                                   "pos " + l + " " + d + " 0",
                                                   "uv 1 6",
                                                   "emit",
                                                   "pos " + r + " " + d + " 0",
                                                   "uv 4 6",
                                                   "emit",
                                                   "finish",
                                                   "submit it"};
        EXPECT_EQ(b.log, expected) << "align " << c.align;
    }
}
