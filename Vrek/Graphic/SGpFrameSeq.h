#pragma once
// A frame sequence: plays a list of {frame, duration} entries forward or backward, with
// looping, and tracks which entry is current. The list ends with an entry whose frame is 0.
#include <cstdint>

struct SGpFrameEntry {
    uintptr_t frame; // non-zero: usually a cell or sprite frame pointer; 0 ends the list
    float duration;  // in frames
};

class SGpFrameSeq {
public:
    void Init(const SGpFrameEntry* list);
    // Moves the time by dt frames (either way), stepping entries as segments are left.
    // A sequence whose total duration is not above 0 never wraps (it would never leave
    // its loop), and an empty one does not move.
    void Advance(float dt);
    // t clamped to 0..total, then advanced to it.
    void Seek(float t);
    float GetLength() const { return m_total; }
    int32_t GetLoops() const { return m_loops; }

    uintptr_t GetFrame() const { return m_frame; }
    const SGpFrameEntry* GetEntry() const { return m_entry; }
    int32_t GetEntryCount() const { return m_count; }
    void SetLoop(uint8_t loop) { m_loop = loop; }

private:
    friend class SGpFrameSeqProbe;

    void Enter(const SGpFrameEntry* entry, float start, float end);

    uintptr_t m_frame = 0;
    const SGpFrameEntry* m_entry = nullptr;
    const SGpFrameEntry* m_list = nullptr;
    int32_t m_count = 0;
    float m_total = 0.0f;
    float m_segStart = 0.0f;
    float m_segEnd = 0.0f;
    float m_time = 0.0f;
    uint8_t m_loop = 1;
    int32_t m_loops = 0;
};
