/*
 * Passes each binding request to the controller manager, which changes the bound mask and count
 * and keeps the list of controllers to refresh. The maps are stored here and read by the manager's
 * merge.
 */
#include "Vrek/Input/SController.h"

#include "Vrek/Input/SCtrlMan.h"
#include "Vrek/Input/SDinput.h"

SController::~SController() {
    UnbindAll();
    // A controller must never stay listed once it is gone, whatever its count says.
    if (SCtrlMan* man = GetCtrlMan()) man->Forget(this);
}

void SController::Bind(int32_t device) {
    if (SCtrlMan* man = GetCtrlMan()) man->AddDevice(device, this);
}

void SController::Unbind(int32_t device) {
    if (SCtrlMan* man = GetCtrlMan()) man->RemoveDevice(device, this);
}

void SController::UnbindAll() {
    if (SCtrlMan* man = GetCtrlMan()) man->RemoveAll(this);
}

int32_t SController::SetMap(int32_t kind, const SCtrlMapTable* table) {
    // Other kinds store nothing but are still returned. Only the pointer is kept, so the table
    // must outlive its use.
    if (kind >= 0 && kind < 3) m_maps[kind] = table;
    return kind;
}

void SController::SetVibration(int32_t motor, int32_t strength) {
    SBitFlags mask;
    // The mask is copied first, through the virtual GetMask, so an override decides which devices
    // vibrate.
    GetMask(&mask);
    for (int32_t d = 0; d < kDeviceCount; ++d)
        if (mask.Test(d)) DinputVibrate(d, motor, strength);
}

SBitFlags* SController::GetMask(SBitFlags* out) const {
    *out = m_boundMask;
    return out;
}
