/*
 * Checks the software mixer behind the DirectSound-style interface: levels, looping, resampling,
 * notifications, locking, creation and output. Most tests use a detached device, whose buffers
 * move only when MixInto or Advance is called, so cursors and samples can be compared with exact
 * numbers. Positions and notification offsets are in bytes, while mix lengths are in output
 * frames. The last tests go through DirectSoundCreate8, first with an output that runs by itself
 * and then with one that the caller clocks.
 */
#include "Platform/Sound/PlatSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace plat;

namespace {

// A detached device at 44100 output frames a second with its cooperative level set.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateDetachedSoundDevice(44100, &device), DS_OK);
        ASSERT_EQ(device->SetCooperativeLevel(&window, DSSCL_PRIORITY), DS_OK);
    }
    void TearDown() override {
        // The buffers are released before the device that created them.
        for (SoundBuffer* b : buffers)
            b->Release();
        device->Release();
    }

    // A 16-bit mono buffer holding samples, with every control.
    SoundBuffer* Make16(const std::vector<int16_t>& samples, uint32_t rate = 44100,
                        uint32_t extraFlags = 0) {
        // The derived fields must agree with each other: one 16-bit channel gives 2 bytes a frame,
        // so the byte rate is twice the sample rate.
        WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, rate, rate * 2, 2, 16, 0};
        DSBUFFERDESC d;
        d.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY | extraFlags;
        d.dwBufferBytes = static_cast<uint32_t>(samples.size() * 2);
        d.lpwfxFormat = &f;
        SoundBuffer* b = nullptr;
        EXPECT_EQ(device->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
        if (!b) return nullptr;
        Write(b, samples.data(), samples.size() * 2);
        buffers.push_back(b);
        return b;
    }
    // Locks the whole buffer, whatever the zero offset and length say. A lock of everything from
    // byte 0 does not wrap, so the first region must hold all n bytes and the copy needs no second
    // part.
    static void Write(SoundBuffer* b, const void* bytes, size_t n) {
        void* p1;
        void* p2;
        uint32_t n1, n2;
        ASSERT_EQ(b->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
        ASSERT_EQ(n1, n);
        std::memcpy(p1, bytes, n);
        ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
    }
    // Pulls the next frames from the device, which moves each playing buffer on. The output is
    // interleaved stereo: frame n has its left sample at out[2 * n] and its right one at out[2 * n
    // + 1].
    std::vector<float> Mix(uint32_t frames) {
        std::vector<float> out(frames * 2);
        device->MixInto(out.data(), frames);
        return out;
    }
    // Gives the play cursor as a byte offset; for the 16-bit mono buffers here that is twice the
    // frame number.
    static uint32_t Cursor(SoundBuffer* b) {
        uint32_t play = 0, write = 0;
        EXPECT_EQ(b->GetCurrentPosition(&play, &write), DS_OK);
        return play;
    }

    // Only its address is used, as a non-null window handle.
    int window = 0;
    SoundDevice* device = nullptr;
    // Holds the references that TearDown gives back. A test that releases one of these buffers
    // itself must also remove it from here, or it would be released twice.
    std::vector<SoundBuffer*> buffers;
};

TEST_F(MixerTest, VolumeAndPanGiveDecibelLevels) {
    struct Case {
        int32_t volume, pan;
        float left, right; // gains on a half-scale sample
    } cases[] = {
        {0, 0, 1.0f, 1.0f},
        {-600, 0, 0.501187f, 0.501187f},
        {-2000, 0, 0.1f, 0.1f},
        {0, 2000, 0.1f, 1.0f}, // a pan to the right attenuates the left side
        {0, -600, 1.0f, 0.501187f},
        {-600, 600, 0.251189f, 0.501187f},
        {0, DSBPAN_RIGHT, 0.0f, 1.0f},
        {0, DSBPAN_LEFT, 1.0f, 0.0f},
        {DSBVOLUME_MIN, 0, 0.0f, 0.0f},
        {-12000, 0, 0.0f, 0.0f}, // below the minimum: silence as the minimum
    };
    // 16384 / 32768 is 0.5, the half scale the expected gains are multiplied by. A constant signal
    // makes the level independent of the frame that is looked at.
    SoundBuffer* b = Make16(std::vector<int16_t>(1000, 16384));
    ASSERT_TRUE(b);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        ASSERT_EQ(b->SetVolume(c.volume), DS_OK);
        ASSERT_EQ(b->SetPan(c.pan), DS_OK);
        ASSERT_EQ(b->SetCurrentPosition(0), DS_OK);
        ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
        std::vector<float> out = Mix(64);
        // Elements 20 and 21 are the left and right samples of output frame 10.
        EXPECT_NEAR(out[20], 0.5f * c.left, 1e-4f);
        EXPECT_NEAR(out[21], 0.5f * c.right, 1e-4f);
        b->Stop();
    }
    // The start value 1 is not a valid volume, so a call that wrote nothing would show. The last
    // case set -12000, and the value read back is the clamped one.
    int32_t v = 1;
    EXPECT_EQ(b->GetVolume(&v), DS_OK);
    EXPECT_EQ(v, DSBVOLUME_MIN);
    // The range is treated differently at its two ends: a volume below the minimum is clamped, but
    // one above 0 is refused, and so is a pan beyond 10000.
    EXPECT_EQ(b->SetVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(b->SetPan(10001), DSERR_INVALIDPARAM);
}

// The description keeps its default flags, so the buffer has none of the control capabilities and
// each setter must refuse, although the values passed are ordinary ones.
TEST_F(MixerTest, ControlsNeedTheirCapabilities) {
    WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 22050, 22050, 1, 8, 0};
    DSBUFFERDESC d;
    d.dwBufferBytes = 100;
    d.lpwfxFormat = &f;
    SoundBuffer* b = nullptr;
    ASSERT_EQ(device->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
    buffers.push_back(b);
    EXPECT_EQ(b->SetVolume(-100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(b->SetPan(100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(b->SetFrequency(11025), DSERR_CONTROLUNAVAIL);
    Event e;
    DSBPOSITIONNOTIFY n{10, &e};
    EXPECT_EQ(b->SetNotificationPositions(1, &n), DSERR_CONTROLUNAVAIL);
    // A fresh 8-bit buffer holds silence (0x80), which mixes to 0.
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    std::vector<float> out = Mix(10);
    EXPECT_FLOAT_EQ(out[4], 0.0f);
}

TEST_F(MixerTest, LoopingWrapsAndOneShotEndsAtItsLastFrame) {
    std::vector<int16_t> ramp(100);
    // The largest sample is 99 * 256 = 25344, which still fits 16 bits, and every frame has its
    // own value, so a wrap that is off by one frame shows.
    for (int i = 0; i < 100; ++i)
        ramp[i] = static_cast<int16_t>(i * 256);
    SoundBuffer* loop = Make16(ramp);
    ASSERT_EQ(loop->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // 250 frames are two and a half turns of 100. Output frame 137 must be source frame 37, and
    // the cursor ends at frame 50, byte 100.
    std::vector<float> out = Mix(250);
    for (int n : {0, 99, 100, 137, 249})
        EXPECT_FLOAT_EQ(out[2 * n], ramp[n % 100] / 32768.0f) << n;
    EXPECT_EQ(Cursor(loop), 50u * 2);
    uint32_t status = 0;
    loop->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    loop->Stop();
    EXPECT_EQ(Cursor(loop), 100u); // a stop keeps the position

    SoundBuffer* once = Make16(ramp);
    // Starting at frame 40 leaves 60 frames. Output frame 59 is then the last source frame, frame
    // 60 is silence, and the remaining 19 frames of the mix run past the end. A one-shot buffer
    // that ends clears its status and goes back to position 0.
    ASSERT_EQ(once->SetCurrentPosition(40 * 2), DS_OK);
    ASSERT_EQ(once->Play(0, 0, 0), DS_OK);
    out = Mix(80);
    EXPECT_FLOAT_EQ(out[2 * 59], ramp[99] / 32768.0f);
    EXPECT_FLOAT_EQ(out[2 * 60], 0.0f);
    once->GetStatus(&status);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(Cursor(once), 0u);
}

TEST_F(MixerTest, FrequencySetsThePitchAndResamplesLinearly) {
    std::vector<int16_t> ramp(2000);
    for (int i = 0; i < 2000; ++i)
        ramp[i] = static_cast<int16_t>(i * 16);
    // The buffer's own rate is half the output rate, so each output frame advances the source by
    // 0.5. After 441 frames the position is 220.5, and the cursor reports the whole frame, 220.
    SoundBuffer* b = Make16(ramp, 22050);
    ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    std::vector<float> out = Mix(441);
    EXPECT_EQ(Cursor(b), 220u * 2); // half a frame a frame at its own rate
    // Output frame 1 lies halfway between source frames 0 and 1.
    EXPECT_NEAR(out[2], 8 / 32768.0f, 1e-6f);
    uint32_t f = 0;
    EXPECT_EQ(b->GetFrequency(&f), DS_OK);
    EXPECT_EQ(f, 22050u);
    // The position is set back before each frequency change so that the cursor counts from 0: 441
    // output frames then cover 441 source frames at 44100 and 882 at 88200.
    ASSERT_EQ(b->SetCurrentPosition(0), DS_OK);
    ASSERT_EQ(b->SetFrequency(44100), DS_OK);
    Mix(441);
    EXPECT_EQ(Cursor(b), 441u * 2);
    ASSERT_EQ(b->SetCurrentPosition(0), DS_OK);
    ASSERT_EQ(b->SetFrequency(88200), DS_OK);
    Mix(441);
    EXPECT_EQ(Cursor(b), 882u * 2);
    // 99 lies just under the accepted range; the requests for 44100 and 88200 above were taken.
    EXPECT_EQ(b->SetFrequency(99), DSERR_INVALIDPARAM);
    EXPECT_EQ(b->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
}

TEST_F(MixerTest, NotificationsFireWhenTheCursorPassesTheirByte) {
    SoundBuffer* b = Make16(std::vector<int16_t>(4000, 0), 44100, DSBCAPS_CTRLPOSITIONNOTIFY);
    Event first, second, stop;
    // The buffer is 8000 bytes long. Offsets 1999 and 5999 are the second bytes of frames 999 and
    // 2999, so each fires only once its whole frame has been played. The third entry has no
    // position and is tied to the stop.
    DSBPOSITIONNOTIFY notes[] = {{1999, &first}, {5999, &second}, {DSBPN_OFFSETSTOP, &stop}};
    ASSERT_EQ(b->SetNotificationPositions(3, notes), DS_OK);
    ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(b->SetNotificationPositions(0, nullptr), DSERR_INVALIDCALL); // while playing
    Mix(999);                                                              // cursor at byte 1998
    EXPECT_FALSE(first.IsSet());
    Mix(1); // byte 2000: byte 1999 was passed
    EXPECT_TRUE(first.Wait(0));
    EXPECT_FALSE(first.IsSet()); // an auto-reset event is taken by the wait
    Mix(1999);                   // byte 5998
    EXPECT_FALSE(second.IsSet());
    Mix(1);
    EXPECT_TRUE(second.Wait(0));
    // 3000 frames have been played, so 2000 more reach frame 5000, which is frame 1000 of the
    // second turn, or byte 2000. Byte 1999 is passed a second time, and the wrap does not count as
    // a stop.
    Mix(2000); // wraps past the start, passing 1999 again
    EXPECT_TRUE(first.Wait(0));
    EXPECT_FALSE(stop.IsSet());
    b->Stop();
    EXPECT_TRUE(stop.Wait(0));
    // The last valid offset is 7999. The buffer is stopped by now, so the refusal comes from the
    // offset and not from the rule against changes while playing.
    DSBPOSITIONNOTIFY outside{8000, &first};
    EXPECT_EQ(b->SetNotificationPositions(1, &outside), DSERR_INVALIDPARAM);
}

TEST_F(MixerTest, DuplicateSharesTheSamplesButNotTheState) {
    SoundBuffer* b = Make16(std::vector<int16_t>(100, 1000));
    SoundBuffer* d = nullptr;
    ASSERT_EQ(device->DuplicateSoundBuffer(b, &d), DS_OK);
    buffers.push_back(d);
    EXPECT_EQ(device->GetBufferCount(), 2u);
    EXPECT_EQ(d->GetBufferBytes(), 200u);
    // New bytes written through the first buffer are heard through the duplicate.
    std::vector<int16_t> loud(100, 8000);
    // The write comes after the duplication, so a duplicate that held its own copy would still
    // give 1000 and not 8000.
    Write(b, loud.data(), 200);
    ASSERT_EQ(d->SetVolume(-600), DS_OK);
    ASSERT_EQ(d->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    std::vector<float> out = Mix(10);
    EXPECT_NEAR(out[0], 8000 / 32768.0f * 0.501187f, 1e-5f);
    // The first buffer was never played and had no volume set; playing and attenuating the
    // duplicate must leave its cursor and volume at 0.
    EXPECT_EQ(Cursor(b), 0u);
    int32_t v = 1;
    b->GetVolume(&v);
    EXPECT_EQ(v, 0);
    // The samples outlive the first buffer.
    b->Release();
    // The test has just given up this reference, so it is taken off the list that TearDown
    // releases. The duplicate stays on it.
    buffers.erase(buffers.begin());
    out = Mix(10);
    EXPECT_NEAR(out[0], 8000 / 32768.0f * 0.501187f, 1e-5f);
}

// A buffer advanced without mixing ends every stretch where a mix of it would: the same
// play cursor, status and notifications, over formats, rates, frequencies (changed on the
// way), start positions, looping and stretch lengths drawn from a fixed seed.
TEST(MixerAdvance, EndsEveryStretchWhereTheMixWould) {
    uint32_t seed = 12345;
    // A linear congruential generator with 32-bit wraparound, giving 0 to n - 1. The low 8 bits
    // are dropped because they repeat with short periods. The sequence is the same in each run, so
    // a failing case number can be reproduced; adding or moving a draw changes all the cases after
    // it.
    const auto draw = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    int window = 0;
    for (int c = 0; c < 300; ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        // Every third case draws an output rate from 22050 to 62049; the others use 44100.
        const uint32_t outRate = c % 3 ? 44100 : 22050 + draw(40000);
        // Device 0 is mixed and device 1 is only advanced. All else is done to both alike, so a
        // difference between them comes from Advance.
        SoundDevice* devices[2] = {};
        ASSERT_EQ(CreateDetachedSoundDevice(outRate, &devices[0]), DS_OK);
        ASSERT_EQ(CreateDetachedSoundDevice(outRate, &devices[1]), DS_OK);
        const uint16_t channels = uint16_t(1 + draw(2)), bits = draw(2) ? 16 : 8;
        const uint32_t rates[] = {8000, 22050, 44100, 48000, 100 + draw(199900)};
        const uint32_t rate = rates[draw(5)];
        const uint16_t align = uint16_t(channels * bits / 8);
        // Every fourth case has a buffer of only 4 to 43 frames, so that one stretch can wrap
        // round it many times.
        const uint32_t frames = 4 + draw(c % 4 ? 5000 : 40);
        WAVEFORMATEX f{WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
        DSBUFFERDESC d;
        d.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPOSITIONNOTIFY;
        d.dwBufferBytes = frames * align;
        d.lpwfxFormat = &f;
        const bool looping = draw(2);
        const uint32_t start = draw(frames) * align;
        // Two draws in three give 0, which selects the buffer's own rate.
        const uint32_t frequency = draw(3) ? 0 : 100 + draw(199900);
        std::vector<DSBPOSITIONNOTIFY> notes(draw(5));
        Event events[2][6];
        SoundBuffer* b[2] = {};
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(devices[i]->SetCooperativeLevel(&window, DSSCL_PRIORITY), DS_OK);
            ASSERT_EQ(devices[i]->CreateSoundBuffer(&d, &b[i], nullptr), DS_OK);
            // Entry 0 is the stop notification, and the others are spread over the buffer by the
            // multiplier and the remainder. Each device signals its own row of events, so the two
            // rows can be compared afterwards.
            for (size_t n = 0; n < notes.size(); ++n)
                notes[n] = {n == 0 ? DSBPN_OFFSETSTOP : uint32_t(n * 7919) % d.dwBufferBytes,
                            &events[i][n]};
            if (!notes.empty()) {
                ASSERT_EQ(b[i]->SetNotificationPositions(uint32_t(notes.size()), notes.data()),
                          DS_OK);
            }
            ASSERT_EQ(b[i]->SetCurrentPosition(start), DS_OK);
            ASSERT_EQ(b[i]->SetFrequency(frequency), DS_OK);
            ASSERT_EQ(b[i]->Play(0, 0, looping ? DSBPLAY_LOOPING : 0), DS_OK);
        }
        std::vector<float> out;
        uint32_t cursor[2], status[2];
        for (int stretch = 0; stretch < 14; ++stretch) {
            uint32_t n = draw(stretch % 2 ? 3000 : 600);
            if (stretch == 8) {
                // Up to a frame or two before the end (or a wrap), then frame by frame past it.
                uint32_t rateNow = 0;
                b[0]->GetFrequency(&rateNow);
                // The cursor divided by the block size is the current source frame. The frames
                // left are converted to output frames: 1000 left at 22050 with an output of 44100
                // last 2000 frames, so n becomes 1998. The maximum with 0 keeps a negative result
                // out of the unsigned conversion.
                const double left = frames - cursor[0] / align;
                n = uint32_t(std::max(0.0, left * outRate / rateNow - 2.0));
            } else if (stretch > 8) {
                n = 1;
            }
            // Both buffers change frequency in mid-play, so any fraction of a frame they have
            // reached must carry over in the same way.
            if (stretch == 4) {
                const uint32_t changed = 100 + draw(199900);
                for (SoundBuffer* x : b)
                    ASSERT_EQ(x->SetFrequency(changed), DS_OK);
            }
            // One spare frame keeps the vector from being empty when the stretch length is 0.
            out.assign(size_t(n) * 2 + 2, 0.0f);
            devices[0]->MixInto(out.data(), n);
            devices[1]->Advance(n);
            for (int i = 0; i < 2; ++i) {
                b[i]->GetCurrentPosition(&cursor[i], nullptr);
                b[i]->GetStatus(&status[i]);
            }
            ASSERT_EQ(cursor[1], cursor[0]) << "stretch " << stretch << " of " << n;
            ASSERT_EQ(status[1], status[0]) << "stretch " << stretch;
            // The waits take the events as they compare them, so the next stretch sees only what
            // fired during it.
            for (size_t k = 0; k < notes.size(); ++k)
                ASSERT_EQ(events[1][k].Wait(0), events[0][k].Wait(0))
                    << "stretch " << stretch << " note " << k;
        }
        for (int i = 0; i < 2; ++i) {
            b[i]->Release();
            devices[i]->Release();
        }
    }
}

TEST_F(MixerTest, LockGivesTheWrappedPartAsASecondRegion) {
    SoundBuffer* b = Make16(std::vector<int16_t>(50, 0));
    void* p1;
    void* p2;
    uint32_t n1, n2;
    // The buffer is 100 bytes long. A lock of 40 bytes at 80 gets the 20 bytes up to the end and
    // then 20 from the start, which is why the second pointer lies 80 bytes below the first.
    ASSERT_EQ(b->Lock(80, 40, &p1, &n1, &p2, &n2, 0), DS_OK);
    EXPECT_EQ(n1, 20u);
    EXPECT_EQ(n2, 20u);
    EXPECT_EQ(static_cast<uint8_t*>(p1) - static_cast<uint8_t*>(p2), 80);
    EXPECT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
    // 100 bytes from offset 80 would reach past the end of the buffer.
    EXPECT_EQ(b->Unlock(p1, 100, nullptr, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(b->Lock(100, 1, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(b->Lock(0, 101, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
    // A lock that wraps cannot be described without the second region, so null pointers for it are
    // refused here.
    EXPECT_EQ(b->Lock(80, 40, &p1, &n1, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
}

// The format fields are tag, channels, rate, bytes a second, block size, bits and extra size. Most
// bad rows are wrong in one respect and consistent otherwise: 24 bits keeps a matching block of 3
// and 66150 bytes a second, while "block align" gives 2 where two 16-bit channels need 4. A new
// row should do the same, so that it tests the check it is named after.
TEST_F(MixerTest, CreationChecksTheDescription) {
    struct Case {
        const char* what;
        WAVEFORMATEX format;
        uint32_t bytes;
        DsResult result;
    } cases[] = {
        {"pcm16 stereo", {1, 2, 44100, 176400, 4, 16, 0}, 64, DS_OK},
        {"pcm8 mono", {1, 1, 8000, 8000, 1, 8, 0}, 4, DS_OK},
        {"not pcm", {2, 1, 22050, 44100, 2, 16, 0}, 64, DSERR_BADFORMAT},
        {"24 bits", {1, 1, 22050, 66150, 3, 24, 0}, 64, DSERR_BADFORMAT},
        {"3 channels", {1, 3, 22050, 132300, 6, 16, 0}, 64, DSERR_BADFORMAT},
        {"block align", {1, 2, 22050, 88200, 2, 16, 0}, 64, DSERR_BADFORMAT},
        {"byte rate", {1, 1, 22050, 22050, 2, 16, 0}, 64, DSERR_BADFORMAT},
        {"rate", {1, 1, 50, 100, 2, 16, 0}, 64, DSERR_BADFORMAT},
        {"too small", {1, 1, 22050, 44100, 2, 16, 0}, 3, DSERR_INVALIDPARAM},
        {"empty", {1, 1, 22050, 44100, 2, 16, 0}, 0, DSERR_INVALIDPARAM},
    };
    for (const Case& c : cases) {
        DSBUFFERDESC d;
        d.dwFlags = DSBCAPS_CTRLVOLUME;
        d.dwBufferBytes = c.bytes;
        d.lpwfxFormat = &c.format;
        SoundBuffer* b = nullptr;
        EXPECT_EQ(device->CreateSoundBuffer(&d, &b, nullptr), c.result) << c.what;
        // A refused creation must also leave the caller's pointer null.
        EXPECT_EQ(b != nullptr, c.result == DS_OK) << c.what;
        if (b) b->Release();
    }
    WAVEFORMATEX f{1, 1, 22050, 44100, 2, 16, 0};
    DSBUFFERDESC d;
    // The other fields are valid here, so the structure size alone causes the refusal.
    d.dwSize = 24;
    d.dwBufferBytes = 64;
    d.lpwfxFormat = &f;
    SoundBuffer* b = nullptr;
    EXPECT_EQ(device->CreateSoundBuffer(&d, &b, nullptr), DSERR_INVALIDPARAM);
    // The primary buffer only carries the declared format.
    DSBUFFERDESC p;
    p.dwFlags = DSBCAPS_PRIMARYBUFFER;
    ASSERT_EQ(device->CreateSoundBuffer(&p, &b, nullptr), DS_OK);
    WAVEFORMATEX music{1, 2, 22050, 88200, 4, 16, 0};
    EXPECT_EQ(b->SetFormat(&music), DS_OK);
    EXPECT_EQ(device->GetPrimaryFormat().nSamplesPerSec, 22050u);
    // The primary buffer is not counted, and the buffers created in the loop left the count when
    // they were released.
    EXPECT_EQ(device->GetBufferCount(), 0u);
    b->Release();
    // Without a cooperative level nothing is created.
    SoundDevice* fresh = nullptr;
    ASSERT_EQ(CreateDetachedSoundDevice(22050, &fresh), DS_OK);
    // The size is made valid again so that the missing cooperative level is the only reason left
    // to refuse.
    d.dwSize = kDsBufferDescSize;
    EXPECT_EQ(fresh->CreateSoundBuffer(&d, &b, nullptr), DSERR_UNINITIALIZED);
    EXPECT_EQ(fresh->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DSERR_INVALIDPARAM);
    fresh->Release();
}

TEST_F(MixerTest, SixteenBitOutputClipsTheSum) {
    SoundBuffer* a = Make16(std::vector<int16_t>(100, 30000));
    SoundBuffer* b = Make16(std::vector<int16_t>(100, 30000));
    // 30000 + 30000 = 60000 does not fit 16 bits, so the sum must stop at 32767 and not wrap to a
    // negative sample. With one buffer stopped, the other comes back at its own level, give or
    // take 1 for rounding.
    a->Play(0, 0, DSBPLAY_LOOPING);
    b->Play(0, 0, DSBPLAY_LOOPING);
    std::vector<int16_t> out(20);
    device->MixInto(out.data(), 10);
    EXPECT_EQ(out[0], 32767);
    a->Stop();
    device->MixInto(out.data(), 10);
    EXPECT_NEAR(out[1], 30000 * 32767 / 32768, 1);
}

// The system output (SDL's dummy driver under the tests, or the timer) moves the cursor
// of a playing buffer without anyone pulling the mix.
TEST(SystemOutput, PlaysInTheBackground) {
    SoundDevice* device = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &device, nullptr), DS_OK);
    EXPECT_TRUE(GetSoundOutputInfo().open);
    int window = 0;
    ASSERT_EQ(device->SetCooperativeLevel(&window, DSSCL_PRIORITY), DS_OK);
    WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    DSBUFFERDESC d;
    d.dwFlags = DSBCAPS_CTRLPOSITIONNOTIFY;
    d.dwBufferBytes = 44100;
    d.lpwfxFormat = &f;
    SoundBuffer* b = nullptr;
    ASSERT_EQ(device->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
    Event passed;
    // Byte 100 is frame 50, some 2 ms into the buffer at 22050 frames a second, so the 5 second
    // wait is only an upper bound for a slow start.
    DSBPOSITIONNOTIFY n{100, &passed};
    ASSERT_EQ(b->SetNotificationPositions(1, &n), DS_OK);
    ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_TRUE(passed.Wait(5000));
    b->Release();
    device->Release();
    EXPECT_FALSE(GetSoundOutputInfo().open);
}

// Plays a buffer of one second on an output that the caller clocks, and follows it frame by frame
// round its middle and its end. The expected positions are the same for both values of mixed.
void PlayOneSecondFrameClocked(bool mixed) {
    // The mode is chosen before the device is created, because creating the device opens the
    // output.
    SetSoundOutputManual(true, mixed);
    SoundDevice* device = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &device, nullptr), DS_OK);
    const SoundOutputInfo info = GetSoundOutputInfo();
    EXPECT_TRUE(info.open);
    EXPECT_TRUE(info.manual);
    EXPECT_FALSE(info.realDevice);
    EXPECT_EQ(info.mixed, mixed);
    EXPECT_EQ(device->IsMixed(), mixed);
    int window = 0;
    ASSERT_EQ(device->SetCooperativeLevel(&window, DSSCL_PRIORITY), DS_OK);
    // One second at the output's rate, played once; a notification on the byte of frame
    // 22049 (passed with the 22050th frame) and one at the stop.
    WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, info.rate, info.rate * 2, 2, 16, 0};
    DSBUFFERDESC d;
    d.dwFlags = DSBCAPS_CTRLPOSITIONNOTIFY;
    d.dwBufferBytes = info.rate * 2;
    d.lpwfxFormat = &f;
    SoundBuffer* b = nullptr;
    ASSERT_EQ(device->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
    Event half, stopped;
    const DSBPOSITIONNOTIFY n[2] = {{2 * 22049, &half}, {DSBPN_OFFSETSTOP, &stopped}};
    ASSERT_EQ(b->SetNotificationPositions(2, n), DS_OK);
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    // Gives an output running on its own clock time to move the cursor. The position variable
    // starts at 1, so the 0 must have been written by the call.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    uint32_t play = 1;
    b->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 0u) << "the output moved on its own";
    // 22049 frames bring the cursor to byte 44098, the notification's own byte, which counts as
    // passed only with the next frame.
    AdvanceSoundOutput(22049);
    EXPECT_FALSE(half.Wait(0));
    AdvanceSoundOutput(1);
    EXPECT_TRUE(half.Wait(0));
    // 22050 frames have been played, so this stops one frame short of the end: 22050 + rate -
    // 22051 = rate - 1. The subtraction is unsigned and needs a rate of at least 22051.
    AdvanceSoundOutput(info.rate - 22051);
    uint32_t status = 0;
    b->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING);
    EXPECT_FALSE(stopped.Wait(0));
    AdvanceSoundOutput(1);
    b->GetStatus(&status);
    EXPECT_EQ(status, 0u);
    EXPECT_TRUE(stopped.Wait(0));
    b->Release();
    device->Release();
    EXPECT_FALSE(GetSoundOutputInfo().open);
}

// Frame-clocked: no SDL device and no timer thread; the buffers move only as far as the
// caller advances the output, and their notifications are set before the call returns;
// the same whether the output is mixed or (nobody hearing it) only advanced.
TEST(SystemOutput, FrameClockedOutputMovesOnlyWhenAdvanced) {
    for (bool mixed : {false, true}) {
        SCOPED_TRACE(mixed ? "mixed" : "advanced only");
        PlayOneSecondFrameClocked(mixed);
    }
    // Puts the process-wide setting back for later tests. A failed assertion in the helper returns
    // only from the helper, so this line is still reached.
    SetSoundOutputManual(false);
    EXPECT_FALSE(GetSoundOutputInfo().mixed) << "closed";
}

} // namespace
