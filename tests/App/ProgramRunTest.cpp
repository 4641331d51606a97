// The real program, run headless for a fixed number of frames in a copy of a minimal data
// folder: it has to start, render, write the frame asked for and end cleanly.
#include "Platform/App/PlatPng.h"
#include "Platform/App/PlatProcess.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// The program beside the test programs: build/bin/vel3 for build/tests/App/test_app.
fs::path ProgramPath() {
    return fs::path(plat::FolderOf(plat::GetModuleFileName())) / ".." / ".." / "bin" / "vel3";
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

TEST(ProgramRunTest, AHeadlessRunRendersClearsToBlackAndEndsCleanly) {
    const fs::path program = ProgramPath();
    const fs::path font = FontPath();
    if (!fs::exists(program) || font.empty()) GTEST_SKIP() << "no program or no font";
    testhost::TempDir dir("vrek-run");
    const fs::path root = dir.Path();
    fs::create_directories(root / "bin");
    fs::create_directories(root / "Data");
    fs::create_directories(root / "capture");
    fs::copy_file(program, root / "bin" / "vel3");
    fs::copy_file(font, root / "Data" / "Zivarav4.TTF");

    const std::string env = "XDG_RUNTIME_DIR=" + root.string() +
                            " VREK_HEADLESS=1 VREK_NO_PACING=1 VREK_FRAMES=120"
                            " VREK_CAPTURE=60 VREK_CAPTURE_DIR=" +
                            (root / "capture").string() + " SDL_AUDIODRIVER=dummy ";
    ASSERT_EQ(RunShell("cd / && " + env + (root / "bin" / "vel3").string()), 0);

    uint32_t w = 0, h = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(plat::ReadPng((root / "capture" / "frame-000060.png").string(), &w, &h, &pixels));
    EXPECT_EQ(w, 480u); // WINDOW SIZE 2 of the default settings
    EXPECT_EQ(h, 640u);
    for (size_t i : {size_t(0), pixels.size() / 2, pixels.size() - 1})
        EXPECT_EQ(pixels[i], 0xFF000000u) << i;
    EXPECT_FALSE(fs::exists(root / "capture" / "frame-000061.png"));
}

TEST(ProgramRunTest, AMalformedTestSettingIsRefusedBeforeAnythingStarts) {
    const fs::path program = ProgramPath();
    if (!fs::exists(program)) GTEST_SKIP() << "no program";
    EXPECT_EQ(RunShell("VREK_FRAMES=abc " + program.string() + " 2>/dev/null"), 2);
}

} // namespace
