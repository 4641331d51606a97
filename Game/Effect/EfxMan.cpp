#include "Game/Effect/EfxMan.h"

EfxMan* EfxMan::s_instance = nullptr;

EfxMan::EfxMan() {
    s_instance = this;
}

EfxMan::~EfxMan() {
    if (s_instance == this) s_instance = nullptr;
}

void EfxMan::SizeSpritePool() {
    // Resizing destroys every request in use, and when this manager starts, the screen
    // that asked for the residents still holds its requests for two more frames (and
    // deletes them when it is disposed). So a pool in use only grows, which never moves
    // a live request; one that is empty takes the size exactly.
    ObjPool<PrimEntryA>& pool = PrimPoolA();
    const int32_t capacity = pool.Capacity();
    if (pool.FreeCount() == capacity) {
        if (capacity != kSpritePoolSize) GpSpritePoolResize(kSpritePoolSize);
    } else if (capacity < kSpritePoolSize) {
        GpSpritePoolExtend(kSpritePoolSize);
    }
}

void EfxMan::HandleInit(int32_t) {
    SetName("EfxMan");
    SizeSpritePool();
    ForEachPool([](int32_t i, auto& pool) { pool.Pool().Resize(kPoolCapacities[i]); });
    m_overlay = nullptr;
    SetResult(0);
}
