/*
 * Checks what the resets of the play state and of the play records change and what they leave
 * alone. The plain tests fill an object with a byte pattern, call the reset and compare the fields
 * with fixed values or with a copy taken beforehand. The fixture tests start a game and go through
 * its own calls, because those also touch the other side's record or the shared play state. A new
 * field needs a place in one of these groups, cleared or kept, or a change to it goes unnoticed.
 */
#include "Game/Core/PlayState.h"
#include "Game/Core/PlayRecord.h"
#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A play state with every byte set, so that a reset shows what it leaves alone.
PlayState Dirty() {
    PlayState s;
    // The pattern makes each 32-bit integer 0x5A5A5A5A, which differs from the 0, 1 and -1 a reset
    // writes, so a skipped field cannot pass as a reset one.
    std::memset(&s, 0x5A, sizeof s);
    return s;
}

TEST(PlayState, InitIsTheFullResetAndLeavesProgressCarefulStockAndMargins) {
    PlayState s = Dirty();
    const PlayState before = s;
    // The first argument becomes the starting lives and the second the starting stock; different
    // numbers show a swap of the two.
    s.Init(3, 2);
    EXPECT_EQ(s.playMode, kPlayModeNormal);
    EXPECT_EQ(s.playersInPlay, 0);
    EXPECT_EQ(s.factoryIndex[0], -1);
    EXPECT_EQ(s.factoryIndex[1], -1);
    EXPECT_EQ(s.startLives, 3);
    EXPECT_EQ(s.startStock, 2);
    for (int32_t v :
         {s.stageCode, s.stageFrame, s.demoCounter, s.titleCycle, s.lastRemovedSide,
          s.sideBySideFrames, s.returnedToTitle, s.leftWithStart, s.swap, s.loopSoundFlags})
        EXPECT_EQ(v, 0);
    for (uint8_t v : {s.stageRunning, s.finaleRunning, s.stageCleared, s.talkScriptsOn,
                      s.arrangedMusicOn, s.joined[0], s.joined[1]})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(s.narrationVoiceOn, 1);
    EXPECT_EQ(s.characterVoicesOn, 1);
    EXPECT_EQ(s.extendProgress, 0.0f);
    EXPECT_EQ(s.bossId, -1);
    // The first two words are expected to keep their old contents; the other ten get fixed
    // starting values. Words 4 to 7 read 0, 1, 10, 0: a character with a familiar for the first
    // side, and 10, no character, for the second.
    const int32_t practice[12] = {
        before.practice.words[0], before.practice.words[1], 0, 0, 0, 1, 10, 0, 0, 0, 1, 0};
    EXPECT_EQ(std::memcmp(s.practice.words, practice, sizeof practice), 0);
    EXPECT_EQ(s.progress, before.progress);
    EXPECT_EQ(s.carefulStock, before.carefulStock);
    EXPECT_EQ(s.playerMargin, before.playerMargin);
    EXPECT_EQ(s.shotMargin, before.shotMargin);
}

TEST(PlayState, ResetForGameKeepsWhatOutlivesAGame) {
    PlayState s = Dirty();
    // Set before the copy is taken, so the kept values include a real swap and a running practice
    // section instead of only the fill pattern.
    s.swap = 1;
    s.practice.words[PracticeSettings::kState] = PracticeSettings::kRunning;
    const PlayState before = s;
    s.ResetForGame();
    // From here to the joined flag come the fields that are reset even though the starting values
    // survive.
    EXPECT_EQ(s.playMode, kPlayModeNormal);
    EXPECT_EQ(s.playersInPlay, 0);
    EXPECT_EQ(s.factoryIndex[1], -1);
    EXPECT_EQ(s.stageCode, 0);
    EXPECT_EQ(s.talkScriptsOn, 0);
    EXPECT_EQ(s.narrationVoiceOn, 1);
    EXPECT_EQ(s.bossId, -1);
    EXPECT_EQ(s.joined[0], 0);
    // Kept: starting values, counters of the title, progress, the swap, the practice
    // record and the loop-sound flags.
    for (auto [now, was] :
         {std::pair{s.startLives, before.startLives}, std::pair{s.startStock, before.startStock},
          std::pair{s.demoCounter, before.demoCounter}, std::pair{s.titleCycle, before.titleCycle},
          std::pair{s.progress, before.progress},
          std::pair{s.sideBySideFrames, before.sideBySideFrames},
          std::pair{s.returnedToTitle, before.returnedToTitle},
          std::pair{s.leftWithStart, before.leftWithStart}, std::pair{s.swap, before.swap},
          std::pair{s.loopSoundFlags, before.loopSoundFlags}})
        EXPECT_EQ(now, was);
    EXPECT_EQ(s.carefulStock, before.carefulStock);
    // Compared as raw bytes, so no word of the practice record may change, the running state
    // included.
    EXPECT_EQ(std::memcmp(&s.practice, &before.practice, sizeof s.practice), 0);
}

TEST(PlayRecord, ResetStartsEveryCounterAndTakesTheStartingStock) {
    PlayRecord r;
    // Gives each counter a nonzero start, so a zero afterwards must come from Reset.
    std::memset(&r, 0x33, sizeof r);
    r.Reset(4);
    EXPECT_EQ(r.score, 0u);
    for (int32_t v : {r.damageTimes, r.continues, r.bombsUsed, r.stageDamageTimes, r.stageContinues,
                      r.coins, r.coinsSinceBonus, r.extends, r.x8Actions, r.x8Coins,
                      r.x8ActionsSinceBonus, r.x8CoinsSinceBonus, r.midBossTimeLeft, r.bossTimeLeft,
                      r.reachedProgress, r.kills, r.frameAtGameOver, r.characterChanges})
        EXPECT_EQ(v, 0);
    for (auto& stage : r.bossX8Kills)
        EXPECT_EQ(stage[0] | stage[1], 0);
    // Stage results start at -1, which keeps a stage without a result apart from a result of 0.
    for (int32_t v : r.stageResults)
        EXPECT_EQ(v, -1);
    EXPECT_EQ(r.factoryIndex, -1);
    EXPECT_EQ(r.characterId, -1);
    EXPECT_EQ(r.familiarFlag, 0);
    // This flag starts set, unlike the other one.
    EXPECT_EQ(r.quickBossFlag, 1);
    EXPECT_EQ(r.deathsSinceLevelUp, -1);
    // Comes from the argument, so Reset needs the starting stock from its caller.
    EXPECT_EQ(r.stockAtGameOver, 4);
}

using PlayRecordGameTest = gametest::GameFixture;

TEST_F(PlayRecordGameTest, CopyFromOneSideKeepsTheOtherSidesOwnCounters) {
    StartGame();
    PlayRecord* a = game->GetPlayRecord(0);
    PlayRecord* b = game->GetPlayRecord(1);
    a->score = 123456;
    a->kills = 40;
    a->coins = 9;
    // The five counters that stay with their own side get different values on each side, so a
    // copied or mixed-up one shows.
    a->damageTimes = 1, a->continues = 2, a->bombsUsed = 3;
    a->stageDamageTimes = 4, a->stageContinues = 5;
    b->damageTimes = 10, b->continues = 20, b->bombsUsed = 30;
    b->stageDamageTimes = 40, b->stageContinues = 50;
    // The argument is the source side: side 0 is copied over side 1.
    game->CopyPlayRecord(0);
    EXPECT_EQ(b->score, 123456u);
    EXPECT_EQ(b->kills, 40);
    EXPECT_EQ(b->coins, 9);
    EXPECT_EQ(b->damageTimes, 10);
    EXPECT_EQ(b->continues, 20);
    EXPECT_EQ(b->bombsUsed, 30);
    EXPECT_EQ(b->stageDamageTimes, 40);
    EXPECT_EQ(b->stageContinues, 50);
    // The source must come out unchanged.
    EXPECT_EQ(a->continues, 2);
}

TEST_F(PlayRecordGameTest, RecordResetTouchesItsPlayStateFieldsAndStageCountersClear) {
    // Set before the game starts; the record reset further down takes its stock of 3 from here.
    game->GetSettings()->startStock = 3;
    StartGame();
    PlayState* ps = game->GetPlayState();
    // These belong to the shared play state, not to a side's record, yet resetting the record of
    // side 1 has to reset them too.
    ps->carefulStock = 0;
    ps->extendProgress = 0.5f;
    ps->sideBySideFrames = 900;
    ps->printScreenFlag = 1;
    game->GetPlayRecord(1)->score = 50;
    game->ResetPlayRecord(1);
    EXPECT_EQ(ps->carefulStock, 1);
    EXPECT_EQ(ps->extendProgress, 0.0f);
    EXPECT_EQ(ps->sideBySideFrames, 0);
    EXPECT_EQ(ps->printScreenFlag, 0);
    EXPECT_EQ(game->GetPlayRecord(1)->score, 0u);
    EXPECT_EQ(game->GetPlayRecord(1)->stockAtGameOver, 3);

    PlayRecord* r = game->GetPlayRecord(0);
    r->stageDamageTimes = r->stageContinues = r->coinsSinceBonus = 7;
    r->x8ActionsSinceBonus = r->x8CoinsSinceBonus = r->coins = r->damageTimes = 7;
    // Clears only the five counters for the stage or since the last bonus. The totals for the
    // whole game, such as coins and damageTimes, stay at 7.
    game->ResetStageCounters(0);
    EXPECT_EQ(r->stageDamageTimes | r->stageContinues | r->coinsSinceBonus |
                  r->x8ActionsSinceBonus | r->x8CoinsSinceBonus,
              0);
    EXPECT_EQ(r->coins, 7);
    EXPECT_EQ(r->damageTimes, 7);
}

} // namespace
