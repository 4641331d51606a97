/*
 * Resolves a stage or demo code to its start row by a linear search through a short list of
 * tables. Stage and demo codes have separate lists, so the same code can stand in both. The core's
 * table is fixed in place zero and installs append theirs behind it, which makes the order of the
 * installs decide which row a repeated code gets.
 */
#include "Game/Core/StageStart.h"

#include "Game/Core/Game.h"
#include "Game/Core/StageCode.h"
#include "Vrek/Kernel/SDebug.h"

namespace {

constexpr uint32_t kStages = GAME_LAYER_STAGE;
constexpr StartPlayer kNone = kNoStartPlayer;
constexpr StartPlayer kVaro = Side0(kCharacterVaro);

using S = SceneClass;

// The play codes' rows: this build has stage 1 only, and every stage code starts it.
constexpr StageStartRow kPlayRows[] = {
    {kStage1, 0, kNone, S::Stage01, kStages, 0}, {kStage2, 0, kNone, S::Stage01, kStages, 0},
    {kStage3, 0, kNone, S::Stage01, kStages, 0}, {kStage4, 0, kNone, S::Stage01, kStages, 0},
    {kStage5, 0, kNone, S::Stage01, kStages, 0},
};

// The demo of stages 1 to 3, and its second variant.
constexpr StageStartRow kDemoRows[] = {
    {kStage1, kStartResetsRecords, kVaro, S::StageDemo01, kStages, 0},
    {kStage2, kStartResetsRecords, kVaro, S::StageDemo01, kStages, 0},
    {kStage3, kStartResetsRecords, kVaro, S::StageDemo01, kStages, 0},
    {kStage1 + kDemoVariantStep, kStartResetsRecords, kVaro, S::StageDemo01, kStages, 1},
    {kStage2 + kDemoVariantStep, kStartResetsRecords, kVaro, S::StageDemo01, kStages, 1},
    {kStage3 + kDemoVariantStep, kStartResetsRecords, kVaro, S::StageDemo01, kStages, 1},
};

// The core's own table first, then those the installs added, in the order they added them.
class StartTables {
public:
    constexpr explicit StartTables(std::span<const StageStartRow> core) : m_tables{core} {}
    bool Add(std::span<const StageStartRow> rows, const char* what) {
        // The core's table takes one of the eight places, so seven more fit.
        if (m_count == kMax) {
            DebugTrace("%s(%d) : no room for another table of %s rows\n", __FILE__, __LINE__, what);
            return false;
        }
        // A repeated code is only traced and the whole table is still added. Its row stays hidden
        // because Find stops at the first match, while the table's other rows work.
        for (const StageStartRow& row : rows)
            if (Find(row.code))
                DebugTrace("%s(%d) : %s code %d has a row already: the new one is not taken\n",
                           __FILE__, __LINE__, what, row.code);
        m_tables[m_count++] = rows;
        return true;
    }
    // The pointer leads into the table that was added, so those rows must outlive both the list
    // and whoever holds the result.
    const StageStartRow* Find(int32_t code) const {
        for (int32_t t = 0; t < m_count; ++t)
            for (const StageStartRow& row : m_tables[t])
                if (row.code == code) return &row;
        return nullptr;
    }
    // Spans past the count stay in the array but are not searched, and the next Add overwrites
    // them.
    void Reset() { m_count = 1; }

private:
    static constexpr int32_t kMax = 8;
    std::span<const StageStartRow> m_tables[kMax];
    int32_t m_count = 1;
};

// Constant initialization has both lists ready before any dynamic initializer runs.
constinit StartTables g_stageStarts{kPlayRows};
constinit StartTables g_demoStarts{kDemoRows};

} // namespace

bool AddStageStarts(std::span<const StageStartRow> rows) {
    return g_stageStarts.Add(rows, "stage");
}

bool AddDemoStarts(std::span<const StageStartRow> rows) {
    return g_demoStarts.Add(rows, "demo");
}

void ResetStageStarts() {
    g_stageStarts.Reset();
    g_demoStarts.Reset();
}

const StageStartRow* FindStageStart(int32_t code) {
    return g_stageStarts.Find(code);
}

const StageStartRow* FindDemoStart(int32_t code) {
    return g_demoStarts.Find(code);
}
