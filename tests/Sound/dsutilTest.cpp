/*
 * Checks how streamed sound is cut into ring blocks, where a paused stream picks up again, and how
 * buffers behave on a device that the tests advance by hand. The first tests feed bare numbers to
 * plain functions. The rest write a sound file, let the manager create a buffer from it, and act
 * as both clock and refill loop: Mix plays frames, HandleWaveStreamNotification refills the block
 * just played. Tests that follow a stream block by block call Reset, FillBufferWithSound and Play
 * in that order, because a fill reads on from wherever the reader stands.
 */
#include "Sound/dsutil.h"

#include "Sound/BgmChannel.h"
#include "tests/Sound/CSoundBufferProbe.h"
#include "tests/Sound/CStreamingBufferProbe.h"
#include "tests/Sound/MusicTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace musictest;

namespace {

// The expected sizes are 5/16 second of sound. At 22050 Hz with two-byte frames, 22050 x 2 x 5 /
// 16 truncates to 13781, and the odd byte is dropped to keep whole frames: 13780. A zero rate or a
// zero frame size must give 0, not a division by zero.
TEST(StreamGeometry, BlockSizeIsAFifthSecondOfWholeFrames) {
    struct Case {
        uint32_t rate, align, block;
    } cases[] = {
        {44100, 4, 55124}, // 55125 rounded down to whole frames
        {22050, 2, 13780}, {11025, 1, 3445}, {48000, 4, 60000}, {44100, 0, 0}, {0, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StreamBlockSize(c.rate, c.align), c.block) << c.rate << " x " << c.align;
    // Five full seconds would be 882000 bytes; rounding each of the sixteen blocks down by one
    // byte costs 16 of them.
    EXPECT_EQ(StreamBlockSize(44100, 4) * 16, 881984u);
}

// The decision of a pause, over the block bookkeeping of a 44100 Hz stereo ring.
TEST(StreamResumePoint, DecisionTable) {
    struct Case {
        const char* what;
        // Decoder, samples and block positions count sample frames, while cursor and the point's
        // ringOffset are bytes within the ring.
        int64_t decoder;
        uint32_t cursor;
        uint32_t samples;
        bool loop;
        uint32_t firstBlockPosition; // block i holds first + i x 13781
        bool finished;
        StreamResumePoint point;
    };
    const uint32_t B = kBlockBytes;
    // The looping limit is 7 x 13781 = 96467 frames. With exactly that many left from the start of
    // the playing block, the stream resumes at its beginning; with one frame more it resumes at
    // the block. A cursor inside a block, such as 3 x B + 100, resumes from that block's start, so
    // the 100 bytes already heard play again.
    const Case cases[] = {
        {"mid-stream: the playing block's start",
         500000,
         3 * B + 100,
         3000000,
         false,
         100000,
         false,
         {55000 * 3, 100000 + 3 * 13781, 0}},
        {"looping, within the last seven blocks: the start",
         2990000,
         3 * B,
         3000000,
         true,
         3000000 - 96467 - 3 * 13781,
         false,
         {0, 0, 0}},
        {"looping, before the last seven blocks: the block",
         2990000,
         3 * B,
         3000000,
         true,
         3000000 - 96468 - 3 * 13781,
         false,
         {55000 * 3, 3000000 - 96468, 0}},
        {"decoder at the end, short stream: start again at the cursor",
         200000,
         5 * B + 40,
         200000,
         false,
         0,
         false,
         {0, 0, 5 * B + 40}},
        {"decoder at the end, looping: start again at the cursor",
         3000000,
         2 * B,
         3000000,
         true,
         2000000,
         false,
         {0, 0, 2 * B}},
        {"non-looping, last block playing: finished",
         3000000,
         0,
         3000000,
         false,
         3000000 - 13781,
         true,
         {0, 3000000, 0}},
        {"non-looping after the decoder finished: the last ring",
         3000000,
         2 * B,
         3000000,
         false,
         3000000 - 220496,
         false,
         {0, 3000000 - 220496, static_cast<uint32_t>(2 * 13781 * (B / 13781.0))}},
    };
    for (const Case& c : cases) {
        uint32_t position[16], played[16];
        // The played values step by 55000, not by the 55124 bytes of a block, so an expected 3 x
        // 55000 can come only from blockPlayed and not from arithmetic on the cursor.
        for (uint32_t i = 0; i < 16; ++i) {
            position[i] = c.firstBlockPosition + i * 13781;
            played[i] = i * 55000;
        }
        StreamPauseInput in;
        in.rate = 44100;
        in.decoderPosition = c.decoder;
        in.cursor = c.cursor;
        in.blockSize = B;
        in.streamSamples = c.samples;
        in.loop = c.loop;
        in.blockPosition = position;
        in.blockPlayed = played;
        StreamResumePoint p;
        // The point is compared whatever the return value, so it must be filled in when the stream
        // is finished too: there the reader position is the stream's end.
        EXPECT_EQ(DecideStreamResumePoint(in, &p), c.finished) << c.what;
        EXPECT_EQ(p.played, c.point.played) << c.what;
        EXPECT_EQ(p.readerPosition, c.point.readerPosition) << c.what;
        EXPECT_EQ(p.ringOffset, c.point.ringOffset) << c.what;
    }
}

TEST(StreamResumePoint, BlockAfterAWrapIsTheOlderOne) {
    // The cursor's block was refilled already (it holds a later position than the next
    // block): the next block, which still holds the older data, is the one that plays.
    uint32_t position[16], played[16];
    for (uint32_t i = 0; i < 16; ++i) {
        position[i] = 1000 + i * 13781;
        played[i] = i * 55000;
    }
    // Block 5 still holds 1000 + 5 x 13781 = 69905, far below this value, and that drop is what
    // marks block 4 as already refilled.
    position[4] = 9999999;
    StreamPauseInput in;
    in.rate = 44100;
    // Well short of streamSamples, so the separate rules for a decoder at the end do not apply.
    in.decoderPosition = 10;
    in.cursor = 4 * kBlockBytes;
    in.blockSize = kBlockBytes;
    in.streamSamples = 20000000;
    in.blockPosition = position;
    in.blockPlayed = played;
    StreamResumePoint p;
    EXPECT_FALSE(DecideStreamResumePoint(in, &p));
    EXPECT_EQ(p.readerPosition, position[5]);
    EXPECT_EQ(p.played, played[5]);
}

class StreamingBufferTest : public MusicFilesFixture {
protected:
    void SetUp() override {
        MusicFilesFixture::SetUp();
        // Must come before Initialize, so that the manager's device is made by this factory.
        SoundSetDeviceFactory(DetachedFactory);
        ASSERT_EQ(manager.Initialize(&window, plat::DSSCL_PRIORITY), S_OK);
        ASSERT_EQ(manager.SetPrimaryBufferFormat(2, 22050, 16), S_OK);
        device = manager.GetDirectSound();
        EXPECT_EQ(device->GetPrimaryFormat().nSamplesPerSec, 22050u);
    }
    void TearDown() override {
        // The stream goes while the manager and its device still exist, and the factory is cleared
        // so that it does not carry over into later tests.
        stream.reset();
        SoundSetDeviceFactory(nullptr);
        MusicFilesFixture::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which would then go on with
    // an empty stream.
    void Create(const char* name, int32_t loop) {
        CStreamingBuffer* s = nullptr;
        ASSERT_EQ(manager.CreateStreaming(&s, name, kStreamBufferFlags, plat::DsGuid{}, 16,
                                          kBlockBytes, &event, loop),
                  S_OK);
        stream.reset(s);
    }
    std::vector<int16_t> Ring() {
        void* p = nullptr;
        uint32_t n = 0;
        plat::SoundBuffer* b = stream->GetBuffer(0);
        // Locking the whole ring from offset 0 cannot wrap, so one region is enough and the second
        // pointers may be null. The samples are copied out before Unlock, after which the pointer
        // is no longer valid.
        EXPECT_EQ(b->Lock(0, kRingBytes, &p, &n, nullptr, nullptr, 0), plat::DS_OK);
        std::vector<int16_t> v(static_cast<int16_t*>(p), static_cast<int16_t*>(p) + n / 2);
        b->Unlock(p, n, nullptr, 0);
        return v;
    }
    // Advances the device by this many stereo frames and scales the floats back to 16-bit units,
    // so that output can be compared with the source samples exactly. The result is 32 bits wide,
    // so a sum beyond the 16-bit range would show up instead of wrapping.
    std::vector<int32_t> Mix(uint32_t frames) {
        std::vector<float> out(frames * 2);
        device->MixInto(out.data(), frames);
        std::vector<int32_t> v(out.size());
        for (size_t i = 0; i < out.size(); ++i)
            v[i] = static_cast<int32_t>(std::lrint(out[i] * 32768.0f));
        return v;
    }

    int window = 0;
    CSoundManager manager;
    plat::SoundDevice* device = nullptr;
    plat::Event event;
    std::unique_ptr<CStreamingBuffer> stream;
};

// 50000 frames are 200000 bytes, so the 881984-byte ring holds the sound a little over four times.
// Creation alone fills it; no separate fill is called here.
TEST_F(StreamingBufferTest, LoopingStreamShorterThanTheRingRepeatsInTheFirstFill) {
    const std::vector<int16_t> pcm = Ramp(50000);
    Put("short.wav", WavImage(pcm));
    Create("short.wav", 1);
    EXPECT_EQ(stream->GetBuffer(0)->GetBufferBytes(), kRingBytes);
    const std::vector<int16_t> ring = Ring();
    for (size_t i = 0; i < ring.size(); ++i)
        ASSERT_EQ(ring[i], pcm[i % pcm.size()]) << "sample " << i;
}

TEST_F(StreamingBufferTest, NonLoopingStreamEndsInSilenceAndStops) {
    const std::vector<int16_t> pcm = Ramp(20000); // 80000 bytes, under two blocks
    Put("once.wav", WavImage(pcm));
    Create("once.wav", 0);
    ASSERT_EQ(stream->Reset(), plat::DS_OK);
    ASSERT_EQ(stream->FillBufferWithSound(stream->GetBuffer(0), 0), S_OK);
    ASSERT_EQ(stream->Play(0, plat::DSBPLAY_LOOPING, 0, -1, 0), plat::DS_OK);
    std::vector<int32_t> out;
    // Two passes are expected: played is 55124 after the first, below the 80000 bytes of data, and
    // 110248 after the second, which stops the stream. The limit of 4 keeps a stream that fails to
    // stop from looping forever.
    for (int b = 0; b < 4 && stream->IsPlaying(); ++b) {
        std::vector<int32_t> v = Mix(kBlockFrames);
        out.insert(out.end(), v.begin(), v.end());
        ASSERT_TRUE(event.Wait(0)) << "block " << b;
        ASSERT_EQ(stream->HandleWaveStreamNotification(0), S_OK);
    }
    EXPECT_TRUE(CStreamingBufferProbe(*stream).AtEnd());
    EXPECT_FALSE(stream->IsPlaying()); // stopped once played reached the data size
    EXPECT_EQ(stream->GetState(), 1);  // the state stays until a stop or reopen
    ASSERT_EQ(out.size(), 2u * 2 * kBlockFrames);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], i < pcm.size() ? pcm[i] : 0) << "sample " << i;
}

TEST_F(StreamingBufferTest, LoopingRefillsContinueAcrossTheRing) {
    const std::vector<int16_t> pcm = Ramp(300000); // longer than a ring
    Put("long.wav", WavImage(pcm));
    Create("long.wav", 1);
    ASSERT_EQ(stream->Reset(), plat::DS_OK);
    ASSERT_EQ(stream->FillBufferWithSound(stream->GetBuffer(0), 1), S_OK);
    ASSERT_EQ(stream->Play(0, plat::DSBPLAY_LOOPING, 0, -1, 0), plat::DS_OK);
    std::vector<int32_t> out;
    // Forty blocks are 551240 frames, so the output crosses the loop point at frame 300000 in the
    // middle of a block. Played keeps growing past the stream's length, while the write offset
    // wraps with the ring: 40 mod 16 leaves block 8.
    for (int b = 0; b < 40; ++b) {
        std::vector<int32_t> v = Mix(kBlockFrames);
        out.insert(out.end(), v.begin(), v.end());
        ASSERT_EQ(stream->HandleWaveStreamNotification(1), S_OK);
    }
    EXPECT_EQ(stream->GetPlayed(), 40u * kBlockBytes);
    EXPECT_EQ(stream->GetNextWrite(), 8u * kBlockBytes);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], pcm[i % pcm.size()]) << "sample " << i;
}

TEST_F(StreamingBufferTest, OggBlocksRecordTheirStreamPositions) {
    Put("tone.ogg", OggImage(Tone(400000)));
    Create("tone.ogg", 1);
    ASSERT_EQ(stream->Reset(), plat::DS_OK);
    EXPECT_EQ(CStreamingBufferProbe(*stream).GetStreamSamples(), 400000u);
    ASSERT_EQ(stream->FillBufferWithSound(stream->GetBuffer(0), 1), S_OK);
    ASSERT_EQ(stream->Play(0, plat::DSBPLAY_LOOPING, 0, -1, 0), plat::DS_OK);
    for (uint32_t b = 0; b < 3; ++b) {
        Mix(kBlockFrames);
        ASSERT_EQ(stream->HandleWaveStreamNotification(1), S_OK);
        // Block b now holds the 16 + b-th block of the stream.
        EXPECT_EQ(CStreamingBufferProbe(*stream).GetBlockPosition(b), (16 + b) * kBlockFrames);
        // One block less than the total handled by now: after the second notification, block 1
        // holds position 17 x 13781 = 234277 and a played value of 55124.
        EXPECT_EQ(CStreamingBufferProbe(*stream).GetBlockPlayed(b), b * kBlockBytes);
    }
}

TEST_F(StreamingBufferTest, RewindThatYieldsNothingEndsTheLoop) {
    Put("tone.ogg", OggImage(Tone(30000)));
    Create("tone.ogg", 1);
    // A reader start past the end of the stream: every rewind fails.
    stream->SetSavedPosition(0, 90000, 0);
    // Nothing is mixed here; the notifications alone drive the reader to the end. The limit of 20
    // only guards against a loop that never ends.
    for (int b = 0; b < 20 && !CStreamingBufferProbe(*stream).AtEnd(); ++b)
        ASSERT_EQ(stream->HandleWaveStreamNotification(1), S_OK);
    EXPECT_TRUE(CStreamingBufferProbe(*stream).AtEnd());
    // The whole-ring fill: 1000 samples before the end, then a rewind that fails.
    ASSERT_EQ(CSoundBufferProbe(*stream).GetReader()->ResetFile(29000), S_OK);
    // The fill still reports success when the rewind fails: it clears the loop flag and pads the
    // rest of the ring with silence.
    EXPECT_EQ(stream->FillBufferWithSound(stream->GetBuffer(0), 1), S_OK);
    EXPECT_EQ(CSoundBufferProbe(*stream).GetLoop(), 0);
    const std::vector<int16_t> ring = Ring();
    // 1000 stereo frames are 2000 samples. Ogg Vorbis is lossy, so the test asks only that they
    // are not all zero.
    EXPECT_NE(std::count(ring.begin(), ring.begin() + 2000, int16_t(0)), 2000);
    for (size_t i = 2000; i < ring.size(); ++i)
        ASSERT_EQ(ring[i], 0) << i;
}

TEST_F(StreamingBufferTest, PausedSoundCountsAsPlaying) {
    Put("a.wav", WavImage(Ramp(1000)));
    Create("a.wav", 1);
    EXPECT_FALSE(stream->IsPlaying());
    ASSERT_EQ(stream->Play(0, plat::DSBPLAY_LOOPING, -500, -1, 300), plat::DS_OK);
    EXPECT_TRUE(stream->IsPlaying());
    EXPECT_EQ(stream->GetVolume(), -500);
    EXPECT_EQ(stream->GetPan(), 300);
    ASSERT_EQ(stream->Pause(), S_OK);
    // State 2 is paused. IsPlaying follows this state, not the device buffer, whose own playing
    // bit is already clear.
    EXPECT_EQ(stream->GetState(), 2);
    EXPECT_TRUE(stream->IsPlaying());
    uint32_t status = 0;
    stream->GetBuffer(0)->GetStatus(&status);
    EXPECT_EQ(status & plat::DSBSTATUS_PLAYING, 0u);
    ASSERT_EQ(stream->Stop(), S_OK);
    EXPECT_FALSE(stream->IsPlaying());
}

// Each call has one thing wrong, so each result belongs to one cause. A missing name is a bad
// argument, whereas a name without a file is a plain failure.
TEST_F(StreamingBufferTest, CreationRefusals) {
    CStreamingBuffer* s = nullptr;
    Put("a.wav", WavImage(Ramp(100)));
    EXPECT_EQ(
        manager.CreateStreaming(nullptr, "a.wav", 0, plat::DsGuid{}, 16, kBlockBytes, &event, 1),
        E_INVALIDARG);
    EXPECT_EQ(manager.CreateStreaming(&s, nullptr, 0, plat::DsGuid{}, 16, kBlockBytes, &event, 1),
              E_INVALIDARG);
    EXPECT_EQ(manager.CreateStreaming(&s, "a.wav", 0, plat::DsGuid{}, 16, kBlockBytes, nullptr, 1),
              E_INVALIDARG);
    EXPECT_EQ(manager.CreateStreaming(&s, "a.wav", 0, plat::DsGuid{}, 16, 0, &event, 1),
              E_INVALIDARG);
    EXPECT_EQ(
        manager.CreateStreaming(&s, "none.wav", 0, plat::DsGuid{}, 16, kBlockBytes, &event, 1),
        E_FAIL);
    CSoundManager idle;
    EXPECT_EQ(idle.CreateStreaming(&s, "a.wav", 0, plat::DsGuid{}, 16, kBlockBytes, &event, 1),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(idle.SetPrimaryBufferFormat(2, 22050, 16), CO_E_NOTINITIALIZED);
    // One check at the end covers every call that was given s: no refusal may leave a pointer
    // behind.
    EXPECT_EQ(s, nullptr);
}

TEST_F(StreamingBufferTest, StaticSoundOfDuplicatedBuffers) {
    const std::vector<int16_t> pcm = Ramp(500);
    Put("fx.wav", WavImage(pcm));
    CSoundBuffer* sound = nullptr;
    ASSERT_EQ(manager.CreateStatic(&sound, "fx.wav", plat::DSBCAPS_CTRLVOLUME, plat::DsGuid{}, 3,
                                   nullptr, 0),
              S_OK);
    std::unique_ptr<CSoundBuffer> owner(sound);
    EXPECT_NE(sound->GetBuffer(2), nullptr);
    EXPECT_EQ(sound->GetBuffer(3), nullptr);
    EXPECT_EQ(device->GetBufferCount(), 3u);
    ASSERT_EQ(sound->Play(0, 0, 0, -1, 0), plat::DS_OK);
    EXPECT_EQ(sound->GetFreeBuffer(), sound->GetBuffer(1)); // the first is busy
    std::vector<int32_t> out = Mix(500);
    // Exact equality also shows that a single copy sounded, since a second one would have doubled
    // the values.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], pcm[i]) << i;
    // Reusing sound is harmless here, as owner already holds the first object.
    EXPECT_EQ(manager.CreateStatic(&sound, "fx.wav", 0, plat::DsGuid{}, 0, nullptr, 0),
              E_INVALIDARG);
}

} // namespace
