#pragma once
// A small enemy: a process taken from the global small-enemy pool; the kernel's disposal
// deletes it, which gives its slot back. The wave generator sets its spawn before it is
// added to the Game's layer 2. Each frame it flies by its movement command, turns its
// model by its aim mode, fires its fire list through emitters it keeps as children and
// leaves once it has crossed the field; contacts arrive as event 7, death as event 8 and
// removal on command as event 9.
#include "Game/Stage/HitCircleEx.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpMotionTime.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Push.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <memory>

class FireRecord;
class ZakoDef;
class ZakoGlow;
struct ZakoType;

// A position in 24.8 fixed point (pixel x 256) in play-field coordinates, y downwards,
// with its float copy in pixels.
struct ZakoPos {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    SVec4 f{0, 0, 0, 0};
};

// The movement state: 24.8 position and speed, heading in 16.16 turns on screen (0 = +x,
// 16384 = down the screen).
struct ZakoMove {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t speed = 0;
    int32_t heading = 0;
};

class Zako : public SProc {
public:
    static constexpr int32_t kEventDeath = 8;
    static constexpr int32_t kEventDismiss = 9;
    static constexpr int32_t kBodyGroup = 3;
    static constexpr int32_t kRingPoints = 33;
    // Field edges the entry test uses, and the margin beyond them for leaving.
    static constexpr int32_t kFieldHalfWidth = 240, kFieldHalfHeight = 320, kExitMargin = 4;

    Zako();
    ~Zako() override = default;

    // The definition and the spawn position, before INIT.
    void SetSpawn(const ZakoDef* def, int32_t x, int32_t y, int32_t z);
    const ZakoDef* GetDef() const { return m_def; }
    const ZakoPos& GetSpawn() const { return m_spawn; }

    virtual int32_t GetHp() const { return m_hp; }
    virtual int32_t GetHitFrame() const { return m_hitFrame; }
    virtual HitCircle* GetLastHitter() const { return m_lastHitter; }
    virtual void SetHp(int32_t hp) { m_hp = hp; }
    virtual void SetHitFrame(int32_t frame) { m_hitFrame = frame; }
    virtual void SetLastHitter(HitCircle* node) { m_lastHitter = node; }

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleUser(int32_t event, SEventArg arg) override;

    // The current position in pixels, refreshed by the call.
    const SVec4* GetPosF();
    void SetBodyActive(bool active) { m_body.SetDisabled(active ? 0 : 1); }
    static int32_t DropCount(int32_t sizeClass);
    // The pattern counter of the small enemies' explosions, one word for all; each start of
    // stage play sets it back to 0.
    static void ResetExplosionPattern();

    // --- Helpers of the enemy code that no enemy calls. Rotation matrices about an axis
    // (used as given, not normalised) by an angle in turns or in 16.16 turns; out.
    static SMatrix* AxisRotation(SMatrix* out, const SVec4* axis, float turns);
    static SMatrix* AxisRotationFixed(SMatrix* out, const SVec4* axis, int32_t angle);
    // A 24.8 coordinate in whole pixels (rounded down), as the enemies draw and test it.
    static float ToPixels(int32_t v);
    static int32_t Identity(int32_t v) { return v; }
    static void DoNothing() {}

    // --- Burn: damage over time, which nothing in play starts. It acts only while side 0
    // plays factory index 12 or side 1 factory index 13: every interval frames, for the
    // given frames, the enemy loses the damage, and each such tick tints it green, the
    // tint fading out over 30 frames.
    static constexpr int32_t kBurnFrames = 1800, kBurnInterval = 60, kBurnDamage = 50;
    static constexpr int32_t kBurnTintFrames = 30;
    void SetBurn(int32_t frames, int32_t interval, int32_t damage);
    // The standard burn; walls of type 13 and the light stone do not burn.
    void StartBurn();
    // The tint of this frame's draw; false when there is none.
    bool BurnTint(SVec4* out) const;

    // --- Movement (one set-up and one update per opcode).
    void InitMove(int32_t x, int32_t y, int32_t angle, int32_t speed);
    void MoveStep();
    void SetFacingAndBank(int32_t heading);
    // Heading towards a targetable player, else towards (0, 120).
    int32_t AimAngle(int32_t x, int32_t y, int32_t player) const;
    static int32_t AddAngle(int32_t heading, int32_t delta);
    static bool PlayerTargetable(int32_t player);
    // Entry k of the 512-step sine table, 256 at a quarter turn.
    static int32_t Sine(int32_t k);
    int32_t MoveParam(int32_t i) const;
    bool CrossTurn(int32_t down);

    // --- Aim.
    void TurnToward(int32_t target);
    void RevengeA();
    void RevengeB();
    void RevengeC();
    void RevengeD();

    void SetAim(int32_t aim) { m_aim = aim; }
    // The light stone's ring: frames left of a hit's ring (negative when idle).
    int32_t GetRingCountdown() const { return m_countdown; }

private:
    // Tests read the state below through it.
    friend class ZakoProbe;

    using MoveFn = void (Zako::*)();
    static const MoveFn kMoveSetup[];
    static const MoveFn kMoveUpdate[];
    static const MoveFn kAimSetup[];
    static const MoveFn kAimUpdate[];
    int32_t Opcode() const;

    void SetupLinear();
    void SetupAimed();
    void SetupStopReturn();
    void SetupCruiseAccel();
    void SetupHoming();
    void SetupCurve();
    void SetupCross();
    void SetupWeave();
    void SetupStopTurn();
    void SetupSurface();
    void SetupRise();
    void UpdateStep();
    void UpdateStopReturn();
    void UpdateCruiseAccel();
    void UpdateHoming();
    void UpdateCurve();
    void UpdateCross();
    void UpdateWeave();
    void UpdateStopTurn();
    void UpdateSurface();
    void UpdateRise();

    void AimFromHeading();
    void AimFixed();
    void AimNone() {}
    void AimFollowHeading();
    void AimAtTargetLater();
    void AimHeadingThenTarget();

    void ChooseTarget();
    void SetUpBody();
    void SetUpHp();
    void UpdateAlive();
    void UpdateFireList();
    void Fire(FireRecord* record);
    void TrackScreen();
    void UpdateBurn();
    static bool BurnActs();
    void Revenge(int32_t file, const int32_t (*emitters)[2], int32_t count);

    void Contact(HitCircle* body);
    void Die(HitCircle* body);
    void Credit(HitCircle* body);
    void Explode(bool vibrate);
    void ExplodeQuick();
    const SVec4* FramePos(int32_t frame);

    void BuildRing();
    void UpdateRing();
    void DrawRing();
    void SpawnWaterRings();

    const ZakoType* m_type = nullptr;
    int32_t m_typeIndex = 0;

    int32_t m_hp = 0;
    int32_t m_hitFrame = -1;
    HitCircle* m_lastHitter = nullptr;
    ZakoPos m_spawn;
    ZakoPos m_pos;
    int32_t m_target = 0;
    int32_t m_moveWork[2] = {0, 0};
    const ZakoDef* m_def = nullptr;
    int32_t m_fireClock = 0;
    int32_t m_level = 100;
    ZakoMove m_move;
    FireRecord* m_fireCursor = nullptr;
    HitCircleEx m_body;
    SGpFrame m_anchors[10];
    int32_t m_fireState = 0;
    int32_t m_fireWait = 0;
    int32_t m_aim = 0;
    int32_t m_prevHeading = 0;
    float m_bank = 0.0f;
    float m_flip = 0.0f;
    SGpObj_Model m_model;
    SGpMotionTime m_clock;
    SGpFrame m_root;
    SGpTexFactorPush m_flashPush;
    SGpTexFactorPop m_flashPop;
    SGpAmbientPush m_ambientPush;
    SGpAmbientPop m_ambientPop;
    SGpObj_Light m_light;
    SGpObj_Light m_restoreLight;
    SGpObj_Blend m_wallBlend;
    SGpObj_Blend m_restoreBlend;
    uint8_t m_hitFlash = 0;
    uint8_t m_entered = 0;
    std::unique_ptr<SVec2[]> m_ringTable;
    float m_ringRadius = 0.0f;
    float m_ringOpacity = 0.0f;
    int32_t m_countdown = -1;
    uint8_t m_ignoreHits = 0;
    SGpObj_PrimDQuadV m_ringPrim;
    ZakoGlow* m_glow = nullptr;
    SVec4 m_framePos{0, 0, 0, 0};
    int32_t m_burnFrames = 0;   // frames of burning left
    int32_t m_burnInterval = 0; // frames between ticks
    int32_t m_burnDamage = 0;   // hit points a tick takes
    int32_t m_burnClock = 0;    // frames since the last tick
    int32_t m_burnTint = 0;     // frames of the tint left
};
