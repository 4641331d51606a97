#pragma once
// The map objects' small files, read by one source:
//   ".ovl" (type 'OVL') events: i32 N, u32 unused, then N records {i32 frame, i32 n,
//          n x u32 index} in ascending frame order; an index names a placement of an
//          object's list or a node of the geometry;
//   ".opl" (type 'OPL') placements: i32 N, u32 second word, then N x 28 bytes {x, y, z,
//          qx, qy, qz, qw}, each turned into a world matrix at load, every one hidden;
//   ".pos" (type 'POS') records: i32 N, then N x 28 bytes kept as they are (unscaled);
//   ".inp" a reader no resource type creates: it parses nothing.
// A negative count, like one the bytes cannot hold, is a damaged file and refused by name.
#include "Game/Stage/MapFileRsc.h"
#include "Vrek/Graphic/SMatrix.h"

#include <cstdint>
#include <vector>

struct ObjEvent {
    int32_t frame = 0;
    std::vector<uint32_t> indices;
};

struct ObjPlacement {
    SMatrix world; // row-vector convention, translation in the last row
    uint32_t visible = 0;
};

class OvlRsc : public MapFileRsc {
public:
    OvlRsc() : MapFileRsc(".ovl", "Game\\ObjRsc", 268) {}
    uint32_t GetType() const override { return RscTag("OVL"); }
    bool Load(const uint8_t* bytes, size_t size) override;
    void ReleaseData() override;

    const std::vector<ObjEvent>& GetEvents() const { return m_events; }

private:
    std::vector<ObjEvent> m_events;
};

class OplRsc : public MapFileRsc {
public:
    static constexpr size_t kRecordSize = 28;

    OplRsc() : MapFileRsc(".opl", "Game\\ObjRsc", 352) {}
    uint32_t GetType() const override { return RscTag("OPL"); }
    bool Load(const uint8_t* bytes, size_t size) override;
    void ReleaseData() override;

    std::vector<ObjPlacement>& GetPlacements() { return m_placements; }

private:
    // Tests read the state below through it.
    friend class OplRscProbe;

    std::vector<ObjPlacement> m_placements;
    int32_t m_fileCount = 0;
    uint32_t m_secondWord = 0;
};

struct PosRecord {
    uint32_t words[7];
};

class PosRsc : public MapFileRsc {
public:
    static constexpr size_t kRecordSize = 28;

    PosRsc() : MapFileRsc(".pos", "Game\\ObjRsc", 659) {}
    uint32_t GetType() const override { return RscTag("POS"); }
    bool Load(const uint8_t* bytes, size_t size) override;
    void ReleaseData() override;

private:
    // Tests read the state below through it.
    friend class PosRscProbe;

    std::vector<PosRecord> m_records;
};

class InpRsc : public MapFileRsc {
public:
    InpRsc() : MapFileRsc(".inp", "Game\\ObjRsc", 743) {}
    // The first MAIN traces a failed read and in any case ends the parse; the next one
    // reports the resource loaded.
    void HandleMain(int32_t arg) override;
    bool Load(const uint8_t*, size_t) override { return true; }
    void ReleaseData() override {}
};

// An event list driving visible words by a cursor. toggle (index) flips the word of one
// index (0 becomes 1, anything else 0); it is given every index of an event and skips
// those it has no word for.
//
// StepEvents: from the cursor on, the first event at or after frame trunc (t); when that
// event's frame is trunc (t) it is applied and the cursor moves past it. At most one event
// a call, so of two events on one frame only the first is applied.
template <class Toggle>
void StepEvents(const std::vector<ObjEvent>& events, uint32_t& cursor, float t, Toggle toggle) {
    const int32_t ti = static_cast<int32_t>(t);
    for (size_t i = cursor; i < events.size(); ++i) {
        if (events[i].frame < ti) continue;
        if (events[i].frame != ti) return;
        for (uint32_t index : events[i].indices)
            toggle(index);
        cursor = static_cast<uint32_t>(i + 1);
        return;
    }
}

// SeekEvents, after the words were all cleared: every event before trunc (t) and the first
// one at it are applied in list order, so the state at t is that of all events up to t
// from an all-hidden start; the cursor ends past the last one applied.
template <class Toggle>
void SeekEvents(const std::vector<ObjEvent>& events, uint32_t& cursor, float t, Toggle toggle) {
    cursor = 0;
    const int32_t ti = static_cast<int32_t>(t);
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].frame > ti) continue;
        for (uint32_t index : events[i].indices)
            toggle(index);
        cursor = static_cast<uint32_t>(i + 1);
        if (events[i].frame == ti) return;
    }
}

// Flips a visible word: 0 becomes 1, anything else 0.
inline void ToggleVisible(uint32_t& word) {
    word = word == 0 ? 1u : 0u;
}

// The factories of 'OVL', 'OPL' and 'POS'; null when memory runs out.
SRsc* CreateOvlRsc();
SRsc* CreateOplRsc();
SRsc* CreatePosRsc();
