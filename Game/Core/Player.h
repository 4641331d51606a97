#pragma once
// The base of every player character. It is declared here, in the core, because the Game,
// the effects, the stage and the bosses all reach players through it; its behaviour (input,
// movement, the state timelines, hits, attack control, barrier and highlight) is the
// player subsystem's and lives in Game/Player. A character class derives from it and
// brings its model, its shot patterns, its familiar and its bomb.
#include "Game/Toolkit/KeyCurve.h"
#include "Game/Toolkit/ModelMotion.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <memory>

class BombBase;
class ConditionIcon;
class HitCircle;
class PBarrier;
class ScorePopup;
class SGpObj;
class SRsc;
class UltraEffect;
class VelnoBase;

struct PlayerStatus {
    enum State : int32_t {
        kOff = 0,
        kReady = 1,
        kEntry = 2,
        kInPlay = 3,
        kHeld = 4,
        kFrozen = 5,
        kLosingLife = 6, // the miss: hit with a life left, recovering
        kGameOver = 7,   // the death on the last life
        kOut = 8,
        kSelectDemo = 9,
        kTutorial = 10,
    };
    static constexpr int32_t kStockMax = 5;

    int32_t side;         // 0 or 1
    int32_t factoryIndex; // 2 x character + side
    int32_t characterId;  // 2 x character + variant
    int32_t character;    // 0..9
    int32_t state;        // 0..10
    int32_t lives;
    int32_t multiplier;      // level 0..8, the gauge / 256
    int32_t multiplierGauge; // 24.8 fixed: 256 is level 1
    int32_t liveShots;       // this side's shots in flight
    float normalSpeed;       // units a frame
    float velnoSpeed;        // units a frame while the familiar is out
    int32_t itemValue;       // points of the next item
    int32_t itemsHeld;       // items since the last miss
    int32_t burstShots;      // shots left in the volley
    int32_t shotInterval;    // frames to the volley's next shot
    uint8_t tension;         // hi-tension runs
    int32_t tensionTimer;    // frames of hi-tension left; 600 when started
    int32_t stock;           // bomb stock 0..5

    int32_t GetStock() const { return stock; }
    void AddStock(int32_t n) {
        stock += n;
        if (stock > kStockMax) stock = kStockMax;
    }
    // Floors at 0; a use with an enemy further than 10 units away clears the play's
    // careful-stock flag.
    void UseStock(int32_t n);
    // Only where the stock was seen positive.
    void DecStock() { --stock; }
};

// The buttons as the player read them this frame.
struct PlayerInput {
    int32_t direction; // keypad notation, kept while no direction is held
    uint8_t moving;
    int32_t shot; // 0 on the press, counting while held, -1 released
    uint8_t shotHeld;
    int32_t bomb;
    uint8_t bombHeld;
    int32_t dx;    // -1 left, +1 right
    int32_t dy;    // -1 up, +1 down
    uint8_t rapid; // this frame's shot comes from the rapid-shot button
};

// The pose shown on the character-select screen.
struct SelectPose {
    int32_t pose = 0;
    int32_t nextPose = 0;
    uint8_t changed = 0;
    KeyCurve curve;
    // The demonstration now running; it follows the request one frame late.
    int32_t running = 0;

    // True when the request differs from the running demonstration, which then takes it.
    bool TakeRequest() {
        if (running == pose) return false;
        running = pose;
        return true;
    }
};

class Player : public SProc {
public:
    // Attack modes.
    enum AttackMode : int32_t { kShooting = 0, kVelnoAttack = 1, kBombing = 2 };
    // Pad inputs, as the key settings label them.
    enum Input : int32_t { kUp, kDown, kLeft, kRight, kShot, kBomb, kRapid, kHiTension };
    static constexpr int32_t kTensionFrames = 600;

    Player();
    // Leaves the player table, so the Game sees a player that ended by itself as gone.
    ~Player() override;

    // Reads the input, then steps the hi-tension timer.
    void HandleBegin(int32_t arg) override;
    // Every character brings its own.
    void HandleInit(int32_t) override {}

    // --- Identity and status.
    // The side is the low bit of the factory index.
    void SetFactoryIndex(int32_t f) {
        m_status.factoryIndex = f;
        m_status.side = f & 1;
    }
    void SetCharacterId(int32_t c) { m_status.characterId = c; }
    void SetCharacter(int32_t n) { m_status.character = n; }
    PlayerStatus* GetStatus() { return &m_status; }
    const PlayerStatus* GetStatus() const { return &m_status; }
    PlayerInput* GetInput() { return &m_input; }
    const float* GetRotation() const { return m_rotation; }
    // The test that poses a character tilts it through these.
    float* GetRotation() { return m_rotation; }
    int32_t* GetReplayCounters() { return m_replayCounters; }
    SelectPose* GetSelectPoseRecord() { return &m_selectPose; }
    KeyCurve* GetCurve(int32_t i) { return &m_curves[i % 3]; }

    // --- Resets.
    void ResetForPlay(int32_t);
    void ResetForEntry(int32_t);
    void ClearInput();

    // --- The states. SetState runs the new state's entry action, then stores it.
    virtual void SetState(int32_t state, int32_t arg);
    // MAIN of every character: the state's update, the children's MAIN, the motion.
    void RunMain(int32_t arg);
    virtual void Hold();
    virtual void Release();
    virtual void Hit();
    void CountTogether();
    // Stops the character's loop sounds and the shared ones the other side does not need.
    virtual void StopLoopSounds();
    void SetCondition(int32_t kind, int32_t frames);
    int32_t GetCondition() const { return m_condition; }

    // --- Body and drawing.
    virtual SGpFrame* GetFrame() { return m_frame; }
    virtual SGpObj_Model* GetModel() { return m_model; }
    // The translation (x, y, z) of the transform node.
    virtual float* GetPosition() { return m_frameNode.GetMatrix()->GetTranslation(); }
    // The direction in turns from (x, y) to the player.
    virtual float GetAngleFrom(float x, float y);
    virtual ModelMotion* GetModelMotion() { return &m_modelMotion; }
    virtual MotionPlayer* GetMotionPlayer() { return &m_motionPlayer; }
    virtual HitCircle* GetHitCircle() { return m_hitCircle.get(); }
    // The positions of the two options, A then B, that a character flies beside her; null
    // for a character without options.
    virtual const SVec4* GetOptionPositions() const { return nullptr; }
    // Binds the model, puts the texture on its root and hangs it below the transform node.
    virtual void SetModel(SRsc* model, SGpObj* texture);
    void FaceCamera(int32_t priority);
    void DrawModel(int32_t priority);
    // The first and the last node of the model in drawing order (the highlight encloses
    // them); null without a model.
    SGpFrame* FirstModelNode();
    SGpFrame* LastModelNode();

    // --- Flags and modes.
    virtual void SetInvincible(uint8_t on) { m_invincible = on; }
    virtual uint8_t IsInvincible() const { return m_invincible; }
    virtual void SetVisible(uint8_t on) { m_visible = on; }
    virtual uint8_t IsVisible() const { return m_visible; }
    virtual void SetVelnoActive(uint8_t on) { m_velnoActive = on; }
    virtual uint8_t IsVelnoActive() const { return m_velnoActive; }
    virtual void SetBombActive(uint8_t on) { m_bombActive = on; }
    virtual uint8_t IsBombActive() const { return m_bombActive; }
    // The hi-tension loop follows the change into and out of the bomb, then the mode is
    // stored.
    virtual void SetAttackMode(int32_t mode);
    virtual int32_t GetAttackMode() const { return m_attackMode; }
    virtual void SetAuxFlag(uint8_t on) { m_auxFlag = on; }
    virtual uint8_t GetAuxFlag() const { return m_auxFlag; }
    virtual void ResetSelectPose();
    virtual void SetSelectPose(int32_t pose);
    virtual int32_t GetSelectPose() const { return m_selectPose.pose; }
    virtual void SetNextSelectPose(int32_t pose) { m_selectPose.nextPose = pose; }

    // --- Familiar, bomb and sub-processes.
    virtual VelnoBase* GetVelno() { return m_velno; }
    virtual BombBase* GetBomb() { return m_bomb; }
    virtual UltraEffect* GetUltraEffect() { return m_ultraEffect; }
    // The familiar of the character id and the bomb of the character from their factory
    // tables, as children in layer 0; null (nothing made) for an empty entry.
    VelnoBase* CreateVelno(Player* owner, int32_t characterId);
    BombBase* CreateBomb(Player* owner, int32_t character);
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
    virtual void EndHiTension();
    // Ends a running special attack (the time stop resumes time); the characters bring it.
    virtual void CancelSpecial() {}
    void StepTensionTimer();
    // The collision pass's target for the gauge (24.8 fixed): a higher one at once, a
    // lower one at 32 a frame (6.4 in hi-tension), then the level.
    void UpdateMultiplier(int32_t target);
    void RaiseBarrier(int32_t kind, int32_t frames);
    void SetBarrier(int32_t frames);
    void RefreshBarrier();
    void DropBarrier();
    PBarrier* GetBarrier() { return m_barrier; }
    // The item manager's call on every item collected.
    virtual void ShowItemPopup(int32_t kind, int32_t value);
    void SpawnHighLight(SGpFrame* first, SGpFrame* last, int32_t frames, float r, float g, float b,
                        float a);
    virtual void PlayVoice(int32_t kind);
    // The player sound rule for one effect of the effect bank.
    void PlaySe(int32_t voice);
    static bool IsVoicePlaying();

    // --- Input and movement.
    void ReadInput();
    virtual void Move();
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

    SMatrix m_matrices[2];
    PlayerStatus m_status{};
    PlayerInput m_input{};
    SelectPose m_selectPose;
    SGpFrame* m_frame = nullptr;
    SGpFrame m_frameNode;
    SGpObj_Model* m_model = nullptr;
    SGpObj_Model m_modelNode;
    SGpFrame m_rootNode; // turned towards the camera; holds the transform node
    ModelMotion m_modelMotion;
    MotionPlayer m_motionPlayer;
    std::unique_ptr<HitCircle> m_hitCircle;
    uint8_t m_visible = 1;
    uint8_t m_invincible = 0;
    uint8_t m_velnoActive = 0;
    uint8_t m_bombActive = 0;
    int32_t m_attackMode = kShooting;
    float m_rotation[2] = {0.0f, 0.0f};
    uint8_t m_auxFlag = 0;
    VelnoBase* m_velno = nullptr;
    BombBase* m_bomb = nullptr;
    // The state timeline and the two squash curves of the death.
    KeyCurve m_curves[3];
    PBarrier* m_barrier = nullptr;
    ScorePopup* m_popup = nullptr;
    ConditionIcon* m_conditionIcon = nullptr;
    UltraEffect* m_ultraEffect = nullptr;
    int32_t m_condition = 0;
    // UP, DOWN, LEFT, RIGHT, SHOT, BOMB as recorded to or played from a replay.
    int32_t m_replayCounters[6] = {-1, -1, -1, -1, -1, -1};
};

// The player model's turns about x and y by character, at reset.
inline constexpr float kPlayerRotations[10][2] = {
    {-0.11f, 0.5f}, {-0.12f, 0.5f}, {-0.09f, 0.5f},  {-0.08f, 0.5f}, {-0.10f, 0.5f},
    {-0.10f, 0.5f}, {-0.09f, 0.5f}, {-0.115f, 0.5f}, {-0.12f, 0.5f}, {-0.07f, 0.5f},
};

// Target selection of the enemies and bosses: a side in play whose player is in states
// 3 to 6.
bool IsPlayerTargetable(int32_t side);
bool IsPlayerObjTargetable(const Player* player);
// One RandSigned draw picks the order of the sides; the first targetable one, or -1.
int32_t SelectTargetPlayer();
