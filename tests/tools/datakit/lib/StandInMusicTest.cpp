#include "tools/datakit/lib/StandInMusic.h"

#include "Sound/BgmMan.h"
#include "Sound/CWaveReader.h"
#include "Sound/OggVorbis.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The first second of a file's decoded samples, checked for the format the music
// channels' block constants assume.
std::vector<uint8_t> Opening(const std::string& path, uint32_t* size) {
    CWaveReader r;
    EXPECT_EQ(r.Open(path.c_str(), nullptr, WAVEFILE_READ), S_OK) << path;
    const plat::WAVEFORMATEX* f = r.GetFormat();
    // The caller's size stays 0 here, so its length check fails as well.
    if (!f) return {};
    EXPECT_EQ(f->nChannels, 2) << path;
    EXPECT_EQ(f->nSamplesPerSec, 44100u) << path;
    *size = r.GetSize();
    // One second of 16-bit stereo is 44100 frames of 4 bytes, 176400 in all.
    std::vector<uint8_t> v(44100 * 4);
    uint32_t n = 0;
    EXPECT_EQ(r.Read(v.data(), uint32_t(v.size()), &n), S_OK);
    // A short read must not leave zero padding that would pass as decoded sound.
    v.resize(n);
    return v;
}

TEST(StandInMusic, EveryTrackAndVoiceDecodesAndDiffers) {
    testhost::TempDir dir("vrek-music-kit");
    // The voice paths below are relative, so they resolve only from the folder holding Data.
    testhost::ScopedCwd cwd(dir.Path());
    ASSERT_TRUE(datakit::WriteStandInMusic(dir.File("Data/Root"), {"n_test01"}));
    ASSERT_EQ(OggVorbis_Init(), S_OK);
    std::set<std::vector<uint8_t>> openings;
    for (int32_t id = 0; id < kBgmTracks; ++id) {
        uint32_t size = 0;
        std::vector<uint8_t> v = Opening(BgmTrackFile(id), &size); // the controller's names
        EXPECT_EQ(size, 6u * 44100 * 4) << id;
        EXPECT_EQ(v.size(), 44100u * 4) << id;
        openings.insert(v);
    }
    std::vector<std::string> voices(std::begin(datakit::kStandInVoiceNames),
                                    std::end(datakit::kStandInVoiceNames));
    voices.push_back("n_test01");
    for (const std::string& name : voices) {
        uint32_t size = 0;
        openings.insert(Opening("Data\\Root\\voice\\" + name + ".ogg", &size));
        EXPECT_EQ(size, 2u * 44100 * 4) << name;
    }
    // The set drops duplicates, so two equal openings would make it smaller than the number of
    // files.
    EXPECT_EQ(openings.size(), size_t(kBgmTracks) + voices.size());
    OggVorbis_Free();
}

// The pieces end in silence, so that a loop from the first sample does not click.
TEST(StandInMusic, PiecesEndInSilence) {
    for (int id : {0, 4, 17, 31}) {
        std::vector<int16_t> pcm = datakit::StandInMusicPcm(id, 6.0);
        ASSERT_EQ(pcm.size(), 6u * 44100 * 2);
        // The last 4410 frames, a tenth of a second: indices 520380 to 529199 across both
        // channels.
        for (size_t i = pcm.size() - 2 * 4410; i < pcm.size(); ++i)
            ASSERT_EQ(pcm[i], 0) << id << " at " << i;
    }
}

} // namespace
