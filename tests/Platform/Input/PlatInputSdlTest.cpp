/*
 * Runs the DirectInput-style interface against SDL, using software joysticks in place of real
 * hardware. The fixture creates a fresh interface object for a test, and the test attaches a
 * virtual pad, finds it by name in the device list and opens it by id. Input set on the pad comes
 * back through a poll followed by a state read, and rumble travels the other way, from an effect
 * object to the strengths the probe reads off the pad. A device has to be given a data format and
 * acquired before it can be polled.
 */
#include "Platform/Input/PlatInputSdl.h"

#include "Platform/Input/PlatInput.h"
#include "Platform/Input/PlatVirtualPad.h"
#include "tests/Platform/Input/VirtualPadProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace plat;

namespace {

// The last three numbers are 2 axes, 12 buttons and 1 hat, which the object count test below
// relies on. The name is what tells test pads from real ones.
const VirtualPadDesc kPad = {"Test Pad", 0x1234, 0x5678, 2, 12, 1};

struct Listed {
    DiGuid guid;
    std::string name;
};

// The ref pointer is the vector handed to EnumDevices. Returning DIENUM_CONTINUE keeps the
// enumeration going, so a real pad listed first does not hide the test pads.
int32_t Collect(const DiDeviceInstance* d, void* ref) {
    static_cast<std::vector<Listed>*>(ref)->push_back({d->guidInstance, d->productName});
    return DIENUM_CONTINUE;
}

// The pads this test plugged in (a machine may have real ones too).
std::vector<Listed> ListTestPads(DirectInput8* di) {
    std::vector<Listed> all, mine;
    EXPECT_EQ(di->EnumDevices(DI8DEVCLASS_GAMECTRL, Collect, &all, DIEDFL_ATTACHEDONLY), DI_OK);
    for (const Listed& l : all)
        if (l.name == kPad.name) mine.push_back(l);
    return mine;
}

class SdlInput : public ::testing::Test {
protected:
    void SetUp() override {
        // Null leaves no substitute back end in place, so the object created next must see pads
        // plugged into SDL.
        SetInputBackend(nullptr);
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, &di), DI_OK);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when an assertion in SetUp failed, so di can still be null
        // here.
        if (di) di->Release();
    }
    // Creates, formats and acquires the device of an id.
    DiDevice* Open(const DiGuid& guid) {
        // The caller owns the returned device and must release it. The checks here are EXPECT
        // because ASSERT macros cannot be used in a function that returns a value.
        DiDevice* dev = nullptr;
        EXPECT_EQ(di->CreateDevice(guid, &dev), DI_OK);
        if (!dev) return nullptr;
        EXPECT_EQ(dev->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_BACKGROUND), DI_OK);
        EXPECT_EQ(dev->SetDataFormat(&c_dfDIJoystick2), DI_OK);
        // Polling before Acquire must be refused, so this order is itself part of the test.
        EXPECT_EQ(dev->Poll(), DIERR_NOTACQUIRED);
        EXPECT_EQ(dev->Acquire(), DI_OK);
        return dev;
    }
    // Plugs in one test pad and opens it; null on failure.
    DiDevice* PlugAndOpen(VirtualPad& pad) {
        if (!pad.Attach(kPad)) return nullptr;
        std::vector<Listed> pads = ListTestPads(di);
        EXPECT_EQ(pads.size(), 1u);
        // Exactly one test pad may be present. With two under the same name, the device opened
        // might not be the one the test drives.
        return pads.size() == 1 ? Open(pads[0].guid) : nullptr;
    }
    // Polls first, because a change made on the virtual pad is only expected in the state after an
    // update. The state starts zeroed, so a failed read returns zeros along with the reported
    // failure.
    DiJoyState2 Read(DiDevice* dev) {
        DiJoyState2 s{};
        EXPECT_EQ(dev->Poll(), DI_OK);
        EXPECT_EQ(dev->GetDeviceState(sizeof s, &s), DI_OK);
        return s;
    }
    DirectInput8* di = nullptr;
};

} // namespace

TEST_F(SdlInput, TwoIdenticalPadsKeepDistinctIds) {
    VirtualPad a, b;
    ASSERT_TRUE(a.Attach(kPad));
    ASSERT_TRUE(b.Attach(kPad));
    std::vector<Listed> pads = ListTestPads(di);
    ASSERT_EQ(pads.size(), 2u);
    EXPECT_FALSE(pads[0].guid == pads[1].guid);

    // Each id opens its own pad: a button on the second shows on the second device only.
    DiDevice* first = Open(pads[0].guid);
    DiDevice* second = Open(pads[1].guid);
    ASSERT_TRUE(first && second);
    // Also relies on the list keeping the order of attachment: b was attached second and must
    // answer to the second id.
    b.SetButton(3, true);
    EXPECT_EQ(Read(first).rgbButtons[3], 0);
    EXPECT_EQ(Read(second).rgbButtons[3], 0x80);
    first->Release();
    second->Release();
}

TEST_F(SdlInput, StateMapsAxesHatsAndButtonsToTheJoystickLayout) {
    VirtualPad pad;
    DiDevice* dev = PlugAndOpen(pad);
    ASSERT_TRUE(dev);

    DiJoyState2 s = Read(dev);
    EXPECT_EQ(s.lX, 0x8000);
    EXPECT_EQ(s.lZ, kAxisCentre); // absent axes read centred
    EXPECT_EQ(s.rgdwPOV[0], kHatCentred);
    EXPECT_EQ(s.rgdwPOV[1], kHatCentred);

    // The signed range is shifted by 32768 onto 0..65535: -32768 gives 0, 32767 gives 65535, and
    // the resting 0 gives the 0x8000 seen above.
    pad.SetAxis(0, -32768);
    pad.SetAxis(1, 32767);
    pad.SetButton(0, true);
    pad.SetHat(0, kHatUp | kHatRight);
    s = Read(dev);
    EXPECT_EQ(s.lX, 0);
    EXPECT_EQ(s.lY, 65535);
    EXPECT_EQ(s.rgbButtons[0], 0x80);
    EXPECT_EQ(s.rgbButtons[1], 0);
    EXPECT_EQ(s.rgdwPOV[0], 4500u);

    struct HatRow {
        uint8_t bits;
        uint32_t pov;
    };
    // Angles are hundredths of a degree clockwise from up, so right and down together give 13500.
    // Up is 0, so a released hat needs the separate value kHatCentred.
    const HatRow hats[] = {{kHatUp, 0},
                           {kHatRight, 9000},
                           {kHatRight | kHatDown, 13500},
                           {kHatDown, 18000},
                           {kHatDown | kHatLeft, 22500},
                           {kHatLeft, 27000},
                           {kHatLeft | kHatUp, 31500},
                           {0, kHatCentred}};
    for (const HatRow& h : hats) {
        pad.SetHat(0, h.bits);
        EXPECT_EQ(Read(dev).rgdwPOV[0], h.pov) << int(h.bits);
    }
    dev->Release();
}

TEST_F(SdlInput, ObjectsCountHatsButtonsAndRumbleAxes) {
    VirtualPad pad;
    DiDevice* dev = PlugAndOpen(pad);
    ASSERT_TRUE(dev);
    struct Count {
        int axes = 0, ff = 0, povs = 0, buttons = 0;
    } c;
    auto cb = [](const DiDeviceObjectInstance* o, void* ref) -> int32_t {
        auto* c = static_cast<Count*>(ref);
        // The comma keeps both counts under the one condition, so the force feedback flag is
        // counted for axes only.
        if (o->type == DIDFT_AXIS) ++c->axes, c->ff += (o->flags & DIDOI_FFACTUATOR) != 0;
        if (o->type == DIDFT_POV) ++c->povs;
        if (o->type == DIDFT_BUTTON) ++c->buttons;
        return DIENUM_CONTINUE;
    };
    EXPECT_EQ(dev->EnumObjects(cb, &c, DIDFT_ALL), DI_OK);
    EXPECT_EQ(c.axes, 2);
    EXPECT_EQ(c.ff, 2); // the virtual pad rumbles
    EXPECT_EQ(c.povs, 1);
    EXPECT_EQ(c.buttons, 12);
    // A type filter must hold back the other objects, so the axis and button counts stay at 0.
    Count povsOnly;
    EXPECT_EQ(dev->EnumObjects(cb, &povsOnly, DIDFT_POV), DI_OK);
    EXPECT_EQ(povsOnly.povs, 1);
    EXPECT_EQ(povsOnly.buttons + povsOnly.axes, 0);
    dev->Release();
}

TEST_F(SdlInput, ConstantForceRumblesBothMotorsAndStops) {
    VirtualPad pad;
    DiDevice* dev = PlugAndOpen(pad);
    ASSERT_TRUE(dev);
    const uint32_t axes[2] = {DIJOFS_X, DIJOFS_Y};
    int32_t dir[2] = {0, 0};
    // The effect keeps pointers to cf, axes and dir, so these locals must outlive its use.
    // Changing cf.lMagnitude later is enough for the next SetParameters call to pick up the new
    // strength.
    DiConstantForce cf{0};
    DiEffect e{};
    e.dwFlags = DIEFF_CARTESIAN | DIEFF_OBJECTOFFSETS;
    e.dwDuration = DI_INFINITE;
    e.dwGain = DI_FFNOMINALMAX;
    e.cAxes = 2;
    e.rgdwAxes = axes;
    e.rglDirection = dir;
    e.lpConstant = &cf;
    DiEffectObject* fx = nullptr;
    ASSERT_EQ(dev->CreateEffect(GUID_ConstantForce, &e, &fx), DI_OK);
    ASSERT_NE(fx, nullptr);
    cf.lMagnitude = 10000;
    EXPECT_EQ(fx->SetParameters(&e, DIEP_DIRECTION | DIEP_TYPESPECIFICPARAMS | DIEP_START), DI_OK);
    Read(dev); // SDL passes rumble on at its update
    EXPECT_EQ(VirtualPadProbe(pad).RumbleLow(), 0xffff);
    EXPECT_EQ(VirtualPadProbe(pad).RumbleHigh(), 0xffff);
    // Half of the nominal 10000 gives half of 0xffff, 32767.5, cut down to 0x7fff. DIEP_DIRECTION
    // is left out this time, as only the magnitude changed.
    cf.lMagnitude = 5000;
    EXPECT_EQ(fx->SetParameters(&e, DIEP_TYPESPECIFICPARAMS | DIEP_START), DI_OK);
    Read(dev);
    EXPECT_EQ(VirtualPadProbe(pad).RumbleLow(), 0x7fff);
    EXPECT_EQ(fx->Stop(), DI_OK);
    Read(dev);
    EXPECT_EQ(VirtualPadProbe(pad).RumbleLow(), 0);
    EXPECT_EQ(VirtualPadProbe(pad).RumbleHigh(), 0);
    fx->Release();
    dev->Release();
}

TEST_F(SdlInput, UnpluggedPadReportsLostInputAndComesBackWhenReplugged) {
    VirtualPad pad;
    DiDevice* dev = PlugAndOpen(pad);
    ASSERT_TRUE(dev);
    // The loss shows in two ways: polling the open device reports lost input, while trying to
    // acquire it again reports that it is unplugged.
    pad.Detach();
    EXPECT_EQ(dev->Poll(), DIERR_INPUTLOST);
    EXPECT_EQ(dev->Acquire(), DIERR_UNPLUGGED);
    EXPECT_TRUE(ListTestPads(di).empty());

    // The same device object is used again, without a new CreateDevice. Acquire alone has to find
    // the pad that came back.
    ASSERT_TRUE(pad.Attach(kPad));
    EXPECT_EQ(dev->Acquire(), DI_OK);
    pad.SetButton(5, true);
    EXPECT_EQ(Read(dev).rgbButtons[5], 0x80);
    dev->Release();
}

TEST_F(SdlInput, KeyboardDeviceReadsTheSharedKeyState) {
    DiDevice* kb = nullptr;
    ASSERT_EQ(di->CreateDevice(GUID_SysKeyboard, &kb), DI_OK);
    uint8_t keys[256];
    EXPECT_EQ(kb->GetDeviceState(256, keys), DIERR_NOTACQUIRED);
    EXPECT_EQ(kb->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    EXPECT_EQ(kb->Acquire(), DI_OK);
    // The key state is shared, so keys left down elsewhere are cleared first, and the key pressed
    // here is cleared again before the test ends.
    InputClearKeys();
    InputSetKey(0x2c, true);
    EXPECT_EQ(kb->GetDeviceState(256, keys), DI_OK);
    EXPECT_EQ(keys[0x2c], 0x80);
    // The buffer holds 256 bytes, so a larger size has to be refused before anything is written.
    EXPECT_EQ(kb->GetDeviceState(272, keys), DIERR_INVALIDPARAM);
    InputClearKeys();
    kb->Release();
}

TEST_F(SdlInput, UnknownIdCreatesNothing) {
    DiGuid nobody{};
    std::memset(nobody.bytes, 0xee, 16);
    // Starts as a non-null dummy that is never dereferenced, so the null check below proves that a
    // failed call resets the output.
    DiDevice* dev = reinterpret_cast<DiDevice*>(1);
    EXPECT_EQ(di->CreateDevice(nobody, &dev), DIERR_DEVICENOTREG);
    EXPECT_EQ(dev, nullptr);
}
