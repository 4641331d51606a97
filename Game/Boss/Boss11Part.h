#pragma once
// The mid-boss's nine parts. Their circles and flash nodes are the mid-boss's model nodes;
// the core's hits lower the mid-boss's phases, the other eight keep hit points of their
// own. Each side wakes its turret, spreader and launcher in turn; they aim and fire on
// their own cadences (their timers advance twice a frame while they attack) and, broken,
// pay their reward, shake the body, hide their nodes, burn and widen the core's target.
// The armors never attack; the second one has no circle at all.
#include "Game/Boss/Boss11.h"
#include "Game/Boss/BossPart.h"

#include <cstdint>

class Boss11Part : public BossPart {
public:
    explicit Boss11Part(Boss11* owner) : m_owner(owner) {}
    ~Boss11Part() override = default;

    // Nothing, not even the forwarding, once the part is breaking or broken.
    void EnableHit(bool forward) override;
    // 1 wakes the part, 101 breaks it once (a later 101 is ignored), any other state is
    // stored.
    void SetState(int32_t state) override;
    // The weapon parts' and the armor's: the hit points go and, below 1, the part breaks
    // with its reward and, in play modes 3 to 5, a counter-fire burst from the core.
    void Damage(int32_t amount, HitCircle* attacker) override;
    // The first instance of a class has the lower (even) index.
    bool IsFirst() const { return (m_index & 1) == 0; }

protected:
    // Break explosions: the look of a launcher (0) and of a turret (1).
    struct Blast {
        float fireball;
        float spread; // streak offsets up to this in x and y
        float range;  // streak speed range
    };

    // Two child layers (pieces and counter-fire, flashes), the index, and the hit points,
    // score and items of the stage-1 part lists at it.
    void InitPart(int32_t index, bool withLists);
    // A weapon's INIT: the part, its one circle in group 16 + index, out of the fight, dormant.
    void InitWeapon(int32_t index, int32_t circleNode, float radius);
    virtual void Activate() { m_state = kActive; }
    // The break sequence, run by SetState(101); it ends in state 102.
    virtual void Break() {}
    // What the launchers' and turrets' breaks share: the core takes a circle where the
    // part's was, the part leaves the fight, the body tilts, the loop sounds, the gun
    // nodes beside the pod go, and the blast goes off at node at; its place is returned.
    SVec4 GunBreak(float tilt, int32_t at, const Blast& blast);
    // Node n's live world translation, its copy, and that projected onto the field.
    const float* NodePoint(int32_t n) const;
    SVec4 NodeWorld(int32_t n) const;
    SVec4 ScreenPos(int32_t n) const;
    // Scales the node's local matrix to nothing, so nothing under it draws.
    void HideNode(int32_t n);
    // One flash a node, in the order given.
    void FlashNodes(const SVec4* colour, const int32_t* nodes, int32_t count);
    // The node whose screen position a break by damage pays at (-1: the part's own).
    virtual int32_t RewardNode() const = 0;
    // A tilt of the body, only in the fight and while time runs.
    void Tilt(float angle);
    // Sound effect 96; with loop, the part loop 98 restarted (silent while time stops).
    void BreakSounds(bool loop);
    // The break's flash, smoke, fireball and 37 streaks at p.
    void Burst(const SVec4& p, const Blast& blast);
    // A white ring of the breaks on a transform.
    void Ring(const SMatrix* at, float radius, int32_t frames);
    // Adds a circle to the core, which the break widens.
    void AddCoreCircle(const float* position, float radius);

    Boss11* m_owner;
    // Sound effect 92 with every damage (the armor's is played by the hit).
    uint8_t m_damageSound = 1;
};

class Boss11::Core : public Boss11Part {
public:
    using Boss11Part::Boss11Part;
    // INIT -1: the core's circles, then the other eight parts as its children.
    void HandleInit(int32_t arg) override;
    // Without the broken-part guard: the core comes back after every phase break.
    void EnableHit(bool forward) override;
    void SetState(int32_t state) override { m_state = state; }
    void Flash(const SVec4* colour) override;
    // The mid-boss's own damage, which plays its own sounds.
    void Damage(int32_t amount, HitCircle* attacker) override;

protected:
    void Step() override;
    int32_t RewardNode() const override { return -1; }
};

class Boss11::Launcher : public Boss11Part {
public:
    static constexpr int32_t kFireAt = 90;
    using Boss11Part::Boss11Part;
    void HandleInit(int32_t arg) override;
    void Flash(const SVec4* colour) override;

protected:
    void Step() override;
    int32_t RewardNode() const override;
    void Activate() override;
    void Break() override;

private:
    int32_t m_fireTimer = 0;
    int32_t m_muzzle = 0;
};

class Boss11::Turret : public Boss11Part {
public:
    static constexpr int32_t kFireAt = 150;
    static constexpr float kTurnStep = 0.008f;
    using Boss11Part::Boss11Part;
    void HandleInit(int32_t arg) override;
    // Turns the gun by the aim on top of the model's pose.
    void ApplyPose() override;
    void Flash(const SVec4* colour) override;

protected:
    void Step() override;
    int32_t RewardNode() const override;
    // Not once breaking or broken; the aim starts over with a new target.
    void Activate() override;
    void Break() override;

private:
    // Tests read the aim through it.
    friend class Boss11TurretProbe;

    void Aim();
    void PickTarget();
    int32_t m_aimPhase = 0;
    int32_t m_fireTimer = 0;
    float m_aimAngle = 0.0f;
    int32_t m_target = -1;
    SVec4 m_targetPos{0.0f, 320.0f, 0.0f, 0.0f};
};

class Boss11::Spreader : public Boss11Part {
public:
    static constexpr int32_t kFireAfter = 119;
    using Boss11Part::Boss11Part;
    void HandleInit(int32_t arg) override;
    void Flash(const SVec4* colour) override;

protected:
    void Step() override;
    int32_t RewardNode() const override;
    void Activate() override;
    void Break() override;

private:
    // Tests read the aim through it.
    friend class Boss11SpreaderProbe;

    int32_t m_fireTimer = 0;
    int32_t m_target = -1;
    // As the turret's: the bottom centre of the field until a player is seen.
    SVec4 m_targetPos{0.0f, 320.0f, 0.0f, 0.0f};
};

class Boss11::Armor : public Boss11Part {
public:
    using Boss11Part::Boss11Part;
    void HandleInit(int32_t arg) override;
    // Only the first armor breaks; the second stores whatever it is given.
    void SetState(int32_t state) override;
    void Flash(const SVec4* colour) override;

protected:
    void Step() override;
    int32_t RewardNode() const override { return 31; }
    void Break() override;
};
