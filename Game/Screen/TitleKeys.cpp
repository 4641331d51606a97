// The title's key setting: the windows around the KeySetting machine.
#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Screen/OptionDefs.h"
#include "Game/Screen/Title.h"
#include "Game/Screen/TitleColours.h"
#include "Game/Screen/TitleDefs.h"
#include "Vrek/Input/SPad.h"

#include <algorithm>

using namespace titlecolours;

namespace {

// Shows the key list, the capture box and the help text while m_keys decides what happens.
// StartKeySetting starts the machine and shows the device prompt; TitleKeySetting then gives it a
// frame's input, the settings and the title itself, whose Key methods show the list, follow its
// row and apply the keys. The option menu's main, value and help windows are reused, so
// EndKeySetting has to lay out the option list again.
constexpr int32_t kStyle = 2;
// The help window: in the middle of the screen for the device prompt, else under the list.
constexpr float kHelpX = -210, kHelpTopY = -120, kHelpBottomY = 174;
constexpr float kHelpTopTextY = -112, kHelpBottomTextY = 178;

} // namespace

void Title::PlaceHelpWindow(float y, const SVec4& top, const SVec4& bottom) {
    if (!m_helpWindow) return;
    TextWindow& w = *m_helpWindow;
    w.SetPos(kHelpX, y);
    w.SetGradientColors(&top, &bottom);
    w.BuildGradient();
    w.ApplyGradient();
    w.OpenFrom(10, 10, 420, 100, 0.15f);
    // The match on y is exact, so callers pass one of the two constants: -120 puts the text at
    // -112, while another value puts it at 178, 4 units under kHelpBottomY.
    SetTexturedQuad(w.GetTextQuad(), kHelpX + 8, y == kHelpTopY ? kHelpTopTextY : kHelpBottomTextY,
                    400, 100, 1, 1);
}

void Title::StartKeySetting(int32_t controller) {
    m_keys.Start(controller);
    if (m_mainWindow) m_mainWindow->Close();
    PlaceHelpWindow(kHelpTopY, kMainTop, kMainBottom);
    RenderHelp(GetOptionTexts().keyPrompt[controller & 1]);
}

void Title::TitleKeySetting(const SPad* pad, const TitleMenuInput& in) {
    Game* game = Game::Instance();
    KeyInput k;
    k.vertical = in.vertical;
    k.confirm = in.confirm;
    k.cancel = in.cancel;
    if (pad) {
        // A negative last device becomes 0; without a pad, device and code keep KeyInput's
        // defaults.
        k.device = std::max(pad->GetLastDevice(), 0);
        k.code = pad->GetLastCode();
    }
    m_keys.Frame(k, *game->GetSettings(), *this, DinputKeyQueries());
}

void Title::KeyShowList() {
    // The level 1 byte follows the machine's row while the keys are set, in place of the option
    // row.
    m_cursor.bytes[1] = static_cast<int8_t>(m_keys.GetRow());
    if (m_mainWindow) {
        RenderText(m_mainWindow.get(), m_keys.ListRows(), kStyle);
        KeySettingLayout.AnimateWindow(m_mainWindow.get());
        KeySettingLayout.PlaceText(m_mainWindow.get());
    }
    if (m_mainCursor) {
        KeySettingLayout.SizeCursor(m_mainCursor.get());
        KeySettingLayout.PlaceCursor(m_mainCursor.get(), 0, m_keys.GetRow() * kTitleRowStep, 1);
    }
    PlaceHelpWindow(kHelpBottomY, kHelpTop, kHelpBottom);
    RenderHelp(GetOptionTexts().keyHelp[m_keys.GetRow()]);
}

void Title::KeyRenderList() {
    if (m_mainWindow) RenderText(m_mainWindow.get(), m_keys.ListRows(), kStyle);
}

void Title::KeyRowChanged(int32_t row) {
    m_cursor.bytes[1] = static_cast<int8_t>(row);
    if (m_mainCursor) KeySettingLayout.PlaceCursor(m_mainCursor.get(), 0, row * kTitleRowStep, 0);
    RenderHelp(GetOptionTexts().keyHelp[row]);
}

void Title::OpenKeyCapture(int32_t row) {
    // The capture texts start at the first key row, so row must not be below kKeyFirstRow.
    const int32_t function = row - kKeyFirstRow;
    RenderHelp(GetOptionTexts().keyCapture[function]);
    if (!m_valueWindow) return;
    // The box follows its row: row 4 gives 4 * 28.125 - 230 = -117.5.
    const float y = static_cast<float>(row) * kTitleRowStep - 230.0f;
    TextWindow& w = *m_valueWindow;
    w.SetPos(32, y);
    w.OpenFrom(10, 10, 128, 48, 0.2f);
    if (m_valueCursor) m_valueCursor->SetSize(102, 26);
    w.BuildGradient();
    w.ApplyGradient();
    RenderText(&w, GetOptionTexts().keyCaptureMark, kStyle);
    // The divisors are the units the whole text texture covers, 240 by 480, so the 118 by 38 quad
    // shows about 0.49 by 0.08 of it at normal scale.
    SetTexturedQuad(w.GetTextQuad(), 42, y + 10, 118, 38, 118.0f / 240.0f, 38.0f / 480.0f);
    if (m_valueCursor) m_valueCursor->SetPos(44, y + 11, 1);
}

void Title::CloseKeyCapture() {
    if (m_valueWindow) m_valueWindow->Close();
}

void Title::KeyCloseCapture(int32_t row) {
    CloseKeyCapture();
    // Puts back the row's help, which OpenKeyCapture replaced.
    RenderHelp(GetOptionTexts().keyHelp[row]);
}

void Title::KeyApply() {
    ApplyKeySettings(*Game::Instance());
}

void Title::EndKeySetting() {
    // Key rows have overwritten this byte; without the reset the option list would resume on an
    // unrelated row.
    m_cursor.bytes[1] = kOptKeySetting;
    if (m_mainWindow) {
        OptionListLayout.AnimateWindow(m_mainWindow.get());
        RenderOptionList();
        OptionListLayout.PlaceText(m_mainWindow.get());
    }
    if (m_mainCursor) {
        OptionListLayout.SizeCursor(m_mainCursor.get());
        OptionListLayout.PlaceCursor(m_mainCursor.get(), 0,
                                     static_cast<float>(kOptKeySetting) * kTitleRowStep, 1);
    }
    PlaceHelpWindow(kHelpBottomY, kHelpTop, kHelpBottom);
    RenderHelp(GetOptionTexts().help[kOptKeySetting]);
}
