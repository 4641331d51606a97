#pragma once
// The stage-1 mid-boss: an animated flying machine that climbs from below the field on
// two jet plumes, spins and grows out of the fog, drops in from the top, hovers in a
// figure of eight and fires four patterns. Nine parts (the core and eight weapon and
// armour pieces) take its hits; at each broken phase it shakes and blasts, and after the
// third it shrinks and its finale blows it apart.
#include "Game/Boss/BossBase.h"
#include "Game/Core/SpriteOwner.h"
#include "Game/Effect/EffectMarker.h"
#include "Game/Toolkit/ModelMotion.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SList.h"

#include <cstdint>

class Boss11Finale;
class Boss11Part;
class SRsc_Model;

// One recent position of a plume's nozzle.
class PlumePoint : public SNode {
public:
    ~PlumePoint() override = default;
    SVec4 pos{0, 0, 0, 0};
    int32_t age = 0;
};

// A puff of exhaust: a sprite of priority 18's batch that flies out, then fades.
// The sprite goes back to its pool with the puff.
class ExhaustPuff : public SpriteOwner<SNode> {
public:
    int32_t frames = 0;
    int32_t phase = 0;
    SGpFrameSeq frameSeq;
    float damping = 0.0f;
    float scale0 = 0.0f, scale1 = 0.0f;
    SVec4 velocity{0, 0, 0, 0};
    SVec4 drift{0, 0, 0, 0};
};

class Boss11 : public BossBase {
public:
    class Core;
    class Launcher;
    class Turret;
    class Spreader;
    class Armor;

    static constexpr int32_t kParts = 9;
    static constexpr int32_t kNodes = 61;
    static constexpr int32_t kEntranceFrames = 360;
    static constexpr int32_t kIntroFrames = 180;
    static constexpr int32_t kBreakFrames = 180;
    static constexpr int32_t kDescentFrames = 450;
    static constexpr int32_t kPlumePoints = 64;
    static constexpr int32_t kPlumeVertices = 700;
    static constexpr int32_t kPlumeLife = 20;
    static constexpr int32_t kPlumeShrinkFrames = 120;
    static constexpr int32_t kPuffs = 512;
    static constexpr int32_t kTimeLimit = 7200;
    // Model frames the jet markers hang under.
    static constexpr int32_t kMarkerFrame = 69;
    // Node roles.
    static constexpr int32_t kNodeBarrel = 0, kNodeDropped = 10, kNodePlume = 11, kNodeRotor = 15,
                             kNodeBlastCentre = 17, kNodeMuzzle = 41, kNodePort = 56,
                             kNodeCentreMuzzle = 60;
    // The model frame of each node number.
    static const int32_t NodeTable[kNodes];
    // The rows of its motion table: waiting to be shown, the turn into the fight (once), the
    // fight.
    enum Motion : int32_t { kMotionWait = 0, kMotionTurn = 1, kMotionFight = 2 };
    static const MotionTableRow MotionTable[3];

    Boss11();
    ~Boss11() override;

    void OnInitBegin(int32_t id) override;
    void OnInitEnd(int32_t id) override;
    void OnDrawPost(int32_t arg) override;
    void OnMainPost(int32_t arg) override;
    void OnDisposePost(int32_t arg) override;
    void OnUserPost(int32_t, SEventArg) override {}
    void OnEnterEntrance(int32_t arg) override;
    void UpdateEntrance(int32_t arg) override;
    void OnEnterFight(int32_t arg) override;
    void UpdateFight(int32_t arg) override;
    void OnEnterBreak(int32_t arg) override;
    void UpdateBreak(int32_t arg) override;
    void OnEnterDestruction(int32_t arg) override;
    void UpdateDestruction(int32_t arg) override;
    void OnEnterExit(int32_t) override {}
    void OnTimeUp(int32_t) override { StartDefaultEscapeTimer(); }
    void OnEscape(int32_t arg) override;
    SVec4* GetPosition() override { return m_posRef; }
    SGpFrame* GetModelFrame() override { return &m_root; }
    void GoExit() override;
    void GoFinish() override;
    void EnableHit() override;
    void DisableHit() override;

    // --- Used by the parts, the finale, the patterns and the plumes.
    SGpFrame* GetNodeFrame(int32_t n);
    // Node n's world matrix as the last draw recorded it; identity for an unknown node.
    const SMatrix* GetNodeMatrix(int32_t n);
    // Fires TAMA tama of the mid-boss's enemy file from position, only in the fight.
    void FireTama(const float* position, int32_t tama, float angle);
    void SetTilt(float angle, int32_t frames) {
        m_tilt = angle;
        m_tiltFrames = frames;
    }
    Boss11Part* GetPart(int32_t slot) const;

    // --- Movement and patterns.
    void SetPattern(int32_t p);
    void Move();
    void PatternSweep();
    void PatternQuad();
    void PatternCross();
    void PatternSpin();
    void ActivateParts();
    // Direction from one field point to another in turns, 0 down the screen.
    static float AimAngle(const SVec4* from, const SVec4* to);
    // The signed shortest turn from one angle to another, -0.5..0.5.
    static float TurnDelta(float from, float to);

    // --- Plumes and puffs.
    void ResetPlumes();
    void DrawPlumes();
    void BuildPlumeCores();
    void BuildPlumeRibbons();
    ExhaustPuff* SpawnPuff(const SVec4* position, const SVec4* velocity, const SVec4* drift,
                           float scale0, float scale1, float damping);
    void UpdatePuffs();

private:
    // Tests read the state below through it.
    friend class Boss11Probe;

    // The drawable entered just before the plume primitive: it builds the plumes then.
    class PlumeHook : public SGpObj {
    public:
        explicit PlumeHook(Boss11* owner) : m_owner(owner) {}
        void Draw() override { m_owner->DrawPlumes(); }

    private:
        Boss11* m_owner;
    };

    // Binds a model and hangs the instance's tree under root with its texture.
    void TakeModel(SRsc_Model* model, bool first);
    void SpawnEntrancePuffs();
    void BreakExplosion();
    void Blast();
    void StopFight();
    void AimBarrel(bool back);
    bool SweepStep();
    SVec4 NodePosition(int32_t n);
    // The live translation of node n's world matrix, for emitters that follow it.
    const float* NodeMatrixTranslation(int32_t n) { return GetNodeMatrix(n)->GetTranslation(); }
    SVec4 ProjectedNode(int32_t n);
    void EmptyPlume(int32_t w);
    bool PlumeTiedPartBroken(int32_t w) const;
    void PlumeQuad(const SVec4& a, const SVec4& ca, const SVec4& b, const SVec4& cb, float dx);
    int32_t PlayMode() const;

    PlumeHook m_plumeHook{this};
    ObjPool<PlumePoint> m_plumePool;
    SList m_plumeLists[2];
    SGpObj_PrimD m_plumePrim;
    int32_t m_plumeTimer = -1;
    float m_plumeWidth = 80.0f;
    ObjPool<ExhaustPuff> m_puffPool;
    SList m_puffList;
    SGpObj_Model m_model;
    SGpFrame m_root;
    SGpFrame* m_rootRef = nullptr;
    ModelMotion m_motion;
    SVec4 m_pos{0, 0, 0, 0};
    SVec4* m_posRef = &m_pos;
    SVec4 m_savedPos{0, 0, 0, 0};
    int32_t m_tiltFrames = 0;
    float m_tilt = 0.0f;
    float m_yaw = 0.0f;
    float m_scale = 1.0f;
    int32_t m_movePhase = 0;
    int32_t m_moveFrames = 0;
    int32_t m_breakCount = 0;
    int32_t m_pattern = 0;
    int32_t m_stateFrames = 0;
    int32_t m_step = 0;
    int32_t m_stepFrames = 0;
    int32_t m_blastIndex = 0;
    Boss11Part* m_parts[kParts] = {};
    uint8_t m_shown = 0;
    uint8_t m_patternActive = 0;
    int32_t m_targetPlayer = -1;
    SVec4 m_targetPos{0, 320, 0, 0};
    float m_targetAngle = 0.0f;
    float m_sweepLeft = 0.0f;
    float m_sweepDir = 1.0f;
    float m_barrelAngle = 0.0f;
    float m_rotorAngle = 0.0f;
    int32_t m_fireFrames = 0;
    uint8_t m_partsGone = 0;
    int32_t m_volleyFrames = 0;
    SGpFrame m_markerNodes[2];
    EffectMarker m_markers[2];
    SGpObj_Fog m_fog;
    SGpObj_Light m_light;
    uint8_t m_intro = 0;
    float m_lastWhooshYaw = 0.0f;
    // Node 10's frame left the body at the second break.
    uint8_t m_droppedPiece = 0;
};
