/*
 * Keeps the factor in a file-local global, stored and returned unchanged.
 */
#include "Game/Stage/MapScale.h"

namespace {
float g_mapScale = 1.0f;
}

void SetMapScale(float scale) {
    g_mapScale = scale;
}

float GetMapScale() {
    return g_mapScale;
}
