#pragma once
// What tests read of the ranking browser beyond what the game asks of it: its state, page,
// difficulty, rows and captions.
#include "Game/Screen/HighScore.h"

class HighScoreProbe {
public:
    explicit HighScoreProbe(const HighScore& c) : m_c(c) {}
    int32_t GetScreenState() const { return m_c.m_state; }
    int32_t GetPage() const { return m_c.m_page; }
    int32_t GetDifficultyIndex() const { return m_c.m_difficulty; }
    bool IsPageComplete() const { return m_c.m_pageComplete != 0; }
    const RankRow& GetRow(int32_t r) const { return m_c.m_rows[r]; }
    const RankCharPanel& GetCharacterCaption() const { return m_c.m_characterCaption; }
    const RankCharPanel& GetDifficultyCaption() const { return m_c.m_difficultyCaption; }

private:
    const HighScore& m_c;
};
