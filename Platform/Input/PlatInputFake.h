#pragma once
// A scripted input back end: pads whose state, capabilities and failures a test sets,
// and a log of the force-effect calls made on them. The keyboard reads the shared key
// state (InputSetKey), with failures of its own.
#include "Platform/Input/PlatInput.h"

#include <string>
#include <vector>

namespace plat {

struct FakeEffectCall {
    enum Kind { Create, SetParameters, Start, Stop, Release } kind;
    uint32_t flags;       // SetParameters flags, Start flags
    uint32_t count;       // axes of Create / SetParameters, iterations of Start
    int32_t direction[2]; // as passed (first count entries)
    int32_t magnitude;    // constant force of Create / SetParameters
};

struct FakeJoystick {
    FakeJoystick();

    DiGuid guid{};
    std::string name;
    int32_t buttons = 12;
    int32_t povs = 1;
    int32_t ffAxes = 0; // axes that carry force feedback (the pad has X and Y, plus these flags)
    bool attached = true;
    DiJoyState2 state; // what a read returns; centred axes and hats to begin with

    // Failures to inject.
    bool failCreate = false;
    DiResult cooperativeResult = DI_OK;
    DiResult dataFormatResult = DI_OK;
    DiResult enumObjectsResult = DI_OK;
    DiResult createEffectResult = DI_OK;
    bool effectNull = false; // CreateEffect succeeds without giving an effect
    DiResult setParametersResult = DI_OK;
    DiResult startResult = DI_OK;
    DiResult stopResult = DI_OK;
    int32_t acquireLost = 0; // acquires that still report input lost

    // What happened.
    bool created = false;
    bool acquired = false;
    int32_t acquireCalls = 0;
    int32_t reads = 0;
    uint32_t cooperativeFlags = 0;
    std::vector<FakeEffectCall> effectLog;
};

class FakeInput : public InputBackend {
public:
    DiResult Create(DirectInput8** out) override;

    DiResult createResult = DI_OK;
    DiResult enumResult = DI_OK;
    std::vector<FakeJoystick> joysticks; // listed in this order; do not resize while in use

    // Keyboard failures and observations.
    DiResult keyboardCreateResult = DI_OK;
    DiResult keyboardFormatResult = DI_OK;
    DiResult keyboardCooperativeResult = DI_OK;
    DiResult keyboardAcquireResult = DI_OK;
    int32_t keyboardReadFailures = 0; // reads that report the device not acquired
    DiResult keyboardReadFailure = DIERR_NOTACQUIRED;
    uint32_t keyboardCooperativeFlags = 0;
    bool keyboardCreated = false;
    int32_t keyboardAcquireCalls = 0;

    // Objects made and not yet released (interface, devices, effects).
    int32_t liveObjects = 0;
};

} // namespace plat
