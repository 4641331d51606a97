// The stage's field of view: the camera track's events turned into the eye distance of
// the scenery's draw priorities.
#include "Game/Core/Game.h"
#include "Game/Stage/CamRsc.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/Stage01.h"
#include "Game/Stage/StageResidents.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {

constexpr int32_t kFirstScenery = 31, kLastScenery = 42;

// The distance at which the play screen's 480-unit side fills the full angle fov.
float EyeDistance(float fovDegrees) {
    return 240.0f / TanTurns(fovDegrees / 720.0f);
}

} // namespace

void Stage01::UpdateViewKeys(int32_t track) {
    MapMng* map = GetMapMng();
    const CamRsc* cam = map->GetCameraTrack(static_cast<uint32_t>(track));
    if (!cam) return;
    const std::vector<CamEvent>& events = cam->GetEvents();
    const float t = map->GetTime();
    // The index only moves forward: a map time looped back before it finds nothing and
    // the distance holds.
    int32_t i = m_viewEvent < 0 ? 0 : m_viewEvent;
    const int32_t last = static_cast<int32_t>(events.size()) - 1;
    while (i < last && !(events[i].Time() <= t && t < events[i + 1].Time()))
        ++i;
    if (i >= last) return;
    if (i != m_viewEvent || m_viewReload) {
        m_viewReload = 0;
        m_viewEvent = i;
        m_eyeFrom = EyeDistance(events[i].FovDegrees());
        m_eyeTo = EyeDistance(events[i + 1].FovDegrees());
    }
    const float t0 = events[i].Time(), t1 = events[i + 1].Time();
    const float d = (t - t0) * ((m_eyeTo - m_eyeFrom) / (t1 - t0)) + m_eyeFrom;
    if (d == m_eyeDistance) return;
    m_eyeDistance = d;
    Game* game = Game::Instance();
    for (int32_t p = kFirstScenery; p <= kLastScenery; ++p)
        game->SetLayerDepth(p, d);
    game->SetViewMode(game->GetViewMode());
}
