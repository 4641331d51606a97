// The program on the kit's Data with one file damaged: what the player keeps is never lost
// silently, a file the game cannot play without ends it with its name and status 1, and a
// file it plays on without, or plays only in part, says which file it is, on a player's
// terminal as well as in the log.
#include "Game/Core/GameSettings.h"
#include "Game/Core/Ranking.h"
#include "tests/App/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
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

// How often part occurs in text.
int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The lines of after that before has not, in order.
std::vector<std::string> NewLines(const std::string& before, const std::string& after) {
    std::set<std::string> known;
    std::string line;
    for (char c : before + "\n") {
        if (c != '\n') {
            line += c;
            continue;
        }
        known.insert(line);
        line.clear();
    }
    std::vector<std::string> added;
    for (char c : after + "\n") {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!known.count(line)) added.push_back(line);
        line.clear();
    }
    return added;
}

// The first half of a file.
void CutInHalf(const fs::path& path) {
    const std::string bytes = Bytes(path);
    ASSERT_GT(bytes.size(), 16u) << path;
    Write(path, bytes.substr(0, bytes.size() / 2));
}

// The road with talk scenes left on: the tutorial's lesson (START, the left Ctrl key, ends
// it), the prologue carried on by SHOT taps, and stage 1, asked for at about 1800.
std::string RoadThroughTheTalk() {
    std::string script = Presses("ESCAPE", 400, 640) + Presses("Z", 700, 760) +
                         "800 RETURN\n801\n1050 Z\n1051\n1200 Z\n1201\n1300 Z\n1301\n" +
                         "1520 LCONTROL\n1521\n";
    for (int f = 1700; f < 2500; f += 40)
        script += std::to_string(f) + " Z\n" + std::to_string(f + 1) + "\n";
    return script;
}

// Where a section's count sits in a map file: its 256-byte header, then the texture
// section's 32-byte header with the count at +12 and 32 bytes a texture, then the
// material section's header.
size_t MaterialCountAt(const std::string& map) {
    const auto* p = reinterpret_cast<const uint8_t*>(map.data());
    const uint32_t textures = p[268] | p[269] << 8 | p[270] << 16 | uint32_t(p[271]) << 24;
    return 256 + 32 + 32 * size_t(textures) + 12;
}

} // namespace

// A settings file that the start refused (one flipped bit) stays on disk until the option
// menu saves; that save first keeps it byte for byte as "VEL3.dat.bad". An older ".bad" is
// kept instead of it; a Data folder that refuses new files costs the copy and the save but
// nothing else; a folder of the copy's name costs the copy, which the trace says instead of
// claiming an older copy; a first run without the file leaves no copy and no error.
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
        bool folderInPlace = false; // a folder named as the copy
    } cases[] = {
        {"damaged", true, nullptr, false},
        {"an older copy there", true, "older", false},
        {"read-only Data", true, nullptr, true},
        {"first run", false, nullptr, false},
        {"a folder in the copy's place", true, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(bad);
        fs::remove(file);
        if (c.present) Write(file, damaged);
        if (c.olderBad) Write(bad, c.olderBad);
        if (c.folderInPlace) fs::create_directories(bad / "inside");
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
        if (c.folderInPlace) {
            // Nothing was copied, and the trace says so and why; the save went on.
            EXPECT_TRUE(Has(trace, "refused save not kept : Data\\VEL3.dat.bad: a folder is in "
                                   "its place (Data\\VEL3.dat is overwritten)"))
                << trace;
            EXPECT_FALSE(Has(trace, "older refused copy kept")) << trace;
            EXPECT_TRUE(fs::is_directory(bad / "inside"));
        } else if (c.olderBad) {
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

// A music file, a narration voice and a talk script cut in half play to the cut as before
// (the music loops early, the narration and the talk end short) and each is named once,
// with what was found: a last Ogg page that ends no stream, a script without its end.
TEST(DamagedDataTest, ACutStreamOrScriptPlaysToItsCutAndIsNamedOnce) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    struct Case {
        const char* what;
        std::string script;
        int frames;
        std::vector<std::pair<std::string, std::string>> cut; // file, what is found
    } cases[] = {
        {"stage music", RoadToStageOne(""), 2300, {{"Root\\Bgm\\st1_01.ogg", "Ogg page"}}},
        {"prologue",
         RoadThroughTheTalk(),
         2600,
         {{"Root\\voice\\s_osxx11_0.ogg", "Ogg page"},
          {"Root\\mes\\s_osxx11.mes", "without its end opcode: the talk ends there"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        ASSERT_TRUE(run.WriteKitData());
        for (const auto& [file, found] : c.cut) {
            std::string relative = file;
            for (char& ch : relative)
                if (ch == '\\') ch = '/';
            CutInHalf(run.Data() / relative);
        }
        std::ofstream(run.Root() / "road.txt") << c.script;
        EXPECT_EQ(run.Run(c.frames, 0,
                          "VREK_LOG=1 VREK_NULL_DEVICE=1 VREK_INPUT_SCRIPT=" +
                              (run.Root() / "road.txt").string()),
                  0);
        const std::string trace = run.Trace();
        for (const auto& [file, found] : c.cut) {
            const std::string line = "damaged data, played on : Data\\" + file + ": ";
            EXPECT_EQ(CountOf(trace, line), 1) << line << "\n" << trace;
            const std::string named = LinesNaming(trace, line);
            EXPECT_TRUE(Has(named, found)) << named;
        }
        // The game went on to the stage as an undamaged run does.
        bool stage = false;
        for (const auto& [request, frame] : TakenRequests(trace))
            stage = stage || request == "9/11";
        EXPECT_TRUE(stage) << trace;
    }
}

// Negative counts in the stage's object, event and map files are damaged files, refused by
// name (never "Load Ok" with a negative count); the stage plays on without them, its
// waves flying as they do over an undamaged map.
TEST(DamagedDataTest, NegativeCountsInStageFilesAreRefusedByNameAndTheStagePlaysOn) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    const fs::path stage = run.Data() / "Root" / "Stage" / "1";
    // The placements' header inverted: a count of -13.
    std::string opl = Bytes(stage / "Obj" / "st1_1_1_t.opl");
    ASSERT_GT(opl.size(), 16u);
    for (size_t i = 0; i < 16; ++i)
        opl[i] = char(~opl[i]);
    Write(stage / "Obj" / "st1_1_1_t.opl", opl);
    // The first event's index count made -1.
    std::string ovl = Bytes(stage / "Obj" / "st1_cloud_a_a.ovl");
    ASSERT_GE(ovl.size(), 16u);
    ovl.replace(12, 4, Word(0xFFFFFFFFu));
    Write(stage / "Obj" / "st1_cloud_a_a.ovl", ovl);
    // The map's material count made -2.
    std::string map = Bytes(stage / "tn" / "st1.tnl");
    ASSERT_GT(map.size(), MaterialCountAt(map) + 4);
    map.replace(MaterialCountAt(map), 4, Word(0xFFFFFFFEu));
    Write(stage / "tn" / "st1.tnl", map);
    std::ofstream(run.Root() / "road.txt") << RoadToStageOne("") << "1500 Z\n";
    const fs::path digests = run.Root() / "digests.txt";
    constexpr int kFrames = 2300;
    EXPECT_EQ(run.Run(kFrames, 0,
                      "VREK_LOG=1 VREK_NULL_DEVICE=1 VREK_DIGEST=" + digests.string() +
                          " VREK_INPUT_SCRIPT=" + (run.Root() / "road.txt").string()),
              0);
    const std::string trace = run.Trace();
    for (const char* refusal : {
             "Game\\ObjRsc(355) : Placement Count Negative : \\Stage\\1\\Obj\\st1_1_1_t.opl",
             "Game\\ObjRsc(277) : Event Index Count Negative : \\Stage\\1\\Obj\\st1_cloud_a_a.ovl",
             "Game\\TnlRsc(192) : Load Map Data Fail - Material : \\Stage\\1\\tn\\st1.tnl",
         })
        EXPECT_EQ(CountOf(trace, refusal), 1) << refusal << "\n" << trace;
    EXPECT_FALSE(Has(trace, "st1_1_1_t.opl Load Ok")) << trace;
    // The stage ran to the end of the frames, and its first wave flew.
    const std::vector<DigestLine> frames = ReadDigests(digests);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().frame, uint32_t(kFrames));
    bool flew = false;
    for (const DigestLine& d : frames)
        flew = flew || (Has(d.tally, " zako=") && !Has(d.tally, " zako=0 "));
    EXPECT_TRUE(flew);
}

// What a player's terminal shows (no VREK_LOG) for an enemy file whose header is inverted
// and a sound list cut after its 93rd line: exactly what an undamaged run shows, and one
// line for each file that names it, says what was wrong and that the game plays on.
TEST(DamagedDataTest, AFileThePlayPlaysOnWithoutIsNamedOnceOnAPlayersTerminal) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::ofstream(run.Root() / "road.txt") << RoadToStageOne("") << "1500 Z\n";
    const std::string env =
        "VREK_NULL_DEVICE=1 VREK_INPUT_SCRIPT=" + (run.Root() / "road.txt").string();
    constexpr int kFrames = 2300;
    ASSERT_EQ(run.Run(kFrames, 0, env), 0);
    const std::string undamaged = run.Trace();
    ClearCaches(run);

    const fs::path zr = run.Data() / "Root" / "ZR" / "extream_a.zr";
    std::string enemies = Bytes(zr);
    ASSERT_GT(enemies.size(), 16u);
    for (size_t i = 0; i < 16; ++i)
        enemies[i] = char(~enemies[i]);
    Write(zr, enemies);
    const fs::path list = run.Data() / "Root" / "sound" / "velno3se.sr";
    std::string lines = Bytes(list);
    size_t at = 0;
    for (int n = 0; n < 93; ++n)
        at = lines.find('\n', at) + 1;
    ASSERT_GT(at, 0u);
    Write(list, lines.substr(0, at));
    EXPECT_EQ(run.Run(kFrames, 0, env), 0);
    EXPECT_EQ(NewLines(undamaged, run.Trace()),
              (std::vector<std::string>{
                  "damaged data, played on : Data\\Root\\zr\\extream_a.zr: wrong magic: read as "
                  "a file of no enemies",
                  "damaged data, played on : Data\\Root\\sound\\velno3se.sr: it lists 93 sounds "
                  "and the game plays 120: the ones past its end are silence",
              }))
        << run.Trace();
    EXPECT_EQ(NewLines(run.Trace(), undamaged), std::vector<std::string>{}) << run.Trace();
}

// The ranking's save after a game over, one life and shot down in the first wave: with a
// folder where the refused ranking's copy goes, the trace says no copy was made and why,
// and the new ranking is written; with a folder where the new file is first written, the
// cause comes first under the fixed line's name, and the fixed line follows it directly.
TEST(DamagedDataTest, ARankingSaveSaysWhatBecameOfTheCopyAndWhyItFailed) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    struct Case {
        const char* what;
        const char* folder; // made in Data
        bool damaged;       // the ranking file refused at the start
    } cases[] = {
        {"a folder in the copy's place", "k3rnk.dat.bad", true},
        {"a folder in the new file's place", "k3rnk.dat.tmp", false},
    };
    constexpr int kFrames = 3250;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        ASSERT_TRUE(WriteOneLifeKitData(run));
        const fs::path rankFile = run.Data() / "k3rnk.dat";
        Ranking defaults;
        defaults.LoadData((run.Data() / "none.dat").c_str());
        ASSERT_EQ(defaults.Save(rankFile.c_str()), 1);
        if (c.damaged) {
            std::string bytes = Bytes(rankFile);
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
            Write(rankFile, bytes);
        }
        fs::create_directories(run.Data() / c.folder / "inside");
        const std::string before = Bytes(rankFile);
        std::ofstream(run.Root() / "play.txt") << RoadToGameOver(kFrames);
        EXPECT_EQ(run.Run(kFrames, 0,
                          "VREK_LOG=1 VREK_NULL_DEVICE=1 VREK_INPUT_SCRIPT=" +
                              (run.Root() / "play.txt").string()),
                  0);
        const std::string trace = run.Trace();
        EXPECT_TRUE(fs::is_directory(run.Data() / c.folder / "inside"));
        if (c.damaged) {
            EXPECT_TRUE(Has(trace, "save file refused : Data\\k3rnk.dat: CRC mismatch")) << trace;
            EXPECT_EQ(CountOf(trace, "refused save not kept : Data\\k3rnk.dat.bad: a folder is "
                                     "in its place (Data\\k3rnk.dat is overwritten)"),
                      1)
                << trace;
            EXPECT_FALSE(Has(trace, "older refused copy kept")) << trace;
            EXPECT_TRUE(Has(trace, "Ranking::Save file save(")) << trace;
            EXPECT_NE(Bytes(rankFile), before);
            continue;
        }
        const std::string cause = "ranking not saved (Ranking::Save file open error) : ";
        const size_t at = trace.find(cause);
        ASSERT_NE(at, std::string::npos) << trace;
        const size_t end = trace.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_TRUE(Has(trace.substr(at, end - at), "k3rnk.dat.tmp: Is a directory")) << trace;
        EXPECT_EQ(trace.compare(end + 1, 30, "Ranking::Save file open error\n"), 0) << trace;
        EXPECT_EQ(CountOf(trace, "Ranking::Save file open error\n"), 1) << trace;
        EXPECT_EQ(Bytes(rankFile), before);
    }
}
