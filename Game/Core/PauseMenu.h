#pragma once
// The pause menu process, embedded in the Game and opened as a static child of its
// screens layer: a framed menu window (RESUME, CHARA CHANGE or RETRY and PRACTICE MENU,
// MAIN MENU, EXIT GAME, with YES/NO pages for the last two), a help caption window under
// it and a glowing cursor. It never changes the scene: the Game reads its menu state and
// result word, and EXIT GAME has the application quit.
#include "Game/Toolkit/CursorFrame.h"
#include "Game/Toolkit/TextRecord.h"
#include "Game/Toolkit/TextWindow.h"
#include "Game/Toolkit/WindowLayout.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <memory>

class PauseMenu : public SProc {
public:
    enum MenuState : int32_t { kClosed = 0, kOpening = 1, kOpen = 2, kClosing = 3 };
    enum Result : int32_t {
        kNone = 0,
        kResume = 1,
        kCharacterChange = 2,
        kMainMenu = 3,
        kExitGame = 4,
        kRetry = 5,
        kPracticeMenu = 6,
    };
    enum Page : int32_t { kPausePage = 0, kMainMenuPage = 1, kExitPage = 2 };
    static constexpr int32_t kOpenTimerMax = 128;
    static constexpr int32_t kOpenStep = 8, kCloseStep = 4;
    static constexpr int32_t kRepeatFrames = 8;
    static constexpr float kRowPitch = 28.125f;

    ~PauseMenu() override;
    void HandleInit(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t, SEventArg) override {}

    int32_t GetMenuState() const { return m_menuState; }
    void SetMenuState(int32_t state) { m_menuState = state; }
    int32_t GetMenuResult() const { return m_menuResult; }
    void SetMenuResult(int32_t result) { m_menuResult = result; }

    void BuildPauseList(bool full);
    void MoveCursor(int32_t dir, int32_t max);
    void RefreshCursor(int32_t dir);
    void Resume();
    void DecideNormal(bool ok);
    void DecidePractice(bool ok);

    // The texts, converted once: the pause pages of both variants, the two confirmation
    // pages, and the help caption of every row.
    struct Texts {
        TextRecord pause[2][6];          // normal, practice
        TextRecord confirm[2][3];        // MAIN MENU, EXIT GAME
        TextRecord help[2][5][1];        // the pause page's rows, by variant
        TextRecord confirmHelp[2][2][2]; // YES then NO, by page
        const char* captionFace;
    };
    static const Texts& GetTexts();

    // What a row of the pause page does.
    struct Row;

private:
    friend class PauseMenuProbe;

    void Decide(bool ok, const Row* rows, int32_t count);
    void OpenPage(int32_t page);
    void BackToPausePage(bool cancelled);
    void CloseAll(int32_t result, bool shrinkTo10);
    void ReadInput();
    void CreateCursor();
    const WindowLayout& PauseLayout() const;
    static bool Practice();

    int32_t m_menuState = kClosed;
    int32_t m_cursor = 0;
    int32_t m_page = kPausePage;
    int32_t m_openTimer = 0;
    int32_t m_menuResult = kNone;
    std::unique_ptr<TextWindow> m_menuWindow;
    std::unique_ptr<CursorFrame> m_cursorFrame;
    std::unique_ptr<TextWindow> m_captionWindow;
    // The page-0 row a confirmation page returns to.
    int32_t m_openedFrom = 0;
};
