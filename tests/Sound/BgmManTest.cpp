/*
 * Checks the music manager through real stream channels: the level and pan arithmetic, the track
 * table, and playing, fading, stopping and muting. Most tests open a generated wave on a channel,
 * call the manager, then advance it with HandleMain, one call per frame, and read back the volume
 * the buffer received. The game's settings reach the manager through one shared view, which a test
 * may change between calls. Two levels are kept apart throughout: the one a caller asked for, held
 * in current, and the one heard after the music volume setting is applied.
 */
#include "Sound/BgmMan.h"

#include "tests/Sound/MusicTestFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace musictest;

namespace {

// Each percent below 100 takes 20 off the level, so -300 at 75% gives -300 - 25 * 20 = -800. A
// setting of zero or less gives -10000 whatever the level, and at 100% a level above 0 passes
// through unclamped. Pan is the balance times 30.
TEST(BgmLevels, EffectiveLevelAndPan) {
    struct Case {
        int32_t level, bgmVolume, expected;
    } cases[] = {
        {-300, 100, -300},     {-300, 50, -1300},   {-300, 0, -10000}, {-300, -5, -10000},
        {0, 75, -500},         {-300, 75, -800},    {0, 99, -20},      {0, 1, -1980},
        {-10000, 100, -10000}, {-2300, 100, -2300}, {100, 100, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BgmEffectiveLevel(c.level, c.bgmVolume), c.expected)
            << c.level << " at " << c.bgmVolume << "%";
    EXPECT_EQ(BgmPan(0), 0);
    EXPECT_EQ(BgmPan(100), 3000);
    EXPECT_EQ(BgmPan(-50), -1500);
    EXPECT_EQ(BgmPan(33), 990);
}

// The table holds 32 tracks, and an index on either side of it gives a null name.
TEST(BgmTracks, TableMatchesTheFilesTheKitWrites) {
    EXPECT_STREQ(BgmTrackFile(0), "Data\\Root\\Bgm\\start.ogg");
    EXPECT_STREQ(BgmTrackFile(17), "Data\\Root\\Bgm\\mid_boss.ogg");
    EXPECT_STREQ(BgmTrackFile(22), "Data\\Root\\Bgm\\demo.ogg");
    EXPECT_STREQ(BgmTrackFile(31), "Data\\Root\\Bgm\\mixst5.ogg");
    EXPECT_EQ(BgmTrackFile(32), nullptr);
    EXPECT_EQ(BgmTrackFile(-1), nullptr);
    std::set<std::string> names;
    for (int32_t i = 0; i < kBgmTracks; ++i) {
        // Compared entry by entry with the kit's own list, so a renamed or reordered track must
        // change in both places.
        EXPECT_EQ(std::string(BgmTrackFile(i)),
                  std::string("Data\\Root\\Bgm\\") + datakit::kStandInMusicTracks[i] + ".ogg");
        names.insert(BgmTrackFile(i));
    }
    // A set drops duplicates, so 32 names left means that no two tracks share a file.
    EXPECT_EQ(names.size(), 32u);
}

// Kept at namespace scope so that the captureless lambda in SetUp can read it. The lambda returns
// a fresh copy at each call, so a change made in the middle of a test counts from the manager's
// next query.
BgmGameView g_view;

class BgmManTest : public ChannelFixture {
protected:
    // The view is reset and installed before HandleInit, so settings left by an earlier test never
    // reach the new manager. The wave is written last, ready for Open.
    void SetUp() override {
        ChannelFixture::SetUp();
        g_view = BgmGameView{};
        BgmSetGameView([] { return g_view; });
        bgm.HandleInit(0);
        ASSERT_FALSE(SoundIsDisabled());
        Put("w.wav", WavImage(Ramp(200000)));
    }
    // Undoes SetUp in reverse: the manager lets go before the view is removed and the base fixture
    // takes the channels down.
    void TearDown() override {
        bgm.HandleDispose(0);
        BgmSetGameView(nullptr);
        ChannelFixture::TearDown();
    }
    // A failed ASSERT here only leaves this helper; the calling test runs on.
    void Open(int32_t c) { ASSERT_EQ(StreamOpen(c, "w.wav", 1, 0, 0, 0), 0); }
    int32_t Volume(int32_t c) {
        // Starts at 1, a level no test expects, so a volume that was never written shows up as a
        // mismatch.
        int32_t v = 1;
        StreamGetChannel(c)->GetBuffer(0)->GetVolume(&v);
        return v;
    }
    // The channel's volume after each of n frames.
    std::vector<int32_t> Steps(int32_t c, int n) {
        // Each entry is read after its frame has run, so the first is the fade's starting level,
        // not the step after it. An empty channel yields 1.
        std::vector<int32_t> v;
        for (int i = 0; i < n; ++i) {
            bgm.HandleMain(0);
            v.push_back(StreamGetChannel(c) ? Volume(c) : 1);
        }
        return v;
    }

    BgmMan bgm;
};

TEST_F(BgmManTest, InitSetsEveryChannelSilentAndIdle) {
    for (int32_t c = 0; c < kBgmChannels; ++c) {
        EXPECT_EQ(bgm.from[c], -10000);
        EXPECT_EQ(bgm.to[c], -10000);
        EXPECT_EQ(bgm.current[c], -10000);
        // Mode -1 means that no fade is running.
        EXPECT_EQ(bgm.mode[c], -1);
        EXPECT_EQ(bgm.length[c], 0);
        EXPECT_EQ(bgm.counter[c], 0);
    }
    EXPECT_EQ(bgm.protectedMask, 0u);
}

TEST_F(BgmManTest, PlayFollowsTheMusicVolumeAndBalance) {
    struct Case {
        int32_t bgmVolume, balance, volume, pan;
    } cases[] = {{100, 0, -300, 0}, {50, 100, -1300, 3000}, {0, -100, -10000, -3000}};
    for (const Case& c : cases) {
        g_view.bgmVolume = c.bgmVolume;
        g_view.soundBalance = c.balance;
        Open(0);
        bgm.Play(0, -300, 1);
        EXPECT_EQ(Volume(0), c.volume) << c.bgmVolume;
        int32_t pan = 0;
        StreamGetChannel(0)->GetBuffer(0)->GetPan(&pan);
        EXPECT_EQ(pan, c.pan) << c.balance;
        // The level is remembered as requested, without the offset, so a later change of the music
        // volume can be applied to it afresh.
        EXPECT_EQ(bgm.current[0], -300);
        EXPECT_EQ(bgm.mode[0], -1);
    }
}

TEST_F(BgmManTest, OpenTrackOpensTheTableFile) {
    Put("Data/Root/Bgm/start.ogg", OggImage(Tone(60000)));
    EXPECT_EQ(bgm.OpenTrack(0, 0, 1), 0);
    ASSERT_NE(StreamGetChannel(0), nullptr);
    EXPECT_EQ(StreamGetChannel(0)->m_fileName, "Data\\Root\\Bgm\\start.ogg");
    EXPECT_EQ(bgm.OpenTrack(1, 4, 1), -1); // its file is not there
    EXPECT_EQ(bgm.OpenTrack(2, 32, 1), 0); // no such track: nothing
    EXPECT_EQ(StreamGetChannel(2), nullptr);
    EXPECT_EQ(bgm.OpenTrack(2, -1, 1), 0);
}

TEST_F(BgmManTest, FadeInStepsToTheOffsetEndLevel) {
    g_view.bgmVolume = 50;
    Open(1);
    // Four steps need five frames, because the first frame sets the starting level. Each step here
    // is (-1300 + 10000) / 4 = 2175.
    bgm.FadeInPlay(1, 4, -10000, -300, 1);
    EXPECT_EQ(Volume(1), -10000);
    EXPECT_EQ(StreamGetState(1), 1);
    // t = 0, 1/4, ..., 1 over five frames: from -10000 to eff(-300) = -1300.
    EXPECT_EQ(Steps(1, 6), (std::vector<int32_t>{-10000, -7825, -5650, -3475, -1300, -1300}));
    EXPECT_EQ(bgm.current[1], -300);
    EXPECT_EQ(bgm.mode[1], -1);
}

TEST_F(BgmManTest, StopFadesOutOverThreeStepsAndStops) {
    Open(0);
    bgm.Play(0, -300, 1);
    // Stop only starts a fade; the channel plays on until the frame that reaches -10000. The
    // second frame is halfway: (-300 - 10000) / 2 = -5150.
    bgm.Stop(0);
    EXPECT_EQ(bgm.mode[0], 1);
    EXPECT_EQ(Steps(0, 2), (std::vector<int32_t>{-300, -5150}));
    EXPECT_EQ(StreamGetState(0), 1);
    bgm.HandleMain(0);
    EXPECT_EQ(StreamGetState(0), 0);
    EXPECT_EQ(StreamIsPlaying(0), 0);
    EXPECT_EQ(bgm.mode[0], -1);
    EXPECT_EQ(bgm.current[0], -10000);
    // Stopping a channel that does not play only ends its fade.
    bgm.mode[0] = 2;
    bgm.Stop(0);
    EXPECT_EQ(bgm.mode[0], -1);
}

TEST_F(BgmManTest, FadeOutToALevelKeepsPlayingAtExactlyThatLevel) {
    g_view.bgmVolume = 75;
    Open(2);
    bgm.Play(2, -300, 1);
    // The start is offset, -300 - 500 = -800, but the end is taken as given, so -2300 is what is
    // heard. Only a fade out to silence ends in a stop.
    bgm.FadeOut(2, 60, -2300);
    EXPECT_EQ(Volume(2), -800); // the offset applies to the start only
    std::vector<int32_t> v = Steps(2, 61);
    EXPECT_EQ(v.front(), -800);
    EXPECT_EQ(v.back(), -2300);
    EXPECT_EQ(bgm.current[2], -2300);
    EXPECT_EQ(bgm.mode[2], -1);
    EXPECT_EQ(StreamIsPlaying(2), 1);
    // A fade out of a stopped channel does not start.
    bgm.SetFadeMode(3, -1);
    bgm.FadeOut(3, 10, -10000);
    EXPECT_EQ(bgm.mode[3], -1);
}

TEST_F(BgmManTest, FadeToReturnsThePreviousLevelAndStepsWithTheOffset) {
    g_view.bgmVolume = 50;
    Open(1);
    bgm.Play(1, -2000, 1);
    // The value returned is the remembered -2000, not the -3000 being heard, so a caller can hand
    // it back later to restore the level.
    EXPECT_EQ(bgm.FadeTo(1, 2, 0), -2000);
    EXPECT_EQ(Volume(1), -3000); // no volume call yet
    EXPECT_EQ(Steps(1, 3), (std::vector<int32_t>{-3000, -2000, -1000}));
    EXPECT_EQ(bgm.current[1], 0);
    EXPECT_EQ(bgm.FadeTo(1, 5, -100), 0);
}

TEST_F(BgmManTest, MutedMusicVolumeSilencesEveryFadeStep) {
    Open(0);
    bgm.Play(0, -300, 1);
    g_view.bgmVolume = 0;
    bgm.FadeTo(0, 2, 0);
    EXPECT_EQ(Steps(0, 3), (std::vector<int32_t>{-10000, -10000, -10000}));
    // The fade still completes on the requested level although nothing was audible.
    EXPECT_EQ(bgm.current[0], 0);
}

TEST_F(BgmManTest, FadesFreezeWhileThePlayIsPausedOrTimeStopped) {
    Open(0);
    bgm.Play(0, 0, 1);
    bgm.FadeOut(0, 4, -4000);
    EXPECT_EQ(Steps(0, 2), (std::vector<int32_t>{0, -1000}));
    g_view.paused = true;
    // The fade's counter stands still too. Afterwards the next step is -2000, with no jump to make
    // up for the frozen frames.
    EXPECT_EQ(Steps(0, 5), (std::vector<int32_t>(5, -1000)));
    g_view.paused = false;
    g_view.timeStopped = true;
    EXPECT_EQ(Steps(0, 2), (std::vector<int32_t>(2, -1000)));
    g_view.timeStopped = false;
    EXPECT_EQ(Steps(0, 3), (std::vector<int32_t>{-2000, -3000, -4000}));
}

TEST_F(BgmManTest, AttractDemoWithoutSoundGuardsTheMusicCalls) {
    Open(0);
    bgm.Play(0, -300, 1);
    // Play mode 0 together with demoSound 0 arms the guard. The guarded calls below must leave
    // level, mode and stream state as they were, and OpenTrack reports 0 without opening anything.
    g_view.playMode = 0;
    g_view.demoSound = 0;
    Put("Data/Root/Bgm/start.ogg", OggImage(Tone(60000)));
    EXPECT_EQ(bgm.OpenTrack(1, 0, 1), 0);
    EXPECT_EQ(StreamGetChannel(1), nullptr);
    bgm.Play(0, -5000, 1);
    EXPECT_EQ(bgm.current[0], -300);
    bgm.FadeIn(0, 10, -10000, 0);
    bgm.FadeOut(0, 10, -10000);
    bgm.Stop(0);
    EXPECT_EQ(bgm.mode[0], -1);
    EXPECT_EQ(bgm.FadeTo(0, 10, 0), -300); // the level, even when guarded
    EXPECT_EQ(bgm.mode[0], -1);
    bgm.StopAll();
    bgm.StopOthers(0);
    EXPECT_EQ(StreamGetState(0), 1);
    // Not guarded: volume, silence, pause and resume.
    bgm.SetVolume(0, -700);
    EXPECT_EQ(Volume(0), -700);
    EXPECT_EQ(bgm.current[0], -700);
    bgm.SilenceAll();
    EXPECT_EQ(Volume(0), -10000);
    bgm.PauseAll();
    EXPECT_EQ(StreamGetState(0), 2);
    bgm.ResumeAll();
    EXPECT_EQ(StreamGetState(0), 1);
    // With the demo's sound on, the calls act.
    g_view.demoSound = 1;
    bgm.Play(0, -5000, 1);
    EXPECT_EQ(bgm.current[0], -5000);
}

TEST_F(BgmManTest, StopOthersKeepsTheMaskAndTheProtectedChannels) {
    for (int32_t c : {0, 1, 2, 5}) {
        Open(c);
        bgm.Play(c, 0, 1);
    }
    bgm.protectedMask = 1u << 2;
    // The argument and protectedMask both hold one bit per channel, and either bit spares a
    // channel. Here bit 0 and bit 2 survive while 1 and 5 are silenced and stopped at once, with
    // no frame run.
    bgm.StopOthers(1u << 0);
    EXPECT_EQ(StreamGetState(0), 1);
    EXPECT_EQ(StreamGetState(1), 0);
    EXPECT_EQ(StreamGetState(2), 1);
    EXPECT_EQ(StreamGetState(5), 0);
    EXPECT_EQ(Volume(1), -10000);
    bgm.protectedMask = 0;
    bgm.StopOthers(1u << 0);
    EXPECT_EQ(StreamGetState(2), 0);
    EXPECT_EQ(StreamGetState(0), 1);
    bgm.SilenceAndStopAll();
    EXPECT_EQ(StreamGetState(0), 0);
}

TEST_F(BgmManTest, SetVolumeRemembersOnlyWhatAChannelTook) {
    bgm.SetVolume(4, -600); // empty channel
    EXPECT_EQ(bgm.current[4], -10000);
    Open(4);
    g_view.bgmVolume = 50;
    bgm.SetVolume(4, -600);
    EXPECT_EQ(bgm.current[4], -600);
    EXPECT_EQ(Volume(4), -1600);
    EXPECT_EQ(bgm.GetVolume(4), -600);
}

TEST_F(BgmManTest, TrackVolumesAndFadeModes) {
    bgm.SetTrackVolume(0, -50);
    // Index 32 is accepted although the track table ends at 31. Beyond it a write is dropped and a
    // read gives 0.
    bgm.SetTrackVolume(32, -800);
    bgm.SetTrackVolume(33, -1);
    bgm.SetTrackVolume(-1, -1);
    EXPECT_EQ(bgm.GetTrackVolume(0), -50);
    EXPECT_EQ(bgm.GetTrackVolume(32), -800);
    EXPECT_EQ(bgm.GetTrackVolume(33), 0);
    bgm.SetFadeMode(5, 2);
    EXPECT_EQ(bgm.GetFadeMode(5), 2);
    bgm.SetFadeMode(8, 2);
    // A channel index out of range reads as -1, the same as an idle channel.
    EXPECT_EQ(bgm.GetFadeMode(8), -1);
}

TEST_F(BgmManTest, FadeOnAnEmptyChannelRunsItsCourseSilently) {
    // Unlike SetVolume, a fade updates current even with no stream to take the volume: after four
    // frames it holds the target 0.
    bgm.FadeIn(6, 3, -10000, 0);
    EXPECT_EQ(bgm.mode[6], 0);
    Steps(6, 4);
    EXPECT_EQ(bgm.mode[6], -1);
    EXPECT_EQ(bgm.current[6], 0);
}

} // namespace
