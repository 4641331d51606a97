#pragma once
// The base of every player character: the behaviour behind the core's Player (input,
// movement, the state timelines, hits, attack control, barrier and highlight). A character
// class derives from it and brings its model, its shot patterns, its familiar and its bomb.
#include "Game/Core/Player.h"

#include <cstdint>
#include <memory>

class PlayerBase : public Player {
public:
    PlayerBase();
    ~PlayerBase() override;

    // Reads the input, then steps the hi-tension timer.
    void HandleBegin(int32_t arg) override;

    // --- Resets.
    void ResetForPlay(int32_t) override;
    void ResetForEntry(int32_t);

    // --- The states.
    // The state's entry action, then the state is stored: the action still sees the old one.
    void SetState(int32_t state, int32_t arg) override;
    // The entry action of a state, as every character shares it.
    void EnterState(int32_t state, int32_t arg);
    // MAIN of every character: the state's update, the children's MAIN, the motion.
    void RunMain(int32_t arg);
    // The update of the current state, as every character's MAIN dispatches it.
    void StepState(int32_t arg);
    void Hold() override;
    void Release() override;
    void Hit() override;
    void CountTogether();
    void StopLoopSounds() override;
    void SetCondition(int32_t kind, int32_t frames);

    // --- Body and drawing.
    float GetAngleFrom(float x, float y) override;
    HitCircle* GetHitCircle() override { return m_hitCircle.get(); }
    // Binds the model, puts the texture on its root and hangs it below the transform node.
    virtual void SetModel(SRsc* model, SGpObj* texture);
    void FaceCamera(int32_t priority);
    void DrawModel(int32_t priority);
    // The first and the last node of the model in drawing order (the highlight encloses
    // them); null without a model.
    SGpFrame* FirstModelNode();
    SGpFrame* LastModelNode();

    // --- Modes.
    // The hi-tension loop follows the change into and out of the bomb, then the mode is
    // stored.
    virtual void SetAttackMode(int32_t mode);
    virtual void ResetSelectPose();
    void SetSelectPose(int32_t pose) override;

    // --- Familiar, bomb and sub-processes.
    // The familiar of the character id and the bomb of the character from their factory
    // tables, as children in layer 0; null (nothing made) for an empty entry.
    VelnoBase* CreateVelno(PlayerBase* owner, int32_t characterId);
    BombBase* CreateBomb(PlayerBase* owner, int32_t character);
    virtual void CreateSubProcs();

    // --- Attack control.
    virtual void ShotControl();
    virtual void FireShot(int32_t) {}
    virtual void FireShotX8(int32_t) {}
    virtual void UpdateShotMode() {}
    virtual void UpdateVelnoMode() {}
    virtual void UpdateBombMode() {}
    // A character's play step: the shot-and-bomb chord count, then its attack mode's step.
    void UpdateAttackMode();
    virtual void EndShotMode();
    virtual void EndVelnoMode() {}
    virtual void EndBombMode() {}
    virtual void StartBomb() {}
    // True when hi-tension started.
    virtual bool StartHiTension();
    virtual bool HiTensionButton();
    void EndHiTension() override;
    void StepTensionTimer();
    // The bomb stock floors at 0; a use with an enemy further than 10 units away clears the
    // play's careful-stock flag.
    void UseStock(int32_t n);
    void RaiseBarrier(int32_t kind, int32_t frames);
    void SetBarrier(int32_t frames) override;
    void RefreshBarrier();
    void DropBarrier();
    void ShowItemPopup(int32_t kind, int32_t value) override;
    void SpawnHighLight(SGpFrame* first, SGpFrame* last, int32_t frames, float r, float g, float b,
                        float a);
    virtual void PlayVoice(int32_t kind);
    // The player sound rule for one effect of the effect bank.
    void PlaySe(int32_t voice);
    static bool IsVoicePlaying();

    // --- Input and movement.
    void ReadInput();
    void Move() override;
    virtual void SelectMotion();

    // --- The state handlers.
    virtual void EnterPlay(int32_t) {}
    virtual void UpdatePlay(int32_t) {}
    virtual void EnterHeld(int32_t arg);
    virtual void UpdateHeld(int32_t arg);
    virtual void EnterEntry(int32_t arg);
    virtual void UpdateEntry(int32_t arg);
    virtual void EnterMiss(int32_t arg);
    virtual void UpdateMiss(int32_t arg);
    virtual void EnterDeath(int32_t arg);
    virtual void UpdateDeath(int32_t arg);
    // The select screen's preview: until a character shows its own demonstration it stands
    // where the screen put it, turned as in play, and visible.
    virtual void EnterSelectDemo(int32_t arg);
    virtual void UpdateSelectDemo(int32_t) {}
    virtual void EnterTutorial(int32_t) {}
    virtual void UpdateTutorial(int32_t) {}

    // --- The miss's and the death's bursts (through the effect manager).
    void DebrisBurst();
    void ShardBurst();
    void SparkPixels();
    // The ring and mesh flash of the squash's first frame; its sparks of squash frame n.
    void SquashFlash();
    void SquashSparks(int32_t frame);

protected:
    // The transform of play: upright, turned by the character's two angles, at (x, y, 0).
    void PlaceTurned(float x, float y);
    // The start of state 9 every character shares: a fresh play where the select screen
    // put the player, turned as in play, hidden until a demonstration shows it.
    void EnterPreview();
    // The rest of that entry: the requested demonstration starts and becomes the running
    // one, and the request is cleared (the screen asks for the pose after the state).
    void StartRequestedDemo();
    // A demonstration's start; every character brings its own.
    virtual void EnterDemoMode(int32_t) {}
    // The shared part of a character's INIT after its name: layers, model and texture,
    // motions, the collision node, the reset, state 0, then familiar, bomb and
    // sub-processes. A familiar or bomb that cannot be made leaves the result negative.
    void InitCharacter(SRsc* model, SGpObj* texture, const MotionTableRow* motions, bool withBomb);
    void SetUpHitCircle();
    // The end of the death's last segment: out of play, or the practice's end.
    void EndDeath();
    // The end of the entry and of the miss: state 3, held at once while the game holds
    // play, as the phase's change that holds the others has passed.
    void ReturnToPlay();

    std::unique_ptr<HitCircle> m_hitCircle;
};
