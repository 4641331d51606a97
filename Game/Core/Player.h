#pragma once
// A player character as the Game, the stage and the bosses reach it. The core owns this
// class: the status, input, flags and body the layers read, and the operations whose
// bodies are the player subsystem's (PlayerBase in Game/Player, which every character
// derives from: input, movement, the state timelines, hits, attack control, barrier and
// highlight). Nothing here is defined above the core, so a program of the core alone links.
#include "Game/Toolkit/KeyCurve.h"
#include "Game/Toolkit/ModelMotion.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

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
    SelectPose* GetSelectPoseRecord() { return &m_selectPose; }
    void ClearInput();
    int32_t GetCondition() const { return m_condition; }
    // The collision pass's target for the gauge (24.8 fixed): a higher one at once, a
    // lower one at 32 a frame (6.4 in hi-tension), then the level.
    void UpdateMultiplier(int32_t target);

    // --- What the player subsystem brings (PlayerBase).
    virtual void ResetForPlay(int32_t arg) = 0;
    // SetState runs the new state's entry action, then stores it.
    virtual void SetState(int32_t state, int32_t arg) = 0;
    virtual void Hold() = 0;
    virtual void Release() = 0;
    virtual void Hit() = 0;
    // Stops the character's loop sounds and the shared ones the other side does not need.
    virtual void StopLoopSounds() = 0;
    virtual void Move() = 0;
    // The direction in turns from (x, y) to the player.
    virtual float GetAngleFrom(float x, float y) = 0;
    virtual HitCircle* GetHitCircle() = 0;
    virtual void SetSelectPose(int32_t pose) = 0;
    virtual void SetBarrier(int32_t frames) = 0;
    virtual void EndHiTension() = 0;
    // The item manager's call on every item collected.
    virtual void ShowItemPopup(int32_t kind, int32_t value) = 0;

    // --- Body and drawing.
    virtual SGpFrame* GetFrame() { return m_frame; }
    virtual SGpObj_Model* GetModel() { return m_model; }
    // The translation (x, y, z) of the transform node.
    virtual float* GetPosition() { return m_frameNode.GetMatrix()->GetTranslation(); }
    virtual ModelMotion* GetModelMotion() { return &m_modelMotion; }
    virtual MotionPlayer* GetMotionPlayer() { return &m_motionPlayer; }
    // The positions of the two options, A then B, that a character flies beside her; null
    // for a character without options.
    virtual const SVec4* GetOptionPositions() const { return nullptr; }

    // --- Flags and modes.
    // One flag under two names: the player code calls it invincible, the test modules no
    // damage. While it is set hits do nothing; the resets clear it. SetNoDamage only
    // forwards, so the flag has one body.
    virtual void SetInvincible(uint8_t on) { m_invincible = on; }
    void SetNoDamage(uint8_t on) { SetInvincible(on); }
    virtual uint8_t IsInvincible() const { return m_invincible; }
    virtual void SetVisible(uint8_t on) { m_visible = on; }
    virtual uint8_t IsVisible() const { return m_visible; }
    virtual void SetVelnoActive(uint8_t on) { m_velnoActive = on; }
    virtual uint8_t IsVelnoActive() const { return m_velnoActive; }
    virtual void SetBombActive(uint8_t on) { m_bombActive = on; }
    virtual uint8_t IsBombActive() const { return m_bombActive; }
    virtual int32_t GetAttackMode() const { return m_attackMode; }
    virtual void SetAuxFlag(uint8_t on) { m_auxFlag = on; }
    virtual uint8_t GetAuxFlag() const { return m_auxFlag; }
    virtual int32_t GetSelectPose() const { return m_selectPose.pose; }
    virtual void SetNextSelectPose(int32_t pose) { m_selectPose.nextPose = pose; }

    // --- Familiar, bomb and sub-processes.
    virtual VelnoBase* GetVelno() { return m_velno; }
    virtual BombBase* GetBomb() { return m_bomb; }
    virtual UltraEffect* GetUltraEffect() { return m_ultraEffect; }
    // Ends a running special attack (the time stop resumes time); the characters bring it.
    virtual void CancelSpecial() {}

protected:
    friend class PlayerProbe;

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
