#pragma once
// The collision node of every hittable object: a circle around a centre read live from
// its owner, linked into one of the collision manager's group lists. Destroying a node
// unlinks it from its group (the list-node base does that).
#include "Vrek/Kernel/SNode.h"

#include <cstdint>

class SProc;

class HitCircle : public SNode {
public:
    // The user-word-0 flags the collision pass and the target search read.
    static constexpr uint32_t kNotATarget = 1;  // never chosen by homing
    static constexpr uint32_t kCancellable = 2; // cancelled by the time-stop shot
    static constexpr int32_t kEventContact = 7;

    HitCircle() = default;
    ~HitCircle() override = default;

    // Stores the six values, clears the contact state and appends the node to its group's
    // list. A node still linked leaves its old list first; a group outside 0..22 (or
    // before the group lists exist) leaves the node in no list, so the pass never meets it.
    virtual void Setup(int32_t group, const float* position, float radius, SProc* owner,
                       uint32_t tag, uint16_t hitInterval);

    void SetDisabled(uint8_t disabled) { m_disabled = disabled; }
    uint8_t IsDisabled() const { return m_disabled; }
    void SetRadius(float radius) {
        m_radius = radius;
        m_radiusSquared = radius * radius;
    }
    float GetRadius() const { return m_radius; }
    int32_t GetRadiusInt() const { return static_cast<int32_t>(m_radius); }
    const float* GetPosition() const { return m_position; }
    SProc* GetOwner() const { return m_owner; }
    int32_t GetGroup() const { return m_group; }
    // The damage an attacking node deals.
    void SetTag(uint32_t tag) { m_tag = tag; }
    uint32_t GetTag() const { return m_tag; }

    // Keeps the partner's group and owner beside the reference: a late reader (a shot
    // whose cancelled partners died inside the pass) reads these copies, never the dead
    // partner.
    void SetPartner(HitCircle* partner);
    HitCircle* GetPartner() const { return m_partner; }
    int32_t GetPartnerGroup() const { return m_partnerGroup; }
    SProc* GetPartnerOwner() const { return m_partnerOwner; }

    void SetContactCount(uint16_t n) { m_contactCount = n; }
    uint16_t GetContactCount() const { return m_contactCount; }
    void SetHitInterval(uint16_t n) { m_hitInterval = n; }
    uint16_t GetHitInterval() const { return m_hitInterval; }
    void SetHitFrame(int32_t frame) { m_hitFrame = frame; }
    int32_t GetHitFrame() const { return m_hitFrame; }
    // Indexes outside 0..3 are ignored; their read answers 0.
    void SetUserWord(int32_t i, uint32_t value) {
        if (i >= 0 && i < 4) m_userWords[i] = value;
    }
    uint32_t GetUserWord(int32_t i) const { return i >= 0 && i < 4 ? m_userWords[i] : 0; }
    // The record an enemy shot's node stands for; pointer-wide, so it has no user word.
    void SetRecord(void* record) { m_record = record; }
    void* GetRecord() const { return m_record; }

    // Event 7 to the owner with this node, when there is an owner and it is running.
    void NotifyOwner();
    bool OwnerRunning() const;

    // True for the nodes that carry sub-circles (HitCircleEx).
    bool HasSubCircles() const { return m_hasSubCircles != 0; }

protected:
    uint8_t m_hasSubCircles = 0;

private:
    // Tests read the state below through it.
    friend class HitCircleProbe;

    int32_t m_group = -1;
    const float* m_position = nullptr;
    SProc* m_owner = nullptr;
    float m_radius = 0.0f;
    float m_radiusSquared = 0.0f;
    uint8_t m_disabled = 0;
    uint32_t m_tag = 0;
    uint16_t m_hitInterval = 1;
    uint16_t m_contactCount = 0;
    int32_t m_hitFrame = -1;
    uint32_t m_userWords[4] = {0, 0, 0, 0};
    HitCircle* m_partner = nullptr;
    int32_t m_partnerGroup = -1;
    SProc* m_partnerOwner = nullptr;
    void* m_record = nullptr;
};
