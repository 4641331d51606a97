#pragma once
// Push and pop packets: a push saves part of the cached device state on a stack and applies
// its own values; the matching pop, entered later in the same list, restores what was
// saved. Pairs of one kind nest; every push is matched by exactly one pop.
#include "Vrek/Graphic/SGpObj_State.h"

// A fixed stack of 32 entries. A push beyond 32 or a pop of an empty stack is refused with
// a trace (push false, pop null) instead of running outside the array.
template <class T> class SGpStack {
public:
    static constexpr int32_t kDepth = 32;
    bool Push(const T& value);
    T* Pop();

private:
    template <class> friend class SGpStackProbe;

    alignas(32) T m_entries[kDepth];
    T* m_top = m_entries;
};

using SColorStack = SGpStack<SVec4>;
using SMaskStack = SGpStack<BitSet32>;
using SByteStack = SGpStack<uint8_t>;
using SPairStack = SGpStack<SVec2>;

extern SColorStack GpAmbientStack;
extern SColorStack GpTexFactorStack;
extern SMaskStack GpLightEnableStack;
extern SColorStack GpLightDirStack;
extern SColorStack GpLightColorStack;
extern SMaskStack GpLightRecordStack; // which parts a light push saved
extern SByteStack GpFogEnableStack;
extern SColorStack GpFogColorStack;
extern SPairStack GpFogRangeStack;
extern SMaskStack GpFogRecordStack; // which parts a fog push saved

class SGpAmbientPush : public SGpObj_Ambient {
public:
    void Draw() override;
};
class SGpAmbientPop : public SGpObj {
public:
    void Draw() override;
};

class SGpTexFactorPush : public SGpTexFactor {
public:
    void Draw() override;
};
class SGpTexFactorPop : public SGpObj {
public:
    void Draw() override;
};

// Light push: record bit 0 the enable mask, bit 1 + 2i direction i, bit 2 + 2i colour i.
class SGpStateSave : public SGpObj_Light {
public:
    void Draw() override;
};
class SGpStateRestore : public SGpObj {
public:
    void Draw() override;
};

// Fog push: record bit 0 enable, 1 colour, 2 range.
class SGpFogPush : public SGpObj_Fog {
public:
    void Draw() override;
};
class SGpFogPop : public SGpObj {
public:
    void Draw() override;
};
