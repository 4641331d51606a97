/*
 * Turns the saved key settings into device bindings for the pads. ApplyKeySettings first unbinds
 * pads 0 to 2, then fills the shared tables from the settings, hands them to the pads and writes
 * back which devices it really got. The table slot follows the device: 0 for a joystick, 1 for the
 * keyboard, 2 for the system pad. The tables live at file scope because the pads keep reading them
 * after the call, so rebuilding the keyboard table reaches each pad bound to it.
 */
#include "Game/Core/GameControl.h"

#include "Game/Core/CoinCounter.h"
#include "Game/Core/Game.h"
#include "Vrek/Input/SDinput.h"

#include <cstring>

namespace {

BindingTable g_joystickTables[2];
BindingTable g_keyboardTable;
constexpr BindingTable kSystemTable;
constexpr int32_t kSlotFourPad = 4;

// No key setting names the coin input (pad input word 3 + button), so a pad on the
// keyboard table never feeds it.
constexpr bool KeysLeaveTheCoinAlone() {
    for (uint8_t slot : kGameInputSlots)
        if (slot == CoinCounter::kCoinButton + 3) return false;
    // The coin entry must also lie within the bytes BuildKeyboardTable clears. A later entry would
    // keep its own index and so name the key of that number.
    return CoinCounter::kCoinButton + 3 < kBoundInputs;
}
static_assert(KeysLeaveTheCoinAlone());

void BuildKeyboardTable(const GameSettings& s) {
    uint8_t* t = g_keyboardTable.bytes;
    // Clearing first drops the keys of earlier settings; an input whose key is 0 or less stays at
    // 0.
    std::memset(t, 0, kBoundInputs);
    for (int32_t i = 0; i < kGameInputs; ++i)
        if (s.keyMap[i] > 0) t[kGameInputSlots[i]] = static_cast<uint8_t>(s.keyMap[i]);
}

void BuildJoystickTable(const GameSettings& s, int32_t c) {
    uint8_t* t = g_joystickTables[c].bytes;
    std::memset(t, kUnsetJoystickInput, kBoundInputs);
    // Pad settings count from 1 and table entries from 0: shot set to 3 stores 2 in entry 4. A
    // setting of 0 or less keeps the unset value.
    for (int32_t i = 0; i < kGameInputs; ++i)
        if (s.padMap[c][i] > 0) t[kGameInputSlots[i]] = static_cast<uint8_t>(s.padMap[c][i] - 1);
}

void BindKeyboard(GameSettings& s, int32_t c) {
    BuildKeyboardTable(s);
    if (SPad* pad = Game::GetPadRaw(c)) {
        pad->BindDevice(0);
        pad->SetBindingTable(1, g_keyboardTable.Map());
    }
}

// Pad c on joystick device j (1-based) with the controller's table.
void BindJoystick(GameSettings& s, int32_t c, int32_t j, bool resetInputs) {
    s.device[c] = j;
    BuildJoystickTable(s, c);
    if (SPad* pad = Game::GetPadRaw(c)) {
        pad->BindDevice(j);
        if (resetInputs) pad->ResetInputs();
        pad->SetBindingTable(0, g_joystickTables[c].Map());
    }
}

} // namespace

BindingTable& JoystickTable(int32_t controller) {
    return g_joystickTables[controller & 1];
}
BindingTable& KeyboardTable() {
    return g_keyboardTable;
}
const BindingTable& SystemTable() {
    return kSystemTable;
}

void ApplyKeySettings(Game& game) {
    GameSettings& s = *game.GetSettings();
    for (int32_t slot = 0; slot <= kSystemPad; ++slot) {
        SPad* pad = Game::GetPadRaw(slot);
        if (!pad) continue;
        SBitFlags mask;
        pad->GetDevice(&mask);
        if (!SController::IsBound(mask)) continue;
        pad->SetBindingTable(0, nullptr);
        pad->SetBindingTable(1, nullptr);
        pad->SetBindingTable(2, nullptr);
        pad->Unbind();
    }

    int32_t bound = 0;
    // Device 0 is the keyboard and a positive one a joystick, found again by its GUID because its
    // number may have changed since the settings were saved. A negative device leaves the pad
    // unbound.
    for (int32_t c = 0; c < 2; ++c) {
        if (s.device[c] == 0) {
            BindKeyboard(s, c);
            ++bound;
        } else if (s.device[c] > 0) {
            const int32_t j = DinputFindJoystick(s.deviceGuid[c]);
            if (j < 0) {
                s.device[c] = -1; // no longer connected
            } else {
                BindJoystick(s, c, j, true);
                ++bound;
            }
        }
    }

    // Nothing could be bound, so the old choices are erased before defaults are taken. With one
    // joystick, pad 0 gets device 1 and pad 1 stays at -1; GUIDs are asked for from 0 while
    // devices count from 1.
    if (bound == 0) {
        s.device[0] = s.device[1] = -1;
        std::memset(s.deviceGuid, 0, sizeof(s.deviceGuid));
        const int32_t count = DinputGetJoystickCount();
        if (count <= 0) {
            s.device[0] = 0;
            BindKeyboard(s, 0);
        } else {
            for (int32_t c = 0; c < 2 && c < count; ++c) {
                DinputGetJoystickGuid(c, s.deviceGuid[c]);
                BindJoystick(s, c, c + 1, false);
            }
        }
    }

    if (SPad* pad = Game::GetPadRaw(kSystemPad)) {
        pad->BindDevice(0);
        pad->SetBindingTable(2, kSystemTable.Map());
    }
}

void BindSlotFourPad(Game& game) {
    BuildKeyboardTable(*game.GetSettings());
    SPad* pad = Game::GetPadRaw(kSlotFourPad);
    if (!pad) return;
    pad->BindDevice(0);
    pad->SetBindingTable(1, g_keyboardTable.Map());
    // A fresh pad reads -1, "let go this frame", until its first step.
    for (int32_t w = 0; w < kBoundInputs; ++w)
        pad->InputWords()[w] = 0;
    pad->Update();
}

void UnbindSlotFourPad() {
    if (SPad* pad = Game::GetPadRaw(kSlotFourPad)) {
        pad->SetBindingTable(1, nullptr);
        pad->Unbind();
        pad->ResetCounters();
    }
}

bool ControllersAssigned(Game& game, int32_t n) {
    const GameSettings& s = *game.GetSettings();
    const bool a = s.device[0] >= 0, b = s.device[1] >= 0;
    if (n == 0) return false;
    if (n == 3) return a && b;
    return a || b;
}

bool AnyButtonPressed(Game& game) {
    const GameSettings& s = *game.GetSettings();
    for (int32_t c = 0; c < 2; ++c) {
        const SPad* pad = Game::GetPadRaw(c);
        // The pad's answer of 0 is the one that counts as a press.
        if (s.device[c] >= 0 && pad && pad->AnyGameButtonPressed() == 0) return true;
    }
    return false;
}

void VibratePads(Game& game, int32_t side, int32_t amount) {
    if (side >= 0 &&
        (game.GetSettings()->vibration == 1 || game.GetPlayState()->playMode == kPlayModeDemo))
        return;
    const int32_t first = side == 1 ? 1 : 0;
    const int32_t last = side == 0 ? 0 : 1;
    // Side 0 runs only s = 0 and side 1 only s = 1; side 2 or a negative side runs both.
    for (int32_t s = first; s <= last; ++s) {
        SPad* pad = nullptr;
        if (side < 0)
            pad = Game::GetPadRaw(s);
        else if (game.IsPlayerPresent(s))
            pad = game.GetPad(s);
        if (pad) pad->Vibrate(0, amount);
    }
}
