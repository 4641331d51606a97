#pragma once
// ZALINE's familiar: a small model sent out when her held shot starts the familiar attack.
// It charges for half a second, then two beam halves grow, one from an emitter on her
// model and one from the familiar, until they meet and lock; the locked beam hurts every
// enemy it crosses while an impact glows where the halves meet. Releasing scatters the
// beam into sparks. Variant 0 stays where it was placed above her; variant 1 goes out in
// the pad's direction and follows her at that offset.
#include "Game/Core/PlayerAttacker.h"
#include "Game/Player/VelnoBase.h"
#include "Game/Player/VelnoZalineEffects.h"
#include "Game/Stage/HitCircle.h"
#include "Game/Stage/HitCircleEx.h"
#include "Game/Toolkit/ModelMotion.h"
#include "Game/Toolkit/SpriteBatchRenderer.h"
#include "Game/hga/HgaAnim.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class VelnoZaline : public VelnoBase, public PlayerAttacker {
public:
    enum SubState : int32_t {
        kWaiting = 0,
        kCharging = 1,
        kExtending = 2,
        kLocked = 3,          // variant 0
        kLockedFollowing = 4, // variant 1
        kReleased = 5,
    };
    static constexpr int32_t kPoints = 20;
    static constexpr int32_t kChargeFrames = 30;
    static constexpr int32_t kEmitterNode = 32;
    static constexpr int32_t kBodyGroup = 9, kBeamGroup = 12;
    static constexpr float kBodyRadius = 30.0f, kBeamRadius = 15.0f;
    static constexpr int32_t kZaline = 2;

    // One half of the beam: three sprites (body, tip, origin) and twenty hit points on its
    // axis, the first the main circle of its collision node and the rest its sub-circles.
    struct Beam {
        SpriteBatchRenderer batch;
        HgaSprite* body = nullptr; // each owned; null when the sprite pool was exhausted
        HgaSprite* tip = nullptr;
        HgaSprite* origin = nullptr;
        HgaAnim bodyAnim, tipAnim, originAnim;
        HitCircleEx hit;
        SVec4 points[kPoints];
        float local[kPoints] = {}; // along the half's axis; across it is always 0
    };

    explicit VelnoZaline(int32_t variant);
    ~VelnoZaline() override;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDraw(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t event, SEventArg arg) override;
    // 0 idle, 1 attack, 2 and 3 no more than their entries, 4 release; then the state.
    void Command(int32_t state, int32_t arg) override;
    Player* GetAttackingPlayer() const override { return m_owner; }

    virtual void MoveOwner();
    virtual void UpdateAttack();
    void InitBeam(int32_t half);
    void FreeBeam(int32_t half);
    // Lays a half out from origin along angle (turns) over length; a negative length is
    // taken as 0, so the hit points never leave the drawn beam.
    void UpdateBeam(int32_t half, const SVec4& origin, float length, float angle);
    void ScatterBeam(int32_t half);
    void OnIdle();
    virtual void OnAttack();
    void OnState2() {}
    void OnState3();
    void OnRelease();
    virtual int32_t GetBodyDamage() const;

    // The pad's direction as the variant-1 familiar reads it, in turns (0.75 straight up).
    static float DirectionAngle(int32_t direction, bool moving);

protected:
    friend class VelnoZalineProbe;
    // The emitter point as the variant sees it this frame.
    virtual SVec4 EmitterPoint();
    // Sub-states 1 to 4 of one frame with the emitter at P; grow is the extension a frame
    // and locked the sub-state the beam locks in. A following familiar keeps the burst on
    // itself while the beam extends and holds.
    void StepBeam(const SVec4& p, float grow, int32_t locked, bool follows);
    void DrawFamiliar(int32_t locked);
    void SetMeetingPoint(const SVec4& p);
    void ScaleStep();
    void SetHalves(uint8_t disabled);
    // Shared placement of both variants' OnAttack at the given place.
    void StartAt(float x, float y);
    void PlaySe(int32_t voice);
    int32_t Param(int32_t word) const;
    void BindModel();

    int32_t m_variant = 0;
    SGpFrame m_body;
    SGpObj_Model m_model;
    bool m_modelBound = false;
    ModelMotion m_motion;
    Beam m_beams[2];
    velnozaline::ChargeSparkList m_chargeSparks;
    velnozaline::BeamSparkList m_beamSparks;
    velnozaline::Burst m_burst;
    velnozaline::Impact m_impact;
    float m_length = 0.0f;
    float m_target = 0.0f;
    float m_half = 0.0f;
    int32_t m_charge = 0;
    SGpFrame m_anchor;
    uint8_t m_beamVisible = 0;
    int32_t m_subState = kWaiting;
    float* m_ownerPosition = nullptr;
    float* m_ownPosition = nullptr;
    SVec4 m_stored;
    SVec4 m_meeting;
    HitCircle m_bodyCircle;
    SVec4 m_bodyScale;
    // The two halves' angles of this frame.
    float m_angle0 = 0.0f, m_angle1 = 0.0f;
};

class VelnoZaline0 : public VelnoZaline {
public:
    VelnoZaline0() : VelnoZaline(0) {}
};

class VelnoZaline1 : public VelnoZaline {
public:
    VelnoZaline1() : VelnoZaline(1) {}

    void HandleDraw(int32_t arg) override;
    void MoveOwner() override;
    void UpdateAttack() override;
    void OnAttack() override;
    int32_t GetBodyDamage() const override;

protected:
    SVec4 EmitterPoint() override;

private:
    friend class VelnoZaline1Probe;
    float m_direction = 0.75f;
    SVec2 m_offset{0.0f, 0.0f};
};

VelnoBase* CreateVelnoZaline0();
VelnoBase* CreateVelnoZaline1();
