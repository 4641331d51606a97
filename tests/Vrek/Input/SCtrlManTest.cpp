#include "Vrek/Input/SCtrlMan.h"

#include "Platform/Input/PlatInputKeys.h"
#include "Vrek/Input/SPad.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SKernel.h"
#include "tests/Host/KernelHost.h"
#include "tests/Vrek/Input/InputFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_printed;

// A map whose entry i names element i for the first 16 words and element 0 for the rest.
struct IdentityMap {
    SCtrlMapTable table{};
    IdentityMap() {
        for (int i = 0; i < 16; ++i)
            table[i] = uint8_t(i);
    }
};

// A controller that keeps a copy of the words it was given.
class WordsPad : public SPad {
public:
    void Update() override {
        SPad::Update();
        std::copy(InputWords(), InputWords() + kInputWords, seen);
        ++updates;
    }
    int32_t seen[kInputWords] = {};
    int32_t updates = 0;
};

} // namespace

class CtrlManTest : public InputTest {
protected:
    // Fills a device record as the devices would.
    void SetRecord(int32_t d, int32_t kind, std::initializer_list<std::pair<int, int32_t>> values) {
        SDeviceRecord* r = man->GetRecord(d);
        r->kind = kind;
        r->count = 256;
        std::fill(r->values, r->values + 256, 0);
        for (auto [i, v] : values)
            r->values[i] = v;
    }
    IdentityMap identity;
};

TEST_F(CtrlManTest, MergeKeepsTheLargerMagnitudeAndTheLowerDeviceOnATie) {
    WordsPad pad;
    pad.Bind(1);
    pad.Bind(2);
    pad.SetMap(0, &identity.table);
    struct Case {
        int32_t first, second, merged;
    };
    const Case cases[] = {{5, -5, 5}, {-5, 5, -5}, {3, -7, -7}, {0, 4, 4}, {4, 0, 4}, {0, 0, 0}};
    for (const Case& c : cases) {
        SetRecord(1, SDeviceRecord::KIND_JOYSTICK, {{6, c.first}});
        SetRecord(2, SDeviceRecord::KIND_JOYSTICK, {{6, c.second}});
        man->RefreshControllers();
        EXPECT_EQ(pad.seen[6], c.merged) << c.first << " " << c.second;
    }
    // An absent device is skipped.
    SetRecord(1, SDeviceRecord::KIND_ABSENT, {{6, 9}});
    SetRecord(2, SDeviceRecord::KIND_JOYSTICK, {{6, 1}});
    man->RefreshControllers();
    EXPECT_EQ(pad.seen[6], 1);
}

TEST_F(CtrlManTest, MapEntriesPickTheElements) {
    WordsPad pad;
    pad.Bind(0);
    SCtrlMapTable map{};
    map[4] = plat::DIK_Z; // button 1 from Z
    map[0] = plat::DIK_W;
    pad.SetMap(1, &map);
    SetRecord(0, SDeviceRecord::KIND_KEYBOARD, {{plat::DIK_Z, 0x80}, {plat::DIK_X, 0x80}});
    man->RefreshControllers();
    EXPECT_EQ(pad.seen[4], 0x80);
    EXPECT_EQ(pad.seen[0], 0);
    EXPECT_EQ(pad.GetShot(), 0);
    for (int i = 16; i < 256; ++i)
        EXPECT_EQ(pad.seen[i], 0) << i; // entry 0: never a key
}

TEST_F(CtrlManTest, MenuControllerGetsCursorKeysAndWhatJoystickPadsBeforeItMerged) {
    WordsPad player, keys, menu, late;
    SCtrlMapTable keyMap{};
    keyMap[4] = plat::DIK_Z;
    player.Bind(1);
    player.SetMap(0, &identity.table);
    keys.Bind(0);
    keys.SetMap(1, &keyMap);
    menu.Bind(0);
    menu.SetMap(2, &identity.table);
    late.Bind(2);
    late.SetMap(0, &identity.table);

    SetRecord(0, SDeviceRecord::KIND_KEYBOARD,
              {{plat::DIK_LEFT, 0x80}, {plat::DIK_ESCAPE, 0x80}, {plat::DIK_Z, 0x80}});
    SetRecord(1, SDeviceRecord::KIND_JOYSTICK, {{0, 1}, {4, 0x80}, {9, 0x80}});
    SetRecord(2, SDeviceRecord::KIND_JOYSTICK, {{1, 1}, {5, 0x80}});
    man->SetLastPress(1, plat::DIK_LEFT);
    man->RefreshControllers();

    EXPECT_EQ(menu.seen[0], 1);     // the player pad's up, registered before the menu
    EXPECT_EQ(menu.seen[1], 0);     // the late pad's down does not arrive in time
    EXPECT_EQ(menu.seen[2], 0x80);  // cursor left
    EXPECT_EQ(menu.seen[4], 0x80);  // the player pad's button 1, not the Z of the keys pad
    EXPECT_EQ(menu.seen[5], 0x80);  // Escape: button 2 ...
    EXPECT_EQ(menu.seen[15], 0x80); // ... and button 12
    EXPECT_EQ(menu.seen[9], 0);     // only words 0 to 5 are passed on
    EXPECT_EQ(menu.GetLastCode(), plat::DIK_LEFT);
    EXPECT_EQ(menu.GetLastDevice(), 1);
    EXPECT_EQ(keys.seen[4], 0x80);
    EXPECT_EQ(keys.GetLastCode(), -1); // only menu controllers hear the last press
    EXPECT_EQ(late.seen[5], 0x80);

    // The keyboard-mapped pad still holds Z, yet nothing of it reaches the menu.
    SetRecord(1, SDeviceRecord::KIND_JOYSTICK, {});
    man->RefreshControllers();
    EXPECT_EQ(menu.seen[4], 0);
}

TEST_F(CtrlManTest, JoystickMapOnTheKeyboardReadsKeyCodes) {
    WordsPad pad, menu;
    SCtrlMapTable map{};
    map[4] = plat::DIK_SPACE;
    pad.Bind(0);
    pad.SetMap(0, &map);
    menu.Bind(0);
    menu.SetMap(2, &map);
    SetRecord(0, SDeviceRecord::KIND_KEYBOARD, {{plat::DIK_SPACE, 0x80}});
    man->RefreshControllers();
    EXPECT_EQ(pad.seen[4], 0x80);
    EXPECT_EQ(menu.seen[4], 0x80); // a kind-0 map feeds the menu's accumulator
}

TEST_F(CtrlManTest, PadOfAnAbsentJoystickRunsReleased) {
    WordsPad pad;
    pad.Bind(5);
    pad.SetMap(0, &identity.table);
    pad.InputWords()[4] = 0x80;
    for (int f = 1; f <= 3; ++f) {
        man->RefreshControllers();
        EXPECT_EQ(pad.updates, f);
        EXPECT_EQ(pad.seen[4], 0);
        EXPECT_EQ(pad.GetShot(), -1 - f);
        EXPECT_EQ(pad.GetDirection(SPad::UP), -1 - f);
    }
}

TEST_F(CtrlManTest, FramePassPollsBuildsAndRefreshes) {
    AddPad();
    Init();
    WordsPad player, menu;
    player.Bind(1);
    player.SetMap(0, &identity.table);
    menu.Bind(0);
    menu.SetMap(2, &identity.table);
    fake.joysticks[0].state.rgbButtons[0] = 0x80;
    man->InputPass(); // acquires the pad
    man->InputPass();
    EXPECT_EQ(player.GetShot(), 0);
    EXPECT_EQ(menu.GetShot(), 0);
    EXPECT_EQ(menu.GetLastDevice(), 2);
    EXPECT_EQ(menu.GetLastCode(), 5);
    plat::InputSetKey(plat::DIK_DOWN, true);
    man->HandleUser(8, 0); // not the input event
    EXPECT_EQ(menu.GetDown(), -3);
    man->HandleUser(SKernel::EVENT_FRAME_START, 0);
    EXPECT_EQ(menu.GetDown(), 0);
    EXPECT_EQ(menu.GetShot(), 1);
}

TEST_F(CtrlManTest, RunsAsTheKernelsControllerLayerProcess) {
    g_printed.clear();
    SetDebugPrintfSink([](const char* s) { g_printed.emplace_back(s); });
    AddPad(1);
    {
        testhost::KernelHost host;
        ASSERT_EQ(host.StartRoot(), 0);
        EXPECT_EQ(RegisterManager(man.get(), 0), 0);
        EXPECT_STREQ(man->GetName(), "VREK Controller Manager");
        EXPECT_EQ(man->GetLayer(), uint32_t(KERNEL_LAYER_CONTROLLER));
        EXPECT_EQ(man->GetResult(), 0);
        EXPECT_EQ(DinputGetJoystickCount(), 1);
        auto printed = [](const char* line) {
            return std::find(g_printed.begin(), g_printed.end(), line) != g_printed.end();
        };
        EXPECT_TRUE(printed("VREK Controller Manager initialize... "));
        EXPECT_EQ(g_printed.back(), "completed\n");

        SPad pad;
        pad.Bind(0);
        SCtrlMapTable map{};
        map[4] = plat::DIK_X;
        pad.SetMap(1, &map);
        plat::InputSetKey(plat::DIK_X, true);
        host.RunFrames(1); // the kernel itself runs from its second frame on
        const int32_t before = pad.GetShot();
        host.RunFrames(3);
        EXPECT_LT(before, 0);
        EXPECT_EQ(pad.GetShot(), 2);
        pad.UnbindAll();
        g_printed.clear();
    }
    // The host's clean-up disposed the manager: devices released.
    EXPECT_NE(
        std::find(g_printed.begin(), g_printed.end(), "VREK Controller Manager ...disposed\n"),
        g_printed.end());
    EXPECT_FALSE(fake.keyboardCreated);
    EXPECT_FALSE(fake.joysticks[0].created);
    SetDebugPrintfSink(nullptr);
}
