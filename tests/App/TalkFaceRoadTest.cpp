// The tutorial of OSPEL's road with talk scenes, watched while its first talk face is up:
// the road played through OpenGL twice to the same frames, once on the kit's Data and once
// with every face picture made fully transparent. The face shows where the two differ; the
// rest of the screen is the play field's, and it is most of the screen. The button diagram
// the tutorial lights is not behind the face, and the talk window's key cursor is an arrow.
#include "tests/App/ProgramRun.h"
#include "tests/App/RoadSettings.h"

#include "Platform/Image/PlatImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace programrun;

namespace {

namespace fs = std::filesystem;

fs::path TalkRoadScript() {
    const char* source = std::getenv("VREK_SOURCE_DIR");
    const fs::path root = source ? fs::path(source) : BuildPath() / "..";
    return root / "tests" / "App" / "Road" / "ospel_talk.txt";
}

// Every face picture of the Data folder replaced by a transparent one of its size.
void ClearFaces(const fs::path& data) {
    for (const fs::directory_entry& e : fs::directory_iterator(data / "Root" / "Face")) {
        if (e.path().extension() != ".png") continue;
        const std::string bytes = ReadText(e.path());
        plat::Image img;
        ASSERT_TRUE(plat::DecodePng(bytes.data(), bytes.size(), &img, nullptr)) << e.path();
        std::fill(img.pixels.begin(), img.pixels.end(), 0u);
        img.hasAlpha = true;
        std::vector<uint8_t> out;
        ASSERT_TRUE(plat::EncodePng(img, true, &out));
        std::ofstream(e.path(), std::ios::binary)
            .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    }
}

// The tutorial's first face (the familiar's) comes in 40 frames after the tutorial is
// asked for and stays up for its three pages, about 500 frames (on the talk road the
// request comes on game frame 1360, the face shows on frames 1401 to 1902); these frames
// lie inside that time.
constexpr int kFaceShownAfterTutorial[] = {100, 300, 500};

bool Light(uint32_t c) {
    return (c >> 16 & 0xFF) > 150 && (c >> 8 & 0xFF) > 160 && (c & 0xFF) > 180;
}

// The key cursor at (180, 277) of the play field, pixel (420, 597), over the window's dark
// fill: its light pixels make one run on each row, widest at the top and narrowing down to
// its point, as an arrow pointing down does and a word does not.
void ExpectKeyCursorArrow(const Picture& p) {
    std::vector<int32_t> widths;
    for (uint32_t y = 586; y < 607; ++y) {
        int32_t runs = 0, width = 0;
        bool in = false;
        for (uint32_t x = 406; x < 436; ++x) {
            const bool lit = Light(p.At(x, y));
            runs += lit && !in;
            width += lit;
            in = lit;
        }
        if (width == 0) continue;
        EXPECT_EQ(runs, 1) << "row " << y;
        widths.push_back(width);
    }
    ASSERT_GE(widths.size(), 4u) << "the cursor is shown";
    const size_t widest = size_t(std::max_element(widths.begin(), widths.end()) - widths.begin());
    EXPECT_LT(widest, 3u) << "widest at the top";
    for (size_t i = widest + 1; i < widths.size(); ++i)
        EXPECT_LE(widths[i], widths[i - 1] + 1) << "narrowing at row " << i;
    EXPECT_LE(widths.back(), 4) << "a point at the foot";
}

TEST(TalkFaceRoadTest, WhileTheTutorialsFirstFaceIsUpThePlayFieldShowsAroundIt) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    const fs::path script = TalkRoadScript();
    ASSERT_TRUE(fs::exists(script)) << script;
    const std::string inputs = "VREK_LOG=1 VREK_INPUT_SCRIPT=" + script.string() + " ";

    // Where the tutorial starts, on the null device.
    ProgramRun probe;
    ASSERT_TRUE(probe.WriteKitData());
    ASSERT_EQ(SaveSettings(RoadSettings(false), (probe.Data() / "VEL3.dat").c_str()), 0);
    ASSERT_EQ(probe.Run(3200, "", inputs + "VREK_NULL_DEVICE=1 "), 0) << probe.Trace();
    int tutorial = 0;
    for (const auto& [request, frame] : TakenRequests(probe.Trace()))
        if (request == "7/0" && tutorial == 0) tutorial = frame;
    ASSERT_GT(tutorial, 0) << probe.Trace();

    std::string captures;
    for (int after : kFaceShownAfterTutorial)
        captures += (captures.empty() ? "" : ",") + std::to_string(tutorial + after);
    const int end = tutorial + kFaceShownAfterTutorial[2] + 1;
    ProgramRun faces, clear;
    for (ProgramRun* run : {&faces, &clear}) {
        ASSERT_TRUE(run->WriteKitData());
        ASSERT_EQ(SaveSettings(RoadSettings(false), (run->Data() / "VEL3.dat").c_str()), 0);
    }
    ClearFaces(clear.Data());
    for (ProgramRun* run : {&faces, &clear})
        ASSERT_EQ(run->Run(end, captures, inputs + "VREK_DRAW_CAPTURES_ONLY=1 "), 0)
            << run->Trace();
    for (int after : kFaceShownAfterTutorial) {
        const int frame = tutorial + after;
        SCOPED_TRACE(frame);
        Picture with, without;
        ASSERT_TRUE(faces.ReadCapture(frame, &with));
        ASSERT_TRUE(clear.ReadCapture(frame, &without));
        ASSERT_EQ(with.pixels.size(), without.pixels.size());
        std::error_code error;
        fs::copy_file(faces.Capture(frame),
                      fs::current_path() / ("talk_face_" + std::to_string(after) + ".png"),
                      fs::copy_options::overwrite_existing, error);
        size_t same = 0;
        for (size_t i = 0; i < with.pixels.size(); ++i)
            same += with.pixels[i] == without.pixels[i];
        const size_t all = with.pixels.size();
        EXPECT_GT(all - same, all / 20) << "the face is shown";
        EXPECT_GT(same, all * 6 / 10) << "the play field round the face";
        // The two buttons at (-124, 100) and (-44, 100), their labels 24 lower and marks
        // 24 higher, drawn at three quarters: pixels 94 to 220 across, 388 to 454 down. The
        // face leaves them as they are, and the SHOT label's white shows.
        int32_t covered = 0, label = 0;
        for (uint32_t y = 388; y < 454; ++y)
            for (uint32_t x = 94; x < 220; ++x)
                covered += with.At(x, y) != without.At(x, y);
        for (uint32_t y = 437; y < 452; ++y)
            for (uint32_t x = 96; x < 137; ++x) {
                const uint32_t c = with.At(x, y);
                label += (c >> 16 & 0xFF) > 190 && (c >> 8 & 0xFF) > 190 && (c & 0xFF) > 190;
            }
        EXPECT_EQ(covered, 0) << "the face over the button diagram";
        EXPECT_GT(label, 20) << "the SHOT label";
        ExpectKeyCursorArrow(with);
    }
}

} // namespace
