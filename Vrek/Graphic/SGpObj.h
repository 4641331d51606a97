#pragma once
// The base of everything that stands in a draw list: the six ways of entering a drawable
// for the current frame, and Draw, which the list calls when it is executed.
#include "Vrek/Headers/SGpPacket.h"

#include <cstdint>

// The graphic manager's lists as the entry forms that name no list (or a null list) see
// them. The manager installs its own when it starts and removes it when it ends; while
// none is installed those forms enter nothing.
struct SGpDrawTarget {
    SGpPacketList* mainList;
    SGpPacketList* targetList;
    int32_t defaultPriority;
};
void GpSetDrawTarget(SGpDrawTarget* target);
SGpDrawTarget* GpGetDrawTarget();

class SGpObj {
public:
    SGpObj() {}
    // Appended at the end of bucket prio of list (null: the main list).
    virtual void EntryList(SGpPacketList* list, int32_t prio);
    // Appended to the target list at prio.
    virtual void EntryPrio(int32_t prio);
    // Appended to the target list at the default priority.
    virtual void Entry();
    // The same three, entered at the front of the bucket instead.
    virtual void EntryFrontList(SGpPacketList* list, int32_t prio);
    virtual void EntryFrontPrio(int32_t prio);
    virtual void EntryFront();
    virtual void Draw() {}

protected:
    // Drawables are destroyed through their own class, never through this base.
    ~SGpObj() = default;
};
