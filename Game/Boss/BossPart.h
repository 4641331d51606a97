#pragma once
// A hittable piece of a boss: a process with one collision node of up to 20 circles whose
// centres are read live from elsewhere (the translation rows of model nodes' world
// matrices), hit points, the score and items its break pays, the hit flash, and the
// damage-over-time mark. A hit is taken once per attacker node and play frame, a flash
// made at most once per play frame. It drives its children: MAIN and DRAW go on to them
// (the pieces hung under it, its flashes, the counter-fire of its break).
#include "Game/Stage/HitCircleEx.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class HitCircle;
class Player;

class BossPart : public SProc {
public:
    static constexpr int32_t kMaxCircles = 20;
    // States: dormant, attacking, breaking, broken, retired.
    static constexpr int32_t kDormant = 0, kActive = 1, kBreaking = 101, kBroken = 102,
                             kRetired = 103;
    // User events: a contact (the part's own node, its partner the attacker), hit switching
    // from the parent, and a mark (the marking attacker's node).
    static constexpr int32_t kEventHit = 7, kEventEnableHit = 12, kEventDisableHit = 13,
                             kEventMark = 14;
    // The mark: its frames, a tick of damage every interval, and the glow after each tick.
    static constexpr int32_t kMarkFrames = 1800, kMarkInterval = 60, kMarkDamage = 75,
                             kGlowFrames = 30;

    BossPart() = default;
    ~BossPart() override = default;

    // The mark's glow, then DRAW to the children.
    void HandleDraw(int32_t arg) override;
    // The mark, the class's step, then MAIN to the children.
    void HandleMain(int32_t arg) override;
    // Events 7, 12, 13 and 14; others are ignored.
    void HandleUser(int32_t event, SEventArg arg) override;

    virtual void ApplyPose() {}
    // The node takes part in the collision pass again; forward: event 12 to every child.
    virtual void EnableHit(bool forward);
    // The node leaves the pass; forward: event 13 to every child.
    virtual void DisableHit(bool forward);
    virtual void SetState(int32_t state) = 0;
    // Tints the part's nodes for two play frames; colour null for grey.
    virtual void Flash(const SVec4* colour) = 0;
    // attacker null for the mark.
    virtual void Damage(int32_t amount, HitCircle* attacker) = 0;
    virtual int32_t GetLastHitStamp() { return m_lastHitStamp; }
    virtual void SetLastHitStamp(int32_t stamp) { m_lastHitStamp = stamp; }
    virtual HitCircle* GetLastHitNode() { return m_lastHitNode; }
    virtual void SetLastHitNode(HitCircle* node) { m_lastHitNode = node; }

    // Appends a circle centred on position (three floats read live).
    void AddCircle(const float* position, float radius);
    void StopMark();

    int32_t GetState() const { return m_state; }

    // The player an attacker node credits: a shot's owner, the player a player-side
    // attack process belongs to; null for a node of any other group.
    static Player* AttackerPlayer(const HitCircle* attacker);
    // A special attack (group 2) of the seventh character flashes green.
    static bool IsGreenHit(const HitCircle* attacker);
    // The green of that flash and of the mark's glow.
    static const SVec4& GreenColour();

protected:
    // What the class does in MAIN between the mark and its children.
    virtual void Step() {}
    // The first circle: the node enters its group with this part as owner.
    void SetupCircle(int32_t group, const float* position, float radius);
    // Pays a break by damage: the marking side's unscaled score for a break by the mark,
    // else the attacker's player as the break rule says (items first, then the score).
    void Reward(const SVec4& position, HitCircle* attacker);
    static int32_t PlayFrame();
    static int32_t PlayMode();

    int32_t m_index = 0;
    int32_t m_state = kDormant;
    int32_t m_hp = 0;
    int32_t m_score = 0;
    int32_t m_items = 0;
    int32_t m_group = -1;
    int32_t m_circleCount = 0;
    HitCircleEx m_node;
    const float* m_circlePos[kMaxCircles] = {};
    float m_circleRadius[kMaxCircles] = {};
    // No play frame has this value, so the first hit flashes whatever the counter.
    static constexpr int32_t kNever = INT32_MIN;
    int32_t m_lastFlashStamp = kNever;
    uint8_t m_marked = 0;
    int32_t m_markSide = -1;
    int32_t m_markTick = 0;
    int32_t m_markFramesLeft = 0;
    int32_t m_lastHitStamp = 0;
    HitCircle* m_lastHitNode = nullptr;
    // Sound effect 92 before a grey hit flash (a part whose damage makes no sound).
    uint8_t m_soundOnFlash = 0;

private:
    // Tests read the state above through it.
    friend class BossPartProbe;

    void Hit(HitCircle* own);
    void StartMark(const HitCircle* attacker);
    void UpdateMark();
};
