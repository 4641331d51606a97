#pragma once
// The how-to-play demonstration between the character select and the stage: a scripted
// VARO in slot 1 walks through eight timed steps while the how-to-play talk explains
// them, each step with its enemies or bullets; a joined player's shot ends a step early,
// START ends the whole demonstration. A button diagram shows which button VARO presses
// and the tension gauge runs while he is in hi-tension. Its KILL brings back the player
// who was in slot 1 and asks for the stage prologue (or the stage, without talk).
#include "Game/Stage/EnemyGen.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Player;

// What the demonstration asks of the scripted player: its lesson state, whether it shows
// button i pressed and which button its guide points at. Tests replace the calls.
struct TutorialPilot {
    void (*setLesson)(Player& player, int32_t state);
    bool (*buttonShown)(const Player& player, int32_t button);
    int32_t (*guideVariant)(const Player& player);
};
TutorialPilot& GetTutorialPilot();
// What it asks of the talk player: start a script, its run state and step, release its
// key wait, skip to its end. Tests replace the calls.
struct TutorialTalk {
    void (*start)(int32_t kind);
    int32_t (*state)();
    int32_t (*step)();
    void (*advance)();
    void (*skip)();
};
TutorialTalk& GetTutorialTalk();
// Both back to the scripted VARO's and the talk player's own calls.
void ResetTutorialHooks();

class Tutorial : public SProc {
public:
    enum Phase : int32_t {
        kLoading = 0,
        kWaitScript = 1,
        kFirstStep = 2,
        kLastStep = 9,
        kFade = 10
    };
    enum Sprite : int32_t { kButton0, kButton1, kLabel0, kLabel1, kMark0, kMark1, kSprites };
    static constexpr int32_t kPlayerTutorialState = 10;
    static constexpr int32_t kFadeFrames = 30;

    Tutorial() = default;
    ~Tutorial() override;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleDispose(int32_t) override {}

    // What every step of the demonstration calls, once a frame; it does nothing.
    static void Hook() {}

private:
    // Tests read the state below through it.
    friend class TutorialProbe;

    // A joined player's button pressed this frame (after the 1P/2P swap).
    static bool ShotPressed(int32_t player);
    static bool StartPressed(int32_t player);
    static bool AnyShot();
    void StartShown();
    void SetupGauge();
    void StepDemo();
    // Leaves the current step: the script's key wait released, the next phase.
    void Leave(int32_t next, bool resetCounter = true);
    void RestartWaves();
    void FireBullets();
    void ClearField(bool items);
    void Lesson(int32_t state);
    void ReleaseSprites();
    void Restore();

    int32_t m_phase = kLoading;
    int32_t m_counter = 0;
    int32_t m_counterAtStep9 = 0;
    int32_t m_saved[3] = {-1, -1, -1}; // factory index, character id, character
    EnemyGen m_waves;
    SVec4 m_bulletSource{110.0f, -320.0f, 0.0f, 0.0f};
    SGpObj_PrimDTQuad m_gaugeFrame;
    SGpObj_PrimDTQuad m_gaugeCover;
    SGpObj_PrimDQuad m_gaugeBar;
    PrimEntryA* m_sprites[kSprites] = {};
};
