#pragma once
// What tests read of a sprite batch renderer: its live requests and its texture groups.
#include "Game/Toolkit/SpriteBatchRenderer.h"

class SpriteBatchRendererProbe {
public:
    explicit SpriteBatchRendererProbe(const SpriteBatchRenderer& b) : m_b(b) {}
    const SList& Requests() const { return m_b.m_requests.Live(); }
    const std::vector<SpriteTexGroup>& Groups() const { return m_b.m_groups.Groups(); }

private:
    const SpriteBatchRenderer& m_b;
};
