#pragma once
// What tests read of a bomb's base: the owner it was handed.
#include "Game/Player/BombBase.h"

class BombBaseProbe {
public:
    explicit BombBaseProbe(const BombBase& c) : m_c(c) {}
    PlayerBase* GetOwner() const { return m_c.m_owner; }

private:
    const BombBase& m_c;
};
