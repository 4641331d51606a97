// The length of an Ogg Vorbis decode told from the pages alone, and the stream that only
// counts once its pages vouch for it: every answer a decode gives (read counts, positions,
// seeks) without the decoding, and a refusal for any file whose pages cannot promise it.
#include "Sound/OggPages.h"

#include "Platform/PlatBytes.h"
#include "Sound/OggVorbis.h"
#include "tests/Sound/MusicTestFixture.h"
#include "tests/Sound/OggStreamProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using musictest::MusicFilesFixture;
using musictest::OggImage;
using musictest::Tone;

namespace {

TEST(OggPageChecksum, IsTheUnreflectedCrcWithNoFinalInversion) {
    const char* text = "123456789";
    EXPECT_EQ(OggPageChecksum(reinterpret_cast<const uint8_t*>(text), 9), 0x89A1897Fu);
}

// Where each page of an image starts.
std::vector<size_t> PageStarts(const std::string& image) {
    std::vector<size_t> starts;
    for (size_t at = 0; at + 27 <= image.size();) {
        starts.push_back(at);
        const auto* p = reinterpret_cast<const uint8_t*>(image.data() + at);
        size_t body = 0;
        for (int i = 0; i < p[26]; ++i)
            body += p[27 + i];
        at += 27 + p[26] + body;
    }
    return starts;
}

size_t PageBytes(const std::string& image, size_t at) {
    const auto* p = reinterpret_cast<const uint8_t*>(image.data() + at);
    size_t body = 0;
    for (int i = 0; i < p[26]; ++i)
        body += p[27 + i];
    return 27 + p[26] + body;
}

// The page at `at` with its position replaced and its checksum made right again.
void SetPosition(std::string& image, size_t at, int64_t position) {
    auto* p = reinterpret_cast<uint8_t*>(image.data() + at);
    plat::StoreLe32(p + 6, uint32_t(uint64_t(position)));
    plat::StoreLe32(p + 10, uint32_t(uint64_t(position) >> 32));
    plat::StoreLe32(p + 22, 0);
    plat::StoreLe32(p + 22, OggPageChecksum(p, PageBytes(image, at)));
}

int64_t PositionOf(const std::string& image, size_t at) {
    const auto* p = reinterpret_cast<const uint8_t*>(image.data() + at);
    return int64_t(uint64_t(plat::LoadLe32(p + 6)) | uint64_t(plat::LoadLe32(p + 10)) << 32);
}

class OggVouch : public MusicFilesFixture {
protected:
    // What the pages vouch for, with the decoder's own block sizes of an opened stream.
    int64_t Vouched(const std::string& name) {
        OggStream s;
        if (FAILED(s.Open(name.c_str()))) return -2;
        return s.CountWithoutDecoding() ? s.PcmTotal() : -1;
    }
    // Samples per channel a decode of the whole file delivers.
    static int64_t Decoded(const std::string& name) {
        return int64_t(musictest::Decode(name.c_str()).size() / 2);
    }
};

// An encoder's file is vouched for at the length it decodes to; a file whose pages were
// damaged, cut, reordered, extended or given positions its packets do not make is not,
// and neither is a chain of two streams.
TEST_F(OggVouch, OnlyIntactPagesOfOneStreamVouchForTheirLength) {
    constexpr int64_t kFrames = 700000;
    const std::string good = OggImage(Tone(kFrames));
    const std::vector<size_t> pages = PageStarts(good);
    ASSERT_GT(pages.size(), 6u);
    Put("good.ogg", good);
    EXPECT_EQ(Vouched("good.ogg"), kFrames);
    EXPECT_EQ(Decoded("good.ogg"), kFrames);

    struct Case {
        const char* name;
        std::string image;
    };
    std::vector<Case> cases;
    std::string flipped = good;
    flipped[pages[pages.size() / 2] + 40] ^= 0x10;
    cases.push_back({"flipped", flipped});
    cases.push_back({"cut_in_half", good.substr(0, good.size() / 2)});
    cases.push_back({"cut_at_a_page", good.substr(0, pages[pages.size() - 2])});
    cases.push_back({"last_byte_missing", good.substr(0, good.size() - 1)});
    const size_t middle = pages[pages.size() / 2];
    cases.push_back(
        {"page_dropped", good.substr(0, middle) + good.substr(middle + PageBytes(good, middle))});
    cases.push_back({"trailing_bytes", good + "junk"});
    std::string longer = good;
    SetPosition(longer, pages.back(), PositionOf(good, pages.back()) + 5000);
    cases.push_back({"end_claims_more", longer});
    std::string shifted = good;
    SetPosition(shifted, middle, PositionOf(good, middle) + 64);
    cases.push_back({"middle_position_moved", shifted});
    cases.push_back({"chained", good + OggImage(Tone(20000), 9)});
    for (const Case& c : cases) {
        const std::string name = std::string(c.name) + ".ogg";
        Put(name, c.image);
        EXPECT_LT(Vouched(name), 0) << c.name;
        EXPECT_LT(OggVouchedLength(reinterpret_cast<const uint8_t*>(c.image.data()), c.image.size(),
                                   [](const uint8_t*, size_t) { return 2048; }),
                  0)
            << c.name;
    }
    // The case a trusted header would get wrong: the end claims more than decodes (the
    // decoder then keeps its last packet whole).
    OggStream s;
    ASSERT_EQ(s.Open("end_claims_more.ogg"), S_OK);
    EXPECT_EQ(s.PcmTotal(), kFrames + 5000);
    EXPECT_GE(Decoded("end_claims_more.ogg"), kFrames);
    EXPECT_LT(Decoded("end_claims_more.ogg"), kFrames + 5000);
}

// A file's stream has an end when its last whole page carries the end-of-stream mark,
// whatever follows it; a cut anywhere else leaves a last page without one. Only the last
// kOggMaxPageBytes of a file are needed to tell.
TEST(OggStreamEnd, OnlyAFileWhoseLastWholePageEndsTheStreamHasAnEnd) {
    // Noise, so that the file is longer than the most one page can take.
    std::vector<int16_t> noise(2 * 400000);
    uint32_t seed = 1;
    for (int16_t& v : noise)
        v = static_cast<int16_t>((seed = seed * 1103515245u + 12345u) >> 16);
    const std::string good = OggImage(noise);
    const std::vector<size_t> pages = PageStarts(good);
    ASSERT_GT(good.size(), kOggMaxPageBytes);
    const char* kNoMark = "its last Ogg page carries no end-of-stream mark";
    const char* kInside = "it ends inside an Ogg page";
    struct Case {
        const char* what;
        std::string image;
        const char* fault;
    } cases[] = {
        {"whole", good, nullptr},
        {"its tail", good.substr(good.size() - kOggMaxPageBytes), nullptr},
        {"bytes behind the end", good + "junk", nullptr},
        {"two streams", good + OggImage(Tone(20000), 9), nullptr},
        {"cut in half", good.substr(0, good.size() / 2), kInside},
        {"cut at a page", good.substr(0, pages[pages.size() - 2]), kNoMark},
        {"last byte missing", good.substr(0, good.size() - 1), kInside},
        {"no page", "not an Ogg file", "no whole Ogg page at its end"},
        {"nothing", "", "no Ogg page at its end"},
    };
    for (const Case& c : cases) {
        const char* fault =
            OggStreamEndFault(reinterpret_cast<const uint8_t*>(c.image.data()), c.image.size());
        EXPECT_STREQ(fault, c.fault) << c.what;
    }
}

// A counting stream answers as the decoding one does, step for step: reads of every size
// (whole frames up to the end), positions, seeks inside and outside the stream; it is
// refused once a stream has been read from.
TEST_F(OggVouch, ACountingStreamGivesTheDecodersCountsAndPositions) {
    for (size_t frames : {size_t(1000), size_t(300000)}) {
        SCOPED_TRACE(frames);
        Put("t.ogg", OggImage(Tone(frames)));
        OggStream decoding, counting;
        ASSERT_EQ(decoding.Open("t.ogg"), S_OK);
        ASSERT_EQ(counting.Open("t.ogg"), S_OK);
        ASSERT_TRUE(counting.CountWithoutDecoding());
        EXPECT_TRUE(OggStreamProbe(counting).IsCounting());
        EXPECT_TRUE(counting.IsOpen());
        EXPECT_EQ(counting.Channels(), 2);
        EXPECT_EQ(counting.Rate(), 44100);
        const int64_t total = decoding.PcmTotal();
        EXPECT_EQ(counting.PcmTotal(), total);
        std::vector<uint8_t> a(300000), b(300000);
        const uint32_t sizes[] = {4, 4096, 55124, 100, 6, 262144, 7};
        const int64_t seeks[] = {0, total / 3, total, total + 1, -1, total - 10};
        for (int round = 0; round < 6; ++round) {
            for (uint32_t size : sizes) {
                uint32_t got[2] = {9, 9};
                ASSERT_EQ(decoding.Read(a.data(), size, &got[0]), S_OK);
                ASSERT_EQ(counting.Read(b.data(), size, &got[1]), S_OK);
                ASSERT_EQ(got[1], got[0]) << "round " << round << " size " << size;
                ASSERT_EQ(counting.PcmTell(), decoding.PcmTell()) << "round " << round;
            }
            EXPECT_EQ(counting.PcmSeek(seeks[round]) == 0, decoding.PcmSeek(seeks[round]) == 0)
                << seeks[round];
            EXPECT_EQ(counting.PcmTell(), decoding.PcmTell()) << seeks[round];
        }
    }
    OggStream read;
    ASSERT_EQ(read.Open("t.ogg"), S_OK);
    uint8_t some[4096];
    uint32_t got = 0;
    ASSERT_EQ(read.Read(some, sizeof some, &got), S_OK);
    EXPECT_FALSE(read.CountWithoutDecoding());
    EXPECT_FALSE(OggStreamProbe(read).IsCounting());
}

// A decoder without the block-size reader cannot vouch: every stream decodes.
TEST_F(OggVouch, ADecoderWithoutTheBlockSizeReaderKeepsDecoding) {
    OggVorbis_Free();
    OggVorbis_SetLibraryName(VREK_FAKE_VORBISFILE);
    ASSERT_EQ(OggVorbis_Init(), S_OK);
    Put("any.ogg", OggImage(Tone(5000)));
    {
        OggStream s;
        ASSERT_EQ(s.Open("any.ogg"), S_OK);
        EXPECT_FALSE(s.CountWithoutDecoding());
    }
    OggVorbis_Free();
    OggVorbis_SetLibraryName(nullptr);
}

} // namespace
