/*
 * Builds RIFF wave images in memory, changes single fields in them and checks what the parser and
 * the mmio-style reader make of the result. The parser tests use images straight from
 * BuildWaveImage or assembled with Chunk, while the mmio test writes one to a temporary directory
 * and walks through its chunks with descend, ascend, seek and read. Fixed offsets in the tests
 * rely on the plain 44-byte header that BuildWaveImage writes.
 */
#include "Platform/Sound/PlatWave.h"

#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace plat;

namespace {

// Makes one RIFF chunk: a four-character id, the body size as four little-endian bytes, then the
// body. An odd body gets a pad byte that the size does not count, so 3 bytes take 12 in the image.
// The id must have at least four characters.
std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> c(id, id + 4);
    uint32_t n = static_cast<uint32_t>(body.size());
    for (int i = 0; i < 4; ++i)
        c.push_back(uint8_t(n >> (8 * i)));
    c.insert(c.end(), body.begin(), body.end());
    if (n & 1) c.push_back(0);
    return c;
}

// Overwrites a 32-bit little-endian field in place; at + 4 must not exceed the size of the vector.
void Set32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v[at + i] = uint8_t(x >> (8 * i));
}

TEST(PlatWave, BuildAndParseRoundTrip) {
    const uint8_t pcm[] = {1, 2, 3, 4, 5, 6, 7, 8};
    WAVEFORMATEX f = PcmFormat(2, 22050, 16);
    EXPECT_EQ(f.nBlockAlign, 4);
    EXPECT_EQ(f.nAvgBytesPerSec, 88200u);
    // The widest fields a header can give: the product is taken in 32 bits, then cut.
    EXPECT_EQ(PcmFormat(65535, 8000, 65535).nBlockAlign, 0xC000);
    std::vector<uint8_t> image = BuildWaveImage(f, pcm, sizeof pcm);
    // The 44 bytes are 12 for the RIFF header and form type, 24 for the format chunk and 8 for the
    // data chunk's header.
    ASSERT_EQ(image.size(), 44u + sizeof pcm);
    WaveImage w;
    ASSERT_EQ(ParseWaveImage(image.data(), image.size(), &w), MMSYSERR_NOERROR);
    EXPECT_EQ(w.format.nChannels, 2);
    EXPECT_EQ(w.format.nSamplesPerSec, 22050u);
    EXPECT_EQ(w.format.wBitsPerSample, 16);
    EXPECT_EQ(w.format.nBlockAlign, 4);
    ASSERT_EQ(w.dataBytes, sizeof pcm);
    EXPECT_EQ(std::memcmp(w.data, pcm, sizeof pcm), 0);
}

TEST(PlatWave, ParseTableOfGoodAndBadImages) {
    const std::vector<uint8_t> pcm(6, 0x80);
    WAVEFORMATEX mono8 = PcmFormat(1, 11025, 8);
    std::vector<uint8_t> good = BuildWaveImage(mono8, pcm.data(), pcm.size());
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
        uint32_t result;
        uint32_t dataBytes;
    };
    std::vector<Case> cases;
    cases.push_back({"good", good, MMSYSERR_NOERROR, 6});
    cases.push_back({"odd chunk padded before data",
                     BuildWaveImage(mono8, pcm.data(), pcm.size(), Chunk("junk", {1, 2, 3})),
                     MMSYSERR_NOERROR, 6});
    {
        // "data" before "fmt ": the chunk search finds both.
        std::vector<uint8_t> fmt(good.begin() + 12, good.begin() + 36);
        std::vector<uint8_t> body{'W', 'A', 'V', 'E'};
        std::vector<uint8_t> data = Chunk("data", pcm);
        body.insert(body.end(), data.begin(), data.end());
        // This chunk was cut from bytes 12 to 35 of the good image: an 8-byte header and a 16-byte
        // body.
        body.insert(body.end(), fmt.begin(), fmt.end());
        cases.push_back({"data first", Chunk("RIFF", body), MMSYSERR_NOERROR, 6});
    }
    {
        WAVEFORMATEX adpcm = mono8;
        adpcm.wFormatTag = 2;
        cases.push_back({"not pcm", BuildWaveImage(adpcm, pcm.data(), 6), MMIOERR_INVALIDFILE, 0});
        WAVEFORMATEX deep = PcmFormat(1, 11025, 24);
        cases.push_back({"24 bits", BuildWaveImage(deep, pcm.data(), 6), MMIOERR_INVALIDFILE, 0});
        WAVEFORMATEX wide = PcmFormat(3, 11025, 16);
        cases.push_back(
            {"3 channels", BuildWaveImage(wide, pcm.data(), 6), MMIOERR_INVALIDFILE, 0});
    }
    std::vector<uint8_t> v = good;
    // Byte 40 holds the data size. It claims 7 bytes where 6 follow.
    Set32(v, 40, 7); // data longer than the image
    cases.push_back({"data cut", v, MMIOERR_CHUNKNOTFOUND, 0});
    v = good;
    Set32(v, 4, 1000); // RIFF longer than the image
    cases.push_back({"riff cut", v, MMIOERR_CHUNKNOTFOUND, 0});
    v = good;
    // Byte 16 holds the format chunk's size, and 12 is less than the 16 bytes a PCM format takes.
    Set32(v, 16, 12); // format chunk too short
    cases.push_back({"short fmt", v, MMIOERR_INVALIDFILE, 0});
    v = good;
    std::memcpy(v.data() + 8, "AVI ", 4);
    cases.push_back({"not wave", v, MMIOERR_INVALIDFILE, 0});
    v = good;
    std::memcpy(v.data() + 36, "junk", 4);
    cases.push_back({"no data", v, MMIOERR_CHUNKNOTFOUND, 0});
    cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 10),
                     MMIOERR_CHUNKNOTFOUND, 0});
    cases.push_back({"empty", {}, MMIOERR_CHUNKNOTFOUND, 0});
    for (const Case& c : cases) {
        WaveImage w;
        EXPECT_EQ(ParseWaveImage(c.image.data(), c.image.size(), &w), c.result) << c.what;
        if (c.result == MMSYSERR_NOERROR) {
            EXPECT_EQ(w.dataBytes, c.dataBytes) << c.what;
        }
    }
}

TEST(PlatWave, MmioDescendAscendAndReadStayInsideTheirChunks) {
    const uint8_t pcm[] = {9, 8, 7, 6};
    std::vector<uint8_t> image =
        BuildWaveImage(PcmFormat(1, 8000, 8), pcm, sizeof pcm, Chunk("note", {42}));
    testhost::TempDir dir;
    ASSERT_TRUE(dir.WriteFile("Data/Snd/Tone.wav", image.data(), image.size()));
    // The path differs from the written file in case and in one separator, and the open must still
    // find it.
    MmioFile* f = mmioOpenFile((dir.Path() + "/data\\snd\\TONE.WAV").c_str());
    ASSERT_TRUE(f);
    MMCKINFO riff;
    riff.fccType = MakeFourCC('W', 'A', 'V', 'E');
    ASSERT_EQ(mmioDescend(f, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
    // Byte 8 is where the form type stands; the descend also moves past those 4 bytes, so the
    // position is 12, at the first inner chunk.
    EXPECT_EQ(riff.dwDataOffset, 8u);
    EXPECT_EQ(mmioSeek(f, 0, SEEK_CUR), 12);
    MMCKINFO ck;
    ck.ckid = MakeFourCC('d', 'a', 't', 'a');
    ASSERT_EQ(mmioDescend(f, &ck, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(ck.cksize, 4u);
    uint8_t got[8] = {};
    EXPECT_EQ(mmioRead(f, got, 8), 4); // short at the end of the image
    EXPECT_EQ(got[0], 9);
    // The odd "note" chunk is ascended past its pad byte.
    ASSERT_EQ(mmioSeek(f, 12, SEEK_SET), 12);
    MMCKINFO note;
    note.ckid = MakeFourCC('n', 'o', 't', 'e');
    ASSERT_EQ(mmioDescend(f, &note, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    // The body is the single byte 44. Its end, 45, is rounded up to 46, where the data chunk
    // begins.
    ASSERT_EQ(mmioAscend(f, &note, 0), MMSYSERR_NOERROR);
    MMCKINFO next;
    ASSERT_EQ(mmioDescend(f, &next, &riff, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(next.ckid, MakeFourCC('d', 'a', 't', 'a'));
    // Nothing after the data chunk: the search ends at the parent's end.
    mmioAscend(f, &next, 0);
    MMCKINFO none;
    none.ckid = MakeFourCC('f', 'a', 'c', 't');
    EXPECT_EQ(mmioDescend(f, &none, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
    EXPECT_EQ(mmioSeek(f, 1, SEEK_END), -1);
    EXPECT_EQ(mmioRead(f, got, -1), -1);
    mmioClose(f);
    EXPECT_EQ(mmioOpenFile((dir.Path() + "/missing.wav").c_str()), nullptr);
    MmioFile* m = mmioOpenMemory(image.data(), image.size());
    ASSERT_TRUE(m);
    size_t size = 0;
    EXPECT_NE(mmioImage(m, &size), image.data()); // a copy
    EXPECT_EQ(size, image.size());
    mmioClose(m);
}

} // namespace
