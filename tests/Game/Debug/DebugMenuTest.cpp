// The debug menu's navigation on scripted raw pads, its command table and the rows whose
// codes start nothing, and the unused special-command matcher.
#include "Game/Debug/DebugMenu.h"
#include "Game/Debug/DebugScenes.h"
#include "Game/Debug/QRTest.h"
#include "Game/Screen/QRDraw.h"
#include "tests/Game/Debug/DebugFixture.h"
#include "tests/Game/Debug/DebugMenuProbe.h"
#include "tests/Game/Debug/DebugTextMenuProbe.h"
#include "tests/Game/Debug/QRTestProbe.h"

#include <gtest/gtest.h>

namespace {

using namespace debugtest;

// Helpers look the menu up by name on each call instead of keeping a pointer, because a command
// can kill it in the middle of a test.
class DebugMenuTest : public DebugFixture {
protected:
    // Null once the menu's state reaches 3, even if the process is still listed.
    DebugMenu* Menu() { return Find<DebugMenu>("DebugMenu"); }
    // Dereferences the result of Menu(), so the menu must be open.
    DebugMenuProbe MenuProbe() { return DebugMenuProbe(*Menu()); }
    DebugTextMenuProbe MenuText() { return DebugTextMenuProbe(MenuProbe().GetText()); }
    DebugMenu* OpenMenu() {
        DebugMenu* m = Open<DebugMenu>(kRequestTitle, kTitleDebugMenu, "DebugMenu");
        // Runs past the first drawn frame, on which the rows are still missing. The log is then
        // cleared so tests see only requests taken after opening.
        Idle(1);
        Taken().clear();
        return m;
    }
    // Moves the cursor of the shown menu down to a row.
    void MoveTo(int32_t row) {
        // The cursor wraps, so a row above is reached by going down as well. Twenty presses pass
        // all 14 root rows and keep a row that does not exist from looping forever.
        for (int32_t i = 0; i < 20 && MenuProbe().GetCursor() != row; ++i)
            Press(kDown);
        // A failed ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_EQ(MenuProbe().GetCursor(), row);
    }
};

TEST_F(DebugMenuTest, CursorWrapsDoesNotRepeatAndAnyOfThreePadsDrivesIt) {
    // Posted by hand because the idle frame in OpenMenu would use up the very frame checked here.
    game->PostRequest(kRequestTitle, kTitleDebugMenu, 0, 0, 0);
    // The frame the menu is created on draws the title and cursor but not the rows.
    for (int32_t i = 0; i < 8 && !Menu(); ++i)
        PadFrame();
    ASSERT_NE(Menu(), nullptr);
    PadFrame();
    EXPECT_TRUE(Entered(&MenuText().GetTitle()));
    EXPECT_TRUE(Entered(&MenuText().GetCursor()));
    EXPECT_FALSE(Entered(&MenuText().GetRows()));
    PadFrame();
    EXPECT_TRUE(Entered(&MenuText().GetRows()));
    Press(kUp);
    EXPECT_EQ(MenuProbe().GetCursor(), 13); // the root's last row
    // Pad 1 steps down from row 13 and wraps to row 0; the held press below comes from pad 2.
    Press(kDown, 1);
    EXPECT_EQ(MenuProbe().GetCursor(), 0);
    for (int32_t i = 0; i < 40; ++i)
        PadFrame({{2, kDown}});
    EXPECT_EQ(MenuProbe().GetCursor(), 1); // held: one step
    EXPECT_EQ(MenuProbe().GetMenu(), 0);
}

TEST_F(DebugMenuTest, CancelRestoresTheCursorsOfTheLevelsAbove) {
    OpenMenu();
    Press(kBomb); // at the root: nothing
    EXPECT_EQ(MenuProbe().GetCursor(), 0);
    Press(kShot);
    EXPECT_EQ(MenuProbe().GetMenu(), 1);
    MoveTo(5);
    Press(kBomb);
    EXPECT_EQ(MenuProbe().GetMenu(), 0);
    // The root's own row comes back, not row 5, where the cursor stood in the menu just left.
    EXPECT_EQ(MenuProbe().GetCursor(), 0);

    MoveTo(12); // "DEMO PLAY"
    Press(kShot);
    Press(kShot); // "PLAY DEMO" opens menu 13
    EXPECT_EQ(MenuProbe().GetMenu(), 13);
    // Depth counts the levels below the root: menu 12 is at 1, menu 13 at 2.
    EXPECT_EQ(MenuProbe().GetDepth(), 2);
    Press(kBomb);
    EXPECT_EQ(MenuProbe().GetMenu(), 12);
    Press(kBomb);
    EXPECT_EQ(MenuProbe().GetMenu(), 0);
    EXPECT_EQ(MenuProbe().GetCursor(), 12);
    EXPECT_EQ(MenuProbe().GetDepth(), 0);
}

TEST_F(DebugMenuTest, EachCommandKillsTheMenuAndPostsItsRequest) {
    // Passed straight to RunDebugCommand, so no row has to be reached with the cursor.
    struct Case {
        int32_t command;
        // Written as id/p1/p2. Commands 13, 14 and 15 share 9/113 and differ only in p2: 0, 1 and
        // 3.
        const char* request; // "" when the menu stays
    };
    const Case cases[] = {{0, "9/100/0"},
                          {1, "9/101/0"},
                          {3, "9/103/0"},
                          {4, "9/104/0"},
                          {21, "9/118/0"},
                          {6, "9/106/0"},
                          {9, "9/109/0"},
                          {13, "9/113/0"},
                          {14, "9/113/1"},
                          {15, "9/113/3"},
                          {17, "9/114/0"},
                          {19, "9/116/0"},
                          {23, "9/120/0"},
                          {24, "10/11/0"},
                          {26, "10/31/0"},
                          {28, "10/111/0"},
                          {30, "10/131/0"},
                          {101, "9/201/0"},
                          {120, "9/204/0"},
                          {123, "9/207/0"},
                          {125, "9/125/0"},
                          {200, "9/300/0"},
                          {205, "9/305/0"},
                          {250, "9/350/0"},
                          {300, "9/400/0"},
                          {305, "9/405/0"},
                          // Nothing follows these: the dispatcher has no module for their codes.
                          {5, ""},
                          {100, ""},
                          {110, ""},
                          {111, ""},
                          {124, ""},
                          {27, ""},
                          {31, ""},
                          // The HUD-only commands and a command outside the table.
                          {16, ""},
                          {411, ""},
                          {414, ""},
                          {-1, ""},
                          {999, ""}};
    for (const Case& c : cases) {
        DebugMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        RunDebugCommand(*menu, *game, c.command);
        if (*c.request) {
            // Read before another frame runs, while the request is still in the queue.
            EXPECT_EQ(Queued(), std::vector<std::string>{c.request}) << c.command;
            EXPECT_EQ(menu->GetState(), 3) << c.command;
            // Lets the request be taken and its scene start before the next row opens a menu
            // again.
            Idle(4);
            // The module's own loads (the enemy viewer's ten files) finish first.
            for (int32_t i = 0; i < 64 && rsc.PendingCount() > 0; ++i)
                Idle(1);
        } else {
            EXPECT_TRUE(Queued().empty()) << c.command;
            EXPECT_LT(menu->GetState(), 3) << c.command;
            // This menu is still alive, and the next OpenMenu would find it and return it instead
            // of a new one.
            menu->Kill(0);
            Idle(3);
        }
    }
}

TEST_F(DebugMenuTest, AModuleNotInThisBuildKeepsTheMenu) {
    // With no factory for its scene, command 8 acts like the rows without a request: nothing is
    // queued and the menu lives on.
    SetSceneFactory(DebugScene::SphereTest, nullptr);
    DebugMenu* menu = OpenMenu();
    RunDebugCommand(*menu, *game, 8);
    EXPECT_TRUE(Queued().empty());
    EXPECT_LT(menu->GetState(), 3);
}

TEST_F(DebugMenuTest, TitleTestSoundFollowsTheHeldDirectionThenTheBootRestarts) {
    // A held value of -1 means no direction, for which no sound is expected.
    for (auto [held, se] : std::vector<std::pair<int32_t, const char*>>{
             {kRight, "se 0"}, {kLeft, "se 4"}, {-1, nullptr}}) {
        OpenMenu();
        MoveTo(10);
        Sounds().calls.clear();
        if (held >= 0)
            PadFrame({{0, held}, {0, kShot}});
        else
            PadFrame({{0, kShot}});
        EXPECT_EQ(Sounds().calls, se ? std::vector<std::string>{se} : std::vector<std::string>{});
        // Gives the menu time to go and the follow-up request time to be taken. The log was
        // cleared in OpenMenu, so entry 0 is the command's own request.
        Idle(3);
        EXPECT_EQ(Menu(), nullptr);
        ASSERT_FALSE(Taken().empty());
        EXPECT_EQ(Taken()[0], "9/112");
        EXPECT_EQ(Taken()[1], "3/0"); // the boot screens again
    }
}

TEST_F(DebugMenuTest, TestModeAndTheCoinRowsStayAndQRTestOpensOnLayer7) {
    OpenMenu();
    MoveTo(8);
    Press(kShot); // TESTMODE
    // TESTMODE left the menu open on row 8, so one step down reaches COINDISP.
    Press(kDown);
    Press(kShot); // COINDISP opens menu 11
    Press(kShot); // INTERFACE
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(MenuProbe().GetMenu(), 11);
    EXPECT_TRUE(Taken().empty());
    Press(kBomb);
    MoveTo(13);
    Press(kShot);
    Idle(2);
    // The menu is gone and QRTest is running, yet the dispatcher took no request: this row opens
    // its module without one.
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(Menu(), nullptr);
    QRTest* qr = Find<QRTest>("QRTest");
    ASSERT_NE(qr, nullptr);
    EXPECT_EQ(qr->GetLayer(), uint32_t(GAME_LAYER_MANAGER));
    ASSERT_NE(QRTestProbe(*qr).GetDrawer(), nullptr);
    EXPECT_EQ(QRTestProbe(*qr).GetDrawer()->GetLayer(), uint32_t(GAME_LAYER_MANAGER));
}

TEST(SpecialCommandTest, TwelveToFourteenEqualEntriesMatchAtLevelsOneToThree) {
    const uint32_t sequence[] = {1, 1, 2, 2, 4, 8, 4, 8, 32, 16, 64, 32, 16, 64};
    // 11 entries are one too few. With 16, the two zeros after the full sequence do not spoil the
    // match.
    for (int32_t n : {11, 12, 13, 14, 16}) {
        SpecialCommandRecorder r;
        for (int32_t i = 0; i < n; ++i)
            r.Record(i < 14 ? sequence[i] : 0);
        const bool matched = r.MatchSpecialCommand();
        EXPECT_EQ(matched, n >= 12) << n;
        // The level is the number of matched entries less 11: 12 gives 1, 13 gives 2, and 14 or
        // more give 3.
        EXPECT_EQ(r.GetLevel(), n >= 12 ? std::min(n, 14) - 11 : 0) << n;
    }
    SpecialCommandRecorder wrong;
    // The sequence starts with 1, so a first entry of 2 cannot match, and the failed match empties
    // the record.
    wrong.Record(2);
    EXPECT_FALSE(wrong.MatchSpecialCommand());
    EXPECT_EQ(wrong.GetCount(), 0);
    for (int32_t i = 0; i < 20; ++i)
        wrong.Record(1);
    // The record holds at most 16 entries, so twenty calls leave the count at 16.
    EXPECT_EQ(wrong.GetCount(), 16);
}

} // namespace
