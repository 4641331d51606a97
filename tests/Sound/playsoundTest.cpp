/*
 * Checks the sound player at three depths: the pure level and pan conversions, banks whose output
 * the test pulls by hand, and banks played by the running sound system. Put writes a .sr list and
 * its wave files, Load turns them into a bank with one voice per list line, and the Sound
 * functions then act on a voice by its index. In the hand-driven tests time moves with Mix, and
 * deferred work with SoundUpdate or SoundRefillStreams, so the order of those calls is part of
 * what is checked. The live tests wait for the same effects instead.
 */
#include "Sound/playsound.h"

#include "Platform/PlatTime.h"
#include "tests/Sound/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using soundtest::Constant;
using soundtest::LiveSoundFixture;
using soundtest::SoundFixture;
using soundtest::Wav;

namespace {

TEST(SoundLevels, VolumeAndPanTables) {
    // Levels are in hundredths of a decibel. A volume of 65536 or more takes nothing off, and
    // below that the level falls in a straight line towards -1200: 16384 x 1200 / 65536 - 1200 =
    // -900. A volume of zero or less drops to -10000, and an attenuation step takes off another
    // 100.
    struct Vol {
        uint32_t attenuation;
        int32_t volume;
        int32_t level;
    } volumes[] = {
        {0, 65536, 0},
        {0, 32768, -600},
        {0, 1, -1199},
        {0, 0, -10000},
        {0, -5, -10000},
        {3, 65536, -300},
        {3, 200000, -300},
        {3, 32768, -900},
        {0, 16384, -900},
        {100, 1, -11199}, // not clamped at -10000
        {0xFFFFFFFFu, 65536, INT32_MIN},
    };
    for (const Vol& v : volumes)
        EXPECT_EQ(SoundVolumeLevel(v.attenuation, v.volume), v.level)
            << v.attenuation << " " << v.volume;
    // Pan is 16.16 fixed point, held to -1..1 and scaled to 10000 with the fraction dropped: 32768
    // is 0.5 and gives 5000, 100000 is cut to 65536, and 1 gives 0.15, so 0.
    struct Pan {
        int32_t in, out;
    } pans[] = {{65536, 10000},  {-65536, -10000},  {32768, 5000},
                {100000, 10000}, {-100000, -10000}, {1, 0}};
    for (const Pan& p : pans)
        EXPECT_EQ(SoundPanValue(p.in), p.out) << p.in;
    EXPECT_EQ(Fixed16ToDouble(-98304), -1.5);
}

class SoundPlayer : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        std::string list;
        for (int i = 0; i < 12; ++i) {
            std::string name = "v" + std::to_string(i) + ".wav";
            // Voice 1 alone gets an attenuation, 3, so its levels sit 300 below those of the
            // others.
            list += name + (i == 1 ? " -3" : "") + "\r\n";
            // A constant 8192 comes out as 0.25 of full scale, and 1000 frames of 16-bit mono make
            // 2000 bytes, the unit of the play cursor.
            Put("p/" + name, Wav(Constant(1000, 8192)));
        }
        Put("p/bank.sr", list);
        bank = Load("\\p\\bank");
        ASSERT_TRUE(bank);
        ASSERT_EQ(SoundVoiceCount(bank), 12);
    }
    // Reads the level from the device buffer, which can differ from the volume the voice
    // remembers. The start value 1 is no level these tests expect, so a read that stores nothing
    // shows up.
    int32_t Volume(int i) {
        int32_t v = 1;
        SoundVoiceAt(bank, i)->buffer->GetVolume(&v);
        return v;
    }
    uint32_t Cursor(int i) {
        uint32_t play = 0;
        SoundVoiceAt(bank, i)->buffer->GetCurrentPosition(&play, nullptr);
        return play;
    }
    int32_t State(int i) { return SoundVoiceAt(bank, i)->state.load(); }

    SRsc_Sound_Ex* bank = nullptr;
};

TEST_F(SoundPlayer, PlaySetsLevelPanAndIsNotRestartedWithinAFrame) {
    SoundPlay(bank, 1, 65536, 32768);
    EXPECT_EQ(Volume(1), -300);
    EXPECT_EQ(SoundVoiceAt(bank, 1)->pan.load(), 5000);
    EXPECT_EQ(State(1), SOUND_PLAYING);
    EXPECT_TRUE(SoundIsPlaying(bank, 1));
    Mix(300); // 600 bytes, below the 735 of one frame
    // This play comes too early and is dropped whole: neither the cursor nor the volume may
    // change.
    SoundPlay(bank, 1, 32768, 0);
    EXPECT_EQ(Volume(1), -300);
    EXPECT_EQ(Cursor(1), 600u);
    Mix(100);
    // 800 bytes have now played, more than 735, so this play restarts the voice at -600 - 300 =
    // -900.
    SoundPlay(bank, 1, 32768, 0);
    EXPECT_EQ(Volume(1), -900);
    EXPECT_EQ(Cursor(1), 0u);
    // The sound reaches the output at the entry's level: -600 is a gain of 0.501.
    SoundPlay(bank, 0, 32768, 0);
    // Voice 1 has to be stopped here, or its samples would add to the expected output.
    SoundStop(bank, 1, 0);
    std::vector<float> out = Mix(10);
    // Output is interleaved left and right, so 8 and 9 are the two sides of frame 4, equal at pan
    // 0.
    EXPECT_NEAR(out[8], 0.25f * 0.501187f, 1e-4f);
    EXPECT_NEAR(out[9], 0.25f * 0.501187f, 1e-4f);
}

TEST_F(SoundPlayer, DelayedStopSilencesAtOnceAndStopsTwoPassesLater) {
    SoundPlay(bank, 0, 65536, 0);
    SoundStop(bank, 0, 1);
    EXPECT_EQ(Volume(0), -10000);
    EXPECT_EQ(SoundVoiceAt(bank, 0)->volume.load(), 0); // the silence is not remembered
    EXPECT_EQ(State(0), SOUND_PLAYING);
    // The first pass only counts down; the second one ends the sound.
    SoundUpdate(bank);
    EXPECT_TRUE(SoundIsPlaying(bank, 0));
    SoundUpdate(bank);
    EXPECT_FALSE(SoundIsPlaying(bank, 0));
    EXPECT_EQ(State(0), SOUND_IDLE);
    // A play in between cancels it.
    SoundPlay(bank, 0, 65536, 0);
    SoundStop(bank, 0, 1);
    // 400 frames are 800 bytes, enough for the next play to count as a new one instead of being
    // dropped as too early.
    Mix(400);
    SoundPlay(bank, 0, 65536, 0);
    SoundUpdate(bank);
    SoundUpdate(bank);
    EXPECT_TRUE(SoundIsPlaying(bank, 0));
    EXPECT_EQ(Volume(0), 0);
}

TEST_F(SoundPlayer, StopAllButSystemKeepsTheSystemSounds) {
    for (int i = 0; i < 12; ++i)
        SoundPlay(bank, i, 65536, 0);
    SoundStopAllButSystem(bank);
    // The position in the bank decides what is kept: 0 to 8 and 10 go on playing, while 9 and 11
    // stop.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(SoundIsPlaying(bank, i), i <= 8 || i == 10) << i;
    SoundStopAll(bank);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(State(i), SOUND_IDLE) << i;
}

TEST_F(SoundPlayer, MuteThenPauseAndResumeStaysSilent) {
    SoundPlay(bank, 0, 65536, 0);
    SoundPlay(bank, 9, 65536, 0);
    // Voice 9 is paused before the mute, so the mute has to reach paused voices too, and the
    // resume must not bring the old volume back.
    SoundPause(bank, 9);
    SoundMuteAll(bank);
    SoundPauseAll(bank);
    EXPECT_EQ(State(0), SOUND_PAUSED);
    Mix(10);
    uint32_t kept = Cursor(0);
    SoundResumeAll(bank);
    EXPECT_EQ(State(0), SOUND_PLAYING);
    EXPECT_EQ(State(9), SOUND_PLAYING);
    EXPECT_EQ(Cursor(0), kept); // resumed where it paused
    EXPECT_EQ(Volume(0), -10000);
    EXPECT_EQ(Volume(9), -10000);
    std::vector<float> out = Mix(10);
    EXPECT_EQ(out[0], 0.0f);
    // The idle voice kept its volume and sounds at its next play.
    EXPECT_EQ(Volume(5), 0);
    SoundPlay(bank, 5, 65536, 0);
    EXPECT_EQ(Volume(5), 0);
    // Mute but the system sounds (a frame later, so that the plays restart).
    Mix(500);
    SoundPlay(bank, 0, 65536, 0);
    SoundPlay(bank, 9, 65536, 0);
    // Both voices have just restarted at full volume, so the levels below come from this call
    // alone.
    SoundMuteAllButSystem(bank);
    EXPECT_EQ(Volume(0), 0);
    EXPECT_EQ(Volume(9), -10000);
}

TEST_F(SoundPlayer, AnEndedOneShotBecomesIdleAndIgnoresVolumeAndPan) {
    SoundPlay(bank, 2, 65536, 0);
    Mix(1100);
    EXPECT_EQ(State(2), SOUND_PLAYING); // until an update pass sees it
    SoundUpdate(bank);
    EXPECT_EQ(State(2), SOUND_IDLE);
    // On an idle voice both calls are dropped: it keeps level 0 and pan 0 from its last play
    // instead of taking -600 and 10000.
    SoundSetVolume(bank, 2, 32768);
    SoundSetPan(bank, 2, 65536);
    EXPECT_EQ(SoundVoiceAt(bank, 2)->volume.load(), 0);
    EXPECT_EQ(SoundVoiceAt(bank, 2)->pan.load(), 0);
    SoundPlay(bank, 2, 65536, 0);
    SoundSetVolume(bank, 2, 32768);
    SoundSetPan(bank, 2, -65536);
    EXPECT_EQ(Volume(2), -600);
    EXPECT_EQ(SoundVoiceAt(bank, 2)->pan.load(), -10000);
}

TEST_F(SoundPlayer, CallsOutsideTheBankDoNothing) {
    // -1 and 12 are the nearest indexes outside the twelve voices at either end.
    for (int32_t i : {-1, 12, 1000}) {
        SoundPlay(bank, i, 65536, 0);
        SoundStop(bank, i, 1);
        SoundPause(bank, i);
        EXPECT_FALSE(SoundIsPlaying(bank, i));
        EXPECT_EQ(SoundVoiceAt(bank, i), nullptr);
    }
    // A null bank is a legal argument: commands return without effect and queries answer false or
    // 0.
    SoundPlay(nullptr, 0, 65536, 0);
    SoundStopAll(nullptr);
    SoundUpdate(nullptr);
    EXPECT_FALSE(SoundIsPlaying(nullptr, 0));
    EXPECT_EQ(SoundVoiceCount(nullptr), 0);
    // The resource interface forwards to the player.
    static_cast<SRsc_Sound*>(bank)->Play(3, 65536, 0);
    EXPECT_TRUE(SoundIsPlaying(bank, 3));
    static_cast<SRsc_Sound*>(bank)->Stop(3);
    EXPECT_FALSE(SoundIsPlaying(bank, 3));
    // After its DISPOSE the bank has no voices left to play.
    bank->HandleDispose(0);
    SoundPlay(bank, 0, 65536, 0);
    EXPECT_EQ(SoundVoiceCount(bank), 0);
}

TEST_F(SoundPlayer, BusyVoicesDeferCommandsToTheUpdatePass) {
    SoundPlay(bank, 0, 65536, 0);
    SoundVoice* v = SoundVoiceAt(bank, 0);
    // Raising busy by hand stands for other code using the voice. A command then only records
    // itself in pending, and an update pass carries it out once busy is back to 0.
    v->busy = 1;
    SoundPause(bank, 0);
    EXPECT_EQ(v->pending.load(), SOUND_PENDING_PAUSE);
    EXPECT_TRUE(SoundIsPlaying(bank, 0));
    SoundUpdate(bank); // still busy: stays pending
    EXPECT_EQ(v->pending.load(), SOUND_PENDING_PAUSE);
    v->busy = 0;
    SoundUpdate(bank);
    EXPECT_EQ(State(0), SOUND_PAUSED);
    EXPECT_EQ(v->pending.load(), SOUND_PENDING_NONE);
    v->busy = 1;
    SoundStop(bank, 0, 0);
    EXPECT_EQ(v->pending.load(), SOUND_PENDING_STOP);
    v->busy = 0;
    // While the application quits the passes carry nothing out.
    SSoundSetQuitFlag([] { return true; });
    SoundUpdate(bank);
    EXPECT_EQ(State(0), SOUND_PAUSED);
    // The quit check is global, so it has to be cleared before passes work again, here and in
    // later tests. The stop stayed pending meanwhile and is carried out by the next pass.
    SSoundSetQuitFlag(nullptr);
    SoundUpdate(bank);
    EXPECT_EQ(State(0), SOUND_IDLE);
    // A resume left pending on a voice that is not paused is retried at every pass.
    SoundPlay(bank, 0, 65536, 0);
    v->busy = 1;
    SoundResume(bank, 0);
    v->busy = 0;
    SoundUpdate(bank);
    SoundUpdate(bank);
    EXPECT_EQ(v->pending.load(), SOUND_PENDING_RESUME);
    // With busy at 0 the pause acts at once and also drops the waiting resume, which a later pass
    // would otherwise apply to the voice just paused.
    SoundPause(bank, 0);
    EXPECT_EQ(v->pending.load(), SOUND_PENDING_NONE);
}

// Plays a streamed voice through the mixer, refilling after every pull as the streaming
// thread would, and reads the stream back from the output.
class SoundStreaming : public SoundFixture,
                       public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(SoundStreaming, PlaysTheDataOnceThenTheLoopSegmentForEver) {
    const int frames = GetParam()[0], loopStart = GetParam()[1], loopEnd = GetParam()[2];
    std::vector<int16_t> pcm(frames);
    // Within a case no two frames share a value: even 40000 of them run from -20000 to 19999. A
    // skipped, repeated or misplaced frame therefore shows as a wrong sample.
    for (int i = 0; i < frames; ++i)
        pcm[i] = static_cast<int16_t>(i - 20000);
    Put("s/bank.sr", "s.wav 0 " + std::to_string(loopStart) + " " + std::to_string(loopEnd));
    Put("s/s.wav", Wav(pcm));
    SRsc_Sound_Ex* bank = Load("\\s\\bank");
    ASSERT_EQ(SoundVoiceCount(bank), 1);
    ASSERT_NE(SoundVoiceAt(bank, 0)->pcm, nullptr);
    SoundPlay(bank, 0, 65536, 0);
    // A loop end of 0 means the end of the data. Otherwise frames from loopEnd on are never heard,
    // such as the last 1000 of the 40000-frame case.
    const int end = loopEnd ? loopEnd : frames;
    int k = 0;
    int wrong = 0;
    // 240 pulls of 512 make 122880 frames, so even the longest segment, 38000 frames, comes round
    // twice in full after the first 39000.
    for (int pull = 0; pull < 240; ++pull) {
        std::vector<float> out = Mix(512);
        SoundRefillStreams();
        for (int n = 0; n < 512; ++n, ++k) {
            // After the first run the position wraps within the segment: with 3000, 100 and 0,
            // both k = 3000 and k = 5900 expect pcm[100].
            int want = k < end ? pcm[k] : pcm[loopStart + (k - end) % (end - loopStart)];
            int got = static_cast<int>(std::lround(out[2 * n] * 32768.0f));
            // Counts all mismatches but reports only the first five.
            if (got != want && wrong++ < 5) ADD_FAILURE() << "frame " << k << ": " << got;
        }
    }
    EXPECT_EQ(wrong, 0);
    SoundStop(bank, 0, 0);
    EXPECT_FALSE(SoundIsPlaying(bank, 0));
}

INSTANTIATE_TEST_SUITE_P(Segments, SoundStreaming,
                         ::testing::Values(std::array<int, 3>{3000, 100, 3000}, // short segment
                                           std::array<int, 3>{3000, 100, 0},
                                           std::array<int, 3>{40000, 1000, 39000},
                                           std::array<int, 3>{20000, 0, 16384}));

// The real streaming thread: refills and deferred commands without anyone driving them.
using SoundThread = LiveSoundFixture;

// Polls every 10 ms for about 5 seconds at most. The condition is asked once more at the end, so
// one met during the last sleep still counts, and that final answer is the result.
bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i)
        plat::Sleep(10);
    return done();
}

TEST_F(SoundThread, RunsRefillsAndDeferredCommands) {
    Put("t/bank.sr", "long.wav\nshort.wav\nloop.wav 0 0 0\n");
    // Twenty seconds of sound, so the voice cannot run out before the pause has been carried out.
    Put("t/long.wav", Wav(Constant(22050 * 20, 100)));
    Put("t/short.wav", Wav(Constant(50, 100)));
    Put("t/loop.wav", Wav(Constant(1000, 100)));
    SRsc_Sound_Ex* bank = Load("\\t\\bank");
    ASSERT_EQ(SoundVoiceCount(bank), 3);
    {
        // SeBank is assigned under the update mutex because the streaming thread works alongside
        // this test.
        std::lock_guard<std::mutex> lock(SoundUpdateMutex());
        SeBank = bank;
    }
    SoundPlay(bank, 0, 65536, 0);
    SoundVoice* v = SoundVoiceAt(bank, 0);
    // Keeps the thread from carrying out the pause before pending is checked; clearing busy leaves
    // it to the thread's next pass.
    v->busy = 1;
    SoundPause(bank, 0);
    EXPECT_EQ(v->pending.load(), SOUND_PENDING_PAUSE);
    v->busy = 0;
    EXPECT_TRUE(WaitFor([&] { return v->state.load() == SOUND_PAUSED; }));
    // 50 frames last about 2 ms, so the voice goes idle without a stop, once a pass notices the
    // end.
    SoundPlay(bank, 1, 65536, 0);
    EXPECT_TRUE(WaitFor([&] { return SoundVoiceAt(bank, 1)->state.load() == SOUND_IDLE; }));
    SoundPlay(bank, 2, 65536, 0);
    EXPECT_TRUE(WaitFor([] { return SoundStreamAt(0).half == 1; })); // second half written
    bank->Dispose();
    SSoundShutdown();
    EXPECT_FALSE(SSoundIsStarted());
}

// SDL's disk driver writes the mix to a file: a tone played on the system output is in it
// at its level and for its length.
class SoundDiskOutput : public LiveSoundFixture {
protected:
    void SetUp() override {
        // SDL looks at these variables when its audio starts, so they must be set before the base
        // SetUp.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        LiveSoundFixture::SetUp();
    }
    void TearDown() override {
        // The output is closed first; then the driver goes back to dummy so that later tests write
        // no file.
        LiveSoundFixture::TearDown();
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    testhost::TempDir out{"vrek-disk"};
    // Must stay declared after out: members are initialised in that order and the path comes from
    // the directory.
    std::string file = out.File("mix.raw");
};

TEST_F(SoundDiskOutput, ABankPlaysIntoTheOutputFile) {
    // Half a second of a square wave at half scale, played at volume 0.5 (-600).
    std::vector<int16_t> tone(11025);
    // The sign flips every 25 samples, a period of 50, which at 22050 samples a second is a 441 Hz
    // tone.
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = (i / 25) % 2 ? 16384 : -16384;
    Put("d/bank.sr", "tone.wav\n");
    Put("d/tone.wav", Wav(tone));
    SRsc_Sound_Ex* bank = Load("\\d\\bank");
    ASSERT_EQ(SoundVoiceCount(bank), 1);
    // The waits before the play and after its end put silence into the file on both sides, which
    // the checks on first and last rely on.
    plat::Sleep(200);
    SoundPlay(bank, 0, 32768, 0);
    EXPECT_TRUE(WaitFor([&] { return !SoundIsPlaying(bank, 0); }));
    plat::Sleep(200);
    // The output closes with its last device, which the bank's buffers keep alive.
    bank->Dispose();
    SSoundShutdown();
    ASSERT_FALSE(plat::GetSoundOutputInfo().open);

    FILE* fp = std::fopen(file.c_str(), "rb");
    ASSERT_TRUE(fp) << "no output file";
    std::vector<float> mix;
    float frame[2];
    // The file holds pairs of floats. Reading whole frames drops an incomplete one at the end.
    while (std::fread(frame, sizeof frame, 1, fp) == 1)
        mix.insert(mix.end(), frame, frame + 2);
    std::fclose(fp);
    // Sound from the first loud frame to the last, at 44100 frames a second.
    size_t first = mix.size(), last = 0;
    float peak = 0;
    for (size_t i = 0; i < mix.size(); i += 2) {
        float a = std::fabs(mix[i]);
        peak = std::max(peak, a);
        // 0.05 is a fifth of the expected peak of about 0.25. Only the left channel is looked at.
        if (a > 0.05f) {
            first = std::min(first, i / 2);
            last = i / 2;
        }
    }
    ASSERT_LT(first, last) << "no sound in " << mix.size() / 2 << " frames";
    EXPECT_GT(first, 0u); // silence before the start
    EXPECT_NEAR(peak, 0.5f * 0.501187f, 0.01f);
    // The allowance of 0.02 seconds is 882 frames around the expected 22050.
    EXPECT_NEAR((last - first) / 44100.0, 0.5, 0.02);
    EXPECT_LT(last + 100, mix.size() / 2); // and after the end
}

} // namespace
