#include "tools/datakit/lib/StandInGameData.h"

#include "Game/Core/GparamRsc.h"
#include "Game/Core/Replay.h"
#include "Vrek/Io/PackFile.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int32_t g_volumes[kTrackVolumeCount];
void SetVolume(int32_t index, int32_t level) {
    g_volumes[index] = level;
}

std::vector<uint8_t> Unpack(const std::string& file) {
    std::vector<uint8_t> out;
    // A failed unpack is recorded here without stopping; the caller's check for empty text ends
    // the test.
    EXPECT_EQ(PackFileUnpack(file.data(), file.size(), 0x0401, &out), 0);
    return out;
}

} // namespace

TEST(StandInGameParams, BothFilesParseWithTheBuiltInBossValues) {
    testhost::TempDir dir("datakit");
    ASSERT_EQ(WriteStandInGameParams(dir.Path()), 0);
    for (const char* name : {"Root/common/game.gpr", "Root/common/game_new.gpr"}) {
        const std::vector<uint8_t> text = Unpack(dir.ReadFile(name));
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.back(), 0x1A);
        auto block = std::make_unique<GameParamBlock>();
        SetGameParameterDefaults(*block, SetVolume);
        // Both modes are read into the same block, so the checks below see what is left after the
        // second pass.
        for (int32_t mode : {0, 1}) {
            ASSERT_TRUE(ReadGameParameters(reinterpret_cast<const char*>(text.data()), text.size(),
                                           *block, mode, SetVolume, name))
                << name;
        }
        EXPECT_EQ(block->player[8].words[kNormalSpeed], 37);
        EXPECT_EQ(block->player[2].words[kShotMaxNums], 256);
        EXPECT_EQ(block->player[0].words[kVelno1Interval], 8);
        EXPECT_EQ(g_volumes[2], -300);
        EXPECT_EQ(g_volumes[32], 0);

        BossListStorage store;
        BossParamLists lists = store.Lists();
        // Bound by reference, so these names show what is published into the store afterwards; a
        // copy taken here would keep the earlier contents.
        auto& [hp, coins, partHp, partScore, partCoin] = store;
        PublishBossTables(*block, lists);
        // Each range runs one past the values to include the closing -1: three hit point values
        // make four elements.
        EXPECT_EQ(std::vector<int32_t>(hp[0], hp[0] + 4),
                  (std::vector<int32_t>{1700, 1700, 2300, -1}));
        EXPECT_EQ(std::vector<int32_t>(coins[1], coins[1] + 4),
                  (std::vector<int32_t>{25, 30, 40, -1}));
        EXPECT_EQ(std::vector<int32_t>(hp[2], hp[2] + 5),
                  (std::vector<int32_t>{3000, 2300, 1800, 1000, -1}));
        EXPECT_EQ(std::vector<int32_t>(hp[8], hp[8] + 7),
                  (std::vector<int32_t>{1, 1, 1, 1, 1, 1, -1}));
        EXPECT_EQ(partHp[0][6], 1500);
        EXPECT_EQ(partHp[0][7], -1);
        EXPECT_EQ(partScore[1][9], 300000);
        EXPECT_EQ(partCoin[4][4], -1);
        // An empty list holds the terminator in its first slot.
        EXPECT_EQ(partHp[2][0], -1);
    }
}

TEST(StandInGameParams, EveryLineFitsTheScanner) {
    for (bool directors : {false, true}) {
        const std::string text = StandInGameParamsText(directors);
        size_t start = 0;
        while (true) {
            const size_t cr = text.find("\r\n", start);
            if (cr == std::string::npos) break;
            // The length leaves out the line break, so 511 characters is the longest line
            // accepted.
            EXPECT_LT(cr - start, 512u);
            start = cr + 2;
        }
        // Only the end mark may follow the last line break; an unterminated line would show up
        // here.
        EXPECT_EQ(text.substr(start), "\x1a");
    }
}

TEST(StandInDemos, ReplaysPlayBackTheScript) {
    testhost::TempDir dir("datakit");
    ASSERT_EQ(WriteStandInDemos(dir.Path()), 0);
    testhost::ScopedCwd cwd(dir.Path());
    ASSERT_TRUE(cwd.Ok());
    // This root is relative, so it resolves inside the temporary folder only while the working
    // directory is switched.
    Replay::SetFallbackRoot("Root");
    for (int32_t side = 0; side < 2; ++side) {
        const std::vector<uint8_t> script = StandInDemoFrames(side);
        EXPECT_EQ(script.front(), 0);
        Replay r;
        r.Open(Replay::kPlay, side == 0 ? "\\common\\Demo01_1p.rpd" : "\\common\\Demo01_2p.rpd");
        ASSERT_EQ(r.GetMode(), Replay::kPlay);
        EXPECT_EQ(r.GetFrames(), script);
    }
    // The two sides differ, left and right exchanged.
    EXPECT_NE(StandInDemoFrames(0), StandInDemoFrames(1));
    // The root is static and outlives this test, so it is set back for whatever runs next.
    Replay::SetFallbackRoot("Data\\Root");
}
