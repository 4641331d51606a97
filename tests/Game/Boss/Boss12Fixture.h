#pragma once
// A barrier for the stage boss's tests: a process on the boss's layer 3 that leads the boss
// through the hand-over with the real barrier's frame counts (formation 323 frames with the
// entrance at its 202nd, absorb 121 with the shield on, break 82, a defeat that exits and
// finishes) and draws nothing. Installed through the boss links; the handle it gives the
// boss is the process itself, passed back to its state setter.
#include "Game/Boss/BossBase.h"
#include "Game/Core/BossLinks.h"
#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace boss12test {

class ScriptedBarrier : public SProc {
public:
    static constexpr int32_t kEntranceAt = 202, kFormed = 323, kAbsorb = 121, kBreak = 82;
    static constexpr int32_t kExitAt = 60, kFinishAt = 120;

    static ScriptedBarrier*& Last() {
        static ScriptedBarrier* last = nullptr;
        return last;
    }
    static std::vector<int32_t>& States() {
        static std::vector<int32_t> states;
        return states;
    }
    // The links: the barrier made on the owner's layer, and its state setter.
    static void Install() {
        Last() = nullptr;
        States().clear();
        BossLinks& links = Links<BossLinks>();
        links.addBarrier = [](Boss* owner, uint32_t layer, int32_t arg) -> BossBarrier* {
            auto* b = new (std::nothrow) ScriptedBarrier;
            if (!b || owner->CreateChild(layer, b, arg) != 0) {
                delete b;
                return nullptr;
            }
            Last() = b;
            return reinterpret_cast<BossBarrier*>(b);
        };
        links.setBarrierState = [](BossBarrier* b, int32_t s) {
            States().push_back(s);
            if (b) reinterpret_cast<ScriptedBarrier*>(b)->SetState(s);
        };
    }

    void HandleInit(int32_t arg) override {
        SetName("BossBarrier");
        initArg = arg;
        owner = dynamic_cast<BossBase*>(GetParent());
        SetState(0);
        SetResult(0);
    }
    void SetState(int32_t s) {
        state = s;
        frames = 0;
        Game* game = Game::Instance();
        if (s == 0 && game && game->GetPhase() == Game::kPhasePlay)
            ::SetPhase(*game, Game::kPhaseHeld);
        if (s == 3 && owner) owner->ShieldOn();
        if (s == 4 && game) ::SetPhase(*game, Game::kPhaseHeld);
        if (s == 6 && owner) owner->GoDestruction();
    }
    void HandleMain(int32_t) override {
        if (!owner) return;
        ++frames;
        switch (state) {
        case 0:
            SetState(1);
            break;
        case 1:
            if (frames == kEntranceAt) owner->GoEntrance();
            if (frames == kFormed) {
                owner->GoOpeningTalk();
                SetState(2);
            }
            break;
        case 3:
            if (frames == kAbsorb) {
                owner->GoFight();
                SetState(2);
                owner->ShieldOff();
            }
            break;
        case 4:
            if (frames == kBreak) {
                SetState(5);
                owner->GoClosingTalk();
            }
            break;
        case 6:
            if (frames == kExitAt) owner->GoExit();
            if (frames == kFinishAt) owner->GoFinish();
            break;
        default:
            break;
        }
    }

    BossBase* owner = nullptr;
    int32_t state = -1;
    int32_t frames = 0;
    int32_t initArg = 0;
};

} // namespace boss12test
