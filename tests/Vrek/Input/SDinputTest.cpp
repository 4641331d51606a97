/*
 * Drives the input layer against a scripted back end and checks what comes out: the joystick list,
 * the device records, the last press and the force effect calls. A test scripts pads and failures
 * in the fake, calls Init, which enumerates the pads, and then runs frames; a change to a stick,
 * button or key shows only after the next Frame. In the records device 0 is the keyboard and
 * joystick j is device j + 1. The last press counts one higher, with 1 for the keyboard, j + 2 for
 * joystick j and 0 for none.
 */
#include "Vrek/Input/SDinput.h"

#include "Platform/Input/PlatInputKeys.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Vrek/Input/InputFixture.h"
#include "tests/Vrek/Input/SCtrlManProbe.h"

#include <cstring>
#include <string>
#include <vector>

using plat::FakeEffectCall;

namespace {
// The sink lambda captures nothing, so the lines it collects have to live at namespace scope.
std::vector<std::string> g_printed;
// Collects debug output for as long as the object lives. The list is emptied first, and the
// destructor takes the sink away so that later tests do not add to it.
struct CapturePrintf {
    CapturePrintf() {
        g_printed.clear();
        SetDebugPrintfSink([](const char* s) { g_printed.emplace_back(s); });
    }
    ~CapturePrintf() { SetDebugPrintfSink(nullptr); }
};

// Directions of a joystick record: "U", "D", "L", "R" in that order.
std::string Dirs(const SDeviceRecord& r) {
    std::string s;
    if (r.values[0]) s += 'U';
    if (r.values[1]) s += 'D';
    if (r.values[2]) s += 'L';
    if (r.values[3]) s += 'R';
    return s;
}
} // namespace

class DinputTest : public InputTest {
protected:
    // Joysticks are acquired on their first poll and read from the second on.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
};

TEST_F(DinputTest, WithoutControllersThereIsNothingToFind) {
    Init();
    EXPECT_EQ(DinputGetJoystickCount(), 0);
    EXPECT_EQ(DinputGetJoystickName(1), nullptr);
    uint8_t guid[16];
    // A non-zero fill, so the zeros checked below must have been written by the failing
    // DinputGetJoystickGuid.
    std::memset(guid, 0x77, 16);
    EXPECT_EQ(DinputFindJoystick(guid), -1);
    EXPECT_EQ(DinputGetJoystickGuid(0, guid), -1);
    for (uint8_t b : guid)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(DinputPickDevice(nullptr, nullptr), -1);
    Frame();
    EXPECT_EQ(Record(0).kind, SDeviceRecord::KIND_KEYBOARD);
    EXPECT_EQ(Record(1).kind, SDeviceRecord::KIND_ABSENT);
}

TEST_F(DinputTest, EnumerationStopsAtEightAndSkipsPadsThatCannotBeCreated) {
    for (int i = 0; i < 10; ++i)
        AddPad();
    // Nine of the ten pads can be created. The slots take indexes 0 and 2 to 8, so index 9 comes
    // too late and is not opened.
    fake.joysticks[1].failCreate = true;
    Init();
    ASSERT_EQ(DinputGetJoystickCount(), 8);
    // The failed pad takes no slot; the next one moves up.
    EXPECT_STREQ(DinputGetJoystickName(1), "Pad 1");
    EXPECT_STREQ(DinputGetJoystickName(2), "Pad 3");
    EXPECT_STREQ(DinputGetJoystickName(8), "Pad 9");
    EXPECT_EQ(DinputGetJoystickName(9), nullptr);
    EXPECT_EQ(DinputGetJoystickName(0), nullptr);
    EXPECT_FALSE(fake.joysticks[9].created);
    // The answer is a device number counted from 1: index 2 sits in the second slot.
    // DinputGetJoystickGuid below counts slots from 0, so its 7 is the eighth pad, index 8.
    EXPECT_EQ(DinputFindJoystick(fake.joysticks[2].guid.bytes), 2);
    EXPECT_EQ(DinputFindJoystick(fake.joysticks[9].guid.bytes), -1);
    uint8_t guid[16];
    EXPECT_EQ(DinputGetJoystickGuid(7, guid), 0);
    EXPECT_EQ(std::memcmp(guid, fake.joysticks[8].guid.bytes, 16), 0);
}

TEST_F(DinputTest, ProductNameKeepsSixtyThreeCharacters) {
    AddPad().name = std::string(100, 'n');
    Init();
    // The cut name must still end in a zero, since std::string reads up to it.
    EXPECT_EQ(std::string(DinputGetJoystickName(1)), std::string(63, 'n'));
}

TEST_F(DinputTest, SetUpAsksForExclusiveBackgroundPadsAndAForegroundKeyboard) {
    AddPad();
    Init();
    // DirectInput gives force feedback only to a device held exclusively, so the pads need this
    // flag for their effects.
    EXPECT_EQ(fake.joysticks[0].cooperativeFlags, plat::DISCL_EXCLUSIVE | plat::DISCL_BACKGROUND);
    EXPECT_EQ(fake.keyboardCooperativeFlags,
              plat::DISCL_NONEXCLUSIVE | plat::DISCL_FOREGROUND | plat::DISCL_NOWINKEY);
    DinputJoystick* joy = DinputGetJoystick(0);
    EXPECT_EQ(joy->hatCount, 1);
    EXPECT_EQ(joy->buttonCount, 12);
    EXPECT_EQ(joy->forceAxes, 0);
    // Without actuator axes no effect is made, and a null force is the normal state of such a pad.
    EXPECT_EQ(joy->force, nullptr);
}

TEST_F(DinputTest, PadThatFailsSetUpIsReleasedStaysCountedAndReadsCentred) {
    struct Case {
        const char* what;
        void (*fail)(plat::FakeJoystick&);
        const char* printed;
    };
    // A null text means the output is not checked for that case. The cooperative level error is
    // printed as a signed number: 0x80070005 comes out as -2147024891.
    const Case cases[] = {
        {"cooperative level",
         [](plat::FakeJoystick& j) { j.cooperativeResult = plat::DIERR_OTHERAPPHASPRIO; },
         "SetCooperativeLevel err -2147024891\n"},
        {"data format", [](plat::FakeJoystick& j) { j.dataFormatResult = plat::DIERR_GENERIC; },
         "data format err 1\n"},
        {"object count", [](plat::FakeJoystick& j) { j.enumObjectsResult = plat::DIERR_GENERIC; },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts over on one fixture: the open devices are released before the list of
        // fake pads they came from is cleared.
        DinputRelease();
        fake.joysticks.clear();
        AddPad();
        AddPad();
        c.fail(fake.joysticks[0]);
        // Pushed up-left and button 1: none of it may reach the game.
        State(0).lX = State(0).lY = 0;
        State(0).rgbButtons[0] = 0x80;
        // Installed before Init, so that the first captured line is the failure of the first pad.
        CapturePrintf capture;
        Init();
        if (c.printed) {
            ASSERT_FALSE(g_printed.empty());
            EXPECT_EQ(g_printed[0], c.printed);
        }
        EXPECT_FALSE(fake.joysticks[0].created);
        // Unlike a pad that cannot be created, this one keeps its slot, so the second pad stays
        // device 2.
        EXPECT_EQ(DinputGetJoystickCount(), 2);
        EXPECT_EQ(DinputFindJoystick(fake.joysticks[0].guid.bytes), 1);
        EXPECT_EQ(DinputFindJoystick(fake.joysticks[1].guid.bytes), 2);
        // One frame more than a working pad needs to be acquired and read, so an empty record
        // cannot just mean that the pad was not read yet.
        Frames(3);
        EXPECT_EQ(Record(1).kind, SDeviceRecord::KIND_JOYSTICK);
        EXPECT_EQ(Dirs(Record(1)), "");
        EXPECT_EQ(Record(1).values[4], 0);
        // The held button must not count as a last press either.
        EXPECT_EQ(SCtrlManProbe(*man).GetLastDevice(), 0);
    }
}

TEST_F(DinputTest, HatOverridesTheStickBySector) {
    AddPad();
    Init();
    struct Row {
        uint32_t hat;
        int32_t x, y;
        const char* dirs;
    };
    // Hat angles are hundredths of a degree, clockwise from up, and a sector runs 45 degrees from
    // its start: 4499 is still up, 4500 is up-right. A sector replaces both axes, with 0x2240 for
    // up or left, 0xddc0 for down or right and 0x8000 for neither. The first two are just far
    // enough out to count as a direction in the record.
    const Row rows[] = {
        {0, 0x8000, 0x2240, "U"},           {4499, 0x8000, 0x2240, "U"},
        {4500, 0xddc0, 0x2240, "UR"},       {9000, 0xddc0, 0x8000, "R"},
        {13500, 0xddc0, 0xddc0, "DR"},      {18000, 0x8000, 0xddc0, "D"},
        {22500, 0x2240, 0xddc0, "DL"},      {27000, 0x2240, 0x8000, "L"},
        {31500, 0x2240, 0x2240, "UL"},      {35999, 0x2240, 0x2240, "UL"},
        {0xffffffffu, 0x1234, 0x5678, "L"}, // centred: the stick as read
        {0x0001ffffu, 0x1234, 0x5678, "L"}, // low 16 bits 0xffff count as centred
        {36000, 0x1234, 0x5678, "L"},       // no sector: the stick as read
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hat);
        // The stick alone gives left: 0x1234 is below 0x2240, while 0x5678 lies between the two
        // limits. The rows without a sector therefore expect "L".
        State(0).lX = 0x1234;
        State(0).lY = 0x5678;
        State(0).rgdwPOV[0] = r.hat;
        Frames(2);
        // The hat is written into the stored axes themselves, so whatever reads the state after
        // the poll sees it as stick movement.
        EXPECT_EQ(DinputGetJoystick(0)->state.lX, r.x);
        EXPECT_EQ(DinputGetJoystick(0)->state.lY, r.y);
        EXPECT_EQ(Dirs(Record(1)), r.dirs);
    }
}

TEST_F(DinputTest, PadWithoutHatIgnoresTheHatValue) {
    AddPad().povs = 0;
    Init();
    // On a pad with a hat this would mean right and set lX to 0xddc0.
    State(0).rgdwPOV[0] = 9000;
    Frames(2);
    EXPECT_EQ(DinputGetJoystick(0)->state.lX, 0x8000);
    EXPECT_EQ(Dirs(Record(1)), "");
}

TEST_F(DinputTest, JoystickRecordThresholdsAndButtons) {
    AddPad();
    Init();
    struct Row {
        int32_t x, y;
        const char* dirs;
    };
    // Both limits are inclusive and lie 24000 from the centre 32768: 0x2240 is 8768 and 0xddc0 is
    // 56768. One step nearer the centre, 0x2241 or 0xddbf, gives no direction.
    const Row rows[] = {
        {0x8000, 0x2240, "U"}, {0x8000, 0x2241, ""},  {0x8000, 0xddbf, ""},
        {0x8000, 0xddc0, "D"}, {0x2240, 0x8000, "L"}, {0x2241, 0x8000, ""},
        {0xddbf, 0x8000, ""},  {0xddc0, 0x8000, "R"}, {0, 65535, "DL"},
    };
    for (const Row& r : rows) {
        State(0).lX = r.x;
        State(0).lY = r.y;
        Frames(2);
        EXPECT_EQ(Dirs(Record(1)), r.dirs) << std::hex << r.x << " " << r.y;
    }
    State(0).lX = State(0).lY = 0x8000;
    State(0).rgbButtons[0] = 0xff;
    State(0).rgbButtons[1] = 0x7f; // bit 7 only counts
    State(0).rgbButtons[11] = 0x80;
    State(0).rgbButtons[12] = 0x80; // button 13: not an element
    Frames(2);
    const SDeviceRecord& rec = Record(1);
    EXPECT_EQ(rec.kind, SDeviceRecord::KIND_JOYSTICK);
    EXPECT_EQ(rec.count, 256);
    // Button n sits in element n + 3, after the four directions: button 1 in 4 and button 12 in
    // 15.
    EXPECT_EQ(rec.values[4], 0x80);
    EXPECT_EQ(rec.values[5], 0);
    EXPECT_EQ(rec.values[15], 0x80);
    for (int i = 16; i < 256; ++i)
        EXPECT_EQ(rec.values[i], 0) << i;
    EXPECT_EQ(Record(2).kind, SDeviceRecord::KIND_ABSENT);
}

TEST_F(DinputTest, UnreadPadReadsCentredAndLaterKeepsItsLastState) {
    AddPad();
    State(0).lY = 0; // up, before the pad was ever read
    Init();
    Frame(); // the first poll only acquires
    // A state of zeros would read as up-left, so a pad not read yet needs a centred state to start
    // from.
    EXPECT_EQ(Dirs(Record(1)), "");
    Frame();
    EXPECT_EQ(Dirs(Record(1)), "U");
    // Not acquired any more: the last state read stays.
    fake.joysticks[0].acquired = false;
    // Far more failures than the eight tries a frame makes, so the pad stays lost throughout it.
    fake.joysticks[0].acquireLost = 1000;
    State(0).lY = 0x8000;
    Frame();
    EXPECT_EQ(Dirs(Record(1)), "U");
}

TEST_F(DinputTest, LostPadIsReacquiredWithABoundAndUnpluggedPadLetsGo) {
    AddPad();
    Init();
    Frames(2);
    fake.joysticks[0].acquired = false;
    fake.joysticks[0].acquireLost = 1000;
    const int32_t before = fake.joysticks[0].acquireCalls;
    Frame();
    // The tries per frame are bounded: after eight the frame goes on without the pad and tries
    // again next time.
    EXPECT_EQ(fake.joysticks[0].acquireCalls - before, 8);

    fake.joysticks[0].acquireLost = 0;
    State(0).rgbButtons[2] = 0x80;
    // The first frame gets the pad back, the second reads it.
    Frames(2);
    EXPECT_EQ(Record(1).values[6], 0x80);
    fake.joysticks[0].attached = false;
    Frames(2);
    // An unplugged pad goes back to centred, while a lost one keeps its last state. Otherwise a
    // button held while the plug is pulled would stay down.
    EXPECT_EQ(Record(1).values[6], 0);
    EXPECT_EQ(Dirs(Record(1)), "");
}

TEST_F(DinputTest, KeyboardRecordHoldsEveryKeyDown) {
    Init();
    plat::InputSetKey(plat::DIK_Z, true);
    plat::InputSetKey(plat::DIK_CAPSLOCK, true);
    Frame();
    const SDeviceRecord& rec = Record(0);
    EXPECT_EQ(rec.kind, SDeviceRecord::KIND_KEYBOARD);
    EXPECT_EQ(rec.count, 256);
    EXPECT_EQ(rec.values[plat::DIK_Z], 0x80);
    EXPECT_EQ(rec.values[plat::DIK_CAPSLOCK], 0x80);
    EXPECT_EQ(rec.values[plat::DIK_X], 0);
    EXPECT_EQ(SCtrlManProbe(*man).GetLastDevice(), 1);
    // Caps Lock is in the record like any key, but it is not selectable and so cannot become the
    // last press.
    EXPECT_EQ(SCtrlManProbe(*man).GetLastCode(), plat::DIK_Z);
}

TEST_F(DinputTest, LastPressPrecedence) {
    AddPad();
    AddPad();
    Init();
    Frame(); // acquire
    struct Case {
        const char* what;
        uint8_t key;    // 0 none
        int32_t pad;    // pad with input, -1 none
        int32_t button; // 1-12, 0 none
        int32_t secondButton;
        int32_t y; // stick Y of that pad
        int32_t device, code;
    };
    // The rows fix the order: a pad button beats a key, a key beats a direction, and the lower of
    // two buttons wins. An unselectable key counts as none, so a direction gets past it. For a pad
    // the code is the record element plus 1, which keeps 0 free for nothing: up is 1, down is 2,
    // button 2 is 6 and button 3 is 7.
    const Case cases[] = {
        {"nothing", 0, -1, 0, 0, 0x8000, 0, 0},
        {"key", plat::DIK_X, -1, 0, 0, 0x8000, 1, plat::DIK_X},
        {"key and button: the pad", plat::DIK_X, 0, 3, 0, 0x8000, 2, 7},
        {"two buttons: the lower", 0, 1, 9, 2, 0x8000, 3, 6},
        {"key and direction: the key", plat::DIK_X, 1, 0, 0, 0, 1, plat::DIK_X},
        {"direction only", 0, 1, 0, 0, 0xffff, 3, 2},
        {"unselectable key", plat::DIK_CAPSLOCK, -1, 0, 0, 0x8000, 0, 0},
        {"unselectable key and direction", plat::DIK_CAPSLOCK, 0, 0, 0, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one session, so the keys and both pads go back to rest first, or input
        // left from the row before could decide this one.
        plat::InputClearKeys();
        for (int j = 0; j < 2; ++j) {
            std::memset(State(j).rgbButtons, 0, sizeof State(j).rgbButtons);
            State(j).lY = 0x8000;
        }
        if (c.key) plat::InputSetKey(c.key, true);
        if (c.pad >= 0) {
            if (c.button) State(c.pad).rgbButtons[c.button - 1] = 0x80;
            if (c.secondButton) State(c.pad).rgbButtons[c.secondButton - 1] = 0x80;
            State(c.pad).lY = c.y;
        }
        Frame();
        EXPECT_EQ(SCtrlManProbe(*man).GetLastDevice(), c.device);
        EXPECT_EQ(SCtrlManProbe(*man).GetLastCode(), c.code);
    }
}

TEST_F(DinputTest, KeyboardReacquiresOnceAndOtherwiseKeepsItsKeys) {
    Init();
    plat::InputSetKey(plat::DIK_A, true);
    Frame();
    ASSERT_EQ(Record(0).values[plat::DIK_A], 0x80);
    // A gives way to B, so a B in the next record proves a fresh read and not a kept state.
    plat::InputClearKeys();
    plat::InputSetKey(plat::DIK_B, true);

    // Lost: acquired again and read in the same frame.
    fake.keyboardReadFailures = 1;
    fake.keyboardReadFailure = plat::DIERR_INPUTLOST;
    const int32_t acquires = fake.keyboardAcquireCalls;
    Frame();
    EXPECT_EQ(fake.keyboardAcquireCalls, acquires + 1);
    EXPECT_EQ(Record(0).values[plat::DIK_B], 0x80);

    // Another failure: the old keys stay.
    plat::InputClearKeys();
    // No key is down now, so a B in the record can only have been kept from the earlier read.
    fake.keyboardReadFailures = 1;
    fake.keyboardReadFailure = plat::DIERR_GENERIC;
    Frame();
    EXPECT_EQ(Record(0).values[plat::DIK_B], 0x80);

    // A failed acquire: the old keys stay too.
    fake.keyboardReadFailures = 1;
    fake.keyboardReadFailure = plat::DIERR_NOTACQUIRED;
    // Two failures are needed here: the read reports the keyboard as not acquired, and the attempt
    // to acquire it is then refused.
    fake.keyboardAcquireResult = plat::DIERR_OTHERAPPHASPRIO;
    Frame();
    EXPECT_EQ(Record(0).values[plat::DIK_B], 0x80);
    fake.keyboardAcquireResult = plat::DI_OK;
    // With both failures lifted a read succeeds again, and only that clears B.
    Frame();
    EXPECT_EQ(Record(0).values[plat::DIK_B], 0);
}

TEST_F(DinputTest, KeyboardThatFailsSetUpStaysOpenButUnused) {
    fake.keyboardFormatResult = plat::DIERR_GENERIC;
    Init();
    EXPECT_TRUE(fake.keyboardCreated);
    EXPECT_EQ(fake.keyboardAcquireCalls, 0);
    // Release has to close the keyboard however far its set-up got; the live object count in
    // TearDown includes it.
    DinputRelease();
    EXPECT_FALSE(fake.keyboardCreated);
}

TEST_F(DinputTest, InitFailures) {
    AddPad();
    // First the input object cannot be created, then it can but the enumeration fails. Either way
    // Init gives -1 and the scripted pad is not counted.
    fake.createResult = plat::DIERR_GENERIC;
    const DinputInitArgs args{nullptr, nullptr};
    EXPECT_EQ(DinputInit(&args), -1);
    EXPECT_EQ(DinputGetJoystickCount(), 0);
    fake.createResult = plat::DI_OK;
    fake.enumResult = plat::DIERR_GENERIC;
    EXPECT_EQ(DinputInit(&args), -1);
    EXPECT_EQ(DinputGetJoystickCount(), 0);
    EXPECT_FALSE(fake.keyboardCreated);
}

TEST_F(DinputTest, SecondInitReleasesTheFirstDevices) {
    AddPad(2);
    Init();
    const int32_t live = fake.liveObjects;
    EXPECT_EQ(live, 4); // input object, pad, its effect, keyboard
    // There is no release in between, so Init has to drop the first four objects itself or the
    // count would grow.
    Init();
    EXPECT_EQ(fake.liveObjects, live);
}

TEST_F(DinputTest, ForceEffectIsCreatedOnTheActuatorAxes) {
    AddPad(1);
    AddPad(3);
    // An effect that comes back null and a create call that fails must end alike: force stays null
    // and DinputSetForce answers -1.
    AddPad(2).effectNull = true;
    AddPad(2).createEffectResult = plat::DIERR_UNSUPPORTED;
    Init();
    EXPECT_EQ(DinputGetJoystick(0)->forceAxes, 1);
    EXPECT_EQ(DinputGetJoystick(1)->forceAxes, 2); // at most two
    for (int j = 0; j < 2; ++j) {
        ASSERT_NE(DinputGetJoystick(j)->force, nullptr);
        const FakeEffectCall& create = fake.joysticks[j].effectLog.at(0);
        EXPECT_EQ(create.kind, FakeEffectCall::Create);
        EXPECT_EQ(create.flags, plat::DIEFF_CARTESIAN | plat::DIEFF_OBJECTOFFSETS);
        // The two pads have 1 and 3 axes, used as 1 and 2, which is j + 1 for both.
        EXPECT_EQ(create.count, uint32_t(j + 1));
        // The effect is created with no strength; DinputSetForce supplies it later.
        EXPECT_EQ(create.magnitude, 0);
    }
    EXPECT_EQ(DinputGetJoystick(2)->force, nullptr);
    EXPECT_EQ(DinputGetJoystick(3)->force, nullptr);
    EXPECT_EQ(DinputSetForce(DinputGetJoystick(2), 1), -1);
    EXPECT_EQ(DinputSetForce(DinputGetJoystick(3), 1), -1);
}

TEST_F(DinputTest, SetForceStartsTheEffectAndStopsIt) {
    AddPad(1);
    AddPad(2);
    Init();
    DinputJoystick* one = DinputGetJoystick(0);
    DinputJoystick* two = DinputGetJoystick(1);
    const uint32_t flags = plat::DIEP_DIRECTION | plat::DIEP_TYPESPECIFICPARAMS | plat::DIEP_START;

    EXPECT_EQ(DinputSetForce(one, 0x10000), 0);
    EXPECT_EQ(DinputSetForce(two, 1), 0);
    // Held by reference, so a.back() further down shows the newest call each time.
    const auto& a = fake.joysticks[0].effectLog;
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[1].kind, FakeEffectCall::SetParameters);
    EXPECT_EQ(a[1].flags, flags);
    EXPECT_EQ(a[1].direction[0], 0);
    // The size of the request does not set the strength: 0x10000 here and 1 on the other pad both
    // give 5000 per axis.
    EXPECT_EQ(a[1].magnitude, 5000);
    EXPECT_EQ(a[2].kind, FakeEffectCall::Start);
    EXPECT_EQ(a[2].count, 1u);
    EXPECT_EQ(a[2].flags, plat::DIES_SOLO);
    const auto& b = fake.joysticks[1].effectLog;
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[1].direction[0], 5000);
    EXPECT_EQ(b[1].direction[1], -5000);
    // Two axes of 5000 combine to the square root of 5000² + 5000², about 7071.07, kept as 7071.
    EXPECT_EQ(b[1].magnitude, 7071);

    EXPECT_EQ(DinputSetForce(one, 0), 0);
    EXPECT_EQ(a.back().kind, FakeEffectCall::Stop);
    fake.joysticks[0].stopResult = plat::DIERR_GENERIC;
    // Zero and below both ask for a stop, and here the failure of that stop reaches the caller.
    EXPECT_EQ(DinputSetForce(one, -5), -1);

    // These update failures end the request; any other still starts the effect.
    const plat::DiResult refused[] = {plat::DIERR_NOTINITIALIZED, plat::DIERR_INCOMPLETEEFFECT,
                                      plat::DIERR_INPUTLOST, plat::DIERR_INVALIDPARAM,
                                      plat::DIERR_EFFECTPLAYING};
    for (plat::DiResult r : refused) {
        fake.joysticks[0].setParametersResult = r;
        EXPECT_EQ(DinputSetForce(one, 1), -1);
        // With SetParameters still the last call, Start was not tried.
        EXPECT_EQ(a.back().kind, FakeEffectCall::SetParameters);
    }
    fake.joysticks[0].setParametersResult = plat::DIERR_GENERIC;
    EXPECT_EQ(DinputSetForce(one, 1), 0);
    EXPECT_EQ(a.back().kind, FakeEffectCall::Start);
    // Start is the last step, so its result decides the answer even though the update before it
    // failed too.
    fake.joysticks[0].startResult = plat::DIERR_GENERIC;
    EXPECT_EQ(DinputSetForce(one, 1), -1);
    EXPECT_EQ(DinputSetForce(nullptr, 1), -1);
}

TEST_F(DinputTest, VibrateReachesOnlyMotorZeroOfAJoystick) {
    AddPad(1);
    Init();
    const auto& log = fake.joysticks[0].effectLog;
    // Init has already logged the creation of the effect, so the ignored calls are measured
    // against this size and not against zero.
    const size_t created = log.size();
    DinputVibrate(0, 0, 1); // the keyboard
    DinputVibrate(1, 1, 1); // motor 1
    DinputVibrate(2, 0, 1); // no such joystick
    DinputVibrate(-1, 0, 1);
    EXPECT_EQ(log.size(), created);
    DinputVibrate(1, 0, 1);
    EXPECT_EQ(log.back().kind, FakeEffectCall::Start);
    EXPECT_EQ(DinputStopAllForces(), 0);
    EXPECT_EQ(log.back().kind, FakeEffectCall::Stop);
}

TEST_F(DinputTest, PickDevicePrefersEnterThenTheFirstPadWithAButton) {
    AddPad();
    AddPad();
    Init();
    Frame();
    const uint8_t* guid = nullptr;
    const char* name = nullptr;
    State(1).rgbButtons[12] = 0x80; // button 13 does not count
    Frame();
    EXPECT_EQ(DinputPickDevice(&guid, &name), -1);
    State(1).rgbButtons[11] = 0x80;
    Frame();
    // The second pad is device 2. The name and id come back through the pointers, which may be
    // null when the caller wants only the number.
    EXPECT_EQ(DinputPickDevice(&guid, &name), 2);
    EXPECT_EQ(std::memcmp(guid, fake.joysticks[1].guid.bytes, 16), 0);
    EXPECT_STREQ(name, "Pad 2");
    EXPECT_EQ(DinputPickDevice(nullptr, nullptr), 2);
    plat::InputSetKey(plat::DIK_RETURN, true);
    Frame();
    // Enter answers with 0, the keyboard's device number, although the second pad still holds its
    // button.
    EXPECT_EQ(DinputPickDevice(nullptr, nullptr), 0);
}

TEST(DinputNames, ButtonNamesAndTheirRange) {
    struct Row {
        int32_t i;
        const char* name;
    };
    // The index is the code of a pad's last press: 1 to 4 are the directions and button n is n +
    // 4. Button numbers are padded to two places, hence the double space before 1 and 9. The
    // indexes tried outside 1 to 16 give an empty string and not null.
    const Row rows[] = {{0, ""},           {1, "UP"},        {2, "DOWN"},       {3, "LEFT"},
                        {4, "RIGHT"},      {5, "Button  1"}, {13, "Button  9"}, {14, "Button 10"},
                        {16, "Button 12"}, {17, ""},         {-1, ""},          {1000, ""}};
    for (const Row& r : rows)
        EXPECT_STREQ(DinputGetButtonName(r.i), r.name) << r.i;
}
