#pragma once
// The title screen: one of nine pictures fades in under a band and captions (PRESS START
// blinking, the LIFE CHARGE and DIFFICULTY settings); a game button opens the menu of text
// windows, from which the players start a game on either side or both (request 5) or quit
// the program; left waiting, the screen fades out to the attract demo (request 10). With
// argument 2 it restarts the practice run at once instead.
#include "Game/Core/PracticeSettings.h"
#include "Game/Screen/TitleMenu.h"
#include "Game/Toolkit/CursorFrame.h"
#include "Game/Toolkit/KeyCurve.h"
#include "Game/Toolkit/TextWindow.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <memory>

class Game;
class SRsc;
struct WindowLayout;

class Title : public SProc {
public:
    enum MainState : int32_t {
        kLoading = -1,
        kRequestPicture = 0,
        kWaitPicture = 1,
        kFadeIn = 2,
        kRunning = 3,
        kAttractOut = 4,
        kStartOut = 10,
        kFinished = 11,
    };
    enum MenuState : int32_t {
        kMenuWaiting = 0,
        kMenuOpening = 1,
        kMenuActive = 2,
        kMenuClosing = 3
    };
    enum EntryArg : int32_t { kEntryTitle = 0, kEntryPracticeRestart = 2 };
    static constexpr int32_t kPriority = 2;
    static constexpr int32_t kPicturePriority = 9;
    static constexpr int32_t kMenuFadeMax = 128;
    static constexpr int32_t kMenuFadeStep = 8;
    static constexpr int32_t kPracticeFadeStep = 4;
    static constexpr int32_t kBlinkFrames = 60;
    // The menu sounds.
    enum Se : int32_t { kSeStart = 2, kSeMove = 3, kSeConfirm = 4, kSeCancel = 10 };

    Title();
    ~Title() override;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t, SEventArg) override {}
    int32_t HandleDeviceRestore() override { return OnDeviceRestored(); }
    // After a device restore: the window-size list of the option menu is built again. 0.
    virtual int32_t OnDeviceRestored();

    // The running title; null when there is none.
    static Title* Running() { return s_running; }

    // The cursor byte of the current level.
    void StepCursor(int32_t dir, int32_t min, int32_t max, uint32_t skipMask) {
        m_cursor.Step(dir, min, max, skipMask);
    }
    // A cursor step with its sound, the cursor placed and the row's help shown.
    void MoveCursor(int32_t dir);
    // A confirm or cancel button at the current level; side 0 or 1, -1 when none.
    void OnMenuButton(bool confirm, int32_t side);
    static void RenderText(TextWindow* window, const TextRecord* rows, int32_t style) {
        window->RenderText(rows, style);
    }
    // In the running state with a practice screen open at level 1 or deeper.
    bool IsMenuScreen3or6() const;

    int32_t GetMainState() const { return m_state; }
    int32_t GetMenuState() const { return m_menuState; }
    int32_t GetMenuFade() const { return m_menuFade; }
    int32_t GetPracticeFade() const { return m_practiceFade; }
    int32_t GetPictureIndex() const { return m_pictureIndex; }
    int32_t GetStartChoice() const { return m_startChoice; }
    const TitleCursor& GetCursor() const { return m_cursor; }
    const KeyCurve& GetCurve() const { return m_curve; }
    SRsc* GetPicture() const;
    const TextWindow* GetMainWindow() const { return m_mainWindow.get(); }
    const TextWindow* GetHelpWindow() const { return m_helpWindow.get(); }
    const TextWindow* GetValueWindow() const { return m_valueWindow.get(); }
    const CursorFrame* GetMainCursor() const { return m_mainCursor.get(); }
    const SGpObj_PrimDTQuad& GetPictureQuad() const { return m_pictureQuad; }
    const SGpObj_PrimDTQuad& GetBandQuad() const { return m_bandQuad; }
    const SGpObj_PrimDTQuad& GetCaptionQuads() const { return m_captionQuads; }
    const SGpObj_PrimDQuadV& GetBackdrop() const { return m_backdrop; }
    // The help lines shown (the last list rendered into the help window) and the main
    // list as last rendered.
    const TextRecord* GetHelpRows() const { return m_helpRows; }
    const TextRecord* GetMainRows() const { return m_mainRows; }

private:
    void RunMenu(Game& game);
    void OpenMenu(Game& game);
    void CloseMenu();
    void DeleteWindows();
    void CreateCursors();
    void UpdateWindows();
    void RunPracticeFade();
    void StepAttract(Game& game);
    void Blink();
    void SetPictureOpacity(float a);
    void SetBackdropOpacity(float a);

    // Set-up of the windows.
    void SetupMainWindow(bool first);
    void CreateValueWindow();
    void CreateHelpWindow();
    void RenderHelp(const TextRecord* rows);
    void BuildCaptions(bool first);

    // Level 0 and the screens of level 1.
    void MainButton(Game& game, int32_t side);
    void OpenExitDialog();
    void ExitButton(bool confirm);
    void PracticeEndButton(Game& game);
    void BackToMainMenu();
    const WindowLayout& LayoutOfLevel() const;

    void PlaySe(int32_t voice);
    void StartPractice(Game& game);

    int32_t m_entry = 0;
    int32_t m_state = kLoading;
    uint32_t m_initFrame = 0;
    int32_t m_pictureIndex = 0;
    SGpObj_PrimDTQuad m_pictureQuad;
    SGpObj_PrimDQuadV m_backdrop;
    SGpObj_PrimDTQuad m_bandQuad;
    SGpObj_PrimDTQuad m_captionQuads;
    KeyCurve m_curve;
    int32_t m_menuState = kMenuWaiting;
    int32_t m_menuFade = 0;
    TitleCursor m_cursor;
    int32_t m_startChoice = kStartNone;
    int32_t m_startCounter = 0;
    std::unique_ptr<TextWindow> m_mainWindow, m_helpWindow, m_valueWindow;
    std::unique_ptr<CursorFrame> m_mainCursor, m_valueCursor;
    const TextRecord* m_helpRows = nullptr;
    // The main list with the dual start's greying of its last rendering.
    TextRecord m_mainRows[7] = {};
    PracticeSettings m_practice{};
    int32_t m_practiceCounter = 0;
    int32_t m_practiceFade = 0;
    TitlePracticeOptions m_practiceOptions;

    static Title* s_running;
};

SProc* CreateTitle();
