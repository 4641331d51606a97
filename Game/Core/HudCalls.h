#pragma once
// The in-game HUD's operations that the rules, the Game and the play subsystems call: the
// panel state of each side, its reset, the popups, the boss display and the game over.
// Each acts on the resident HUD and does nothing (answers 0 or false) while it is not
// built; tests replace the seams to watch the calls.
#include "Game/Core/TestSeam.h"

#include <cstdint>

class Boss;
struct SVec4;

namespace hud {

// The PanelState of a side, and its change.
int32_t SlotState(int32_t side);
void SetPanelState(int32_t side, int32_t state);
// A player in play or joining: the side may open the pause menu.
bool SideMayPause(int32_t side);
void ResetSide(int32_t side);
// Both sides back to panel state 0 at panel scale 1.
void ResetSlots();
// 1 while a screen outside stage play runs, 0 when it ends.
void SetDrawMode(int32_t mode);
// The panels and gauges of both sides drawn from now on, or no longer.
void ShowPanels();
void HidePanels();
// The value a side's panel shows for its character (practice starts).
void SetSlotValue(int32_t side, int32_t value);
void ClearPopups();
// The multiplier popup of a level at a kill's screen position; level 8 also counts an x8
// action in the side's records.
void SpawnPopup(int32_t side, const SVec4* position, int32_t level, uint8_t large);
void KillContinue();
// The boss display: the life gauge bound to a boss, its banner (0..4, others hide it), the
// two-minute timer and its mode, and the gauge's close (end) or drop (clear).
void AttachBossGauge(Boss* boss);
void ShowBanner(int32_t index);
void ShowBossTimer(int32_t frames);
void SetBossTimer(int32_t frames);
void SetBossTimerMode(int32_t mode);
void EndBossDisplay();
void ClearBossDisplay();
// A side whose lives are out: the continue countdown or the game over.
void OnGameOver(int32_t side);

} // namespace hud

struct HudCalls {
    TestSeam<int32_t(int32_t side)> slotState{&hud::SlotState};
    TestSeam<void(int32_t side, int32_t state)> setPanelState{&hud::SetPanelState};
    TestSeam<bool(int32_t side)> sideMayPause{&hud::SideMayPause};
    TestSeam<void(int32_t side)> resetSide{&hud::ResetSide};
    TestSeam<void()> resetSlots{&hud::ResetSlots};
    TestSeam<void(int32_t mode)> setDrawMode{&hud::SetDrawMode};
    TestSeam<void()> showPanels{&hud::ShowPanels};
    TestSeam<void()> hidePanels{&hud::HidePanels};
    TestSeam<void(int32_t side, int32_t value)> setSlotValue{&hud::SetSlotValue};
    TestSeam<void()> clearPopups{&hud::ClearPopups};
    TestSeam<void(int32_t side, const SVec4* position, int32_t level, uint8_t large)> spawnPopup{
        &hud::SpawnPopup};
    TestSeam<void()> killContinue{&hud::KillContinue};
    TestSeam<void(Boss* boss)> attachBossGauge{&hud::AttachBossGauge};
    TestSeam<void(int32_t index)> showBanner{&hud::ShowBanner};
    TestSeam<void(int32_t frames)> showBossTimer{&hud::ShowBossTimer};
    TestSeam<void(int32_t frames)> setBossTimer{&hud::SetBossTimer};
    TestSeam<void(int32_t mode)> setBossTimerMode{&hud::SetBossTimerMode};
    TestSeam<void()> endBossDisplay{&hud::EndBossDisplay};
    TestSeam<void()> clearBossDisplay{&hud::ClearBossDisplay};
    TestSeam<void(int32_t side)> onGameOver{&hud::OnGameOver};
};
