#include "Game/Stage/Zako.h"

void Zako::SetSpawn(const ZakoDef* def, int32_t x, int32_t y, int32_t z) {
    m_def = def;
    m_spawn.x = x;
    m_spawn.y = y;
    m_spawn.z = z;
    m_spawn.f =
        SVec3(static_cast<float>(x >> 8), static_cast<float>(y >> 8), static_cast<float>(z >> 8));
}
