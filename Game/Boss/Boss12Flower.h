#pragma once
// A flower the stage boss releases: one spinning sprite with its own collision circle and
// hit points, firing through emitters that are its own children, and paying the player who
// destroys it like a boss part. Mode 0 falls from where the boss dashed, mode 1 sways in the
// garden round the boss, modes 2 and 3 circle the boss outside and inside, mode 4 is thrown
// at a player.
#include "Game/Boss/Boss12.h"
#include "Game/Stage/HitCircle.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpObj_Push.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Boss12::Flower : public SProc {
public:
    enum Mode : int32_t { kFalling = 0, kGarden = 1, kOuterRing = 2, kInnerRing = 3, kThrown = 4 };
    static constexpr float kCellSize = 72.0f;
    static constexpr int32_t kScore = 50000;

    // Modes 0 and 4 start at a copy of the position; modes 1 to 3 follow it as their anchor.
    Flower(int32_t mode, const SVec4* anchor, int32_t hp, float param, int32_t shotDelay,
           int32_t slot);
    ~Flower() override;

    void HandleDraw(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleUser(int32_t event, SEventArg arg) override;
    virtual int32_t GetLastHitStamp() { return m_lastHitStamp; }
    virtual void SetLastHitStamp(int32_t stamp) { m_lastHitStamp = stamp; }
    virtual HitCircle* GetLastHitNode() { return m_lastHitNode; }
    virtual void SetLastHitNode(HitCircle* node) { m_lastHitNode = node; }

    // Where it is drawn and hit.
    const SVec4& Where() const { return m_anchor ? m_worldPos : m_pos; }

private:
    // Tests read the state below through it.
    friend class Boss12FlowerProbe;

    void UpdateFalling();
    void UpdateGarden();
    void UpdateRing();
    void UpdateThrown();
    void LeaveScreen();
    void Fire(const float* point, int32_t tama, int32_t offset, bool variant = false);
    void Reward(HitCircle* attacker);
    void FireCounter(const SVec4& point);
    Boss12* Owner() const;

    SVec4 m_pos{0.0f, 0.0f, 0.0f, 1.0f};
    SVec4 m_startPos{0.0f, 0.0f, 0.0f, 1.0f};
    SVec4 m_worldPos{0.0f, 0.0f, 0.0f, 1.0f};
    const SVec4* m_anchor = nullptr;
    int32_t m_frame = 0;
    int32_t m_hp = 0;
    float m_spin = 0.0f;
    float m_param = 0.0f;
    float m_absParam = 0.0f;
    int32_t m_wait = 0;
    float m_spinSpeed = 0.0f;
    float m_ampX = 0.0f, m_ampY = 0.0f;
    int32_t m_shotCounter = 0;
    int32_t m_shotDelay = 0;
    uint8_t m_flash = 0;
    int32_t m_lastFlashFrame = -1;
    int32_t m_slot = 0;
    float m_angle = 0.0f;
    SGpObj_PrimDTQuad m_quad;
    SGpTexFactorPush m_tintPush;
    SGpTexFactorPop m_tintPop;
    HitCircle m_hit;
    int32_t m_mode = 0;
    int32_t m_lastHitStamp = 0;
    HitCircle* m_lastHitNode = nullptr;
    int32_t m_subStep = 0;
    float m_dirX = 0.0f, m_dirY = 0.0f;
    float m_heading = 0.0f;
};
