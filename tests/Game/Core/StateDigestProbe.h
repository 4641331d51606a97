#pragma once
// What tests read of the state digest: the word the last computation left.
#include "Game/Core/StateDigest.h"

class StateDigestProbe {
public:
    explicit StateDigestProbe(const StateDigest& digest) : m_digest(digest) {}
    uint32_t Word() const { return m_digest.m_word; }

private:
    const StateDigest& m_digest;
};
