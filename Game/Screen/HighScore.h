#pragma once
// The ranking browser: one table of ten entries at a time, opened on the table of the
// last result with the new entry pulsing; the players page through the 21 ranking slots
// and the three difficulties. It ends by itself after a while or on START&PAUSE and asks
// for the publisher logo or the title.
#include "Game/Screen/RankCharPanel.h"
#include "Game/Screen/RankRow.h"
#include "Game/Toolkit/SpriteBatchRenderer.h"
#include "Game/hga/HgaAnim.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Game;

inline constexpr int32_t kRankPages = 21;
// Ranking slot of each page: each character's variant-0 table, then its variant-1 table,
// characters 1, 2, 3, 5, 6, 0, 9, 7, 8, 4, then the two-player table.
extern const int32_t DisplaySlotOrder[kRankPages];
// The page after a move of dir (-1 up, +1 down), skipping character 9's pages 12 and 13
// when it is not available.
int32_t NextRankPage(int32_t page, int32_t dir, bool tenthCharacter);

class HighScore : public SProc {
public:
    enum State : int32_t {
        kLoading = 0,
        kShowing = 1,
        kRowsLeaving = 2,
        kClosingWait = 3,
        kFadingOut = 4,
        kLeavingByStart = 5,
    };
    static constexpr int32_t kShowFrames = 540;
    static constexpr int32_t kCloseWait = 120;
    static constexpr int32_t kFadeFrames = 30;
    static constexpr int32_t kFastStep = 4;

    HighScore() = default;
    ~HighScore() override;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleDispose(int32_t) override {}

private:
    // Tests read the state below through it.
    friend class HighScoreProbe;

    void ShowPage(Game& game);
    // Paging and difficulty on either pad; the step (4 while SHOT is held) goes to *step.
    bool ReadInput(Game& game, int32_t* step);
    void UpdateRows(int32_t step);
    void UpdatePanels();
    void Leave(Game& game, int32_t request, int32_t p1);

    int32_t m_state = kLoading;
    int32_t m_counter = 0;
    int32_t m_panelCounter = 0;
    int32_t m_page = 0;
    int32_t m_difficulty = 1;
    uint8_t m_pageComplete = 0;
    RankCharPanel m_characterCaption;
    RankCharPanel m_difficultyCaption;
    RankRow m_rows[kRankListSize];
    uint8_t m_rowFilled[kRankListSize] = {};
    HgaAnim m_bannerAnim;
    SpriteBatchRenderer m_batch;
    HgaSprite* m_banner = nullptr;
};

SProc* CreateHighScore();
