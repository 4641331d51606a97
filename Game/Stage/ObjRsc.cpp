/*
 * Parses three small binary formats into vectors and supplies the factories that create their
 * readers. Each Load drops the old data, then checks the header and tests the declared record
 * count against the bytes left before it sizes a vector, so a damaged count is refused instead of
 * causing a huge allocation. That test is also why the field reads after it ignore their results.
 * The fourth reader parses nothing and only steps through the load states.
 */
#include "Game/Stage/ObjRsc.h"

#include "Game/Core/ObjTransform.h"
#include "Game/Stage/MapScale.h"
#include "Vrek/Kernel/SDebug.h"

#include <new>

bool OvlRsc::Load(const uint8_t* bytes, size_t size) {
    ReleaseData();
    MapBytes in(bytes, size);
    int32_t count = 0;
    // Each record is at least its frame and its index count.
    if (!in.I32(&count) || !in.Skip(4)) return Reject(270, "Event File Too Short");
    // No file is written with a negative count: reading one as empty would take a damaged
    // file for a good one.
    if (count < 0) return Reject(271, "Event Count Negative");
    // Bounds the reserve before any index list is known: a count of 3 needs at least 24 bytes
    // left. The lists themselves are checked record by record below.
    if (!in.Fits(uint64_t(count), 8)) return Reject(272, "Events Past The End");
    m_events.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        ObjEvent e;
        int32_t n = 0;
        if (!in.I32(&e.frame) || !in.I32(&n)) return Reject(276, "Event Indices Past The End");
        if (n < 0) return Reject(277, "Event Index Count Negative");
        if (!in.Fits(uint64_t(n), 4)) return Reject(276, "Event Indices Past The End");
        e.indices.resize(size_t(n));
        for (uint32_t& index : e.indices)
            in.U32(&index);
        m_events.push_back(std::move(e));
    }
    DebugPrintf("%s Load Ok (%d Event) !!\n", m_file.GetName().c_str(),
                static_cast<int32_t>(m_events.size()));
    return true;
}

void OvlRsc::ReleaseData() {
    // Swapping with an empty temporary gives the storage back; clear() would keep the capacity.
    std::vector<ObjEvent>().swap(m_events);
}

bool OplRsc::Load(const uint8_t* bytes, size_t size) {
    ReleaseData();
    MapBytes in(bytes, size);
    if (!in.I32(&m_fileCount) || !in.U32(&m_secondWord))
        return Reject(354, "Placement File Too Short");
    if (m_fileCount < 0) return Reject(355, "Placement Count Negative");
    // Follows the 8 header bytes, so a file of two placements needs 8 + 2 * 28 = 64 bytes.
    if (!in.Fits(uint64_t(m_fileCount), kRecordSize)) return Reject(356, "Placements Past The End");
    const float scale = GetMapScale();
    m_placements.resize(size_t(m_fileCount));
    ObjTransform pose;
    for (ObjPlacement& p : m_placements) {
        float f[7];
        for (float& v : f)
            in.F32(&v);
        // Only the position is scaled: at a map scale of 2, x = 10 loads as 20, while the
        // quaternion is passed on as read.
        const SVec4 position(f[0] * scale, f[1] * scale, f[2] * scale, 1.0f);
        const SVec4 rotation(f[3], f[4], f[5], f[6]);
        pose.SetPose(position, rotation);
        p.world = pose.Transform();
        // Events flip this word, so it must start at 0 for the first flip to show the placement.
        p.visible = 0;
    }
    DebugPrintf("%s Load Ok - (%d Obj) !!\n", m_file.GetName().c_str(), m_fileCount);
    return true;
}

void OplRsc::ReleaseData() {
    std::vector<ObjPlacement>().swap(m_placements);
    m_fileCount = 0;
    m_secondWord = 0;
}

bool PosRsc::Load(const uint8_t* bytes, size_t size) {
    ReleaseData();
    MapBytes in(bytes, size);
    int32_t count = 0;
    // The header here is the count alone, so the records begin at byte 4, not 8 as in the other
    // two formats.
    if (!in.I32(&count)) return Reject(661, "Record File Too Short");
    if (count < 0) return Reject(662, "Record Count Negative");
    if (!in.Fits(uint64_t(count), kRecordSize)) return Reject(663, "Records Past The End");
    m_records.resize(size_t(count));
    for (PosRecord& r : m_records)
        for (uint32_t& w : r.words)
            in.U32(&w);
    return true;
}

void PosRsc::ReleaseData() {
    std::vector<PosRecord>().swap(m_records);
}

// Takes one step a call: the else keeps the buffer from being freed in the same MAIN that ends the
// reading step.
void InpRsc::HandleMain(int32_t) {
    if (m_loadStep == kStepReading) {
        if (m_file.GetState() == FILE_FAILED)
            DebugTrace("%s(%d) : %s\n", "Game\\ObjRsc", 743, SRscText(-1));
        m_loadStep = kStepParsed;
    } else if (m_loadStep == kStepParsed) {
        m_file.FreeBuffer();
        SetState(RSC_LOADED);
        m_loadStep = kStepDone;
    }
}

SRsc* CreateOvlRsc() {
    // With nothrow a failed allocation comes back as null instead of an exception.
    return new (std::nothrow) OvlRsc;
}

SRsc* CreateOplRsc() {
    return new (std::nothrow) OplRsc;
}

SRsc* CreatePosRsc() {
    return new (std::nothrow) PosRsc;
}
