/*
 * Runs the ranking tables as a state machine stepped once a frame by HandleMain: wait for the
 * loads, show a table, clear it for the next one, then fade out. ReadInput changes m_page and
 * m_difficulty at once, while ShowPage either rebuilds the rows or first sends a finished table
 * away. m_counter times the current state and m_panelCounter the caption slide; ShowPage restarts
 * both. Both ways out count the fade's 30 frames and end in Leave, which posts the next request
 * and kills the screen.
 */
#include "Game/Screen/HighScore.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/HudCalls.h"
#include "Game/Screen/FrontEndAfterPlay.h"
#include "Game/Screen/PackSprite.h"
#include "Game/Screen/ScreenImage.h"
#include "Game/Toolkit/Easing.h"
#include "Sound/BgmMan.h"

#include <algorithm>
#include <new>

// Other tables depend on this order: kPageWidths runs parallel to it, kTenthPages gives the
// positions of slots 9 and 19, and kDuetPage is the last position. Reordering it means changing
// them too.
constinit const int32_t DisplaySlotOrder[kRankPages] = {1,  11, 2,  12, 3,  13, 5,  15, 6,  16, 0,
                                                        10, 9,  19, 7,  17, 8,  18, 4,  14, 20};

namespace {

constexpr int32_t kBannerItem = 7;
constexpr int32_t kRowInterval = 30, kLeaveInterval = 2, kPanelFrames = 30;
// Caption widths of the slide-in, by page and by difficulty index.
constexpr float kPageWidths[kRankPages] = {216, 216, 247, 247, 294, 294, 244, 244, 203, 203, 244,
                                           244, 224, 224, 211, 211, 239, 239, 233, 233, 30};
constexpr float kDifficultyWidths[3] = {30, 50, 52};
constexpr int32_t kDuetPage = kRankPages - 1;
constexpr int32_t kTenthPages[2] = {12, 13};

bool Pressed(int32_t counter) {
    return counter == 0;
}

} // namespace

// Wraps first, then jumps over the locked pair in the direction of travel: from 11 down gives 14,
// from 14 up gives 11, and from 20 down gives 0.
int32_t NextRankPage(int32_t page, int32_t dir, bool tenthCharacter) {
    page += dir;
    if (page < 0) page = kDuetPage;
    if (page > kDuetPage) page = 0;
    if (!tenthCharacter && (page == kTenthPages[0] || page == kTenthPages[1]))
        page = dir < 0 ? kTenthPages[0] - 1 : kTenthPages[1] + 1;
    return page;
}

HighScore::~HighScore() {
    ReleasePackSprite(m_banner);
}

SProc* CreateHighScore() {
    return new (std::nothrow) HighScore;
}

void HighScore::HandleInit(int32_t) {
    SetName("HighScore");
    LoadScreenList(1, HighScoreRscList);
    m_state = kLoading;
    m_pageComplete = 0;
    m_page = 0;
    const Ranking* ranking = GetRanking();
    const int32_t* at =
        std::find(DisplaySlotOrder, DisplaySlotOrder + kRankPages, ranking->GetLastSlot());
    // A last slot that is not in the table leaves the browser on page 0; slot 11, for example,
    // opens page 1.
    if (at != DisplaySlotOrder + kRankPages) m_page = int32_t(at - DisplaySlotOrder);
    m_difficulty = 1;
    Game* game = Game::Instance();
    const int32_t mode = game->GetPlayState()->playMode;
    if (mode == kPlayModeEasy) m_difficulty = 0;
    if (mode >= kPlayModeExtra1 && mode <= kPlayModeExtra3) m_difficulty = 2;
    SetResult(0);
}

void HighScore::HandleKill(int32_t arg) {
    ReleasePackSprite(m_banner);
    KillChildren(arg);
}

// Works in two passes when the current table is complete: the first call only starts the rows
// leaving, and HandleMain calls again once they are gone. A table still coming in is replaced at
// once. The captions therefore keep their old text until the old rows have left.
void HighScore::ShowPage(Game&) {
    m_counter = m_panelCounter = 0;
    if (m_pageComplete) {
        m_state = kRowsLeaving;
        return;
    }
    const int32_t slot = DisplaySlotOrder[m_page];
    m_characterCaption.SetCaption(RankSlotCaption(slot));
    m_difficultyCaption.SetCaption(RankDifficultyCaption(m_difficulty));
    const Ranking* ranking = GetRanking();
    // Only the opening call still sees kLoading, so the new entry is marked once and not when the
    // player pages back to it. HandleMain must set kShowing after this call, not before.
    const bool first = m_state == kLoading;
    for (int32_t r = 0; r < kRankListSize; ++r) {
        const RankEntry* e = ranking->GetEntry(m_difficulty, slot, r);
        m_rowFilled[r] = e ? 1 : 0;
        m_rows[r].SetVisible(false);
        if (!e) {
            m_rows[r].ReleaseSprites();
            continue;
        }
        m_rows[r].FormatRankRow(r, e, first && r == ranking->GetLastPosition());
    }
}

// Both pads act on the same page and difficulty in turn, so opposite presses in one frame cancel
// out and report no change. A direction counts only at counter 0, while a shot counter of 0 or
// more speeds up the step for as long as it lasts.
bool HighScore::ReadInput(Game& game, int32_t* step) {
    const int32_t oldPage = m_page, oldDifficulty = m_difficulty;
    const bool tenth = (game.GetSettings()->unlockFlags & 1) != 0;
    bool fast = false;
    for (int32_t i = 0; i < 2; ++i) {
        const SPad* pad = Game::GetPadRaw(i);
        if (!pad) continue;
        if (Pressed(pad->GetLeft())) m_difficulty = m_difficulty == 0 ? 2 : m_difficulty - 1;
        if (Pressed(pad->GetRight())) m_difficulty = m_difficulty == 2 ? 0 : m_difficulty + 1;
        if (Pressed(pad->GetUp())) m_page = NextRankPage(m_page, -1, tenth);
        if (Pressed(pad->GetDown())) m_page = NextRankPage(m_page, 1, tenth);
        if (pad->GetShot() >= 0) fast = true;
    }
    *step = fast ? kFastStep : 1;
    return m_page != oldPage || m_difficulty != oldDifficulty;
}

void HighScore::UpdateRows(int32_t step) {
    for (int32_t r = 0; r < kRankListSize; ++r) {
        // Rows appear from the bottom up, 30 counts apart. With ten rows, row 9 starts once the
        // counter passes 0 and row 0 once it passes 270.
        if (m_state == kShowing && m_rowFilled[r] && !m_rows[r].IsVisible() &&
            m_rows[r].GetPhase() == RankRow::kEntering &&
            m_counter > kRowInterval * (kRankListSize - 1 - r))
            m_rows[r].SetVisible(true);
        m_rows[r].Update(step);
    }
    // An empty first row counts as arrived, so a table without entries also completes after the
    // same delay and can then time out.
    const bool topIn = !m_rowFilled[0] || m_rows[0].GetPhase() == RankRow::kShown;
    if (m_state == kShowing && topIn && m_counter > kRowInterval * (kRankListSize - 1))
        m_pageComplete = 1;
}

void HighScore::UpdatePanels() {
    // Clamped because m_panelCounter keeps running after the slide; at a step of 4 it passes from
    // 28 to 32, which would overshoot the end position.
    const float t = std::min(float(m_panelCounter) / float(kPanelFrames), 1.0f);
    const float top = ScreenTop() + 48.0f;
    const float wp = kPageWidths[m_page], wd = kDifficultyWidths[m_difficulty];
    m_characterCaption.SetPos(EaseOutSine(ScreenLeft() - wp - 32.0f, ScreenLeft() + 8.0f, t), top);
    m_difficultyCaption.SetPos(EaseOutSine(ScreenRight() + wd, ScreenRight() - wd - 20.0f, t), top);
}

void HighScore::Leave(Game& game, int32_t request, int32_t p1) {
    if (BgmMan* bgm = GetBgmMan()) bgm->Stop(0);
    Seams<HudCalls>().setDrawMode(0);
    game.PostRequest(request, p1, 0, 0, 0);
    Kill(0);
}

void HighScore::HandleMain(int32_t arg) {
    Game* game = Game::Instance();
    int32_t step = 1;
    switch (m_state) {
    case kLoading:
        if (!ScreenLoadsDone()) return;
        game->Fade(0, 1.0f, kFadeFrames);
        ShowPage(*game);
        m_state = kShowing;
        m_counter = m_panelCounter = 0;
        ParsePackItem(HighScoreAnims1, kBannerItem, m_bannerAnim);
        m_banner =
            NewPackSprite(m_batch, HighScoreTex, 512.0f, 1024.0f, m_bannerAnim, 0.0f, 290.0f);
        // Keeps both counters at 0 for this frame, so the first row waits for the next one.
        step = 0;
        break;
    case kShowing:
        if (ReadInput(*game, &step)) {
            ShowPage(*game);
            // Drops the fast step when the table changes. The leaving rows are picked at exact
            // counts from 2 upwards, and a first step of 4 would skip row 9.
            step = 1;
        }
        // The state is tested again because ShowPage may just have switched to kRowsLeaving. The
        // counter moves by 4 while SHOT is held, so that also shortens this wait.
        if (m_state == kShowing && m_pageComplete && m_counter > kShowFrames) {
            m_state = kClosingWait;
            m_counter = 0;
        }
        break;
    case kRowsLeaving:
        if (m_counter >= kLeaveInterval && m_counter <= kLeaveInterval * kRankListSize &&
            m_counter % kLeaveInterval == 0) {
            // Releases one row every two counts from the bottom: count 2 gives row 9, count 20
            // gives row 0. The step is 1 in this state, so no count is missed.
            const int32_t r = kRankListSize - m_counter / kLeaveInterval;
            if (m_rows[r].IsVisible()) m_rows[r].SetPhase(RankRow::kLeaving);
        }
        // Row 0 is the last to be sent off, so once it is hidden the next table can be built.
        // m_pageComplete has to be cleared before ShowPage, which would otherwise go straight back
        // to kRowsLeaving.
        if (!m_rows[0].IsVisible()) {
            m_pageComplete = 0;
            m_state = kShowing;
            m_counter = 0;
            ShowPage(*game);
        }
        break;
    case kClosingWait:
        if (m_counter > kCloseWait) {
            game->Fade(0, 0.0f, kFadeFrames);
            m_state = kFadingOut;
            m_counter = 0;
        }
        break;
    case kFadingOut:
        if (++m_counter == kFadeFrames) {
            // Every other time back through the publisher logo.
            if (game->GetPlayState()->demoCounter % 2 == 0)
                Leave(*game, kRequestBoot, kBootZirel);
            else
                Leave(*game, kRequestTitle, kTitleScreen);
        }
        break;
    // This state lies beyond the shared update below, so it moves rows and captions itself, always
    // at step 1. Rows not yet shown stay hidden, since UpdateRows reveals them only in kShowing.
    case kLeavingByStart:
        ++m_panelCounter;
        UpdateRows(1);
        UpdatePanels();
        if (++m_counter == kFadeFrames) Leave(*game, kRequestTitle, kTitleScreen);
        break;
    default:
        break;
    }
    if (m_state < kFadingOut) {
        UpdateRows(step);
        if (m_state == kShowing) UpdatePanels();
        m_counter += step;
        m_panelCounter += step;
    }
    // START works while rows are leaving and during the closing wait, but not once a fade-out has
    // begun. Stopping at the first pad keeps two simultaneous presses from starting the fade
    // twice.
    if (m_state >= kShowing && m_state <= kClosingWait) {
        for (int32_t i = 0; i < 2; ++i)
            if (const SPad* pad = Game::GetPadRaw(i); pad && Pressed(pad->GetStart())) {
                game->Fade(0, 0.0f, kFadeFrames);
                game->GetPlayState()->leftWithStart = 1;
                m_state = kLeavingByStart;
                m_counter = 0;
                break;
            }
    }
    SendToChildren(EVENT_MAIN, arg);
}

void HighScore::HandleDraw(int32_t arg) {
    if (m_state < kShowing) return;
    m_characterCaption.Draw(kPrioScreenBack, kPrioScreen, kPrioScreen);
    m_difficultyCaption.Draw(kPrioScreenBack, kPrioScreen, kPrioScreen);
    for (RankRow& row : m_rows)
        row.Draw(kPrioScreen);
    m_batch.EntryPrio(kPrioScreen);
    SendToChildren(EVENT_DRAW, arg);
}
