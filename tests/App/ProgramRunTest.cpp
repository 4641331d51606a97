// The real program, run headless for a fixed number of frames in a copy of a data folder
// (a minimal one, or the stand-in folder the data kit writes): it has to start the game's
// root, render, write the frame asked for and end cleanly; on the null device, fed a
// replay's pad bytes, it has to reach the same state digests every run.
#include "tests/App/ProgramRun.h"

#include "Game/Core/GameControl.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/Ranking.h"
#include "Game/Core/Replay.h"
#include "Platform/App/PlatPng.h"
#include "Platform/App/PlatProcess.h"
#include "tests/Game/Screen/QrReader.h"
#include "tests/Host/TempDir.h"
#include "tools/datakit/lib/StandInFrontEndArt.h"
#include "tools/datakit/lib/StandInTextures.h"
#include "tools/datakit/lib/StandInTitleArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <utility>
#include <vector>

using namespace programrun;

namespace {

namespace fs = std::filesystem;

// The minimal folder has no parameter file, so the boot ends with the data-error box at the
// common load (request 1, about frame 10); the frames before it are looked at.
TEST(ProgramRunTest, AHeadlessRunRendersClearsToBlackAndEndsCleanly) {
    if (!CanRun()) GTEST_SKIP() << "no program or no font";
    ProgramRun run;
    run.MinimalData();

    ASSERT_EQ(run.Run(3, 3), 0) << run.Trace();

    Picture picture;
    ASSERT_TRUE(run.ReadCapture(3, &picture));
    EXPECT_EQ(picture.w, 480u); // WINDOW SIZE 2 of the default settings
    EXPECT_EQ(picture.h, 640u);
    // The game's black field quad covers the whole portrait window.
    const std::vector<uint32_t>& pixels = picture.pixels;
    for (size_t i : {size_t(0), pixels.size() / 2, pixels.size() - 1})
        EXPECT_EQ(pixels[i], 0xFF000000u) << i;
    EXPECT_FALSE(fs::exists(run.Capture(4)));
}

// The stand-in Data folder as the kit writes it: the game's root starts on it, whatever it
// asks for loads (no file or resource fails), and the program ends cleanly. One trace is
// not a failure: a game resource type whose reader is not built yet ends in its stand-in's
// failed state. A model's optional motion companion (".tca") is asked for only where the
// kit wrote one, so it never fails to open.
TEST(ProgramRunTest, TheGameRootRunsOnTheKitsDataFolder) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    // A few files of the kit's steps: parameters, sound list, music, font.
    for (const char* file :
         {"Root/common/game.gpr", "Root/sound/velno3se.sr", "Root/Bgm/start.ogg", "Zivarav4.TTF"})
        ASSERT_TRUE(fs::exists(run.Data() / file)) << file;

    ASSERT_EQ(run.Run(120, 120), 0) << run.Trace();

    std::istringstream lines(run.Trace());
    for (std::string line; std::getline(lines, line);) {
        const bool unbuiltReader = line.find("Game/Core/GameRscTypes.cpp") != std::string::npos;
        for (const char* failure : {"file open error", "file read error", "resource open error"})
            if (line.find(failure) != std::string::npos && !unbuiltReader) ADD_FAILURE() << line;
    }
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

        // Before the common load, which ends the run on this folder (no parameter file).
        ASSERT_EQ(run.Run(3, 3), 0) << run.Trace();

        Picture picture;
        ASSERT_TRUE(run.ReadCapture(3, &picture));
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

// The replay of the first side, fed to the pads through the keyboard of the default
// settings, on the null device without a display server or EGL: two runs write the same
// digests frame by frame, the pads read the replay's bytes on their frames, and another
// start seed changes every frame's word.
TEST(ProgramRunTest, AReplayPlayedOnTheNullDeviceGivesTheSameDigestsEveryRun) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    const std::string image = ReadText(run.Data() / "Root" / "common" / "Demo01_1p.rpd");
    std::vector<uint8_t> replay;
    ASSERT_TRUE(UnpackReplay(image.data(), image.size(), replay));
    ASSERT_GT(replay.size(), 1000u);
    {
        std::ofstream script(run.Root() / "script.txt", std::ios::binary);
        script << ScriptFromReplay(replay, 1);
    }
    const int frames = int(replay.size()) + 10;
    auto play = [&](const char* digest, const std::string& more) {
        return run.Run(frames, 0,
                       "VREK_NULL_DEVICE=1 SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so "
                       "VREK_INPUT_SCRIPT=" +
                           (run.Root() / "script.txt").string() +
                           " VREK_DIGEST=" + (run.Root() / digest).string() + " " + more,
                       true);
    };
    ASSERT_EQ(play("first.txt", ""), 0) << run.Trace();
    ASSERT_EQ(play("second.txt", ""), 0) << run.Trace();
    ASSERT_EQ(play("seeded.txt", "VREK_SEED=2"), 0) << run.Trace();

    const std::vector<DigestLine> first = ReadDigests(run.Root() / "first.txt");
    const std::vector<DigestLine> second = ReadDigests(run.Root() / "second.txt");
    const std::vector<DigestLine> seeded = ReadDigests(run.Root() / "seeded.txt");
    ASSERT_EQ(first.size(), size_t(frames));
    ASSERT_EQ(second.size(), first.size());
    ASSERT_EQ(seeded.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].frame, i + 1);
        ASSERT_EQ(second[i].word, first[i].word)
            << "frame " << i + 1 << ": " << first[i].tally << " / " << second[i].tally;
        ASSERT_NE(seeded[i].word, first[i].word) << "frame " << i + 1;
        char pads[16];
        std::snprintf(pads, sizeof pads, "pads=%02x,",
                      i < replay.size() ? replay[i] : replay.back());
        ASSERT_NE(first[i].tally.find(pads), std::string::npos)
            << "frame " << i + 1 << ": " << first[i].tally;
    }
}

// What a player can mend is named, and the program ends with status 1 at once: no wait on
// a sound thread left running.
TEST(ProgramRunTest, AFailedStartNamesWhatIsWrongAndEndsWithStatus1) {
    if (!CanRun()) GTEST_SKIP() << "no program or no font";
    struct Case {
        const char* what;
        const char* font; // null: the real font; "": none
        bool dataFolder;
        bool lockFolder;
        std::vector<std::string> message;
        bool cutFont = false; // the real font cut to its first half
        const char* env = ""; // more variables for the run
    } cases[] = {
        {"no Data folder", nullptr, false, true, {"\"Data\" folder was not found", "/bin)"}},
        {"no font", "", true, true, {"Data\\Zivarav4.TTF", "/Data/Zivarav4.TTF)", "is missing"}},
        {"not a font", "GIF89a", true, true, {"Data\\Zivarav4.TTF", "is not a TrueType font"}},
        {"font cut in half",
         nullptr,
         true,
         true,
         // In the font engine's own words.
         {"Data\\Zivarav4.TTF", "/Data/Zivarav4.TTF)", "is damaged: unknown file format."},
         true},
        // The box keeps its fixed words; the reason goes beside it.
        {"no video driver",
         nullptr,
         true,
         true,
         {"DirectXの初期化に失敗しました",
          "The OpenGL window cannot be made: no video: nosuchdriver not available"},
         false,
         "SDL_VIDEODRIVER=nosuchdriver"},
        {"font is a folder",
         "/",
         true,
         true,
         {"Data\\Zivarav4.TTF", "cannot be read: Is a directory"}},
        {"no lock folder",
         nullptr,
         true,
         false,
         {"single-instance lock cannot be made", "/no-such-folder/", "No such file or directory"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        if (!c.dataFolder) fs::remove_all(run.Data());
        if (c.dataFolder && !c.font) run.MinimalData();
        if (c.cutFont) fs::resize_file(run.Data() / "Zivarav4.TTF", fs::file_size(FontPath()) / 2);
        if (c.font && *c.font == '/')
            fs::create_directories(run.Data() / "Zivarav4.TTF");
        else if (c.font && *c.font)
            std::ofstream(run.Data() / "Zivarav4.TTF") << c.font;

        const std::string lockDir =
            c.lockFolder ? std::string()
                         : "XDG_RUNTIME_DIR=" + (run.Root() / "no-such-folder").string();
        EXPECT_EQ(run.Run(30, 30, lockDir + " " + c.env), 1);

        const std::string trace = run.Trace();
        for (const std::string& part : c.message)
            EXPECT_NE(trace.find(part), std::string::npos) << part << "\n" << trace;
        EXPECT_EQ(trace.find("still running"), std::string::npos) << trace;
    }
}

// A second program started while the first runs leaves at once and silently.
TEST(ProgramRunTest, ASecondInstanceEndsSilentlyWithStatus0) {
    if (!CanRun()) GTEST_SKIP() << "no program or no font";
    ProgramRun run;
    run.MinimalData();
    plat::InstanceLock* first = nullptr;
    {
        const std::string old =
            std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        setenv("XDG_RUNTIME_DIR", run.Root().c_str(), 1);
        first = plat::AcquireInstanceLock("lixykakfmcanxv!!!");
        if (old.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", old.c_str(), 1);
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(run.Run(30, 30), 0);
    EXPECT_EQ(run.Trace(), "");
    plat::ReleaseInstanceLock(first);
}

// On the kit's Data the program opens on the loading screen, loads the common resources,
// shows the notice, the publisher logo and the signature for their full time each and asks
// for the title; START on the notice asks for the title 31 frames later instead.
TEST(ProgramRunTest, TheBootRunsThroughTheLoadingScreenAndTheStillPicturesToTheTitle) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    // One logged run, captured densely at first and then every 25 frames; the log tells
    // which captures show which screen.
    constexpr int kFrames = 2000;
    std::vector<int> captured;
    for (int f = 1; f <= 40; ++f)
        captured.push_back(f);
    for (int f = 50; f <= kFrames; f += 25)
        captured.push_back(f);
    std::string captures;
    for (int f : captured)
        captures += (captures.empty() ? "" : ",") + std::to_string(f);
    ASSERT_EQ(run.Run(kFrames, captures, "VREK_LOG=1 "), 0) << run.Trace();

    std::vector<std::string> order;
    std::map<std::string, int> on;
    for (const auto& [request, frame] : TakenRequests(run.Trace())) {
        order.push_back(request);
        on.emplace(request, frame);
    }
    ASSERT_EQ(order, (std::vector<std::string>{"3/3", "1/0", "2/0", "3/0", "3/4", "3/1", "4/0"}))
        << run.Trace();
    EXPECT_EQ(run.Trace().find("Title is not part of this build"), std::string::npos);
    // Each picture has its long hold: 450 frames from showing to the next request.
    EXPECT_GE(on["3/4"] - on["3/0"], 450);
    EXPECT_GE(on["3/1"] - on["3/4"], 450);
    EXPECT_GE(on["4/0"] - on["3/1"], 450);

    // The captured frame nearest to the middle of a screen's time.
    const auto middle = [&](const char* from, const char* to) {
        const int want = (on[from] + on[to]) / 2;
        int best = captured.front();
        for (int f : captured)
            if (std::abs(f - want) < std::abs(best - want)) best = f;
        return best;
    };
    // The loading screen: the gradient's top colour, and its picture at the lower left.
    const plat::Image loading = StandInTexturePicture("startup/now_loading", 0, 256, 64);
    int loadingFrames = 0;
    for (int f : captured) {
        if (f > on["2/0"]) break;
        Picture p;
        ASSERT_TRUE(run.ReadCapture(f, &p)) << f;
        if (!NearRgb(p.At(400, 0), 0xFF27446Fu, 2)) continue;
        ++loadingFrames;
        EXPECT_TRUE(NearRgb(p.At(400, 639), 0xFF000000u, 2)) << f;
        // Texel (2 + 199 x 207.5 / 260, 2 + 23 x 59.5 / 74) of its picture, in its caption.
        EXPECT_TRUE(NearRgb(p.At(215, 573), loading.pixels[20 * 256 + 160], 12)) << f;
    }
    EXPECT_GT(loadingFrames, 0) << "a frame of the loading screen";
    // The three pictures, in the middle of their time (fully faded in), by their texels.
    struct Still {
        const char *from, *to, *picture;
        uint32_t w, h;
        float texelsPerPixel;
    };
    const Still stills[] = {
        {"3/0", "3/4", "Module/Notice", 512, 1024, 1.0f},
        {"3/4", "3/1", "Module/logo_zirel", 512, 512, 0.8f},
        {"3/1", "4/0", "Module/company", 512, 1024, 1.0f},
    };
    for (const Still& st : stills) {
        const int f = middle(st.from, st.to);
        SCOPED_TRACE(std::string(st.picture) + " on frame " + std::to_string(f));
        Picture p;
        ASSERT_TRUE(run.ReadCapture(f, &p));
        const plat::Image img = StandInTexturePicture(st.picture, 0, st.w, st.h);
        for (auto [x, y] : {std::pair{50u, 50u}, std::pair{220u, 420u}, std::pair{420u, 620u}}) {
            const auto u = uint32_t(float(x) * st.texelsPerPixel);
            const auto v = uint32_t(float(y) * st.texelsPerPixel);
            EXPECT_TRUE(NearRgb(p.At(x, y), img.pixels[v * st.w + u], 12)) << x << "," << y;
        }
    }

    // START (left Ctrl, the first player's START on the keyboard) on the notice.
    const int press = on["3/0"] + 150;
    std::ofstream(run.Root() / "start.txt") << press << " LCONTROL\n" << press + 1 << "\n";
    ASSERT_EQ(run.Run(press + 60, "1",
                      "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "start.txt").string() + " "),
              0)
        << run.Trace();
    const auto skipped = TakenRequests(run.Trace());
    ASSERT_EQ(skipped.size(), 5u) << run.Trace();
    EXPECT_EQ(skipped[3].first, "3/0");
    EXPECT_LT(skipped[3].second, press) << "the notice was up";
    EXPECT_EQ(skipped[4].first, "4/0");
    EXPECT_EQ(skipped[4].second - press, 31);
}

// On the kit's Data the boot is skipped from the notice, the title shows its picture, a
// game button opens the menu and Enter on 1P-SIDE GAME START, from the keyboard of the
// first player, asks for the character select; a second run quits through EXIT GAME and
// YES before its frames are up.
TEST(ProgramRunTest, TheTitleOpensItsMenuAndStartsOrQuitsFromTheKeyboard) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    const std::string skipAndOpen = Presses("ESCAPE", 400, 640) + Presses("Z", 700, 760);
    std::ofstream(run.Root() / "start.txt") << skipAndOpen << "800 RETURN\n801\n";
    ASSERT_EQ(run.Run(900, "690,790",
                      "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "start.txt").string() + " "),
              0)
        << run.Trace();
    const std::string trace = run.Trace();
    const auto taken = TakenRequests(trace);
    ASSERT_GE(taken.size(), 2u) << trace;
    EXPECT_EQ(taken[taken.size() - 2].first, "4/0") << trace;
    EXPECT_EQ(taken.back().first, "5/0") << trace;
    EXPECT_EQ(taken.back().second - 800, 31);
    EXPECT_NE(trace.find(">> 0 0\n"), std::string::npos) << "the keyboard, side 0";
    EXPECT_EQ(trace.find("CharSel is not part of this build"), std::string::npos);

    // The picture with its band, then the open menu over it.
    const plat::Image picture = StandInTitlePicture(0);
    Picture p;
    ASSERT_TRUE(run.ReadCapture(690, &p));
    for (auto [x, y] : {std::pair{40u, 120u}, std::pair{60u, 500u}})
        EXPECT_TRUE(NearRgb(p.At(x, y), picture.pixels[y * 512 + x], 12)) << x << "," << y;
    // The band's blue plate lies over the red first picture.
    const uint32_t bandPixel = p.At(20, 16);
    EXPECT_GT(int(bandPixel & 0xFF), int((bandPixel >> 16) & 0xFF) + 40) << std::hex << bandPixel;
    ASSERT_TRUE(run.ReadCapture(790, &p));
    // Inside the main window (its blue body), and ink in the help window's text area.
    const uint32_t body = p.At(130, 250);
    EXPECT_GT(int(body & 0xFF), int((body >> 16) & 0xFF) + 20) << std::hex << body;
    int ink = 0;
    for (uint32_t y = 505; y < 590; ++y)
        for (uint32_t x = 40; x < 440; ++x)
            ink += (p.At(x, y) & 0xFF) > 0xE0 && ((p.At(x, y) >> 16) & 0xFF) > 0xE0;
    EXPECT_GT(ink, 300);

    // EXIT GAME (up from the first row), then YES (up from NO): the program ends at once.
    std::ofstream(run.Root() / "quit.txt") << skipAndOpen << "800 UP\n801\n820 RETURN\n821\n"
                                           << "860 UP\n861\n880 RETURN\n881\n";
    ASSERT_EQ(run.Run(2000, "1990",
                      "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "quit.txt").string() + " "),
              0)
        << run.Trace();
    EXPECT_FALSE(fs::exists(run.Capture(1990))) << "ended before its frames were up";
    EXPECT_EQ(TakenRequests(run.Trace()).back().first, "4/0");
}

// From the title's 1P start on the kit's Data: the mode select with talk scenes switched
// off on its second row, the character selection with player 1's face, a character and a
// familiar type confirmed with SHOT, and stage 1 asked for.
TEST(ProgramRunTest, TheSelectScreensLeadFromTheTitleToStageOne) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::ofstream(run.Root() / "road.txt") << RoadToStageOne("");
    ASSERT_EQ(run.Run(1400, "1030,1180",
                      "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "road.txt").string() + " "),
              0)
        << run.Trace();
    const std::string trace = run.Trace();
    const auto taken = TakenRequests(trace);
    ASSERT_GE(taken.size(), 2u) << trace;
    EXPECT_EQ(taken[taken.size() - 2].first, "5/0") << trace;
    EXPECT_EQ(taken.back().first, "9/11") << trace;
    EXPECT_EQ(trace.find("CharSel is not part of this build"), std::string::npos);

    // The cursor's blue outline round the second row (from centred y -117, 104 high), its
    // left edge at x 25 to 27; nothing of it left on the first row.
    Picture menu;
    ASSERT_TRUE(run.ReadCapture(1030, &menu));
    auto edge = [&](uint32_t y) {
        for (uint32_t x = 25; x < 28; ++x) {
            const int b = int(menu.At(x, y) & 0xFF), r = int((menu.At(x, y) >> 16) & 0xFF);
            if (b > 150 && b > r + 80) return true;
        }
        return false;
    };
    int rowOne = 0, rowZero = 0;
    for (uint32_t y = 60; y < 320; ++y)
        (y > 200 ? rowOne : rowZero) += edge(y);
    EXPECT_GT(rowOne, 60);
    EXPECT_EQ(rowZero, 0);
    // Player 1's face on the left half, one texel a pixel.
    Picture select;
    ASSERT_TRUE(run.ReadCapture(1180, &select));
    const FrontEndArtImage* face = FindFrontEndArtImage("csel/face/ospe1p", 0);
    ASSERT_NE(face, nullptr);
    const plat::Image img = FrontEndArtPicture(*face);
    EXPECT_TRUE(NearRgb(select.At(120, 100), img.pixels[100 * img.width + 120], 12));
}

// OSPEL from the character selection into stage 1: she shoots, holds SHOT into her
// familiar attack and bombs. In her time stop the field above her stands still over 60
// frames while she flies to the right, her cyan body leaving where it was.
TEST(ProgramRunTest, OspelStopsTimeAndFliesOnWhileTheFieldStandsStill) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::ofstream(run.Root() / "road.txt")
        << RoadToStageOne("") << "1700 Z\n1900\n1950 Z\n1951\n2000 X\n2001\n2290 RIGHT\n2340\n";
    ASSERT_EQ(run.Run(2360, "2280,2350",
                      "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "road.txt").string() + " "),
              0)
        << run.Trace();
    Picture before, after;
    ASSERT_TRUE(run.ReadCapture(2280, &before));
    ASSERT_TRUE(run.ReadCapture(2350, &after));
    ASSERT_EQ(before.w, after.w);
    auto changed = [&](uint32_t y0, uint32_t y1) {
        int n = 0;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = 0; x < before.w; ++x)
                n += !NearRgb(before.At(x, y), after.At(x, y), 24);
        return n;
    };
    // Enemies, their bullets and the scenery hold still; only her stretch of the field moves.
    EXPECT_LT(changed(40, 360), int(before.w) * 320 / 200) << "the field moved";
    EXPECT_GT(changed(380, 600), 2000) << "she did not move";
    // Her body's cyan, found by its mean x below the field's middle.
    auto cyanX = [](const Picture& p) {
        double sum = 0;
        int n = 0;
        for (uint32_t y = 380; y < 600; ++y)
            for (uint32_t x = 0; x < p.w; ++x) {
                const uint32_t c = p.At(x, y);
                const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
                if (b > 200 && g > 200 && r < 170) sum += x, ++n;
            }
        return n > 20 ? sum / n : -1.0;
    };
    const double x0 = cyanX(before), x1 = cyanX(after);
    ASSERT_GT(x0, 0.0);
    EXPECT_GT(x1, x0 + 30.0);
}

// A whole play on the kit's Data with one life (the settings file says so, continues
// left on) and a ranking of quiet plays, so that a short play makes the list: OSPEL flies
// up into the first wave's fire and is shot down, nobody takes the countdown, which SHOT
// runs down; the game over asks for the game result, SHOT skips its reveal and types
// "AAAA" in the name entry, the ranking file is written with the new entry on top of
// OSPEL's list, the ranking browser shows that page and the run goes on to the logo.
TEST(ProgramRunTest, AGameOverIsGradedNamedSavedAndShownInTheRanking) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(WriteOneLifeKitData(run));
    // The built-in lists (read from a file that is not there) with scores of 10 to 19.
    const fs::path rankFile = run.Data() / "k3rnk.dat";
    Ranking defaults, quiet;
    defaults.LoadData((run.Data() / "none.dat").c_str());
    quiet.ClearLists();
    for (int32_t m = 0; m < kRankModes; ++m)
        for (int32_t s = 0; s < kRankSlots; ++s)
            for (int32_t n = 0; n < kRankListSize; ++n) {
                RankEntry e = *defaults.GetEntry(m, s, n);
                e.score = uint32_t(19 - n);
                quiet.Insert(m, s, e);
            }
    ASSERT_EQ(quiet.Save(rankFile.c_str()), 1);
    const auto written = fs::last_write_time(rankFile);

    constexpr int kFrames = 3250;
    std::ofstream(run.Root() / "play.txt") << RoadToGameOver(kFrames);
    std::string captures;
    for (int f = 2600; f <= kFrames; f += 25)
        captures += (captures.empty() ? "" : ",") + std::to_string(f);
    ASSERT_EQ(run.Run(kFrames, captures,
                      "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "play.txt").string() + " "),
              0)
        << run.Trace();
    const std::string trace = run.Trace();
    std::vector<std::string> order;
    std::map<std::string, int> on;
    for (const auto& [request, frame] : TakenRequests(trace)) {
        order.push_back(request);
        on.emplace(request, frame);
    }
    // After the stage: the game result, the ranking browser and the logo.
    const auto stage = std::find(order.begin(), order.end(), "9/11");
    ASSERT_NE(stage, order.end()) << trace;
    std::vector<std::string> after;
    for (auto i = stage + 1; i != order.end(); ++i)
        if (*i != "0/0") after.push_back(*i);
    ASSERT_EQ(after, (std::vector<std::string>{"12/0", "13/0", "3/4"})) << trace;
    EXPECT_EQ(trace.find("is not part of this build"), std::string::npos) << trace;

    // The file written anew, the play on top of OSPEL's list with its name.
    EXPECT_NE(fs::last_write_time(rankFile), written);
    Ranking saved;
    saved.LoadData(rankFile.c_str());
    const int32_t slot = RankSlotOfCharacter(16);
    int32_t mode = 0;
    while (mode < kRankModes && std::string(saved.GetEntry(mode, slot, 0)->name1) != "AAAA")
        ++mode;
    ASSERT_LT(mode, kRankModes) << "no AAAA on top of OSPEL's list";
    EXPECT_GT(saved.GetEntry(mode, slot, 0)->score, 19u);
    EXPECT_EQ(saved.GetEntry(mode, slot, 1)->score, 19u) << "the others one down";
    EXPECT_EQ(saved.GetCount(mode, slot), kRankListSize);

    // The browser's page half-way through its time: ten rows, the new one on top.
    const int shown = (on["13/0"] + on["3/4"]) / 2 / 25 * 25;
    Picture page;
    ASSERT_TRUE(run.ReadCapture(shown, &page)) << shown;
    // Light ink of a box of the page.
    auto ink = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
        int n = 0;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x)
                n += ((page.At(x, y) >> 16) & 0xFF) > 200 && ((page.At(x, y) >> 8) & 0xFF) > 180;
        return n;
    };
    // Row r from y 84 + 52r: its rank on the left and its score; the x8 count under the
    // score is the new play's "0" (right of the box) on top and 24690 on every other row.
    for (uint32_t r = 0; r < 10; ++r) {
        const uint32_t y = 84 + 52 * r;
        SCOPED_TRACE(r);
        EXPECT_GT(ink(8, y - 14, 45, y + 10), 80);
        EXPECT_GT(ink(300, y - 12, 352, y + 4), 150);
        if (r == 0)
            EXPECT_LT(ink(290, y + 8, 340, y + 22), 10);
        else
            EXPECT_GT(ink(290, y + 8, 340, y + 22), 100);
    }
}

// ZALINE from the character selection into stage 1: she shoots, holds SHOT for 150 frames
// (her familiar goes out 200 above her, charges and locks its beam between the two, then
// she steers left under it) and bombs. She plays from x -120 (120 on the picture) and y 160
// (480). The captures are kept beside the test.
TEST(ProgramRunTest, ZalineLocksHerFamiliarsBeamSteersUnderItAndBombs) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::ofstream(run.Root() / "road.txt")
        << RoadToStageOne("1190 RIGHT\n1191\n")
        << "1760 Z\n1762\n1800 Z\n1885 Z LEFT\n1915 Z\n1950\n2000 X\n2001\n";
    const int frames[4] = {1795, 1878, 1915, 2075};
    ASSERT_EQ(run.Run(2080, "1795,1878,1915,2075",
                      "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "road.txt").string() + " "),
              0)
        << run.Trace();
    const auto taken = TakenRequests(run.Trace());
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().first, "9/11") << run.Trace();
    Picture shot[4];
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(run.ReadCapture(frames[i], &shot[i])) << frames[i];
        fs::copy_file(run.Capture(frames[i]),
                      fs::current_path() / ("zaline_run_" + std::to_string(frames[i]) + ".png"),
                      fs::copy_options::overwrite_existing);
    }
    auto bright = [](const Picture& p, uint32_t x, uint32_t y) {
        const uint32_t c = p.At(x, y);
        return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF) > 600;
    };
    // Rows of the line from her up to the familiar that are lit near x 120.
    auto litAlong = [&](const Picture& p) {
        int n = 0;
        for (uint32_t y = 300; y < 440; ++y)
            for (uint32_t x = 116; x < 125; ++x)
                if (bright(p, x, y)) {
                    ++n;
                    break;
                }
        return n;
    };
    EXPECT_LT(litAlong(shot[0]), 20) << "a beam before the attack";
    EXPECT_GT(litAlong(shot[1]), 110) << "no locked beam";
    // Steered left under the familiar, which stays: the beam leans, its lower end (her)
    // well left of its upper end (the familiar).
    auto meanX = [&](const Picture& p, uint32_t y) {
        double sum = 0;
        int n = 0;
        for (uint32_t x = 0; x < 200; ++x)
            if (bright(p, x, y)) sum += x, ++n;
        return n ? sum / n : -1.0;
    };
    const double upper = meanX(shot[2], 300), lower = meanX(shot[2], 440);
    ASSERT_GT(upper, 0.0);
    ASSERT_GT(lower, 0.0);
    EXPECT_LT(lower, upper - 30.0);
    // The bomb's beam: a band of columns lit up the field's upper half.
    auto litColumns = [&](const Picture& p) {
        int lit = 0;
        for (uint32_t x = 0; x < p.w; ++x) {
            int n = 0;
            for (uint32_t y = 0; y < p.h / 2; ++y)
                n += bright(p, x, y);
            lit += n > 150;
        }
        return lit;
    };
    EXPECT_GT(litColumns(shot[3]), litColumns(shot[0]) + 15);
}

// VARO from the character selection (down to his slot) into stage 1: he flies up,
// shoots, holds SHOT for 150 frames while NEFA comes out and hunts, bombs and plays
// the shot-then-bomb chord. The probes find him where he flew, his bolts above him and the
// bomb's white ring round him; the captures are kept beside the test program.
TEST(ProgramRunTest, VaroFliesShootsCallsNefaAndBombs) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::ofstream(run.Root() / "road.txt")
        << RoadToStageOne("1150 DOWN\n1151\n")
        << "1840 UP\n1870\n1880 Z\n1890\n1900 Z\n2050\n2100 X\n2101\n"
        << "2300 Z\n2303 Z X\n2304\n";
    const int frames[] = {1835, 1872, 1888, 1980, 2048, 2130, 2340};
    std::string captures;
    for (int f : frames)
        captures += (captures.empty() ? "" : ",") + std::to_string(f);
    ASSERT_EQ(run.Run(2360, captures,
                      "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "road.txt").string() + " "),
              0)
        << run.Trace();
    EXPECT_EQ(TakenRequests(run.Trace()).back().first, "9/11") << run.Trace();
    for (int f : frames)
        fs::copy_file(run.Capture(f), "varo_run_" + std::to_string(f) + ".png",
                      fs::copy_options::overwrite_existing);
    Picture p[7];
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(run.ReadCapture(frames[i], &p[i])) << frames[i];

    // His orange body left of the field's middle, below the HUD's top panel: its mean
    // place and its top.
    struct Body {
        double x = -1, y = -1;
        uint32_t top = 0;
    };
    auto varo = [](const Picture& q) {
        double sx = 0, sy = 0;
        int n = 0;
        uint32_t top = q.h;
        for (uint32_t y = 60; y < q.h - 60; ++y)
            for (uint32_t x = 60; x < q.w / 2 - 40; ++x) {
                const uint32_t c = q.At(x, y);
                const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
                if (r > 200 && r > g + 50 && r > b + 90)
                    sx += x, sy += y, ++n, top = std::min(top, y);
            }
        Body body;
        if (n > 40) body = {sx / n, sy / n, top};
        return body;
    };
    const Body before = varo(p[0]), after = varo(p[1]);
    ASSERT_GT(before.x, 0.0) << "VARO not found before his move";
    ASSERT_GT(after.x, 0.0) << "VARO not found after his move";
    EXPECT_LT(after.y, before.y - 80.0) << "he did not fly up";
    EXPECT_NEAR(after.x, before.x, 12.0);

    // Bolts: bright pixels in his column above him, more than before he shot.
    auto bolts = [&](const Picture& q) {
        int n = 0;
        for (uint32_t y = 40; y + 40 < after.top; ++y)
            for (uint32_t x = uint32_t(after.x) - 30; x < uint32_t(after.x) + 30; ++x) {
                const uint32_t c = q.At(x, y);
                n += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) > 600;
            }
        return n;
    };
    EXPECT_GT(bolts(p[2]), bolts(p[1]) + 50) << "no bolts above him";

    // The bomb's white ring round him: near-white pixels in a wide band about his place.
    auto white = [&](const Picture& q) {
        int n = 0;
        for (uint32_t y = 0; y < q.h; ++y)
            for (uint32_t x = 0; x < q.w; ++x) {
                const uint32_t c = q.At(x, y);
                const double dx = double(x) - after.x, dy = double(y) - double(after.top + 20);
                const double d2 = dx * dx + dy * dy;
                const bool white = ((c >> 16) & 0xFF) > 230 && ((c >> 8) & 0xFF) > 230;
                n += white && d2 > 60.0 * 60.0 && d2 < 260.0 * 260.0;
            }
        return n;
    };
    EXPECT_GT(white(p[5]), white(p[4]) + 1500) << "no ring round him";
}

TEST(ProgramRunTest, AMalformedTestSettingIsRefusedBeforeAnythingStarts) {
    const fs::path program = ProgramPath();
    if (!fs::exists(program)) GTEST_SKIP() << "no program";
    EXPECT_EQ(RunShell("VREK_FRAMES=abc " + program.string() + " 2>/dev/null"), 2);
}

// With VREK_DEBUG_MENU=1 on the kit's Data the first title gives way to the debug menu
// (grey-blue, its red cursor); SOUND TEST and BGM TEST open the music test and C comes
// back; QR TEST and ENCODE show a symbol that reads as the ranking address with a code,
// and bomb comes back to the menu.
TEST(ProgramRunTest, TheDebugMenuOpensItsSoundAndQRTestsAndTheyComeBack) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::string script = Presses("ESCAPE", 400, 640);
    script += Taps({"660 DOWN", "664 DOWN", "668 DOWN", "672 DOWN", "680 Z", "690 Z", "760 C",
                    "800 UP", "810 Z", "830 Z", "900 X"});
    std::ofstream(run.Root() / "debug.txt") << script;
    ASSERT_EQ(run.Run(960, "650,740,860,950",
                      "VREK_LOG=1 VREK_DEBUG_MENU=1 VREK_INPUT_SCRIPT=" +
                          (run.Root() / "debug.txt").string() + " "),
              0)
        << run.Trace();
    std::vector<std::string> taken;
    for (const auto& [request, frame] : TakenRequests(run.Trace()))
        taken.push_back(request);
    const std::vector<std::string> tail = {"4/0", "4/1", "9/103", "4/1", "4/1"};
    ASSERT_GE(taken.size(), tail.size()) << run.Trace();
    EXPECT_EQ(std::vector<std::string>(taken.end() - 5, taken.end()), tail) << run.Trace();

    auto menuShown = [&run](int frame) {
        Picture p;
        if (!run.ReadCapture(frame, &p)) return false;
        int red = 0; // the cursor left of the first row
        for (uint32_t y = 126; y < 150; ++y)
            for (uint32_t x = 20; x < 44; ++x)
                red += ((p.At(x, y) >> 16) & 0xFF) > 0xA0 && (p.At(x, y) & 0xFF) < 0x60;
        return NearRgb(p.At(5, 5), 0x40404D, 6) && NearRgb(p.At(470, 630), 0x40404D, 6) && red > 4;
    };
    EXPECT_TRUE(menuShown(650));
    EXPECT_TRUE(menuShown(950));
    Picture p;
    ASSERT_TRUE(run.ReadCapture(740, &p));
    EXPECT_TRUE(NearRgb(p.At(5, 5), 0, 4)) << "the sound test is text on black";

    ASSERT_TRUE(run.ReadCapture(860, &p));
    // The symbol, 2 pixels a module from the screen's centre, cut out, made black or white
    // and enlarged four times for the reader.
    constexpr uint32_t kLeft = 216, kTop = 296, kSide = 120, kScale = 4;
    std::vector<uint8_t> grey(size_t(kSide * kScale) * kSide * kScale);
    for (uint32_t y = 0; y < kSide * kScale; ++y)
        for (uint32_t x = 0; x < kSide * kScale; ++x)
            grey[size_t(y) * kSide * kScale + x] =
                (p.At(kLeft + x / kScale, kTop + y / kScale) & 0xFF) > 0xC0 ? 0xFF : 0;
    const int32_t side = int32_t(kSide * kScale);
    const std::vector<std::string> texts = qrtest::ReadGrey(grey, side, side, true);
    ASSERT_EQ(texts.size(), 1u);
    const std::string prefix = std::string(QRDraw::kRankingServer) + QRDraw::kRankingPage;
    ASSERT_EQ(texts[0].rfind(prefix, 0), 0u) << texts[0];
    const std::string code = texts[0].substr(prefix.size());
    EXPECT_TRUE(code.size() == 16 || code.size() == 17) << code;
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
}

} // namespace

// On the kit's Data the title's OPTION opens the option menu; SE VOLUME is raised two
// levels on its slider and EXIT writes "Data\VEL3.dat", which reads back with 80 percent.
TEST(ProgramRunTest, TheOptionMenuRaisesTheSeVolumeAndSavesItOnExit) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    fs::remove(run.Data() / "VEL3.dat");
    // OPTION is two rows up from the first; SE VOLUME four up from GAME MODE (past EXIT),
    // EXIT three down from it.
    std::string script = Presses("ESCAPE", 400, 640) + Presses("Z", 700, 760);
    script += Taps({"800 UP", "810 UP", "830 RETURN", "880 UP", "890 UP", "900 UP", "910 UP",
                    "930 RETURN", "960 RIGHT", "970 RIGHT", "1000 RETURN", "1040 DOWN", "1050 DOWN",
                    "1060 DOWN", "1080 RETURN"});
    std::ofstream(run.Root() / "option.txt") << script;
    ASSERT_EQ(run.Run(1120, "980",
                      "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "option.txt").string() + " "),
              0)
        << run.Trace();
    ASSERT_TRUE(fs::exists(run.Data() / "VEL3.dat")) << run.Trace();
    GameSettings loaded{};
    LoadSettings(loaded, (run.Data() / "VEL3.dat").c_str());
    EXPECT_EQ(loaded.seVolume, 80);
    EXPECT_EQ(loaded.bgmVolume, DefaultSettings().bgmVolume);
    EXPECT_EQ(loaded.difficulty, DefaultSettings().difficulty);
    EXPECT_EQ(SanitizeSettings(loaded), 0);
    // The slider was drawn: its bright green bar in the value window.
    Picture p;
    ASSERT_TRUE(run.ReadCapture(980, &p));
    int green = 0;
    for (uint32_t y = 0; y < p.h; ++y)
        for (uint32_t x = 0; x < p.w; ++x) {
            const uint32_t c = p.At(x, y);
            green += ((c >> 8) & 0xFF) > 0xC0 && ((c >> 16) & 0xFF) < 0x40 && (c & 0xFF) < 0x40;
        }
    EXPECT_GT(green, 100);
}

// With the debug menu on the kit's Data: STAGE TEST MENU, four rows up to WINDOW TEST; the
// talk frame opens across the bottom of the screen with a name plate on it, and C returns.
TEST(ProgramRunTest, TheDebugMenusWindowTestOpensTheTalkFrameWithANamePlate) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::string script = Presses("ESCAPE", 400, 640);
    script += Taps({"660 Z", "670 UP", "674 UP", "678 UP", "682 UP", "690 Z", "780 C"});
    std::ofstream(run.Root() / "window.txt") << script;
    ASSERT_EQ(run.Run(830, "760,820",
                      "VREK_LOG=1 VREK_DEBUG_MENU=1 VREK_INPUT_SCRIPT=" +
                          (run.Root() / "window.txt").string() + " "),
              0)
        << run.Trace();
    std::vector<std::string> taken;
    for (const auto& [request, frame] : TakenRequests(run.Trace()))
        taken.push_back(request);
    const std::vector<std::string> tail = {"4/1", "9/116", "4/1"};
    ASSERT_GE(taken.size(), tail.size()) << run.Trace();
    EXPECT_EQ(std::vector<std::string>(taken.end() - 3, taken.end()), tail) << run.Trace();

    Picture p;
    ASSERT_TRUE(run.ReadCapture(760, &p));
    // Screen pixel = play-field point + (240, 320): the frame spans x 6..461, y 518..615;
    // the plate rises above it at y 509..537 from x 6.
    auto lit = [&p](uint32_t x, uint32_t y) { return (p.At(x, y) & 0xFFFFFF) != 0; };
    EXPECT_TRUE(lit(20, 560) && lit(240, 560) && lit(450, 560)) << "the open frame";
    EXPECT_FALSE(lit(470, 560)) << "right of it";
    EXPECT_FALSE(lit(240, 470)) << "above it";
    EXPECT_TRUE(lit(90, 513)) << "the name plate";
    ASSERT_TRUE(run.ReadCapture(820, &p));
    EXPECT_TRUE(NearRgb(p.At(5, 5), 0x40404D, 6)) << "back on the menu";
}

// The character selection on the kit's Data shows each character playing by itself:
// OSPEL's and ZALINE's shot demonstrations, VARO's shots, his familiar's target above him
// once a familiar type is chosen, and his flight up with the familiar on the other type.
TEST(ProgramRunTest, TheCharacterSelectionShowsEachCharacterPlaying) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    // To the selection (OSPEL's slot), then ZALINE, VARO, his first and second types.
    std::string script = Presses("ESCAPE", 400, 640) + Presses("Z", 700, 760);
    script += Taps({"800 RETURN", "1000 DOWN", "1020 RIGHT", "1050 Z", "1160 RIGHT", "1260 DOWN",
                    "1340 Z", "1440 RIGHT"});
    std::ofstream(run.Root() / "select.txt") << script;
    const int frames[] = {1240, 1330, 1420, 1490};
    ASSERT_EQ(run.Run(1500, "1240,1330,1420,1490",
                      "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "select.txt").string() + " "),
              0)
        << run.Trace();
    Picture p[4];
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(run.ReadCapture(frames[i], &p[i])) << frames[i];
        fs::copy_file(run.Capture(frames[i]), "select_demo_" + std::to_string(frames[i]) + ".png",
                      fs::copy_options::overwrite_existing);
    }
    auto count = [](const Picture& q, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                    auto pred) {
        int n = 0;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x) {
                const uint32_t c = q.At(x, y);
                n += pred(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
            }
        return n;
    };
    const auto violet = [](int r, int g, int b) { return b > 180 && r > 110 && g < 110; };
    const auto orange = [](int r, int g, int b) { return r > 200 && g < 200 && b < 120; };
    const auto dark = [](int r, int g, int b) { return r + g + b < 90; };
    // The preview's half of the screen above the players.
    const int zalineBolts = count(p[0], 240, 0, 480, 300, violet);
    const int varoBolts = count(p[1], 240, 0, 480, 300, orange);
    EXPECT_GT(zalineBolts, 300) << "no aimed shots from ZALINE";
    EXPECT_GT(varoBolts, count(p[0], 240, 0, 480, 300, orange) + 200)
        << "no bolts from VARO: " << varoBolts;
    EXPECT_LT(count(p[1], 240, 0, 480, 300, violet), zalineBolts / 10);
    // The target stands at his x, 220 above the middle.
    const int before = count(p[1], 315, 70, 375, 130, dark);
    const int target = count(p[2], 315, 70, 375, 130, dark);
    EXPECT_GT(target, before + 150) << "no target above VARO: " << before << " " << target;
    // His peach body's mean height: flown up on the second type's demonstration.
    auto bodyY = [](const Picture& q) {
        double sy = 0;
        int n = 0;
        for (uint32_t y = 150; y < 400; ++y)
            for (uint32_t x = 300; x < 390; ++x) {
                const uint32_t c = q.At(x, y);
                const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
                if (r > 200 && g > 110 && g < 190 && b > 80 && b < 170) sy += y, ++n;
            }
        return n > 30 ? sy / n : -1.0;
    };
    const double standing = bodyY(p[2]), flown = bodyY(p[3]);
    ASSERT_GT(standing, 0.0) << "VARO not found";
    ASSERT_GT(flown, 0.0) << "VARO not found on the second type";
    EXPECT_LT(flown, standing - 40.0);
}

// The demo played on the null device without a display prints the pinned final random value
// (the same in the sanitizer build, whose run is this same test). The digests show the
// recorded play: VARO keeps his three lives to the end, scores, and the enemies he shoots
// drop items.
TEST(ProgramRunTest, TheAttractDemoPrintsThePinnedFinalRandomValue) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    WriteDemoRoad(run);
    ASSERT_EQ(run.Run(kDemoRoadFrames, 0,
                      "VREK_LOG=1 VREK_NULL_DEVICE=1 SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so "
                      "VREK_INPUT_SCRIPT=" +
                          (run.Root() / "demo.txt").string() +
                          " VREK_DIGEST=" + (run.Root() / "digest.txt").string(),
                      true),
              0)
        << run.Trace();
    EXPECT_EQ(FinalRandomValue(run.Trace()), kPinnedFinalRandomValue) << run.Trace();

    int demoFrames = 0, mostItems = 0;
    std::string lastScore;
    for (const DigestLine& line : ReadDigests(run.Root() / "digest.txt")) {
        if (line.tally.find(" scene=10 ") == std::string::npos) continue;
        ++demoFrames;
        EXPECT_NE(line.tally.find(" lives=3/"), std::string::npos)
            << "VARO was hit: " << line.tally;
        const size_t items = line.tally.find(" items=");
        mostItems = std::max(mostItems, std::atoi(line.tally.c_str() + items + 7));
        const size_t score = line.tally.find(" score=");
        lastScore = line.tally.substr(score + 7, line.tally.find(',', score) - score - 7);
    }
    EXPECT_GT(demoFrames, 1740);
    EXPECT_GT(std::atoi(lastScore.c_str()), 500) << "score " << lastScore;
    EXPECT_GT(mostItems, 0);
}

// Under Xvfb the demo runs through request 10: the stage scrolls under the banner, VARO flies
// his recorded path and fires, the caption blinks (shown in second 0 of every four, blank in
// second 3), the screen fades from playback frame 1680, and request 13 follows. The
// captures of playback frames 60, 900 and 1700 are kept beside the test program.
TEST(ProgramRunTest, TheAttractDemoPlaysStageOneUnderItsBannerAndHandsOnToTheHighScores) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    WriteDemoRoad(run);
    const int playback[3] = {60, 900, 1700};
    std::string captures;
    for (int f : playback)
        captures += (captures.empty() ? "" : ",") + std::to_string(kPlaybackStartFrame + f);
    ASSERT_EQ(run.Run(kDemoRoadFrames, captures,
                      "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "demo.txt").string() + " "),
              0)
        << run.Trace();
    const auto taken = TakenRequests(run.Trace());
    auto demo =
        std::find_if(taken.begin(), taken.end(), [](const auto& r) { return r.first == "10/11"; });
    ASSERT_NE(demo, taken.end()) << run.Trace();
    ASSERT_EQ(demo->second, kDemoRequestFrame) << "the road to the demo changed its time";
    ASSERT_EQ(taken.end() - demo, 4) << run.Trace();
    EXPECT_EQ(demo[1].first, "0/0");
    EXPECT_EQ(demo[2].first, "0/0");
    EXPECT_EQ(demo[3].first, "13/0");
    // The end's frame after playback frame 1740 posts them; one is taken a frame.
    EXPECT_EQ(demo[1].second, kPlaybackStartFrame + 1740 + 2);
    EXPECT_EQ(demo[3].second, kPlaybackStartFrame + 1740 + 4);
    EXPECT_EQ(FinalRandomValue(run.Trace()), kPinnedFinalRandomValue);

    Picture p[3];
    for (int i = 0; i < 3; ++i) {
        const int frame = kPlaybackStartFrame + playback[i];
        ASSERT_TRUE(run.ReadCapture(frame, &p[i])) << frame;
        fs::copy_file(run.Capture(frame), "demo_run_" + std::to_string(playback[i]) + ".png",
                      fs::copy_options::overwrite_existing);
    }
    auto count = [](const Picture& q, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                    auto pred) {
        int n = 0;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x) {
                const uint32_t c = q.At(x, y);
                n += pred(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
            }
        return n;
    };
    // The stage scrolls: the field above the banner changes between the captures.
    int changed = 0;
    for (uint32_t y = 0; y < 500; y += 4)
        for (uint32_t x = 0; x < 480; x += 4)
            changed += !NearRgb(p[0].At(x, y), p[1].At(x, y), 24);
    EXPECT_GT(changed, 4000);
    // VARO (orange, a third darker at 1700) in the field once he has flown in, with his
    // bolts.
    auto orange = [](int r, int g, int b) { return r > 130 && r > g * 3 / 2 && r > b * 2 + 40; };
    for (int i : {1, 2})
        EXPECT_GT(count(p[i], 0, 0, 480, 518, orange), 150) << playback[i];
    // The caption's pale gold letters about (2, -36): second 28 of the demo shows it,
    // second 15 does not.
    auto gold = [](int r, int g, int b) {
        return r > 120 && r >= b + 30 && g >= b + 10 && g * 4 >= r * 3;
    };
    const int shown = count(p[2], 150, 278, 340, 312, gold);
    const int blank = count(p[1], 150, 278, 340, 312, gold);
    EXPECT_GT(shown, blank + 150) << shown << " / " << blank;
    // The banner's gold rule across the bottom, darkened by the fade at 1700.
    const uint32_t rule = p[1].At(240, 533), faded = p[2].At(240, 533);
    EXPECT_GT((rule >> 16) & 0xFF, 230u) << std::hex << rule;
    EXPECT_GT((rule >> 8) & 0xFF, 170u) << std::hex << rule;
    const double ratio = double((faded >> 16) & 0xFF) / double((rule >> 16) & 0xFF);
    EXPECT_GT(ratio, 0.5);
    EXPECT_LT(ratio, 0.8);
}

// The road from the title with talk scenes left on: the character select asks for the
// how-to-play tutorial, in which VARO flies the lessons over the map while the button
// diagram stands at the lower left; a keyboard START (left Ctrl) ends it into the prologue.
TEST(ProgramRunTest, WithTalkOnTheTutorialFollowsTheSelectAndStartEndsIt) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    const std::string script = Presses("ESCAPE", 400, 640) + Presses("Z", 700, 760) +
                               "800 RETURN\n801\n1000 DOWN\n1001\n1050 Z\n1051\n1200 Z\n1201\n" +
                               "1300 Z\n1301\n2520 LCONTROL\n2521\n";
    std::ofstream(run.Root() / "tutorial.txt") << script;
    ASSERT_EQ(
        run.Run(2620, "2500",
                "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "tutorial.txt").string() + " "),
        0)
        << run.Trace();
    std::vector<std::string> taken;
    for (const auto& [request, frame] : TakenRequests(run.Trace()))
        taken.push_back(request);
    ASSERT_GE(taken.size(), 4u) << run.Trace();
    EXPECT_EQ(std::vector<std::string>(taken.end() - 4, taken.end()),
              (std::vector<std::string>{"7/0", "0/0", "0/0", "8/11"}))
        << run.Trace();
    EXPECT_EQ(run.Trace().find("Tutorial is not part of this build"), std::string::npos);

    // The two buttons at play-field (-124, 100) and (-44, 100): their white rims and shine
    // over the map.
    Picture p;
    ASSERT_TRUE(run.ReadCapture(2500, &p));
    auto white = [&p](uint32_t x0, uint32_t y0) {
        int n = 0;
        for (uint32_t y = y0; y < y0 + 26; ++y)
            for (uint32_t x = x0; x < x0 + 44; ++x)
                n += (p.At(x, y) & 0xFF) > 0xD0 && ((p.At(x, y) >> 8) & 0xFF) > 0xD0 &&
                     ((p.At(x, y) >> 16) & 0xFF) > 0xD0;
        return n;
    };
    EXPECT_GT(white(94, 407), 15) << "button 0";
    EXPECT_GT(white(174, 407), 15) << "button 1";
}

// With VREK_DEBUG_MENU=1 on the kit's Data, LOADER TEST MENU and VARO TEST start VARO on the
// empty test stage; he comes in, shoots, and the built-in test waves fly at him for 600
// frames: enemies and their shots in the field above him. The captures are kept beside
// the test program.
TEST(ProgramRunTest, VaroTestFliesVaroAgainstTheTestWaves) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    std::string script = Presses("ESCAPE", 400, 640);
    script += Taps({"660 DOWN", "664 DOWN", "680 Z", "700 DOWN", "720 Z"});
    script += "820 Z\n1200\n";
    std::ofstream(run.Root() / "varo_test.txt") << script;
    const int frames[] = {900, 1100, 1320};
    ASSERT_EQ(run.Run(1325, "900,1100,1320",
                      "VREK_LOG=1 VREK_DEBUG_MENU=1 VREK_INPUT_SCRIPT=" +
                          (run.Root() / "varo_test.txt").string() + " "),
              0)
        << run.Trace();
    const auto taken = TakenRequests(run.Trace());
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().first, "9/301") << run.Trace();
    for (int f : frames) {
        fs::copy_file(run.Capture(f), "varo_test_" + std::to_string(f) + ".png",
                      fs::copy_options::overwrite_existing);
        Picture p;
        ASSERT_TRUE(run.ReadCapture(f, &p)) << f;
        // VARO's orange body low in the field.
        int body = 0;
        for (uint32_t y = p.h / 2; y < p.h - 60; ++y)
            for (uint32_t x = 0; x < p.w; ++x) {
                const uint32_t c = p.At(x, y);
                const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
                body += r > 200 && r > g + 50 && r > b + 90;
            }
        EXPECT_GT(body, 40) << "VARO not found on frame " << f;
        // The waves: lit pixels between the HUD's top panel and him, on a black stage.
        int lit = 0;
        for (uint32_t y = 60; y < 400; ++y)
            for (uint32_t x = 0; x < p.w; ++x) {
                const uint32_t c = p.At(x, y);
                lit += std::max({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}) > 40;
            }
        EXPECT_GT(lit, 800) << "no enemies on frame " << f;
    }
}
