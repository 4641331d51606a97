// The frame-stepped sound of a headless run without pacing: the system output, the music
// channels and the voice player run without threads, and each SoundStepFrame moves them on
// by 1/60 s of output, so a sound lasts a number of steps that no machine's speed changes.
#include "Sound/SoundFrameStep.h"

#include "Platform/PlatTime.h"
#include "Sound/BgmChannel.h"
#include "tests/Sound/CSoundBufferProbe.h"
#include "tests/Sound/MusicTestFixture.h"
#include "tests/Sound/OggStreamProbe.h"
#include "tests/Sound/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 60 steps make exactly one second at any rate; the remainder is carried, not lost.
TEST(SoundStepFrames, SixtyStepsMakeOneSecondOfOutput) {
    struct Case {
        uint32_t rate, first, second;
    } cases[] = {{44100, 735, 735}, {22050, 367, 368}, {44101, 735, 735}, {59, 0, 1}};
    for (const Case& c : cases) {
        uint32_t owed = 0;
        uint64_t total = 0;
        const uint32_t first = SoundStepFrames(c.rate, &owed);
        const uint32_t second = SoundStepFrames(c.rate, &owed);
        total = first + second;
        for (int i = 2; i < 60; ++i)
            total += SoundStepFrames(c.rate, &owed);
        EXPECT_EQ(first, c.first) << c.rate;
        EXPECT_EQ(second, c.second) << c.rate;
        EXPECT_EQ(total, c.rate) << c.rate;
        EXPECT_EQ(owed, 0u) << c.rate;
    }
}

// The wait that lets a silence reach the output before a stop sleeps in real time only: a
// frame-stepped output would play nothing meanwhile.
TEST(SoundSettleWait, SleepsOnlyWhileTheOutputKeepsRealTime) {
    std::vector<uint32_t> slept;
    plat::TimeSource clock;
    clock.sleep = [&slept](uint32_t ms) { slept.push_back(ms); };
    const plat::TimeSource previous = plat::SetTimeSource(clock);
    SoundSettleWait(15);
    SoundSetFrameStepped(true);
    SoundSettleWait(15);
    SoundSetFrameStepped(false);
    SoundSettleWait(16);
    plat::SetTimeSource(previous);
    EXPECT_EQ(slept, (std::vector<uint32_t>{15, 16}));
}

// The music channels started frame-stepped on the system output (no device of a test's
// own): the output is frame-clocked and no thread runs the channels.
class SteppedChannels : public musictest::MusicFilesFixture {
protected:
    void SetUp() override {
        MusicFilesFixture::SetUp();
        SoundSetFrameStepped(true);
        SoundSetMainWindow(&m_window);
        ASSERT_EQ(SoundInit(), S_OK);
        const plat::SoundOutputInfo output = plat::GetSoundOutputInfo();
        ASSERT_TRUE(output.manual);
        ASSERT_FALSE(output.realDevice);
        ASSERT_EQ(output.rate, 44100u);
    }
    void TearDown() override {
        SoundShutdown();
        SoundSetMainWindow(nullptr);
        SoundSetFrameStepped(false);
        MusicFilesFixture::TearDown();
    }
    // Steps until the channel stops; the steps taken (limit + 1: it did not stop).
    static int StepsUntilStopped(int32_t channel, int limit) {
        for (int step = 1; step <= limit; ++step) {
            SoundStepFrame();
            if (!StreamIsPlaying(channel)) return step;
        }
        return limit + 1;
    }

private:
    int m_window = 0;
};

// A one-second Ogg voice on the narration's channel: the channel stops it at the first
// block end past its length (its 44100 frames lie in blocks 0-3, block 3 ends on frame
// 4 x 13781 = 55124), which the 75th step of 735 frames passes. Real time moves nothing.
TEST_F(SteppedChannels, AVoiceEndsOnTheSameStepEveryTime) {
    Put("voice.ogg", musictest::OggImage(musictest::Tone(44100)));
    for (int play = 0; play < 2; ++play) {
        ASSERT_EQ(StreamOpen(5, "voice.ogg", 0, 0, 0, 0), 0);
        ASSERT_EQ(StreamPlay(5, 0, 0, 0), 0);
        plat::Sleep(50);
        uint32_t cursor = 1;
        StreamGetChannel(5)->GetBuffer(0)->GetCurrentPosition(&cursor, nullptr);
        EXPECT_EQ(cursor, 0u) << "the output moved without a step";
        EXPECT_EQ(StepsUntilStopped(5, 200), 75) << "play " << play;
        StreamRelease(5);
    }
}

// Nobody hears the stepped output: an Ogg stream whose pages vouch for its length is only
// counted, a damaged one decodes; mixed for comparison, every stream decodes. Counted or
// decoded, a voice ends on the same step.
TEST_F(SteppedChannels, AStreamNobodyHearsIsCountedUnlessItsPagesCannotVouchForIt) {
    const std::string ogg = musictest::OggImage(musictest::Tone(44100));
    Put("voice.ogg", ogg);
    std::string damaged = musictest::OggImage(musictest::Tone(44100 * 4));
    for (size_t i = damaged.size() / 2; i < damaged.size() / 2 + 300; ++i)
        damaged[i] = static_cast<char>(i * 131 + 7);
    Put("damaged.ogg", damaged);
    const auto counted = [](int32_t channel) {
        OggStream* s = CSoundBufferProbe(*StreamGetChannel(channel)).GetReader()->GetOgg();
        return s && OggStreamProbe(*s).IsCounting();
    };
    EXPECT_FALSE(plat::GetSoundOutputInfo().mixed);
    ASSERT_EQ(StreamOpen(5, "voice.ogg", 0, 0, 0, 0), 0);
    EXPECT_TRUE(counted(5));
    ASSERT_EQ(StreamOpen(4, "damaged.ogg", 0, 0, 0, 0), 0);
    EXPECT_FALSE(counted(4));
    ASSERT_EQ(StreamPlay(5, 0, 0, 0), 0);
    EXPECT_EQ(StepsUntilStopped(5, 200), 75);
    StreamRelease(4);
    StreamRelease(5);
    SoundShutdown();

    SoundSetFrameStepped(true, true);
    ASSERT_EQ(SoundInit(), S_OK);
    EXPECT_TRUE(plat::GetSoundOutputInfo().mixed);
    ASSERT_EQ(StreamOpen(5, "voice.ogg", 0, 0, 0, 0), 0);
    EXPECT_FALSE(counted(5));
    ASSERT_EQ(StreamPlay(5, 0, 0, 0), 0);
    EXPECT_EQ(StepsUntilStopped(5, 200), 75);
    StreamRelease(5);
}

// A stream longer than its 5-second ring is refilled block by block as the steps pass the
// block ends (13781 frames: the 19th step), and plays on past the ring's length.
TEST_F(SteppedChannels, AStreamIsRefilledAsTheStepsPassItsBlocks) {
    Put("long.wav", musictest::WavImage(musictest::Ramp(44100 * 8)));
    ASSERT_EQ(StreamOpen(2, "long.wav", 0, 0, 0, 0), 0);
    ASSERT_EQ(StreamPlay(2, 0, 0, 0), 0);
    for (int step = 1; step <= 18; ++step)
        SoundStepFrame();
    EXPECT_EQ(StreamGetNextWrite(2), 0u);
    SoundStepFrame();
    EXPECT_EQ(StreamGetNextWrite(2), musictest::kBlockBytes);
    // Eight seconds of sound end at the first block end past them (block 25 of the stream,
    // frame 26 x 13781 = 358306, step 488); the ring alone would have looped for ever.
    EXPECT_EQ(StepsUntilStopped(2, 600), 488 - 19);
}

// The voice player started frame-stepped: no streaming thread; each step runs its refill
// and its deferred commands.
class SteppedPlayer : public soundtest::LiveSoundFixture {
protected:
    void SetUp() override {
        SoundSetFrameStepped(true);
        soundtest::LiveSoundFixture::SetUp();
        ASSERT_TRUE(plat::GetSoundOutputInfo().manual);
    }
    void TearDown() override {
        {
            std::lock_guard<std::mutex> lock(SoundUpdateMutex());
            SeBank = nullptr;
        }
        soundtest::LiveSoundFixture::TearDown();
        SoundSetFrameStepped(false);
    }
};

TEST_F(SteppedPlayer, AnEffectLastsItsLengthInStepsAndTheStepsRunTheStreamsAndCommands) {
    Put("t/bank.sr", "second.wav\nloop.wav 0 0 0\n");
    Put("t/second.wav", soundtest::Wav(soundtest::Constant(22050, 100))); // one second
    Put("t/loop.wav", soundtest::Wav(soundtest::Constant(1000, 100)));
    SRsc_Sound_Ex* bank = Load("\\t\\bank");
    ASSERT_EQ(SoundVoiceCount(bank), 2);
    {
        std::lock_guard<std::mutex> lock(SoundUpdateMutex());
        SeBank = bank;
    }
    // One second of sound: playing after 59 steps, over (and idle) after the 60th.
    SoundPlay(bank, 0, 65536, 0);
    for (int step = 1; step <= 59; ++step)
        SoundStepFrame();
    plat::Sleep(50);
    EXPECT_TRUE(SoundIsPlaying(bank, 0));
    SoundStepFrame();
    EXPECT_FALSE(SoundIsPlaying(bank, 0));
    EXPECT_EQ(SoundVoiceAt(bank, 0)->state.load(), SOUND_IDLE);

    // The streamed voice: its second half written by the first step's pass, its first half
    // again once the cursor is past it (32768 bytes, 16384 frames at 22050 Hz: 32768 output
    // frames, the 45th step).
    SoundPlay(bank, 1, 65536, 0);
    SoundStepFrame();
    EXPECT_EQ(SoundStreamAt(0).half, 1u);
    for (int step = 2; step <= 44; ++step)
        SoundStepFrame();
    EXPECT_EQ(SoundStreamAt(0).half, 1u);
    SoundStepFrame();
    EXPECT_EQ(SoundStreamAt(0).half, 0u);
    // A delayed stop: the next step's pass makes it a stop, the one after carries it out.
    SoundStop(bank, 1, 1);
    SoundStepFrame();
    EXPECT_TRUE(SoundIsPlaying(bank, 1));
    SoundStepFrame();
    EXPECT_FALSE(SoundIsPlaying(bank, 1));
    bank->Dispose();
}

} // namespace
