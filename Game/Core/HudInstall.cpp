/*
 * Fills the slots of the shared HudLinks with lambdas that pass each call to the resident
 * GameInterface. The HUD is looked up when a slot is called and not when it is filled, so
 * InstallHud may run before the HUD exists, and a HUD built later is reached without installing
 * again. Slots that answer something supply a fallback for the time without a HUD, and the rest
 * then do nothing.
 */
#include "Game/Core/HudInstall.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/HudLinks.h"

namespace {

// f (hud) on the resident HUD; r when there is none.
template <class R, class F> R OnHud(R r, F&& f) {
    // The fallback r sets the return type as well, so slotState answers an int32_t and
    // sideMayPause a bool.
    if (GameInterface* hud = GetGameInterface()) return f(*hud);
    return r;
}
template <class F> void OnHud(F&& f) {
    if (GameInterface* hud = GetGameInterface()) f(*hud);
}

} // namespace

void InstallHud() {
    // A reference to the shared set: the assignments below change what other users of HudLinks
    // call.
    HudLinks& l = Links<HudLinks>();
    l.slotState = [](int32_t side) {
        return OnHud(0, [&](GameInterface& h) { return h.SlotState(side); });
    };
    l.setPanelState = [](int32_t side, int32_t state) {
        OnHud([&](GameInterface& h) { h.SetSlotState(side, state); });
    };
    l.sideMayPause = [](int32_t side) {
        return OnHud(false, [&](GameInterface& h) {
            const int32_t state = h.SlotState(side);
            // Panel states 1, 6 and 7 allow the pause; other states answer false, as does a
            // missing HUD.
            return state == 1 || state == 6 || state == 7;
        });
    };
    l.setSlotValue = [](int32_t side, int32_t value) {
        // The value is stored as the side's join character.
        OnHud([&](GameInterface& h) { h.SetJoinCharacter(side, value); });
    };
    l.killContinue = [] { OnHud([](GameInterface& h) { h.KillContinue(); }); };
    l.onGameOver = [](int32_t side) { OnHud([&](GameInterface& h) { h.OnGameOver(side); }); };
    l.resetSlots = [] { OnHud([](GameInterface& h) { h.ResetSlots(); }); };
    l.resetSide = [](int32_t side) { OnHud([&](GameInterface& h) { h.ResetSide(side); }); };
    l.setDrawMode = [](int32_t mode) { OnHud([&](GameInterface& h) { h.SetDrawMode(mode); }); };
    l.showPanels = [] { OnHud([](GameInterface& h) { h.ShowPanels(); }); };
    l.hidePanels = [] { OnHud([](GameInterface& h) { h.HidePanels(); }); };
    l.clearPopups = [] { OnHud([](GameInterface& h) { h.ClearPopups(); }); };
    l.spawnPopup = [](int32_t side, const SVec4* position, int32_t level, uint8_t large) {
        OnHud([&](GameInterface& h) { h.SpawnPopup(side, position, level, large); });
    };
    l.attachBossGauge = [](Boss* boss) {
        OnHud([&](GameInterface& h) { h.AttachBossGauge(boss); });
    };
    l.showBanner = [](int32_t index) { OnHud([&](GameInterface& h) { h.ShowBanner(index); }); };
    l.showBossTimer = [](int32_t frames) {
        OnHud([&](GameInterface& h) { h.ShowBossTimer(frames); });
    };
    l.setBossTimer = [](int32_t frames) {
        OnHud([&](GameInterface& h) { h.SetBossTimer(frames); });
    };
    l.setBossTimerMode = [](int32_t mode) {
        OnHud([&](GameInterface& h) { h.SetBossTimerMode(mode); });
    };
    l.endBossDisplay = [] { OnHud([](GameInterface& h) { h.EndBossDisplay(); }); };
    l.clearBossDisplay = [] { OnHud([](GameInterface& h) { h.ClearBossDisplay(); }); };
}
