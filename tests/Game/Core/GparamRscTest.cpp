/*
 * Feeds parameter text to the reader and checks the resulting block, the volume callback and the
 * debug log. The Params tests hand in-memory text straight to ReadGameParameters, while the
 * ParamResource tests pack the same kind of text into files and load them through the I/O and
 * resource managers. A parse changes just the words its lines name, so defaults are written first
 * and successive parses add up in one block. Callbacks are plain functions, so what they record
 * lives in file-level variables that must be reset before a test reads them.
 */
#include "Game/Core/GparamRsc.h"

#include "Game/Core/BossLinks.h"
#include "Game/Core/Game.h"
#include "Game/Core/ShellLinks.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/TextScanner.h"
#include "Platform/PlatDebug.h"
#include "Vrek/Io/PackFile.h"
#include "Vrek/Io/SIOMan.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/SRscMan.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Core/GparamRscProbe.h"
#include "tests/Host/KernelHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Grows with each debug print until cleared. SetUp and Parse clear it, so a test sees the messages
// of its latest parse.
std::string g_log;
void Capture(const char* text) {
    g_log += text;
}

// Last level received per track. Levels arrive scaled: -5 in a file reaches the callback as -500.
int32_t g_volumes[kTrackVolumeCount];
// A failed ASSERT returns from this function alone, so a bad index never writes to the array, but
// the test calling the reader carries on and is marked failed.
void SetVolume(int32_t index, int32_t level) {
    ASSERT_GE(index, 0);
    ASSERT_LT(index, kTrackVolumeCount);
    g_volumes[index] = level;
}

// Lines joined with CR LF, the mark behind the last one.
std::string Text(const std::vector<std::string>& lines) {
    std::string t;
    for (const std::string& l : lines)
        t += l + "\r\n";
    // The mark is part of the returned string, so the size handed to the reader counts it.
    return t + "\x1a";
}

// Gives each test a fresh block holding the defaults, with the debug print captured.
class Params : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        SetDebugPrintfSink(Capture);
        // 12345 is neither the default -2 nor a level a file can give (-10000 to 0), so a track
        // that was never set stands out.
        for (int32_t& v : g_volumes)
            v = 12345;
        // Must follow the loop above, which would otherwise overwrite the default levels sent
        // through SetVolume.
        SetGameParameterDefaults(m_block, SetVolume);
    }
    // The sink is global, so without this Capture would stay installed after the test.
    void TearDown() override { SetDebugPrintfSink(nullptr); }

    bool Parse(const std::vector<std::string>& lines, int32_t gameMode = 0) {
        const std::string t = Text(lines);
        // Only the log starts afresh here. The block and the volumes keep what earlier parses in
        // the same test left, which several tests build on.
        g_log.clear();
        return ReadGameParameters(t.data(), t.size(), m_block, gameMode, SetVolume,
                                  "\\common\\game.gpr");
    }
    // A boss section of one boss number and a few lines, inside a whole file.
    bool ParseBoss(int32_t bossNum, const std::vector<std::string>& lines, int32_t mode = 0) {
        // The tens digit of a boss number is the stage and the units digit the kind: 11 is
        // boss[0], 12 is midBoss[0] and 52 is midBoss[4]. The number has to come before the
        // caller's lines, as a boss value without one is an error.
        std::vector<std::string> all = {"[GAME_PARAMETER_START]", "[BOSS_START]",
                                        "[BOSS_NUM] " + std::to_string(bossNum)};
        all.insert(all.end(), lines.begin(), lines.end());
        all.push_back("[BOSS_END]");
        all.push_back("[GAME_PARAMETER_END]");
        return Parse(all, mode);
    }
    // Searches for a substring, so a match says nothing about the order of messages or about what
    // else was logged.
    bool Logged(const std::string& s) const { return g_log.find(s) != std::string::npos; }

    GameParamBlock m_block{};
};

} // namespace

// A file needs no start key: the end key is enough for success. The values checked are those SetUp
// wrote, which a parse without sections leaves alone.
TEST_F(Params, EndAloneLoadsTheDefaults) {
    EXPECT_TRUE(Parse({"[GAME_PARAMETER_END]"}));
    for (const PlayerParam& p : m_block.player) {
        // Defaults of the first eleven words. The remaining words start at 0, and the condition
        // below also keeps the index inside this array.
        const int32_t expected[11] = {37, 28, 20, 30, 25, 40, 6, 5, 6, 5, 256};
        for (int32_t w = 0; w < kPlayerParamWords; ++w)
            EXPECT_EQ(p.words[w], w < 11 ? expected[w] : 0) << w;
    }
    for (int32_t s = 0; s < kParamStages; ++s) {
        EXPECT_EQ(m_block.midBoss[s].words[kBossScore], 10000);
        EXPECT_EQ(GaugeCountOf(m_block.midBoss[s].words), 3);
        // The sixth gauge's value has a default although the gauge count is 3: the count limits
        // what is published, not what is stored.
        EXPECT_EQ(m_block.boss[s].words[kBossHp01 + 5], 1000);
        EXPECT_EQ(m_block.boss[s].words[kBossCoins01], 10);
        EXPECT_EQ(m_block.boss[s].words[kBossPartsNum], 0);
        EXPECT_EQ(m_block.boss[s].words[kBossPartHp01 + 9], 500);
        EXPECT_EQ(m_block.boss[s].words[kBossPartScore01], 10000);
        EXPECT_EQ(m_block.boss[s].words[kBossPartCoin01 + 9], 10);
    }
    // A level from a file is a multiple of 100, so -2 can only be the default.
    for (int32_t v : g_volumes)
        EXPECT_EQ(v, -2);
    EXPECT_TRUE(Logged("> Complete of GAME_PARAMETER_END. \n"));
}

// Covers the accepted syntax as well: a comment line, a blank line, a comma instead of a space
// before the value, and text after the value.
TEST_F(Params, WholeFileFillsPlayersBossesAndMusic) {
    EXPECT_TRUE(Parse({
        "[GAME_PARAMETER_START]",
        "// balance of the stand-in data",
        "[PLAYER_START]",
        "[PLAYER_NAME] OSPEL",
        "[NORMAL_SPEED] 41 // anything after the value is ignored",
        "[SHOT_MAX_NUMS],300",
        "[EXTENSION_VALUE_07] 7",
        "[VELNO_2_DAMAGETIME] 9",
        "[VELNO_1_DAMAGE03] 8",
        "",
        "[PLAYER_END]",
        "[BOSS_START]",
        "[BOSS_NUM] 11",
        "[BOSS_SCORE] 500000",
        "[BOSS_HP03] 2300",
        "[BOSS_PARTSNUM] 7",
        "[BOSS_PARTCOIN10] 40",
        "[BOSS_END]",
        "[BOSS_START]",
        "[BOSS_NUM] 12",
        "[BOSS_COINS06] 30",
        "[BOSS_END]",
        "[BGM_START]",
        "[BGM_ST1_1_VOLUME] -5",
        "[DEMO_VOICE_VOLUME] -100",
        "[BGM_END]",
        "[GAME_PARAMETER_END]",
        "[BOSS_START] lines after the end are never read",
    }));
    // OSPEL is the ninth name in the order the PlayerNames test lists, hence index 8.
    const int32_t* ospel = m_block.player[8].words;
    EXPECT_EQ(ospel[kNormalSpeed], 41);
    EXPECT_EQ(ospel[kShotMaxNums], 300);
    // Extension suffixes count from 00, so 07 lies at +7. Damage suffixes count from 01, so
    // DAMAGE03 below lies at +2.
    EXPECT_EQ(ospel[kExtensionValue00 + 7], 7);
    EXPECT_EQ(ospel[kVelno2DamageTime], 9);
    EXPECT_EQ(ospel[kVelno1Damage01 + 2], 8);
    EXPECT_EQ(m_block.player[0].words[kNormalSpeed], 37) << "other characters keep defaults";
    EXPECT_EQ(m_block.boss[0].words[kBossScore], 500000);
    EXPECT_EQ(m_block.boss[0].words[kBossHp01 + 2], 2300);
    EXPECT_EQ(m_block.boss[0].words[kBossPartsNum], 7);
    EXPECT_EQ(m_block.boss[0].words[kBossPartCoin01 + 9], 40);
    // Number 12 selects the stage's mid-boss. Its section sets only the coins, so the score 500000
    // given for boss 11 must not show up here.
    EXPECT_EQ(m_block.midBoss[0].words[kBossCoins01 + 5], 30);
    EXPECT_EQ(m_block.midBoss[0].words[kBossScore], 10000);
    // -5 times 100. The log line checked at the end of this test shows the value as written in the
    // file, before scaling.
    EXPECT_EQ(g_volumes[2], -500);
    // -100 is the lowest value accepted, and gives -10000.
    EXPECT_EQ(g_volumes[32], -10000);
    EXPECT_EQ(g_volumes[0], -2);
    EXPECT_TRUE(Logged("> PLAYER ID is OSPEL\n"));
    EXPECT_TRUE(Logged("> NORMAL_SPEED is 41\n"));
    EXPECT_TRUE(Logged("> ID = 02 :: [BGM_ST1_1_VOLUME] is -5\n"));
}

// Each case breaks one rule: a section opened inside another, a key outside its section, a value
// before the name or number it belongs to, a value out of range, or a word that cannot be used.
// Volumes must lie between -100 and 0, so both 1 and -101 fail.
TEST_F(Params, FailuresAndTheirMessages) {
    struct Case {
        std::vector<std::string> lines;
        const char* message; // null: ends without a message of its own
    };
    const Case cases[] = {
        {{"[GAME_PARAMETER_START]"}, nullptr}, // no end
        {{"[BOSS_START]", "[PLAYER_START]"}, "Error: Missing [XXX_END]\n"},
        {{"[PLAYER_START]", "[BGM_START]"}, "Error: Missing [XXX_END]\n"},
        {{"[PLAYER_NAME] VARO"}, "Error: Missing [PLAYER_START]\n"},
        {{"[PLAYER_START]", "[NORMAL_SPEED] 3"}, "Error: Missing [PLAYER_NAME]\n"},
        {{"[PLAYER_START]", "[PLAYER_NAME] \"KING\""}, "Error: Player Name \n"},
        {{"[PLAYER_START]", "[PLAYER_NAME] VARO", "[NORMAL_SPEED] -1"},
         "Error: NORMAL_SPEED Invalid number \n"},
        {{"[PLAYER_START]", "[PLAYER_NAME] VARO", "[HT_SHOT_NUMS] VARO"}, nullptr},
        {{"[PLAYER_START]", "[PLAYER_NAME] VARO", "[HT_SHOT_NUMS] FOO"}, nullptr},
        {{"FOO"}, nullptr},
        {{"[BOSS_SCORE] 1"}, "Error: Missing [BOSS_START]\n"},
        {{"[BOSS_START]", "[BOSS_SCORE] 1"}, "Error: Missing [BOSS_NUM]\n"},
        {{"[BGM_ST1_1_VOLUME] -1"}, "Error: Missing [BGM_START]\n"},
        {{"[BGM_START]", "[BGM_ST1_1_VOLUME] 1"}, "Error: BGM_VOLUME Invalid number \n"},
        {{"[BGM_START]", "[BGM_ST1_1_VOLUME] -101"}, "Error: BGM_VOLUME Invalid number \n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = c.lines;
        // The end key is added to each case so that the missing end is not what makes it fail. The
        // first case is about just that, so the next line takes the key off again.
        lines.push_back("[GAME_PARAMETER_END]");
        if (c.lines.size() == 1 && c.lines[0] == "[GAME_PARAMETER_START]") lines.pop_back();
        EXPECT_FALSE(Parse(lines)) << lines[lines.size() - 2];
        if (c.message) {
            EXPECT_TRUE(Logged(c.message)) << g_log;
        }
        // The path given to Parse is logged for each failure, also for those without a message of
        // their own.
        EXPECT_TRUE(Logged("FILE: \\common\\game.gpr \n")) << g_log;
    }
}

// Pins the limits from both sides: a boss takes 10 parts but not 11, a mid-boss takes no part
// values, and a gauge count of 6 passes while 7 and -1 fail. Numbers 13, 61 and 1 name no boss and
// fail before any value line matters.
TEST_F(Params, BossNumbersAndCounts) {
    struct Case {
        int32_t bossNum;
        std::string line;
        bool ok;
        const char* message;
    };
    const Case cases[] = {
        {11, "[BOSS_PARTSNUM] 10", true, nullptr},
        {12, "[BOSS_PARTSNUM] 1", false, "Error: BOSS_PARTSNUM for MIDDLE BOSS \n"},
        {11, "[BOSS_PARTSNUM] 11", false, "Error: BOSS_PARTSNUM Invalid number \n"},
        {11, "[BOSS_PARTSNUM] -1", false, "Error: BOSS_PARTSNUM Invalid number \n"},
        {12, "[BOSS_PARTHP01] 1", false, "Error: BOSS_PARTHP for MIDDLE BOSS \n"},
        {12, "[BOSS_PARTSCORE01] 1", false, "Error: BOSS_PARTSCORE for MIDDLE BOSS \n"},
        {12, "[BOSS_PARTCOIN01] 1", false, "Error: BOSS_PARTCOIN for MIDDLE BOSS \n"},
        {13, "", false, "Error: BOSS_NUM Invalid number \n"},
        {61, "", false, "Error: BOSS_NUM Invalid number \n"},
        {1, "", false, "Error: BOSS_NUM Invalid number \n"},
        {52, "[BOSS_HPGAUGENUM] 6", true, nullptr},
        {52, "[BOSS_HPGAUGENUM] 7", false, "Error: BOSS_HPGAUGENUM Invalid number \n"},
        {52, "[BOSS_HPGAUGENUM] -1", false, "Error: BOSS_HPGAUGENUM Invalid number \n"},
        {21, "[BOSS_HP01] FOO", true, nullptr},   // a rejected value skips its line
        {21, "[BOSS_HP01] \"x\"", true, nullptr}, // quoted, not a number: line skipped
    };
    for (const Case& c : cases) {
        // The cases share one block without a reset, so only the result and the log are checked,
        // not the stored words.
        EXPECT_EQ(ParseBoss(c.bossNum, {c.line}), c.ok) << c.bossNum << " " << c.line;
        if (c.message) {
            EXPECT_TRUE(Logged(c.message)) << c.bossNum << " " << c.line << ": " << g_log;
        }
    }
}

// Player values are stricter: in FailuresAndTheirMessages a negative or non-numeric one fails the
// whole file, whereas here the parse still succeeds.
TEST_F(Params, SkippedValuesKeepWhatWasThere) {
    // Familiar, boss and music values that are no numbers skip their line only.
    EXPECT_TRUE(Parse({"[PLAYER_START]", "[PLAYER_NAME] VARO", "[VELNO_1_INTERVAL] -1",
                       "[VELNO_2_INTERVAL] \"ten\"", "[PLAYER_END]", "[BGM_START]",
                       "[BGM_ST1_2_VOLUME] \"loud\"", "[BGM_END]", "[GAME_PARAMETER_END]"}));
    EXPECT_EQ(m_block.player[0].words[kVelno1Interval], -1) << "familiar values take any sign";
    // The quoted word was skipped, so the default 0 is still there. The volume below keeps its
    // default -2 in the same way.
    EXPECT_EQ(m_block.player[0].words[kVelno2Interval], 0);
    EXPECT_EQ(g_volumes[3], -2);
}

TEST_F(Params, GaugeCountKeepsTheScoreSwitch) {
    // One word holds two values: the gauge count 3 at the bottom and the score switch 7 from bit
    // 16 up. Setting the count to 5 must give 0x00070005, so the reader may not overwrite the
    // whole word.
    m_block.midBoss[4].words[kBossGauges] = static_cast<int32_t>(0x00070003);
    EXPECT_TRUE(ParseBoss(52, {"[BOSS_HPGAUGENUM] 5"}));
    EXPECT_EQ(GaugeCountOf(m_block.midBoss[4].words), 5);
    EXPECT_EQ(ScoreSwitchOf(m_block.midBoss[4].words), 7);
}

TEST_F(Params, StageFiveScoresFollowTheModeAtParseTime) {
    // Director's mode: the mid-boss number's score goes to the stage-5 boss record.
    EXPECT_TRUE(ParseBoss(52, {"[BOSS_SCORE] 777"}, 1));
    // With mode 1, number 52 writes its score to boss[4] instead of midBoss[4], which keeps its
    // default 10000.
    EXPECT_EQ(m_block.boss[4].words[kBossScore], 777);
    EXPECT_EQ(m_block.midBoss[4].words[kBossScore], 10000);
    // Clears the 777 left in boss[4] by the first parse. Without this the mode 0 check that
    // boss[4] holds 10000 would fail.
    SetGameParameterDefaults(m_block, nullptr);
    EXPECT_TRUE(ParseBoss(52, {"[BOSS_SCORE] 777"}, 0));
    EXPECT_EQ(m_block.midBoss[4].words[kBossScore], 777);
    EXPECT_EQ(m_block.boss[4].words[kBossScore], 10000);
    SetGameParameterDefaults(m_block, nullptr);
    // Number 42 is the stage-4 mid-boss. Even with mode 1 its score stays in midBoss[3].
    EXPECT_TRUE(ParseBoss(42, {"[BOSS_SCORE] 777"}, 1)) << "other stages never swap";
    EXPECT_EQ(m_block.midBoss[3].words[kBossScore], 777);
}

TEST(ParamKeys, KeysByWordAndIndex) {
    // The bare numbers fix the layout: word 18 is extension value 07, so those values start at
    // word 11, and boss word 13 is COINS06, so the coins start at word 8. Moving a word in the
    // block without its key breaks a row here.
    const std::pair<const char*, const char*> rows[] = {
        {PlayerParamKey(kNormalSpeed), "[NORMAL_SPEED]"},
        {PlayerParamKey(kShotMaxNums), "[SHOT_MAX_NUMS]"},
        {PlayerParamKey(18), "[EXTENSION_VALUE_07]"},
        {PlayerParamKey(kVelno1Interval), "[VELNO_1_INTERVAL]"},
        {PlayerParamKey(kVelno2Interval), "[VELNO_2_INTERVAL]"},
        {PlayerParamKey(24), "[VELNO_1_DAMAGE04]"},
        {PlayerParamKey(kVelno2DamageTime), "[VELNO_2_DAMAGETIME]"},
        {BossParamKey(kBossScore), "[BOSS_SCORE]"},
        {BossParamKey(kBossGauges), "[BOSS_HPGAUGENUM]"},
        {BossParamKey(13), "[BOSS_COINS06]"},
        {BossParamKey(kBossPartsNum), "[BOSS_PARTSNUM]"},
        {BossParamKey(44), "[BOSS_PARTCOIN10]"},
        {BgmVolumeKey(0), "[BGM_START_VOLUME]"},
        {BgmVolumeKey(22), "[BGM_DEMO]"},
        {BgmVolumeKey(32), "[DEMO_VOICE_VOLUME]"},
        {ScanKeyword(kKeyBossNum), "[BOSS_NUM]"},
        {ScanKeyword(kKeyFirstCharacter + 9), "LORAV"},
    };
    for (const auto& [got, want] : rows) {
        ASSERT_NE(got, nullptr) << want;
        EXPECT_STREQ(got, want);
    }
    // Indexes beyond the tables give null. For bosses and volumes these are the first ones past
    // the end, as rows 44 and 32 above are still valid.
    EXPECT_EQ(PlayerParamKey(31), nullptr);
    EXPECT_EQ(BossParamKey(45), nullptr);
    EXPECT_EQ(BgmVolumeKey(33), nullptr);
    EXPECT_EQ(ScanKeywordIndex("[BOSS_NUM]"), kKeyBossNum);
    // Keywords are matched with regard to case.
    EXPECT_EQ(ScanKeywordIndex("[BOSS_num]"), -1);
}

// The index found is the character's place in the block's player array, so the order of these
// names decides which record a [PLAYER_NAME] line fills.
TEST_F(Params, PlayerNames) {
    const char* names[] = {"VARO",  "TEMO", "ZALINE", "GORSEN", "PLINT",
                           "WESSA", "DOV",  "TERUVI", "OSPEL",  "LORAV"};
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(FindPlayerByName(names[i]), i);
    EXPECT_EQ(FindPlayerByName(""), 0);
    // The last check compares the entire log, so it must hold nothing from the earlier lookups.
    g_log.clear();
    EXPECT_EQ(FindPlayerByName("varo"), -1);
    EXPECT_EQ(g_log, "Invalid MODE.\n");
}

TEST_F(Params, PublishesTheBossListsEndedByMinusOne) {
    ASSERT_TRUE(ParseBoss(11, {"[BOSS_HPGAUGENUM] 6", "[BOSS_HP06] 66", "[BOSS_COINS01] 5",
                               "[BOSS_PARTSNUM] 2", "[BOSS_PARTHP02] 22", "[BOSS_PARTSCORE01] 9",
                               "[BOSS_PARTCOIN02] 4"}));
    // The second parse adds the mid-boss to the block that already holds the boss from the first.
    ASSERT_TRUE(ParseBoss(12, {"[BOSS_HPGAUGENUM] 2", "[BOSS_HP02] 2000"}));
    m_block.boss[1].words[kBossGauges] = 0; // a boss with no gauges publishes an empty list

    BossListStorage store;
    // 99 marks entries that publishing did not touch. The 70 entries are ten lists of six gauges
    // plus the end mark; the 55 below are five lists of ten parts plus the end mark.
    for (auto* list : {&store.hp[0][0], &store.coins[0][0]})
        std::fill(list, list + 70, 99);
    for (auto* list : {&store.partHp[0][0], &store.partScore[0][0], &store.partCoin[0][0]})
        std::fill(list, list + 55, 99);
    BossParamLists lists = store.Lists();
    // Binds by reference to the storage that the lists point into, so these names show what
    // publishing writes.
    auto& [hp, coins, partHp, partScore, partCoin] = store;
    PublishBossTables(m_block, lists);

    // Six gauges fill the list, and the end mark takes the seventh and last entry. Only the sixth
    // value came from the file.
    EXPECT_EQ(std::vector<int32_t>(hp[0], hp[0] + 7),
              (std::vector<int32_t>{1000, 1000, 1000, 1000, 1000, 66, -1}));
    EXPECT_EQ(std::vector<int32_t>(coins[0], coins[0] + 7),
              (std::vector<int32_t>{5, 10, 10, 10, 10, 10, -1}));
    // Gauge lists alternate by stage: 0 is the stage-1 boss, 1 its mid-boss, 2 the stage-2 boss.
    // The 99 behind the end mark shows that the rest of a list is left as it was.
    EXPECT_EQ(std::vector<int32_t>(hp[1], hp[1] + 4), (std::vector<int32_t>{1000, 2000, -1, 99}));
    // Part lists have one row per stage, since mid-bosses have no parts. Row 1 is therefore stage
    // 2 here.
    EXPECT_EQ(std::vector<int32_t>(partHp[0], partHp[0] + 4),
              (std::vector<int32_t>{500, 22, -1, 99}));
    EXPECT_EQ(std::vector<int32_t>(partScore[0], partScore[0] + 3),
              (std::vector<int32_t>{9, 10000, -1}));
    EXPECT_EQ(std::vector<int32_t>(partCoin[0], partCoin[0] + 3),
              (std::vector<int32_t>{10, 4, -1}));
    EXPECT_EQ(hp[2][0], -1) << "stage 2 boss without gauges";
    EXPECT_EQ(partHp[1][0], -1) << "no parts by default";
    EXPECT_EQ(hp[3][3], -1) << "three default gauges";
}

// The overloads without a block work on the Game's own block and mode, and reach volumes and boss
// lists through the installed links.
TEST_F(Params, HostWrappersPublishOnlyOnceLoaded) {
    // Static, because the link below is a lambda without captures and can only return something
    // with static storage.
    static int32_t hp[10][7];
    static BossParamLists lists;
    lists.hp[1] = hp[1];
    // A marker that differs from the default 1000, so both the refused and the accepted publish
    // can be told apart.
    hp[1][0] = 42;
    auto game = std::make_unique<Game>();
    game->GetSettings()->gameMode = 1;
    const GameParamBlock& hostBlock = *game->GetParamBlock();
    Seams<SoundCalls>().setTrackVolume = SetVolume;
    Links<BossLinks>().paramLists = [] { return &lists; };
    SetParamsLoaded(false);

    SetGameParameterDefaults();
    const std::string t = Text(
        {"[BOSS_START]", "[BOSS_NUM] 52", "[BOSS_SCORE] 5", "[BOSS_END]", "[GAME_PARAMETER_END]"});
    EXPECT_TRUE(ReadGameParameters(t.data(), t.size(), "x"));
    EXPECT_EQ(hostBlock.boss[4].words[kBossScore], 5) << "the host's mode routes the score";
    PublishBossTables();
    EXPECT_EQ(hp[1][0], 42) << "nothing is published before a file was loaded";
    SetParamsLoaded(true);
    PublishBossTables();
    EXPECT_EQ(hp[1][0], 1000);
    SetParamsLoaded(false);
    ResetSeams<SoundCalls>();
    ResetLinks<BossLinks>();
}

namespace {

// Counts the reports of bad data in place of showing a message box.
int32_t g_dataErrors = 0;
BossListStorage g_rscStore;
BossParamLists g_rscLists;

// The parameter resource loaded through the real I/O and resource managers, from packed
// files in a temporary data folder.
class ParamResource : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_host.StartRoot(), 0);
        ASSERT_TRUE(m_cwd.Ok());
        ASSERT_TRUE(m_dir.WriteFile("Data/Root/common/.keep", ""));
        ASSERT_EQ(m_host.AddStatic(3, &m_io), 0);
        ASSERT_EQ(m_host.AddStatic(3, &m_rsc), 0);
        // The root is relative and resolves inside the temporary folder, because m_cwd has made
        // that the working directory.
        m_io.SetRoot("Data\\Root");
        // Load asks for this same tag, which is why the tests may cast the resource they get back
        // to GparamRsc.
        m_rsc.RegisterType(RscTag("GPR"), CreateGparamRsc);
        // The reader fills the Game's blocks: the index each file selects shows, as the
        // Game starts on the other one.
        m_game->GetSettings()->gameMode = 0;
        m_game->SetParamIndex(1);
        Seams<SoundCalls>().setTrackVolume = SetVolume;
        g_rscLists = g_rscStore.Lists();
        // Neither the default 1000 nor the 3333 of the test file, so a publish that did not happen
        // would show.
        g_rscStore.hp[1][0] = 1700;
        Links<BossLinks>().paramLists = [] { return &g_rscLists; };
        Links<ShellLinks>().postDataError = [] { ++g_dataErrors; };
        SetParamsLoaded(false);
        g_dataErrors = 0;
    }
    void TearDown() override {
        // The host has to finish with the two managers here, while they still exist: as members
        // declared after it, they are destroyed before it.
        m_host.Shutdown();
        ResetSeams<SoundCalls>();
        ResetLinks<BossLinks>();
        ResetLinks<ShellLinks>();
        SetParamsLoaded(false);
    }

public:
    // Public because the case table's lambdas call it through a ParamResource reference, which
    // protected access would not allow from a derived test. The default tag is accepted by the
    // loader; 0x0301 is refused.
    void WriteParams(const char* file, const std::string& text, uint16_t tag = 0x0401) {
        const std::vector<uint8_t> packed =
            PackFileBuild(text.data(), static_cast<uint32_t>(text.size()), tag);
        ASSERT_TRUE(
            m_dir.WriteFile(std::string("Data/Root/common/") + file, packed.data(), packed.size()));
    }

protected:
    // The name carries no extension: "\\common\\game" loads common/game.gpr below the root. The
    // wait also succeeds when the load failed, so callers must check the state of the resource
    // themselves.
    SRsc* Load(const char* name) {
        SRsc* r = m_rsc.Create(0, RscTag("GPR"), name, 0, 0, 0, 0);
        EXPECT_NE(r, nullptr);
        EXPECT_TRUE(m_rsc.WaitAll(true));
        return r;
    }

    testhost::KernelHost m_host;
    // Declared before m_cwd, which needs its path. Destruction runs the other way, so the working
    // directory is released before the folder object goes.
    testhost::TempDir m_dir{"gpr"};
    testhost::ScopedCwd m_cwd{m_dir.Path()};
    SIOMan m_io;
    SRscMan m_rsc;
    std::unique_ptr<Game> m_game = std::make_unique<Game>();
};

} // namespace

// The file name picks the block: game goes to index 0 and game_new to index 1. Both set the same
// word of the same player, so a mix-up would show.
TEST_F(ParamResource, ParsesEachFileIntoItsBlockAndPublishes) {
    WriteParams("game.gpr",
                Text({"[PLAYER_START]", "[PLAYER_NAME] ZALINE", "[NORMAL_SPEED] 11", "[PLAYER_END]",
                      "[BOSS_START]", "[BOSS_NUM] 12", "[BOSS_HPGAUGENUM] 1", "[BOSS_HP01] 3333",
                      "[BOSS_END]", "[GAME_PARAMETER_END]"}));
    WriteParams("game_new.gpr",
                Text({"[PLAYER_START]", "[PLAYER_NAME] ZALINE", "[NORMAL_SPEED] 22", "[PLAYER_END]",
                      "[BGM_START]", "[BGM_DEMO] -7", "[BGM_END]", "[GAME_PARAMETER_END]"}));
    SRsc* arcade = Load("\\common\\game");
    EXPECT_EQ(arcade->GetState(), RSC_LOADED);
    EXPECT_EQ(GameProbe(*m_game).GetParamIndex(), 0);
    EXPECT_TRUE(ParamsLoaded());
    EXPECT_EQ(g_rscStore.hp[1][0], 3333) << "published after the parse";
    // The file gives one gauge, so the published list is 3333 followed directly by the end mark.
    EXPECT_EQ(g_rscStore.hp[1][1], -1);
    SRsc* director = Load("\\common\\game_new");
    EXPECT_EQ(director->GetState(), RSC_LOADED);
    EXPECT_EQ(GameProbe(*m_game).GetParamIndex(), 1);
    // Read after the second load, to show that it left the first file's block alone.
    EXPECT_EQ(GameProbe(*m_game).GetParamBlockAt(0)->player[2].words[kNormalSpeed], 11);
    EXPECT_EQ(GameProbe(*m_game).GetParamBlockAt(1)->player[2].words[kNormalSpeed], 22);
    EXPECT_EQ(g_volumes[22], -700);
    EXPECT_EQ(g_dataErrors, 0);
    EXPECT_EQ(GparamRscProbe(*static_cast<GparamRsc*>(director)).GetStep(), 1);
    m_host.RunFrames(4); // step 1 kills the resource; the tree disposes of it
}

TEST_F(ParamResource, MissingDamagedOrUnparsableFilesAreDataErrors) {
    struct Case {
        const char* what;
        std::function<void(ParamResource&)> prepare;
    };
    const Case cases[] = {
        {"missing", [](ParamResource&) {}},
        {"no end key",
         [](ParamResource& t) { t.WriteParams("game.gpr", Text({"[GAME_PARAMETER_START]"})); }},
        {"wrong tag",
         [](ParamResource& t) {
             t.WriteParams("game.gpr", Text({"[GAME_PARAMETER_END]"}), 0x0301);
         }},
    };
    // Static so that the sink, a lambda without captures, can append to it.
    static std::string traced;
    const plat::DebugSink previous = plat::SetDebugSink([](const char* t) { traced += t; });
    for (const Case& c : cases) {
        // Removes the file of the previous case, so that each case sees only what its own prepare
        // step writes.
        std::remove("Data/Root/common/game.gpr");
        c.prepare(*this);
        g_dataErrors = 0;
        traced.clear();
        SRsc* r = Load("\\common\\game");
        // Exactly one report per failed load, whichever stage of loading went wrong.
        EXPECT_EQ(g_dataErrors, 1) << c.what;
        // The box names no file; the trace does.
        EXPECT_NE(traced.find("damaged game data : Data\\Root\\common\\game.gpr"),
                  std::string::npos)
            << c.what << "\n"
            << traced;
        EXPECT_EQ(r->GetState(), RSC_FAILED) << c.what << ": the queue does not wait on it";
        EXPECT_EQ(GparamRscProbe(*static_cast<GparamRsc*>(r)).GetStep(), -1) << c.what;
        EXPECT_EQ(m_rsc.PendingCount(), 0) << c.what;
    }
    // The sink is global and writes to this test's string, so the previous one is put back.
    plat::SetDebugSink(previous);
}
