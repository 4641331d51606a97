/*
 * Checks the eight streaming music and voice channels through their public calls, comparing what
 * the mixer puts out with the source samples. Without the notification thread, the tests pull
 * blocks from a detached device in step with the refills, so sample positions, the next write
 * offset and the handshake count are exact. The threaded tests mix one block and then wait for the
 * refill. Channel number 8 in stop, pause and resume means all channels, and a paused or stopped
 * channel is told apart by its state and not by its buffer alone.
 */
#include "Sound/BgmChannel.h"

#include "Platform/PlatTime.h"
#include "tests/Sound/CStreamingBufferProbe.h"
#include "tests/Sound/MusicTestFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace musictest;

namespace {

// Reads the level set on the sound buffer itself, which can differ from the volume the channel
// remembers. The channel must be open. The start value 1 is never a valid volume, so a failed read
// shows.
int32_t BufferVolume(int32_t channel) {
    int32_t v = 1;
    StreamGetChannel(channel)->GetBuffer(0)->GetVolume(&v);
    return v;
}

// Asks the sound buffer and not the channel: a paused channel still counts as playing for
// StreamIsPlaying while its buffer is stopped.
bool BufferPlaying(int32_t channel) {
    uint32_t status = 0;
    StreamGetChannel(channel)->GetBuffer(0)->GetStatus(&status);
    return (status & plat::DSBSTATUS_PLAYING) != 0;
}

using ChannelTest = ChannelFixture;

TEST_F(ChannelTest, EmptyChannelsAndMissingFiles) {
    EXPECT_EQ(StreamOpen(0, "nothing.ogg", 1, 0, 0, 0), -1);
    EXPECT_EQ(StreamGetChannel(0), nullptr);
    EXPECT_EQ(StreamOpen(1, "nothing.wav", 1, 0, 0, 0), -1);
    // This file exists but cannot be decoded, and the failed open must leave the channel as empty
    // as a missing file does.
    Put("junk.ogg", "not a stream");
    EXPECT_EQ(StreamOpen(2, "junk.ogg", 1, 0, 0, 0), -1);
    EXPECT_EQ(StreamGetChannel(2), nullptr);
    // On an empty channel, play reports an error, while volume, state and stop calls just return
    // 0. With nothing open, stopping all channels makes no handshake.
    EXPECT_EQ(StreamPlay(0, 1, 0, 0), -1);
    EXPECT_EQ(StreamSetVolume(0, -100), 0);
    EXPECT_EQ(StreamSetVolumeTemp(0, -100), 0);
    EXPECT_EQ(StreamIsPlaying(0), 0);
    EXPECT_EQ(StreamGetState(0), 0);
    EXPECT_EQ(StreamStop(8), 0);
    EXPECT_EQ(StreamHandshakeCount(), 0u);
    // Channel numbers outside 0..7 touch nothing.
    EXPECT_EQ(StreamOpen(8, "nothing.ogg", 1, 0, 0, 0), -1);
    EXPECT_EQ(StreamPlay(-1, 1, 0, 0), -1);
    EXPECT_EQ(StreamStop(9), 0);
}

TEST_F(ChannelTest, VolumesAndPansAreClamped) {
    Put("a.wav", WavImage(Ramp(60000)));
    ASSERT_EQ(StreamOpen(3, "a.wav", 1, 0, 0, 0), 0);
    EXPECT_EQ(StreamGetState(3), 0); // opened stopped
    // Volume 500 is cut to 0 and pan 20000 to 10000 before they reach the buffer.
    ASSERT_EQ(StreamPlay(3, 1, 500, 20000), 0);
    EXPECT_EQ(BufferVolume(3), 0);
    int32_t pan = 0;
    StreamGetChannel(3)->GetBuffer(0)->GetPan(&pan);
    EXPECT_EQ(pan, 10000);
    EXPECT_EQ(StreamSetVolume(3, -20000), 1);
    EXPECT_EQ(BufferVolume(3), -10000);
    EXPECT_EQ(StreamGetChannel(3)->GetVolume(), -10000);
    // The temporary volume goes to the buffer only, so the channel still remembers the -10000 set
    // before it.
    EXPECT_EQ(StreamSetVolumeTemp(3, -700), 1);
    EXPECT_EQ(BufferVolume(3), -700);
    EXPECT_EQ(StreamGetChannel(3)->GetVolume(), -10000); // not remembered
    EXPECT_EQ(StreamGetChannel(3)->m_fileName, "a.wav");
}

TEST_F(ChannelTest, OggTrackLoopsThroughTheRing) {
    Put("Data/Root/Bgm/loop.ogg", OggImage(Tone(100000, 330.0)));
    const std::vector<int16_t> ref = Decode("Data\\Root\\Bgm\\loop.ogg");
    ASSERT_EQ(ref.size(), 200000u);
    ASSERT_EQ(StreamOpen(0, "Data\\Root\\Bgm\\loop.ogg", 1, 0, 0, 0), 0);
    ASSERT_EQ(StreamPlay(0, 1, 0, 0), 0);
    EXPECT_EQ(StreamGetState(0), 1);
    const std::vector<int32_t> out = MixBlocks(40); // 551240 frames, five and a half loops
    // The remainder runs straight over each loop point, so a gap or a repeated sample at the join
    // would shift all that follows and fail.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], ref[i % ref.size()]) << "sample " << i;
    EXPECT_EQ(StreamIsPlaying(0), 1);
}

TEST_F(ChannelTest, NonLoopingVoiceEndsAndKeepsItsState) {
    // 70000 samples are 35000 stereo frames, about two and a half blocks. The 8 blocks mixed below
    // therefore run well past the end, where silence is expected.
    const std::vector<int16_t> pcm = Ramp(70000);
    Put("Data/Root/voice/v.wav", WavImage(pcm));
    ASSERT_EQ(StreamOpen(5, "Data\\Root\\voice\\v.wav", 0, 0, 0, 0), 0);
    ASSERT_EQ(StreamPlay(5, 0, 0, 0), 0);
    const std::vector<int32_t> out = MixBlocks(8);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], i < pcm.size() ? pcm[i] : 0) << "sample " << i;
    // The end of the data stops playback but not the state: it stays 1 until a stop or a pause
    // changes it.
    EXPECT_EQ(StreamIsPlaying(5), 0);
    EXPECT_EQ(StreamGetState(5), 1);
}

TEST_F(ChannelTest, StopAllStopsEveryOpenChannelWithAHandshakeEach) {
    Put("a.wav", WavImage(Ramp(60000)));
    for (int32_t c : {0, 2, 5}) {
        ASSERT_EQ(StreamOpen(c, "a.wav", 1, 0, 0, 0), 0);
        ASSERT_EQ(StreamPlay(c, 1, 0, 0), 0);
    }
    MixBlocks(2);
    // The counter runs on from earlier calls, so only the difference belongs to this stop: one
    // handshake for each of the three open channels.
    const uint32_t before = StreamHandshakeCount();
    EXPECT_EQ(StreamStop(8), 0);
    EXPECT_EQ(StreamHandshakeCount() - before, 3u);
    EXPECT_EQ(StreamHandshakeTimeouts(), 0u);
    for (int32_t c : {0, 2, 5}) {
        EXPECT_EQ(StreamGetState(c), 0) << c;
        EXPECT_FALSE(BufferPlaying(c)) << c;
        EXPECT_EQ(StreamGetChannel(c)->GetNextWrite(), 0u) << c;
    }
    // A notification that fired before the stop was discarded with the event.
    EXPECT_EQ(StreamPumpNotifications(), 0);
}

TEST_F(ChannelTest, PauseAndResumeOfALoopingOggTrackRestartsAtTheBlock) {
    Put("t.ogg", OggImage(Tone(600000, 523.0)));
    const std::vector<int16_t> ref = Decode("t.ogg");
    ASSERT_EQ(StreamOpen(1, "t.ogg", 1, 0, 0, 0), 0);
    ASSERT_EQ(StreamPlay(1, 1, -400, -2000), 0);
    MixBlocks(5);
    Mix(kBlockFrames / 2); // in the middle of ring block 5
    const uint32_t before = StreamHandshakeCount();
    ASSERT_EQ(StreamPause(1), 0);
    EXPECT_EQ(StreamHandshakeCount() - before, 1u);
    EXPECT_EQ(StreamGetState(1), 2);
    EXPECT_EQ(StreamIsPlaying(1), 1);
    EXPECT_FALSE(BufferPlaying(1));
    uint32_t played = 0, position = 0, offset = 0;
    StreamGetChannel(1)->GetSavedPosition(&played, &position, &offset);
    // The pause came half way through block 5, but the saved position is the start of that block,
    // so resuming repeats the half that was already heard.
    EXPECT_EQ(position, 5 * kBlockFrames);
    EXPECT_EQ(offset, 0u);
    // A paused channel stays silent.
    for (int32_t v : Mix(1000))
        ASSERT_EQ(v, 0);

    ASSERT_EQ(StreamResume(8), 0);
    EXPECT_EQ(StreamGetState(1), 1);
    EXPECT_EQ(BufferVolume(1), -400); // the volume and pan it had
    int32_t pan = 0;
    StreamGetChannel(1)->GetBuffer(0)->GetPan(&pan);
    EXPECT_EQ(pan, -2000);
    // Volume and pan have been checked and are now neutral, so that the mixed samples can be
    // compared with the decoded ones exactly.
    StreamSetVolume(1, 0);
    StreamGetChannel(1)->GetBuffer(0)->SetPan(0);
    // 20 blocks are more than one turn of the 16-block ring, so the comparison also covers refills
    // made after the resume, not just the first fill.
    const std::vector<int32_t> out = MixBlocks(20);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], ref[(5 * kBlockFrames * 2 + i) % ref.size()]) << "sample " << i;
    uint32_t p2 = 1;
    StreamGetChannel(1)->GetSavedPosition(&p2, nullptr, nullptr);
    EXPECT_EQ(p2, 0u); // the resume point was used up
}

TEST_F(ChannelTest, PauseAndResumeOfAWavStreamRestartsIt) {
    // An ascending ramp shows where playback takes up again: the first samples after the resume
    // must be those of the file's start, unlike an Ogg track, which goes on from its block.
    const std::vector<int16_t> pcm = Ramp(400000);
    Put("w.wav", WavImage(pcm));
    ASSERT_EQ(StreamOpen(2, "w.wav", 1, 0, 0, 0), 0);
    ASSERT_EQ(StreamPlay(2, 1, 0, 0), 0);
    MixBlocks(3);
    ASSERT_EQ(StreamPause(2), 0);
    ASSERT_EQ(StreamResume(2), 0);
    const std::vector<int32_t> out = MixBlocks(3);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], pcm[i]) << "sample " << i;
}

TEST_F(ChannelTest, ResumeTouchesOnlyPausedChannels) {
    Put("w.wav", WavImage(Ramp(100000)));
    ASSERT_EQ(StreamOpen(4, "w.wav", 1, 0, 0, 0), 0);
    ASSERT_EQ(StreamPlay(4, 1, 0, 0), 0);
    // The pointer is kept to show that resuming a channel that is already playing does not replace
    // its stream; its played count must also stay at two blocks.
    CStreamingBuffer* c = StreamGetChannel(4);
    MixBlocks(2);
    ASSERT_EQ(StreamResume(4), 0);
    EXPECT_EQ(StreamGetChannel(4), c); // not reopened
    EXPECT_EQ(StreamGetChannel(4)->GetPlayed(), 2 * kBlockBytes);
    EXPECT_EQ(StreamPause(6), 0); // empty
}

TEST_F(ChannelTest, NonLoopingOggPausedInItsLastBlockIsStoppedForGood) {
    Put("short.ogg", OggImage(Tone(300000)));
    ASSERT_EQ(StreamOpen(1, "short.ogg", 0, 0, 0, 0), 0);
    ASSERT_EQ(StreamPlay(1, 0, 0, 0), 0);
    // 300000 samples are 21.8 blocks: block 21 is the last.
    MixBlocks(21);
    Mix(100);
    ASSERT_EQ(StreamPause(1), 0);
    // Less than a block is left and the track does not loop, so the pause turns into a stop. State
    // 0 then makes the resume pass the channel over.
    EXPECT_EQ(StreamGetState(1), 0);
    ASSERT_EQ(StreamResume(1), 0);
    EXPECT_EQ(StreamGetState(1), 0);
    EXPECT_FALSE(BufferPlaying(1));
}

TEST_F(ChannelTest, ResumeOfAFileThatIsGoneLeavesTheChannelEmpty) {
    Put("gone.ogg", OggImage(Tone(200000)));
    ASSERT_EQ(StreamOpen(0, "gone.ogg", 1, 0, 0, 0), 0);
    ASSERT_EQ(StreamPlay(0, 1, 0, 0), 0);
    MixBlocks(2);
    ASSERT_EQ(StreamPause(0), 0);
    // Resuming opens the file again by its remembered name. When that fails, the call still
    // returns 0 and the channel is left empty, not paused.
    ASSERT_EQ(std::remove(dir.File("gone.ogg").c_str()), 0);
    ASSERT_EQ(StreamResume(0), 0);
    EXPECT_EQ(StreamGetChannel(0), nullptr);
    EXPECT_EQ(StreamGetState(0), 0);
    EXPECT_EQ(StreamIsPlaying(0), 0);
}

TEST_F(ChannelTest, LongFileNamesAreKeptWhole) {
    const std::string name = "Data/Root/voice/" + std::string(200, 'n') + ".ogg";
    Put(name, OggImage(Tone(200000)));
    // The path has 220 characters. The pause and resume below open the file from the stored name,
    // so a shortened copy would lose the channel.
    const std::string path = "Data\\Root\\voice\\" + std::string(200, 'n') + ".ogg";
    ASSERT_EQ(StreamOpen(5, path.c_str(), 1, 0, 0, 0), 0);
    EXPECT_EQ(StreamGetChannel(5)->m_fileName, path);
    ASSERT_EQ(StreamPlay(5, 1, 0, 0), 0);
    MixBlocks(1);
    ASSERT_EQ(StreamPause(5), 0);
    ASSERT_EQ(StreamResume(5), 0);
    ASSERT_NE(StreamGetChannel(5), nullptr);
    EXPECT_EQ(StreamGetState(5), 1);
}

// Stands at namespace scope so that the lambda handed to SSoundSetQuitFlag can read it without a
// capture.
bool g_quit = false;

TEST_F(ChannelTest, QuitFlagRefusesStopPauseResumeAndRefills) {
    Put("w.wav", WavImage(Ramp(400000)));
    ASSERT_EQ(StreamOpen(0, "w.wav", 1, 0, 0, 0), 0);
    ASSERT_EQ(StreamPlay(0, 1, 0, 0), 0);
    g_quit = true;
    SSoundSetQuitFlag([] { return g_quit; });
    EXPECT_EQ(StreamStop(0), -1);
    EXPECT_EQ(StreamPause(8), -1);
    EXPECT_EQ(StreamResume(8), -1);
    Mix(kBlockFrames);
    // The notification is taken and counted although the quit flag keeps the block from being
    // refilled, so the write offset stays at 0.
    EXPECT_EQ(StreamPumpNotifications(), 1);
    EXPECT_EQ(StreamGetChannel(0)->GetNextWrite(), 0u); // no refill ran
    // Stopping works again as soon as the flag is down. Being a global, it would otherwise stay
    // set after this test.
    g_quit = false;
    EXPECT_EQ(StreamStop(0), 0);
}

TEST_F(ChannelTest, MissingDecoderLibraryLeavesMusicOffAndTheGameRunning) {
    SoundShutdown();
    EXPECT_TRUE(SoundIsDisabled());
    OggVorbis_SetLibraryName("libvorbisfile-missing.so.3");
    EXPECT_EQ(SoundInit(), E_FAIL);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "DirectSound: Error initializing DirectSound.");
    EXPECT_TRUE(SoundIsDisabled());
    // The file is a valid track, so the missing channel below is due to the disabled layer. In
    // that state open and play return 0, as if they had worked, whereas stop, pause and resume
    // return -1.
    Put("t.ogg", OggImage(Tone(50000)));
    EXPECT_EQ(StreamOpen(0, "t.ogg", 1, 0, 0, 0), 0);
    EXPECT_EQ(StreamPlay(0, 1, 0, 0), 0);
    EXPECT_EQ(StreamGetChannel(0), nullptr);
    EXPECT_EQ(StreamIsPlaying(0), 0);
    EXPECT_EQ(StreamSetVolume(0, 0), 0);
    EXPECT_EQ(StreamStop(8), -1);
    EXPECT_EQ(StreamPause(8), -1);
    EXPECT_EQ(StreamResume(8), -1);
    ASSERT_NE(StreamGetDevice(), nullptr);
    EXPECT_EQ(StreamGetDevice()->GetBufferCount(), 0u);
}

TEST_F(ChannelTest, FailedDeviceStartShowsTheBox) {
    SoundShutdown();
    SoundSetDeviceFactory([](plat::SoundDevice**) { return plat::DSERR_GENERIC; });
    EXPECT_EQ(SoundInit(), E_FAIL);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "DirectSound: Error initializing DirectSound.");
    EXPECT_EQ(StreamOpen(0, "x.ogg", 1, 0, 0, 0), 0);
    SoundShutdown();
    // Without a main window the cooperative level cannot be set.
    Boxes().clear();
    SoundSetDeviceFactory(DetachedFactory);
    SoundSetMainWindow(nullptr);
    EXPECT_EQ(SoundInit(), E_FAIL);
    EXPECT_EQ(Boxes().size(), 1u);
}

// A decoder whose streams are all corrupt: the channel plays its silence, stops by itself
// and every later call returns.
TEST_F(ChannelTest, CorruptStreamStopsItsChannelWithoutHanging) {
    // The wrapper ends this test if an assertion inside the restart fails, instead of going on
    // with a layer that did not start.
    ASSERT_NO_FATAL_FAILURE(RestartWithCorruptDecoder());
    ASSERT_EQ(StreamOpen(3, "broken.ogg", 1, 0, 0, 0), 0);
    ASSERT_EQ(StreamPlay(3, 1, 0, 0), 0);
    // 24 blocks are one and a half turns of the 16-block ring, so playback goes well beyond what
    // was filled at the start, and the stream has to end by itself.
    const std::vector<int32_t> out = MixBlocks(24);
    for (int32_t v : out)
        ASSERT_EQ(v, 0);
    EXPECT_TRUE(CStreamingBufferProbe(*StreamGetChannel(3)).AtEnd());
    EXPECT_EQ(StreamIsPlaying(3), 0);
    EXPECT_EQ(StreamPause(3), 0);
    EXPECT_EQ(StreamStop(3), 0);
    EXPECT_EQ(StreamHandshakeTimeouts(), 0u);
}

// With the notification thread: it refills the ring as blocks play, and stops and pauses
// complete their handshake with it.
class ThreadedChannelTest : public ChannelFixture {
protected:
    // Makes the shared fixture run with the notification thread.
    bool Threaded() const override { return true; }
    // Waits, within a bound, for the thread to have refilled count blocks of channel c;
    // the offset is read under the lock the thread refills under.
    bool WaitRefills(int32_t c, uint32_t count) {
        // Polls up to 3000 times with a 1 ms sleep, then gives up with false. The offset wraps
        // with the ring, so for block 16 and later the caller must pass the block number modulo
        // 16.
        for (int i = 0; i < 3000; ++i) {
            if (StreamGetNextWrite(c) == count * kBlockBytes) return true;
            plat::Sleep(1);
        }
        return false;
    }
};

TEST_F(ThreadedChannelTest, ThreadRefillsAndHandshakesComplete) {
    Put("t.ogg", OggImage(Tone(300000, 440.0)));
    const std::vector<int16_t> ref = Decode("t.ogg");
    for (int32_t c : {0, 1, 5}) {
        ASSERT_EQ(StreamOpen(c, "t.ogg", 1, 0, 0, 0), 0);
        // The three channels play the same track, but two of them at -10000, which is silence, so
        // the mix must equal the decoded track alone.
        ASSERT_EQ(StreamPlay(c, 1, c == 0 ? 0 : -10000, 0), 0);
    }
    std::vector<int32_t> out;
    for (uint32_t b = 1; b <= 20; ++b) {
        std::vector<int32_t> v = Mix(kBlockFrames);
        out.insert(out.end(), v.begin(), v.end());
        // The next block is mixed only after the thread has refilled this one; otherwise the loop,
        // which runs faster than real time, could overtake the thread and play old data.
        ASSERT_TRUE(WaitRefills(0, b % 16)) << "block " << b;
    }
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], ref[i % ref.size()]) << "sample " << i;
    ASSERT_EQ(StreamPause(1), 0);
    EXPECT_EQ(StreamStop(8), 0);
    // One handshake comes from the pause and three from the stop, which also covers the paused
    // channel.
    EXPECT_EQ(StreamHandshakeCount(), 4u);
    EXPECT_EQ(StreamHandshakeTimeouts(), 0u);
    ASSERT_EQ(StreamResume(8), 0); // channel 1 was stopped after its pause: nothing to do
    EXPECT_EQ(StreamGetState(1), 0);
}

TEST_F(ThreadedChannelTest, CorruptStreamOnTheThreadDoesNotBlockTheMainThread) {
    ASSERT_NO_FATAL_FAILURE(RestartWithCorruptDecoder());
    ASSERT_EQ(StreamOpen(2, "broken.ogg", 0, 0, 0, 0), 0);
    ASSERT_EQ(StreamPlay(2, 0, 0, 0), 0);
    // The write offset must keep moving even though nothing can be decoded, which shows that the
    // thread is not stuck in the decoder. The stop afterwards needs the thread to answer.
    for (uint32_t b = 1; b <= 4; ++b) {
        Mix(kBlockFrames);
        ASSERT_TRUE(WaitRefills(2, b)) << "block " << b;
    }
    EXPECT_EQ(StreamStop(2), 0);
    EXPECT_EQ(StreamHandshakeCount(), 1u);
    EXPECT_EQ(StreamHandshakeTimeouts(), 0u);
}

} // namespace

namespace {

// The layer as the program starts it: the system output mixes in real time and the thread
// refills; the stop completes its handshake.
TEST_F(ThreadedChannelTest, SystemOutputStreamsAndStops) {
    SoundShutdown();
    // With no factory set, the layer creates its own device on the system output, and the check
    // below makes sure that it is not a detached one.
    SoundSetDeviceFactory(nullptr);
    ASSERT_EQ(SoundInit(), S_OK);
    ASSERT_FALSE(StreamGetDevice()->IsDetached());
    EXPECT_EQ(StreamGetDevice()->GetPrimaryFormat().nSamplesPerSec, 22050u);
    Put("t.ogg", OggImage(Tone(100000)));
    ASSERT_EQ(StreamOpen(0, "t.ogg", 1, 0, 0, 0), 0);
    ASSERT_EQ(StreamPlay(0, 1, -10000, 0), 0);
    // Nothing here pulls the mix. A block of 13781 frames lasts about 0.6 seconds at 22050 frames
    // a second, well inside the polling limit.
    EXPECT_TRUE(WaitRefills(0, 1));
    EXPECT_EQ(StreamStop(0), 0);
    EXPECT_EQ(StreamHandshakeCount(), 1u);
    EXPECT_EQ(StreamHandshakeTimeouts(), 0u);
}

} // namespace
