#pragma once
// The draw list a player drawing test enters into, made the engine's target on a device,
// and the engine's drawing state left clean afterwards.
#include "Vrek/Graphic/SGpDevice.h"
#include "tests/Game/Core/DrawFixture.h"

namespace playertest {

struct PlayerDrawList {
    // The device is already set up; the cache starts afresh on it.
    void StartDrawing(plat::Device* device) {
        GpResetDeviceCache();
        GpSetDevice(device);
    }
    void StartList() {
        list.Init(6);
        list.Clear();
        target = {&list, &list, 0};
        GpSetDrawTarget(&target);
    }
    static void StopDrawing() {
        GpSetDrawTarget(nullptr);
        GpSetImageTextureFn(nullptr);
        GpSetDevice(nullptr);
        GpResetDeviceCache();
    }

    gametest::LoggedList list;
    SGpDrawTarget target{};
};

} // namespace playertest
