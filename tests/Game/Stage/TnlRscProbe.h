#pragma once
// What tests and fuzzers read of the map geometry beyond what the game asks of it: its texture
// count and nodes.
#include "Game/Stage/TnlRsc.h"

class TnlRscProbe {
public:
    explicit TnlRscProbe(const TnlRsc& map) : m_map(map) {}
    int32_t GetTextureCount() const { return static_cast<int32_t>(m_map.m_buckets.size()); }
    const std::vector<std::unique_ptr<TnlNode>>& GetNodes() const { return m_map.m_nodes; }

private:
    const TnlRsc& m_map;
};
