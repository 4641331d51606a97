#pragma once
// Camera tracks ".cam" (resource type 'CAM'): one camera pose a frame of map time and an
// optional list of field-of-view events. Layout, little-endian: u32 S; when S is 0, u32 E
// and E events of two words, then i32 K; otherwise S itself is K. Then K keys of 28 bytes
// {x, y, z, qx, qy, qz, qw}. Key k is the pose at map time k - 1; positions are multiplied
// by the map scale as they load. A negative K, or counts past the end of the file, refuse
// the file; a failed track posts the data error, since the stage cannot move without it.
#include "Game/Stage/MapFileRsc.h"

#include <cstdint>
#include <vector>

struct CamKey {
    float x, y, z;
    float qx, qy, qz, qw;
};

// Two words kept bit for bit; the stage reads them as {f32 map time, f32 full field of
// view in degrees}.
struct CamEvent {
    uint32_t word0, word1;
    float Time() const;
    float FovDegrees() const;
};

class CamRsc : public MapFileRsc {
public:
    static constexpr size_t kKeySize = 28;
    static constexpr size_t kEventSize = 8;

    CamRsc() : MapFileRsc(".cam", "Game\\CamRsc", 40) {}
    uint32_t GetType() const override { return RscTag("CAM"); }

    bool Load(const uint8_t* bytes, size_t size) override;
    void ReleaseData() override;

    const std::vector<CamKey>& GetKeys() const { return m_keys; }
    const std::vector<CamEvent>& GetEvents() const { return m_events; }

protected:
    void OnFailed() override;

private:
    std::vector<CamEvent> m_events;
    std::vector<CamKey> m_keys;
};

// The factory of the type 'CAM'; null when memory runs out.
SRsc* CreateCamRsc();
