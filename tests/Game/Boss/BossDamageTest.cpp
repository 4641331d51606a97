// A boss's life: what a phase break gives by attacker group, the two-player share, the
// difficulty scaling in float, the fighting order of the phases, the pads' vibration, the
// kill score by kind and the lists the parameter file publishes.
#include "Game/Boss/BossTables.h"
#include "Game/Core/PlayerAttacker.h"
#include "Game/Player/PShot.h"
#include "Game/Stage/GroupNodes.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/Item.h"
#include "Game/Stage/ItemMan.h"
#include "tests/Game/Boss/BossBaseProbe.h"
#include "tests/Game/Boss/BossFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using bosstest::Attacker;
using bosstest::BossFixture;
using bosstest::Calls;
using bosstest::Count;
using bosstest::ItemKinds;
using bosstest::TestBoss;

// A boss is taken through its three phases for each row: 2300 without an attacker, then 1700 and
// 1700 with the row's hit. The second break shows the drop, popup and counter for that attacker
// group, and the last one shows the kill score.
TEST_F(BossFixture, APhaseBreakRewardsByAttackerGroup) {
    struct Row {
        int32_t group;
        int32_t shotType;
        int32_t dropKind; // -1 none
        bool popup;
        // Whether the kill score is multiplied by the player's multiplier. The player's own group
        // 0 is the one rewarded row that is paid flat.
        bool scaled;
        int32_t breaks; // the phase-break counter after breaking index 1
    };
    const Row rows[] = {
        {1, 0, Item::kHoming, true, true, 1},
        {1, PlayerShotNode::kTypeSelfReport, Item::kOwned, true, true, 1},
        {1, PlayerShotNode::kTypeTimeStop, -1, false, false, 1},
        {2, 0, -1, false, false, 1},
        {9, 0, Item::kOwned, true, true, 1},
        {14, 0, Item::kOwned, true, true, 1},
        {0, 0, Item::kHoming, true, false, 0},
    };
    Player* p = Join(1);
    Attacker attacker(p);
    game->GetParamBlock()->boss[0].words[kBossScore] = 5000;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "group " << r.group << " type " << r.shotType);
        GetItemMan()->KillAll();
        // The previous row left the multiplier at 3, and the popup text below expects level 1.
        p->GetStatus()->multiplier = 1;
        PlayRecord& rec = *game->GetPlayRecord(1);
        rec.score = 0;
        rec.phaseBreaks = 0;
        TestBoss* boss = MakeBoss(BossBase::kMidBoss);
        PShot shot;
        HitCircle node;
        HitCircle* hit = &node;
        if (r.group == 1) {
            shot.SetShooter(p);
            shot.SetShotType(r.shotType);
            hit = &shot;
        }
        // A shot names its player through its shooter, so it gets no owner. Group 0 is owned by
        // the player itself, and the other groups by a process that answers for the player.
        SProc* owner = r.group == 1 ? nullptr : r.group == 0 ? static_cast<SProc*>(p) : &attacker;
        hit->Setup(r.group, &boss->position.x, 8.0f, owner, 0, 1);
        // The first phase (2300) breaks without an attacker: no drop entry is used.
        EXPECT_EQ(boss->Damage(2300, nullptr, nullptr), BossBase::kPhaseBroken);
        // The index stays at the phase just broken when nobody gets the credit. The next break
        // moves it to 1, even in the rows that drop nothing.
        EXPECT_EQ(BossBaseProbe(*boss).GetDropIndex(), 2);
        EXPECT_EQ(boss->Damage(1700, hit, nullptr), BossBase::kPhaseBroken);
        EXPECT_EQ(BossBaseProbe(*boss).GetDropIndex(), 1);
        EXPECT_EQ(rec.phaseBreaks, r.breaks);
        std::map<int32_t, int32_t> expected;
        // A rewarded break drops 40 items of one kind. Comparing the whole map also proves that no
        // other kind fell.
        if (r.dropKind >= 0) expected[r.dropKind] = 40;
        EXPECT_EQ(ItemKinds(), expected);
        EXPECT_EQ(Count("popup 1 1 1"), r.popup ? 1 : 0);
        // The kill at multiplier level 3: a scaled kill counts three times.
        p->GetStatus()->multiplier = 3;
        Calls().clear();
        EXPECT_EQ(boss->Damage(1700, hit, nullptr), BossBase::kDefeated);
        // The kill is not counted as a phase break, so the counter keeps its earlier value.
        EXPECT_EQ(rec.phaseBreaks, r.breaks);
        // A tenth of the parameter is paid: 5000 gives 500, and 500 x 3 = 1500 where the
        // multiplier applies.
        EXPECT_EQ(rec.score, r.scaled ? 1500u : 500u);
        EXPECT_EQ(Count("end"), 1);
        EXPECT_EQ(boss->GetState(), BossBase::kBreak);
        EXPECT_EQ(boss->Damage(1700, hit, nullptr), 0);
        boss->Kill(0);
        // The node was given a pointer into the boss and an owner, so it is set up again with
        // nulls before these locals go out of scope.
        hit->Setup(-1, nullptr, 0.0f, nullptr, 0, 1);
    }
}

// With both players in, a hit of 10 costs the boss 7 points, and a hit of 1 costs nothing because
// the fraction is dropped. Both still play the hit sound.
TEST_F(BossFixture, TwoPlayersShareTheDamageAndShieldedNodesDeflect) {
    Join(0);
    Join(1);
    TestBoss* boss = MakeBoss(BossBase::kMidBoss);
    EXPECT_EQ(boss->Damage(10, nullptr, nullptr), 2300 - 7);
    EXPECT_EQ(boss->Damage(1, nullptr, nullptr), 2300 - 7);
    EXPECT_EQ(Count("se 92"), 2);
    HitCircle bossNode, shotNode;
    // Damage() finds the shield through the partner of the node it is given, so the shield goes on
    // the boss's node and the hit is passed with the shot's.
    shotNode.SetPartner(&bossNode);
    BossBase::SetNodeShield(&bossNode, true);
    EXPECT_EQ(boss->Damage(1000, &shotNode, nullptr), 0);
    EXPECT_EQ(boss->GetHp(), 2300 - 7);
    EXPECT_EQ(Count("se 93"), 1);
    BossBase::SetNodeShield(&bossNode, false);
    EXPECT_FALSE(BossBase::IsNodeShielded(&bossNode));
}

TEST_F(BossFixture, PhasesScaleInFloatAndAreFoughtFromTheLastEntry) {
    Join(0);
    // 1189 and 2209 are one less than 0.7 and 1.3 times 1700 (1190 and 2210). They pin the float
    // rounding, so a change to the arithmetic can show up here.
    for (auto [difficulty, hp] : {std::pair{0, 1189}, std::pair{2, 1700}, std::pair{4, 2209}}) {
        game->GetSettings()->difficulty = difficulty;
        TestBoss* boss = MakeBoss(BossBase::kMidBoss);
        EXPECT_EQ(boss->PhaseHp(0), hp) << difficulty;
        boss->Kill(0);
    }
    game->GetSettings()->difficulty = 2;
    TestBoss* boss = MakeBoss(BossBase::kMidBoss);
    std::vector<int32_t> fought;
    // A hit of exactly the remaining points breaks the phase. The index counts down and falls
    // below 0 after the last one, which ends the loop.
    while (boss->GetPhaseIndex() >= 0) {
        fought.push_back(boss->GetPhaseMaxHp());
        boss->Damage(boss->GetHp(), nullptr, nullptr);
    }
    EXPECT_EQ(fought, (std::vector<int32_t>{2300, 1700, 1700}));
    EXPECT_EQ(boss->GetPhaseMaxHp(), -1);
}

TEST_F(BossFixture, BreaksVibrateThePadsHarderForTheStageBoss) {
    Join(0);
    game->GetSettings()->vibration = 0;
    // Both bosses are of the mid-boss kind, so the length follows the stage code: 60 frames for 11
    // and 90 for 12.
    for (auto [code, frames] : {std::pair{11, 60}, std::pair{12, 90}}) {
        ps->stageCode = code;
        game->GetPad(0)->ResetCounters();
        TestBoss* boss = MakeBoss(BossBase::kMidBoss);
        // 5000 exceeds the 2300 of the phase, but the surplus is not carried into the next one, so
        // this is a single break.
        boss->Damage(5000, nullptr, nullptr);
        EXPECT_EQ(game->GetPad(0)->GetVibrationTimer(0), frames) << code;
        boss->Kill(0);
    }
}

TEST_F(BossFixture, TheStageBossScoresFromTheShortRecordAndTheMidBossFromTheLongOne) {
    Player* p = Join(0);
    GameParamBlock& block = *game->GetParamBlock();
    block.midBoss[0].words[kBossScore] = 30000; // [BOSS_NUM] 12: the stage boss
    block.boss[0].words[kBossScore] = 10000;    // [BOSS_NUM] 11: the mid-boss
    HitCircle node;
    for (auto [kind, score] :
         {std::pair{BossBase::kMidBoss, 1000u}, std::pair{BossBase::kStageBoss, 3000u}}) {
        game->GetPlayRecord(0)->score = 0;
        p->GetStatus()->multiplier = 8;
        // The kind also serves as the boss id, which selects the parameter record: id 0 reads
        // boss[0] and id 1 reads midBoss[0].
        TestBoss* boss = MakeBoss(kind, kind);
        node.Setup(0, &boss->position.x, 1.0f, p, 0, 1);
        while (boss->Damage(10000, &node, nullptr) != BossBase::kDefeated) {
        }
        node.Setup(-1, nullptr, 0.0f, nullptr, 0, 1);
        // Group 0 is not scaled, so a multiplier of 8 leaves a tenth of the parameter: 10000 gives
        // 1000 and 30000 gives 3000.
        EXPECT_EQ(game->GetPlayRecord(0)->score, score) << kind;
        EXPECT_TRUE(BossBaseProbe(*boss).KilledAtMaxMultiplier());
        EXPECT_EQ(game->GetPlayRecord(0)->bossX8Kills[0][0], 1);
        boss->Kill(0);
    }
}

TEST_F(BossFixture, PublishedListsEndAfterTheirGaugeCountAndNoGaugeMeansNoPhases) {
    GameParamBlock block{};
    SetGameParameterDefaults(block, nullptr);
    int32_t* mid = block.midBoss[0].words; // feeds boss id 1
    // Two gauges publish 900 and 800 followed by the -1 that ends the list. The third value, 700,
    // is cut off.
    mid[kBossGauges] = 2;
    mid[kBossHp01] = 900;
    mid[kBossHp01 + 1] = 800;
    mid[kBossHp01 + 2] = 700;
    block.boss[0].words[kBossGauges] = 0; // feeds boss id 0
    PublishBossTables(block, *Links<BossLinks>().paramLists());
    EXPECT_EQ(std::vector<int32_t>(BossPhaseHpList(1), BossPhaseHpList(1) + 3),
              (std::vector<int32_t>{900, 800, -1}));
    TestBoss* two = MakeBoss(BossBase::kStageBoss, 1);
    EXPECT_EQ(BossBaseProbe(*two).GetPhaseCount(), 2);
    // The last published entry is fought first, hence 800 and not 900.
    EXPECT_EQ(two->GetHp(), 800);
    TestBoss* none = MakeBoss(BossBase::kMidBoss, 0);
    EXPECT_EQ(none->GetPhaseIndex(), -1);
    EXPECT_EQ(none->GetHp(), -1);
    EXPECT_EQ(none->GetPhaseMaxHp(), -1);
    EXPECT_EQ(none->Damage(100, nullptr, nullptr), 0);
    // The published lists outlive this test, so the defaults are put back for the tests that count
    // on them.
    ResetBossTables();
    EXPECT_EQ(BossPhaseHpList(1)[2], 3500);
}

} // namespace
