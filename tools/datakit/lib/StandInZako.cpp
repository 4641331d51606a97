#include "tools/datakit/lib/StandInZako.h"

#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Stage/ZakoTypes.h"

#include <algorithm>

namespace {

constexpr int32_t kMotionFrames = 60;
// The craft's height against its smaller half-extent.
constexpr float kHeightShare = 0.35f;

// The load scale of the type's model row in the play screen's list (1 without one).
float LoadScale(int32_t type) {
    for (const SRscEntry* e = CommonRscList; e->name; ++e)
        if (e->slot == &ZakoModel[type] && e->p1) return static_cast<float>(e->p1) / 65536.0f;
    return 1.0f;
}

} // namespace

StandInZakoModel StandInZakoModelOf(int32_t type) {
    const ZakoType* t = GetZakoType(type);
    if (!t) return {3, kMotionFrames, 10, 10, 4};
    const float scale = LoadScale(type) * t->modelScale;
    const SVec4& e = ZakoExtent[type];
    StandInZakoModel m;
    m.nodes = std::max(ZakoTypeLastFrame(type) + 1, 3);
    m.frames = type == kZakoTypeWall || type == kZakoTypeWall3 ? 0 : kMotionFrames;
    m.hx = e.x / scale;
    m.hy = e.y / scale;
    m.hz = kHeightShare * std::min(m.hx, m.hy);
    return m;
}
