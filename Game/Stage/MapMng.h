#pragma once
// The map manager, one of the persistent managers: it owns the map time (the stage clock in
// frames), flies the camera along the current camera track one key a frame, applies the
// frame's events to the geometry's nodes and the objects' placements, and draws the 150
// map objects and the geometry. Its handle slots are filled by the stage's resource list;
// it loads and frees nothing itself. Inactive between stages.
#include "Game/Core/ObjTransform.h"
#include "Game/Stage/MapDraw.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class CamRsc;
class OvlRsc;
class SRsc;
class SRsc_Image;
class StateDigest;
class TnlRsc;

class MapMng : public SProc {
public:
    static constexpr int32_t kMapDrawCount = 150;

    MapMng();
    ~MapMng() override = default;

    void HandleInit(int32_t arg) override;
    // Advances the time and the camera while active, not stopped, given a track and not
    // held by the Game's time stop or slow motion.
    void HandleMain(int32_t arg) override;
    // While active: the objects 0..149, then the geometry.
    void HandleDraw(int32_t arg) override;
    void HandleDispose(int32_t) override { Reset(); }

    // Every handle but the geometry's texture list none, the objects reset, not stopped.
    void Reset();
    void SetActive(bool on) { m_active = on ? 1 : 0; }
    MapMng* SetStopped(bool on) {
        m_stopped = on ? 1 : 0;
        return this;
    }
    float GetTime() const { return m_time; }
    uint32_t GetTrack() const { return m_track; }

    // The track a stage flies (the only one its map's camera has).
    static constexpr uint32_t kStageTrack = 0;
    // Sets time and track, places the camera and rebuilds every visibility for that time.
    void StartCameraTrack(uint32_t track, float time);
    // time += dt, the camera placed and the events of the new time applied.
    void Advance(float dt);
    // The pose of key trunc (time) + 1 of the track (the default pose past its end or for
    // a track without keys); nothing without a handle.
    void EvaluateCamera(uint32_t track, float time);
    // The camera's world matrix from a half turn about y, then the key's rotation, at the
    // position; its view goes to the Game.
    void ApplyCameraPose(const SVec4& position, const SVec4& rotation);
    void SeekEvents(uint32_t track, float time);
    void StepEvents(uint32_t track, float time);
    // The camera's z axis into a, its x axis into b, its y axis into c.
    void GetCameraAxes(SVec4* a, SVec4* b, SVec4* c);

    // Map object i; null outside 0..149.
    MapDraw* GetObject(int32_t i) { return i >= 0 && i < kMapDrawCount ? &m_draws[i] : nullptr; }
    // Objects first to end - 1 drawn once each on their own matrix (MapDraw::DrawAt) at a
    // motion time, without position, rotation or scale; the range is kept to 0..149.
    void DrawObjectRange(int32_t first, int32_t end, float time);
    // A fade of the Game's two ambient colours from one colour to another over duration
    // frames of map time, starting now.
    void SetAmbientFade(float fromR, float fromG, float fromB, float fromA, float toR, float toG,
                        float toB, float toA, float duration);
    // Inside the fade's window, both ambient colours at the lerp of r, g and b by the part
    // of the window gone; outside it, the fade is over (its start goes back to -1).
    void UpdateAmbientFade();

    // The handles the resource rows fill.
    SRsc** TrackSlot(uint32_t track) { return &m_tracks[track & 1]; }
    SRsc** TextureListSlot() { return &m_textures; }
    SRsc** GeometrySlot() { return &m_geometry; }
    SRsc** GeometryEventSlot(uint32_t track) { return &m_geometryEvents[track & 1]; }
    // The handles as their classes; null when empty or of another class.
    CamRsc* GetCameraTrack(uint32_t track) const;
    TnlRsc* GetGeometry() const;
    OvlRsc* GetGeometryEvents(uint32_t track) const;
    SRsc_Image* GetTextureList() const;

    // The map time and the camera key, for the replay digest.
    static void Digest(StateDigest& digest);

private:
    // Tests read the state below through it.
    friend class MapMngProbe;

    SRsc* m_tracks[2] = {};
    SRsc* m_textures = nullptr;
    SRsc* m_geometry = nullptr;
    SRsc* m_geometryEvents[2] = {};
    MapDraw m_draws[kMapDrawCount];
    float m_time = 0.0f;
    ObjTransform m_camera;
    uint32_t m_track = 0;
    float m_fadeStart = -1.0f;
    float m_fadeDuration = -1.0f;
    SVec4 m_colours[2];
    uint8_t m_active = 0;
    uint8_t m_stopped = 0;
    int32_t m_cameraKey = -1;
};
