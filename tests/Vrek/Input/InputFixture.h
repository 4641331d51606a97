#pragma once
// Input devices over the scripted back end: pads a test sets up, a controller manager for
// the device records and the last press, and a check that everything opened was released.
#include "Platform/Input/PlatInputFake.h"
#include "Vrek/Input/SCtrlMan.h"
#include "Vrek/Input/SDinput.h"

#include <gtest/gtest.h>

#include <memory>

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = plat::SetInputBackend(&fake);
        plat::InputClearKeys();
        man = std::make_unique<SCtrlMan>();
    }
    void TearDown() override {
        DinputRelease();
        man.reset();
        plat::SetInputBackend(m_previous);
        plat::InputClearKeys();
        EXPECT_EQ(fake.liveObjects, 0);
    }

    // A pad with an id of its own (first byte = n) and a name.
    plat::FakeJoystick& AddPad(int32_t ffAxes = 0) {
        plat::FakeJoystick& j = fake.joysticks.emplace_back();
        const int n = int(fake.joysticks.size());
        j.guid.bytes[0] = uint8_t(n);
        j.guid.bytes[15] = 0xa5;
        j.name = "Pad " + std::to_string(n);
        j.ffAxes = ffAxes;
        return j;
    }
    void Init() {
        const DinputInitArgs args{nullptr, nullptr};
        ASSERT_EQ(DinputInit(&args), 0);
    }
    // One frame of what the manager does before it merges: poll, then all records.
    void Frame() {
        DinputPoll();
        for (int32_t d = 0; d < 16; ++d)
            DinputBuildDeviceRecord(d);
    }
    const SDeviceRecord& Record(int32_t d) { return *man->GetRecord(d); }
    plat::DiJoyState2& State(int32_t j) { return fake.joysticks[j].state; }

    plat::FakeInput fake;
    std::unique_ptr<SCtrlMan> man;

private:
    plat::InputBackend* m_previous = nullptr;
};
