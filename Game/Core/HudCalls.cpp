/*
 * Forwards the hud functions to the resident GameInterface. Each call goes through one of two
 * OnHud helpers, which look the HUD up at that moment and run a small lambda on it. A function
 * with an answer gives the helper its fallback first, while the others are simply dropped when
 * there is no HUD. No pointer or state is kept here between calls, so callers need not care when
 * the HUD is built or goes away.
 */
#include "Game/Core/HudCalls.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/PanelState.h"

namespace {

// f (hud) on the resident HUD; r when there is none.
template <class R, class F> R OnHud(R r, F&& f) {
    // The type of r is also the return type: 0 makes the answer an int32_t, false makes it a bool.
    if (GameInterface* hud = GetGameInterface()) return f(*hud);
    return r;
}
// Chosen by argument count: a lone lambda means there is nothing to answer.
template <class F> void OnHud(F&& f) {
    if (GameInterface* hud = GetGameInterface()) f(*hud);
}

} // namespace

namespace hud {

int32_t SlotState(int32_t side) {
    return OnHud(0, [&](GameInterface& h) { return h.SlotState(side); });
}
void SetPanelState(int32_t side, int32_t state) {
    OnHud([&](GameInterface& h) { h.SetSlotState(side, state); });
}
bool SideMayPause(int32_t side) {
    return OnHud(false, [&](GameInterface& h) {
        // Read once, so the three comparisons judge the same state.
        const int32_t state = h.SlotState(side);
        return state == kPanelPlayer || state == kPanelJoinCharacter || state == kPanelJoinType;
    });
}
void SetSlotValue(int32_t side, int32_t value) {
    // The value ends up as the side's join character in the HUD, despite the more general name
    // here.
    OnHud([&](GameInterface& h) { h.SetJoinCharacter(side, value); });
}
void KillContinue() {
    OnHud([](GameInterface& h) { h.KillContinue(); });
}
void OnGameOver(int32_t side) {
    OnHud([&](GameInterface& h) { h.OnGameOver(side); });
}
void ResetSlots() {
    OnHud([](GameInterface& h) { h.ResetSlots(); });
}
void ResetSide(int32_t side) {
    OnHud([&](GameInterface& h) { h.ResetSide(side); });
}
void SetDrawMode(int32_t mode) {
    OnHud([&](GameInterface& h) { h.SetDrawMode(mode); });
}
void ShowPanels() {
    OnHud([](GameInterface& h) { h.ShowPanels(); });
}
void HidePanels() {
    OnHud([](GameInterface& h) { h.HidePanels(); });
}
void ClearPopups() {
    OnHud([](GameInterface& h) { h.ClearPopups(); });
}
void SpawnPopup(int32_t side, const SVec4* position, int32_t level, uint8_t large) {
    OnHud([&](GameInterface& h) { h.SpawnPopup(side, position, level, large); });
}
void AttachBossGauge(Boss* boss) {
    OnHud([&](GameInterface& h) { h.AttachBossGauge(boss); });
}
void ShowBanner(int32_t index) {
    OnHud([&](GameInterface& h) { h.ShowBanner(index); });
}
void ShowBossTimer(int32_t frames) {
    OnHud([&](GameInterface& h) { h.ShowBossTimer(frames); });
}
void SetBossTimer(int32_t frames) {
    OnHud([&](GameInterface& h) { h.SetBossTimer(frames); });
}
void SetBossTimerMode(int32_t mode) {
    OnHud([&](GameInterface& h) { h.SetBossTimerMode(mode); });
}
void EndBossDisplay() {
    OnHud([](GameInterface& h) { h.EndBossDisplay(); });
}
void ClearBossDisplay() {
    OnHud([](GameInterface& h) { h.ClearBossDisplay(); });
}

} // namespace hud
