#pragma once
// The title screen: one of nine pictures fades in under a band and captions (PRESS START
// blinking, the LIFE CHARGE and DIFFICULTY settings); a game button opens the menu of text
// windows, from which the players start a game on either side or both (request 5) or quit
// the program; left waiting, the screen fades out to the attract demo (request 10). With
// argument 2 it restarts the practice run at once instead.
#include "Game/Core/PracticeSettings.h"
#include "Game/Screen/KeySetting.h"
#include "Game/Screen/OptionPreview.h"
#include "Game/Screen/TitleMenu.h"
#include "Game/Screen/VolumeSlider.h"
#include "Game/Toolkit/CursorFrame.h"
#include "Game/Toolkit/KeyCurve.h"
#include "Game/Toolkit/TextWindow.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <memory>
#include <string>

class Game;
class SRsc;
struct WindowLayout;

class Title : public SProc, private KeySettingHost {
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
    static constexpr int32_t kMenuFadeMax = 128;
    static constexpr int32_t kMenuFadeStep = 8;
    static constexpr int32_t kPracticeFadeStep = 4;
    static constexpr int32_t kBlinkFrames = 60;

    Title();
    ~Title() override;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t, SEventArg) override {}
    int32_t HandleDeviceRestore() override { return OnDeviceRestored(); }
    // After a device restore: the WINDOW SIZE list, when shown, keeps only the sizes that
    // still fit. 0.
    virtual int32_t OnDeviceRestored();
    // A second entry beside it that does nothing and answers 0; nothing calls it.
    virtual int32_t ReservedQuery() { return 0; }

    // A volume level moved by dir, kept inside -10..10.
    static int32_t StepVolumeLevel(int32_t level, int32_t dir);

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
    // Whether the controllers of the practice copy's players are assigned (a character
    // word of 10 is no player; with neither player, false). The practice settings that
    // would ask take no button, so nothing calls it.
    bool PracticeControllersAssigned(Game& game) const;
    // From the option list back to the main window, the settings kept in memory and not
    // written; LeaveOptions (EXIT, and cancel, which selects EXIT) calls it and then writes
    // them.
    void LeaveOptionsUnsaved();

    SRsc* GetPicture() const;

private:
    // Tests read the state below through it.
    friend class TitleProbe;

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

    void PlaySe(int32_t voice);
    void StartPractice(Game& game);

    // The option menu (screen 4) and its DEFAULT SETTINGS confirmation (screen 7).
    void OpenSubMenu();
    void RenderOptionList();
    int32_t MarkFittingWindowSizes();
    void OptionMoveCursor(int32_t dir);
    void ValueMoveCursor(int32_t dir);
    void RenderValueHelp(int32_t row, int32_t value);
    void OptionButton(bool confirm);
    void OpenValueList(int32_t row);
    void OnLevel2Button(bool confirm);
    void ApplyValue(Game& game, int32_t row, int32_t value);
    void OpenDefaults();
    void DefaultSettingsChoice();
    void SaveOptions();
    // The option list's EXIT: back to the main window with the settings written.
    void LeaveOptions();
    // The volume slider and the previews.
    void OpenSlider(int32_t row);
    void StepVolume(int32_t dir);
    void ShowVolumeSlider(float x, float y, int32_t level);
    void SetSliderLevel(int32_t level);
    void DrawVolumeSlider();
    void RunPreviews();
    void StopPreview(int32_t row);
    void StopAllSe();
    // The key setting.
    void StartKeySetting(int32_t controller);
    void TitleKeySetting(const SPad* pad, const TitleMenuInput& in);
    void OpenKeyCapture(int32_t row);
    void CloseKeyCapture();
    void EndKeySetting();
    void PlaceHelpWindow(float y, const SVec4& top, const SVec4& bottom);
    void KeySe(int32_t voice) override { PlaySe(voice); }
    void KeyShowList() override;
    void KeyRenderList() override;
    void KeyRowChanged(int32_t row) override;
    void KeyOpenCapture(int32_t row) override { OpenKeyCapture(row); }
    void KeyCloseCapture(int32_t row) override;
    void KeyApply() override;
    void KeyEnd() override { EndKeySetting(); }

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
    // The option list (title, then label and value of each row) and the open value list.
    TextRecord m_optionRows[1 + 2 * 12] = {};
    TextRecord m_valueRows[9] = {};
    TextRecord m_keyHelp[3] = {};
    std::string m_keyHelpText[3];
    char m_volumeTexts[3][4] = {};
    int32_t m_fitMax = 4;
    int32_t m_sliderLevel = 0;
    int32_t m_savedLevel = 0;
    VolumeSlider m_slider;
    VolumePreview m_preview;
    VoicePreview m_voice;
    KeySetting m_keys;

    static Title* s_running;
};

SProc* CreateTitle();
