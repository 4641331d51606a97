#pragma once
// What tests read of the name entry beyond what the game asks of it: its state, the cursors,
// names and done flags of both sides, and the rank text.
#include "Game/Screen/NameEntry.h"

class NameEntryProbe {
public:
    explicit NameEntryProbe(const NameEntry& c) : m_c(c) {}
    int32_t GetScreenState() const { return m_c.m_state; }
    const GridCursor& GetCursor(int32_t side) const { return m_c.m_cursors[side & 1]; }
    const NameBuffer& GetName(int32_t side) const { return m_c.m_names[side & 1]; }
    bool IsDone(int32_t side) const { return m_c.m_done[side & 1] != 0; }
    const TextLabel& GetRankText() const { return m_c.m_labels[NameEntry::kRankLabel]; }

private:
    const NameEntry& m_c;
};
