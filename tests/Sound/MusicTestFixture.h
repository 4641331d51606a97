#pragma once
// Music tests: a temporary working folder, fixtures of Ogg Vorbis and WAV streams, and the
// channel layer started on a detached 44100 Hz device, so that the play cursor moves only
// when a test mixes and one mixed frame is one frame of a 44100 Hz stream.
#include "Platform/App/PlatWindow.h"
#include "Platform/Sound/PlatWave.h"
#include "Sound/BgmChannel.h"
#include "Sound/CWaveReader.h"
#include "Sound/OggVorbis.h"
#include "Sound/dsutil.h"
#include "tests/Host/TempDir.h"
#include "tests/Vrek/Kernel/DamagedFileNoteProbe.h"
#include "tools/datakit/lib/StandInMusic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace musictest {

inline constexpr uint32_t kRate = 44100;
inline constexpr uint32_t kBlockBytes = 55124; // 44100 Hz stereo 16-bit
inline constexpr uint32_t kBlockFrames = kBlockBytes / 4;
inline constexpr uint32_t kRingBytes = 16 * kBlockBytes;

// Stereo frames whose left sample is a counter (i mod 30000 + 1, never 0, so silence shows)
// and whose right sample is its negation.
inline std::vector<int16_t> Ramp(size_t frames) {
    std::vector<int16_t> v(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        v[2 * i] = static_cast<int16_t>(i % 30000 + 1);
        v[2 * i + 1] = static_cast<int16_t>(-v[2 * i]);
    }
    return v;
}

inline std::string WavImage(const std::vector<int16_t>& stereo) {
    std::vector<uint8_t> image =
        plat::BuildWaveImage(plat::PcmFormat(2, kRate, 16), stereo.data(), stereo.size() * 2);
    return std::string(image.begin(), image.end());
}

inline std::string OggImage(const std::vector<int16_t>& stereo, int serial = 1) {
    std::vector<uint8_t> ogg;
    EXPECT_TRUE(datakit::EncodeOggVorbis(stereo.data(), stereo.size() / 2, 2, kRate, serial, &ogg));
    return std::string(ogg.begin(), ogg.end());
}

// A tone of frames at 44100 Hz stereo, for Ogg fixtures.
inline std::vector<int16_t> Tone(size_t frames, double hz = 440.0) {
    std::vector<int16_t> v(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        double s = std::sin(2 * 3.14159265358979 * hz * double(i) / kRate) * 12000.0;
        v[2 * i] = v[2 * i + 1] = static_cast<int16_t>(std::lrint(s));
    }
    return v;
}

// The whole decoded stream of an Ogg file, by the decoder the readers use.
inline std::vector<int16_t> Decode(const char* path) {
    std::vector<int16_t> out;
    OggStream s;
    if (FAILED(s.Open(path))) return out;
    std::vector<uint8_t> buf(65536);
    uint32_t n = 0;
    while (SUCCEEDED(s.Read(buf.data(), uint32_t(buf.size()), &n)) && n > 0)
        out.insert(out.end(), reinterpret_cast<int16_t*>(buf.data()),
                   reinterpret_cast<int16_t*>(buf.data() + n));
    return out;
}

// The device of the layer under test; the factory hands it to the manager.
inline plat::SoundDevice*& TestDevice() {
    static plat::SoundDevice* device = nullptr;
    return device;
}

inline plat::DsResult DetachedFactory(plat::SoundDevice** out) {
    plat::DsResult r = plat::CreateDetachedSoundDevice(kRate, out);
    TestDevice() = r == plat::DS_OK ? *out : nullptr;
    return r;
}

inline std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
}

// A working folder with the decoder bound, for reader tests. Its files are new, so none of
// them was named damaged before.
class MusicFilesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cwd.Ok());
        DamagedFileNoteProbe::Reset();
        ASSERT_EQ(OggVorbis_Init(), S_OK);
    }
    void TearDown() override { OggVorbis_Free(); }
    void Put(const std::string& rel, const std::string& bytes) {
        ASSERT_TRUE(dir.WriteFile(rel, bytes));
    }

    testhost::TempDir dir{"vrek-music"};
    testhost::ScopedCwd cwd{dir.Path()};
};

// The channel layer started on the detached device. Threadless unless a test asks for the
// notification thread: the test then runs the refills itself after each block it mixes.
class ChannelFixture : public MusicFilesFixture {
protected:
    void SetUp() override {
        MusicFilesFixture::SetUp();
        Boxes().clear();
        plat::SetMessageBoxHook([](const char* text, const char* caption, uint32_t) {
            Boxes().push_back(std::string(caption) + ": " + text);
            return plat::IDOK;
        });
        SoundSetDeviceFactory(DetachedFactory);
        SoundSetMainWindow(&m_window);
        SoundSetThreadless(!Threaded());
        ASSERT_EQ(SoundInit(), S_OK);
        ASSERT_NE(StreamGetDevice(), nullptr);
    }
    void TearDown() override {
        SoundShutdown();
        SoundSetThreadless(false);
        SoundSetMainWindow(nullptr);
        SoundSetDeviceFactory(nullptr);
        SSoundSetQuitFlag(nullptr);
        OggVorbis_SetLibraryName(nullptr);
        plat::SetMessageBoxHook(nullptr);
        MusicFilesFixture::TearDown();
    }
    virtual bool Threaded() const { return false; }
    // The layer again, on the decoder whose every stream is corrupt, and such a stream in
    // "broken.ogg".
    void RestartWithCorruptDecoder() {
        SoundShutdown();
        OggVorbis_Free();
        OggVorbis_SetLibraryName(VREK_FAKE_VORBISFILE);
        ASSERT_EQ(SoundInit(), S_OK);
        Put("broken.ogg", "bytes");
    }

    // Mixes frames and returns the interleaved output scaled back to 16-bit values.
    std::vector<int32_t> Mix(uint32_t frames) {
        std::vector<float> out(frames * 2);
        StreamGetDevice()->MixInto(out.data(), frames);
        std::vector<int32_t> v(out.size());
        for (size_t i = 0; i < out.size(); ++i)
            v[i] = static_cast<int32_t>(std::lrint(out[i] * 32768.0f));
        return v;
    }
    // Mixes blocks one at a time, refilling after each as the thread would.
    std::vector<int32_t> MixBlocks(uint32_t blocks) {
        std::vector<int32_t> all;
        for (uint32_t b = 0; b < blocks; ++b) {
            std::vector<int32_t> v = Mix(kBlockFrames);
            all.insert(all.end(), v.begin(), v.end());
            StreamPumpNotifications();
        }
        return all;
    }

private:
    int m_window = 0; // stands for the main window; boxes go to the hook
};

} // namespace musictest
