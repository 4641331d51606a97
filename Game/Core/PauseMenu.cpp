/*
 * Runs the pause menu as a process with two windows: a list of rows and a caption for the row
 * under the cursor. HandleInit builds the windows, then HandleMain steps m_menuState from opening
 * through open and closing to closed, reading input only while open. ReadInput turns pad counters
 * into cursor moves or a decision, and Decide looks up the row at m_cursor to resume, leave with a
 * result or open a YES/NO page. The row texts, captions and action rows are parallel tables under
 * that one cursor, so they must keep the same order.
 */
#include "Game/Core/PauseMenu.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/ShellLinks.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Toolkit/ShiftJisStrings.h"
#include "Vrek/Input/SPad.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

#include <new>

namespace {

// A record with this flag is followed by another of the same text; the last one has 0 instead, so
// a row appended to a list must also give the flag to the row before it.
constexpr uint32_t kMore = TextRecord::kMore;

// Turns 0..255 channels into 0..1 floats with full alpha: 102 becomes 0.4.
constexpr SVec4 Rgb(int32_t r, int32_t g, int32_t b) {
    return SVec4(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f);
}
constexpr SVec4 kBorderInner = Rgb(255, 255, 255);
constexpr SVec4 kBorderOuter = Rgb(0, 0, 255);
constexpr SVec4 kMenuShade = Rgb(32, 52, 102);
constexpr SVec4 kMenuTop = Rgb(90, 122, 169);
constexpr SVec4 kMenuBottom = Rgb(32, 52, 102);
constexpr SVec4 kConfirmTop = Rgb(255, 122, 169);
constexpr SVec4 kCaptionShade = Rgb(69, 49, 76);
constexpr SVec4 kCaptionTop = Rgb(138, 119, 138);
constexpr SVec4 kCaptionBottom = Rgb(69, 49, 76);
constexpr SVec4 kCursorInner(0.7f, 1.0f, 1.0f, 1.0f);
constexpr SVec4 kCursorOuter(0.0f, 0.0f, 1.0f, 1.0f);
constexpr uint32_t kTextColor = 0xFFFFFFFFu;
constexpr uint32_t kMenuEdgeColor = 0xFF0A0AFFu;
constexpr uint32_t kCaptionEdgeColor = 0xFF8080FFu;
constexpr int32_t kMenuStyle = 2, kCaptionStyle = 18;
constexpr int32_t kMenuTexture = 1024, kCaptionTextureH = 256;
// The menu face is the program's own Latin font; the caption face a Mincho.
constexpr const char* kMenuFace = "Nu World";

constinit const WindowLayout kPauseLayout(-100, -180, 200, 220, 0.15f, 25, 18, -5, 57, 160, 26, 0);
// The same as the normal layout but 28 units taller, for the one extra row of the practice list.
constinit const WindowLayout kPracticePauseLayout(-100, -180, 200, 248, 0.15f, 25, 18, -5, 57, 160,
                                                  26, 0);
constinit const WindowLayout kConfirmLayout(-84, -142, 168, 150, 0.15f, 8, 12, 26, 57, 100, 26, 0);

void PlaySe(int32_t voice) {
    PlayGameSe(*Game::Instance(), voice);
}

// A counter of 0 is the frame of the press; a held button counts above 0 and does not trigger
// again. A missing pad is not down.
bool Down(const SPad* pad, int32_t counter) {
    return pad && counter == 0;
}

// A window's look shared by the menu and the caption.
void StyleWindow(TextWindow& w, float x, float y, const SVec4& shade, const SVec4& top,
                 const SVec4& bottom) {
    w.SetPos(x, y);
    w.SetLineWidth(2, 1);
    w.SetBorderColors(&kBorderInner, &kBorderOuter);
    w.SetCornerRadius(6);
    w.SetShadeColor(&shade);
    w.SetShadeOffset(3, 4);
    w.SetGradientColors(&top, &bottom);
}

// Until the window is fully open it is entered alone; its text and cursor would otherwise show at
// their final places outside a frame that is still growing.
void EnterWindow(TextWindow* w, CursorFrame* cursor) {
    if (!w) return;
    w->Entry(kPrioTop);
    if (w->GetOpenProgress() < 1.0f) return;
    if (SRsc_Image_Ex* image = w->GetImage())
        if (SGpObj* text = image->GetTexture(0)) text->EntryPrio(kPrioTop);
    w->GetTextQuad()->EntryPrio(kPrioTop);
    if (cursor) cursor->Entry(kPrioTop);
}

// The first index of pause and help is 0 for normal play and 1 for practice, the same number
// Practice() is turned into where they are read. The value starts zeroed, so records that are not
// assigned stay empty.
PauseMenu::Texts BuildTexts(ShiftJisStrings& c) {
    PauseMenu::Texts t{};
    const TextRecord normal[5] = {{70, 10, "- PAUSE -", kMore},
                                  {20, 130, "RESUME", kMore},
                                  {20, 190, "CHARA CHANGE", kMore},
                                  {20, 250, "MAIN MENU", kMore},
                                  {20, 310, "EXIT GAME", 0}};
    const TextRecord practice[6] = {
        {70, 10, "- PAUSE -", kMore},  {20, 130, "RESUME", kMore},
        {20, 190, "RETRY", kMore},     {20, 250, "PRACTICE MENU", kMore},
        {20, 310, "MAIN MENU", kMore}, {20, 370, "EXIT GAME", 0}};
    for (int32_t i = 0; i < 5; ++i)
        t.pause[0][i] = normal[i];
    for (int32_t i = 0; i < 6; ++i)
        t.pause[1][i] = practice[i];
    const char* titles[2] = {"- MAIN MENU -", "- EXIT GAME -"};
    for (int32_t p = 0; p < 2; ++p) {
        t.confirm[p][0] = {24, 10, titles[p], kMore};
        t.confirm[p][1] = {124, 130, "YES", kMore};
        t.confirm[p][2] = {132, 190, "NO", 0};
    }
    const char* resume = c.Add("ポーズ画面を解除し、ゲームを再開します。");
    const char* mainMenu = c.Add("メインメニューへ戻ります。");
    const char* exitGame = c.Add("ゲームを終了し、Ｗｉｎｄｏｗｓへ戻ります。");
    const char* back = c.Add("ポーズメニューへ戻ります。");
    // One caption per list row, in the order of the rows above. The normal list has four rows, so
    // its fifth caption is blank and the cursor, which stops at 3, does not reach it.
    const char* rows[2][5] = {
        {resume, c.Add("プレイを終了し、キャラ選択画面へ移行します。"), mainMenu, exitGame, ""},
        {resume, c.Add("同じ条件でもう１度プレイしなおします。"), c.Add("条件設定画面へ戻ります。"),
         mainMenu, exitGame}};
    for (int32_t v = 0; v < 2; ++v)
        for (int32_t r = 0; r < 5; ++r)
            t.help[v][r][0] = {20, 28, rows[v][r], 0};
    // Indexed by page number less one, then by cursor: 0 is YES and 1 is NO. The exit page's YES
    // caption takes two records, joined by kMore.
    t.confirmHelp[0][0][0] = {20, 28, mainMenu, 0};
    t.confirmHelp[1][0][0] = {20, 28, c.Add("『vevariⅢvaz』を終了し、"), kMore};
    t.confirmHelp[1][0][1] = {20, 88, c.Add("Ｗｉｎｄｏｗｓ画面へ戻ります。"), 0};
    for (int32_t p = 0; p < 2; ++p)
        t.confirmHelp[p][1][0] = {20, 28, back, 0};
    t.captionFace = c.Add("ＭＳ Ｐ明朝");
    return t;
}

} // namespace

const PauseMenu::Texts& PauseMenu::GetTexts() {
    // The string store is static as well and built first, so what Add returned lasts as long as
    // the texts that refer to it.
    static ShiftJisStrings strings;
    static const Texts texts = BuildTexts(strings);
    return texts;
}

// What a row of the pause page does: resume, leave play with a result, or open a page.
struct PauseMenu::Row {
    enum Action : int32_t { kResumeRow, kLeave, kOpenPage } action;
    // The result code for kLeave or the page number for kOpenPage; a resume row does not use it.
    int32_t value;
};

namespace {

constexpr PauseMenu::Row kNormalRows[4] = {{PauseMenu::Row::kResumeRow, 0},
                                           {PauseMenu::Row::kLeave, PauseMenu::kCharacterChange},
                                           {PauseMenu::Row::kOpenPage, PauseMenu::kMainMenuPage},
                                           {PauseMenu::Row::kOpenPage, PauseMenu::kExitPage}};
// Indexed by m_cursor, so the order must match the practice texts without their title: cursor 2 is
// PRACTICE MENU and leaves with kPracticeMenu.
constexpr PauseMenu::Row kPracticeRows[5] = {{PauseMenu::Row::kResumeRow, 0},
                                             {PauseMenu::Row::kLeave, PauseMenu::kRetry},
                                             {PauseMenu::Row::kLeave, PauseMenu::kPracticeMenu},
                                             {PauseMenu::Row::kOpenPage, PauseMenu::kMainMenuPage},
                                             {PauseMenu::Row::kOpenPage, PauseMenu::kExitPage}};

} // namespace

PauseMenu::~PauseMenu() = default;

bool PauseMenu::Practice() {
    const Game* game = Game::Instance();
    return game->IsPractice();
}

const WindowLayout& PauseMenu::PauseLayout() const {
    return Practice() ? kPracticePauseLayout : kPauseLayout;
}

// Starts the opening with the cursor on row 0. The cursor frame is not made here: HandleMain
// creates it once the open timer has run out.
void PauseMenu::HandleInit(int32_t) {
    SetName("PauseMenu");
    m_menuState = kOpening;
    m_cursor = 0;
    m_page = kPausePage;
    m_openTimer = 0;
    m_menuResult = kNone;
    // The nothrow form gives null when memory runs out, which is why the window pointers are
    // tested before use.
    m_menuWindow.reset(new (std::nothrow) TextWindow(kMenuTexture, kMenuTexture));
    BuildPauseList(true);
    m_captionWindow.reset(new (std::nothrow) TextWindow(kMenuTexture, kCaptionTextureH));
    if (TextWindow* w = m_captionWindow.get()) {
        StyleWindow(*w, -210, 174, kCaptionShade, kCaptionTop, kCaptionBottom);
        w->OpenFrom(10, 10, 420, 100, 0.15f);
        w->BuildGradient();
        w->SetTextColors(kTextColor, kCaptionEdgeColor, 0);
        w->SetFont(GetTexts().captionFace, 48, 700, 1);
        w->SetTextShadowOffset(6, 6);
        // Row 0 of the help matches the starting cursor, so the caption is right before the first
        // move.
        w->RenderText(GetTexts().help[Practice() ? 1 : 0][0], kCaptionStyle);
        w->GetTextQuad()->AllocStrips(1, 4);
        // The text quad is offset by (8, 4) from the window's own position of (-210, 174).
        SetTexturedQuad(w->GetTextQuad(), -202, 178, 400, 100, 1, 1);
    }
    Links<ShellLinks>().pauseSound(true);
    m_cursorFrame.reset();
    PlaySe(kSeConfirm);
    SetResult(0);
}

// A full build also styles the window and starts its opening. BackToPausePage passes false, since
// the window already exists and is animated there; then just the text is drawn anew and placed.
void PauseMenu::BuildPauseList(bool full) {
    TextWindow* w = m_menuWindow.get();
    if (!w) return;
    const WindowLayout& layout = PauseLayout();
    if (full) {
        StyleWindow(*w, -100, -180, kMenuShade, kMenuTop, kMenuBottom);
        w->OpenFrom(10, 10, layout.w, layout.h, layout.speed);
        w->BuildGradient();
        w->SetTextColors(kTextColor, kMenuEdgeColor, 0);
        w->SetFont(kMenuFace, 40, 400, 0);
        w->GetTextQuad()->AllocStrips(1, 4);
    }
    w->RenderText(GetTexts().pause[Practice() ? 1 : 0], kMenuStyle);
    layout.PlaceText(w);
}

// A positive dir moves up and a negative one down, wrapping at both ends; max is the last row, not
// the count. With max 3, down from row 3 gives 4 and wraps to 0, and up from row 0 gives -1 and
// wraps to 3. A dir of 0 makes no sound and just keeps the cursor within max.
void PauseMenu::MoveCursor(int32_t dir, int32_t max) {
    if (dir != 0) PlaySe(kSeMove);
    if (dir > 0 && --m_cursor < 0) m_cursor = max;
    if (dir < 0 && ++m_cursor > max) m_cursor = 0;
    if (m_cursor > max) m_cursor = max;
}

// Moves the cursor within the current page, then places the frame and redraws the caption to
// match. Page changes call it with 0 after setting m_page and m_cursor, because both choose the
// layout and caption here.
void PauseMenu::RefreshCursor(int32_t dir) {
    const bool practice = Practice();
    const TextRecord* caption;
    const WindowLayout* layout;
    if (m_page == kPausePage) {
        MoveCursor(dir, practice ? 4 : 3);
        layout = &PauseLayout();
        caption = GetTexts().help[practice ? 1 : 0][m_cursor];
    } else {
        MoveCursor(dir, 1);
        layout = &kConfirmLayout;
        caption = GetTexts().confirmHelp[m_page - 1][m_cursor];
    }
    if (m_cursorFrame) layout->PlaceCursor(m_cursorFrame.get(), 0, float(m_cursor) * kRowPitch, 0);
    if (m_captionWindow) m_captionWindow->RenderText(caption, kCaptionStyle);
}

void PauseMenu::Resume() {
    CloseAll(kResume, false);
}

// Starts the closing and records the result at once. The windows live on for their animation until
// HandleMain has counted m_openTimer down to 0 and frees them.
void PauseMenu::CloseAll(int32_t result, bool shrinkTo10) {
    if (m_menuWindow) {
        if (shrinkTo10)
            m_menuWindow->CloseTo(10, 10);
        else
            m_menuWindow->Close();
    }
    if (m_captionWindow) m_captionWindow->Close();
    m_menuResult = result;
    m_menuState = kClosing;
}

void PauseMenu::OpenPage(int32_t page) {
    // Saved before m_cursor is overwritten, so that NO can return to the row that opened the page.
    m_openedFrom = m_cursor;
    m_page = page;
    // Starts on NO, so a repeated press of the decide button backs out instead of leaving the
    // game.
    m_cursor = 1;
    if (TextWindow* w = m_menuWindow.get()) {
        kConfirmLayout.AnimateWindow(w);
        w->FadeGradientTo(&kConfirmTop, &kMenuBottom);
        w->RenderText(GetTexts().confirm[page - 1], kMenuStyle);
        kConfirmLayout.PlaceText(w);
    }
    if (m_cursorFrame) kConfirmLayout.SizeCursor(m_cursorFrame.get());
    RefreshCursor(0);
    // Comes after RefreshCursor, which has just put the frame on its row in the new layout.
    if (m_cursorFrame) m_cursorFrame->SnapTrail();
}

void PauseMenu::BackToPausePage(bool cancelled) {
    PlaySe(cancelled ? kSeCancel : kSeConfirm);
    // The page and cursor are restored first, since RefreshCursor below reads both.
    m_page = kPausePage;
    m_cursor = m_openedFrom;
    if (TextWindow* w = m_menuWindow.get()) {
        PauseLayout().AnimateWindow(w);
        w->FadeGradientTo(&kMenuTop, &kMenuBottom);
    }
    BuildPauseList(false);
    if (m_cursorFrame) PauseLayout().SizeCursor(m_cursorFrame.get());
    RefreshCursor(0);
    if (m_cursorFrame) m_cursorFrame->SnapTrail();
}

// Here ok is true for decide and false for cancel. Cancel does nothing on the pause page, and
// count bounds the cursor before it indexes rows.
void PauseMenu::Decide(bool ok, const Row* rows, int32_t count) {
    if (m_page == kPausePage) {
        if (!ok || m_cursor < 0 || m_cursor >= count) return;
        const Row& row = rows[m_cursor];
        PlaySe(kSeConfirm);
        if (row.action == Row::kResumeRow) {
            Resume();
        } else if (row.action == Row::kLeave) {
            Game::Instance()->Fade(0, 0.0f, 30);
            CloseAll(row.value, false);
        } else {
            OpenPage(row.value);
        }
        return;
    }
    // Cancel on a confirmation page is always NO.
    if (!ok) m_cursor = 1;
    // Row 0 is YES, so any other cursor goes back; the sound there tells a cancel from a chosen
    // NO.
    if (m_cursor != 0) {
        BackToPausePage(!ok);
    } else if (m_page == kMainMenuPage) {
        PlaySe(kSeConfirm);
        Game::Instance()->Fade(0, 0.0f, 30);
        CloseAll(kMainMenu, true);
    } else {
        // The windows stay: the application closes.
        m_menuResult = kExitGame;
    }
}

void PauseMenu::DecideNormal(bool ok) {
    // The count has to equal the table's size, as Decide has no other bound for its index.
    Decide(ok, kNormalRows, 4);
}

void PauseMenu::DecidePractice(bool ok) {
    Decide(ok, kPracticeRows, 5);
}

void PauseMenu::ReadInput() {
    // Presses made while the window is still opening are ignored.
    if (!m_menuWindow || m_menuWindow->GetOpenProgress() < 1.0f) return;
    const SPad* pad = Game::GetPadRaw(kSystemPad);
    if (pad) {
        const int32_t up = pad->GetDirection(SPad::UP), down = pad->GetDirection(SPad::DOWN);
        int32_t dir = 0;
        // Up and down pressed on the same frame cancel out: 1 - 1 = 0, so the cursor stays.
        if (up == 0) dir = 1;
        if (down == 0) dir -= 1;
        // Auto-repeat runs when neither direction was pressed this frame and exactly one is held,
        // moving one row each time its counter reaches a multiple of kRepeatFrames.
        if (up != 0 && down != 0) {
            if (down > 0 && up < 0 && down % kRepeatFrames == 0) dir = -1;
            if (up > 0 && down < 0 && up % kRepeatFrames == 0) dir = 1;
        }
        if (dir != 0) RefreshCursor(dir);
    }
    if (m_page == kPausePage) {
        // START on any of the three slots resumes, but just from the pause page; a confirmation
        // page has to be answered first.
        for (int32_t slot = 0; slot < 3; ++slot) {
            const SPad* p = Game::GetPadRaw(slot);
            if (!Down(p, p ? p->GetStart() : -1)) continue;
            PlaySe(kSeConfirm);
            Resume();
            // Returning here keeps a shot or bomb press of the same frame from being decided as
            // well, after the closing has begun.
            return;
        }
    }
    if (!pad) return;
    const bool cancel = pad->GetBomb() == 0;
    const bool decide = pad->GetShot() == 0;
    if (!cancel && !decide) return;
    // When both buttons go down together cancel wins, because ok is passed as !cancel.
    if (Practice())
        DecidePractice(!cancel);
    else
        DecideNormal(!cancel);
}

// Places the frame on the current row in the pause layout, the page the menu opens with. If it
// cannot be allocated, the menu works on without a visible cursor.
void PauseMenu::CreateCursor() {
    m_cursorFrame.reset(new (std::nothrow) CursorFrame);
    CursorFrame* c = m_cursorFrame.get();
    if (!c) return;
    PauseLayout().PlaceCursor(c, 0, float(m_cursor) * kRowPitch, 1);
    c->SetRadius(5);
    c->SetColors(&kCursorInner, &kCursorOuter);
    PauseLayout().SizeCursor(c);
}

void PauseMenu::HandleMain(int32_t) {
    switch (m_menuState) {
    case kOpening:
        m_openTimer += kOpenStep;
        if (m_openTimer >= kOpenTimerMax) {
            // Clamped so that an overshooting step does not lengthen the closing, which counts
            // down from this value.
            m_openTimer = kOpenTimerMax;
            m_menuState = kOpen;
            CreateCursor();
        }
        break;
    case kOpen:
        ReadInput();
        break;
    case kClosing:
        m_openTimer -= kCloseStep;
        if (m_openTimer <= 0) {
            m_openTimer = 0;
            m_menuState = kClosed;
            // Freed before the updates below, whose null tests then skip the windows on this same
            // frame.
            m_menuWindow.reset();
            m_cursorFrame.reset();
            m_captionWindow.reset();
        }
        break;
    default:
        break;
    }
    if (m_menuWindow) m_menuWindow->Update();
    if (m_captionWindow) m_captionWindow->Update();
    if (m_cursorFrame) m_cursorFrame->Update();
}

// Enters the menu before the caption; the cursor belongs to the menu, so the caption passes none.
// Windows that are already freed are skipped.
void PauseMenu::HandleDraw(int32_t) {
    EnterWindow(m_menuWindow.get(), m_cursorFrame.get());
    EnterWindow(m_captionWindow.get(), nullptr);
}

void PauseMenu::HandleEnd(int32_t) {
    // Reads the result, so it has to run before HandleDispose sets it back to kNone.
    if (m_menuResult == kExitGame) Links<ShellLinks>().requestQuit();
}

// Also covers a process disposed before its closing has finished; resetting a pointer that is
// already empty does nothing.
void PauseMenu::HandleDispose(int32_t arg) {
    m_menuWindow.reset();
    m_cursorFrame.reset();
    m_captionWindow.reset();
    m_menuState = kClosed;
    m_menuResult = kNone;
    SProc::HandleDispose(arg);
}
