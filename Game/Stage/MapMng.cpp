/*
 * Runs the stage's background from one map time: MAIN advances it, and each change places the
 * camera on a key and updates the visibility of the geometry and the objects. StartCameraTrack
 * jumps to a time and rebuilds visibility from scratch, while Advance only applies the events
 * newly reached, so a track must be started before it is advanced. Ambient fades are measured on
 * the same time. The resulting view matrix is handed to the Game when there is one.
 */
#include "Game/Stage/MapMng.h"

#include "Game/Core/Game.h"
#include "Game/Core/MapCamera.h"
#include "Game/Core/Quaternion.h"
#include "Game/Core/StateDigest.h"
#include "Game/Stage/CamRsc.h"
#include "Game/Stage/ObjRsc.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/TnlRsc.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Resource/SRsc_Image.h"

#include <algorithm>
#include <numbers>

MapMng::MapMng() {
    // Only the opacity is set here; INIT makes both colours white.
    m_colours[0].w = 1.0f;
    m_colours[1].w = 1.0f;
}

void MapMng::HandleInit(int32_t) {
    SetName("MapMng");
    SetResult(0);
    m_geometry = nullptr;
    m_active = 0;
    m_fadeStart = -1.0f;
    m_fadeDuration = -1.0f;
    m_colours[0].Set(1.0f, 1.0f, 1.0f, 1.0f);
    m_colours[1].Set(1.0f, 1.0f, 1.0f, 1.0f);
    Reset();
}

void MapMng::Reset() {
    m_tracks[0] = m_tracks[1] = nullptr;
    m_geometry = nullptr;
    m_geometryEvents[0] = m_geometryEvents[1] = nullptr;
    for (MapDraw& d : m_draws)
        d.Reset();
    m_stopped = 0;
}

CamRsc* MapMng::GetCameraTrack(uint32_t track) const {
    return dynamic_cast<CamRsc*>(m_tracks[track & 1]);
}

TnlRsc* MapMng::GetGeometry() const {
    return dynamic_cast<TnlRsc*>(m_geometry);
}

OvlRsc* MapMng::GetGeometryEvents(uint32_t track) const {
    return dynamic_cast<OvlRsc*>(m_geometryEvents[track & 1]);
}

SRsc_Image* MapMng::GetTextureList() const {
    return dynamic_cast<SRsc_Image*>(m_textures);
}

// Time gains 1 per frame that is not held. With 10 keys it stops at 8, where EvaluateCamera stands
// on key 9, the last one.
void MapMng::HandleMain(int32_t) {
    // The map tests run the manager without a Game.
    Game* game = Game::Instance();
    const CamRsc* track = GetCameraTrack(m_track);
    if (!m_active || m_stopped || !track) return;
    // In slow motion only the step frames get through, so the map slows with the rest of the game.
    if (game && (game->IsTimeStopped() || (game->IsSlowMotion() && !game->IsSlowMotionStep())))
        return;
    // The time runs from 0 to the key count - 2 and stays there; a track whose keys have
    // not loaded holds it.
    if (m_time < 0.0f)
        StartCameraTrack(kStageTrack, 0.0f);
    else if (static_cast<float>(track->GetKeys().size()) > m_time + 2.0f)
        Advance(1.0f);
    // Pause holds back only the objects' MAIN; the map time has already been handled above.
    if (game && game->IsPaused()) return;
    for (MapDraw& d : m_draws)
        d.HandleMain(0);
}

void MapMng::HandleDraw(int32_t) {
    if (!m_active) return;
    for (MapDraw& d : m_draws)
        d.HandleDraw(0);
    if (TnlRsc* geometry = GetGeometry()) geometry->Draw(GetTextureList());
}

// The end is exclusive and the range is clamped to the object array, so an oversized range is
// harmless. The null transforms place each object at the origin, unrotated and unscaled.
void MapMng::DrawObjectRange(int32_t first, int32_t end, float time) {
    for (int32_t i = std::max(first, 0); i < std::min(end, kMapDrawCount); ++i)
        m_draws[i].DrawAt(time, nullptr, nullptr, nullptr);
}

void MapMng::SetAmbientFade(float fromR, float fromG, float fromB, float fromA, float toR,
                            float toG, float toB, float toA, float duration) {
    // Start and duration are in map time, so a fade stands still whenever the map does.
    m_fadeStart = m_time;
    m_fadeDuration = duration;
    m_colours[0].Set(fromR, fromG, fromB, fromA);
    m_colours[1].Set(toR, toG, toB, toA);
}

void MapMng::UpdateAmbientFade() {
    // The window leaves out its end, so a duration of 0 never reaches the division below. It also
    // means the blend stops just short of the target colour: over 60 frames the last factor is
    // 59/60.
    if (!(m_fadeStart <= m_time && m_time < m_fadeStart + m_fadeDuration)) {
        m_fadeStart = -1.0f;
        return;
    }
    // A fade begun at 100 over 60 gives 0.5 at time 130.
    const float k = (m_time - m_fadeStart) / m_fadeDuration;
    const SVec4& a = m_colours[0];
    const SVec4& b = m_colours[1];
    // Only red, green and blue are blended; the stored opacities take no part.
    const float r = a.x + (b.x - a.x) * k, g = a.y + (b.y - a.y) * k, bl = a.z + (b.z - a.z) * k;
    Game* game = Game::Instance();
    game->GetAmbientPacket()->SetColor(r, g, bl);
    game->GetAmbientPacket2()->SetColor(r, g, bl);
}

// The seek resets the event cursors shared by both tracks, which a plain change of m_track would
// leave pointing into the other list.
void MapMng::StartCameraTrack(uint32_t track, float time) {
    m_time = time;
    m_track = track & 1;
    EvaluateCamera(m_track, time);
    SeekEvents(m_track, time);
}

// Takes small forward steps only; going back needs StartCameraTrack, since StepEvents does not
// rewind its cursors.
void MapMng::Advance(float dt) {
    m_time += dt;
    EvaluateCamera(m_track, m_time);
    StepEvents(m_track, m_time);
}

void MapMng::EvaluateCamera(uint32_t track, float time) {
    const CamRsc* cam = GetCameraTrack(track);
    if (!cam) return;
    const SVec4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    const SVec4 unrotated(0.0f, 0.0f, 0.0f, 1.0f);
    const std::vector<CamKey>& keys = cam->GetKeys();
    // No interpolation: at time t the camera stands on key trunc (t) + 1.
    const int64_t key = static_cast<int64_t>(static_cast<int32_t>(time)) + 1;
    if (key >= 0 && key < static_cast<int64_t>(keys.size())) {
        const CamKey& k = keys[size_t(key)];
        m_cameraKey = static_cast<int32_t>(key);
        ApplyCameraPose(SVec4(k.x, k.y, k.z, 1.0f), SVec4(k.qx, k.qy, k.qz, k.qw));
    } else {
        // Past either end of the keys the camera returns to the origin, and -1 records that no key
        // was used.
        m_cameraKey = -1;
        ApplyCameraPose(origin, unrotated);
    }
}

void MapMng::ApplyCameraPose(const SVec4& position, const SVec4& rotation) {
    SMatrix& world = m_camera.Transform();
    MatrixLoadIdentity(&world);
    // A half turn about y comes first, and the key's rotation is then multiplied onto it.
    m_camera.SetRotationEuler(SVec4(0.0f, std::numbers::pi_v<float>, 0.0f, 0.0f));
    SMatrix r;
    QuatToMatrix(&r, &rotation);
    SMatrix::Product(world, world, r);
    // Set after the product, which would otherwise rotate the position as well.
    m_camera.SetPosition(position.x, position.y, position.z);
    const SMatrix& view = MapCamera::ComputeView(&m_camera);
    // The camera itself is updated even without a Game; only the hand-over of the view is skipped.
    if (Game* game = Game::Instance()) *game->GetMatrix3() = view;
}

// The objects are sought even when no geometry is loaded, so both stay on the same time.
void MapMng::SeekEvents(uint32_t track, float time) {
    if (TnlRsc* geometry = GetGeometry()) geometry->SeekVisibility(GetGeometryEvents(track), time);
    for (MapDraw& d : m_draws)
        d.SeekEvents(track, time);
}

void MapMng::StepEvents(uint32_t track, float time) {
    if (TnlRsc* geometry = GetGeometry()) geometry->StepVisibility(GetGeometryEvents(track), time);
    for (MapDraw& d : m_draws)
        d.StepEvents(track, time);
}

// Hands out rows 2, 0 and 1 of the camera's world matrix, in that order, as the last
// ApplyCameraPose left them.
void MapMng::GetCameraAxes(SVec4* a, SVec4* b, SVec4* c) {
    const SMatrix& w = m_camera.Transform();
    a->Set(w.m[2][0], w.m[2][1], w.m[2][2], w.m[2][3]);
    b->Set(w.m[0][0], w.m[0][1], w.m[0][2], w.m[0][3]);
    c->Set(w.m[1][0], w.m[1][1], w.m[1][2], w.m[1][3]);
}

void MapMng::Digest(StateDigest& digest) {
    MapMng* map = GetMapMng();
    // Without a map manager nothing is added, so the digest then has no map entries at all.
    if (!map) return;
    digest.Add(map->m_time);
    // The tally takes whole frames, while the digest above gets the unrounded time.
    digest.Tally("mapTime", static_cast<int32_t>(map->m_time));
    digest.Tally("cameraKey", map->m_cameraKey);
}
