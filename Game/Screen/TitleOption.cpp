// The title menu's option menu (screen 4), its value lists and volume sliders, and the
// DEFAULT SETTINGS confirmation (screen 7).
#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/ShellLinks.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Core/VolumeLevel.h"
#include "Game/Screen/OptionDefs.h"
#include "Game/Screen/OptionRules.h"
#include "Game/Screen/Title.h"
#include "Game/Screen/TitleColours.h"
#include "Game/Screen/TitleDefs.h"
#include "Vrek/Input/SDinput.h"
#include "Vrek/Kernel/SDebug.h"

#include <algorithm>

using namespace titlecolours;

namespace {

// Runs the option screens on m_cursor: byte 0 names the screen, byte 1 the option row and byte 2
// the value. OptionMoveCursor and OptionButton serve level 1; OpenValueList enters level 2, where
// ValueMoveCursor and OnLevel2Button take over until a button returns to level 1. List values are
// applied on confirm, but a volume is stored at each step and put back on cancel. LeaveOptions
// writes the settings out after going back to the main menu.
constexpr int32_t kStyle = 2;
constexpr uint32_t kMore = TextRecord::kMore;
constexpr uint32_t kGrey = TextRecord::kSchemeHalf;
constexpr int32_t kDefaultsYes = 0, kDefaultsNo = 1;
// The sliders' places (x, and y by volume row) and the wait after silencing the effects.
constexpr float kSliderX = 53;
// One list row apart, so each slider lines up with its volume row: 51.25 + 28.125 = 79.375, and
// again 107.5.
constexpr float kSliderY[3] = {51.25f, 79.375f, 107.5f};
constexpr uint32_t kSilenceWaitMs = 15;
constexpr int32_t kBgmFadeFrames = 10;

// Gives the setting behind a row so that lists and sliders can share their code. Rows without a
// single number, such as the key setting, give null, so a caller that dereferences the result must
// have ruled them out.
int32_t* OptionField(GameSettings& s, int32_t row) {
    switch (row) {
    case kOptGameMode:
        return &s.gameMode;
    case kOptDifficulty:
        return &s.difficulty;
    case kOptLifeCharge:
        return &s.lifeCharge;
    case kOptScreenMode:
        return &s.screenMode;
    case kOptWindowSize:
        return &s.windowSize;
    case kOptVibration:
        return &s.vibration;
    case kOptBgmVolume:
        return &s.bgmVolume;
    case kOptSeVolume:
        return &s.seVolume;
    case kOptVoiceVolume:
        return &s.voiceVolume;
    default:
        return nullptr;
    }
}

GameSettings* Settings() {
    Game* game = Game::Instance();
    return game->GetSettings();
}

// The highest value of a value list at level 2.
int32_t ValueMax(int32_t row, int32_t fitMax) {
    if (row == kOptWindowSize) return fitMax;
    // The key setting's values are the two controllers, 0 and 1.
    if (row == kOptKeySetting) return 1;
    // A list of five values gives 4; rows from 7 on have no list here and give 0.
    return row < 7 ? GetOptionTexts().values[row].count - 1 : 0;
}

void CallWindow(const WindowCall& c) {
    Links<ShellLinks>().setWindowSize(c.index, c.windowed, c.rotation);
}

} // namespace

int32_t Title::StepVolumeLevel(int32_t level, int32_t dir) {
    // The leading :: picks the free function; without it the member would call itself without end.
    return ::StepVolumeLevel(level, dir);
}

// --- The option list.

void Title::OpenSubMenu() {
    // Set before the window check, so the cursor starts on the first row even when there is no
    // window to draw.
    m_cursor.bytes[1] = 0;
    if (!m_mainWindow) return;
    OptionListLayout.AnimateWindow(m_mainWindow.get());
    RenderOptionList();
    OptionListLayout.PlaceText(m_mainWindow.get());
    if (m_mainCursor) OptionListLayout.SizeCursor(m_mainCursor.get());
}

void Title::RenderOptionList() {
    GameSettings* s = Settings();
    if (!s) return;
    const OptionTexts& t = GetOptionTexts();
    const bool windowed = s->windowSize != 0;
    int32_t n = 0;
    m_optionRows[n++] = t.title;
    for (int32_t r = 0; r < kOptionRows; ++r) {
        // Matches the skip mask in OptionMoveCursor: with a nonzero window size the screen mode is
        // grey and the cursor passes over it.
        const uint32_t grey = r == kOptScreenMode && windowed ? kGrey : 0u;
        // A copy, because the flags change with the settings and the shared texts must stay as
        // they are.
        TextRecord label = t.labels[r];
        label.flags |= grey;
        // EXIT has no value record after it, so its label ends the list and must not announce
        // another record.
        if (r == kOptExit) label.flags &= ~kMore;
        m_optionRows[n++] = label;
        const char* value = nullptr;
        if (r < 7 && t.valueNames[r]) {
            // The clamp keeps a stored setting outside the list from indexing past the names.
            const int32_t v = std::clamp(*OptionField(*s, r), 0, t.valueCounts[r] - 1);
            value = t.valueNames[r][v];
        } else if (IsVolumeRow(r)) {
            // The text lives in a member buffer because the record keeps a pointer to it; the open
            // volume list points to the same buffer.
            char* text = m_volumeTexts[r - kOptBgmVolume];
            FormatVolumeLevel(text, VolumePercentToLevel(*OptionField(*s, r)));
            value = text;
        }
        if (value)
            m_optionRows[n++] = {620, label.y, value, TextRecord::kAlignRight | kMore | grey};
    }
    if (m_mainWindow) RenderText(m_mainWindow.get(), m_optionRows, kStyle);
}

void Title::OptionMoveCursor(int32_t dir) {
    const OptionTexts& t = GetOptionTexts();
    CursorFrame* cursor = m_mainCursor.get();
    if (m_cursor.MainRow() == kScreenDefaults) {
        StepCursor(dir, kDefaultsYes, kDefaultsNo, 0);
        if (cursor) OptionDefaultsLayout.PlaceCursor(cursor, 60, m_cursor.Row() * kTitleRowStep, 0);
        RenderHelp(t.defaultsHelp[m_cursor.Row()]);
        return;
    }
    const GameSettings* s = Settings();
    // Bit n of the mask skips row n; without settings no row is skipped.
    const uint32_t skip = s && s->windowSize != 0 ? 1u << kOptScreenMode : 0u;
    StepCursor(dir, 0, kOptExit, skip);
    const int32_t row = m_cursor.Row();
    // EXIT stands one row apart from the rest, so its cursor is placed 28.125 units lower than its
    // index gives.
    const int32_t place = row == kOptExit ? row + 1 : row;
    if (cursor) OptionListLayout.PlaceCursor(cursor, 0, place * kTitleRowStep, 0);
    RenderHelp(t.help[row]);
}

void Title::OptionButton(bool confirm) {
    if (m_cursor.MainRow() == kScreenDefaults) {
        // Cancel becomes the answer No and then takes the same path as a confirmed choice.
        if (!confirm) m_cursor.bytes[1] = kDefaultsNo;
        PlaySe(confirm ? kSeConfirm : kSeCancel);
        DefaultSettingsChoice();
        return;
    }
    // Cancel moves to EXIT first, so it falls through the tests below to LeaveOptions, as a
    // confirm on EXIT does.
    if (!confirm) m_cursor.bytes[1] = kOptExit;
    const int32_t row = m_cursor.bytes[1];
    if (row < kOptionValueRows) {
        PlaySe(kSeConfirm);
        OpenValueList(row);
        return;
    }
    if (row == kOptDefaults) {
        PlaySe(kSeConfirm);
        OpenDefaults();
        return;
    }
    PlaySe(confirm ? kSeConfirm : kSeCancel);
    LeaveOptions();
}

void Title::LeaveOptions() {
    LeaveOptionsUnsaved();
    SaveOptions();
}

void Title::LeaveOptionsUnsaved() {
    BackToMainMenu();
}

// A nonzero result from SaveSettings means failure; it is only traced, and the settings in memory
// stay in use.
void Title::SaveOptions() {
    if (const GameSettings* s = Settings(); s && SaveSettings(*s) != 0)
        DebugTrace("%s(%d) : the settings could not be written\n", __FILE__, __LINE__);
}

// --- Value lists.

int32_t Title::MarkFittingWindowSizes() {
    // Without a shell to ask, no desktop limits the window.
    const auto& fits = Links<ShellLinks>().maxFittingWindowSize;
    // If the shell answers 2, sizes 0 to 2 stay plain and larger ones turn grey; a negative answer
    // still leaves size 0. The result is also the cursor's limit, so grey rows are seen but cannot
    // be reached.
    const int32_t max = std::clamp(fits.Get() ? fits() : kWindowSizes - 1, 0, kWindowSizes - 1);
    const OptionValueList& list = GetOptionTexts().values[kOptWindowSize];
    for (int32_t v = 0; v < list.count; ++v) {
        m_valueRows[v] = list.rows[v];
        if (v > max) m_valueRows[v].flags |= kGrey;
    }
    return max;
}

void Title::OpenValueList(int32_t row) {
    const OptionTexts& t = GetOptionTexts();
    GameSettings* s = Settings();
    if (IsVolumeRow(row)) {
        // A volume has one record, without kMore, pointing to the text RenderOptionList formatted;
        // StepVolume rewrites that text in place.
        m_valueRows[0] = {235, 10, m_volumeTexts[row - kOptBgmVolume], TextRecord::kAlignCentre};
    } else if (row == kOptWindowSize) {
        m_fitMax = MarkFittingWindowSizes();
    } else {
        const OptionValueList& list = t.values[row];
        std::copy(list.rows, list.rows + list.count, m_valueRows);
    }
    // The level has to change before MoveCursor(0) below, so that the call acts on the value list
    // and not on the option row.
    m_cursor.level = 2;
    const int32_t* field = s ? OptionField(*s, row) : nullptr;
    // Starts on the current setting. A window size above m_fitMax starts on the largest that fits;
    // the key setting has no field and starts on controller 0.
    m_cursor.bytes[2] = static_cast<int8_t>(
        field && !IsVolumeRow(row) ? std::clamp(*field, 0, ValueMax(row, m_fitMax)) : 0);
    if (m_valueWindow)
        OptionValueLayouts[row].Open(m_valueWindow.get(), m_valueCursor.get(), m_valueRows, kStyle);
    MoveCursor(0);
}

void Title::ValueMoveCursor(int32_t dir) {
    const int32_t row = m_cursor.bytes[1];
    if (row < 0 || row >= kOptionValueRows) return;
    // For a volume, dir 0 means the list has just opened. It must not be sent again while the
    // slider is in use: OpenSlider would take the changed volume as the one cancel restores.
    if (IsVolumeRow(row)) {
        if (dir == 0)
            OpenSlider(row);
        else
            StepVolume(dir);
        return;
    }
    StepCursor(dir, 0, ValueMax(row, m_fitMax), 0);
    if (m_valueCursor)
        OptionValueLayouts[row].PlaceCursor(m_valueCursor.get(), 0, m_cursor.Row() * kTitleRowStep,
                                            dir == 0);
    RenderValueHelp(row, m_cursor.Row());
}

void Title::RenderValueHelp(int32_t row, int32_t value) {
    const OptionTexts& t = GetOptionTexts();
    if (row != kOptKeySetting) {
        RenderHelp(t.valueHelp[row][value]);
        return;
    }
    const GameSettings* s = Settings();
    const int32_t device = s ? s->device[value & 1] : -1;
    // The three lines are built in member strings because the help records hold pointers into
    // them.
    m_keyHelpText[0] =
        std::string(t.controllerHelpHead) + (value == 0 ? "1" : "2") + t.controllerHelpTail;
    std::string name;
    SplitName split;
    // Device 0 is the keyboard, a positive number a joystick and a negative one no device.
    if (device == 0) {
        split.first = "KEYBOARD";
    } else if (device > 0) {
        split = SplitDeviceName(DinputGetJoystickName(device));
    } else {
        split.first = t.deviceNone;
    }
    m_keyHelpText[1] = std::string(t.deviceOpen) + split.first;
    // A name that fits is closed on the second line and the third is left empty; a longer one goes
    // on, indented, and is closed on the third.
    if (split.rest.empty()) {
        m_keyHelpText[1] += t.deviceClose;
        m_keyHelpText[2].clear();
    } else {
        m_keyHelpText[2] = "    " + split.rest + t.deviceClose;
    }
    // The records are filled only after the strings are final, since assigning to a string can
    // move its buffer. The first two lines carry kMore, and the last two are yellow.
    for (int32_t i = 0; i < 3; ++i)
        m_keyHelp[i] = {kOptionHelpX, kOptionHelpY + kOptionHelpStep * i, m_keyHelpText[i].c_str(),
                        (i < 2 ? kMore : 0u) | (i > 0 ? TextRecord::kSchemeYellow : 0u)};
    RenderHelp(m_keyHelp);
}

void Title::OnLevel2Button(bool confirm) {
    Game* game = Game::Instance();
    GameSettings* s = Settings();
    if (!s) return;
    const int32_t row = m_cursor.bytes[1];
    const int32_t value = m_cursor.bytes[2];
    bool keySetting = false;
    // Volumes are left out because StepVolume has already stored them.
    if (confirm && row <= kOptVibration) {
        keySetting = row == kOptKeySetting;
        ApplyValue(*game, row, value);
    }
    if (IsVolumeRow(row)) {
        // Stopped before PlaySe below: ending the effects preview stops all effects and would cut
        // off the button's own sound.
        StopPreview(row);
        // m_savedLevel is the level from when the slider opened, so cancel undoes every step made
        // since.
        if (!confirm) *OptionField(*s, row) = VolumeLevelToPercent(m_savedLevel);
        m_slider.Hide();
    }
    PlaySe(confirm ? kSeConfirm : kSeCancel);
    if (m_valueWindow) m_valueWindow->Close();
    m_cursor.level = 1;
    // StartKeySetting has already closed the main window and put up its prompt; going on would
    // render the option row's help and list over it.
    if (keySetting) return;
    MoveCursor(0);
    RenderOptionList();
}

void Title::ApplyValue(Game& game, int32_t row, int32_t value) {
    GameSettings& s = *game.GetSettings();
    switch (row) {
    case kOptGameMode:
        ApplyGameMode(game, value);
        break;
    case kOptDifficulty:
    case kOptLifeCharge:
        *OptionField(s, row) = value;
        // The title's captions show both of these settings, so they are rebuilt at once.
        BuildCaptions(false);
        break;
    case kOptScreenMode:
        // Choosing the current mode again makes no window call.
        if (value == s.screenMode) break;
        s.screenMode = value;
        CallWindow(FullScreenCall(value));
        break;
    case kOptWindowSize:
        if (value == s.windowSize) break;
        CallWindow(WindowSizeCall(value, s.screenMode));
        s.windowSize = value;
        break;
    case kOptKeySetting:
        // The value chosen is the controller, 0 or 1.
        StartKeySetting(value);
        break;
    case kOptVibration:
        s.vibration = value;
        if (value == 0) VibratePads(game, -1, 20);
        break;
    default:
        break;
    }
}

// Acts only while the window size list is open. It works out again which sizes fit, then reopens
// the list and redraws the help and option list; in other states it changes nothing. Both paths
// return 0.
int32_t Title::OnDeviceRestored() {
    if (m_state != kRunning || m_cursor.level != 2 || m_cursor.MainRow() != kScreenOption ||
        m_cursor.bytes[1] != kOptWindowSize)
        return 0;
    m_fitMax = MarkFittingWindowSizes();
    // If the limit drops from 3 to 2, a cursor on 3 moves to 2; a lower one stays.
    m_cursor.bytes[2] = static_cast<int8_t>(std::min<int32_t>(m_cursor.bytes[2], m_fitMax));
    if (m_valueWindow)
        OptionValueLayouts[kOptWindowSize].Open(m_valueWindow.get(), m_valueCursor.get(),
                                                m_valueRows, kStyle);
    if (m_valueCursor)
        OptionValueLayouts[kOptWindowSize].PlaceCursor(m_valueCursor.get(), 0,
                                                       m_cursor.bytes[2] * kTitleRowStep, 1);
    RenderValueHelp(kOptWindowSize, m_cursor.bytes[2]);
    RenderOptionList();
    return 0;
}

// --- DEFAULT SETTINGS.

void Title::OpenDefaults() {
    // This screen stays at level 1; OptionMoveCursor and OptionButton tell it from the option list
    // by this byte alone.
    m_cursor.bytes[0] = kScreenDefaults;
    // Starts on No, so pressing confirm twice by accident resets nothing.
    m_cursor.bytes[1] = kDefaultsNo;
    if (!m_mainWindow) return;
    OptionDefaultsLayout.AnimateWindow(m_mainWindow.get());
    m_mainWindow->FadeGradientTo(&kExitTop, &kMainBottom);
    RenderText(m_mainWindow.get(), GetOptionTexts().defaults, kStyle);
    OptionDefaultsLayout.PlaceText(m_mainWindow.get());
    if (m_mainCursor) OptionDefaultsLayout.SizeCursor(m_mainCursor.get());
    MoveCursor(0);
    if (m_mainCursor) m_mainCursor->SnapTrail();
}

void Title::DefaultSettingsChoice() {
    Game* game = Game::Instance();
    if (m_cursor.Row() == kDefaultsYes) {
        GameSettings& s = *game->GetSettings();
        // Taken before the assignment below replaces the whole structure; it decides whether the
        // window has to change.
        const int32_t windowSize = s.windowSize;
        s = DefaultSettings();
        // The key bindings were replaced along with the rest, so they must be applied again. The
        // file is not written here; that waits for LeaveOptions.
        ApplyKeySettings(*game);
        BuildCaptions(false);
        if (s.windowSize != windowSize) CallWindow(kDefaultWindowCall);
    }
    // Both answers lead back to the DEFAULT SETTINGS row of the option list.
    m_cursor.bytes[0] = kScreenOption;
    m_cursor.bytes[1] = kOptDefaults;
    if (m_mainWindow) {
        OptionListLayout.AnimateWindow(m_mainWindow.get());
        m_mainWindow->FadeGradientTo(&kMainTop, &kMainBottom);
        RenderOptionList();
        OptionListLayout.PlaceText(m_mainWindow.get());
    }
    if (m_mainCursor) OptionListLayout.SizeCursor(m_mainCursor.get());
    MoveCursor(0);
    // Comes after MoveCursor, once the cursor has its place in the new layout.
    if (m_mainCursor) m_mainCursor->SnapTrail();
}

// --- The volume sliders and their previews.

void Title::OpenSlider(int32_t row) {
    GameSettings* s = Settings();
    if (!s) return;
    const int32_t i = row - kOptBgmVolume;
    if (m_valueCursor)
        OptionValueLayouts[row].PlaceCursor(m_valueCursor.get(), 0, kTitleRowStep, 1);
    RenderHelp(GetOptionTexts().volumeHelp[i]);
    // Both levels start equal; steps move m_sliderLevel only, and m_savedLevel stays for a cancel.
    m_sliderLevel = m_savedLevel = VolumePercentToLevel(*OptionField(*s, row));
    ShowVolumeSlider(kSliderX, kSliderY[i], m_sliderLevel);
}

void Title::StepVolume(int32_t dir) {
    GameSettings* s = Settings();
    if (!s) return;
    const int32_t row = m_cursor.bytes[1];
    m_sliderLevel = StepVolumeLevel(m_sliderLevel, dir);
    // m_valueRows[0] points to this buffer, so the rendering below shows the new level without a
    // new record.
    FormatVolumeLevel(m_volumeTexts[row - kOptBgmVolume], m_sliderLevel);
    if (m_valueWindow) RenderText(m_valueWindow.get(), m_valueRows, kStyle);
    SetSliderLevel(m_sliderLevel);
    int32_t& field = *OptionField(*s, row);
    const int32_t percent = VolumeLevelToPercent(m_sliderLevel);
    // Compared before the store. A step that leaves the percentage unchanged, as at the end of the
    // range, starts no fade.
    const bool changed = percent != field;
    field = percent;
    if (row == kOptBgmVolume && changed) {
        const SoundCalls& sound = Seams<SoundCalls>();
        sound.fadeMusicTo(kPreviewMusicChannel, kBgmFadeFrames, sound.trackVolume(0));
    }
}

void Title::ShowVolumeSlider(float x, float y, int32_t level) {
    m_preview.Open();
    m_slider.Show(x, y, level);
}

void Title::SetSliderLevel(int32_t level) {
    m_slider.SetLevel(level);
}

void Title::DrawVolumeSlider() {
    m_slider.Draw(kPrioScreen);
}

void Title::RunPreviews() {
    // Runs before the slider test, so the voice is updated even when no slider is shown.
    if (GameSettings* s = Settings()) m_voice.Update(s->voiceVolume);
    if (!m_slider.IsShown()) return;
    const int32_t row = m_cursor.bytes[1];
    if (!IsVolumeRow(row)) return;
    // The cast relies on PreviewKind having the order of the volume rows, starting with the music.
    const auto kind = static_cast<PreviewKind>(row - kOptBgmVolume);
    if (m_preview.Frame(kind, m_voice)) PlaySe(kSeExtend);
}

void Title::StopPreview(int32_t row) {
    switch (row) {
    case kOptBgmVolume:
        Seams<SoundCalls>().stopMusic(kPreviewMusicChannel);
        break;
    case kOptSeVolume:
        // The order matters: the effects are silenced first, the calling thread sleeps 15 ms, and
        // only then are they stopped.
        Links<ShellLinks>().silenceSounds();
        Seams<SoundCalls>().sleepMs(kSilenceWaitMs);
        StopAllSe();
        break;
    case kOptVoiceVolume:
        m_voice.Stop();
        break;
    default:
        break;
    }
}

void Title::StopAllSe() {
    Seams<SoundCalls>().stopAllEffects();
}
