#pragma once
// The 23 collision group lists. The composition root builds them empty with the residents,
// before the Game and any object that sets up a node, and they live for the whole run;
// nodes leave them when they are destroyed. Nothing else owns or empties them.
#include "Game/Core/Resident.h"
#include "Vrek/Kernel/SList.h"

#include <cstdint>

inline constexpr int32_t kHitGroupCount = 23;

struct HitGroups {
    SList lists[kHitGroupCount];
};

// Null while not built.
inline HitGroups* GetHitGroups() {
    return Resident<HitGroups>().Get();
}
