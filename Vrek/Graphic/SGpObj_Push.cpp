/*
 * Saves and restores cached device state from within a draw list. Each push packet copies the
 * current value onto a global stack before applying its own, and the matching pop sets what it
 * takes off. Light and fog packets save just the parts that were set on them and push a record
 * mask last; their pops read that mask first to know which stacks to touch. Since the stacks are
 * shared by all packets of a kind, pushes and pops must pair up in draw order.
 */
#include "Vrek/Graphic/SGpObj_Push.h"

#include "Vrek/Kernel/SDebug.h"

template <class T> bool SGpStack<T>::Push(const T& value) {
    if (m_top == m_entries + kDepth) {
        VREK_TRACE("state stack overflow");
        return false;
    }
    *m_top++ = value;
    return true;
}

// The answer points at the slot just vacated, which the next Push overwrites, so callers use the
// value at once.
template <class T> T* SGpStack<T>::Pop() {
    if (m_top == m_entries) {
        VREK_TRACE("state stack underflow");
        return nullptr;
    }
    return --m_top;
}

// The stack's members are defined only in this file, so a new element type needs its own line
// here.
template class SGpStack<SVec4>;
template class SGpStack<BitSet32>;
template class SGpStack<uint8_t>;
template class SGpStack<SVec2>;

SColorStack GpAmbientStack;
SColorStack GpTexFactorStack;
SMaskStack GpLightEnableStack;
SColorStack GpLightDirStack;
SColorStack GpLightColorStack;
SMaskStack GpLightRecordStack;
SByteStack GpFogEnableStack;
SColorStack GpFogColorStack;
SPairStack GpFogRangeStack;
SMaskStack GpFogRecordStack;

void SGpAmbientPush::Draw() {
    // Saved before the set below, which would otherwise replace the value the getter answers with.
    GpAmbientStack.Push(*GpGetAmbient());
    GpSetAmbient(&m_color);
}

void SGpAmbientPop::Draw() {
    if (SVec4* c = GpAmbientStack.Pop()) GpSetAmbient(c);
}

void SGpTexFactorPush::Draw() {
    GpTexFactorStack.Push(*GpGetTextureFactor());
    GpSetTextureFactor(&m_color);
}

void SGpTexFactorPop::Draw() {
    if (SVec4* c = GpTexFactorStack.Pop()) GpSetTextureFactor(c);
}

// Saves only what this packet changes. With the mask, direction 0 and colour 2 set, the record is
// 1 + 2 + 64 = 67, and one entry goes onto each of the three value stacks.
void SGpStateSave::Draw() {
    BitSet32 record = 0;
    if (m_maskChanged) {
        record |= 1;
        GpLightEnableStack.Push(GpGetLightEnables());
        GpSetLightEnables(m_mask);
    }
    for (int32_t i = 0; i < 3; ++i) {
        if (m_directionSet & (1u << i)) {
            record |= 1u << (1 + 2 * i);
            GpLightDirStack.Push(*GpGetLightDirection(i));
            GpSetLightDirection(i, &m_directions[i]);
        }
        if (m_colorSet & (1u << i)) {
            record |= 1u << (2 + 2 * i);
            GpLightColorStack.Push(*GpGetLightColor(i));
            GpSetLightColor(i, &m_colors[i]);
        }
    }
    // Pushed even when it is 0, so that the matching restore finds its own record and not that of
    // an enclosing push.
    GpLightRecordStack.Push(record);
}

void SGpStateRestore::Draw() {
    const BitSet32* record = GpLightRecordStack.Pop();
    if (!record) return;
    const BitSet32 r = *record;
    // Runs backwards because all three lights share the direction and colour stacks: if directions
    // 0 and 2 were saved in that order, the entry for 2 is on top.
    for (int32_t i = 2; i >= 0; --i) {
        if (r & (1u << (2 + 2 * i)))
            if (SVec4* c = GpLightColorStack.Pop()) GpSetLightColor(i, c);
        if (r & (1u << (1 + 2 * i)))
            if (SVec4* d = GpLightDirStack.Pop()) GpSetLightDirection(i, d);
    }
    if (r & 1)
        if (BitSet32* m = GpLightEnableStack.Pop()) GpSetLightEnables(*m);
}

// Enable, colour and range each have their own stack, and the record tells the pop which were
// used: enable and range together give 1 + 4 = 5.
void SGpFogPush::Draw() {
    BitSet32 record = 0;
    if (m_enableSet) {
        record |= 1;
        GpFogEnableStack.Push(GpGetFogEnable());
        GpSetFogEnable(m_enable);
    }
    if (m_colorSet) {
        record |= 2;
        GpFogColorStack.Push(*GpGetFogColor());
        GpSetFogColor(&m_color);
    }
    if (m_rangeSet) {
        record |= 4;
        GpFogRangeStack.Push(*GpGetFogRange());
        GpSetFogRange(&m_range);
    }
    // An empty record is pushed as well, which keeps nested pairs aligned.
    GpFogRecordStack.Push(record);
}

void SGpFogPop::Draw() {
    const BitSet32* record = GpFogRecordStack.Pop();
    if (!record) return;
    const BitSet32 r = *record;
    if (r & 4)
        if (SVec2* range = GpFogRangeStack.Pop()) GpSetFogRange(range);
    if (r & 2)
        if (SVec4* c = GpFogColorStack.Pop()) GpSetFogColor(c);
    if (r & 1)
        if (uint8_t* e = GpFogEnableStack.Pop()) GpSetFogEnable(*e);
}
