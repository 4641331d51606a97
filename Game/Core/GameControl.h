#pragma once
// The controllers of the two players: the key settings bound to the pads, which
// controllers are assigned, whether a game button was just pressed, and the pads'
// vibration. Pad slots 0 and 1 are the two controllers, slot 2 the keyboard's system pad.
#include "Vrek/Input/SController.h"

#include <cstdint>

class Game;

// The nine game inputs (shot, bomb, rapid shot, hi-tension, start/pause, up, down, left,
// right) and the pad input slot each one feeds.
inline constexpr int32_t kGameInputs = 9;
inline constexpr uint8_t kGameInputSlots[kGameInputs] = {4, 5, 6, 7, 15, 0, 1, 2, 3};
// A joystick table's entry for a pad input no setting names.
inline constexpr uint8_t kUnsetJoystickInput = 14;
// The bytes ApplyKeySettings rewrites; the rest keep their start values.
inline constexpr int32_t kBoundInputs = 16;

// A binding table: entry i names the device input that feeds pad input i. Every entry
// starts as its own index.
struct BindingTable {
    SCtrlMapTable bytes;
    constexpr BindingTable() : bytes{} {
        for (int32_t i = 0; i < SController::kInputWords; ++i)
            bytes[i] = static_cast<uint8_t>(i);
    }
    const SCtrlMapTable* Map() const { return &bytes; }
};

// The tables the pads read: one per controller for joysticks, the keyboard's, and the
// system pad's, which keeps its start values.
BindingTable& JoystickTable(int32_t controller);
BindingTable& KeyboardTable();
const BindingTable& SystemTable();

// Binds the devices named by the settings to pads 0 and 1 (a joystick no longer there is
// dropped; with no controller left the keyboard or the first joysticks are taken) and the
// keyboard to the system pad.
void ApplyKeySettings(Game& game);
// Pad slot 4 on the keyboard through the keyboard keys of the settings (C held and the
// directions, on the keys the player knows), for as long as a tool that steers with that
// pad runs; unbinding lets go of it. Its coin input is named by no key, and the pad is
// stepped once at binding, so the coin counter sees no release from it.
void BindSlotFourPad(Game& game);
void UnbindSlotFourPad();
// n 0: false; 3: both controllers assigned; any other n: at least one.
bool ControllersAssigned(Game& game, int32_t n);
// True when an assigned controller's pad had one of the five game buttons pressed this
// frame.
bool AnyButtonPressed(Game& game);
// Vibrates the pads of a side (0, 1; 2 both): only with vibration on, outside the attract
// demo and for players present. A negative side vibrates both pads unconditionally.
void VibratePads(Game& game, int32_t side, int32_t amount);
