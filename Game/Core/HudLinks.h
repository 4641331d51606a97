#pragma once
// The in-game HUD's operations that the rules and the Game call: the panel state of each
// side, its reset, the popups and the continue countdown. Filled by the HUD; while it is
// not built no side may pause and every panel reads state 0.
#include "Game/Core/LinkSlot.h"

#include <cstdint>

class Boss;
class Continue;
class SProc;
struct SVec4;

struct HudLinks {
    // The panel state 0..12 of a side, and its change.
    LinkSlot<int32_t(int32_t side)> slotState{"slotState"};
    LinkSlot<void(int32_t side, int32_t state)> setPanelState{"setPanelState"};
    // Panel state 1, 6 or 7: the side may open the pause menu.
    LinkSlot<bool(int32_t side)> sideMayPause{"sideMayPause"};
    LinkSlot<void(int32_t side)> resetSide{"resetSide"};
    // Both sides back to panel state 0 at panel scale 1.
    LinkSlot<void()> resetSlots{"resetSlots"};
    // 1 while a screen outside stage play runs, 0 when it ends.
    LinkSlot<void(int32_t mode)> setDrawMode{"setDrawMode"};
    // The panels and gauges of both sides drawn from now on, or no longer.
    LinkSlot<void()> showPanels{"showPanels"};
    LinkSlot<void()> hidePanels{"hidePanels"};
    // The value a side's panel shows for its character (practice starts).
    LinkSlot<void(int32_t side, int32_t value)> setSlotValue{"setSlotValue"};
    LinkSlot<void()> clearPopups{"clearPopups"};
    // The multiplier popup of a level at a kill's screen position; level 8 also counts an
    // x8 action in the side's records.
    LinkSlot<void(int32_t side, const SVec4* position, int32_t level, uint8_t large)> spawnPopup{
        "spawnPopup"};
    LinkSlot<void()> killContinue{"killContinue"};
    // The boss display: the life gauge bound to a boss, its banner (0..4, others hide it),
    // the two-minute timer and its mode, and the gauge's close (end) or drop (clear).
    LinkSlot<void(Boss* boss)> attachBossGauge{"attachBossGauge"};
    LinkSlot<void(int32_t index)> showBanner{"showBanner"};
    LinkSlot<void(int32_t frames)> showBossTimer{"showBossTimer"};
    LinkSlot<void(int32_t frames)> setBossTimer{"setBossTimer"};
    LinkSlot<void(int32_t mode)> setBossTimerMode{"setBossTimerMode"};
    LinkSlot<void()> endBossDisplay{"endBossDisplay"};
    LinkSlot<void()> clearBossDisplay{"clearBossDisplay"};
    // A side whose lives are out: the continue countdown or the game over.
    LinkSlot<void(int32_t side)> onGameOver{"onGameOver"};
    // The front end's continue countdown and game-over caption, new and not yet added;
    // null when there is none (nothing then shows).
    LinkSlot<Continue*()> newContinue{"newContinue"};
    LinkSlot<SProc*()> newGameOverDisplay{"newGameOverDisplay"};
};
