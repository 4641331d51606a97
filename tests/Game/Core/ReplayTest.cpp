/*
 * Runs a replay through its three states: recording packs the held state of eight input counters
 * into one byte per frame, playback turns such bytes back into counter values, and an idle replay
 * touches nothing. The tests named ReplayFrames work in memory alone, while those on the fixture
 * open and save packed files under a temporary data folder. Open picks the state, Frame is then
 * called once per frame, and Save ends the run and leaves the replay idle.
 */
#include "Game/Core/Replay.h"

#include "Vrek/Io/SLzPack.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Game/Core/ReplayProbe.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace {

class ReplayFiles : public ::testing::Test {
protected:
    // The folders are relative to the directory m_cwd switched to, so that switch is checked
    // first. mkdir creates no parents, hence one call per level from the top down.
    void SetUp() override {
        ASSERT_TRUE(m_cwd.Ok());
        ASSERT_EQ(mkdir("Data", 0755), 0);
        ASSERT_EQ(mkdir("Data/Root", 0755), 0);
        ASSERT_EQ(mkdir("Data/Root/common", 0755), 0);
        Replay::SetFallbackRoot("Data\\Root");
    }
    bool WriteRpd(const std::vector<uint8_t>& bytes) const {
        return m_dir.WriteFile("Data/Root/common/test.rpd", bytes.data(), bytes.size());
    }

    // Must stay declared before m_cwd, which is initialised from its path. Destruction runs in
    // reverse, so m_cwd goes first, while the folder object still exists.
    testhost::TempDir m_dir{"replay"};
    testhost::ScopedCwd m_cwd{m_dir.Path()};
};

} // namespace

TEST(ReplayFrames, RecordingSetsAllUpFirstAndTakesOneBitPerInput) {
    Replay r;
    r.Open(Replay::kRecord, "\\common\\x.rpd");
    ASSERT_EQ(r.GetMode(), Replay::kRecord);
    int32_t c[8] = {5, 0, 3, 2, 1, 0, 0, 7};
    r.Frame(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
    for (int32_t v : c)
        EXPECT_EQ(v, -1) << "the first frame starts with every input up";
    c[0] = 0;
    r.Frame(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
    c[0] = 1;
    c[7] = 0;
    c[3] = 4;
    r.Frame(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
    // The first counter takes bit 7 and the eighth bit 0, and any value of 0 or more counts as
    // held. The last frame holds counters 0, 3 and 7: 0x80 + 0x10 + 0x01 = 0x91.
    EXPECT_EQ(r.GetFrames(), (std::vector<uint8_t>{0x00, 0x80, 0x91}));

    // A null counter takes its bit position but is never read.
    Replay s;
    s.Open(Replay::kRecord, "\\common\\x.rpd");
    int32_t held = 0;
    s.Frame(nullptr, &held, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The first frame set the counter to -1, so it is held again here. As the second argument it
    // lands in bit 6, which is 0x40.
    held = 0;
    s.Frame(nullptr, &held, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(s.GetFrames(), (std::vector<uint8_t>{0x00, 0x40}));
}

TEST(ReplayFrames, OpenWithoutNameOrModeStaysIdle) {
    Replay r;
    r.Open(Replay::kRecord, nullptr);
    EXPECT_EQ(r.GetMode(), Replay::kIdle);
    // A mode number that is neither record nor play is refused even though the name is good.
    r.Open(3, "\\common\\x.rpd");
    EXPECT_EQ(r.GetMode(), Replay::kIdle);
    int32_t c = 4;
    r.Frame(&c, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(c, 4) << "an idle replay leaves the live input alone";
    EXPECT_TRUE(r.Save());
}

TEST_F(ReplayFiles, PlaybackDrivesTheCountersAndStopsAtTheEnd) {
    ASSERT_TRUE(WriteRpd(PackReplay({0x80, 0x80, 0x00, 0x81})));
    Replay r;
    r.Open(Replay::kPlay, "\\common\\test.rpd");
    ASSERT_EQ(r.GetMode(), Replay::kPlay);
    // The start values must not matter. Playback begins from -1 everywhere, so a held input goes
    // to 0 and counts up, while an input that is up goes on down to -2, -3 and so on.
    int32_t c[8] = {17, -30, 4, 4, 4, 4, 4, 9};
    int32_t* const p[8] = {&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]};
    // The first input is held, held, up, held in the four bytes. The eighth is up for three frames
    // and held in the last. Frames 4 and 5 lie past the data and repeat the last values.
    const int32_t expect0[] = {0, 1, -1, 0, 0, 0};
    const int32_t expect7[] = {-2, -3, -4, 0, 0, 0};
    for (int32_t f = 0; f < 6; ++f) {
        r.Frame(p);
        EXPECT_EQ(c[0], expect0[f]) << f;
        EXPECT_EQ(c[7], expect7[f]) << f;
    }
    EXPECT_EQ(c[3], -5) << "frames past the end leave the counters as they are";
    // The frame number keeps counting past the four recorded bytes.
    EXPECT_EQ(ReplayProbe(r).GetFrame(), 6);
    EXPECT_TRUE(r.Save());
    EXPECT_EQ(r.GetMode(), Replay::kIdle);
}

TEST_F(ReplayFiles, RecordSaveAndPlayBackRoundTrip) {
    Replay rec;
    rec.Open(Replay::kRecord, "\\common\\test.rpd");
    EXPECT_EQ(ReplayProbe(rec).GetPath(), "Data\\Root\\common\\test.rpd");
    // Input driven by a pattern; playback must rebuild the same held/up states.
    std::vector<uint8_t> heldStates;
    int32_t c[8];
    int32_t* const p[8] = {&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]};
    for (int32_t f = 0; f < 3000; ++f) {
        // Frame 0 is recorded as all up whatever the input, so the pattern has to start with 0.
        // Later frames keep the low eight bits: at f = 100, 336 ^ 1 = 337, stored as 0x51.
        const uint8_t want = static_cast<uint8_t>(f == 0 ? 0 : (f * 37 / 11) ^ (f / 64));
        for (int32_t i = 0; i < 8; ++i)
            c[i] = (want >> (7 - i) & 1) ? 0 : -1;
        rec.Frame(p);
        heldStates.push_back(want);
    }
    EXPECT_EQ(rec.GetFrames(), heldStates);
    ASSERT_TRUE(rec.Save());

    Replay play;
    play.Open(Replay::kPlay, "\\COMMON\\Test.rpd"); // data paths ignore case
    ASSERT_EQ(play.GetMode(), Replay::kPlay);
    for (int32_t f = 0; f < 3000; ++f) {
        play.Frame(p);
        // Only the sign is compared, since playback counts on beyond 0 and -1. Counter 0 is
        // shifted in first and so ends up in bit 7, as in the recording.
        uint8_t got = 0;
        for (int32_t i = 0; i < 8; ++i)
            got = static_cast<uint8_t>(got << 1 | (c[i] >= 0));
        ASSERT_EQ(got, heldStates[f]) << f;
    }
}

TEST_F(ReplayFiles, SavingNothingWritesNoFile) {
    Replay r;
    r.Open(Replay::kRecord, "\\common\\empty.rpd");
    EXPECT_TRUE(r.Save());
    EXPECT_EQ(m_dir.ReadFile("Data/Root/common/empty.rpd"), "");
    // An empty string would also fit a file of no bytes, so stat has to fail too.
    struct stat st;
    EXPECT_NE(stat("Data/Root/common/empty.rpd", &st), 0);
}

TEST_F(ReplayFiles, SaveIntoAMissingFolderFailsAndTraces) {
    Replay r;
    r.Open(Replay::kRecord, "\\nowhere\\x.rpd");
    int32_t c = 0;
    // One frame is needed for the failure to show: a recording without frames writes nothing and
    // Save returns true.
    r.Frame(&c, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(r.Save());
    EXPECT_NE(std::string(DebugTraceBuffer()).find("replay save error!"), std::string::npos);
    EXPECT_EQ(r.GetMode(), Replay::kIdle);
}

TEST_F(ReplayFiles, BadFilesLeaveTheReplayIdle) {
    const std::vector<uint8_t> good = PackReplay({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The patches below write four bytes at offsets 4 and 16, so the block has to reach past byte
    // 19.
    ASSERT_GT(good.size(), 20u);
    // Stores x with its lowest byte first.
    auto put32 = [](std::vector<uint8_t>& v, size_t at, uint32_t x) {
        for (int i = 0; i < 4; ++i)
            v[at + i] = static_cast<uint8_t>(x >> (8 * i));
    };
    std::vector<std::vector<uint8_t>> bad;
    bad.push_back({});                                                 // empty file
    bad.push_back(std::vector<uint8_t>(good.begin(), good.end() - 1)); // short
    {
        auto v = good;
        put32(v, 4, static_cast<uint32_t>(good.size()) + 1); // total disagrees with parts
        bad.push_back(v);
    }
    {
        auto v = good;
        v[0] = 2; // format
        bad.push_back(v);
    }
    {
        auto v = good;
        put32(v, 16, 0xFFFFFFF0u); // unpacks to far more than any replay
        bad.push_back(v);
    }
    for (const auto& bytes : bad) {
        ASSERT_TRUE(WriteRpd(bytes));
        Replay r;
        r.Open(Replay::kPlay, "\\common\\test.rpd");
        EXPECT_EQ(r.GetMode(), Replay::kIdle);
        EXPECT_NE(std::string(DebugTraceBuffer()).find("replay load error!"), std::string::npos);
    }
    Replay missing;
    missing.Open(Replay::kPlay, "\\common\\none.rpd");
    EXPECT_EQ(missing.GetMode(), Replay::kIdle);

    // Bytes behind a whole block are allowed.
    auto longer = good;
    longer.push_back(0);
    ASSERT_TRUE(WriteRpd(longer));
    Replay r;
    r.Open(Replay::kPlay, "\\common\\test.rpd");
    EXPECT_EQ(r.GetMode(), Replay::kPlay);
    EXPECT_EQ(r.GetFrames(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}
