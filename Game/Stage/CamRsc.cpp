#include "Game/Stage/CamRsc.h"

#include "Game/Core/DataError.h"
#include "Game/Stage/MapScale.h"

#include <cstring>
#include <new>

float CamEvent::Time() const {
    float f;
    std::memcpy(&f, &word0, 4);
    return f;
}

float CamEvent::FovDegrees() const {
    float f;
    std::memcpy(&f, &word1, 4);
    return f;
}

bool CamRsc::Load(const uint8_t* bytes, size_t size) {
    ReleaseData();
    MapBytes in(bytes, size);
    uint32_t selector = 0;
    if (!in.U32(&selector)) return Reject(42, "Camera File Too Short");
    int32_t keyCount = static_cast<int32_t>(selector);
    if (selector == 0) {
        uint32_t eventCount = 0;
        if (!in.U32(&eventCount) || !in.Fits(eventCount, kEventSize))
            return Reject(45, "Camera Events Past The End");
        m_events.resize(eventCount);
        for (CamEvent& e : m_events) {
            in.U32(&e.word0);
            in.U32(&e.word1);
        }
        if (!in.I32(&keyCount)) return Reject(50, "Camera Key Count Missing");
    }
    // No track is written with a negative count: such a file is damaged, and accepting it
    // as an empty track would leave the stage standing still.
    if (keyCount < 0) return Reject(52, "Camera Key Count Negative");
    if (!in.Fits(uint64_t(keyCount), kKeySize)) return Reject(53, "Camera Keys Past The End");
    const float scale = GetMapScale();
    m_keys.resize(size_t(keyCount));
    for (CamKey& k : m_keys) {
        float* f[7] = {&k.x, &k.y, &k.z, &k.qx, &k.qy, &k.qz, &k.qw};
        for (float* v : f)
            in.F32(v);
        k.x *= scale;
        k.y *= scale;
        k.z *= scale;
    }
    return true;
}

void CamRsc::OnFailed() {
    // Without its track the map's time never advances: the stage ends as on damaged
    // parameters instead of running frozen.
    ReportDataError(m_file.GetPath().c_str());
}

void CamRsc::ReleaseData() {
    std::vector<CamKey>().swap(m_keys);
    std::vector<CamEvent>().swap(m_events);
}

SRsc* CreateCamRsc() {
    return new (std::nothrow) CamRsc;
}
