#pragma once
// What tests read of a frame sequence: its time and the span of the entry it is in.
#include "Vrek/Graphic/SGpFrameSeq.h"

class SGpFrameSeqProbe {
public:
    explicit SGpFrameSeqProbe(const SGpFrameSeq& seq) : m_seq(seq) {}
    float GetTime() const { return m_seq.m_time; }
    float GetSegmentStart() const { return m_seq.m_segStart; }
    float GetSegmentEnd() const { return m_seq.m_segEnd; }

private:
    const SGpFrameSeq& m_seq;
};
