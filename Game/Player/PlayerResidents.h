#pragma once
// The players' persistent globals: the player-shot manager and ZALINE's familiar scale.
// The composition root builds them in its fixed order (Game/Link/Residents.h); each
// accessor is null while its object is not built.
#include "Game/Core/Resident.h"
#include "Vrek/Graphic/SVec.h"

class PShotMan;
struct VelnoZalineScaleTag;

inline PShotMan* GetPShotMan() {
    return Resident<PShotMan>().Get();
}
// ZALINE's familiar scale (0, 1, 10, 0): its first three components scale the familiar's
// model frame.
inline SVec4* GetVelnoZalineScale() {
    return Resident<SVec4, VelnoZalineScaleTag>().Get();
}
