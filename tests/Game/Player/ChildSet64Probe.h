#pragma once
// What tests read of a child set: its count and slots.
#include "Game/Player/ChildSet64.h"

class ChildSet64Probe {
public:
    explicit ChildSet64Probe(const ChildSet64& c) : m_c(c) {}
    int32_t GetCount() const { return m_c.m_count; }
    ChildObject* GetSlot(int32_t i) const {
        return i >= 0 && i < ChildSet64::kSlots ? m_c.m_slots[i] : nullptr;
    }

private:
    const ChildSet64& m_c;
};
