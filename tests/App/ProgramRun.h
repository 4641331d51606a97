#pragma once
// The real program run headless in a folder of its own, and what its tests read back: the
// trace's scene requests, captured frames, digest files and input scripts.
#include "Game/Core/GameSettings.h"
#include "Platform/App/PlatPng.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace programrun {

// The programs beside the test programs: build/bin/vel3 and build/tools/datakit/datakit
// for build/tests/App/test_app.
std::filesystem::path BuildPath();
std::filesystem::path ProgramPath();
std::filesystem::path DataKitPath();
// A TrueType face for "Data\Zivarav4.TTF".
std::filesystem::path FontPath();

int RunShell(const std::string& command);
std::string ReadText(const std::filesystem::path& path);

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
        std::filesystem::create_directories(Root() / "bin");
        std::filesystem::create_directories(Root() / "Data");
        std::filesystem::create_directories(Root() / "capture");
        std::filesystem::copy_file(ProgramPath(), Root() / "bin" / "vel3");
    }
    std::filesystem::path Root() const { return m_dir.Path(); }
    std::filesystem::path Data() const { return Root() / "Data"; }
    std::filesystem::path Capture(int frame) const {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", frame);
        return Root() / "capture" / name;
    }
    // The kit's whole Data folder, written by the data tool; false when it fails.
    bool WriteKitData() const;
    // The minimal Data folder: the font, and a settings file when one is given.
    void MinimalData(const GameSettings* settings = nullptr) const {
        std::filesystem::copy_file(FontPath(), Data() / "Zivarav4.TTF");
        if (settings) {
            ASSERT_EQ(SaveSettings(*settings, (Data() / "VEL3.dat").c_str()), 0);
        }
    }
    // Runs the program from another folder for that many frames (capturing one unless
    // captureFrame is 0, with more variables when given, without a display server when
    // asked), its trace into trace.txt; the exit status.
    int Run(int frames, int captureFrame, const std::string& more = "",
            bool withoutDisplay = false) const {
        return Run(frames, captureFrame > 0 ? std::to_string(captureFrame) : "", more,
                   withoutDisplay);
    }
    // The same with a list of frames to capture ("1,2,30"; empty: none).
    int Run(int frames, const std::string& captures, const std::string& more,
            bool withoutDisplay = false) const;
    std::string Trace() const { return ReadText(Root() / "trace.txt"); }
    bool ReadCapture(int frame, Picture* picture) const {
        return plat::ReadPng(Capture(frame).string(), &picture->w, &picture->h, &picture->pixels);
    }

private:
    testhost::TempDir m_dir;
};

bool CanRun();
// The program and the data tool are both built.
bool CanPlayOnKit();

// An input script that holds, from frame start + i on, the keys the default settings bind
// to the game inputs set in replay byte i (bit 7 - w for pad input word w).
std::string ScriptFromReplay(const std::vector<uint8_t>& frames, uint32_t start);

struct DigestLine {
    uint32_t frame = 0;
    std::string word, tally;
};
std::vector<DigestLine> ReadDigests(const std::filesystem::path& path);

// The scene requests a logged run took, in order, with the rendered frame of each: the
// Game counts its own frames, and it runs from the second rendered frame on.
std::vector<std::pair<std::string, int>> TakenRequests(const std::string& trace);

bool NearRgb(uint32_t a, uint32_t b, int tolerance);

// A script that presses a key on every other frame of a span (each press a frame long), so
// that a screen which is up at some time in the span takes a press whatever the load times.
std::string Presses(const char* key, int from, int to);
// A script of one-frame presses, each step "frame KEY".
std::string Taps(std::initializer_list<const char*> steps);

// The road from the boot to stage 1 as an input script: the boot skipped, the title's menu
// opened and 1P-SIDE GAME START taken, the mode select's talk scenes switched off and its
// choice taken, then at the character selection the given lines (before frame 1200) and
// the character and familiar type confirmed with SHOT; stage 1 is asked for at about 1330.
std::string RoadToStageOne(const std::string& atCharacterSelect);

// A game over soon after the start: the kit's Data with settings of one life, and a road
// to stage 1 that flies UP into the first wave's fire from 1500 until well after the ship
// is down, then taps SHOT from 2100 on, running the countdown down and carrying the game
// result and the name entry through to the ranking's save (by about frame 3000).
bool WriteOneLifeKitData(const ProgramRun& run);
std::string RoadToGameOver(int frames);

// A road script (written by scripts/road_script.py) by its file name, in the source tree.
std::filesystem::path RoadScript(const std::string& name);

// The attract demo's road on the kit's Data: the boot skipped from the notice, the title
// left alone until its attract wait sends request 10 (stage 1's demo, code 11).
constexpr int kDemoRoadFrames = 3200;
// The frame on which the title's wait sends request 10, and the one on which the demo's
// playback frame 0 is rendered.
constexpr int kDemoRequestFrame = 1347;
constexpr int kPlaybackStartFrame = kDemoRequestFrame + 2;

// The value the demo prints on playback frame 1740: the random generator's next draw after
// the whole recorded play. Every effect, enemy and item draws from that generator in the
// order they are updated, so this value changes with any change of that order or of what
// the stage does with the recorded input. Such a change must be deliberate: then the kit's
// demo script is checked to survive again (lives=3/ through the demo) and this value is
// pinned anew.
constexpr const char* kPinnedFinalRandomValue = "00013960";

// The value a demo's trace printed, or "".
std::string FinalRandomValue(const std::string& trace);

// The demo road's input script, run.Root()/"demo.txt".
void WriteDemoRoad(const ProgramRun& run);

} // namespace programrun
