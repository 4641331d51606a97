#pragma once
// The mid-boss's parts as the mid-boss drives them: a state (0 dormant, 1 attacking,
// 101 and above broken), a pose applied every frame, hit switching and the part mark.
// These are the operations the body calls; the parts' own circles, attacks, rewards and
// breaks build on them. For now they are inert: they take their states and stay silent,
// so the fight and the stage run through them.
#include "Game/Boss/Boss11.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Boss11Part : public SProc {
public:
    static constexpr int32_t kDormant = 0, kActive = 1, kBroken = 101, kRetired = 102, kGone = 103;

    explicit Boss11Part(Boss11* owner) : m_owner(owner) {}
    ~Boss11Part() override = default;

    void HandleInit(int32_t arg) override;

    virtual void SetState(int32_t state) { m_state = state; }
    int32_t GetState() const { return m_state; }
    virtual void ApplyPose() {}
    // forward: the core passes the switch on to every part.
    virtual void EnableHit(bool forward);
    virtual void DisableHit(bool forward);
    bool IsHitEnabled() const { return m_hitEnabled != 0; }
    virtual void StopMark() {}
    Boss11* GetOwner() const { return m_owner; }

protected:
    Boss11* m_owner;
    int32_t m_state = kDormant;
    uint8_t m_hitEnabled = 0;
};

class Boss11::Core : public Boss11Part {
public:
    using Boss11Part::Boss11Part;
    // INIT -1: the core adds the other eight parts under itself.
    void HandleInit(int32_t arg) override;
    void EnableHit(bool forward) override;
    void DisableHit(bool forward) override;
};

class Boss11::Launcher : public Boss11Part {
public:
    using Boss11Part::Boss11Part;
};

class Boss11::Turret : public Boss11Part {
public:
    using Boss11Part::Boss11Part;
};

class Boss11::Spreader : public Boss11Part {
public:
    using Boss11Part::Boss11Part;
};

class Boss11::Armor : public Boss11Part {
public:
    using Boss11Part::Boss11Part;
};
