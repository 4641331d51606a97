#include "Sound/OggVorbis.h"

#include "Platform/PlatDebug.h"
#include "tests/Sound/MusicTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using musictest::MusicFilesFixture;
using musictest::OggImage;
using musictest::Tone;

namespace {

TEST(OggVorbisBinding, MissingLibraryOrEntryPointFails) {
    OggVorbis_Free();
    OggVorbis_SetLibraryName("libvorbisfile-not-there.so.3");
    EXPECT_EQ(OggVorbis_Init(), E_FAIL);
    EXPECT_FALSE(OggVorbis_IsLoaded());
    // A library that exists but lacks the decoder's entry points.
    OggVorbis_SetLibraryName("libm.so.6");
    EXPECT_EQ(OggVorbis_Init(), E_FAIL);
    EXPECT_FALSE(OggVorbis_IsLoaded());
    OggVorbis_SetLibraryName(nullptr);
    EXPECT_EQ(OggVorbis_Init(), S_OK);
    EXPECT_EQ(OggVorbis_Init(), S_OK); // bound once
    EXPECT_TRUE(OggVorbis_IsLoaded());
    OggVorbis_Free();
    EXPECT_FALSE(OggVorbis_IsLoaded());
}

TEST(OggVorbisBinding, StreamWithoutLibraryDoesNotOpen) {
    OggVorbis_Free();
    OggStream s;
    EXPECT_EQ(s.Open("anything.ogg"), E_INVALIDARG);
    EXPECT_FALSE(s.IsOpen());
}

using OggStreamTest = MusicFilesFixture;

TEST_F(OggStreamTest, DecodesLengthSeeksAndEnds) {
    Put("tone.ogg", OggImage(Tone(50000)));
    OggStream s;
    ASSERT_EQ(s.Open("tone.ogg"), S_OK);
    EXPECT_EQ(s.Channels(), 2);
    EXPECT_EQ(s.Rate(), 44100);
    EXPECT_EQ(s.PcmTotal(), 50000);
    std::vector<uint8_t> all(50000 * 4 + 100);
    uint32_t n = 0;
    ASSERT_EQ(s.Read(all.data(), uint32_t(all.size()), &n), S_OK);
    EXPECT_EQ(n, 50000u * 4); // short: the stream ended
    EXPECT_EQ(s.PcmTell(), 50000);
    ASSERT_EQ(s.Read(all.data(), 4096, &n), S_OK);
    EXPECT_EQ(n, 0u);
    // A seek makes the next read start at that sample, bit for bit.
    ASSERT_EQ(s.PcmSeek(12345), 0);
    EXPECT_EQ(s.PcmTell(), 12345);
    std::vector<uint8_t> part(4000);
    ASSERT_EQ(s.Read(part.data(), uint32_t(part.size()), &n), S_OK);
    ASSERT_EQ(n, 4000u);
    EXPECT_EQ(0, std::memcmp(part.data(), all.data() + 12345 * 4, 4000));
    EXPECT_NE(s.PcmSeek(60000), 0); // past the end
}

TEST_F(OggStreamTest, RefusesFilesThatAreNoStream) {
    std::string good = OggImage(Tone(20000));
    Put("empty.ogg", "");
    Put("text.ogg", "this is not an Ogg Vorbis stream at all");
    Put("cut.ogg", good.substr(0, 60)); // inside the first header page
    for (const char* name : {"missing.ogg", "empty.ogg", "text.ogg", "cut.ogg"}) {
        OggStream s;
        EXPECT_EQ(s.Open(name), E_INVALIDARG) << name;
        EXPECT_FALSE(s.IsOpen()) << name;
    }
}

TEST_F(OggStreamTest, CorruptBodyEndsTheReadInsteadOfSpinning) {
    std::string ogg = OggImage(Tone(100000), 7);
    // Garbage in the middle of the stream: the decoder reports a hole, resynchronises, and
    // every read comes back.
    for (size_t i = ogg.size() / 2; i < ogg.size() / 2 + 300; ++i)
        ogg[i] = static_cast<char>(i * 131 + 7);
    Put("bad.ogg", ogg);
    OggStream s;
    ASSERT_EQ(s.Open("bad.ogg"), S_OK);
    std::vector<uint8_t> buf(16384);
    uint64_t total = 0;
    uint32_t n = 0;
    int reads = 0;
    do {
        ASSERT_EQ(s.Read(buf.data(), uint32_t(buf.size()), &n), S_OK);
        total += n;
    } while (n > 0 && ++reads < 1000);
    EXPECT_LT(reads, 1000);
    EXPECT_LE(total, uint64_t(s.PcmTotal()) * 4);
}

// A stream that is cut, holed or no stream at all plays as far as the decoder takes it,
// as before, and is named once, with what was found, on the debugger output (stderr),
// however often it is opened and read; a whole file and a missing one say nothing there.
TEST_F(OggStreamTest, ACutOrDamagedStreamIsNamedOnceWithWhatWasFound) {
    const std::string good = OggImage(musictest::Ramp(200000), 3);
    std::string holed = good;
    for (size_t i = good.size() / 2; i < good.size() / 2 + 3000; ++i)
        holed[i] = 0;
    Put("named-whole.ogg", good);
    Put("named-cut.ogg", good.substr(0, good.size() / 2));
    Put("named-holed.ogg", holed);
    Put("named-empty.ogg", "");
    struct Case {
        const char* file;
        const char* named; // the line's end, or null for none
        bool opens;
    } cases[] = {
        {"named-whole.ogg", nullptr, true},
        {"named-missing.ogg", nullptr, false},
        {"named-cut.ogg", ": it ends inside an Ogg page: the file is cut and plays to the cut\n",
         true},
        {"named-holed.ogg", ": the rest is not played\n", true},
        {"named-empty.ogg", ": no Ogg Vorbis stream the decoder accepts (-132): it is silence\n",
         false},
    };
    static std::string out;
    const plat::DebugSink previous = plat::SetDebugSink([](const char* t) { out += t; });
    for (const Case& c : cases) {
        out.clear();
        size_t decoded = 0;
        for (int pass = 0; pass < 2; ++pass) {
            OggStream s;
            EXPECT_EQ(s.Open(c.file) == S_OK, c.opens) << c.file;
            decoded = musictest::Decode(c.file).size() / 2;
        }
        if (!c.named) {
            EXPECT_EQ(out, "") << c.file;
            continue;
        }
        const std::string line = "damaged data, played on : " + std::string(c.file) + ": ";
        ASSERT_EQ(out.rfind(line, 0), 0u) << c.file << ": " << out;
        EXPECT_EQ(out.find(line, 1), std::string::npos) << out;
        EXPECT_EQ(out.size() - out.find('\n'), 1u) << out;
        EXPECT_EQ(out.substr(out.size() - std::strlen(c.named)), c.named) << out;
        if (c.opens) {
            EXPECT_LT(decoded, 200000u) << c.file; // played as far as it goes
        }
    }
    plat::SetDebugSink(previous);
    EXPECT_EQ(musictest::Decode("named-whole.ogg").size() / 2, 200000u);
}

} // namespace

namespace {

// A decoder whose every read is an error: the reader gives up after a bounded number of
// them and reports the end of the stream.
TEST_F(OggStreamTest, EndlessDecoderErrorsCountAsTheEnd) {
    OggVorbis_Free();
    OggVorbis_SetLibraryName(VREK_FAKE_VORBISFILE);
    ASSERT_EQ(OggVorbis_Init(), S_OK);
    Put("broken.ogg", "any bytes");
    {
        OggStream s;
        ASSERT_EQ(s.Open("broken.ogg"), S_OK);
        EXPECT_EQ(s.PcmTotal(), 200000);
        std::vector<uint8_t> buf(8192);
        uint32_t n = 1;
        ASSERT_EQ(s.Read(buf.data(), uint32_t(buf.size()), &n), S_OK);
        EXPECT_EQ(n, 0u);
    }
    OggVorbis_Free();
    OggVorbis_SetLibraryName(nullptr);
}

} // namespace
