#pragma once
// What tests read of a placement list beyond what the game asks of it: the placements of a const
// list, the file count and the second header word.
#include "Game/Stage/ObjRsc.h"

class OplRscProbe {
public:
    explicit OplRscProbe(const OplRsc& rsc) : m_rsc(rsc) {}
    const std::vector<ObjPlacement>& GetPlacements() const { return m_rsc.m_placements; }
    // The header as read: the count and the second word (which nothing reads).
    int32_t GetFileCount() const { return m_rsc.m_fileCount; }
    uint32_t GetSecondWord() const { return m_rsc.m_secondWord; }

private:
    const OplRsc& m_rsc;
};
