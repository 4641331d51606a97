// The program on the kit's Data with one file damaged: what the player keeps is never lost
// silently, a file the game cannot play without ends it with its name and status 1, and a
// sound that cannot play says which file it is.
#include "Game/Core/GameSettings.h"
#include "tests/App/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace programrun;
namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& path) {
    return ReadText(path);
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Four bytes, little-endian.
std::string Word(uint32_t v) {
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// The option menu left through EXIT, which saves the settings (SE VOLUME raised twice).
std::string OptionSaveScript() {
    return Presses("ESCAPE", 400, 640) + Presses("Z", 700, 760) +
           Taps({"800 UP", "810 UP", "830 RETURN", "880 UP", "890 UP", "900 UP", "910 UP",
                 "930 RETURN", "960 RIGHT", "970 RIGHT", "1000 RETURN", "1040 DOWN", "1050 DOWN",
                 "1060 DOWN", "1080 RETURN"});
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The lines of the trace that name a file.
std::string LinesNaming(const std::string& trace, const std::string& file) {
    std::string lines, line;
    for (char c : trace + "\n") {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (Has(line, file)) lines += line + "\n";
        line.clear();
    }
    return lines;
}

// The cache archives a run wrote, so that the next run reads the loose files again.
void ClearCaches(const ProgramRun& run) {
    for (const auto& entry : fs::directory_iterator(run.Data() / "Root" / "cache"))
        fs::remove_all(entry.path());
}

constexpr const char* kDataBoxText = "データが正常でないので";

} // namespace

// A settings file that the start refused (one flipped bit) stays on disk until the option
// menu saves; that save first keeps it byte for byte as "VEL3.dat.bad". An older ".bad" is
// kept instead of it; a Data folder that refuses new files costs the copy and the save but
// nothing else; a first run without the file leaves no copy and no error.
TEST(DamagedDataTest, ARefusedSaveIsKeptAsItsBadCopyAtTheNextSave) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::ofstream(run.Root() / "option.txt") << OptionSaveScript();
    const fs::path file = run.Data() / "VEL3.dat";
    const fs::path bad = run.Data() / "VEL3.dat.bad";
    ASSERT_EQ(SaveSettings(DefaultSettings(), file.c_str()), 0);
    std::string damaged = Bytes(file);
    ASSERT_GT(damaged.size(), 20u);
    damaged[20] = char(damaged[20] ^ 0x08);

    struct Case {
        const char* what;
        bool present;
        const char* olderBad; // a ".bad" there before, or null
        bool readOnly;
    } cases[] = {
        {"damaged", true, nullptr, false},
        {"an older copy there", true, "older", false},
        {"read-only Data", true, nullptr, true},
        {"first run", false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(bad);
        fs::remove(file);
        if (c.present) Write(file, damaged);
        if (c.olderBad) Write(bad, c.olderBad);
        if (c.readOnly && !testhost::MakeReadOnly(run.Data().string(), true)) {
            ADD_FAILURE() << "cannot make Data read-only here";
            continue;
        }
        const int status =
            run.Run(1120, 0,
                    "VREK_NULL_DEVICE=1 VREK_INPUT_SCRIPT=" + (run.Root() / "option.txt").string());
        if (c.readOnly) testhost::MakeReadOnly(run.Data().string(), false);
        EXPECT_EQ(status, 0);
        const std::string trace = run.Trace();
        const std::string named = LinesNaming(trace, "VEL3.dat");
        if (!c.present) {
            EXPECT_EQ(named.find("refused"), std::string::npos) << named;
            EXPECT_EQ(named.find("error"), std::string::npos) << named;
            EXPECT_FALSE(fs::exists(bad));
        } else {
            EXPECT_TRUE(Has(trace, "save file refused : Data\\VEL3.dat: CRC mismatch")) << trace;
        }
        if (c.readOnly) {
            EXPECT_TRUE(Has(trace, "refused save not kept : Data\\VEL3.dat.bad: ")) << trace;
            EXPECT_FALSE(fs::exists(bad));
            EXPECT_EQ(Bytes(file), damaged) << "the refused file is still there";
            continue;
        }
        if (c.olderBad) {
            EXPECT_TRUE(Has(trace, "older refused copy kept : Data\\VEL3.dat.bad")) << trace;
            EXPECT_EQ(Bytes(bad), c.olderBad);
        } else if (c.present) {
            EXPECT_TRUE(Has(trace, "refused save kept as : Data\\VEL3.dat.bad")) << trace;
            EXPECT_EQ(Bytes(bad), damaged);
        }
        // The menu's save itself went through.
        GameSettings loaded{};
        LoadSettings(loaded, file.c_str());
        EXPECT_EQ(loaded.seVolume, 80);
    }
}

// A camera track with a negative key count, or with more keys than bytes, is refused by
// name, and the stage that needs it ends the program with the data-error box and status 1
// instead of standing still.
TEST(DamagedDataTest, ADamagedCameraTrackEndsTheStageWithANamedError) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::ofstream(run.Root() / "road.txt") << RoadToStageOne("");
    const fs::path cam = run.Data() / "Root" / "Stage" / "1" / "st1.cam";
    ASSERT_TRUE(fs::exists(cam));
    const std::string key(28, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        const char* refusal;
    } cases[] = {
        {"negative key count", Word(0) + Word(0) + Word(0xFFFFFFFFu) + key,
         "Camera Key Count Negative"},
        {"keys past the end", Word(1000) + key, "Camera Keys Past The End"},
    };
    constexpr int kFrames = 2400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(cam, c.bytes);
        // The first stage load archives its files; each case reads its own loose file.
        ClearCaches(run);
        const fs::path digests = run.Root() / "digests.txt";
        EXPECT_EQ(run.Run(kFrames, 0,
                          "VREK_LOG=1 VREK_NULL_DEVICE=1 VREK_DIGEST=" + digests.string() +
                              " VREK_INPUT_SCRIPT=" + (run.Root() / "road.txt").string()),
                  1);
        const std::string trace = run.Trace();
        EXPECT_TRUE(Has(trace, std::string(c.refusal) + " : \\Stage\\1\\st1.cam")) << trace;
        EXPECT_TRUE(Has(trace, "damaged game data : Data\\Root\\Stage\\1\\st1.cam")) << trace;
        EXPECT_TRUE(Has(trace, kDataBoxText)) << trace;
        // The stage was asked for and the program ended long before its frames ran out.
        int stageFrame = 0;
        for (const auto& [request, frame] : TakenRequests(trace))
            if (request == "9/11") stageFrame = frame;
        EXPECT_GT(stageFrame, 0) << trace;
        const std::vector<DigestLine> frames = ReadDigests(digests);
        ASSERT_FALSE(frames.empty());
        EXPECT_LT(frames.back().frame, uint32_t(stageFrame + 400));
    }
}

// Damaged parameters show the fixed box, and the program says which file it was and ends
// with status 1.
TEST(DamagedDataTest, DamagedParametersEndWithStatus1AndTheFileNamed) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    const fs::path gpr = run.Data() / "Root" / "common" / "game.gpr";
    std::string bytes = Bytes(gpr);
    ASSERT_GT(bytes.size(), 40u);
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
    Write(gpr, bytes);
    EXPECT_EQ(run.Run(600, 0, "VREK_NULL_DEVICE=1"), 1);
    const std::string trace = run.Trace();
    EXPECT_TRUE(Has(trace, kDataBoxText)) << trace;
    EXPECT_TRUE(Has(trace, "damaged game data : Data\\Root\\common\\game.gpr")) << trace;
}

// Music that cannot be played (stage 1's first track, missing or damaged) is silence, and
// the game's log names the file.
TEST(DamagedDataTest, MusicThatCannotPlayIsNamedInTheLog) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::ofstream(run.Root() / "road.txt") << RoadToStageOne("");
    const fs::path music = run.Data() / "Root" / "Bgm" / "st1_01.ogg";
    std::string inverted = Bytes(music);
    ASSERT_GT(inverted.size(), 64u);
    for (size_t i = 0; i < 64; ++i)
        inverted[i] = char(~inverted[i]);
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "header inverted");
        if (missing)
            fs::remove(music);
        else
            Write(music, inverted);
        ClearCaches(run);
        EXPECT_EQ(run.Run(1700, 0,
                          "VREK_LOG=1 VREK_NULL_DEVICE=1 VREK_INPUT_SCRIPT=" +
                              (run.Root() / "road.txt").string()),
                  0);
        const std::string named = LinesNaming(run.Trace(), "Data\\Root\\Bgm\\st1_01.ogg");
        EXPECT_TRUE(Has(named, "Sound\\dsutil(")) << run.Trace();
    }
}
