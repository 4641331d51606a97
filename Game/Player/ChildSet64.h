#pragma once
// A fixed set of up to 64 child objects that an owner updates, draws and deletes as a
// group, in slot order. A child leaves its set only by being destroyed, so a child that
// ends itself never touches the slots.
#include <cstdint>

class ChildSet64;
class SGpObj_Prim;
struct SGpCell;

class ChildObject {
public:
    ChildObject() = default;
    ChildObject(const ChildObject&) = delete;
    ChildObject& operator=(const ChildObject&) = delete;
    virtual ~ChildObject();

    virtual void Update() {}
    virtual void Draw() {}

    ChildSet64* GetOwnerSet() const { return m_owner; }

private:
    friend class ChildSet64;
    ChildSet64* m_owner = nullptr;
};

class ChildSet64 {
public:
    static constexpr int32_t kSlots = 64;

    ChildSet64() = default;
    ChildSet64(const ChildSet64&) = delete;
    ChildSet64& operator=(const ChildSet64&) = delete;
    ~ChildSet64() { DeleteAll(); }

    // The lowest free slot adopts the child; a full set leaves it unadopted.
    void Add(ChildObject* child);
    void Remove(ChildObject* child);
    void UpdateAll();
    void DrawAll();
    void DeleteAll();

private:
    friend class ChildSet64Probe;
    ChildObject* m_slots[kSlots] = {};
    int32_t m_count = 0;
};

// Adopts a new child into the set; one the set refuses is deleted, so it cannot leak.
// Null when it was refused.
template <class T> T* AdoptChild(ChildSet64* set, T* child) {
    if (set) set->Add(child);
    if (child->GetOwnerSet()) return child;
    delete child;
    return nullptr;
}

// Quad 0 of a textured quad primitive as the cell centred on the primitive's origin (the
// cell's own offset is not used), in one colour.
void DrawCellQuad(SGpObj_Prim* prim, const SGpCell* cell, float r, float g, float b, float a);
// The cell's texture, then the primitive, at one priority: the bucket keeps that order.
void EntryCellPrim(SGpObj_Prim* prim, const SGpCell* cell, int32_t priority);
