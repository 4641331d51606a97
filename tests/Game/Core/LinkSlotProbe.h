#pragma once
// What tests read of a link slot: the name it traces.
#include "Game/Core/LinkSlot.h"

template <class Slot> class LinkSlotProbe {
public:
    explicit LinkSlotProbe(const Slot& slot) : m_slot(slot) {}
    const char* Name() const { return m_slot.m_name; }

private:
    const Slot& m_slot;
};
