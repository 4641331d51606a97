#include "Game/Core/DebugString.h"

#include "Vrek/Headers/SGpPacket.h"
#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DebugString, PrintBeforeInitIsIgnoredAndClearKeepsTheMark) {
    DebugString d;
    EXPECT_EQ(d.GetLineCount(), -1);
    d.Print(0, 0, "x", 1, 1, 1, 1);
    EXPECT_EQ(d.GetLineCount(), -1);
    d.Clear();
    EXPECT_EQ(d.GetLineCount(), -1);
}

TEST(DebugString, ThirtyThirdAndLaterLinesOfAFrameAreIgnored) {
    DebugString d;
    d.DispatchEvent(SProc::EVENT_INIT, 0);
    EXPECT_STREQ(d.GetName(), "DebugString");
    EXPECT_EQ(d.GetLineCount(), 0);
    for (int32_t i = 0; i < 40; ++i)
        d.Print(-210, -210 + 20 * i, ("row " + std::to_string(i)).c_str(), 1, 0, 0, 1);
    EXPECT_EQ(d.GetLineCount(), DebugString::kLines);
    const DebugTextLine& last = d.GetLine(31);
    EXPECT_EQ(last.GetText(), "row 31");
    EXPECT_EQ(last.GetOrigin().x, -210.0f);
    EXPECT_EQ(last.GetOrigin().y, -210.0f + 20 * 31);
    EXPECT_EQ(last.GetColor().x, 1.0f);
    EXPECT_EQ(last.GetColor().y, 0.0f);
    d.Clear();
    EXPECT_EQ(d.GetLineCount(), 0);
    d.Print(0, 0, std::string(100, 'a').c_str(), 1, 1, 1, 1);
    EXPECT_EQ(d.GetLine(0).GetText().size(), size_t(DebugTextLine::kMaxChars));
}

// The debug text on the Game's screens layer with a draw list to enter into.
class DebugStringFrames : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_EQ(list.Init(6), 0);
        list.Clear();
        target = {&list, &list, 0};
        GpSetDrawTarget(&target);
        StartGame();
        game->PostRequest(2, 0, 0, 0, 0);
        Drain();
        debug = GetDebugString();
        ASSERT_EQ(debug->GetParent(), game);
    }
    void TearDown() override {
        GpSetDrawTarget(nullptr);
        GameFixture::TearDown();
    }
    // One frame; then the draw list of that frame is executed and emptied.
    void DrawnFrame() {
        Frame();
        list.Execute();
        list.Clear();
    }
    SGpPacketList list;
    SGpDrawTarget target{};
    DebugString* debug = nullptr;
};

TEST_F(DebugStringFrames, LinesPrintedInMainShowOnceAtTheNextDraw) {
    const uint32_t drawn = debug->GetLine(0).GetDrawCount();
    debug->Print(-210, -250, "heading", 1, 1, 1, 1); // as a module does in MAIN or END
    debug->Print(-210, -210, "row", 1, 1, 1, 1);
    DrawnFrame(); // DRAW shows them, BEGIN forgets them
    EXPECT_EQ(debug->GetLine(0).GetDrawCount(), drawn + 1);
    EXPECT_EQ(debug->GetLineCount(), 0);
    DrawnFrame();
    EXPECT_EQ(debug->GetLine(0).GetDrawCount(), drawn + 1);
}

TEST_F(DebugStringFrames, WithTheShowFlagClearedLinesCountButAreNotDrawn) {
    debug->SetShow(0);
    const uint32_t drawn = debug->GetLine(0).GetDrawCount();
    debug->Print(0, 0, "hidden", 1, 1, 1, 1);
    EXPECT_EQ(debug->GetLineCount(), 1);
    DrawnFrame();
    EXPECT_EQ(debug->GetLine(0).GetDrawCount(), drawn);
}

} // namespace
