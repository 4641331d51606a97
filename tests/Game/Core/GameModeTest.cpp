/*
 * Checks what ApplyGameMode switches between mode 0 and mode 1, the director's mode: the parameter
 * block, the margins, the enemy shot variant, the mode resources and the boss tables filled from
 * the block. Tests call it directly on a started and drained Game, except the last, which reaches
 * it through a common load request. The resource slots, the loaded flag and the boss link live
 * outside the Game, so TearDown clears them and goes back to mode 0 before the Game is destroyed.
 */
#include "Game/Core/GameMode.h"

#include "Game/Core/BossLinks.h"
#include "Game/Core/GparamRsc.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Core/GameProbe.h"

#include <gtest/gtest.h>

using gametest::GameFixture;

namespace {

// The lambda installed as the paramLists link captures nothing, so it reaches the lists on the
// test's stack through this pointer.
BossParamLists* g_lists = nullptr;

class GameModeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        Drain();
    }
    void TearDown() override {
        for (int32_t r = 0; r < kModeResourceCount; ++r)
            ModeResourceSlot(r, 0) = ModeResourceSlot(r, 1) = nullptr;
        // A test's boss lists lived on its stack: forget them before the mode is reset,
        // which would publish into them.
        SetParamsLoaded(false);
        Links<BossLinks>().paramLists = nullptr;
        g_lists = nullptr;
        ApplyGameMode(*game, 0);
        GameFixture::TearDown();
    }
};

TEST_F(GameModeTest, DirectorsModeWidensTheShotMarginAndSwitchesBlockAndVariants) {
    SRsc variants[kModeResourceCount][2];
    for (int32_t r = 0; r < kModeResourceCount; ++r)
        for (int32_t m = 0; m < 2; ++m)
            ModeResourceSlot(r, m) = &variants[r][m];
    struct Row {
        int32_t mode;
        float playerMargin, shotMargin;
        int32_t variant;
    };
    // Mode 1 comes first so that the mode 0 row proves a real switch back and not just the
    // starting values.
    for (const Row& row : {Row{1, 8.0f, 70.0f, 1}, Row{0, 32.0f, 32.0f, 0}}) {
        SCOPED_TRACE(row.mode);
        ApplyGameMode(*game, row.mode);
        EXPECT_EQ(game->GetSettings()->gameMode, row.mode);
        EXPECT_EQ(GameProbe(*game).GetParamIndex(), row.mode);
        EXPECT_EQ(game->GetParamBlock(), GameProbe(*game).GetParamBlockAt(row.mode));
        EXPECT_FLOAT_EQ(game->GetPlayState()->playerMargin, row.playerMargin);
        EXPECT_FLOAT_EQ(game->GetPlayState()->shotMargin, row.shotMargin);
        EXPECT_EQ(EnemyShotKind2Variant(), row.variant);
        for (int32_t r = 0; r < kModeResourceCount; ++r)
            EXPECT_EQ(CurrentModeResource(r), &variants[r][row.variant]) << r;
    }
    // One past the last resource gives null instead of a read beyond the slots.
    EXPECT_EQ(CurrentModeResource(kModeResourceCount), nullptr);
    EXPECT_STREQ(kModeResourceNames[kModeExtreamC][1], "\\zr\\extream_c_new");
    EXPECT_STREQ(kModeResourceNames[kModeStage3Wall][1], "\\Enemy\\st3_wall_1\\st3_wall_1a");
}

TEST_F(GameModeTest, TheSelectedBlocksBossTablesArePublished) {
    BossListStorage storage;
    BossParamLists lists = storage.Lists();
    g_lists = &lists;
    Links<BossLinks>().paramLists = [] { return g_lists; };
    SetParamsLoaded(true);
    for (int32_t b = 0; b < 2; ++b) {
        int32_t* w = GameProbe(*game).GetParamBlockAt(b)->boss[0].words;
        // Two gauges publish two hit point values, and the entry after them is set to -1 to end
        // the list. Block 1 gives 101, 201, -1; going back to mode 0 writes 100 into the same
        // storage.
        w[kBossGauges] = 2;
        w[kBossHp01] = 100 + b;
        w[kBossHp01 + 1] = 200 + b;
    }
    ApplyGameMode(*game, 1);
    EXPECT_EQ(storage.hp[0][0], 101);
    EXPECT_EQ(storage.hp[0][1], 201);
    EXPECT_EQ(storage.hp[0][2], -1);
    ApplyGameMode(*game, 0);
    EXPECT_EQ(storage.hp[0][0], 100);
}

TEST_F(GameModeTest, DirectorIndexesRemapOnlyInDirectorsMode) {
    // Entry i - 7 is the result for index i: 7 becomes 13, 8 becomes 4 and 18 becomes 12. Indexes
    // outside 7 to 18, negative ones included, come back unchanged.
    const int32_t mapped[12] = {13, 4, 5, 6, 7, 8, 14, 15, 9, 10, 11, 12};
    game->GetSettings()->gameMode = 1;
    for (int32_t i = 7; i <= 18; ++i)
        EXPECT_EQ(RemapDirectorIndex(*game, i), mapped[i - 7]) << i;
    for (int32_t i : {-1, 0, 6, 19, 40})
        EXPECT_EQ(RemapDirectorIndex(*game, i), i);
    game->GetSettings()->gameMode = 0;
    for (int32_t i = 0; i <= 20; ++i)
        EXPECT_EQ(RemapDirectorIndex(*game, i), i);
}

TEST_F(GameModeTest, TheCommonLoadAppliesTheSettingsMode) {
    // Setting the field alone switches nothing; the common load reads it and applies the mode.
    game->GetSettings()->gameMode = 1;
    game->PostRequest(kRequestCommonLoad, 0, 0, 0, 0);
    Drain();
    EXPECT_EQ(GameProbe(*game).GetParamIndex(), 1);
    EXPECT_FLOAT_EQ(game->GetPlayState()->shotMargin, kShotMarginDirector);
}

} // namespace
