#pragma once
// The device of headless runs and unit tests: it keeps every value it is given (reads return
// them) and logs every call; it draws no pixels.
#include "Platform/Gfx/PlatStateDevice.h"

#include <string>
#include <vector>

namespace plat {

class RecordingDevice : public StateDevice {
public:
    // Without a log (keepLog false) it only keeps state: for long headless runs.
    explicit RecordingDevice(uint32_t width = 640, uint32_t height = 480, bool keepLog = true)
        : StateDevice(width, height), m_keepLog(keepLog) {
        SetRecording(keepLog);
    }
    bool DrawsNothing() const override { return !m_keepLog; }

    void ClearCalls() { m_calls.clear(); }
    // Calls of one kind, in order.
    std::vector<DeviceCall> CallsOf(Op op) const;
    size_t Count(Op op) const;
    // SetRenderState calls of one state, their values in order.
    std::vector<uint32_t> RenderStateValues(uint32_t state) const;
    // Readable form of one call ("SetRenderState(23, 4)").
    static std::string Text(const DeviceCall& call);

protected:
    void Record(const DeviceCall& call) override { m_calls.push_back(call); }

private:
    friend class RecordingDeviceProbe;

    std::vector<DeviceCall> m_calls;
    bool m_keepLog;
};

} // namespace plat
