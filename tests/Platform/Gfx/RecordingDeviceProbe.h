#pragma once
// What tests read of the recording device: its whole log, oldest call first.
#include "Platform/Gfx/PlatRecordingDevice.h"

namespace plat {

class RecordingDeviceProbe {
public:
    explicit RecordingDeviceProbe(const RecordingDevice& device) : m_device(device) {}
    const std::vector<DeviceCall>& Calls() const { return m_device.m_calls; }

private:
    const RecordingDevice& m_device;
};

} // namespace plat
