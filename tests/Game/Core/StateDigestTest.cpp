// The state digest: one word a frame over what a replay must reproduce, and the tally that
// shows it in numbers.
#include "Game/Core/StateDigest.h"

#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class StateDigestTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The seed shows up in the tally, so both tests can expect rand=00000001.
        Srand(1);
        digest.ClearSources();
    }
    void TearDown() override {
        digest.ClearSources();
        GameFixture::TearDown();
    }
    StateDigest digest;
};

TEST_F(StateDigestTest, TheWordFollowsEveryPartOfTheCoreState) {
    UseTestPlayers();
    StartGame();
    Drain();
    const int32_t scene = game->GetSceneId(); // the loading screen's request
    const uint32_t first = digest.Compute();
    EXPECT_EQ(digest.Compute(), first); // reading the state changes nothing
    EXPECT_EQ(digest.Tally(), "game=" + std::to_string(game->GetFrameCount()) +
                                  " rand=00000001 scene=" + std::to_string(scene) +
                                  " pads=00,00 score=0,0 lives=-,-");

    // Each change alone moves the word, and putting it back restores it.
    struct Change {
        // Names the row in a failure trace; apply(true) makes the change and apply(false) undoes
        // it.
        const char* name;
        std::function<void(bool)> apply;
    } changes[] = {
        {"rand", [](bool on) { Srand(on ? 2 : 1); }},
        {"scene", [this, scene](bool on) { game->SetSceneId(on ? scene + 1 : scene); }},
        {"score", [this](bool on) { game->GetPlayRecord(1)->score = on ? 120 : 0; }},
        {"pad", [this](bool on) { game->GetPad(0)->InputWords()[4] = on ? 1 : 0; }},
    };
    // The undo at the end of a pass keeps first valid as the baseline for the next row, so a
    // difference can come only from the row's own change.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply(true);
        EXPECT_NE(digest.Compute(), first);
        c.apply(false);
        EXPECT_EQ(digest.Compute(), first);
    }

    game->CreatePlayer(0, 0, 0, 0);
    game->GetPlayer1()->GetStatus()->lives = 2;
    game->GetPlayer1()->GetStatus()->stock = 3;
    const uint32_t withPlayer = digest.Compute();
    EXPECT_NE(withPlayer, first);
    // A side's entry reads lives/stock, or a dash while it has no player: -,- becomes 2/3,- once
    // player 1 exists.
    EXPECT_NE(digest.Tally().find("lives=2/3,-"), std::string::npos) << digest.Tally();
    game->GetPlayer1()->GetStatus()->lives = 1;
    EXPECT_NE(digest.Compute(), withPlayer);
    EXPECT_NE(digest.Tally().find("lives=1/3,-"), std::string::npos) << digest.Tally();
    game->KillPlayer(0);
    Frame();
}

TEST_F(StateDigestTest, SourcesFoldTheirRecordsAfterTheCoreInOrder) {
    const uint32_t core = digest.Compute();
    // These 22 characters end at the s of scene, so the scene number itself is left open.
    EXPECT_EQ(digest.Tally().substr(0, 22), "game=0 rand=00000001 s");

    int32_t shots = 3;
    // The lambda holds shots by reference, so setting it to 4 later reaches the next Compute
    // without adding the source again.
    digest.AddSource("shots", [&shots](StateDigest& d) { d.Tally("shots", shots); });
    digest.AddSource("items", [](StateDigest& d) { d.Add(7.5f); });
    const uint32_t three = digest.Compute();
    EXPECT_NE(three, core);
    // Tally folds a value and also prints it, while Add only folds: items runs last, yet the text
    // still ends with the shots entry.
    EXPECT_EQ(digest.Tally().substr(digest.Tally().size() - 8), " shots=3");
    shots = 4;
    EXPECT_NE(digest.Compute(), three);

    // The same name replaces its source; the order of folding is part of the word.
    digest.AddSource("shots", [](StateDigest& d) { d.Tally("shots", 3); });
    // The replacement keeps the old place ahead of items. Moved to the end it would give the order
    // of swapped below, and so another word.
    EXPECT_EQ(digest.Compute(), three);
    StateDigest swapped;
    swapped.AddSource("items", [](StateDigest& d) { d.Add(7.5f); });
    swapped.AddSource("shots", [](StateDigest& d) { d.Tally("shots", 3); });
    EXPECT_NE(swapped.Compute(), three);
}

// Input words 0 to 7 map to bits from the top down, 0x80 >> i: words 1 and 3 give 0x40 + 0x10 =
// 0x50.
TEST(StateDigestPadTest, APadReadsAsAReplayFrameByte) {
    struct Case {
        std::vector<int32_t> held; // input words set
        uint8_t byte;
    } cases[] = {
        {{}, 0x00},     {{0}, 0x80},       {{1, 3}, 0x50},
        {{4, 5}, 0x0C}, {{6, 7}, 0x03},    {{15, 16}, 0x00}, // start and analog do not count
        {{2}, 0x20},    {{0, 4, 7}, 0x89},
    };
    for (const Case& c : cases) {
        int32_t words[32] = {};
        for (int32_t i : c.held)
            words[i] = (i == 16) ? -500 : 1;
        EXPECT_EQ(PadFrameByte(words), c.byte) << int(c.byte);
    }
}

} // namespace
