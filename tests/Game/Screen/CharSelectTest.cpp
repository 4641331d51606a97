// The character selection under the real dispatcher with stand-in players: the cursor
// rules against the other player's slot, the previews rebuilt on every change, the panels'
// wait, highlight and steps back, a late join, the commit with its players and next
// request, and the cancels.
#include "Game/Core/PanelState.h"
#include "Game/Core/SoundEffects.h"
#include "tests/Game/Screen/CharSelectProbe.h"
#include "tests/Game/Screen/FlashQuadProbe.h"
#include "tests/Game/Screen/SelectFixture.h"
#include "tests/Game/Screen/SelectInfoProbe.h"

#include <gtest/gtest.h>

namespace {

using namespace screentest;
using Info = CharSelect::SelectInfo;

class CharSelectHost : public SelectFixture {
protected:
    Player* P(int32_t side) { return game->GetPlayer(side); }
    float PreviewX(int32_t side) { return P(side) ? P(side)->GetPosition()[0] : -999.0f; }
    // SHOT on the character, the highlight's time, SHOT on the type.
    void Decide(int32_t side, int32_t rights = 0) {
        Press(side, kShot);
        ASSERT_TRUE(RunUntil(
            [&] { return SelectInfoProbe(*Panel(side)).GetPanelState() == Info::kVariant; }, 70));
        for (int32_t i = 0; i < rights; ++i)
            Press(side, kRight);
        Press(side, kShot);
    }
};

TEST_F(CharSelectHost, TheCursorsKeepOffEachOthersSlotAndEveryPressSounds) {
    OpenSelect(true, true);
    Game::GetPadRaw(1)->BindDevice(2);
    EXPECT_EQ(PreviewX(0), -103.0f);
    EXPECT_EQ(PreviewX(1), 108.0f);
    struct Step {
        int32_t side, word;
        int32_t cursor0, cursor1;
    } steps[] = {
        {0, kRight, 0, 1},                   // slot 1 is taken
        {0, kDown, 5, 1},  {1, kDown, 5, 1}, // one player on slot 5 bars the other
        {1, kLeft, 5, 0},  {0, kUp, 1, 0},   // up from 5 goes to 1 while slot 0 is taken
        {0, kLeft, 1, 0},  {1, kUp, 1, 0},   // up only from slot 5
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "side " << s.side << " word " << s.word);
        Se().clear();
        Press(s.side, s.word);
        EXPECT_EQ(Select()->GetCursor(0), s.cursor0);
        EXPECT_EQ(Select()->GetCursor(1), s.cursor1);
        EXPECT_EQ(Count(kSeMove), 1);
    }
    // The previews follow: player 1 on slot 1 (ZALINE), player 2 on slot 0 (OSPEL).
    ASSERT_NE(P(0), nullptr);
    EXPECT_EQ(P(0)->GetStatus()->factoryIndex, 2 * 2 + 0);
    EXPECT_EQ(P(1)->GetStatus()->factoryIndex, 2 * 8 + 1);
    EXPECT_EQ(P(0)->GetStatus()->state, PlayerStatus::kSelectDemo);
    EXPECT_EQ(P(0)->GetSelectPose(), 1);
    EXPECT_EQ(PreviewX(0), -103.0f);
}

TEST_F(CharSelectHost, AllDecidedCreatesThePlayersAndAsksForTheNextScene) {
    struct Case {
        uint8_t talk;
        int32_t mode;
        const char* request;
        int32_t progress; // copied into the records, or not (0)
    } cases[] = {
        {0, kPlayModeNormal, "9/11", 1},
        {1, kPlayModeExtra1, "8/11", 1},
        {1, kPlayModeNormal, "7/0", 0},
    };
    // The tutorial would put its own VARO in slot 1: a stand-in takes the request.
    SetSceneFactory(SceneClass::Tutorial, &gametest::MakeStandIn<int32_t(SceneClass::Tutorial)>);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        game->GetSettings()->continueEnabled = 0;
        OpenSelect(true, false);
        PlayState& play = *game->GetPlayState();
        play.talkScriptsOn = c.talk;
        play.playMode = c.mode;
        Press(0, kDown); // VARO
        Log().taken.clear();
        Se().clear();
        Decide(0, 1); // type 1
        EXPECT_EQ(Count(kSeAllDecided), 1);
        EXPECT_EQ(Count(kSeConfirm), 1) << "the character's only: the last one hears SE 5";
        PadFrame();
        EXPECT_EQ(CharSelectProbe(*Select()).GetSelectState(), CharSelect::kConfirmed);
        EXPECT_EQ(Hud().panel[1], kPanelWaitNoContinue)
            << "no continues: the empty side shows its end";
        ASSERT_TRUE(RunUntil([&] { return TakenOn(c.request) >= 0; }, 70));
        EXPECT_EQ(play.stageCode, 11);
        ASSERT_NE(P(0), nullptr);
        EXPECT_EQ(P(0)->GetStatus()->factoryIndex, 0);
        EXPECT_EQ(P(0)->GetStatus()->characterId, 1);
        EXPECT_EQ(P(1), nullptr);
        EXPECT_EQ(play.joined[0], 1);
        EXPECT_EQ(Hud().value[0], 0);
        if (c.talk == 0) {
            EXPECT_EQ(Hud().drawMode, 0);
        }
        EXPECT_EQ(game->GetPlayRecord(0)->reachedProgress, c.progress);
        EXPECT_EQ(Container(), nullptr);
        EXPECT_EQ(Select(), nullptr);
        game->KillPlayer(0);
        PadFrame();
    }
}

TEST_F(CharSelectHost, APanelWaitsThenHighlightsOnEveryOtherFrameAndBombStepsBack) {
    PlayState& play = *game->GetPlayState();
    play.joined[0] = 1;
    game->PostRequest(kRequestCharSel, kCharSelCharacters, 0, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Panel(0) != nullptr; }));
    int32_t waited = 0;
    while (SelectInfoProbe(*Panel(0)).GetPanelState() == Info::kWait && waited < 40)
        PadFrame(), ++waited;
    EXPECT_EQ(waited, 21);

    PadFrame({{0, kShot}});
    int32_t shown = 0, frames = 0;
    while (SelectInfoProbe(*Panel(0)).GetPanelState() == Info::kCharacterConfirmed && frames < 80) {
        PadFrame();
        ++frames;
        shown += Entered(&FlashQuadProbe(SelectInfoProbe(*Panel(0)).GetFlash()).GetQuad());
    }
    EXPECT_EQ(frames, 61) << "the highlight's 60 frames, then the type";
    EXPECT_EQ(shown, 30);
    EXPECT_EQ(CharSelectProbe(*Select()).GetVariant(0), 0);
    EXPECT_EQ(P(0)->GetSelectPose(), 2);

    // BOMB on the type: back to the character, the preview without a type.
    Se().clear();
    Press(0, kBomb);
    EXPECT_EQ(SelectInfoProbe(*Panel(0)).GetPanelState(), Info::kCharacter);
    EXPECT_EQ(CharSelectProbe(*Select()).GetVariant(0), -1);
    EXPECT_EQ(P(0)->GetSelectPose(), 1);
    EXPECT_EQ(Se(), std::vector<int32_t>{kSeCancel});
    EXPECT_EQ(CharSelectProbe(*Select()).GetSelectState(), CharSelect::kSelecting);
}

TEST_F(CharSelectHost, ASecondPlayerJoinsLateBesideTheFirst) {
    OpenSelect(true, false);
    Game::GetPadRaw(1)->BindDevice(2);
    EXPECT_EQ(PreviewX(0), 108.0f);
    EXPECT_EQ(Select()->GetPanelOffset(0)->x, 209.0f);
    Press(0, kShot); // player 1's character confirmed: the slide keeps that state
    PadFrame({{1, kStart}});
    ASSERT_EQ(CharSelectProbe(*Select()).GetSelectState(), CharSelect::kJoining);
    EXPECT_EQ(P(0)->GetSelectPose(), 4);
    EXPECT_EQ(SelectInfoProbe(*Panel(0)).GetPanelState(), Info::kSliding);
    int32_t frames = 0;
    float lastX = PreviewX(0), lastOffset = Select()->GetPanelOffset(0)->x;
    while (CharSelectProbe(*Select()).GetSelectState() == CharSelect::kJoining && frames < 40) {
        PadFrame();
        ++frames;
        EXPECT_LE(PreviewX(0), lastX);
        EXPECT_LE(Select()->GetPanelOffset(0)->x, lastOffset);
        lastX = PreviewX(0), lastOffset = Select()->GetPanelOffset(0)->x;
    }
    EXPECT_EQ(frames, 21);
    EXPECT_EQ(PreviewX(0), -103.0f);
    EXPECT_EQ(Select()->GetPanelOffset(0)->x, 0.0f);
    EXPECT_EQ(SelectInfoProbe(*Panel(0)).GetPanelState(), Info::kCharacterConfirmed);
    ASSERT_NE(Panel(1), nullptr);
    EXPECT_NE(Select()->GetCursor(1), Select()->GetCursor(0));
    EXPECT_EQ(PreviewX(1), 108.0f);
    // One late join a selection: nothing more to join, and the new player chooses after
    // its panel's wait.
    ASSERT_TRUE(RunUntil(
        [&] { return SelectInfoProbe(*Panel(1)).GetPanelState() == Info::kCharacter; }, 30));
    EXPECT_EQ(CharSelectProbe(*Select()).GetFaceOpacity(0), 0.5f);
    EXPECT_EQ(CharSelectProbe(*Select()).GetFaceOpacity(1), 0.5f);
    Press(1, kDown);
    EXPECT_EQ(Select()->GetCursor(1), 5);
}

TEST_F(CharSelectHost, ACancelGoesBackToTheModeSelectWithThePlayersKept) {
    OpenSelect(true, false);
    Log().taken.clear();
    Se().clear();
    Press(0, kBomb);
    EXPECT_EQ(Count(kSeCancel), 1);
    ASSERT_TRUE(RunUntil([&] { return TakenOn("5/0") >= 0; }, 70));
    EXPECT_EQ(game->GetPlayState()->leftWithStart, 0) << "read and cleared by the new container";
    EXPECT_NE(P(0), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 5));
    PadFrame();
    PadFrame();
    int32_t containers = 0;
    for (SNode* n = game->GetLayerList(GAME_LAYER_SCREEN)->GetHead(); n; n = n->GetNext())
        containers += std::string(static_cast<SProc*>(n)->GetName()) == "CharSel";
    EXPECT_EQ(containers, 1) << "the cancelled one ended";
    Container()->Kill(0);
    PadFrame();

    // The keyboard's BOMB during the fade after everybody decided turns it into a cancel,
    // and while a player is choosing the type through the keyboard it is that player's.
    OpenSelect(true, false);
    Press(0, kShot);
    ASSERT_TRUE(
        RunUntil([&] { return SelectInfoProbe(*Panel(0)).GetPanelState() == Info::kVariant; }, 70));
    PadFrame({{0, kBomb}, {kSystemPad, kBomb}});
    PadFrame();
    EXPECT_EQ(SelectInfoProbe(*Panel(0)).GetPanelState(), Info::kCharacter);
    EXPECT_EQ(CharSelectProbe(*Select()).GetSelectState(), CharSelect::kSelecting);
    Decide(0);
    PadFrame();
    PadFrame();
    ASSERT_EQ(CharSelectProbe(*Select()).GetSelectState(), CharSelect::kConfirmed);
    Log().taken.clear();
    Se().clear();
    Press(kSystemPad, kBomb);
    EXPECT_EQ(CharSelectProbe(*Select()).GetSelectState(), CharSelect::kCancelled);
    EXPECT_EQ(Count(kSeCancel), 1);
    ASSERT_TRUE(RunUntil([&] { return TakenOn("5/0") >= 0; }, 70));
    EXPECT_EQ(TakenOn("9/11"), -1);
}

TEST_F(CharSelectHost, StartTogglesTheGuideWhichShowsWhileAPlayerHasNoType) {
    OpenSelect(true, false);
    Se().clear();
    Press(0, kStart);
    EXPECT_TRUE(CharSelectProbe(*Select()).IsGuideOn());
    EXPECT_EQ(Se(), std::vector<int32_t>{kSeMove});
    EXPECT_EQ(CharSelectProbe(*Select()).GetGuideLines().GetDrawCount(), 2);
    // Once the player has a type, the guide stays on but shows nothing.
    Press(0, kShot);
    ASSERT_TRUE(RunUntil([&] { return CharSelectProbe(*Select()).GetVariant(0) == 0; }, 70));
    PadFrame();
    EXPECT_TRUE(CharSelectProbe(*Select()).IsGuideOn());
    EXPECT_EQ(CharSelectProbe(*Select()).GetGuideLines().GetDrawCount(), 0);
    Press(0, kStart);
    EXPECT_TRUE(CharSelectProbe(*Select()).IsGuideOn())
        << "START does nothing once a type is chosen";
}

} // namespace
