// The talk player's run, frame by frame: script choice, loading, opcodes with their waits,
// key waits, skips, the end of a scene, and the scripts it refuses to over-read.
#include "Game/Core/DrawPriority.h"
#include "Game/Core/StageCode.h"
#include "Game/Core/TalkCalls.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Talk/EventManProbe.h"
#include "tests/Game/Talk/TalkFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using talktest::Sounds;
using talktest::TalkFixture;
using Lines = std::vector<std::string>;

namespace {

// Adds the effect volume that the sound log is expected to show; everything else comes from the
// fixture.
class EventManTest : public TalkFixture {
protected:
    // Turns the percent setting into a scale where 65536 is full volume, cutting off the fraction:
    // 100 gives 65536, 50 gives 32768. Reading the live setting keeps the expected lines
    // independent of its default.
    int32_t SeVolume() const {
        return int32_t(float(game->GetSettings()->seVolume) / 100.0f * 65536.0f);
    }
};

// The opcode runs on frame 1 with the run state still 2; frame 2 moves it to 3 and frame 3 to 0,
// where the scene is hidden.
TEST_F(EventManTest, AnEndOnlyScriptShowsNothingAndEndsTwoFramesLater) {
    Play(0, 0);
    PutScript("s_vaxx11", MesWriter().Op(SC_END).Bytes());
    DrawFrame();
    // Taken while the talk is idle, so the equal count after the scene proves that nothing of it
    // is still drawn.
    const size_t gameEntries = list.Bucket(kPrioScreen).size();
    StartShown(kTalkOpening);
    ASSERT_NE(EventManProbe(talk()).GetScript(), nullptr);
    EXPECT_STREQ(EventManProbe(talk()).GetScript()->GetName(), "\\mes\\s_vaxx11");
    // Started after StartShown, so the loading frames are not counted and frame 1 is the first
    // frame that can run an opcode.
    WatchOpcodes();
    Step();
    EXPECT_EQ(OpcodeTimeline(), Lines({"1:SC_END"}));
    EXPECT_EQ(talk().GetState(), 2);
    Step();
    EXPECT_EQ(talk().GetState(), 3);
    EXPECT_EQ(Seams<TalkCalls>().runState(), 3);
    Step();
    EXPECT_EQ(talk().GetState(), 0);
    EXPECT_TRUE(EventManProbe(talk()).IsHidden());
    DrawFrame();
    EXPECT_EQ(list.Bucket(kPrioScreen).size(), gameEntries);
}

// An opcode that follows a wait of N frames runs N + 3 frames after the wait: 1 + 0 + 3 = 4 for
// the first, 5 + 2 + 3 = 10 for the second. Opcodes without a wait follow on the next frame.
TEST_F(EventManTest, TimedWaitsHoldTheNextOpcodeForNPlusThreeFrames) {
    Play(0, 0);
    // 0x0100 is a wait of 0 frames: only the low byte counts.
    PutScript("s_vaxx11", MesWriter()
                              .Op(SC_WAIT)
                              .Word(0x0100)
                              .Op(SC_FACECLOSE)
                              .Wait(2)
                              .Op(SC_FADE_OPEN)
                              .Op(SC_FADEOUT_ALL)
                              .Op(SC_END)
                              .Bytes());
    StartShown(kTalkOpening);
    WatchOpcodes();
    Step(140);
    EXPECT_EQ(OpcodeTimeline(), Lines({"1:SC_WAIT", "4:SC_FACECLOSE", "5:SC_WAIT",
                                       "10:SC_FADE_OPEN", "11:SC_FADEOUT_ALL", "134:SC_END"}));
    // The fade's length explains the last gap in the timeline: SC_FADEOUT_ALL holds the script for
    // its own 120 frames, and 11 + 120 + 3 = 134.
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
    EXPECT_EQ(GameProbe(*game).Fade().GetFrames(), 120);
}

// The 181 frames count from the open window, not from the key opcode: SC_KEY runs on frame 4, the
// window is open on frame 16, and 16 + 181 = 197 brings the next text.
TEST_F(EventManTest, APageLeftAloneAdvancesAfter181FramesWithTheWindowOpen) {
    Play(0, 0);
    PutScript("s_vaxx11", MesWriter()
                              .Op(SC_WINDOWOPEN)
                              .Text("a")
                              .Text("a, second line")
                              .Op(SC_KEY)
                              .Text("b")
                              .Op(SC_END)
                              .Bytes());
    StartShown(kTalkOpening);
    // Both pages were requested by the preload pass, numbered from 0.
    ASSERT_NE(talk().GetPageImage(0), nullptr);
    // A page picture is named after the script with the page number put straight behind it, so
    // s_vaxx11 and page 0 give s_vaxx110.
    EXPECT_STREQ(talk().GetPageImage(0)->GetName(), "\\dialog\\s_vaxx110");
    ASSERT_NE(talk().GetPageImage(1), nullptr);
    EXPECT_STREQ(talk().GetPageImage(1)->GetName(), "\\dialog\\s_vaxx111");
    // Three texts make two pages, because the first two have no wait between them and share one
    // picture.
    EXPECT_EQ(talk().GetPageImage(2), nullptr);
    WatchOpcodes();
    int32_t openedAt = 0;
    for (int32_t f = 1; f <= 200; ++f) {
        Step();
        // Keeps the first frame on which the window is fully open; 0 can mean "not yet" because
        // frames count from 1.
        if (!openedAt && EventManProbe(talk()).GetWindowState() == 2) openedAt = f;
        // The second text line has just run on this frame and must not have turned the page.
        if (f == 3) {
            EXPECT_EQ(EventManProbe(talk()).GetPage(), 1);
        }
    }
    EXPECT_EQ(openedAt, 16); // 15 frames of stretching after the opening frame
    EXPECT_EQ(OpcodeTimeline(), Lines({"1:SC_WINDOWOPEN", "2:SC_TEXT", "3:SC_TEXT", "4:SC_KEY",
                                       "197:SC_TEXT", "198:SC_END"}));
    EXPECT_TRUE(Sounds().calls.empty()) << "no effect for an automatic advance";
}

// The script has no SC_END, so the scene can finish here through the Start button alone.
TEST_F(EventManTest, TheShotButtonAdvancesWithEffectEightAndStartSkips) {
    Play(16, 16);
    PutScript("s_osxx11",
              MesWriter().Op(SC_WINDOWOPEN).Text("a").Op(SC_KEY).Text("b").Op(SC_KEY).Bytes());
    StartShown(kTalkOpening);
    WatchOpcodes();
    // The window needs 16 frames to open, so by frame 19 the key wait is ready to take a button.
    Step(19);
    SPad* pad = game->GetPad(0);
    Press(pad, kShot);
    Step(); // frame 20
    Release(pad, kShot);
    Step(); // frame 21: the second page
    EXPECT_EQ(EventManProbe(talk()).GetPage(), 2);
    // The second number is the volume and the last the pan, in the order in which the fake playSe
    // logs them.
    const std::string se = "se 8 " + std::to_string(SeVolume()) + " 0";
    EXPECT_EQ(Sounds().calls, Lines({se}));
    // Start ends the scene at once: no opcode runs in that frame.
    Step(5);
    // This press falls on frame 27, five frames after the second SC_KEY, while that wait is still
    // pending.
    Press(pad, kStart);
    Step();
    Release(pad, kStart);
    EXPECT_EQ(Sounds().calls, Lines({se, se}));
    EXPECT_EQ(talk().GetStep(), 3);
    // The newest opcode is still the key wait of frame 22, which shows that the skip did not run
    // the script any further.
    EXPECT_EQ(OpcodeTimeline().back(), "22:SC_KEY");
    Step();
    EXPECT_EQ(talk().GetState(), 3);
    Step();
    EXPECT_EQ(talk().GetState(), 0);
}

// Without SC_WINDOWOPEN the wait's counter stays at 0, so neither the 181 frame limit nor a button
// can end it.
TEST_F(EventManTest, AKeyWaitWithTheWindowClosedWaitsForEver) {
    Play(0, 0);
    PutScript("s_vaxx11", MesWriter().Text("a").Op(SC_KEY).Op(SC_END).Bytes());
    StartShown(kTalkOpening);
    SPad* pad = game->GetPad(0);
    // 300 frames are well past the automatic advance, and the press at 100 leaves plenty of frames
    // for a late reaction to show.
    for (int32_t i = 0; i < 300; ++i) {
        if (i == 100) Press(pad, kShot);
        if (i == 101) Release(pad, kShot);
        Frame();
    }
    EXPECT_EQ(talk().GetState(), 2);
    // The one wait left is the key's own, so SC_END behind it has not been reached.
    EXPECT_EQ(EventManProbe(talk()).GetPendingWaits(), 1);
    EXPECT_EQ(EventManProbe(talk()).GetKeyCounter(), 0);
    EXPECT_TRUE(Sounds().calls.empty());
}

// In this kind SignalAdvance and RequestSkip take the place of the shot and start buttons, and the
// automatic advance is off.
TEST_F(EventManTest, TheLessonFollowsTheTutorialsSignalsNotTheButtons) {
    Play(4, 5);
    PutScript("s_htp01", MesWriter()
                             .Op(SC_WINDOWOPEN)
                             .Text("1")
                             .Op(SC_KEY)
                             .Text("2")
                             .Op(SC_KEY)
                             .Text("3")
                             .Op(SC_END)
                             .Bytes());
    talk().RequestSkip(); // before the run: dropped
    StartShown(kTalkHowToPlay);
    EXPECT_STREQ(EventManProbe(talk()).GetScript()->GetName(), "\\mes\\s_htp01");
    WatchOpcodes();
    // A signal given while the window still opens stays set until the wait can take it.
    talk().SignalAdvance();
    SPad* pad = game->GetPad(0);
    // 400 frames cover the 181 frame limit twice over, with both buttons pressed once the second
    // wait is pending.
    for (int32_t f = 1; f <= 400; ++f) {
        if (f == 30) Press(pad, kStart);
        if (f == 31) Release(pad, kStart);
        if (f == 40) Press(pad, kShot);
        if (f == 41) Release(pad, kShot);
        Step();
    }
    // The early signal is taken when the window is open on frame 16, so the text follows on 17. It
    // serves one wait only: the second, begun on 18, is still pending at frame 400.
    EXPECT_EQ(OpcodeTimeline(),
              Lines({"1:SC_WINDOWOPEN", "2:SC_TEXT", "3:SC_KEY", "17:SC_TEXT", "18:SC_KEY"}));
    EXPECT_EQ(talk().GetState(), 2) << "never advances by itself, start does not skip it";
    EXPECT_TRUE(Sounds().calls.empty());
    // One frame takes the signal and the next runs the third text, hence two steps before the page
    // is checked.
    talk().SignalAdvance();
    Step(2);
    EXPECT_EQ(EventManProbe(talk()).GetPage(), 3);
    talk().RequestSkip();
    Step();
    EXPECT_EQ(talk().GetStep(), 3);
    // A single effect in the whole run: the skip request makes a sound, while the two signalled
    // advances made none.
    EXPECT_EQ(Sounds().calls, Lines({"se 8 " + std::to_string(SeVolume()) + " 0"}));
    EXPECT_EQ(RunToIdle(), 2);
}

// Checks the name alone, which StartScript sets before any frame runs, so the cases in the table
// need no script files. Loading is tried once, after the loop.
TEST_F(EventManTest, TheScriptIsChosenByTheCharactersTakingPart) {
    struct Case {
        int32_t f1, id1, f2, id2; // -1: no player on that side
        int32_t kind, stageCode;
        int32_t outSide; // a side whose player is game over (-1 none)
        const char* name;
    };
    // Ids 0 and 1 both give "va", and 16 and 17 both give "os". The sides do not set the order: id
    // 4 on side 0 with id 0 on side 1 still gives s_vaza21. A player who is game over is left out,
    // so that row falls back to s_vaxx11.
    const Case cases[] = {
        {0, 0, -1, 0, kTalkOpening, kStage1, -1, "s_vaxx11"},
        {0, 0, 5, 4, kTalkEnding, kStage1, -1, "s_vazaed"},
        {0, 0, 1, 1, kTalkBossOpening, kStage1, -1, "s_vaxx12"},
        {-1, 0, 17, 17, kTalkBossClosing, kStage1, -1, "s_osxx13"},
        {16, 16, 5, 4, kTalkPrestart, kStage1, -1, "s_zaos01"},
        {4, 4, 1, 0, kTalkOpening, kStage2, -1, "s_vaza21"},
        {0, 0, 5, 4, kTalkOpening, kStage1, 1, "s_vaxx11"},
        {16, 16, -1, 0, kTalkHowToPlay, kStage1, -1, "s_htp01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are emptied first, or a player left from the previous case would join this
        // case's cast.
        game->KillPlayer(0);
        game->KillPlayer(1);
        if (c.f1 >= 0) Play(c.f1, c.id1);
        if (c.f2 >= 0) Play(c.f2, c.id2);
        if (c.outSide >= 0) game->GetPlayer(c.outSide)->GetStatus()->state = 7;
        game->GetPlayState()->stageCode = c.stageCode;
        talk().StartScript(c.kind);
        EXPECT_EQ(EventManProbe(talk()).GetScriptName(), c.name);
        EXPECT_EQ(talk().GetState(), 1);
        // Drops the scene by hand before its script loads, so the next case starts from idle.
        talk().SetState(0);
    }
    // The one chosen is the one loaded.
    game->KillPlayer(0);
    game->KillPlayer(1);
    Play(0, 0);
    // An odd factory index puts this player on side 1, beside the one on side 0, which makes the
    // cast a pair.
    Play(17, 17);
    PutScript("s_vaosed", MesWriter().Op(SC_END).Bytes());
    StartShown(kTalkEnding);
    EXPECT_STREQ(EventManProbe(talk()).GetScript()->GetName(), "\\mes\\s_vaosed");
    EXPECT_EQ(EventManProbe(talk()).GetScript()->GetState(), RSC_LOADED);
    // Two bytes are the single SC_END word, so the size shows that the file just written was the
    // one read.
    EXPECT_EQ(EventManProbe(talk()).GetScript()->GetSize(), 2u);
}

// A refused start leaves the run state at 0; without a cast it also leaves the name empty.
TEST_F(EventManTest, NoScriptStartsWithoutAPlayerOrWithTalkScriptsOff) {
    talk().StartScript(kTalkOpening); // nobody takes part
    EXPECT_EQ(talk().GetState(), 0);
    EXPECT_EQ(EventManProbe(talk()).GetScriptName(), "");
    Play(0, 0);
    talk().StartScript(kTalkOpening);
    EXPECT_EQ(EventManProbe(talk()).GetScriptName(), "s_vaxx11");
    talk().SetState(0);
    game->KillPlayer(0);
    // Called twice because a name built onto the old one would show up on a repeated call.
    talk().StartScript(kTalkOpening);
    talk().StartScript(kTalkOpening);
    EXPECT_EQ(EventManProbe(talk()).GetScriptName(), "") << "never appended to the last name";
    EXPECT_EQ(talk().GetState(), 0);
    Play(0, 0);
    game->GetPlayState()->talkScriptsOn = 0;
    talk().StartScript(kTalkOpening);
    EXPECT_EQ(talk().GetState(), 0);
    // StartScriptAt takes the stage code as an argument and switches the talk scripts on itself,
    // so it works where StartScript has just refused.
    talk().StartScriptAt(StageCodeOf(1, 1), kTalkBossOpening);
    EXPECT_EQ(EventManProbe(talk()).GetScriptName(), "s_vaxx12");
    EXPECT_EQ(game->GetPlayState()->talkScriptsOn, 1);
}

// No file is written here. The failed open leaves a resource without data, and the scene still
// reaches its shown state and then ends in three frames, like a script with SC_END alone.
TEST_F(EventManTest, AMissingScriptRunsAsAnEmptyOne) {
    Play(0, 0);
    StartShown(kTalkOpening);
    EXPECT_TRUE(Traced(".\\Game\\EventRsc(79) : resource open error"));
    EXPECT_EQ(EventManProbe(talk()).GetScript()->GetData(), nullptr);
    EXPECT_EQ(RunToIdle(), 3);
}

// An opcode no script may hold ends the script; the trace says which script and where, on
// a line beside the fixed one.
TEST_F(EventManTest, AnUnknownOpcodeIsTracedWithTheScriptAndItsOffset) {
    Play(0, 0);
    // Each opcode word takes two bytes, so the first fills offsets 0 and 1 and the bad one begins
    // at 2, the offset that the trace reports.
    PutScript("s_vaxx11", MesWriter().Op(SC_FACECLOSE).Word(255).Op(SC_FACECLOSE).Bytes());
    StartShown(kTalkOpening);
    EXPECT_LE(RunToIdle(), 5);
    EXPECT_TRUE(Traced("unknown talk opcode : opcode 255 at offset 2 of \\mes\\s_vaxx11"));
}

TEST_F(EventManTest, ScriptsWithoutAnEndOrWithAnOverlongStringStopAtTheirLastByte) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t pages; // requested by the preload pass
    };
    // Only the first script holds a whole text, so only it gets a page. The second promises 0xC8 =
    // 200 bytes and has two; the third ends in half a word; the fourth gives SC_FACEOPEN one of
    // its two words.
    const Case cases[] = {
        {"no end", MesWriter().Text("a").Op(SC_FACECLOSE).Bytes(), 1},
        {"string past the end", {0x01, 0x00, 0xC8, 0x00, 'a', 'b'}, 0},
        {"odd byte left", {0x03, 0x00, 0x03}, 0},
        {"operand cut off", {0x02, 0x00, 0x01, 0x00}, 0},
        {"empty file", {}, 0},
    };
    // One kind each, so that each case reads a file of its own.
    const char* const names[] = {"s_vaxx11", "s_vaxx12", "s_vaxx13", "s_vaxxed", "s_vaxx01"};
    Play(0, 0);
    int32_t kind = kTalkOpening;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The kind is also the index into names, so the names must stay in the order of the kind
        // values, and a sixth case would need a sixth name.
        PutScript(names[kind], c.bytes);
        StartShown(kind++);
        EXPECT_EQ(talk().GetPageImage(0) != nullptr, c.pages == 1);
        // The small bound matters: a player stuck at the cut would use up RunToIdle's full 2000
        // frames instead.
        EXPECT_LE(RunToIdle(), 5);
        EXPECT_EQ(talk().GetState(), 0);
    }
}

// Seventeen faces and eighteen pages go just past the room for sixteen of each; the surplus is
// dropped while the script itself runs on to its end.
TEST_F(EventManTest, FacesAndPagesBeyondSixteenAreRefused) {
    Play(0, 0);
    MesWriter w;
    for (int32_t e = 1; e <= 17; ++e)
        w.Face(13, uint16_t(e));
    for (int32_t p = 0; p < 18; ++p)
        w.Text("page").Op(SC_WAIT).Word(0);
    PutScript("s_vaxx11", w.Op(SC_END).Bytes());
    StartShown(kTalkOpening);
    EXPECT_EQ(EventManProbe(talk()).GetFaceCount(), EventMan::kMaxFaces);
    // Index 15 is the last slot, filled by the face written with e = 16.
    EXPECT_STREQ(EventManProbe(talk()).GetFace(15).image->GetName(), "\\face\\boss115");
    ASSERT_NE(talk().GetPageImage(15), nullptr);
    EXPECT_STREQ(talk().GetPageImage(15)->GetName(), "\\dialog\\s_vaxx1115");
    EXPECT_EQ(talk().GetPageImage(16), nullptr);
    // The seventeenth face has no entry, so opening it changes nothing.
    Step(17);
    EXPECT_EQ(EventManProbe(talk()).GetCurrentFace(), 15);
    // The remaining frames pass the pages that got no picture, and the scene must still finish.
    RunToIdle();
    EXPECT_EQ(talk().GetState(), 0);
}

// The stream is opened early but starts to play on the frame the window is open. An advance then
// fades it and holds the page until the channel falls silent.
TEST_F(EventManTest, NarrationStartsWithTheOpenWindowAndFadesOnAdvance) {
    game->GetPlayState()->narrationVoiceOn = 1;
    game->GetSettings()->voiceVolume = 75;
    Sounds().trackVolume[32] = -100;
    Play(0, 0);
    PutScript("s_vaxx11", MesWriter()
                              .Op(SC_WINDOWOPEN)
                              .Narration("va_voice")
                              .Text("a")
                              .Op(SC_KEY)
                              .Text("b")
                              .Op(SC_END)
                              .Bytes());
    StartShown(kTalkOpening);
    // The fake playStream only logs its call, so the test itself has to say when channel 5 plays
    // and when it stops.
    Sounds().playing[5] = true;
    WatchOpcodes();
    Step(15);
    EXPECT_EQ(Sounds().calls, Lines({"stream 5 Data\\Root\\voice\\va_voice.ogg"}));
    Step(); // frame 16: the window is open
    // The level -850 is the -100 set for track 32 and a further -750 for the voice setting of 75.
    EXPECT_EQ(Sounds().calls, Lines({"stream 5 Data\\Root\\voice\\va_voice.ogg",
                                     "streamplay 5 0 -850", "fademode 5 -1"}));
    // Left alone past 181 frames, the wait still waits for the voice.
    Step(200);
    // This is frame 216, past the 16 + 181 = 197 at which a page without a voice would have
    // advanced.
    EXPECT_EQ(EventManProbe(talk()).GetKeyState(), 1);
    SPad* pad = game->GetPad(0);
    Press(pad, kShot);
    Step();
    Release(pad, kShot);
    Step();
    EXPECT_EQ(Sounds().calls.back(), "fadeout 5 30 -10000");
    EXPECT_EQ(EventManProbe(talk()).GetKeyState(), 2);
    // The fade has been asked for, but the channel still reports playing, so the first page has to
    // stay.
    Step(5);
    EXPECT_EQ(EventManProbe(talk()).GetPage(), 1);
    Sounds().playing[5] = false;
    Step(3);
    EXPECT_EQ(EventManProbe(talk()).GetPage(), 2);
    RunToIdle();
    EXPECT_EQ(talk().GetState(), 0);
    EXPECT_EQ(Sounds().calls.back(), "fadeout 5 30 -10000") << "a stopped voice is not stopped";
}

// The fixture leaves narration off for the first half; the second half plays the same script again
// with narration on and the volume at 0.
TEST_F(EventManTest, NarrationOffIgnoresTheVoiceAndVolumeZeroIsSilent) {
    Play(0, 0);
    PutScript("s_vaxx11",
              MesWriter().Op(SC_WINDOWOPEN).Narration("v").Text("a").Op(SC_KEY).Op(SC_END).Bytes());
    StartShown(kTalkOpening);
    Sounds().playing[5] = true;
    // The key wait ends on frame 197 and the scene needs two more frames to reach idle, so 200 are
    // just enough.
    Step(200);
    // Only the end's stop of a channel that (in this fake) still plays.
    EXPECT_EQ(Sounds().calls, Lines({"stop 5"}));
    EXPECT_EQ(EventManProbe(talk()).GetVoiceState(), -1);
    EXPECT_EQ(talk().GetState(), 0) << "the key wait did not wait for a voice";

    game->GetPlayState()->narrationVoiceOn = 1;
    game->GetSettings()->voiceVolume = 0;
    StartShown(kTalkOpening);
    Step(16);
    EXPECT_EQ(Sounds().calls.back(), "fademode 5 -1");
    // A setting of 0 gives the same floor of -10000 that the fade-outs use, and the stream is
    // started all the same.
    EXPECT_EQ(Sounds().calls[Sounds().calls.size() - 2], "streamplay 5 0 -10000");
    Step(300);
    EXPECT_EQ(talk().GetState(), 2) << "still waits for the silent stream";
}

// The track is opened before SC_BGM_START runs and played at its table level of -300. SC_BGM_END
// fades it over 120 frames, and the end of the scene stops the voice channel before the music
// channel.
TEST_F(EventManTest, EndingMusicIsOpenedByThePreloadAndStoppedAtTheEnd) {
    Sounds().trackVolume[20] = -300;
    Play(0, 0);
    PutScript("s_vaxx11",
              MesWriter().Op(SC_BGM_START).Op(SC_BGM_END).Op(SC_FACECLOSE).Op(SC_END).Bytes());
    // Not StartShown: RunToIdle covers the loading frames as well, so the log holds the sound
    // calls of the whole scene in order.
    talk().StartScript(kTalkOpening);
    Sounds().playing[5] = true; // a voice still playing is stopped at the end
    RunToIdle();
    EXPECT_EQ(Sounds().calls,
              Lines({"open 0 20 1", "play 0 -300 1", "fadeout 0 120 -10000", "stop 5", "stop 0"}));
    EXPECT_FALSE(EventManProbe(talk()).IsBgmStarted());
}

TEST_F(EventManTest, TheEndOfASceneLeavesTheFrozenPhase) {
    Play(0, 0);
    PutScript("s_vaxx13", MesWriter().Op(SC_END).Bytes());
    // Set before the start, so the change back to play can be put down to the end of the scene.
    game->PhaseWord() = Game::kPhaseFrozen;
    talk().StartScript(kTalkBossClosing);
    // The run state must be non-zero as soon as StartScript returns, before any frame has run.
    EXPECT_NE(Seams<TalkCalls>().runState(), 0);
    RunToIdle();
    EXPECT_EQ(game->GetPhase(), Game::kPhasePlay);
    EXPECT_EQ(Seams<TalkCalls>().runState(), 0);
}

} // namespace
