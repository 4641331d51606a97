#pragma once
// What tests read of a frame-sprite batch: its live requests and its texture groups.
#include "Game/Toolkit/FrameSpriteBatch.h"

class FrameSpriteBatchProbe {
public:
    explicit FrameSpriteBatchProbe(const FrameSpriteBatch& b) : m_b(b) {}
    const SList& Requests() const { return m_b.m_requests.Live(); }
    const std::vector<SpriteTexGroup>& Groups() const { return m_b.m_groups.Groups(); }

private:
    const FrameSpriteBatch& m_b;
};
