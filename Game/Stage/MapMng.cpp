#include "Game/Stage/MapMng.h"

MapMng::MapMng() {
    // Only the opacity is set here; INIT makes both colours white.
    m_colours[0].w = 1.0f;
    m_colours[1].w = 1.0f;
}

void MapMng::HandleInit(int32_t) {
    SetName("MapMng");
    m_colours[0].Set(1.0f, 1.0f, 1.0f, 1.0f);
    m_colours[1].Set(1.0f, 1.0f, 1.0f, 1.0f);
    SetResult(0);
}
