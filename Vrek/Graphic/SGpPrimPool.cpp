/*
 * Builds each sprite pool on the first call that asks for it, so static initialisers elsewhere can
 * use it in any order, and passes size changes and queries on to the pool the function's name
 * selects.
 */
#include "Vrek/Graphic/SGpPrimPool.h"

namespace {
constexpr int32_t kStartCapacity = 1024;
}

ObjPool<PrimEntryA>& PrimPoolA() {
    static ObjPool<PrimEntryA>* pool = new ObjPool<PrimEntryA>(kStartCapacity);
    return *pool;
}

ObjPool<PrimEntryB>& PrimPoolB() {
    static ObjPool<PrimEntryB>* pool = new ObjPool<PrimEntryB>(kStartCapacity);
    return *pool;
}

void GpSpritePoolResize(int32_t n) {
    PrimPoolA().Resize(n);
}

int32_t GpSpritePoolCapacity() {
    return PrimPoolA().Capacity();
}

void GpSpritePoolExtend(int32_t n) {
    PrimPoolA().Grow(n);
}

void GpSpritePoolBResize(int32_t n) {
    PrimPoolB().Resize(n);
}

int32_t GpSpritePoolBCapacity() {
    return PrimPoolB().Capacity();
}

void GpSpritePoolBExtend(int32_t n) {
    PrimPoolB().Grow(n);
}
