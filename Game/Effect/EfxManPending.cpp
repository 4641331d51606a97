// The spawns of the mesh flashes and the swaying sprites until those effects are drawn:
// the callers' requests are kept so their arguments can be checked, nothing is made, and
// the first request to a manager is traced.
#include "Game/Effect/EfxMan.h"
#include "Vrek/Kernel/SDebug.h"

namespace {

template <class T> void Keep(std::deque<T>& log, const T& request, size_t capacity) {
    if (log.size() >= capacity) log.pop_front();
    log.push_back(request);
}

SVec4 Copy(const SVec4* v) {
    return v ? *v : SVec4(0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

EfxMesh* EfxMan::SpawnMesh(int32_t mesh, int32_t priority, const SVec4* position, int32_t life,
                           float startOpacity, const SVec4* startScale, const SVec4* endScale,
                           const SVec4* startAngles, const SVec4* spin, int32_t easing,
                           const float* placement) {
    if (m_meshRequests.empty()) VREK_TRACE("EfxMan::SpawnMesh : mesh flashes are not drawn yet");
    Keep(m_meshRequests,
         MeshRequest{mesh, priority, Copy(position), life, startOpacity, Copy(startScale),
                     Copy(endScale), Copy(startAngles), Copy(spin), easing, placement != nullptr},
         size_t(kPoolCapacities[9]));
    return nullptr;
}

EfxSwaying* EfxMan::SpawnSwaying(const SVec4* position, const SGpFrameEntry* frames, float period,
                                 float speed, int32_t life) {
    if (m_swayingRequests.empty())
        VREK_TRACE("EfxMan::SpawnSwaying : swaying sprites are not drawn yet");
    Keep(m_swayingRequests, SwayingRequest{Copy(position), frames, period, speed, life},
         size_t(kPoolCapacities[12]));
    return nullptr;
}
