#pragma once
// What tests read of the player shot manager: the shots alive.
#include "Game/Player/PShotMan.h"

class PShotManProbe {
public:
    explicit PShotManProbe(PShotMan& c) : m_c(c) {}
    int32_t LiveShots() { return m_c.m_shots.Capacity() - m_c.m_shots.FreeCount(); }

private:
    PShotMan& m_c;
};
