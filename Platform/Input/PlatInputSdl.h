#pragma once
// The SDL back end of the input layer (internal to Platform).
#include "Platform/Input/PlatInput.h"

#include <vector>

namespace plat {

DiResult CreateSdlDirectInput(DirectInput8** out);

// One attached SDL joystick with the instance id the input layer gives it: SDL's
// joystick GUID names the model, so the n-th further device of one model gets n mixed
// into the GUID's last four bytes, keeping identical pads apart.
struct SdlAttachedJoystick {
    int32_t deviceIndex;
    DiGuid product;
    DiGuid instance;
};
std::vector<SdlAttachedJoystick> SdlListJoysticks();

// The instance id of the occurrence-th device (0 = first) of one model.
DiGuid InstanceGuidFor(const DiGuid& product, int32_t occurrence);

} // namespace plat
