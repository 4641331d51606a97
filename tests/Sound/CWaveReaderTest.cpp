/*
 * Checks the wave reader on each source it accepts: Ogg files, RIFF wave files and a block of
 * memory, plus a file it writes itself. The tests build small images, open them, and compare
 * sizes, formats and bytes with the samples that went in. A reader has to be opened before Read or
 * ResetFile will work, and running out of data counts as success with zero bytes. Rewinding
 * differs by source: an Ogg file goes to the sample asked for, while a wave file and a memory
 * block return to their start.
 */
#include "Sound/CWaveReader.h"

#include "Vrek/Kernel/SDebug.h"
#include "tests/Sound/CWaveReaderProbe.h"
#include "tests/Sound/MusicTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using musictest::MusicFilesFixture;
using musictest::OggImage;
using musictest::Ramp;
using musictest::Tone;
using musictest::WavImage;

namespace {

// Only the end of the name counts, in any case and with its dot: "voice.ogg.wav" is not Ogg, and
// neither is "music.ogg " with its trailing space. A null name is answered with false.
TEST(WaveReaderName, ExtensionPicksTheDecoder) {
    struct Case {
        const char* name;
        bool ogg;
    } cases[] = {
        {"Title.OGG", true},      {"a\\b\\start.ogg", true},
        {"x.Ogg", true},          {".ogg", true},
        {"voice.ogg.wav", false}, {"ogg", false},
        {"a.oga", false},         {"", false},
        {"music.ogg ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasOggExtension(c.name), c.ogg) << c.name;
    EXPECT_FALSE(HasOggExtension(nullptr));
}

using WaveReaderTest = MusicFilesFixture;

TEST_F(WaveReaderTest, OggSizeFormatRewindAndEnd) {
    Put("Bgm/Title.OGG", OggImage(Tone(30000)));
    CWaveReader r;
    ASSERT_EQ(r.Open("Bgm\\title.ogg", nullptr, WAVEFILE_READ), S_OK); // case and '\' settled
    EXPECT_TRUE(CWaveReaderProbe(r).IsOgg());
    // Decoded bytes, not the size of the file: 30000 samples of 2 channels at 2 bytes each make
    // 120000.
    EXPECT_EQ(r.GetSize(), 30000u * 2 * 2);
    const plat::WAVEFORMATEX* f = r.GetFormat();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->wFormatTag, 1);
    EXPECT_EQ(f->nChannels, 2);
    EXPECT_EQ(f->nSamplesPerSec, 44100u);
    EXPECT_EQ(f->nBlockAlign, 4);
    EXPECT_EQ(f->nAvgBytesPerSec, 44100u * 4);
    EXPECT_EQ(f->wBitsPerSample, 16);
    EXPECT_EQ(f->cbSize, 0);

    std::vector<uint8_t> first(8000), again(8000), big(200000);
    // The 99 makes sure that the 0 expected below was really written by Read.
    uint32_t n = 0, pos = 99;
    ASSERT_EQ(r.Read(first.data(), 8000, &n, &pos), S_OK);
    EXPECT_EQ(n, 8000u);
    EXPECT_EQ(pos, 0u);
    // Asks for more than is left. One call must gather all of the remaining 112000 bytes, however
    // the decoder splits them, and report the short count.
    ASSERT_EQ(r.Read(big.data(), uint32_t(big.size()), &n, &pos), S_OK);
    EXPECT_EQ(pos, 2000u); // the position before that read, in samples
    EXPECT_EQ(n, 30000u * 4 - 8000);
    // At the end Read still returns S_OK; callers have to look at the count, not the result, to
    // notice it.
    ASSERT_EQ(r.Read(big.data(), 100, &n, &pos), S_OK);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(pos, 30000u);
    ASSERT_EQ(r.ResetFile(0), S_OK);
    ASSERT_EQ(r.Read(again.data(), 8000, &n), S_OK);
    EXPECT_EQ(first, again);
    // The position is in samples of 4 bytes, so sample 1000 matches byte 4000 of the first read.
    ASSERT_EQ(r.ResetFile(1000), S_OK);
    ASSERT_EQ(r.Read(again.data(), 4000, &n, &pos), S_OK);
    EXPECT_EQ(pos, 1000u);
    EXPECT_EQ(0, std::memcmp(again.data(), first.data() + 4000, 4000));
    EXPECT_EQ(r.Read(nullptr, 10, &n), E_INVALIDARG);
}

TEST_F(WaveReaderTest, OggOfAMillionSamplesReportsItsBytes) {
    // The vector holds one value per channel, so two million values make a million samples and
    // 4000000 bytes.
    Put("long.ogg", OggImage(std::vector<int16_t>(1000000 * 2, 0)));
    CWaveReader r;
    ASSERT_EQ(r.Open("long.ogg", nullptr, WAVEFILE_READ), S_OK);
    EXPECT_EQ(r.GetSize(), 4000000u);
}

TEST_F(WaveReaderTest, OpenFailures) {
    Put("bad.ogg", "garbage");
    Put("bad.wav", "RIFF....WAVEjunk");
    // The explicit length of 12 keeps the zero bytes, which would otherwise end the string after
    // the 4.
    Put("rifx.wav", std::string("RIFX\x04\0\0\0WAVE", 12));
    CWaveReader r;
    // Each failure is a line of the game's log that names the file: music or a voice that
    // stays silent says why.
    static std::string log;
    // The sink stays in place until it is cleared, so it is removed after the loop; otherwise
    // later output would go on filling the log.
    SetDebugPrintfSink([](const char* t) { log += t; });
    const struct {
        const char* name;
        HRESULT result;
    } cases[] = {
        {"missing.ogg", E_INVALIDARG}, {"bad.ogg", E_INVALIDARG}, {"missing.wav", E_FAIL},
        {"bad.wav", E_FAIL},           {"rifx.wav", E_FAIL},
    };
    // The same reader is used throughout, so a failed Open must leave it fit for another try. The
    // result depends on the extension: Ogg failures give E_INVALIDARG, wave failures E_FAIL.
    for (const auto& c : cases) {
        log.clear();
        EXPECT_EQ(r.Open(c.name, nullptr, WAVEFILE_READ), c.result) << c.name;
        EXPECT_NE(log.find("Sound\\dsutil("), std::string::npos) << c.name << ": " << log;
        EXPECT_NE(log.find(c.name), std::string::npos) << c.name << ": " << log;
    }
    SetDebugPrintfSink(nullptr);
    EXPECT_EQ(r.Open(nullptr, nullptr, WAVEFILE_READ), E_INVALIDARG);
    uint32_t n = 0;
    uint8_t b[4];
    // After nothing but failed opens the reader still counts as not initialized, rather than
    // reading from a half-opened file.
    EXPECT_EQ(r.Read(b, 4, &n), CO_E_NOTINITIALIZED);
    EXPECT_EQ(r.ResetFile(0), CO_E_NOTINITIALIZED);
}

TEST_F(WaveReaderTest, WavReadsTheDataChunkAndRewindsWhateverThePosition) {
    std::vector<int16_t> pcm = Ramp(1000);
    Put("a.wav", WavImage(pcm));
    CWaveReader r;
    ASSERT_EQ(r.Open("a.wav", nullptr, WAVEFILE_READ), S_OK);
    EXPECT_FALSE(CWaveReaderProbe(r).IsOgg());
    EXPECT_EQ(r.GetSize(), 4000u);
    // Room for 6000 bytes against 4000 of data, so the read has to stop at the end of the data
    // chunk.
    std::vector<int16_t> got(3000);
    uint32_t n = 0;
    ASSERT_EQ(r.Read(reinterpret_cast<uint8_t*>(got.data()), 6000, &n), S_OK);
    EXPECT_EQ(n, 4000u);
    EXPECT_EQ(0, std::memcmp(got.data(), pcm.data(), 4000));
    ASSERT_EQ(r.Read(reinterpret_cast<uint8_t*>(got.data()), 6000, &n), S_OK);
    EXPECT_EQ(n, 0u);
    // The 777 is ignored for a wave file: the next read starts again at the first sample.
    ASSERT_EQ(r.ResetFile(777), S_OK);
    ASSERT_EQ(r.Read(reinterpret_cast<uint8_t*>(got.data()), 100, &n), S_OK);
    EXPECT_EQ(n, 100u);
    EXPECT_EQ(0, std::memcmp(got.data(), pcm.data(), 100));
}

TEST_F(WaveReaderTest, FormatOtherThanPcmKeepsItsExtraBytes) {
    // fmt of 20 bytes: tag 2, 1 channel, 8000 Hz, 4 bits, extra size 2, extra 0xF4 0x01.
    const uint8_t fmt[] = {2, 0, 1, 0, 0x40, 0x1F, 0, 0, 0, 0x10, 0, 0, 0, 1, 4, 0, 2, 0, 0xF4, 1};
    std::string image = "RIFF";
    // Appends the lowest byte first, the order RIFF uses, whatever the machine's own order.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            image.push_back(char(v >> (8 * i)));
    };
    // The RIFF size counts what follows it: "WAVE" 4, the fmt header 8 and its 20 bytes, the data
    // header 8 and its 4 bytes, 44 in all.
    put32(4 + 8 + sizeof fmt + 8 + 4);
    image += "WAVEfmt ";
    put32(sizeof fmt);
    image.append(reinterpret_cast<const char*>(fmt), sizeof fmt);
    image += "data";
    put32(4);
    image += "abcd";
    Put("adpcm.wav", image);
    CWaveReader r;
    ASSERT_EQ(r.Open("adpcm.wav", nullptr, WAVEFILE_READ), S_OK);
    const plat::WAVEFORMATEX* f = r.GetFormat();
    EXPECT_EQ(f->wFormatTag, 2);
    EXPECT_EQ(f->cbSize, 2);
    // The 20 bytes are 16 of plain format, 2 for the extra size and the 2 extra bytes themselves;
    // only the last two belong here.
    ASSERT_EQ(CWaveReaderProbe(r).GetFormatExtra().size(), 2u);
    EXPECT_EQ(CWaveReaderProbe(r).GetFormatExtra()[0], 0xF4);
    EXPECT_EQ(CWaveReaderProbe(r).GetFormatExtra()[1], 0x01);
    EXPECT_EQ(r.GetSize(), 4u);
}

TEST_F(WaveReaderTest, WrittenFileReadsBack) {
    std::vector<int16_t> pcm = Ramp(301);
    const plat::WAVEFORMATEX format = plat::PcmFormat(2, 44100, 16);
    {
        // The writer lives in its own block and is closed before the file is read, so the checks
        // below see a finished file.
        CWaveReader w;
        ASSERT_EQ(w.Open("out.wav", &format, WAVEFILE_WRITE), S_OK);
        uint32_t written = 0;
        ASSERT_EQ(w.Write(uint32_t(pcm.size() * 2), reinterpret_cast<const uint8_t*>(pcm.data()),
                          &written),
                  S_OK);
        EXPECT_EQ(written, pcm.size() * 2);
        ASSERT_EQ(w.Close(), S_OK);
    }
    const std::string image = dir.ReadFile("out.wav");
    EXPECT_NE(image.find("fact"), std::string::npos);
    CWaveReader r;
    ASSERT_EQ(r.Open("out.wav", nullptr, WAVEFILE_READ), S_OK);
    EXPECT_EQ(r.GetSize(), pcm.size() * 2);
    std::vector<int16_t> got(pcm.size());
    uint32_t n = 0;
    ASSERT_EQ(r.Read(reinterpret_cast<uint8_t*>(got.data()), uint32_t(got.size() * 2), &n), S_OK);
    EXPECT_EQ(got, pcm);
}

TEST_F(WaveReaderTest, MemoryBlockReadsAndRewinds) {
    const uint8_t data[] = {1, 2, 3, 4, 5, 6};
    const plat::WAVEFORMATEX format = plat::PcmFormat(1, 8000, 8);
    CWaveReader r;
    // Memory can only be read. The refusal does not spoil the reader, which opens the same block
    // on the next line.
    EXPECT_EQ(r.OpenFromMemory(data, 6, &format, WAVEFILE_WRITE), E_NOTIMPL);
    ASSERT_EQ(r.OpenFromMemory(data, 6, &format, WAVEFILE_READ), S_OK);
    // The reader hands back the caller's own format pointer, not a copy, so the format must live
    // as long as it is used through the reader.
    EXPECT_EQ(r.GetFormat(), &format);
    uint8_t got[8] = {};
    uint32_t n = 0;
    ASSERT_EQ(r.Read(got, 4, &n), S_OK);
    EXPECT_EQ(n, 4u);
    // Only 2 of the 4 bytes asked for are left, so the count is short but the call succeeds.
    ASSERT_EQ(r.Read(got + 4, 4, &n), S_OK);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(0, std::memcmp(got, data, 6));
    // As with a wave file the position is ignored: the next byte is 1, where position 3 would give
    // 4.
    ASSERT_EQ(r.ResetFile(3), S_OK);
    ASSERT_EQ(r.Read(got, 1, &n), S_OK);
    EXPECT_EQ(got[0], 1);
}

} // namespace
