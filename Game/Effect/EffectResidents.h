#pragma once
// The effects' persistent globals: the effect manager, the pooled 2D effect manager and
// the trail-node pool. The composition root builds them in its fixed order
// (Game/Link/Residents.h); each accessor is null while its object is not built.
#include "Game/Core/Resident.h"
#include "Game/Effect/TrailNode.h"
#include "Vrek/Kernel/ObjPool.h"

#include <cstdint>

class EfxMan;
class S2PMan;

inline constexpr int32_t kTrailPoolCapacity = 1024; // at construction

inline EfxMan* GetEfxMan() {
    return Resident<EfxMan>().Get();
}
inline S2PMan* GetS2PMan() {
    return Resident<S2PMan>().Get();
}
inline ObjPool<TrailNode>* TrailPool() {
    return Resident<ObjPool<TrailNode>>().Get();
}
