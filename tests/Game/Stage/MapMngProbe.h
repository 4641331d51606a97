#pragma once
// What tests read of the map manager beyond what the game asks of it: its flags, objects, camera,
// ambient fade and camera key.
#include "Game/Stage/MapMng.h"

class MapMngProbe {
public:
    explicit MapMngProbe(MapMng& map) : m_map(map) {}
    bool IsActive() const { return m_map.m_active != 0; }
    bool IsStopped() const { return m_map.m_stopped != 0; }
    MapDraw* GetMapDraw(int32_t i) { return m_map.GetObject(i); }
    ObjTransform& Camera() { return m_map.m_camera; }
    float GetFadeStart() const { return m_map.m_fadeStart; }
    float GetFadeDuration() const { return m_map.m_fadeDuration; }
    // The ambient fade's start and end colours.
    SVec4& Colour(int32_t i) { return m_map.m_colours[i & 1]; }
    // The key the camera stands on: trunc (time) + 1, or -1 for the default pose.
    int32_t GetCameraKey() const { return m_map.m_cameraKey; }

private:
    MapMng& m_map;
};
