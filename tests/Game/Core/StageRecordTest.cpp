/*
 * Checks the per-stage score records: how a result is folded into the lowest and highest score and
 * the best bonuses, and where the score falls between the two as a value from 0 to 1. The fixture
 * tests then save the table together with a byte block to a packed file and load both again. A
 * load that fails must report it, put defaults in the table and zeros in the block, and leave the
 * file alone.
 */
#include "Game/Core/StageRecord.h"

#include "Game/Core/Ranking.h"
#include "Vrek/Io/PackFile.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

// The score is the last of the five values. The zeros leave the bonus records as they are.
StageRecord::Values Score(uint32_t s) {
    return {0, 0, 0, 0, s};
}

class StageFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_cwd.Ok());
        ASSERT_EQ(mkdir("Data", 0755), 0);
    }
    std::string Read() const { return m_dir.ReadFile("Data/k3stg.dat"); }

    testhost::TempDir m_dir{"stages"};
    testhost::ScopedCwd m_cwd{m_dir.Path()};
    // Both objects are kept on the heap because of their size: packed together they come from
    // 183560 bytes.
    std::unique_ptr<StageRecordTable> m_table = std::make_unique<StageRecordTable>();
    std::unique_ptr<StageRecordBlock> m_block = std::make_unique<StageRecordBlock>();
};

// Default means a range of 1000000 to 10000000 and no bonus in any mode, stage or slot. One
// differing field is enough to fail.
bool IsDefault(const StageRecordTable& t) {
    for (const auto& mode : t.records)
        for (const auto& stage : mode)
            for (const StageRecord& r : stage)
                if (r.low != 1000000 || r.high != 10000000 || r.bestTimeBonus || r.bestCoinBonus ||
                    r.bestX8Bonus || r.bestX8BossKills)
                    return false;
    return true;
}

} // namespace

TEST(StageRecordFold, KnownAnswers) {
    StageRecordTable t;
    // The result is the score's place in the range: 4500000 / 9000000 = 0.5.
    EXPECT_DOUBLE_EQ(t.Update(0, 0, 0, Score(5500000)), (5500000.0 - 1e6) / 9e6);
    EXPECT_EQ(t.records[0][0][0].low, 1000000u);
    EXPECT_EQ(t.records[0][0][0].high, 10000000u);
    // A score below the range lowers the bottom first and so gives 0. One above it raises the top
    // in the same way and gives 1.
    EXPECT_DOUBLE_EQ(t.Update(0, 0, 0, Score(500000)), 0.0);
    EXPECT_EQ(t.records[0][0][0].low, 500000u);
    EXPECT_DOUBLE_EQ(t.Update(0, 0, 0, Score(20000000)), 1.0);
    EXPECT_EQ(t.records[0][0][0].high, 20000000u);
    // Scores above 2^31 stay in order (no signed 32-bit differences).
    EXPECT_DOUBLE_EQ(t.Update(1, 4, 20, Score(3999999999u)), 1.0);
    EXPECT_DOUBLE_EQ(t.Update(1, 4, 20, Score(2500000000u)),
                     (2500000000.0 - 1e6) / (3999999999.0 - 1e6));

    t.Update(2, 1, 7, {15000, 30000, 0, 2, 1});
    // Each field keeps its own best across the two results: the coin bonus and the kills stay from
    // the first, the time and x8 bonuses come from the second. The scores 1 and 2 leave the low at
    // 1.
    t.Update(2, 1, 7, {45000, 10000, 40000, 1, 2});
    const StageRecord& r = t.records[2][1][7];
    EXPECT_EQ(r.bestTimeBonus, 45000u);
    EXPECT_EQ(r.bestCoinBonus, 30000u);
    EXPECT_EQ(r.bestX8Bonus, 40000u);
    EXPECT_EQ(r.bestX8BossKills, 2u);
    EXPECT_EQ(r.low, 1u);

    // The table has 3 modes, 5 stages and 21 slots, so 3, 5 and 21 are each the first index past
    // the end.
    EXPECT_EQ(t.Update(3, 0, 0, Score(1)), 0.0) << "outside the table";
    EXPECT_EQ(t.Update(0, 5, 0, Score(1)), 0.0);
    EXPECT_EQ(t.Update(0, 0, 21, Score(1)), 0.0);
}

TEST(StageRecordFold, EmptyRangeGivesZero) {
    StageRecord r;
    r.low = 5000;
    r.high = 5000;
    // Low, high and score are equal, so the range is 0 wide and must give 0 instead of a division
    // by zero.
    EXPECT_EQ(r.Fold(Score(5000)), 0.0);
    r.low = 9000; // a loaded record with low above high
    r.high = 100;
    // With the bounds reversed no exact value is promised, only that it stays between 0 and 1.
    const double v = r.Fold(Score(5000));
    EXPECT_GE(v, 0.0);
    EXPECT_LE(v, 1.0);
}

TEST(StageRecordFold, RankingWrapperTakesTheStageNumber) {
    auto ranking = std::make_unique<Ranking>();
    ranking->UpdateStageRecord(1, 1, RankSlotOfPair(-1, 5), Score(777));
    // Stage numbers start at 1, so stage 1 is index 0. The pair (-1, 5) maps to slot 12.
    EXPECT_EQ(ranking->GetStageRecords().records[1][0][12].low, 777u);
    EXPECT_EQ(Bonus10000(3), 30000u);
    EXPECT_EQ(Bonus15000(3), 45000u);
    EXPECT_EQ(Bonus20000(3), 60000u);
    // True only if the first two flags are off and the third is on.
    EXPECT_FALSE(IsOnlyPlayer2(true, false, true));
    EXPECT_FALSE(IsOnlyPlayer2(false, true, true));
    EXPECT_TRUE(IsOnlyPlayer2(false, false, true));
    EXPECT_FALSE(IsOnlyPlayer2(false, false, false));
}

TEST_F(StageFile, SaveThenLoadGivesTheSameTableAndBlock) {
    m_table->Update(1, 2, 3, {1, 2, 3, 4, 5});
    // The last slot with the largest 32-bit value shows that neither the end of the table nor the
    // top bit is lost.
    m_table->records[2][4][20].high = 0xFFFFFFFFu;
    // i * 7 alone would repeat every 256 bytes. The i / 1000 term shifts the pattern, so that
    // misplaced data is noticed.
    for (size_t i = 0; i < m_block->size(); ++i)
        (*m_block)[i] = static_cast<uint8_t>(i * 7 + i / 1000);
    ASSERT_TRUE(SaveStageRecords(*m_table, *m_block));
    const std::string file = Read();
    const PackedFileHeader h = PackReadHeader(reinterpret_cast<const uint8_t*>(file.data()));
    EXPECT_EQ(h.tag, 0x0201);
    // The length covers table and block together, before packing.
    EXPECT_EQ(h.rawLength, 183560u);

    auto table = std::make_unique<StageRecordTable>(0, 0);
    auto block = std::make_unique<StageRecordBlock>();
    ASSERT_TRUE(LoadStageRecords(*table, *block));
    EXPECT_EQ(std::memcmp(table->records, m_table->records, sizeof table->records), 0);
    EXPECT_EQ(*block, *m_block);
}

TEST_F(StageFile, MissingOrDamagedFileGivesDefaultsAndStaysUntouched) {
    // The block is filled with 0x77 so that zeros afterwards prove the failed load cleared it. The
    // loop below does the same before each damaged file.
    m_block->fill(0x77);
    m_table->Reset(1, 2);
    EXPECT_FALSE(LoadStageRecords(*m_table, *m_block));
    EXPECT_TRUE(IsDefault(*m_table));
    EXPECT_EQ(*m_block, StageRecordBlock{});

    m_table->Update(0, 0, 0, Score(1));
    ASSERT_TRUE(SaveStageRecords(*m_table, *m_block));
    const std::string good = Read();
    // One file is cut after 8 bytes and one lacks its last 5. The next two keep their length: one
    // has a single flipped bit, the other a different tag.
    std::vector<std::string> damaged = {good.substr(0, 8), good.substr(0, good.size() - 5)};
    {
        std::string v = good;
        v[40] ^= 0x02;
        damaged.push_back(v);
    }
    {
        std::string v = good;
        v[14] = 0x01; // the ranking file's tag
        v[15] = 0x01;
        damaged.push_back(v);
    }
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(m_dir.WriteFile("Data/k3stg.dat", bytes));
        m_block->fill(0x77);
        m_table->Reset(1, 2);
        EXPECT_FALSE(LoadStageRecords(*m_table, *m_block));
        EXPECT_TRUE(IsDefault(*m_table));
        EXPECT_EQ(*m_block, StageRecordBlock{});
        // The damaged file must still hold the same bytes, as a failed load does not write
        // defaults over it.
        EXPECT_EQ(Read(), bytes);
    }
}

TEST_F(StageFile, RankingWrappersUseTheirPath) {
    auto ranking = std::make_unique<Ranking>();
    ranking->UpdateStageRecord(0, 3, 4, Score(2));
    ASSERT_TRUE(ranking->SaveStageFile(*m_block));
    EXPECT_FALSE(Read().empty());
    auto other = std::make_unique<Ranking>();
    // Loading into a second object shows that the value came from the file. Stage 3 is found at
    // index 2.
    ASSERT_TRUE(other->LoadStageFile(*m_block));
    EXPECT_EQ(other->GetStageRecords().records[0][2][4].low, 2u);
}
