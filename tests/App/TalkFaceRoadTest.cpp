// The tutorial of OSPEL's road with talk scenes, watched while its first talk face is up:
// the road played through OpenGL twice to the same frames, once on the kit's Data and once
// with every face picture made fully transparent. The face shows where the two differ; the
// rest of the screen is the play field's, and it is most of the screen.
#include "tests/App/ProgramRun.h"
#include "tests/App/RoadSettings.h"

#include "Platform/Image/PlatImage.h"

#include <gtest/gtest.h>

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
    }
}

} // namespace
