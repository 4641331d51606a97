/*
 * Checks the text a headless run is controlled by: environment options, key names, keyboard
 * scripts, pad scripts and the name of a capture file. Options are read through a lookup callback,
 * so a map stands in for the process environment. Both script parsers fill the same list of
 * entries, which KeysAtFrame then turns into the keys held at a given frame. Bad input has to make
 * a reader return false and leave an error text naming the variable or the script line at fault.
 */
#include "App/HeadlessRun.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(HeadlessRunTest, OptionsComeFromTheEnvironmentAndBadValuesAreRefused) {
    std::map<std::string, std::string> env = {{"VREK_HEADLESS", "1"},
                                              {"VREK_NO_PACING", "1"},
                                              {"VREK_FRAMES", "120"},
                                              {"VREK_CAPTURE", "60,90"},
                                              {"VREK_CAPTURE_DIR", "/tmp/x"},
                                              {"VREK_NULL_DEVICE", "1"},
                                              {"VREK_SEED", "0"},
                                              {"VREK_DIGEST", "/tmp/d.txt"},
                                              {"VREK_DEBUG_MENU", "1"},
                                              {"VREK_PAD_SCRIPT", "/tmp/p.txt"},
                                              {"VREK_DRAW_CAPTURES_ONLY", "1"},
                                              {"VREK_FRAME_TIMES", "/tmp/t.txt"},
                                              {"VREK_GL_TRIANGLES", "121:/tmp/f.tri"}};
    // The map is captured by reference, so later edits to env are seen by the same callback. A
    // missing name gives a null pointer, which differs from a variable set to empty text.
    auto get = [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    // One object serves every read in this test. The last read expects frames 0 and seeded false
    // after the first gave 120 and true, so values from an earlier read must not survive.
    HeadlessOptions o;
    std::string error;
    ASSERT_TRUE(ReadHeadlessOptions(&o, &error, get));
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.noPacing);
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.captureFrames, (std::vector<uint32_t>{60, 90}));
    EXPECT_EQ(o.captureDir, "/tmp/x");
    EXPECT_TRUE(o.nullDevice);
    EXPECT_TRUE(o.seeded); // seed 0 is a seed
    EXPECT_EQ(o.seed, 0u);
    EXPECT_EQ(o.digestPath, "/tmp/d.txt");
    EXPECT_TRUE(o.debugMenu);
    EXPECT_EQ(o.padScript, "/tmp/p.txt");
    EXPECT_TRUE(o.drawCapturesOnly);
    EXPECT_EQ(o.frameTimesPath, "/tmp/t.txt");
    // The value splits at the colon: "121:/tmp/f.tri" gives frame 121 and the path after it.
    EXPECT_EQ(o.glTrianglesFrame, 121u);
    EXPECT_EQ(o.glTrianglesPath, "/tmp/f.tri");

    for (auto bad : std::vector<std::pair<std::string, std::string>>{{"VREK_FRAMES", "12x"},
                                                                     {"VREK_FRAMES", "0"},
                                                                     {"VREK_FRAMES", "-5"},
                                                                     {"VREK_CAPTURE", "60,,90"},
                                                                     {"VREK_CAPTURE", "a"},
                                                                     {"VREK_SEED", "-1"},
                                                                     {"VREK_SEED", "1e3"},
                                                                     {"VREK_DEBUG_MENU", "yes"},
                                                                     {"VREK_DEBUG_MENU", "10"},
                                                                     {"VREK_GL_TRIANGLES", "5"}}) {
        // Restoring the full set after each case keeps one bad value in play at a time, so the
        // error can be checked against that variable's name.
        auto copy = env;
        env[bad.first] = bad.second;
        EXPECT_FALSE(ReadHeadlessOptions(&o, &error, get)) << bad.first << "=" << bad.second;
        EXPECT_NE(error.find(bad.first), std::string::npos);
        env = copy;
    }
    env = {{"VREK_HEADLESS", "yes"}};
    ASSERT_TRUE(ReadHeadlessOptions(&o, &error, get));
    EXPECT_FALSE(o.headless); // only "1" switches it on
    EXPECT_EQ(o.frames, 0u);
    EXPECT_FALSE(o.nullDevice);
    EXPECT_FALSE(o.seeded);
    EXPECT_FALSE(o.debugMenu); // unset
}

TEST(HeadlessRunTest, KeysAreNamedOrNumbered) {
    // The DIK_ prefix and the letter case don't matter: "DIK_Z" and "z" both give 0x2C.
    EXPECT_EQ(KeyCodeOf("DIK_Z"), 0x2C);
    EXPECT_EQ(KeyCodeOf("z"), 0x2C);
    EXPECT_EQ(KeyCodeOf("RETURN"), 0x1C);
    EXPECT_EQ(KeyCodeOf("0xC8"), 0xC8);
    // Decimal digits are read as a code, not as key names: 44 is 0x2C again.
    EXPECT_EQ(KeyCodeOf("44"), 44);
    EXPECT_EQ(KeyCodeOf("DIK_NOSUCHKEY"), 0);
    // Codes have to fit the uint8_t that scripts store, so 256 is refused. Since 0 means no such
    // key, "0" gives the same result as an unknown name.
    EXPECT_EQ(KeyCodeOf("256"), 0);
    EXPECT_EQ(KeyCodeOf("0"), 0);
}

TEST(HeadlessRunTest, AScriptHoldsEachLinesKeysUntilTheNextLine) {
    std::vector<InputScriptEntry> script;
    std::string error;
    ASSERT_TRUE(ParseInputScript("# title, then start\n"
                                 "10 DIK_RETURN\n"
                                 "12\n"
                                 "\n"
                                 "30 Z 0xC8  # shot and up\n",
                                 &script, &error))
        << error;
    // The comment line and the blank line make no entry, but "12" without keys does: it releases
    // what frame 10 pressed.
    ASSERT_EQ(script.size(), 3u);
    // The entry in force is the last one at or before the frame: none at 9, the first at 10 and
    // 11, the empty one at 12, and the last one without end.
    EXPECT_TRUE(KeysAtFrame(script, 9).empty());
    EXPECT_EQ(KeysAtFrame(script, 10), std::vector<uint8_t>{0x1C});
    EXPECT_EQ(KeysAtFrame(script, 11), std::vector<uint8_t>{0x1C});
    EXPECT_TRUE(KeysAtFrame(script, 12).empty());
    EXPECT_EQ(KeysAtFrame(script, 1000), (std::vector<uint8_t>{0x2C, 0xC8}));

    struct Bad {
        const char* text;
        const char* reason;
    } bad[] = {{"5 Z\nx Z\n", "line 2: not a frame number"},
               {"5 Z\n4 Z\n", "line 2: frames go backwards"},
               {"5 NOPE\n", "line 1: no such key: NOPE"}};
    // Line numbers in errors count from 1, and a frame number may not be lower than the one before
    // it.
    for (const Bad& b : bad) {
        EXPECT_FALSE(ParseInputScript(b.text, &script, &error));
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
    EXPECT_EQ(CaptureFileName("out", 60), "out/frame-000060.png");
}

// The scripted pad's inputs are the key-setting tables' pad input numbers: the stick 1 to
// 4, the buttons from 5; keyboard names are not among them.
TEST(HeadlessRunTest, APadScriptNamesTheStickAndTwelveButtons) {
    std::vector<InputScriptEntry> script;
    std::string error;
    ASSERT_TRUE(ParsePadScript("10 up B1\n20 DOWN LEFT RIGHT b12\n30\n", &script, &error)) << error;
    // Button n has the number n + 4, so B1 is 5 and b12 is 16.
    EXPECT_EQ(KeysAtFrame(script, 10), (std::vector<uint8_t>{1, 5}));
    EXPECT_EQ(KeysAtFrame(script, 25), (std::vector<uint8_t>{2, 3, 4, 16}));
    EXPECT_TRUE(KeysAtFrame(script, 30).empty());
    // B0 and B13 lie just outside the twelve buttons; by the same sum B0 would become 4, the
    // stick's right.
    for (const char* bad : {"5 B0\n", "5 B13\n", "5 Z\n", "5 B\n"}) {
        EXPECT_FALSE(ParsePadScript(bad, &script, &error)) << bad;
        EXPECT_NE(error.find("line 1: no such key"), std::string::npos) << error;
    }
}

} // namespace
