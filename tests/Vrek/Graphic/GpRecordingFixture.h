/*
 * Gives tests a freshly reset global device cache wired to a device that logs its calls, and turns
 * that log into rows that compare directly with expected lists built by RS and TSS.
 */
#pragma once
// A device cache in its start state, talking to a recording device.
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "tests/Platform/Gfx/RecordingDeviceProbe.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

struct GpRecording : ::testing::Test {
    void SetUp() override {
        GpResetDeviceCache();
        GpSetDevice(&dev);
    }
    void TearDown() override {
        // The cache is global and dev dies with the fixture, so the pointer must be taken out
        // here.
        GpSetDevice(nullptr);
        GpSetImageTextureFn(nullptr);
        GpResetDeviceCache();
    }
    // The log as (call, first, second, third argument).
    using Row = std::tuple<plat::Op, uint32_t, uint32_t, uint32_t>;
    // Keeps only three arguments; matrices, lights and floats must be read from the calls
    // themselves.
    std::vector<Row> Log() const {
        std::vector<Row> rows;
        for (const plat::DeviceCall& c : plat::RecordingDeviceProbe(dev).Calls())
            rows.emplace_back(c.op, c.a, c.b, c.c);
        return rows;
    }
    plat::RecordingDevice dev;
};

inline GpRecording::Row RS(uint32_t state, uint32_t value) {
    return {plat::Op::SetRenderState, state, value, 0};
}
inline GpRecording::Row TSS(uint32_t stage, uint32_t type, uint32_t value) {
    return {plat::Op::SetTextureStageState, stage, type, value};
}
