/*
 * Enters drawables into draw lists through one installed target record, which is not owned here. A
 * form given a list falls back to the main list, the others use the target list, and without a
 * list nothing is entered.
 */
#include "Vrek/Graphic/SGpObj.h"

namespace {
SGpDrawTarget* g_target = nullptr;

SGpPacketList* MainOr(SGpPacketList* list) {
    if (list) return list;
    return g_target ? g_target->mainList : nullptr;
}

SGpPacketList* Target() {
    return g_target ? g_target->targetList : nullptr;
}
} // namespace

void GpSetDrawTarget(SGpDrawTarget* target) {
    g_target = target;
}
SGpDrawTarget* GpGetDrawTarget() {
    return g_target;
}

void SGpObj::EntryList(SGpPacketList* list, int32_t prio) {
    if (SGpPacketList* l = MainOr(list)) l->Append(prio, this);
}

void SGpObj::EntryPrio(int32_t prio) {
    if (SGpPacketList* l = Target()) l->Append(prio, this);
}

void SGpObj::Entry() {
    // Target() returns a list only when g_target is set, so reading the priority through it needs
    // no check.
    if (SGpPacketList* l = Target()) l->Append(g_target->defaultPriority, this);
}

void SGpObj::EntryFrontList(SGpPacketList* list, int32_t prio) {
    if (SGpPacketList* l = MainOr(list)) l->Prepend(prio, this);
}

void SGpObj::EntryFrontPrio(int32_t prio) {
    if (SGpPacketList* l = Target()) l->Prepend(prio, this);
}

void SGpObj::EntryFront() {
    if (SGpPacketList* l = Target()) l->Prepend(g_target->defaultPriority, this);
}
