// The real program, run headless for a fixed number of frames in a copy of a data folder
// (a minimal one, or the stand-in folder the data kit writes): it has to start the game's
// root, render, write the frame asked for and end cleanly.
#include "Game/Core/GameSettings.h"
#include "Platform/App/PlatPng.h"
#include "Platform/App/PlatProcess.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// The programs beside the test programs: build/bin/vel3 and build/tools/datakit/datakit
// for build/tests/App/test_app.
fs::path BuildPath() {
    return fs::path(plat::FolderOf(plat::GetModuleFileName())) / ".." / "..";
}
fs::path ProgramPath() {
    return BuildPath() / "bin" / "vel3";
}
fs::path DataKitPath() {
    return BuildPath() / "tools" / "datakit" / "datakit";
}

// A TrueType face for "Data\Zivarav4.TTF".
fs::path FontPath() {
    for (const char* p : {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (fs::exists(p)) return p;
    return {};
}

int RunShell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A captured frame as A8R8G8B8 words.
struct Picture {
    uint32_t w = 0, h = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(uint32_t x, uint32_t y) const { return pixels[size_t(y) * w + x]; }
};

// A run folder: the program in bin/, its Data folder one level up, a capture folder.
class ProgramRun {
public:
    ProgramRun() : m_dir("vrek-run") {
        fs::create_directories(Root() / "bin");
        fs::create_directories(Root() / "Data");
        fs::create_directories(Root() / "capture");
        fs::copy_file(ProgramPath(), Root() / "bin" / "vel3");
    }
    fs::path Root() const { return m_dir.Path(); }
    fs::path Data() const { return Root() / "Data"; }
    fs::path Capture(int frame) const {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", frame);
        return Root() / "capture" / name;
    }
    // The minimal Data folder: the font, and a settings file when one is given.
    void MinimalData(const GameSettings* settings = nullptr) const {
        fs::copy_file(FontPath(), Data() / "Zivarav4.TTF");
        if (settings) {
            ASSERT_EQ(SaveSettings(*settings, (Data() / "VEL3.dat").c_str()), 0);
        }
    }
    // Runs the program from another folder for that many frames, its trace into
    // trace.txt; the exit status.
    int Run(int frames, int captureFrame) const {
        const std::string env =
            "XDG_RUNTIME_DIR=" + Root().string() +
            " VREK_HEADLESS=1 VREK_NO_PACING=1 VREK_FRAMES=" + std::to_string(frames) +
            " VREK_CAPTURE=" + std::to_string(captureFrame) +
            " VREK_CAPTURE_DIR=" + (Root() / "capture").string() + " SDL_AUDIODRIVER=dummy ";
        return RunShell("cd / && " + env + (Root() / "bin" / "vel3").string() + " 2>" +
                        (Root() / "trace.txt").string());
    }
    std::string Trace() const { return ReadText(Root() / "trace.txt"); }
    bool ReadCapture(int frame, Picture* picture) const {
        return plat::ReadPng(Capture(frame).string(), &picture->w, &picture->h, &picture->pixels);
    }

private:
    testhost::TempDir m_dir;
};

bool CanRun() {
    return fs::exists(ProgramPath()) && !FontPath().empty();
}

TEST(ProgramRunTest, AHeadlessRunRendersClearsToBlackAndEndsCleanly) {
    if (!CanRun()) GTEST_SKIP() << "no program or no font";
    ProgramRun run;
    run.MinimalData();

    ASSERT_EQ(run.Run(120, 60), 0) << run.Trace();

    Picture picture;
    ASSERT_TRUE(run.ReadCapture(60, &picture));
    EXPECT_EQ(picture.w, 480u); // WINDOW SIZE 2 of the default settings
    EXPECT_EQ(picture.h, 640u);
    // The game's black field quad covers the whole portrait window.
    const std::vector<uint32_t>& pixels = picture.pixels;
    for (size_t i : {size_t(0), pixels.size() / 2, pixels.size() - 1})
        EXPECT_EQ(pixels[i], 0xFF000000u) << i;
    EXPECT_FALSE(fs::exists(run.Capture(61)));
}

// The stand-in Data folder as the kit writes it: the game's root starts on it, whatever it
// asks for loads (no file or resource fails), and the program ends cleanly.
TEST(ProgramRunTest, TheGameRootRunsOnTheKitsDataFolder) {
    if (!fs::exists(ProgramPath()) || !fs::exists(DataKitPath()))
        GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_EQ(RunShell(DataKitPath().string() + " data " + run.Data().string()), 0);
    // A few files of the kit's steps: parameters, sound list, music, font.
    for (const char* file :
         {"Root/common/game.gpr", "Root/sound/velno3se.sr", "Root/Bgm/start.ogg", "Zivarav4.TTF"})
        ASSERT_TRUE(fs::exists(run.Data() / file)) << file;

    ASSERT_EQ(run.Run(120, 120), 0) << run.Trace();

    const std::string trace = run.Trace();
    for (const char* failure : {"file open error", "file read error", "resource open error"})
        EXPECT_EQ(trace.find(failure), std::string::npos) << failure << "\n" << trace;
    Picture picture;
    ASSERT_TRUE(run.ReadCapture(120, &picture));
    EXPECT_EQ(picture.w, 480u);
    EXPECT_EQ(picture.h, 640u);
}

// The settings file reaches the game and the game's INIT asks the application for its
// display: WINDOW SIZE 1 keeps the small window (the game's own request changes only the
// view); full screen takes the size of the SCREEN MODE, and the application gives the game
// its view back. In the normal full-screen view the portrait play field (480 x 640 units
// shown 480 pixels high, 360 pixels wide from x 140) stands between the game's dark-blue
// border mask; turned a quarter, the field fills the whole picture.
TEST(ProgramRunTest, TheSettingsChooseThePictureThroughTheGame) {
    if (!CanRun()) GTEST_SKIP() << "no program or no font";
    struct Case {
        int32_t windowSize, screenMode;
        uint32_t w, h;
        bool maskAtSides;
    } cases[] = {
        {1, 0, 336, 448, false},
        {0, 0, 640, 480, true},  // 640 x 480, not rotated
        {0, 3, 640, 480, false}, // 640 x 480, rotated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowSize * 10 + c.screenMode);
        ProgramRun run;
        GameSettings settings = DefaultSettings();
        settings.windowSize = c.windowSize;
        settings.screenMode = c.screenMode;
        run.MinimalData(&settings);

        ASSERT_EQ(run.Run(30, 30), 0) << run.Trace();

        Picture picture;
        ASSERT_TRUE(run.ReadCapture(30, &picture));
        ASSERT_EQ(picture.w, c.w);
        ASSERT_EQ(picture.h, c.h);
        if (c.w != 640) continue;
        for (uint32_t y : {20u, 240u, 460u}) {
            EXPECT_EQ(picture.At(320, y), 0xFF000000u) << y;
            for (uint32_t x : {20u, 620u}) {
                const uint32_t p = picture.At(x, y);
                EXPECT_EQ(p & 0xFFFFFF00u, 0xFF000000u) << x << "," << y;
                EXPECT_NEAR(int(p & 0xFF), c.maskAtSides ? 51 : 0, 2) << x << "," << y;
            }
        }
    }
}

TEST(ProgramRunTest, AMalformedTestSettingIsRefusedBeforeAnythingStarts) {
    const fs::path program = ProgramPath();
    if (!fs::exists(program)) GTEST_SKIP() << "no program";
    EXPECT_EQ(RunShell("VREK_FRAMES=abc " + program.string() + " 2>/dev/null"), 2);
}

} // namespace
